#pragma once

// The main window's session with the acquisition dialog driven by tests:
// every drive a fixed disk, and one dialog answered at a time.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStringList>

#include "documents/acquisition.h"
#include "documents/form_acquisition.h"
#include "mainwindow/tests/session_fixture.h"
#include "platform/system/drives.h"

// Waits until the dialog has loaded its source.
inline void Attendre(Acquisition* a) {
    QElapsedTimer montre;
    montre.start();
    while (!a->Source_Chargee && montre.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(a->Source_Chargee);
}

// The dialog of one file: OK, or Annuler; the files seen go into `vus`.
inline void Dialogue(testsupport::ScriptedDialogs& d, bool ok, QStringList* vus = nullptr) {
    d.expectModal([ok, vus](QWidget* w) {
        auto* a = static_cast<Acquisition*>(w);
        Attendre(a);
        if (vus) *vus << Source_Courante;
        (ok ? a->Bouton_Ok : a->Bouton_Annuler)->click();
    });
}

class AcquisitionSessionTest : public SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        platform::system::setDriveProbe([](const QString&) {
            return platform::system::Drive{
                platform::system::DriveKind::Fixed, QStringLiteral("/"), {}};
        });
    }
    void TearDown() override {
        platform::system::setDriveProbe({});
        SessionTest::TearDown();
    }
};
