#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A numbered error raised by a platform layer (database engine, imaging kit,
// files), carrying the number and the text that the error box shows. Event
// handlers catch it at their top and hand it to the common error box.
class Error : public std::runtime_error {
  public:
    Error(int number, const QString& text)
        : std::runtime_error(text.toStdString()), number_(number), text_(text) {}

    int number() const { return number_; }
    const QString& text() const { return text_; }

  private:
    int number_;
    QString text_;
};

}  // namespace platform
