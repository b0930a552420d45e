// Zeilenliste: the only view the cipher engine has of a text pane.
//
// Every operation clears its target, takes the source's count once and then reads the
// source lines in ascending order, appending its results to the target. A line is a
// string of 8-bit Windows-1252 codes without line-break characters. The engine reads and
// appends through Lies and HaengeAn, which a list that holds its lines as bytes overrides
// to work in place; by default they are Zeile and Hinzufuegen.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class Zeilenliste
{
public:
    virtual ~Zeilenliste() = default;

    // Number of lines, 0 or more.
    virtual int32_t Anzahl() const = 0;
    // A copy of line i, 0 <= i < Anzahl().
    virtual std::string Zeile(int32_t i) const = 0;
    // Appends a line at the end.
    virtual void Hinzufuegen(const std::string& zeile) = 0;
    // Removes all lines.
    virtual void Leeren() = 0;

    // Line i, 0 <= i < Anzahl(), valid until the list changes or `ablage` is used again;
    // by default Zeile(i), kept in `ablage`.
    virtual std::string_view Lies(int32_t i, std::string& ablage) const
    {
        ablage = Zeile(i);
        return ablage;
    }
    // Appends a line given as bytes; by default through Hinzufuegen.
    virtual void HaengeAn(std::string_view zeile) { Hinzufuegen(std::string(zeile)); }
    // Appends lines given end to end: line k ends at enden[k], which ascend, the last one
    // at text.size(). By default one HaengeAn per line, in order.
    virtual void HaengeZeilenAn(std::string_view text, std::span<const uint32_t> enden)
    {
        uint32_t anfang = 0;
        for (const uint32_t ende : enden)
        {
            HaengeAn(text.substr(anfang, ende - anfang));
            anfang = ende;
        }
    }

protected:
    Zeilenliste() = default;
    Zeilenliste(const Zeilenliste&) = default;
    Zeilenliste& operator=(const Zeilenliste&) = default;
};

// The characters of all lines, line breaks not counted.
inline uint64_t Zeichenzahl(const Zeilenliste& zeilen)
{
    uint64_t zeichen = 0;
    std::string ablage;
    for (int32_t i = 0; i < zeilen.Anzahl(); ++i)
        zeichen += zeilen.Lies(i, ablage).size();
    return zeichen;
}
