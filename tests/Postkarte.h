// A postcard of about 500 characters, long enough for an RSA text's numbers alone to give its
// key away. Windows-1252 in octal: \344 'ä', \374 'ü', \337 'ß'.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::string>& Postkarte()
{
    static const std::vector<std::string> karte = {
        "Liebe Anna, gestern waren wir am See und haben den ganzen Tag in der Sonne gelegen.",
        "Das Wasser war noch kalt, aber die Kinder sind trotzdem geschwommen. Am Abend hat",
        "Peter Fisch gegrillt, und wir haben lange am Feuer gesessen und erz\344hlt. Morgen",
        "fahren wir weiter nach Norden, wenn das Wetter h\344lt. Wie geht es dir in der Stadt?",
        "Schreib mir bald, ob du im August kommen kannst. Viele Gr\374\337e von uns allen,",
        "und sag deinem Bruder, dass wir uns schon auf den Herbst freuen. Deine Maria.",
    };
    return karte;
}
