/*
 * Checks reading, writing and deleting against small INI files in a temporary folder. The tests
 * put exact bytes on disk, call the functions, and compare either the decoded value or the whole
 * file, which also shows that untouched lines stay as they were.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/profile/codepage.h"
#include "platform/profile/profile.h"
#include "testsupport/testsupport.h"

namespace pp = platform::profile;

namespace {

class ProfileTest : public testsupport::FolderTest {
  protected:
    QString file = folders.path("test.ini");
    // The file is closed, and so flushed, when f goes out of scope, before a test reads it.
    void put(const QByteArray& content) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray content() {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;  // nullptr: absent
};

TEST_F(ProfileTest, ReadsAsTheWindowsReaderDoes) {
    // Mixes \r\n and \n endings and uses Server in two sections, so a search that ignored section
    // limits would be caught.
    put("; comment\r\n"
        "[Orvantel]\r\n"
        "Server = /data/base.mdb  \r\n"
        "Quoted=\"  with blanks  \"\r\n"
        "Single='x'\r\n"
        "Half=\"open\r\n"
        "Empty=\r\n"
        "Blanks=    \r\n"
        "Path=C:\\a\\b,c\r\n"
        "Dup=first\r\n"
        "dup=second\r\n"
        "[ Other ]\r\n"
        "Server=other\n"
        "NoEquals\n");
    // Half keeps its quote because no second one closes it. Empty and Blanks exist with empty
    // text, which is not the same as the nullptr cases. DUP finds the first of two lines.
    const ReadCase cases[] = {
        {"ORVANTEL", "server", "/data/base.mdb"},
        {"orvantel", "Quoted", "  with blanks  "},
        {"Orvantel", "Single", "x"},
        {"Orvantel", "Half", "\"open"},
        {"Orvantel", "Empty", ""},
        {"Orvantel", "Blanks", ""},
        {"Orvantel", "Path", "C:\\a\\b,c"},
        {"Orvantel", "DUP", "first"},
        {"other", "server", "other"},
        {"other", "NoEquals", nullptr},
        {"Orvantel", "Missing", nullptr},
        {"Nowhere", "Server", nullptr},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        const auto value = pp::read(file, c.section, c.key);
        if (c.expected == nullptr) {
            EXPECT_FALSE(value.has_value());
        } else {
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(*value, QString::fromUtf8(c.expected));
        }
    }
    EXPECT_FALSE(pp::read(folders.path("none.ini"), "a", "b").has_value());
}

TEST_F(ProfileTest, ReadStringAppliesDefaultAndBufferLimit) {
    put("[S]\nLong=abcdefghij\nEmpty=\n");
    EXPECT_EQ(pp::readString(file, "S", "Long", "d", 5), "abcd");
    EXPECT_EQ(pp::readString(file, "S", "Long", "d", 2048), "abcdefghij");
    // A key that is present but empty does not fall back to the default.
    EXPECT_EQ(pp::readString(file, "S", "Empty", "d", 2048), "");
    EXPECT_EQ(pp::readString(file, "S", "Missing", "default", 2048), "default");
    EXPECT_EQ(pp::readString(file, "S", "Missing", "default", 4), "def");
}

TEST_F(ProfileTest, WriteKeepsTheRestOfTheFile) {
    put("; kept\r\n[A]\r\nOne=1\r\nCD_Photo_double=5\r\n\r\n[B]\r\nTwo=2\r\n");
    ASSERT_TRUE(pp::write(file, "a", "CD_PHOTO_Double", "-1"));
    // New lands after the last key of [A] and before the blank line; its \r\n comes from the first
    // line of the file.
    ASSERT_TRUE(pp::write(file, "A", "New", "x"));
    ASSERT_TRUE(pp::write(file, "C", "Three", "3"));
    EXPECT_EQ(content(),
              "; kept\r\n[A]\r\nOne=1\r\nCD_PHOTO_Double=-1\r\nNew=x\r\n\r\n[B]\r\nTwo=2\r\n"
              "[C]\r\nThree=3\r\n");
    EXPECT_EQ(pp::read(file, "A", "cd_photo_double").value(), "-1");
}

TEST_F(ProfileTest, WriteCreatesAMissingFileAndRemoves) {
    ASSERT_TRUE(pp::write(file, "PICTURE", "TauxJpeg", "20"));
    ASSERT_TRUE(pp::write(file, "ORVANTEL", "Server", "/x/é.mdb"));
    // With no earlier line to copy an ending from, the first write uses \n and the second follows
    // it.
    EXPECT_EQ(content(), "[PICTURE]\nTauxJpeg=20\n[ORVANTEL]\nServer=/x/é.mdb\n");
    ASSERT_TRUE(pp::remove(file, "picture", "TAUXJPEG"));
    EXPECT_FALSE(pp::read(file, "PICTURE", "TauxJpeg").has_value());
    // The folder does not exist and is not created, so the write fails.
    EXPECT_FALSE(pp::write(folders.path("no/such/folder/x.ini"), "a", "b", "c"));
}

TEST_F(ProfileTest, Windows1252FilesDecodeWithTheFixedTable) {
    // The bytes 0x80 and 0x9C lie in the table's range; 0xC9 and 0xE9 equal their Unicode values.
    put("[COMMUN]\n1=\xC9t\xE9 \x80 \x9C\\Sommer\n");
    EXPECT_EQ(pp::read(file, "commun", "1", pp::Encoding::Windows1252).value(),
              QString::fromUtf8("Été € œ\\Sommer"));
    EXPECT_EQ(platform::codepage::toWindows1252(QString::fromUtf8("À€œ")), "\xC0\x80\x9C");
    EXPECT_EQ(platform::codepage::windows1252Code(QChar(0x4E00)), -1);
}

}  // namespace
