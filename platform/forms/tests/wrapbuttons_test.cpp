#include <gtest/gtest.h>

#include <QImage>
#include <QStyleOptionButton>

#include "platform/forms/wrapbuttons.h"

namespace forms = platform::forms;

namespace {

// The rows of the text's place that hold dark pixels (the caption's ink).
std::vector<int> InkedRows(QAbstractButton& button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect place = button.style()->subElementRect(contents, &option, &button);
    const QImage image = button.grab().toImage();
    std::vector<int> rows;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

}  // namespace

// A caption too long for one line goes on as many lines as the height holds,
// below the first; one that fits stays on one line as Qt draws it.
TEST(WrapButtons, LongCaptionsTakeASecondLine) {
    const QString longue = QStringLiteral("Stocker automatiquement le label du lecteur amovible");
    const QString courte = QStringLiteral("Aucune");
    forms::WrapRadioButton option;
    forms::WrapCheckBox caseACocher;
    const struct {
        QAbstractButton* button;
        QStyle::SubElement contents;
    } cases[] = {{&option, QStyle::SE_RadioButtonContents},
                 {&caseACocher, QStyle::SE_CheckBoxContents}};
    for (const auto& c : cases) {
        EXPECT_TRUE(c.button->property("wordWrap").toBool());
        const int ligne = c.button->fontMetrics().height();
        c.button->resize(c.button->fontMetrics().horizontalAdvance(longue) / 2 + 30, 3 * ligne);
        c.button->setText(longue);
        const std::vector<int> deux = InkedRows(*c.button, c.contents);
        ASSERT_FALSE(deux.empty());
        // Ink over more than a line's height: two lines.
        EXPECT_GT(deux.back() - deux.front(), ligne) << c.button->metaObject()->className();
        c.button->setText(courte);
        const std::vector<int> une = InkedRows(*c.button, c.contents);
        ASSERT_FALSE(une.empty());
        EXPECT_LE(une.back() - une.front(), ligne);
    }
}
