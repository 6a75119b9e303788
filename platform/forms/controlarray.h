#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

// A control array: controls of one kind addressed by an index (not always
// contiguous), whose events reach one handler with the index of the control
// that raised them. Controls added later (loaded at run time) get the handlers
// already connected.
namespace platform::forms {

template <class T>
class ControlArray {
  public:
    // Places a control at an index, replacing the reference to any control
    // there (which is left alone).
    void add(int index, T* control) {
        controls_[index] = control;
        control->setProperty("controlIndex", index);
        for (const auto& connect : connectors_) {
            connect(index, control);
        }
    }

    // The control at an index, nullptr when none is loaded there.
    T* operator[](int index) const {
        const auto it = controls_.find(index);
        return it == controls_.end() ? nullptr : it->second.data();
    }
    T* at(int index) const { return (*this)[index]; }
    bool contains(int index) const { return (*this)[index] != nullptr; }

    // The indexes of the loaded controls, in order.
    std::vector<int> indexes() const {
        std::vector<int> result;
        for (const auto& [index, control] : controls_) {
            if (control) {
                result.push_back(index);
            }
        }
        return result;
    }
    int count() const { return static_cast<int>(indexes().size()); }
    // Lowest and highest loaded index; -1 when empty.
    int lbound() const {
        const auto all = indexes();
        return all.empty() ? -1 : all.front();
    }
    int ubound() const {
        const auto all = indexes();
        return all.empty() ? -1 : all.back();
    }

    // Unloads the control at an index (deletes it).
    void remove(int index) {
        const auto it = controls_.find(index);
        if (it == controls_.end()) {
            return;
        }
        delete it->second.data();
        controls_.erase(it);
    }

    // Connects a signal of every control, present and future, to a handler
    // that receives the control's index first, then the signal's arguments.
    template <class Signal, class Handler>
    void on(Signal signal, Handler handler) {
        auto connect = [signal, handler](int index, T* control) {
            QObject::connect(control, signal, control, [handler, index](auto&&... args) {
                handler(index, std::forward<decltype(args)>(args)...);
            });
        };
        for (const auto& [index, control] : controls_) {
            if (control) {
                connect(index, control.data());
            }
        }
        connectors_.push_back(connect);
    }

  private:
    std::map<int, QPointer<T>> controls_;
    std::vector<std::function<void(int, T*)>> connectors_;
};

// The index that a control of an array carries, -1 for a control of none.
int controlIndex(const QObject* control);

}  // namespace platform::forms
