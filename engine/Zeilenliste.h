// Zeilenliste: the only view the cipher engine has of a text pane.
//
// Every operation clears its target, takes the source's count once and then reads the
// source lines in ascending order, appending its results to the target. A line is a
// string of 8-bit Windows-1252 codes without line-break characters.
#pragma once

#include <cstdint>
#include <string>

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

protected:
    Zeilenliste() = default;
    Zeilenliste(const Zeilenliste&) = default;
    Zeilenliste& operator=(const Zeilenliste&) = default;
};
