// Zeilenpuffer: a plain in-memory Zeilenliste.
//
// Tests feed the engine through it, and the window lets an operation write into one so
// that a pane is only replaced once the operation has succeeded. The lines lie end to end
// in one block of bytes, with the end of each line beside them: a line costs no allocation
// of its own, Leeren keeps the storage for the next filling, and the engine reads and
// appends lines in place. A line that would take the buffer beyond its bound of bytes, or
// beyond INT32_MAX lines, throws ChiffreFehler("Out of memory") and leaves the lines before.
#pragma once

#include "Zeilenliste.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Zeilenpuffer final : public Zeilenliste
{
public:
    // The most bytes of text a buffer can take: line ends are kept as 32-bit offsets.
    static constexpr std::size_t kHoechstensBytes = UINT32_MAX;

    // A smaller bound on the bytes of text, for a buffer that stands for a list of a
    // smaller capacity.
    struct Grenze
    {
        std::size_t bytes = kHoechstensBytes;
    };

    Zeilenpuffer() = default;
    explicit Zeilenpuffer(Grenze grenze);
    explicit Zeilenpuffer(const std::vector<std::string>& zeilen);
    Zeilenpuffer(const Zeilenpuffer& andere);
    Zeilenpuffer& operator=(const Zeilenpuffer& andere);
    Zeilenpuffer(Zeilenpuffer&& andere) noexcept;
    Zeilenpuffer& operator=(Zeilenpuffer&& andere) noexcept;
    ~Zeilenpuffer() override = default;

    int32_t Anzahl() const override;
    // Throws std::out_of_range for an i outside 0 <= i < Anzahl(), a caller's mistake.
    std::string Zeile(int32_t i) const override;
    void Hinzufuegen(const std::string& zeile) override { HaengeAn(zeile); }
    void Leeren() override;
    std::string_view Lies(int32_t i, std::string&) const override
    {
        return Sicht(static_cast<std::size_t>(i));
    }

    // Line i in place, 0 <= i < Anzahl() unchecked; valid until the buffer changes.
    std::string_view Sicht(std::size_t i) const
    {
        const std::size_t anfang = i == 0 ? 0 : enden_[i - 1];
        return {text_.get() + anfang, enden_[i] - anfang};
    }

    void HaengeAn(std::string_view zeile) override
    {
        const std::size_t laenge = zeile.size();
        if (laenge + kBlock <= kapazitaet_ - groesse_ && enden_.size() < enden_.capacity())
        {
            char* ziel = text_.get() + groesse_;
            if (laenge >= kBlock)
            {
                // Whole blocks, then one last block flush with the end: one path for every
                // length, where a call to memcpy branches on the length class.
                const char* quelle = zeile.data();
                for (std::size_t k = 0; k + kBlock < laenge; k += kBlock)
                    std::memcpy(ziel + k, quelle + k, kBlock);
                std::memcpy(ziel + laenge - kBlock, quelle + laenge - kBlock, kBlock);
            }
            else if (laenge > 0)
                std::memcpy(ziel, zeile.data(), laenge);
            groesse_ += laenge;
            enden_.push_back(static_cast<uint32_t>(groesse_));
            return;
        }
        HaengeAnMitWachstum(zeile);
    }

    void HaengeZeilenAn(std::string_view text, std::span<const uint32_t> enden) override;

    // Appends a line of `laenge` bytes with unspecified content and returns its bytes for
    // the caller to fill; they are valid until the buffer changes.
    char* NeueZeile(std::size_t laenge);

    // All lines end to end, without separators.
    const char* Text() const { return text_.get(); }
    std::size_t Textlaenge() const { return groesse_; }

    // Removes the last line; the buffer must hold one (std::out_of_range otherwise).
    void EntferneLetzte();

    // A copy of the lines, for comparisons.
    std::vector<std::string> Zeilen() const;

private:
    static constexpr std::size_t kBlock = 32;

    void HaengeAnMitWachstum(std::string_view zeile);
    // Room for `bytes` more bytes and `zeilen` more lines, or ChiffreFehler.
    void Reserviere(std::size_t bytes, std::size_t zeilen = 1);

    std::unique_ptr<char[]> text_;
    std::size_t groesse_ = 0;
    std::size_t kapazitaet_ = 0;
    std::size_t hoechstens_ = kHoechstensBytes;
    // enden_[i] is the offset just past line i; its capacity stays below INT32_MAX lines.
    std::vector<uint32_t> enden_;
};
