// Knackerliste: every breaker behind one interface, in one list.
//
// A breaker says which texts it answers (letters or an RSA number list, with or without a
// key in the options), whether recognition should try it, how much of a recognition's work
// it is, and breaks a text with options, progress and cancel flag. Recognition, the Knacken
// window's method box and `krypto knacke` iterate the list; a new breaker is its own file
// in analyse/src/ and one row in Knackerliste.def.
#pragma once

#include "Analyse.h"

#include <string_view>
#include <vector>

namespace analyse
{

// What recognition knows of a text before any breaker runs.
struct Textform
{
    bool zahlenliste = false; // one whole number per non-empty line, as RSA writes
    Statistik statistik;
};
Textform Form(const Zeilenliste& text);

class Knacker
{
public:
    virtual ~Knacker() = default;
    virtual Methode Art() const = 0;
    // The short name of `krypto knacke` and the German name of the window, in UTF-8.
    virtual std::string_view Kuerzel() const = 0;
    virtual std::string_view Name() const = 0;
    // Whether the breaker can run on a text of this form with these options.
    virtual bool Antwortet(const Textform& form, const Optionen& optionen) const = 0;
    // Whether recognition tries it on such a text (a breaker that answers may be left to a
    // faster rival that covers it).
    virtual bool Erkennung(const Textform& form, const Optionen& optionen) const
    {
        return Antwortet(form, optionen);
    }
    // Its share of a recognition's work, for the progress bar.
    virtual double Aufwand(const Textform&) const { return 1; }
    virtual Ergebnis Knacke(const Zeilenliste& chiffretext, const Optionen& optionen) const = 0;
};

// In the order the window lists them.
const std::vector<const Knacker*>& Knackerliste();
const Knacker* FindeKnacker(Methode methode);
const Knacker* FindeKnacker(std::string_view kuerzel);

} // namespace analyse
