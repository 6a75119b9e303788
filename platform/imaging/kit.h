#pragma once

// Internal to the imaging layer: setting up the kit and turning its failures
// into readable errors.

#include <Magick++.h>

#include <QByteArray>
#include <QString>
#include <exception>

#include "platform/error.h"
#include "platform/imaging/messages.h"

namespace platform::imaging::kit {

// Initialises Magick++ once for the whole program and sets its resource
// limits; every entry point calls it.
void ensureInitialised();
void setResourceLimits();

// The "too large" error, with the picture's size when it is known (above 0)
// and the limits in force.
platform::Error tooLarge(qint64 width = 0, qint64 height = 0);

// The kit ran out of pixel memory or cache: a picture too large for what is
// left, which may fit once other loads have finished.
class Exhausted : public platform::Error {
  public:
    Exhausted() : platform::Error(tooLarge()) {}
};

// A readable error for an exception thrown by the kit (or by memory
// allocation), with the kit's own words where they help.
platform::Error errorFrom(const std::exception& e);

// A readable error for an exception the kit reported.
platform::Error errorFrom(const MagickCore::ExceptionInfo* exception);

// Whether the kit failed for want of memory or cache rather than on the
// picture itself.
bool isExhausted(const MagickCore::ExceptionInfo* exception);
bool isExhausted(const std::exception& e);

// A readable error of our own, in the program's language.
platform::Error error(Message message, const QStringList& arguments = {});

// The kit's name of the picture format of these bytes, found from their
// content; empty when they hold no picture format the program reads. Only the
// formats named here are ever decoded, so that content cannot select one of
// the kit's scripting or vector coders.
QString sniffFormat(const QByteArray& bytes);

}  // namespace platform::imaging::kit
