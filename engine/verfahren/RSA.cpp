// RSA: every character code raised on its own, one decimal number per line, and after each
// line the number of code 13; the key is the pair (exponent, modulus).
#include "Bausteine.h"

#include <array>

namespace verfahren
{

namespace
{

void Chiffriere(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& s)
{
    Chiffre::ChiffriereMitRSA(quelle, ziel, s.zahl, s.modul);
}

void Dechiffriere(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& s)
{
    Chiffre::DechiffriereMitRSA(quelle, ziel, s.zahl, s.modul);
}

// The first lines of a list.
class Anfangszeilen final : public Zeilenliste
{
public:
    Anfangszeilen(const Zeilenliste& ganz, int32_t anzahl) : ganz_(ganz), anzahl_(anzahl) {}
    int32_t Anzahl() const override { return anzahl_; }
    std::string Zeile(int32_t i) const override { return ganz_.Zeile(i); }
    std::string_view Lies(int32_t i, std::string& ablage) const override
    {
        return ganz_.Lies(i, ablage);
    }
    void Hinzufuegen(const std::string&) override {}
    void Leeren() override {}

private:
    const Zeilenliste& ganz_;
    int32_t anzahl_;
};

// A piece of a line gets the numbers of its characters; its line end's number is owed
// until the line's last piece.
Stand ChiffriereBlock(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& s,
                      const Stand&, bool letzteGehtWeiter)
{
    Stand stand;
    const int32_t anzahl = quelle.Anzahl();
    if (!letzteGehtWeiter || anzahl == 0)
    {
        Chiffriere(quelle, ziel, s);
        return stand;
    }
    Zeilenpuffer davor;
    Chiffriere(Anfangszeilen(quelle, anzahl - 1), davor, s);
    std::string ablage;
    Zeilenpuffer stueck;
    stueck.HaengeAn(quelle.Lies(anzahl - 1, ablage));
    Zeilenpuffer zahlen;
    Chiffriere(stueck, zahlen, s);
    ziel.Leeren();
    for (int32_t i = 0; i < davor.Anzahl(); ++i)
        ziel.HaengeAn(davor.Sicht(static_cast<std::size_t>(i)));
    for (int32_t i = 0; i + 1 < zahlen.Anzahl(); ++i)
        ziel.HaengeAn(zahlen.Sicht(static_cast<std::size_t>(i)));
    stand.abschluss = std::string(zahlen.Sicht(static_cast<std::size_t>(zahlen.Anzahl() - 1)));
    return stand;
}

// The characters after the block's last line end are the start of a line that the next
// block goes on with.
Stand DechiffriereBlock(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& s,
                        const Stand&, bool)
{
    Dechiffriere(quelle, ziel, s);
    Stand stand;
    if (const int32_t anzahl = quelle.Anzahl(); anzahl > 0)
    {
        std::string ablage;
        const int32_t letzte =
            PotenzModulo(LiesGanzzahl(quelle.Lies(anzahl - 1, ablage)), s.zahl, s.modul);
        if ((static_cast<uint32_t>(letzte) & 0xFFu) != 13)
        {
            stand.zeileOffen = true;
            stand.abschluss.emplace();
        }
    }
    return stand;
}

// One number line per character and one per line end: the digits per code follow from the
// key, so counting the codes tells the size.
std::optional<std::size_t> Chiffratzeichen(const Zeilenpuffer& quelle, const Schluessel& s)
{
    if (quelle.Anzahl() == 0)
        return 0;
    std::array<std::size_t, 256> anzahl{};
    const auto* text = reinterpret_cast<const unsigned char*>(quelle.Text());
    for (std::size_t i = 0; i < quelle.Textlaenge(); ++i)
        ++anzahl[text[i]];
    // As the engine takes them: a key it cannot use fails here with its message.
    const auto zeile = [&](unsigned char code)
    { return SchreibeGanzzahl(PotenzModulo(code, s.zahl, s.modul)).size() + 1; };
    std::size_t zeichen = static_cast<std::size_t>(quelle.Anzahl()) * zeile(13);
    for (std::size_t code = 0; code < anzahl.size(); ++code)
        if (anzahl[code] > 0)
            zeichen += anzahl[code] * zeile(static_cast<unsigned char>(code));
    return zeichen;
}

// A number line gives one character or none: only the work tells.
std::optional<std::size_t> Klarzeichen(const Zeilenpuffer&, const Schluessel&)
{
    return std::nullopt;
}

} // namespace

extern const Beschreibung kRSA;
const Beschreibung kRSA{
    Kennung::RSA,
    "rsa",
    "RSA",
    Schluesselform::Zahlenpaar,
    false,
    Herleitungsart::Zeichenpotenz,
    nullptr,
    {Chiffriere, ChiffriereBlock, Schluesselfolge::Fest, nullptr, true, 4, Chiffratzeichen},
    {Dechiffriere, DechiffriereBlock, Schluesselfolge::Fest, nullptr, false, 1, Klarzeichen},
};

} // namespace verfahren
