#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

#include "platform/error.h"

// Scanners through SANE: the devices the backends find, opening one, its scan
// mode and resolution, and scanning one page into a picture. Every failure is
// thrown as a platform::Error whose number is SANE's status (2 when the scan
// was cancelled) and whose text is readable.
//
// SANE reads its configuration (SANE_CONFIG_DIR) when first used: set the
// environment before the first call.
namespace platform::scanner {

// SANE's status codes, as the errors carry them.
enum Status {
    Good = 0,
    Unsupported = 1,
    Cancelled = 2,
    DeviceBusy = 3,
    Invalid = 4,
    EndOfFile = 5,
    Jammed = 6,
    NoDocuments = 7,
    CoverOpen = 8,
    IoError = 9,
    NoMemory = 10,
    AccessDenied = 11,
};

struct Device {
    QString name;  // what open() takes: "backend:device"
    QString vendor;
    QString model;
    QString type;  // "flatbed scanner", "virtual device" …
};

// The devices attached, as the backends list them (local and network).
std::vector<Device> devices();

// A readable text for a SANE status.
QString statusText(int status);

// One opened device; closed by scope. Options are set before scan(). Only
// cancel() may be called from another thread than the one scanning.
class Scanner {
  public:
    explicit Scanner(const QString& deviceName);
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    QString deviceName() const { return name_; }

    // The scan modes the device offers ("Lineart", "Gray", "Color" …), and
    // the one in force; empty when the device has no mode option.
    QStringList modes() const;
    QString mode() const;
    void setMode(const QString& mode);

    // Resolutions in dots per inch the device accepts: its list, or for a
    // range the usual values inside it with its two ends.
    std::vector<int> resolutions() const;
    int resolution() const;  // 0 when the device has no resolution option
    void setResolution(int dpi);

    // Sets any other option by its SANE name: a text, a number (integer or
    // fixed) or a switch ("yes"/"no", "true"/"false", "1"/"0").
    void setOption(const QString& name, const QString& value);

    // Scans one page: grey (1, 8 or 16 bits), colour (8 or 16 bits a sample,
    // in one frame or three) and hand-scanner pages of unknown height. A
    // 1-bit page is a two-colour picture (white, black), 16-bit samples give
    // a 16-bit picture. Blocks until the page is read or cancelled.
    QImage scan();
    // Stops a scan under way (from any thread); scan() then throws
    // Error(Cancelled).
    void cancel();

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    QString name_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> scanning_{false};
};

}  // namespace platform::scanner
