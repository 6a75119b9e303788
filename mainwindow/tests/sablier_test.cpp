/*
 * Checks how the busy pointer goes on and off for a form and for the registered main window
 * together. Each Sablier_On or Sablier_Off call acts on the main window as well as on its
 * argument, and no count is kept: after On for a and On for b, a single Off for b already clears
 * the main window, while a keeps its own pointer.
 */
#include <gtest/gtest.h>

#include <QMainWindow>

#include "core/sablier.h"
#include "platform/error.h"
#include "platform/forms/application.h"

using platform::forms::hasBusyPointer;

class SablierTest : public ::testing::Test {
  protected:
    // Members are built before this body runs and destroyed after the destructor's body, so the
    // registered pointer does not outlive principale.
    SablierTest() { platform::forms::setMainWindow(&principale); }
    ~SablierTest() override { platform::forms::setMainWindow(nullptr); }
    QMainWindow principale;
    QWidget a;
    QWidget b;
};

TEST_F(SablierTest, DoesNotNestTheLastOffRestoresTheDefault) {
    Sablier_Off(&a);
    EXPECT_FALSE(hasBusyPointer(&principale));
    EXPECT_FALSE(hasBusyPointer(&a));

    Sablier_On(&a);
    Sablier_On(&b);
    EXPECT_TRUE(hasBusyPointer(&principale));
    Sablier_Off(&b);
    EXPECT_FALSE(hasBusyPointer(&principale));
    EXPECT_FALSE(hasBusyPointer(&b));
    EXPECT_TRUE(hasBusyPointer(&a));
    Sablier_Off(&a);
    EXPECT_FALSE(hasBusyPointer(&a));
}

TEST_F(SablierTest, MainWindowItselfAndAMissingForm) {
    Sablier_On(&principale);
    EXPECT_TRUE(hasBusyPointer(&principale));
    Sablier_Off(&principale);
    EXPECT_FALSE(hasBusyPointer(&principale));

    // The main window is set before the missing form is noticed.
    try {
        Sablier_On(nullptr);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 91);
    }
    EXPECT_TRUE(hasBusyPointer(&principale));
}
