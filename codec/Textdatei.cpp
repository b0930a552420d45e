#include "Textdatei.h"

#include "Utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

QString TextAusUtf8(std::string_view bytes, std::size_t* ersetzt)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* ziel = text.data();
    std::size_t fremd = 0;
    std::size_t i = 0;
    // A byte-order mark says how the file is written; it is no character of the text.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size())
    {
        const utf8::Punkt p = utf8::Lies(bytes, i);
        i += p.laenge;
        if (p.punkt == '\r')
        {
            if (i < bytes.size() && bytes[i] == '\n')
                ++i;
            *ziel++ = u'\n';
            continue;
        }
        const int code =
            p.gueltig && p.punkt <= 0xFFFF ? Windows1252Code(static_cast<char16_t>(p.punkt)) : -1;
        fremd += code < 0 ? 1u : 0u;
        *ziel++ = code < 0 ? QChar(u'?') : Windows1252Zeichen(static_cast<unsigned char>(code));
    }
    text.truncate(ziel - text.constData());
    if (ersetzt)
        *ersetzt = fremd;
    return text;
}

QString TextAusDatei(const QByteArray& bytes)
{
    const std::string_view alle(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (utf8::IstMehrbyteUtf8(alle))
        return TextAusUtf8(alle);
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

// ---- Temporary files and signals ---------------------------------------------------------

namespace
{

// The temporary files this process is writing, where a signal handler can reach them: a
// fixed array of paths, each slot claimed by its writer. Only a path in a slot that is
// Bereit is removed, and only this process's own files (made with O_EXCL) get there.
enum Slotzustand : int
{
    Frei,
    Belegt,
    Bereit,
};

struct Slot
{
    std::atomic<int> zustand{Frei};
    char pfad[PATH_MAX];
};

constexpr std::size_t kSlots = 16;
Slot gSlots[kSlots];

constexpr int kSignale[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void RaeumeAufUndEnde(int signal)
{
    const int gespeichert = errno;
    for (Slot& slot : gSlots)
        if (slot.zustand.load(std::memory_order_acquire) == Bereit)
            ::unlink(slot.pfad);
    // SA_RESETHAND has put the default action back; raised again it ends the process as the
    // signal would have, once the handler returns.
    ::raise(signal);
    errno = gespeichert;
}

void HandlerEinrichten()
{
    static std::once_flag einmal;
    std::call_once(einmal,
                   []
                   {
                       for (const int signal : kSignale)
                       {
                           struct sigaction alt
                           {
                           };
                           // A signal ignored (nohup) stays ignored, a handler of the
                           // program's own stays.
                           if (::sigaction(signal, nullptr, &alt) != 0 ||
                               (alt.sa_flags & SA_SIGINFO) != 0 || alt.sa_handler != SIG_DFL)
                               continue;
                           struct sigaction neu
                           {
                           };
                           neu.sa_handler = RaeumeAufUndEnde;
                           sigemptyset(&neu.sa_mask);
                           for (const int andere : kSignale)
                               sigaddset(&neu.sa_mask, andere);
                           // The flags are bit patterns; SA_RESETHAND is the sign bit.
                           neu.sa_flags = static_cast<int>(unsigned{SA_RESETHAND} | SA_RESTART);
                           ::sigaction(signal, &neu, nullptr);
                       }
                   });
}

// The slot of a path, or nullptr when all are taken (then a signal leaves the file behind).
Slot* Melde(const QByteArray& pfad)
{
    if (pfad.size() >= PATH_MAX)
        return nullptr;
    HandlerEinrichten();
    for (Slot& slot : gSlots)
    {
        int frei = Frei;
        if (slot.zustand.compare_exchange_strong(frei, Belegt, std::memory_order_acq_rel))
        {
            std::memcpy(slot.pfad, pfad.constData(), static_cast<std::size_t>(pfad.size()) + 1);
            slot.zustand.store(Bereit, std::memory_order_release);
            return &slot;
        }
    }
    return nullptr;
}

// Taken out of the handler's reach before the file is renamed or removed: after that the
// name may be another's.
void Abmelden(Slot*& slot)
{
    if (slot)
        slot->zustand.store(Frei, std::memory_order_release);
    slot = nullptr;
}

constexpr char kZeichen[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kZufallsstellen = 6;
// A name so long that ".name.~XXXXXX" would not fit is cut for its temporary file.
constexpr qsizetype kLaengsterName = 200;

// ".<name>.~": the temporary files of a target begin with it and end in six letters or digits.
QByteArray Temporaeranfang(const QByteArray& name)
{
    return "." + name.left(kLaengsterName) + ".~";
}

bool IstTemporaerName(const char* eintrag, const QByteArray& anfang)
{
    const std::size_t laenge = std::strlen(eintrag);
    if (laenge != static_cast<std::size_t>(anfang.size()) + kZufallsstellen ||
        std::memcmp(eintrag, anfang.constData(), static_cast<std::size_t>(anfang.size())) != 0)
        return false;
    for (std::size_t i = static_cast<std::size_t>(anfang.size()); i < laenge; ++i)
        if (std::strchr(kZeichen, eintrag[i]) == nullptr)
            return false;
    return true;
}

// A save killed outright (kill -9, a power cut) leaves its temporary file behind. Such a
// file of the same target is removed when the target is saved again: one of this user,
// untouched for half a day, and not locked, as every writer locks its own while it lives.
constexpr time_t kVerwaistNach = 12 * 60 * 60;

void RaeumeVerwaisteAuf(const QByteArray& ordner, const QByteArray& anfang)
{
    Deskriptor verzeichnis(::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (verzeichnis.fd() < 0)
        return;
    DIR* liste = ::fdopendir(::dup(verzeichnis.fd()));
    if (!liste)
        return;
    const time_t jetzt = ::time(nullptr);
    while (const dirent* eintrag = ::readdir(liste))
    {
        if (!IstTemporaerName(eintrag->d_name, anfang))
            continue;
        struct stat info
        {
        };
        if (::fstatat(verzeichnis.fd(), eintrag->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
            jetzt - info.st_mtime < kVerwaistNach)
            continue;
        Deskriptor datei(::openat(verzeichnis.fd(), eintrag->d_name,
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat offen
        {
        };
        if (datei.fd() < 0 || ::fstat(datei.fd(), &offen) != 0 || offen.st_ino != info.st_ino ||
            offen.st_dev != info.st_dev || ::flock(datei.fd(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(verzeichnis.fd(), eintrag->d_name, 0);
    }
    ::closedir(liste);
}

} // namespace

struct Dateiersatz::Zustand
{
    QString pfad; // as given, for the messages
    QByteArray ziel;
    QByteArray ordner;
    QByteArray temporaer;
    int fd = -1;
    Slot* slot = nullptr;
};

Dateiersatz::Dateiersatz(const QString& pfad) : z_(std::make_unique<Zustand>())
{
    z_->pfad = pfad;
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
    z_->ordner = QFile::encodeName(zielInfo.absolutePath());
    z_->ziel = QFile::encodeName(ziel);
    const QByteArray anfang = Temporaeranfang(QFile::encodeName(zielInfo.fileName()));
    RaeumeVerwaisteAuf(z_->ordner, anfang);

    // The bytes go to a hidden file beside the target first and take the target's place only
    // once they are complete, so that a failure (or a kill) leaves the old file whole. The
    // name hides it from the dialogs' lists and matches none of their patterns; a new file
    // gets the mode that creating it gives, an old one keeps its mode and owner.
    for (int versuch = 0; z_->fd < 0 && versuch < 100; ++versuch)
    {
        QByteArray name = z_->ordner + "/" + anfang;
        for (std::size_t i = 0; i < kZufallsstellen; ++i)
            name.append(kZeichen[QRandomGenerator::global()->bounded(62)]);
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   vorhanden ? (alt.st_mode & 0777) : 0666);
        if (fd >= 0)
        {
            // Handed to the handler only once it is ours: a name it removes is never another's.
            z_->fd = fd;
            z_->temporaer = name;
            z_->slot = Melde(name);
            break;
        }
        if (errno != EEXIST)
            break;
    }
    if (z_->fd < 0)
        throw nichtAnlegen();
    try
    {
        // Held while the file lives, so that no other save takes it for a left-over.
        ::flock(z_->fd, LOCK_EX | LOCK_NB);
        if (vorhanden)
        {
            // Root may give the file back to its owner; anyone may keep a group of their own.
            if (::fchown(z_->fd, alt.st_uid, alt.st_gid) != 0 &&
                ::fchown(z_->fd, static_cast<uid_t>(-1), alt.st_gid) != 0)
            {
                // The file becomes the saver's, as a file it created would.
            }
            if (::fchmod(z_->fd, alt.st_mode & 07777) != 0)
                throw nichtAnlegen();
        }
    }
    catch (...)
    {
        Verwerfen();
        throw;
    }
}

Dateiersatz::~Dateiersatz()
{
    Verwerfen();
}

void Dateiersatz::Verwerfen()
{
    if (z_->fd >= 0)
        ::close(std::exchange(z_->fd, -1));
    if (!z_->temporaer.isEmpty())
    {
        Abmelden(z_->slot);
        ::unlink(z_->temporaer.constData());
        z_->temporaer.clear();
    }
}

void Dateiersatz::Schreibe(const char* bytes, std::size_t laenge)
{
    for (std::size_t fertig = 0; fertig < laenge;)
    {
        const ssize_t stueck = ::write(z_->fd, bytes + fertig, laenge - fertig);
        if (stueck < 0 && errno == EINTR)
            continue;
        if (stueck <= 0)
            throw Fehler(QStringLiteral("Stream write error"));
        fertig += static_cast<std::size_t>(stueck);
    }
}

void Dateiersatz::Abschliessen()
{
    try
    {
        // A full disk may only show at the sync or the close.
        if (::fsync(z_->fd) != 0 || ::close(std::exchange(z_->fd, -1)) != 0)
            throw Fehler(QStringLiteral("Stream write error"));

        // Another program may have put something else under the name meanwhile.
        struct stat jetzt
        {
        };
        if (::lstat(z_->ziel.constData(), &jetzt) == 0 ? !IstDatei(jetzt) : errno != ENOENT)
            throw Fehler(QStringLiteral("Cannot create file ") + VollerPfad(z_->pfad));
        Abmelden(z_->slot);
        if (::rename(z_->temporaer.constData(), z_->ziel.constData()) != 0)
            throw Fehler(QStringLiteral("Cannot create file ") + VollerPfad(z_->pfad));
        z_->temporaer.clear();
    }
    catch (...)
    {
        Verwerfen();
        throw;
    }

    // The new name is on disk only once the folder is: sync it too.
    Deskriptor verzeichnis(::open(z_->ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (verzeichnis.fd() >= 0 && ::fsync(verzeichnis.fd()) != 0)
    {
        // Some file systems sync no folders; the file itself is safe already.
    }
}

void SchreibeDatei(const QString& pfad, QByteArrayView bytes)
{
    Dateiersatz datei(pfad);
    datei.Schreibe(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    datei.Abschliessen();
}

void SchreibeTextdatei(const QString& pfad, QStringView text)
{
    Dateiersatz datei(pfad);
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
        datei.Schreibe(puffer.data(), n);
    }
    datei.Abschliessen();
}

namespace
{
bool gGeschlossen[3] = {false, false, false};
}

void SichereStandardstroeme()
{
    for (int fd = 0; fd < 3; ++fd)
    {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        gGeschlossen[fd] = true;
        // The lowest free descriptor: this one, as those below are open already.
        const int neu = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (neu != fd && neu >= 0)
        {
            ::dup2(neu, fd);
            ::close(neu);
        }
    }
}

bool StandardstromGeschlossen(int fd)
{
    return fd >= 0 && fd < 3 && gGeschlossen[fd];
}
