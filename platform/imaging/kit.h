#pragma once

// Internal to the imaging layer: setting up the kit and turning its failures
// into readable errors.

#include <Magick++.h>

#include <QByteArray>
#include <QString>
#include <exception>

#include "platform/error.h"

namespace platform::imaging::kit {

// Initialises Magick++ once for the whole program; every entry point calls it.
void ensureInitialised();

// A readable error for an exception thrown by the kit (or by memory
// allocation), with the kit's own words where they help.
platform::Error errorFrom(const std::exception& e);

// A readable error for an exception the kit reported.
platform::Error errorFrom(const MagickCore::ExceptionInfo* exception);

// A readable error of our own.
platform::Error error(const QString& text);

// The kit's name of the picture format of these bytes, found from their
// content; empty when they hold no picture format the program reads. Only the
// formats named here are ever decoded, so that content cannot select one of
// the kit's scripting or vector coders.
QString sniffFormat(const QByteArray& bytes);

// Formats that may hold several pages.
bool isMultiPage(const QString& format);

}  // namespace platform::imaging::kit
