#include "Textdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <stdexcept>

namespace
{

// Windows-1252: Latin-1 everywhere but 0x80..0x9F. The five codes the code page leaves
// undefined (81, 8D, 8F, 90, 9D) keep their C1 control character so no byte is lost.
constexpr std::array<char16_t, 256> Tabelle = []
{
    std::array<char16_t, 256> t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = static_cast<char16_t>(i);
    constexpr char16_t bereich80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
    };
    for (std::size_t i = 0; i < 32; ++i)
        t[0x80 + i] = bereich80[i];
    return t;
}();

std::runtime_error Fehler(const QString& meldung)
{
    return std::runtime_error(meldung.toUtf8().toStdString());
}

QString VollerPfad(const QString& pfad)
{
    return QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath());
}

} // namespace

QChar Windows1252Zeichen(unsigned char code)
{
    return QChar(Tabelle[code]);
}

int Windows1252Code(char16_t zeichen)
{
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return zeichen;
    for (int code = 0x80; code < 0xA0; ++code)
        if (Tabelle[static_cast<std::size_t>(code)] == zeichen)
            return code;
    return -1;
}

QString AusWindows1252(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* ziel = text.data();
    for (const char byte : bytes)
        *ziel++ = Windows1252Zeichen(static_cast<unsigned char>(byte));
    return text;
}

std::string NachWindows1252(QStringView text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const char16_t zeichen = text[i].unicode();
        const int code = Windows1252Code(zeichen);
        bytes.push_back(code < 0 ? '?' : static_cast<char>(code));
        // A surrogate pair is one character, so it gives one '?'.
        if (QChar::isHighSurrogate(zeichen) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return bytes;
}

QString Darstellbar(QStringView text)
{
    return AusWindows1252(NachWindows1252(text));
}

QString TextAusDatei(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
    {
        const auto code = static_cast<unsigned char>(bytes[i]);
        if (code == '\r')
        {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            text.append(u'\n');
        }
        else
            text.append(Windows1252Zeichen(code));
    }
    return text;
}

QByteArray TextFuerDatei(QStringView text)
{
    const std::string bytes = NachWindows1252(text);
    QByteArray datei;
    datei.reserve(static_cast<qsizetype>(bytes.size()) + text.count(u'\n'));
    for (const char byte : bytes)
    {
        if (byte == '\n')
            datei.append('\r');
        datei.append(byte);
    }
    return datei;
}

QString LeseTextdatei(const QString& pfad, qsizetype kapazitaet)
{
    // Opening a named pipe or a device waits for a writer or never reaches the end; only a
    // plain file (or a link to one) has a whole content to read.
    QFile datei(pfad);
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly))
        throw Fehler(QStringLiteral("Cannot open file ") + VollerPfad(pfad));
    // One byte more than fits tells a full file from an oversized one without reading it all.
    const QByteArray bytes = datei.read(kapazitaet + 1);
    if (datei.error() != QFileDevice::NoError)
        throw Fehler(QStringLiteral("Stream read error"));
    if (bytes.size() > kapazitaet)
        throw Fehler(QStringLiteral("Text exceeds memo capacity"));
    return TextAusDatei(bytes);
}

void SchreibeTextdatei(const QString& pfad, QStringView text)
{
    const QByteArray bytes = TextFuerDatei(text);
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        throw Fehler(QStringLiteral("Cannot create file ") + VollerPfad(pfad));
    // A text that fits the device's buffer reaches the disk only at the flush, and commit()
    // would put a file cut short by a full disk in place without a word: flush first.
    if (datei.write(bytes) != bytes.size() || !datei.flush() || !datei.commit())
        throw Fehler(QStringLiteral("Stream write error"));
}
