// Zeilenpuffer: a plain in-memory Zeilenliste.
//
// Tests feed the engine through it, and the window lets an operation write into one so
// that a pane is only replaced once the operation has succeeded. Leeren keeps the removed
// lines' storage for the lines that follow, so refilling a buffer of similar text does not
// allocate per line; storage the next filling leaves unused is released at the next Leeren.
#pragma once

#include "Zeilenliste.h"

#include <cstddef>
#include <string>
#include <vector>

class Zeilenpuffer final : public Zeilenliste
{
public:
    Zeilenpuffer() = default;
    explicit Zeilenpuffer(std::vector<std::string> zeilen);
    // Copies hold the lines only, not the kept storage.
    Zeilenpuffer(const Zeilenpuffer& andere);
    Zeilenpuffer& operator=(const Zeilenpuffer& andere);
    Zeilenpuffer(Zeilenpuffer&&) noexcept = default;
    Zeilenpuffer& operator=(Zeilenpuffer&&) noexcept = default;
    ~Zeilenpuffer() override = default;

    int32_t Anzahl() const override;
    std::string Zeile(int32_t i) const override;
    void Hinzufuegen(const std::string& zeile) override;
    void Leeren() override;

    // Appends a line of `laenge` bytes with unspecified content and returns it for the
    // caller to fill, without a temporary line in between.
    std::string& NeueZeile(std::size_t laenge);

    // Direct access for the owner and for the engine's line walk.
    const std::vector<std::string>& Zeilen() const { return zeilen_; }
    std::vector<std::string>& Zeilen() { return zeilen_; }

private:
    // The longest line a string holds without storage of its own.
    static std::size_t Kurz() noexcept { return std::string().capacity(); }

    // A string with storage from the last Leeren when one is left, else an empty one.
    std::string NimmSpeicher();
    void PruefePlatz() const;

    std::vector<std::string> zeilen_;
    std::vector<std::string> vorrat_;
    std::size_t naechsterVorrat_ = 0;
};
