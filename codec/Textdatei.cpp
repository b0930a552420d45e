#include "Textdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Closes a descriptor when it goes out of scope.
class Deskriptor
{
public:
    explicit Deskriptor(int fd) : fd_(fd) {}
    ~Deskriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    int fd() const { return fd_; }
    // Closes now; false when the close reports an error (a delayed write that failed).
    bool Schliesse()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool IstDatei(const struct stat& info)
{
    return S_ISREG(info.st_mode);
}

// The byte of a character, '?' where the code page has none.
char Byte(char16_t zeichen)
{
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return static_cast<char>(zeichen);
    const int code = Windows1252Code(zeichen);
    return code < 0 ? '?' : static_cast<char>(code);
}

std::function<void(const QString&)>& VorDemOeffnen()
{
    static std::function<void(const QString&)> probe;
    return probe;
}

} // namespace

void Dateiprobe::SetzeVorDemOeffnen(std::function<void(const QString& pfad)> probe)
{
    VorDemOeffnen() = std::move(probe);
}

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
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* ziel = text.data();
    const char* lies = bytes.constData();
    const char* const ende = lies + bytes.size();
    for (; lies < ende; ++lies)
    {
        const auto code = static_cast<unsigned char>(*lies);
        if (code == '\r')
        {
            if (lies + 1 < ende && lies[1] == '\n')
                ++lies;
            *ziel++ = u'\n';
        }
        else
            *ziel++ = Windows1252Zeichen(code);
    }
    text.truncate(ziel - text.constData());
    return text;
}

QByteArray TextFuerDatei(QStringView text)
{
    QByteArray datei(text.size() + text.count(u'\n'), Qt::Uninitialized);
    char* ziel = datei.data();
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const char16_t zeichen = text[i].unicode();
        if (zeichen == u'\n')
            *ziel++ = '\r';
        *ziel++ = Byte(zeichen);
        // A surrogate pair is one character, so it gives one '?'.
        if (QChar::isHighSurrogate(zeichen) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    datei.truncate(ziel - datei.constData());
    return datei;
}

QString LeseTextdatei(const QString& pfad, qsizetype kapazitaet)
{
    const auto nichtOeffnen = [&]
    { return Fehler(QStringLiteral("Cannot open file ") + VollerPfad(pfad)); };
    const QByteArray name = QFile::encodeName(pfad);
    // A named pipe or a device would wait for a writer or never reach its end; only a plain
    // file (or a link to one) has a whole content to read. The name is looked at first so
    // that no device is opened, and what was opened is looked at again, as another program
    // may have put something else under the name in between; opening without blocking
    // keeps a pipe put there from holding the window.
    struct stat info
    {
    };
    if (::stat(name.constData(), &info) != 0 || !IstDatei(info))
        throw nichtOeffnen();
    if (VorDemOeffnen())
        VorDemOeffnen()(pfad);
    Deskriptor datei(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (datei.fd() < 0 || ::fstat(datei.fd(), &info) != 0 || !IstDatei(info))
        throw nichtOeffnen();

    // A line break is one character in the pane and at most two bytes in the file, so more
    // than twice the capacity in bytes surely does not fit; one byte more tells a full
    // file from an oversized one without reading it all.
    const qsizetype hoechstens = 2 * kapazitaet + 1;
    QByteArray bytes(std::min<qsizetype>(std::max<off_t>(info.st_size, 0) + 1, hoechstens),
                     Qt::Uninitialized);
    qsizetype gelesen = 0;
    for (;;)
    {
        if (gelesen == bytes.size())
        {
            if (bytes.size() == hoechstens)
                break;
            // The file grew since fstat.
            bytes.resize(std::min(hoechstens, bytes.size() * 2));
        }
        const ssize_t stueck = ::read(datei.fd(), bytes.data() + gelesen,
                                      static_cast<std::size_t>(bytes.size() - gelesen));
        if (stueck < 0 && errno == EINTR)
            continue;
        if (stueck < 0)
            throw Fehler(QStringLiteral("Stream read error"));
        if (stueck == 0)
            break;
        gelesen += stueck;
    }
    bytes.truncate(gelesen);
    if (bytes.size() >= hoechstens)
        throw Fehler(QStringLiteral("Text exceeds memo capacity"));
    QString text = TextAusDatei(bytes);
    if (text.size() > kapazitaet)
        throw Fehler(QStringLiteral("Text exceeds memo capacity"));
    return text;
}

void SchreibeTextdatei(const QString& pfad, QStringView text)
{
    const auto nichtAnlegen = [&]
    { return Fehler(QStringLiteral("Cannot create file ") + VollerPfad(pfad)); };

    // The file that the name stands for: a link is followed to the file it names, which is
    // rewritten while the link stays. Only a plain file is replaced: a pipe, a device, a
    // folder or a link to one stays as it is.
    QString ziel = QFileInfo(pfad).absoluteFilePath();
    struct stat alt
    {
    };
    bool vorhanden = false;
    if (::lstat(QFile::encodeName(ziel).constData(), &alt) == 0)
    {
        if (S_ISLNK(alt.st_mode))
        {
            ziel = QFileInfo(pfad).canonicalFilePath();
            if (ziel.isEmpty() || ::stat(QFile::encodeName(ziel).constData(), &alt) != 0)
                throw nichtAnlegen();
        }
        if (!IstDatei(alt) ||
            ::faccessat(AT_FDCWD, QFile::encodeName(ziel).constData(), W_OK, AT_EACCESS) != 0)
            throw nichtAnlegen();
        vorhanden = true;
    }
    else if (errno != ENOENT)
        throw nichtAnlegen();
    const QFileInfo zielInfo(ziel);
    const QByteArray ordner = QFile::encodeName(zielInfo.absolutePath());
    const QByteArray zielName = QFile::encodeName(ziel);

    // The text goes to a hidden file beside the target first and takes the target's place
    // only once it is complete, so that a failure (or a kill) leaves the old file whole.
    // The name hides it from the dialogs' lists and matches none of their patterns; a new
    // file gets the mode that creating it gives, an old one keeps its mode and owner.
    QByteArray tempName;
    int fd = -1;
    for (int versuch = 0; fd < 0 && versuch < 100; ++versuch)
    {
        tempName = ordner + "/." + QFile::encodeName(zielInfo.fileName()) + ".~" +
                   QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    vorhanden ? (alt.st_mode & 0777) : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw nichtAnlegen();
    Deskriptor temp(fd);
    bool weggeraeumt = false;
    const auto raeumeWeg = [&]
    {
        if (!weggeraeumt)
            ::unlink(tempName.constData());
        weggeraeumt = true;
    };
    try
    {
        if (vorhanden)
        {
            // Root may give the file back to its owner; anyone may keep a group of their own.
            if (::fchown(temp.fd(), alt.st_uid, alt.st_gid) != 0 &&
                ::fchown(temp.fd(), static_cast<uid_t>(-1), alt.st_gid) != 0)
            {
                // The file becomes the saver's, as a file it created would.
            }
            if (::fchmod(temp.fd(), alt.st_mode & 07777) != 0)
                throw nichtAnlegen();
        }

        // In pieces, so the bytes never stand as a second copy of the whole text.
        std::array<char, 65536> puffer;
        qsizetype i = 0;
        while (i < text.size())
        {
            std::size_t n = 0;
            for (; i < text.size() && n + 2 <= puffer.size(); ++i)
            {
                const char16_t zeichen = text[i].unicode();
                if (zeichen == u'\n')
                    puffer[n++] = '\r';
                puffer[n++] = Byte(zeichen);
                if (QChar::isHighSurrogate(zeichen) && i + 1 < text.size() &&
                    text[i + 1].isLowSurrogate())
                    ++i;
            }
            for (std::size_t fertig = 0; fertig < n;)
            {
                const ssize_t stueck = ::write(temp.fd(), puffer.data() + fertig, n - fertig);
                if (stueck < 0 && errno == EINTR)
                    continue;
                if (stueck <= 0)
                    throw Fehler(QStringLiteral("Stream write error"));
                fertig += static_cast<std::size_t>(stueck);
            }
        }
        // A full disk may only show at the sync or the close.
        if (::fsync(temp.fd()) != 0 || !temp.Schliesse())
            throw Fehler(QStringLiteral("Stream write error"));

        // Another program may have put something else under the name meanwhile.
        struct stat jetzt
        {
        };
        if (::lstat(zielName.constData(), &jetzt) == 0 ? !IstDatei(jetzt) : errno != ENOENT)
            throw nichtAnlegen();
        if (::rename(tempName.constData(), zielName.constData()) != 0)
            throw nichtAnlegen();
        weggeraeumt = true;
    }
    catch (...)
    {
        raeumeWeg();
        throw;
    }

    // The new name is on disk only once the folder is: sync it too.
    Deskriptor verzeichnis(::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (verzeichnis.fd() >= 0 && ::fsync(verzeichnis.fd()) != 0)
    {
        // Some file systems sync no folders; the file itself is safe already.
    }
}
