// What the breaker tests encrypt with: the engine's own commands, chosen by the method a
// breaker answers with, so that a test states a case as method and key.
#pragma once

#include "Analyse.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <string>
#include <vector>

namespace testhilfe
{

using Zeilen = std::vector<std::string>;

// The text encrypted by the engine with `schluessel` as the menu command takes it: a Caesar
// shift as a number, a keyword, a Vigenère or Schleppnetz key.
inline Zeilenpuffer Verschluessele(analyse::Methode methode, const Zeilenliste& klar,
                                   const std::string& schluessel)
{
    Zeilenpuffer geheim;
    switch (methode)
    {
    case analyse::Methode::Caesar:
        Chiffre::ChiffriereCaesar(klar, geheim, LiesGanzzahl(schluessel));
        break;
    case analyse::Methode::Schluesselwort:
        Chiffre::ChiffriereSchluesselalphabet(klar, geheim, schluessel);
        break;
    case analyse::Methode::Vigenere:
        Chiffre::ChiffriereVigenere(klar, geheim, schluessel);
        break;
    default:
        Chiffre::ChiffriereSchleppnetz(klar, geheim, schluessel);
        break;
    }
    return geheim;
}

inline Zeilen Verschluessele(analyse::Methode methode, const Zeilen& klar,
                             const std::string& schluessel)
{
    return Verschluessele(methode, Zeilenpuffer(klar), schluessel).Zeilen();
}

} // namespace testhilfe
