#include "Krypto.h"

#include "Aufgaben.h"
#include "Aufruf.h"
#include "Befehle.h"
#include "Knacken.h"
#include "Strom.h"
#include "Textdatei.h"
#include "U_Chiffre.h"
#include "Utf8.h"
#include "Verfahren.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef KRYPTO_VERSION
#define KRYPTO_VERSION "0"
#endif

namespace
{

// A failure of krypto's own (files, streams), its message in UTF-8.
class Fehler : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

void Schreibe(int fd, std::string_view text)
{
    SchreibeAlles(fd, text);
}

void Melde(std::string_view text)
{
    std::string zeile = "krypto: ";
    zeile.append(text);
    zeile.push_back('\n');
    try
    {
        Schreibe(STDERR_FILENO, zeile);
    }
    catch (const std::runtime_error&)
    {
        // Nowhere left to say it.
    }
}

std::string Lokal(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

// An argument as the window's prompt would pass it on: its characters as Windows-1252 bytes.
std::string AlsBytes(const char* argument)
{
    return NachWindows1252(QString::fromLocal8Bit(argument));
}

std::string VollerPfad(const std::string& pfad)
{
    return Lokal(
        QDir::toNativeSeparators(QFileInfo(QString::fromLocal8Bit(pfad)).absoluteFilePath()));
}

bool IstStandardstrom(const std::string& pfad)
{
    return pfad.empty() || pfad == "-";
}

// ---- Help texts --------------------------------------------------------------------------

constexpr std::string_view kGemeinsameOptionen =
    "  -c, --chiffrieren        EINGABE verschlüsseln\n"
    "  -d, --dechiffrieren      EINGABE entschlüsseln\n"
    "  -s, --schluessel=SCHLÜSSEL  der Schlüssel; ohne ihn tut krypto nichts\n"
    "      --utf8               EINGABE und AUSGABE in UTF-8 statt Windows-1252;\n"
    "                           Zeichen außerhalb von Windows-1252 werden zu '?'\n"
    "      --lf                 Zeilen mit LF statt CR LF beenden\n"
    "  -h, --help               diese Hilfe anzeigen und beenden\n";

constexpr std::string_view kEinUndAusgabe =
    "\n"
    "Ohne EINGABE oder mit - liest krypto die Standardeingabe, ohne AUSGABE oder mit -\n"
    "schreibt es auf die Standardausgabe. Gelesen wird wie beim Öffnen im Fenster\n"
    "(Windows-1252; CR LF, LF oder CR beendet eine Zeile), geschrieben wie beim Speichern\n"
    "(Windows-1252, jede Zeile mit CR LF). AUSGABE entsteht erst, wenn alles gelungen ist.\n";

// A cipher's help: its texts row, the key's name and the examples made from its key form
// and the prompt's default where the row leaves them out.
std::string Schluesselname(const Chiffretexte& texte, const verfahren::Beschreibung& v)
{
    if (!texte.Befehlszeile.Schluessel.empty())
        return std::string(texte.Befehlszeile.Schluessel);
    switch (v.form)
    {
    case verfahren::Schluesselform::Ganzzahl:
        return "ZAHL";
    case verfahren::Schluesselform::Zahlenpaar:
        return "ZAHL,ZAHL";
    case verfahren::Schluesselform::Wort:
        break;
    }
    return "WORT";
}

std::string Beispiele(const Chiffretexte& texte, const verfahren::Beschreibung& v)
{
    if (!texte.Befehlszeile.Beispiele.empty())
        return std::string(texte.Befehlszeile.Beispiele);
    return "  krypto " + std::string(v.kurzname) + " -c -s " +
           texte.Chiffrieren.Vorgabe.toStdString() + " brief.txt geheim.txt\n";
}

std::string Verfahrenshilfe(const verfahren::Beschreibung& v)
{
    const Chiffretexte& texte = Befehl::Texte(v.kennung);
    std::string text = "Aufruf: krypto ";
    text.append(v.kurzname).append(" -c|-d -s ").append(Schluesselname(texte, v));
    text.append(" [OPTION]... [EINGABE [AUSGABE]]\n");
    text.append(texte.Befehlszeile.Beschreibung)
        .append("\n")
        .append(kGemeinsameOptionen)
        .append(kEinUndAusgabe);
    text.append("\nBeispiele:\n").append(Beispiele(texte, v));
    return text;
}

constexpr std::string_view kSchluesselhilfe =
    "Aufruf: krypto rsa-schluessel P,Q E\n"
    "Berechnet aus den Primzahlen P und Q und dem öffentlichen Exponenten E die beiden\n"
    "RSA-Schlüsselpaare, wie das Fenster sie anzeigt, und warnt, wenn sie nicht jedes\n"
    "Zeichen zurückgeben.\n"
    "\n"
    "  -h, --help    diese Hilfe anzeigen und beenden\n"
    "\n"
    "Beispiel:\n"
    "  krypto rsa-schluessel 13,23 5\n";

// ---- Input and output --------------------------------------------------------------------

class Eingabe
{
public:
    explicit Eingabe(const std::string& pfad)
    {
        if (IstStandardstrom(pfad) && StandardstromGeschlossen(STDIN_FILENO))
            throw Fehler("Stream read error");
        if (!IstStandardstrom(pfad))
        {
            fd_ = ::open(pfad.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
            struct stat info
            {
            };
            if (fd_ < 0 || ::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode))
                throw Fehler("Cannot open file " + VollerPfad(pfad));
            eigen_ = true;
        }
        struct stat info
        {
        };
        if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode))
            groesse_ = static_cast<uint64_t>(info.st_size);
    }
    ~Eingabe()
    {
        if (eigen_)
            ::close(fd_);
    }
    Eingabe(const Eingabe&) = delete;
    Eingabe& operator=(const Eingabe&) = delete;

    std::size_t Lies(char* ziel, std::size_t laenge)
    {
        for (;;)
        {
            const ssize_t gelesen = ::read(fd_, ziel, laenge);
            if (gelesen >= 0)
                return static_cast<std::size_t>(gelesen);
            if (errno != EINTR)
                throw Fehler("Stream read error");
        }
    }

    // 0 when the size is not known in advance (a pipe).
    uint64_t Groesse() const { return groesse_; }

    // For a plain file: whether it is valid UTF-8 with a multi-byte sequence, looked through
    // without moving the place it is read from; nothing for a pipe.
    std::optional<bool> IstUtf8() const
    {
        struct stat info
        {
        };
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
            return std::nullopt;
        off_t stelle = ::lseek(fd_, 0, SEEK_CUR);
        if (stelle < 0)
            return std::nullopt;
        utf8::Pruefer pruefer;
        std::vector<char> block(std::size_t{1} << 20);
        while (!pruefer.Ungueltig())
        {
            const ssize_t n = ::pread(fd_, block.data(), block.size(), stelle);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw Fehler("Stream read error");
            if (n == 0)
                break;
            pruefer.Nimm({block.data(), static_cast<std::size_t>(n)});
            stelle += n;
        }
        return pruefer.IstMehrbyteUtf8();
    }

private:
    int fd_ = STDIN_FILENO;
    bool eigen_ = false;
    uint64_t groesse_ = 0;
};

// A file is written through the codec's replacement, as the window saves one. A device or
// a pipe named as AUSGABE is written to directly, and a name for standard output itself
// (/dev/stdout, /proc/self/fd/1) is standard output.
class Ausgabedatei
{
public:
    explicit Ausgabedatei(const std::string& pfad)
    {
        if (IstStandardstrom(pfad))
        {
            if (StandardstromGeschlossen(STDOUT_FILENO))
                throw Fehler("Stream write error");
            return;
        }
        struct stat info
        {
        };
        if (::stat(pfad.c_str(), &info) == 0)
        {
            struct stat aus
            {
            };
            if (!StandardstromGeschlossen(STDOUT_FILENO) && ::fstat(STDOUT_FILENO, &aus) == 0 &&
                aus.st_dev == info.st_dev && aus.st_ino == info.st_ino)
                return;
            if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
            {
                fd_ = ::open(pfad.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
                if (fd_ < 0)
                    throw Fehler("Cannot create file " + VollerPfad(pfad));
                return;
            }
        }
        ersatz_.emplace(QString::fromLocal8Bit(pfad));
    }
    ~Ausgabedatei()
    {
        if (fd_ != STDOUT_FILENO)
            ::close(fd_);
    }
    Ausgabedatei(const Ausgabedatei&) = delete;
    Ausgabedatei& operator=(const Ausgabedatei&) = delete;

    void Schreibe(const char* bytes, std::size_t laenge)
    {
        if (ersatz_)
            ersatz_->Schreibe(bytes, laenge);
        else
            ::Schreibe(fd_, {bytes, laenge});
    }

    void Abschliessen()
    {
        if (ersatz_)
            ersatz_->Abschliessen();
        else if (fd_ != STDOUT_FILENO && ::close(std::exchange(fd_, STDOUT_FILENO)) != 0)
            throw Fehler("Stream write error");
    }

private:
    int fd_ = STDOUT_FILENO;
    std::optional<Dateiersatz> ersatz_;
};

// UTF-8 bytes in, Windows-1252 bytes out; a character the code page lacks becomes '?', as
// does a byte of no valid sequence. A byte-order mark at the start is dropped.
class Utf8Leser
{
public:
    // `amAnfang`: the bytes are the input's first, where a byte-order mark may stand.
    Utf8Leser(Lesefunktion roh, bool amAnfang) : roh_(std::move(roh)), anfang_(amAnfang) {}

    std::size_t Lies(char* ziel, std::size_t laenge)
    {
        while (fertig_.size() == gegeben_ && !ende_)
            Wandle();
        const std::size_t n = std::min(laenge, fertig_.size() - gegeben_);
        std::memcpy(ziel, fertig_.data() + gegeben_, n);
        gegeben_ += n;
        return n;
    }

    uint64_t Ersetzt() const { return ersetzt_; }

private:
    void Wandle()
    {
        fertig_.clear();
        gegeben_ = 0;
        std::array<char, 1 << 16> block{};
        const std::size_t halb = offen_.size();
        std::memcpy(block.data(), offen_.data(), halb);
        const std::size_t gelesen = roh_(block.data() + halb, block.size() - halb);
        const std::size_t bis = halb + gelesen;
        ende_ = gelesen == 0;
        const std::string_view text(block.data(), bis);
        std::size_t i = 0;
        if (anfang_ && (ende_ || bis >= 3))
        {
            anfang_ = false;
            if (text.starts_with("\xEF\xBB\xBF"))
                i = 3;
        }
        else if (anfang_)
        {
            offen_.assign(text);
            return;
        }
        fertig_.reserve(bis);
        while (i < bis)
        {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x80)
            {
                fertig_.push_back(static_cast<char>(byte));
                ++i;
                continue;
            }
            const utf8::Punkt p = utf8::Lies(text, i);
            // A sequence cut by the block's end waits for its remaining bytes.
            if (!p.gueltig && !ende_ && bis - i < 4 && Angefangen(text.substr(i)))
                break;
            i += p.laenge;
            const int code = p.gueltig && p.punkt <= 0xFFFF
                                 ? Windows1252Code(static_cast<char16_t>(p.punkt))
                                 : -1;
            if (code < 0)
                ++ersetzt_;
            fertig_.push_back(code < 0 ? '?' : static_cast<char>(code));
        }
        offen_.assign(text.substr(i));
    }

    // The start of a sequence whose remaining bytes may follow.
    static bool Angefangen(std::string_view rest)
    {
        const auto b = static_cast<unsigned char>(rest[0]);
        const std::size_t laenge = b >= 0xC2 && b < 0xE0   ? 2
                                   : b >= 0xE0 && b < 0xF0 ? 3
                                   : b >= 0xF0 && b < 0xF5 ? 4
                                                           : 1;
        if (rest.size() >= laenge)
            return false;
        for (std::size_t k = 1; k < rest.size(); ++k)
            if ((static_cast<unsigned char>(rest[k]) & 0xC0) != 0x80)
                return false;
        return true;
    }

    Lesefunktion roh_;
    std::string offen_;
    std::string fertig_;
    std::size_t gegeben_ = 0;
    uint64_t ersetzt_ = 0;
    bool ende_ = false;
    bool anfang_;
};

// Reads the input as the window's Open reads a file: as UTF-8 when it is valid UTF-8 with a
// multi-byte sequence, else as Windows-1252. Up to the first byte above 127 both readings
// agree, so that much passes at once. From there on a pipe is held until an invalid byte,
// its end or kHoechstensVorraus bytes (four times what the window can load) decide; a file
// whose size is known is looked through beforehand instead.
class Kodierungsleser
{
public:
    static constexpr std::size_t kHoechstensVorraus = std::size_t{64} << 20;

    // `utf8`: decided beforehand, or not.
    Kodierungsleser(Lesefunktion roh, std::optional<bool> utf8) : roh_(std::move(roh))
    {
        if (utf8)
            Entscheide(*utf8);
    }

    std::size_t Lies(char* ziel, std::size_t laenge)
    {
        if (utf8_)
            return utf8_->Lies(ziel, laenge);
        if (gegeben_ < vorrat_.size())
            return AusVorrat(ziel, laenge);
        if (entschieden_)
            return roh_(ziel, laenge);
        const std::size_t n = roh_(ziel, laenge);
        std::size_t k = 0;
        while (k < n && static_cast<unsigned char>(ziel[k]) < 0x80)
            ++k;
        weitergegeben_ += k;
        if (k == n)
            return n;
        vorrat_.assign(ziel + k, n - k);
        utf8::Pruefer pruefer;
        pruefer.Nimm(vorrat_);
        bool ende = false;
        std::array<char, 1 << 16> block{};
        while (!pruefer.Ungueltig() && !ende && vorrat_.size() < kHoechstensVorraus)
        {
            const std::size_t m = roh_(block.data(), block.size());
            ende = m == 0;
            vorrat_.append(block.data(), m);
            pruefer.Nimm({block.data(), m});
        }
        Entscheide(ende ? pruefer.IstMehrbyteUtf8() : !pruefer.Ungueltig());
        if (k > 0)
            return k;
        return Lies(ziel, laenge);
    }

    uint64_t Ersetzt() const { return utf8_ ? utf8_->Ersetzt() : 0; }

private:
    void Entscheide(bool utf8)
    {
        entschieden_ = true;
        if (utf8)
            utf8_ = std::make_unique<Utf8Leser>(
                [this](char* ziel, std::size_t laenge) {
                    return gegeben_ < vorrat_.size() ? AusVorrat(ziel, laenge) : roh_(ziel, laenge);
                },
                weitergegeben_ == 0);
    }

    std::size_t AusVorrat(char* ziel, std::size_t laenge)
    {
        const std::size_t n = std::min(laenge, vorrat_.size() - gegeben_);
        std::memcpy(ziel, vorrat_.data() + gegeben_, n);
        gegeben_ += n;
        if (gegeben_ == vorrat_.size())
        {
            vorrat_ = std::string();
            gegeben_ = 0;
        }
        return n;
    }

    Lesefunktion roh_;
    std::string vorrat_;
    std::size_t gegeben_ = 0;
    bool entschieden_ = false;
    uint64_t weitergegeben_ = 0; // bytes passed before the decision
    std::unique_ptr<Utf8Leser> utf8_;
};

// A percentage on standard error, rewritten in place.
class Fortschritt
{
public:
    explicit Fortschritt(uint64_t gesamt) : gesamt_(gesamt) {}
    ~Fortschritt()
    {
        if (gezeigt_ >= 0)
            std::fputs("\r             \r", stderr);
    }
    Fortschritt(const Fortschritt&) = delete;
    Fortschritt& operator=(const Fortschritt&) = delete;

    void operator()(uint64_t gelesen)
    {
        const int prozent = static_cast<int>(std::min<uint64_t>(gelesen * 100 / gesamt_, 100));
        if (prozent == gezeigt_)
            return;
        gezeigt_ = prozent;
        std::fprintf(stderr, "\rkrypto: %3d %%", prozent);
        std::fflush(stderr);
    }

private:
    uint64_t gesamt_;
    int gezeigt_ = -1;
};

constexpr uint64_t kFortschrittAb = uint64_t{16} << 20;

// ---- Commands ----------------------------------------------------------------------------

struct Verfahrensaufruf
{
    std::optional<bool> chiffrieren;
    std::optional<std::string> schluessel;
    bool utf8 = false;
    bool lf = false;
    bool hilfe = false;
    std::vector<std::string> dateien;
};

Verfahrensaufruf LiesVerfahrensaufruf(Argumente argumente)
{
    Verfahrensaufruf aufruf;
    auto richtung = [&aufruf](bool chiffrieren)
    {
        if (aufruf.chiffrieren && *aufruf.chiffrieren != chiffrieren)
            throw Aufruffehler("-c und -d schließen einander aus");
        aufruf.chiffrieren = chiffrieren;
    };
    const Option optionen[] = {
        {"--chiffrieren", 'c', [&](const std::string&) { richtung(true); }},
        {"--dechiffrieren", 'd', [&](const std::string&) { richtung(false); }},
        {"--schluessel", 's', [&](const std::string& wert) { aufruf.schluessel = wert; },
         " braucht einen Schlüssel"},
        {"--utf8", 0, [&](const std::string&) { aufruf.utf8 = true; }},
        {"--lf", 0, [&](const std::string&) { aufruf.lf = true; }},
        {"--help", 'h', [&](const std::string&) { aufruf.hilfe = true; }},
    };
    aufruf.dateien = LiesAufruf(argumente, optionen);
    if (aufruf.hilfe)
        return aufruf;
    if (!aufruf.chiffrieren)
        throw Aufruffehler("-c (chiffrieren) oder -d (dechiffrieren) fehlt");
    if (!aufruf.schluessel)
        throw Aufruffehler("der Schlüssel fehlt (-s SCHLÜSSEL)");
    if (aufruf.dateien.size() > 2)
        throw Aufruffehler("zu viele Dateien: " + aufruf.dateien[2]);
    return aufruf;
}

int FuehreVerfahrenAus(const verfahren::Beschreibung& v, Argumente argumente)
{
    const Verfahrensaufruf aufruf = LiesVerfahrensaufruf(argumente);
    if (aufruf.hilfe)
    {
        Schreibe(STDOUT_FILENO, Verfahrenshilfe(v));
        return 0;
    }
    const Chiffrierbefehl& befehl = Befehl::Finde(
        v.kennung, *aufruf.chiffrieren ? Richtung::Chiffrieren : Richtung::Dechiffrieren);
    const std::string schluessel = AlsBytes(aufruf.schluessel->c_str());
    const std::string eingabepfad = aufruf.dateien.empty() ? "" : aufruf.dateien[0];
    const std::string ausgabepfad = aufruf.dateien.size() < 2 ? "" : aufruf.dateien[1];

    // The key first: a wrong key is reported before any file is touched.
    {
        Zeilenpuffer leer;
        Zeilenpuffer ziel;
        befehl.Ausfuehren(leer, ziel, schluessel);
    }
    Eingabe eingabe(eingabepfad);
    Ausgabedatei ausgabe(ausgabepfad);

    Lesefunktion lies = [&eingabe](char* ziel, std::size_t laenge)
    { return eingabe.Lies(ziel, laenge); };
    // --utf8 reads UTF-8 whatever the bytes; otherwise the bytes decide, as in the window.
    Kodierungsleser leser(std::move(lies),
                          aufruf.utf8 ? std::optional<bool>(true) : eingabe.IstUtf8());
    lies = [&leser](char* ziel, std::size_t laenge) { return leser.Lies(ziel, laenge); };
    Schreibfunktion schreibe =
        [&ausgabe, utf8Ausgabe = aufruf.utf8](const char* bytes, std::size_t laenge)
    {
        if (!utf8Ausgabe)
            return ausgabe.Schreibe(bytes, laenge);
        const QByteArray text = AusWindows1252({bytes, laenge}).toUtf8();
        ausgabe.Schreibe(text.constData(), static_cast<std::size_t>(text.size()));
    };

    Stromoptionen optionen;
    optionen.zeilenende = aufruf.lf ? "\n" : "\r\n";
    optionen.arbeitsfaeden = Arbeitsfaeden(befehl);
    std::optional<Fortschritt> fortschritt;
    if (eingabe.Groesse() > kFortschrittAb && ::isatty(STDERR_FILENO))
    {
        fortschritt.emplace(eingabe.Groesse());
        optionen.fortschritt = [&fortschritt](uint64_t gelesen) { (*fortschritt)(gelesen); };
    }
    Stroeme(befehl, schluessel, lies, schreibe, optionen);
    ausgabe.Abschliessen();
    fortschritt.reset();
    if (leser.Ersetzt() > 0)
        Melde(std::to_string(leser.Ersetzt()) +
              " Zeichen außerhalb von Windows-1252 durch '?' ersetzt");
    return 0;
}

int RSASchluessel(Argumente argumente)
{
    bool hilfe = false;
    const Option optionen[] = {{"--help", 'h', [&](const std::string&) { hilfe = true; }}};
    const std::vector<std::string> werte = LiesAufruf(argumente, optionen, true);
    if (hilfe)
    {
        Schreibe(STDOUT_FILENO, kSchluesselhilfe);
        return 0;
    }
    if (werte.size() != 2)
        throw Aufruffehler("erwartet werden zwei Angaben: P,Q E");
    // The steps of the window's key generation, in its order.
    using namespace Schluesselerzeugung;
    int32_t p = 0;
    int32_t q = 0;
    LiesZahlenpaar(AlsBytes(werte[0].c_str()), p, q);
    Chiffre::Schranke(p, q);
    const int32_t e = LiesGanzzahl(AlsBytes(werte[1].c_str()));
    int32_t n = 0;
    int32_t d = 0;
    Chiffre::ErzeugeRSASchluessel(p, q, e, n, d);
    QString meldung = Meldung(e, n, d, PruefeRSASchluessel(p, q, e, n, d));
    Schreibe(STDOUT_FILENO, Lokal(meldung.replace(u'\r', u'\n') + u'\n'));
    return 0;
}

// The commands: one per cipher of the engine's list, then the others. A new cipher needs
// none here. A new command is a file of its own in cli/ (a function `int NameBefehl(Argumente)`
// that reads its options with LiesAufruf and throws Aufruffehler for a wrong call, listed in
// CMakeLists.txt) and a row in kWeitereBefehle, its function declared just above the table.
struct Unterbefehl
{
    std::string_view name;
    std::string_view zweck;
    int (*ausfuehren)(Argumente argumente);
    const verfahren::Beschreibung* verfahren = nullptr; // for a cipher's command
};

constexpr Unterbefehl kWeitereBefehle[] = {
    {"rsa-schluessel", "RSA-Schlüsselpaare aus P,Q und E", RSASchluessel},
    {"analyse", "Buchstabenhäufigkeiten und vermutetes Verfahren", AnalyseBefehl},
    {"knacke", "Schlüssel und Klartext ohne den Schlüssel finden", KnackeBefehl},
    {"aufgaben", "Arbeitsblätter für eine Klasse, mit Lösungen", AufgabenBefehl},
    {"pruefe", "Prüfen, ob eine Lösung zum Prüfcode passt", PruefeBefehl},
};

const std::vector<Unterbefehl>& Befehle()
{
    static const std::vector<Unterbefehl> befehle = []
    {
        std::vector<Unterbefehl> alle;
        for (const verfahren::Beschreibung* v : verfahren::Alle())
        {
            const std::string_view zweck = Befehl::Texte(v->kennung).Befehlszeile.Zweck;
            alle.push_back({v->kurzname, zweck.empty() ? v->name : zweck, nullptr, v});
        }
        alle.insert(alle.end(), std::begin(kWeitereBefehle), std::end(kWeitereBefehle));
        return alle;
    }();
    return befehle;
}

int Fuehre(const Unterbefehl& befehl, Argumente argumente)
{
    return befehl.verfahren != nullptr ? FuehreVerfahrenAus(*befehl.verfahren, argumente)
                                       : befehl.ausfuehren(argumente);
}

std::string Gesamthilfe()
{
    std::string text = "Aufruf: krypto BEFEHL -c|-d -s SCHLÜSSEL [OPTION]... [EINGABE [AUSGABE]]\n"
                       "  oder: krypto rsa-schluessel P,Q E\n"
                       "  oder: krypto analyse [--json] [EINGABE]\n"
                       "  oder: krypto knacke VERFAHREN|auto [--sprache de|en|auto] [--json]"
                       " [EINGABE]\n"
                       "  oder: krypto aufgaben (--klasse DATEI | --anzahl N) AUFGABE...\n"
                       "  oder: krypto pruefe CODE [LÖSUNG|-]\n"
                       "  oder: krypto BEFEHL --help\n"
                       "Ver- und entschlüsselt Textdateien mit den Verfahren von Kryptographie,\n"
                       "Byte für Byte wie das Fenster.\n"
                       "\n"
                       "Befehle:\n";
    for (const Unterbefehl& befehl : Befehle())
    {
        std::string zeile = "  " + std::string(befehl.name);
        zeile.resize(std::max<std::size_t>(zeile.size() + 2, 18), ' ');
        text.append(zeile).append(befehl.zweck).append("\n");
    }
    text.append("\nOptionen:\n").append(kGemeinsameOptionen);
    text.append("      --version            Versionsinformation anzeigen und beenden\n");
    text.append(kEinUndAusgabe);
    text.append("\nBeispiele:\n");
    for (const verfahren::Beschreibung* v : verfahren::Alle())
        text.append(Beispiele(Befehl::Texte(v->kennung), *v));
    text.append("  krypto rsa-schluessel 13,23 5\n"
                "\n"
                "Exit-Status: 0 bei Erfolg, 1 bei einem Fehler, 2 bei einem falschen Aufruf.\n");
    return text;
}

int Aufruffehlermeldung(std::string text, std::string_view befehl)
{
    // An argument quoted in it may hold control characters; they would break the line.
    for (char& zeichen : text)
        if (static_cast<unsigned char>(zeichen) < 0x20 || zeichen == 0x7F)
            zeichen = '?';
    Melde(text);
    std::string hinweis = "Weitere Informationen mit »krypto ";
    if (!befehl.empty())
        hinweis.append(befehl).append(" ");
    hinweis.append("--help«.\n");
    try
    {
        Schreibe(STDERR_FILENO, hinweis);
    }
    catch (const std::runtime_error&)
    {
    }
    return 2;
}

} // namespace

int Hauptprogramm(int argc, char** argv)
{
    SichereStandardstroeme();
    const Argumente alle(argv, static_cast<std::size_t>(argc));
    std::string_view befehlsname;
    try
    {
        if (alle.size() < 2)
            throw Aufruffehler("kein Befehl angegeben");
        const std::string_view erstes = alle[1];
        if (erstes == "-h" || erstes == "--help")
        {
            Schreibe(STDOUT_FILENO, Gesamthilfe());
            return 0;
        }
        if (erstes == "--version")
        {
            Schreibe(STDOUT_FILENO, "krypto (Kryptographie) " KRYPTO_VERSION "\n");
            return 0;
        }
        for (const Unterbefehl& befehl : Befehle())
            if (befehl.name == erstes)
            {
                befehlsname = befehl.name;
                return Fuehre(befehl, alle.subspan(2));
            }
        throw Aufruffehler("unbekannter Befehl »" + std::string(erstes) + "«");
    }
    catch (const Aufruffehler& fehler)
    {
        return Aufruffehlermeldung(fehler.what(), befehlsname);
    }
    catch (const ChiffreFehler& fehler)
    {
        // The engine's bytes are Windows-1252: a key it quotes is shown as typed.
        Melde(Lokal(AusWindows1252(fehler.Meldung())));
    }
    catch (const std::bad_alloc&)
    {
        Melde("Out of memory");
    }
    catch (const std::exception& fehler)
    {
        Melde(fehler.what());
    }
    return 1;
}
