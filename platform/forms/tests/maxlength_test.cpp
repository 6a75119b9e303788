#include "platform/forms/maxlength.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace forms = platform::forms;

// What goes into a limited multi-line box beyond its length loses its end;
// the text around it stays. 0 is no limit.
TEST(MaxLength, InsertedTextIsCutToFit) {
    struct Case {
        const char* name;
        int limit;
        const char* before;
        int at;
        const char* typed;  // typed with the keyboard, else inserted at once
        const char* inserted;
        const char* after;
    };
    const Case cases[] = {
        {"paste at the end", 6, "abc", 3, nullptr, "123456", "abc123"},
        {"paste in the middle", 6, "abcd", 2, nullptr, "123456", "ab12cd"},
        {"full box", 4, "abcd", 1, nullptr, "xy", "abcd"},
        {"typed", 5, "abc", 3, "wxyz", nullptr, "abcwx"},
        {"no limit", 0, "abc", 3, nullptr, "0123456789", "abc0123456789"},
        {"two lines", 5, "", 0, nullptr, "ab\ncdef", "ab\ncd"},
    };
    for (const Case& c : cases) {
        QPlainTextEdit box;
        box.setPlainText(QString::fromUtf8(c.before));
        forms::setMaxLength(&box, c.limit);
        EXPECT_EQ(box.toPlainText(), QString::fromUtf8(c.before)) << c.name;
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(c.at);
        box.setTextCursor(cursor);
        if (c.typed != nullptr) {
            for (const QChar ch : QString::fromUtf8(c.typed)) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QCoreApplication::sendEvent(&box, &key);
            }
        } else {
            box.insertPlainText(QString::fromUtf8(c.inserted));
        }
        EXPECT_EQ(box.toPlainText(), QString::fromUtf8(c.after)) << c.name;
        EXPECT_EQ(forms::maxLength(&box), c.limit) << c.name;
    }
    // Text set by the program is cut the same way.
    QPlainTextEdit box;
    forms::setMaxLength(&box, 3);
    box.setPlainText(QStringLiteral("abcdef"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abc"));
}
