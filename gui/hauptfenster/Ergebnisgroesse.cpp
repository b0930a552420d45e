#include "Ergebnisgroesse.h"

#include <array>
#include <stdexcept>

namespace
{

// RSA writes one number line per character and one for each line's end: the digits per
// code follow from the key, so counting the codes tells the size.
std::size_t RSAZeichen(const Zeilenpuffer& quelle, const std::string& antwort)
{
    int32_t e = 0;
    int32_t m = 0;
    LiesZahlenpaar(antwort, e, m);
    if (quelle.Anzahl() == 0)
        return 0;
    std::array<std::size_t, 256> anzahl{};
    const auto* text = reinterpret_cast<const unsigned char*>(quelle.Text());
    for (std::size_t i = 0; i < quelle.Textlaenge(); ++i)
        ++anzahl[text[i]];
    // As the engine takes them: a key it cannot use fails here with its message.
    const auto zeile = [&](unsigned char code)
    { return SchreibeGanzzahl(PotenzModulo(code, e, m)).size() + 1; };
    std::size_t zeichen = static_cast<std::size_t>(quelle.Anzahl()) * zeile(13);
    for (std::size_t code = 0; code < anzahl.size(); ++code)
        if (anzahl[code] > 0)
            zeichen += anzahl[code] * zeile(static_cast<unsigned char>(code));
    return zeichen;
}

} // namespace

std::optional<std::size_t> Ergebniszeichen(const Chiffrierbefehl& befehl,
                                           const Zeilenpuffer& quelle, const std::string& antwort)
{
    // On no lines a command reads its answer and does nothing else.
    {
        const Zeilenpuffer leer;
        Zeilenpuffer nichts;
        befehl.Ausfuehren(leer, nichts, antwort);
    }
    if (befehl.Art == Chiffrierart::RSA)
    {
        if (befehl.Weg == Richtung::Chiffrieren)
            return RSAZeichen(quelle, antwort);
        // A decryption's number lines each give one character or none: only the work tells.
        return std::nullopt;
    }
    // The letter ciphers keep every line as long as it was.
    return quelle.Textlaenge() + static_cast<std::size_t>(quelle.Anzahl());
}

void PruefeErgebnisgroesse(const Chiffrierbefehl& befehl, const Zeilenpuffer& quelle,
                           const std::string& antwort, std::size_t kapazitaet)
{
    const std::optional<std::size_t> zeichen = Ergebniszeichen(befehl, quelle, antwort);
    if (zeichen && *zeichen > kapazitaet)
        throw std::runtime_error("Text exceeds memo capacity");
}
