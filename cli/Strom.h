// Strom: one cipher over a text of any size, in bounded memory.
//
// The input is read block by block and cut into its lines (CR LF, a lone CR or a lone LF
// ends a line, as the window's Open reads a file); the lines of a block go through the
// engine's own operation in one call, and its lines are written, each with CR LF (or LF),
// in the order of the blocks. A few blocks are in flight at a time, each on a worker thread
// of its own, while the next is read and the one before written. What a cipher carries
// from one block to the next is the engine's (verfahren::Stand): each block runs the
// cipher's block operation from the state the blocks before left, so that the result is
// byte for byte that of one call on the whole text, saved as the window saves it (a code
// 10 that RSA decryption puts into a line is a line break in a pane). Where that state
// follows from the input (verfahren::Schluesselfolge::AusEingabe) the next block's state
// is known before the work and blocks go side by side; where it follows from the result
// they go one after the other. A line longer than a block is cut into pieces where the cipher
// allows it; a result that ends within a line is written without its line end, and what the engine
// says closes that line is written when the text ends there.
#pragma once

#include "Befehle.h"
#include "Zeilenpuffer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Fills up to `laenge` bytes and returns how many; 0 only at the end. Throws on failure.
using Lesefunktion = std::function<std::size_t(char* ziel, std::size_t laenge)>;
// Takes bytes of the result. Throws on failure.
using Schreibfunktion = std::function<void(const char* bytes, std::size_t laenge)>;

// The lines of one block where the reader holds them: the engine reads them in place.
class Blockzeilen final : public Zeilenliste
{
public:
    int32_t Anzahl() const override { return static_cast<int32_t>(zeilen_.size()); }
    std::string Zeile(int32_t i) const override
    {
        return std::string(Sicht(static_cast<std::size_t>(i)));
    }
    // A source only: the engine never appends to one.
    void Hinzufuegen(const std::string& zeile) override;
    void Leeren() override { zeilen_.clear(); }
    std::string_view Lies(int32_t i, std::string&) const override
    {
        return Sicht(static_cast<std::size_t>(i));
    }

    std::string_view Sicht(std::size_t i) const
    {
        return {basis_ + zeilen_[i].anfang, zeilen_[i].ende - zeilen_[i].anfang};
    }

    // Lines from here on lie at offsets from `basis`.
    void Basis(const char* basis) { basis_ = basis; }
    // The line [anfang, ende), at most UINT32_MAX bytes past the base (checked by the caller).
    void Nimm(const char* anfang, const char* ende)
    {
        zeilen_.push_back(
            {static_cast<uint32_t>(anfang - basis_), static_cast<uint32_t>(ende - basis_)});
    }

private:
    struct Zeile_
    {
        uint32_t anfang;
        uint32_t ende;
    };
    const char* basis_ = nullptr;
    std::vector<Zeile_> zeilen_;
};

// A block of input as read: whole lines with their line breaks, the bytes [anfang,
// anfang + laenge) of its buffer.
struct Rohblock
{
    std::size_t anfang = 0;
    std::size_t laenge = 0;
    std::size_t brueche = 0;      // CR and LF bytes among them
    bool letzteOhneBruch = false; // the bytes after the last break are a line too
    // Its lines, where the bytes lie; valid while the buffer is kept.
    void Schneide(const char* puffer, Blockzeilen& zeilen) const;
    // The last `n` bytes of its lines end to end, n <= laenge - brueche.
    std::string Letzte(const char* puffer, std::size_t n) const;
};

// Reads a byte stream one block at a time, each cut after a line break (CR LF, a lone CR or
// a lone LF). Finding the lines within a block is left to whoever works on it.
class Zeilenleser
{
public:
    Zeilenleser(Lesefunktion lies, std::size_t blockgroesse);

    struct Stueck
    {
        bool offen = false; // the block's last line goes on in the next block
        bool ende = false;  // nothing follows
    };
    // Gives the next block in `block`, whose own bytes the reader takes for its next
    // filling. With `teilen` a line that fills the whole block is given as a piece;
    // otherwise it is an RSA number's line, read to its end without being held and given
    // as one short line that LiesGanzzahl reads alike (see LangeZahlzeile). A block holds at most
    // `hoechstensZeilen` line breaks, so that the offsets of its lines stay within bounds
    // for a text of empty lines. No bytes at all: the input is at its end.
    Stueck Lies(std::vector<char>& block, Rohblock& roh, bool teilen);

    // Input bytes read so far.
    uint64_t Gelesen() const { return gelesen_; }

private:
    void Fuelle();
    // A number's line that fills the whole buffer, read on in bounded memory.
    void LangeZahlzeile();

    Lesefunktion lies_;
    std::vector<char> puffer_;
    std::size_t hoechstensZeilen_;
    std::size_t anfang_ = 0;
    std::size_t ende_ = 0;
    uint64_t gelesen_ = 0;
    bool eingabeZuEnde_ = false;
    // The block ended with a CR, so an LF that starts the next one belongs to it.
    bool lfUeberspringen_ = false;
};

struct Stromoptionen
{
    std::size_t blockgroesse = std::size_t{1} << 20;
    const char* zeilenende = "\r\n"; // CR LF or LF
    // Threads that run the engine on blocks side by side (Arbeitsfaeden gives the number).
    std::size_t arbeitsfaeden = 1;
    // Called after every block with the input bytes read so far.
    std::function<void(uint64_t)> fortschritt;
};

// How many threads the command's blocks can use: one where a block's key state comes from
// the result before it, a few where it follows from the input.
std::size_t Arbeitsfaeden(const Chiffrierbefehl& befehl);

// Checks the key with the command's own conversion (its error before anything is read),
// then runs the command block by block from `lies` to `schreibe`.
void Stroeme(const Chiffrierbefehl& befehl, const std::string& schluessel, const Lesefunktion& lies,
             const Schreibfunktion& schreibe, const Stromoptionen& optionen = {});
