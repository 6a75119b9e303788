#pragma once

// A drawing shown through a view far larger than its window, as a picture
// zoomed in shows only its visible part.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QTemporaryFile>
#include <QWidget>

#include "platform/texteffects/vector.h"
#include "platform/texteffects/vectorview.h"

namespace texteffects_test {

// What a 200 x 200 window shows of a drawing file of these bytes, stretched
// over `geometry` (in the window's coordinates); a null image, and a failure,
// when the file cannot be written or read.
inline QImage enlargedShot(const QByteArray& drawing, const QRect& geometry) {
    using namespace platform::texteffects;
    QTemporaryFile file;
    if (!file.open()) {
        ADD_FAILURE() << "no temporary file";
        return {};
    }
    file.write(drawing);
    file.close();
    QWidget window;
    window.resize(200, 200);
    VectorView view(&window);
    view.setStretch(true);
    if (view.setFileName(file.fileName()) != VectorOk) {
        ADD_FAILURE() << "the drawing is not read";
        return {};
    }
    view.setGeometry(geometry);
    return window.grab().toImage();
}

}  // namespace texteffects_test
