/*
 * Checks unit conversion, indexed control arrays, controls created at run time, event pumping and
 * the busy pointer, all on live Qt widgets. QPointers show whether a widget has been destroyed,
 * since they turn null when it goes. Where work may still be queued, forms::doEvents runs before
 * the result is read.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "platform/forms/application.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"

namespace forms = platform::forms;

TEST(Twips, FifteenTwipsAPixelRoundedHalfToEven) {
    // Exact halves go to the even neighbour: 22.5 / 15 = 1.5 gives 2, and 37.5 / 15 = 2.5 also
    // gives 2. 22 / 15 is just under 1.5 and gives 1.
    const struct {
        double twips;
        int pixels;
    } cases[] = {{0, 0},    {15, 1},   {22, 1},     {23, 2},    {7.5, 0},   {22.5, 2},
                 {37.5, 2}, {-7.5, 0}, {-22.5, -2}, {1440, 96}, {4815, 321}};
    for (const auto& c : cases) {
        EXPECT_EQ(forms::twipsToPixels(c.twips), c.pixels) << c.twips;
    }
    EXPECT_EQ(forms::pixelsToTwips(96), 1440);
    EXPECT_EQ(forms::twipsToPixels(150, 300, 1500, 22.5), QRect(10, 20, 100, 2));
    EXPECT_EQ(forms::pixelsToTwips(QRect(1, 2, 3, 4)), QRect(15, 30, 45, 60));
}

TEST(ControlArray, EventsCarryTheIndexIncludingControlsLoadedLater) {
    QWidget form;
    forms::ControlArray<QPushButton> MA_TYPE;
    MA_TYPE.add(0, new QPushButton(&form));
    MA_TYPE.add(2, new QPushButton(&form));
    std::vector<int> clicked;
    MA_TYPE.on(&QPushButton::clicked, [&](int index, bool) { clicked.push_back(index); });
    MA_TYPE.add(5, new QPushButton(&form));  // loaded after the handler was set

    MA_TYPE[2]->click();
    MA_TYPE[5]->click();
    MA_TYPE[0]->click();
    EXPECT_EQ(clicked, (std::vector<int>{2, 5, 0}));
    EXPECT_EQ(forms::controlIndex(MA_TYPE[5]), 5);
    EXPECT_EQ(MA_TYPE.indexes(), (std::vector<int>{0, 2, 5}));
    // An index in a gap reads as null.
    EXPECT_EQ(MA_TYPE[1], nullptr);

    MA_TYPE.remove(5);
    EXPECT_EQ(MA_TYPE.ubound(), 2);
    // Index 1 was never filled, so the count is 2 although the indexes run from 0 to 2.
    EXPECT_EQ(MA_TYPE.count(), 2);
    // A control that goes with its form leaves the array too.
    delete MA_TYPE[0];
    EXPECT_EQ(MA_TYPE.lbound(), 2);
}

TEST(DynamicControls, AreTaggedAndGoWhenTheFormCloses) {
    QWidget form;
    // Declared after the form, so it is destroyed first and leaves its parent before the form
    // deletes its children.
    QLabel designed(&form);
    form.show();
    QPointer<QLabel> label = forms::createDynamic<QLabel>(&form, QStringLiteral("Titre"));
    QPointer<QCheckBox> box = forms::createDynamic<QCheckBox>(&form);
    EXPECT_EQ(forms::tag(label), QStringLiteral("dynam"));
    EXPECT_EQ(label->text(), QStringLiteral("Titre"));
    EXPECT_TRUE(forms::isDynamic(box));
    EXPECT_FALSE(forms::isDynamic(&designed));

    form.close();
    forms::doEvents();
    EXPECT_TRUE(label.isNull());
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(designed.parent(), &form);
}

TEST(DynamicControls, StayWhenTheFormRefusesToClose) {
    class Stubborn : public QWidget {
      protected:
        // Ignoring the event keeps the form open, so its dynamic controls must survive both the
        // close call and the pumping after it.
        void closeEvent(QCloseEvent* event) override { event->ignore(); }
    } form;
    form.show();
    QPointer<QLabel> label = forms::createDynamic<QLabel>(&form);
    form.close();
    forms::doEvents();
    EXPECT_FALSE(label.isNull());
    // Called directly, the removal reports how many controls went and takes effect at once: no
    // events run before the next check.
    EXPECT_EQ(forms::destroyDynamicControls(&form), 1);
    EXPECT_TRUE(label.isNull());
}

TEST(DoEvents, RunsWhatIsWaiting) {
    bool ran = false;
    // A zero timer fires only when events are processed, so the flag stays false until doEvents.
    QTimer::singleShot(0, [&] { ran = true; });
    forms::doEvents();
    EXPECT_TRUE(ran);
}

TEST(BusyPointer, SetAndClearedPerForm) {
    QWidget form;
    EXPECT_FALSE(forms::hasBusyPointer(&form));
    forms::setBusyPointer(&form, true);
    EXPECT_TRUE(forms::hasBusyPointer(&form));
    forms::setBusyPointer(&form, false);
    EXPECT_FALSE(forms::hasBusyPointer(&form));
}
