// The answer to a cipher's prompt, cut from the fuzz input after the cipher's key form, so
// that the row's own key parsing reads it: a number as the four bytes of a 32-bit integer
// written out, a pair as two of them joined by a comma, a word as a length byte and that many
// bytes.
#pragma once

#include "FuzzEingabe.h"
#include "Verfahren.h"

#include <string>

inline std::string Schluesselantwort(FuzzEingabe& eingabe, verfahren::Schluesselform form)
{
    switch (form)
    {
    case verfahren::Schluesselform::Ganzzahl:
        return std::to_string(eingabe.Ganzzahl());
    case verfahren::Schluesselform::Zahlenpaar:
    {
        const int32_t erste = eingabe.Ganzzahl();
        return std::to_string(erste) + "," + std::to_string(eingabe.Ganzzahl());
    }
    case verfahren::Schluesselform::Wort:
        break;
    }
    return eingabe.Text(eingabe.Byte());
}
