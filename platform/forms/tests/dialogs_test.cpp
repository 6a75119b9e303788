/*
 * Exercises the dialog functions in two ways: against ScriptedDialogs, which answers from a queue
 * of expectations, and against the Qt provider with real windows. While a ScriptedDialogs object
 * is alive, free functions such as messageBox and showOpen get their answers from it. The Qt tests
 * block inside a modal call, so each first sets a zero timer whose callback runs in that call's
 * event loop, inspects the window and dismisses it.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/qtdialogs.h"
#include "testsupport/scripteddialogs.h"

namespace forms = platform::forms;

TEST(ScriptedDialogs, AnswersQueuedDialogsInOrder) {
    testsupport::ScriptedDialogs dialogs;
    // The text is matched as a part of the message: "supprimer" occurs inside "Voulez-vous
    // supprimer ?".
    dialogs.expectMessage(forms::Answer::Yes, QStringLiteral("supprimer"));
    dialogs.expectInput(QStringLiteral("Noël"));
    // The 2 comes back unchanged as the result's filterIndex.
    dialogs.expectOpen(QStringLiteral("/tmp/a.jpg"), 2);
    // No value stands for a cancelled dialog, and showFolder passes it on as an empty optional.
    dialogs.expectFolder(std::nullopt);

    EXPECT_EQ(forms::messageBox(QStringLiteral("Voulez-vous supprimer ?"), forms::Buttons::YesNo,
                                forms::Icon::Question, QStringLiteral("ORVANTEL")),
              forms::Answer::Yes);
    EXPECT_EQ(forms::inputBox(QStringLiteral("Nom")), QStringLiteral("Noël"));
    forms::FileRequest request;
    request.filter = QStringLiteral("Tous|*.*|Images|*.jpg;*.bmp");
    const forms::FileResult chosen = forms::showOpen(request);
    EXPECT_TRUE(chosen.accepted);
    EXPECT_EQ(chosen.fileName, QStringLiteral("/tmp/a.jpg"));
    EXPECT_EQ(chosen.filterIndex, 2);
    EXPECT_FALSE(forms::showFolder({}).has_value());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, forms::Icon::Question);
}

TEST(ScriptedDialogs, UnexpectedDialogFailsTheTestWithItsText) {
    // The macro wants exactly one failure containing the text. The unexpected box supplies it, so
    // the inner comparison has to hold: an unscripted message box still returns Cancel.
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ScriptedDialogs dialogs;
            EXPECT_EQ(forms::messageBox(QStringLiteral("Fichier Absent !")), forms::Answer::Cancel);
        },
        "Fichier Absent !");
    {
        testsupport::ScriptedDialogs dialogs;
        // A message box that comes out of turn does not use up the queued input box, which still
        // answers "x" afterwards.
        dialogs.expectInput(QStringLiteral("x"));
        EXPECT_NONFATAL_FAILURE(forms::messageBox(QStringLiteral("Autre")),
                                "unexpected message box (expected: input box): : Autre");
        EXPECT_EQ(forms::inputBox(QStringLiteral("Nom")), QStringLiteral("x"));
    }
    // The failure is raised when the scripted object is destroyed with an expectation left over,
    // so its scope has to end inside the macro's statement.
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ScriptedDialogs dialogs;
            dialogs.expectMessage(forms::Answer::Ok);
        },
        "never shown");
}

TEST(ScriptedDialogs, ModalFormIsDrivenThenClosed) {
    testsupport::ScriptedDialogs dialogs;
    QDialog form;
    QPushButton ok(&form);
    bool clicked = false;
    QObject::connect(&ok, &QPushButton::clicked, [&] {
        clicked = true;
        form.accept();
    });
    // The callback plays the user: it runs while the form is visible, and its click accepts the
    // form, which hides it and lets showModal return.
    dialogs.expectModal([&](QWidget* shown) {
        EXPECT_EQ(shown, &form);
        EXPECT_TRUE(shown->isVisible());
        ok.click();
    });
    forms::showModal(&form);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(form.isVisible());
}

TEST(ScriptedDialogs, EndOfProgramIsObservable) {
    testsupport::ScriptedDialogs dialogs;
    // The scripted provider throws instead of ending the process, so the test goes on and can read
    // the exit code.
    EXPECT_THROW(forms::endProgram(3), forms::ProgramEnded);
    EXPECT_EQ(dialogs.endedWith(), 3);
    forms::beep();
    EXPECT_EQ(dialogs.beeps(), 1);
}

TEST(QtDialogs, FilterListBecomesQtNameFilters) {
    EXPECT_EQ(forms::qtNameFilters(QStringLiteral("Images|*.jpg;*.bmp|Tous|*.*")),
              (QStringList{QStringLiteral("Images (*.jpg *.bmp)"), QStringLiteral("Tous (*.*)")}));
    // An empty filter gives an empty list, not a list with one blank entry.
    EXPECT_TRUE(forms::qtNameFilters({}).isEmpty());
    // Labels that carry their patterns show them once, the ones that apply.
    EXPECT_EQ(forms::qtNameFilters(QStringLiteral(
                  "All files (*.*)|*.*|Brook Trout (*.301,*.brk)|*.brk|Photo (Kodak)|*.pcd")),
              (QStringList{QStringLiteral("All files (*.*)"), QStringLiteral("Brook Trout (*.brk)"),
                           QStringLiteral("Photo (Kodak) (*.pcd)")}));
}

TEST(QtDialogs, MessageBoxAnswersWithTheButtonPressed) {
    forms::QtDialogProvider qt;
    // The timer has to be set before message is called, because that call returns only once a
    // button has been pressed.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Continuer ?"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        // Closing this box would count as Cancel, so the answer No shows that the pressed button
        // decides.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(qt.message({QStringLiteral("Continuer ?"), forms::Buttons::YesNoCancel,
                          forms::Icon::Question, QStringLiteral("ORVANTEL")}),
              forms::Answer::No);
}

// A question whose safe answer is No makes No the button that Enter presses.
TEST(QtDialogs, DefaultButtonIsCountedFromTheLeft) {
    forms::QtDialogProvider qt;
    // Positions start at 1: with Yes and No, 1 makes Yes the default and 2 makes No the default.
    // Clicking the default button then gives the matching answer.
    for (int numero : {1, 2}) {
        QTimer::singleShot(0, [numero] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->defaultButton(),
                      box->button(numero == 1 ? QMessageBox::Yes : QMessageBox::No));
            box->defaultButton()->click();
        });
        EXPECT_EQ(qt.message({QStringLiteral("Supprimer ?"), forms::Buttons::YesNo,
                              forms::Icon::Exclamation, QString(), numero}),
                  numero == 1 ? forms::Answer::Yes : forms::Answer::No);
    }
}

TEST(QtDialogs, ModalFormReturnsWhenItIsClosed) {
    forms::QtDialogProvider qt;
    QWidget form;
    // With the form as context, the callback is dropped if the form is destroyed before the timer
    // fires.
    QTimer::singleShot(0, &form, [&] {
        EXPECT_TRUE(form.isVisible());
        // The form is a plain QWidget, not a QDialog, so the provider itself has to make it
        // application modal and wait until it is closed.
        EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
        form.close();
    });
    qt.showModal(&form);
    EXPECT_FALSE(form.isVisible());
}

// The splash steps aside while a box is up, so the box is in front with the
// focus; it comes back afterwards unless it was closed meanwhile.
TEST(QtDialogs, ABoxIsInFrontOfTheSplashWithTheFocus) {
    // The first round keeps the splash, which must be visible again afterwards. The second deletes
    // it while the box is up, so the code that brings it back must cope with a splash that no
    // longer exists.
    for (bool fermee : {false, true}) {
        auto* splash = new QWidget(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
        QPointer<QWidget> garde(splash);
        splash->show();
        forms::setSplash(splash);
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QElapsedTimer chrono;
            chrono.start();
            // The window system grants activation some time after the box is shown, so events are
            // pumped in slices of up to 20 ms until the box is active or about two seconds have
            // passed.
            while (!box->isActiveWindow() && chrono.elapsed() < 2000) {
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            EXPECT_TRUE(box->isActiveWindow());
            EXPECT_EQ(QApplication::activeWindow(), box);
            EXPECT_FALSE(garde->isVisible());
            // The call below passes no title, and the box then carries the program's.
            EXPECT_EQ(box->windowTitle(), forms::programTitle());
            if (fermee) delete garde.data();
            box->button(QMessageBox::Ok)->click();
        });
        forms::messageBox(QStringLiteral("Base absente"), forms::Buttons::Ok,
                          forms::Icon::Critical);
        if (fermee) {
            EXPECT_TRUE(garde.isNull());
        } else {
            EXPECT_TRUE(garde->isVisible());
        }
        // The splash is unregistered before it is deleted, so no pointer to a dead widget stays
        // registered for the next box. In the second round garde is already null, and deleting
        // null does nothing.
        forms::setSplash(nullptr);
        delete garde.data();
    }
}
