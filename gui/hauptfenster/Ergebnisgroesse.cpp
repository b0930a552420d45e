#include "Ergebnisgroesse.h"

#include <stdexcept>

std::optional<std::size_t> Ergebniszeichen(const Chiffrierbefehl& befehl,
                                           const Zeilenpuffer& quelle, const std::string& antwort)
{
    const verfahren::Schluessel schluessel =
        verfahren::LiesSchluessel(befehl.Verfahren->form, antwort);
    return befehl.Verfahren->In(befehl.Weg).ergebniszeichen(quelle, schluessel);
}

void PruefeErgebnisgroesse(const Chiffrierbefehl& befehl, const Zeilenpuffer& quelle,
                           const std::string& antwort, std::size_t kapazitaet)
{
    const std::optional<std::size_t> zeichen = Ergebniszeichen(befehl, quelle, antwort);
    if (zeichen && *zeichen > kapazitaet)
        throw std::runtime_error("Text exceeds memo capacity");
}
