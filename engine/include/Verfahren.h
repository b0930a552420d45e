// Verfahren: every cipher of Kryptographie as one description, in one list.
//
// A cipher is named by its identity, verfahren::Kennung, and described by one
// verfahren::Beschreibung: its short name (krypto's subcommand, the breakers' method code),
// its German display name, how a typed answer becomes its key, its two directions through
// the operations of Chiffre, how its key state goes on from one block of a text's lines to
// the next, the size of its result, and what kind of derivation explains one of its
// characters. The window's menus and command runner, krypto and its stream, the
// explanation, the size check and the breakers' decryption iterate Alle() or look a cipher
// up with Finde(); none of them names a cipher's rules itself. The rows themselves live in
// Verfahrensliste.def (one line per cipher) and engine/verfahren/<Name>.cpp.
//
// Text is bytes, as everywhere in the engine: one Windows-1252 code per char.
#pragma once

#include "Zeilenliste.h"
#include "Zeilenpuffer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace verfahren
{

// A cipher's identity. Its value is only a name: ask Finde() for what the cipher does.
enum class Kennung : uint8_t
{
#define VERFAHREN(name) name,
#include "Verfahrensliste.def"
#undef VERFAHREN
};

enum class Richtung : uint8_t
{
    Chiffrieren,   // plain text -> cipher text (the window: M_Klar -> M_Code)
    Dechiffrieren, // cipher text -> plain text (the window: M_Code -> M_Klar)
};

// What the answer to the cipher's prompt is read as.
enum class Schluesselform : uint8_t
{
    Ganzzahl,   // one whole number, LiesGanzzahl of the whole answer
    Wort,       // the answer itself, unchanged
    Zahlenpaar, // two whole numbers joined by a comma, LiesZahlenpaar
};

// A key as the operations take it.
struct Schluessel
{
    int32_t zahl = 0;  // Ganzzahl: the number; Zahlenpaar: the first (the exponent)
    int32_t modul = 0; // Zahlenpaar: the second (the modulus)
    std::string wort;  // Wort: the answer as typed
};

// What one block of a text's lines leaves for the next block of the same text, so that
// running the blocks one after the other gives byte for byte the result of one call on the
// whole text.
struct Stand
{
    // The key characters to come, as the keyword the next block runs with (uppercased):
    // Vigenère's keyword turned to its key position, Schleppnetz's key queue. Empty for
    // ciphers whose key does not move.
    std::string schluessel;
    // The result ends within a line: its last line gets no line end, the next block's first
    // result line goes on with it.
    bool zeileOffen = false;
    // When the text ends after this block: one more line that closes the open line (empty
    // text for a bare line end; RSA: the line-end number held back from a piece of a line).
    std::optional<std::string> abschluss;
};

// Where a block's key state comes from, and so whether blocks can run side by side.
enum class Schluesselfolge : uint8_t
{
    Fest,        // the key does not move: every block starts from the key itself
    AusEingabe,  // follows from the block's input: Weiter() tells it before the work
    AusErgebnis, // follows from the block's result: only the block's own run tells it
};

// The kind of derivation the explanation gives for one character.
enum class Herleitungsart : uint8_t
{
    Verschiebung,   // one shift for every letter (Caesar)
    Alphabet,       // a substitution alphabet built from the key (keyword alphabet)
    Schluesselwort, // the keyword's characters in turn, across lines (Vigenère)
    Laufschluessel, // the keyword, then the plain text itself (Schleppnetz)
    Zeichenpotenz,  // every character code raised on its own (RSA)
};

// One direction of a cipher.
struct Weg
{
    // The operation of Chiffre on the whole source.
    void (*wandle)(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& schluessel);
    // One block of a text's lines, going on from `vorher` (Anfang() for the first block);
    // `letzteGehtWeiter`: the block's last line is a piece that the next block continues.
    // Appends the block's result to `ziel` as `wandle` would (clearing it first) and
    // returns the state after the block.
    Stand (*block)(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& schluessel,
                   const Stand& vorher, bool letzteGehtWeiter);
    Schluesselfolge folge;
    // Schluesselfolge::AusEingabe: the key state after `zeichen` more plain characters, of
    // which `letzte` are the last min(zeichen, length of `schluessel`); else nullptr.
    std::string (*weiter)(const std::string& schluessel, uint64_t zeichen, std::string_view letzte);
    // Whether a line longer than a block may be cut into pieces (RSA's numbers may not).
    bool teilbar;
    // The result is about this many times the input or less; a stream takes blocks this
    // much smaller to keep what is in flight small.
    std::size_t ausdehnung;
    // How many characters the result holds, each line with its line break, where that is
    // known without the work; throws what the operation would throw for the key.
    std::optional<std::size_t> (*ergebniszeichen)(const Zeilenpuffer& quelle,
                                                  const Schluessel& schluessel);
};

struct Beschreibung
{
    Kennung kennung;
    // krypto's subcommand and the breakers' method code: "caesar", "vigenere", ...
    std::string_view kurzname;
    // The one German display name, UTF-8: "Caesar", "Vigenère", ... (the menus keep their
    // own captions)
    std::string_view name;
    Schluesselform form;
    // Whether the letter cipher frame applies (one output line per source line, letters
    // uppercased, every non-letter copied).
    bool buchstabenchiffre;
    Herleitungsart herleitung;
    // Monoalphabetic ciphers: the capital each of A..Z becomes on encryption; else nullptr.
    std::string (*geheimalphabet)(const Schluessel& schluessel);
    Weg chiffrieren;
    Weg dechiffrieren;

    const Weg& In(Richtung richtung) const
    {
        return richtung == Richtung::Chiffrieren ? chiffrieren : dechiffrieren;
    }
};

// Every cipher, in the order of Verfahrensliste.def.
std::span<const Beschreibung* const> Alle();

// The description of a cipher; every Kennung has one.
const Beschreibung& Finde(Kennung kennung);

// The cipher with this short name, or nullptr.
const Beschreibung* FindeKurzname(std::string_view kurzname);

// The answer as the cipher's key: LiesGanzzahl, the text itself, or LiesZahlenpaar; throws
// their message ("'%s' is not a valid integer value") for an answer that is no key.
Schluessel LiesSchluessel(Schluesselform form, std::string_view antwort);

// Both at once: the key read from the answer, then the direction's operation.
void Wandle(const Beschreibung& verfahren, Richtung richtung, const Zeilenliste& quelle,
            Zeilenliste& ziel, std::string_view antwort);

// The state the first block of a text starts with.
Stand Anfang(const Beschreibung& verfahren, const Schluessel& schluessel);

// Weg::weiter where the direction has one (line ends are not characters); otherwise
// `schluessel` unchanged.
std::string Weiter(const Beschreibung& verfahren, Richtung richtung, const std::string& schluessel,
                   uint64_t zeichen, std::string_view letzte);

// What a plain character adds to Schleppnetz's key queue: its capital, or 'A' for every
// character that is no letter.
char Nachschub(unsigned char klarzeichen);

} // namespace verfahren
