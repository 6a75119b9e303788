#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace platform::dbase {

// The iconv name of the code page a table's text is written in: the one its
// ".cpg" file names when it has one (`cpg` holds that file's content, null
// when there is none), else the one its language-driver byte stands for,
// else Windows-1252. An unknown driver byte counts as none.
QString codePageName(const QByteArray& cpg, unsigned char languageDriver);

// Turns text of one code page into Unicode with glibc's iconv.
class Decoder {
  public:
    // Throws platform::Error 3274 when iconv does not know the code page.
    explicit Decoder(const QString& codePage);
    ~Decoder();
    Decoder(Decoder&&) noexcept;
    Decoder& operator=(Decoder&&) noexcept;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // A byte the code page does not map becomes U+FFFD.
    QString decode(const char* bytes, qsizetype length) const;
    QString decode(const QByteArray& bytes) const {
        return decode(bytes.constData(), bytes.size());
    }

  private:
    struct State;
    std::unique_ptr<State> s;
};

}  // namespace platform::dbase
