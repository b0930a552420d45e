// Textdatei: the only place where bytes become text and back.
//
// Panes hold QString text, the engine and the files hold Windows-1252 bytes, one byte a
// character. Every byte value has its character (the five codes that Windows-1252 leaves
// undefined map to the C1 control characters of the same number), so bytes survive a trip
// through a pane unchanged. A character outside the code page cannot enter a pane: it
// becomes '?'. Inside a pane a hard line break is '\n'; a file writes it as CR LF.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The character of one Windows-1252 byte.
QChar Windows1252Zeichen(unsigned char code);

// The byte of a character, or -1 when the code page has none.
int Windows1252Code(char16_t zeichen);

// Bytes to text, one character per byte, line breaks untouched.
QString AusWindows1252(std::string_view bytes);

// Text to bytes, one byte per character; a character outside the code page becomes '?'.
std::string NachWindows1252(QStringView text);

// The text with every character outside the code page (a surrogate pair is one) as '?'.
QString Darstellbar(QStringView text);

// File bytes to pane text: CR LF, a lone CR and a lone LF each become one '\n'. Bytes that
// are valid UTF-8 with at least one multi-byte sequence of a code-page character (what
// today's editors write) are read as UTF-8, a character outside the code page as '?'; all
// others as Windows-1252.
QString TextAusDatei(const QByteArray& bytes);

// UTF-8 bytes to pane text, line breaks as TextAusDatei takes them, a leading byte-order
// mark dropped; a character outside the code page, or a byte of no valid sequence, is '?'
// (counted in `ersetzt`).
QString TextAusUtf8(std::string_view bytes, std::size_t* ersetzt = nullptr);

// Pane text to file bytes: each '\n' becomes CR LF; nothing is added.
QByteArray TextFuerDatei(QStringView text);

// Reads a whole plain file as pane text, which holds code-page characters and '\n' only.
// Throws std::runtime_error (UTF-8 message) with "Cannot open file <full path>" (also for a
// folder, pipe or device, or a link to one), or "Text exceeds memo capacity" when the text
// would hold more than `kapazitaet` characters (a line break is one).
QString LeseTextdatei(const QString& pfad, qsizetype kapazitaet);

// Replaces or creates a file the user named: the one way every program here writes one.
// The bytes go to a hidden temporary file beside it (".<name>.~XXXXXX", locked while it
// lives) that takes the file's place only once it is complete and synced (the folder is
// synced after): on failure, or when SIGINT, SIGTERM, SIGHUP or SIGPIPE ends the process,
// the old file is untouched and the temporary file gone. Only a plain file the user may
// write is replaced, through a link too, keeping its mode and, where the process may set
// them, owner and group; or a new one is made. Throws std::runtime_error with "Cannot
// create file <full path>" (also for a pipe, device or folder, or a link to one) or
// "Stream write error". A temporary file of the same target left by a killed save (one of
// this user's, unlocked, half a day old) is removed on the way.
class Dateiersatz
{
public:
    explicit Dateiersatz(const QString& pfad);
    ~Dateiersatz(); // without Abschliessen: the temporary file is removed
    Dateiersatz(const Dateiersatz&) = delete;
    Dateiersatz& operator=(const Dateiersatz&) = delete;

    void Schreibe(const char* bytes, std::size_t laenge);
    // Syncs the bytes and puts the file in place.
    void Abschliessen();

private:
    void Verwerfen();
    struct Zustand;
    std::unique_ptr<Zustand> z_;
};

// The bytes as the whole file, through Dateiersatz.
void SchreibeDatei(const QString& pfad, QByteArrayView bytes);

// The text as a file (each '\n' as CR LF), through Dateiersatz.
void SchreibeTextdatei(const QString& pfad, QStringView text);

// At a program's start: /dev/null on every closed descriptor 0-2, so that no file opened
// later takes one (and gets what is written to standard output or error); a command then
// refuses to read or write a standard stream that was closed.
void SichereStandardstroeme();
bool StandardstromGeschlossen(int fd);

// For tests only: while set, loading calls it between looking at the name and opening the
// file, as another program might change the file just then.
namespace Dateiprobe
{
void SetzeVorDemOeffnen(std::function<void(const QString& pfad)> probe);
} // namespace Dateiprobe
