#include "Erklaerung.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace erklaerung
{

namespace
{

constexpr unsigned char Zeilenende = 13;

bool IstBuchstabe(unsigned char gross)
{
    return gross >= 'A' && gross <= 'Z';
}

unsigned char Gross(unsigned char zeichen)
{
    return zeichen >= 'a' && zeichen <= 'z' ? static_cast<unsigned char>(zeichen - 32) : zeichen;
}

int32_t Modulo26(int64_t wert)
{
    const int64_t rest = wert % 26;
    return static_cast<int32_t>(rest < 0 ? rest + 26 : rest);
}

uint64_t Betrag(int64_t zahl)
{
    return static_cast<uint64_t>(zahl < 0 ? -zahl : zahl);
}

using verfahren::Herleitungsart;

} // namespace

verfahren::Schluessel Befehlserklaerung::Schluessel() const
{
    verfahren::Schluessel s;
    s.zahl = Art().form == verfahren::Schluesselform::Ganzzahl ? auftrag_.verschiebung
                                                               : auftrag_.exponent;
    s.modul = auftrag_.modul;
    s.wort = auftrag_.schluesselwort;
    return s;
}

Potenz BerechnePotenz(int32_t basis, int32_t exponent, int32_t modul)
{
    // Only for its failures, which a derivation must share with the command; the value
    // comes from the table, so that the tests can hold the one against the other.
    (void)PotenzModulo(basis, exponent, modul);

    Potenz potenz;
    potenz.basis = basis;
    potenz.exponent = exponent;
    potenz.modul = modul;
    if (exponent <= 0)
        return potenz;
    const uint64_t m = Betrag(modul);
    potenz.basisRest = Betrag(basis) % m;
    uint64_t r = 1 % m;
    int hoechstes = 30;
    while (((static_cast<uint32_t>(exponent) >> hoechstes) & 1u) == 0)
        --hoechstes;
    for (int stelle = hoechstes; stelle >= 0; --stelle)
    {
        Potenzschritt schritt;
        schritt.bit = static_cast<int>((static_cast<uint32_t>(exponent) >> stelle) & 1u);
        schritt.quadrat = r * r;
        schritt.quadratRest = schritt.quadrat % m;
        r = schritt.quadratRest;
        if (schritt.bit != 0)
        {
            schritt.multipliziert = true;
            schritt.produkt = r * potenz.basisRest;
            r = schritt.produkt % m;
        }
        schritt.rest = r;
        potenz.schritte.push_back(schritt);
    }
    potenz.negiert = basis < 0 && (exponent & 1) != 0;
    potenz.ergebnis = potenz.negiert ? -static_cast<int32_t>(r) : static_cast<int32_t>(r);
    return potenz;
}

Befehlserklaerung::Befehlserklaerung(Auftrag auftrag, Zeilenpuffer quelle)
    : auftrag_(std::move(auftrag)), wort_(GrossSchreiben(auftrag_.schluesselwort)),
      quelle_(std::move(quelle))
{
    Art()
        .In(auftrag_.dechiffrieren ? verfahren::Richtung::Dechiffrieren
                                   : verfahren::Richtung::Chiffrieren)
        .wandle(quelle_, ergebnis_, Schluessel());

    const int32_t anzahl = quelle_.Anzahl();
    const bool rsa = !Art().buchstabenchiffre;
    if (rsa && auftrag_.dechiffrieren)
    {
        // Each plain line of the engine's result took its characters' numbers and the
        // line end's; the characters after the last line end make a line of their own.
        klarAnfang_.reserve(static_cast<std::size_t>(ergebnis_.Anzahl()));
        int32_t anfang = 0;
        for (int32_t zeile = 0; zeile < ergebnis_.Anzahl(); ++zeile)
        {
            klarAnfang_.push_back(anfang);
            anfang +=
                static_cast<int32_t>(ergebnis_.Sicht(static_cast<std::size_t>(zeile)).size()) + 1;
        }
        return;
    }

    anfang_.reserve(static_cast<std::size_t>(anzahl) + 1);
    int64_t nummer = 0;
    for (int32_t i = 0; i < anzahl; ++i)
    {
        anfang_.push_back(nummer);
        nummer += Zeilenlaenge(i) + (rsa ? 1 : 0);
    }
    anfang_.push_back(nummer);
}

int32_t Befehlserklaerung::Zeilenlaenge(int32_t zeile) const
{
    return static_cast<int32_t>(quelle_.Sicht(static_cast<std::size_t>(zeile)).size());
}

int64_t Befehlserklaerung::Nummer(Stelle stelle) const
{
    return anfang_[static_cast<std::size_t>(stelle.zeile)] + stelle.zeichen;
}

Stelle Befehlserklaerung::StelleVon(int64_t nummer) const
{
    // The last line that starts at or before the number; empty lines start where the
    // next one does, so the last of equal starts is the one holding the character.
    const auto ende = anfang_.end() - 1;
    const auto nach = std::upper_bound(anfang_.begin(), ende, nummer);
    const auto zeile = static_cast<int32_t>(nach - anfang_.begin() - 1);
    return {zeile, static_cast<int32_t>(nummer - anfang_[static_cast<std::size_t>(zeile)])};
}

std::string Befehlserklaerung::Geheimalphabet() const
{
    const auto geheimalphabet = Art().geheimalphabet;
    return geheimalphabet != nullptr ? geheimalphabet(Schluessel()) : std::string();
}

std::vector<Alphabetschritt> Befehlserklaerung::Alphabetbau() const
{
    std::vector<Alphabetschritt> schritte;
    std::array<int32_t, 26> genommen;
    genommen.fill(-1);
    for (std::size_t p = 0; p < wort_.size(); ++p)
    {
        Alphabetschritt schritt;
        schritt.zeichen = static_cast<unsigned char>(wort_[p]);
        schritt.wortstelle = static_cast<int32_t>(p);
        if (!IstBuchstabe(schritt.zeichen))
            schritt.art = Alphabetschritt::Art::KeinBuchstabe;
        else if (int32_t& erstes = genommen[schritt.zeichen - 'A']; erstes >= 0)
        {
            schritt.art = Alphabetschritt::Art::Wiederholung;
            schritt.erstesVorkommen = erstes;
        }
        else
            erstes = schritt.wortstelle;
        schritte.push_back(schritt);
    }
    for (int32_t i = 0; i < 26; ++i)
        if (genommen[static_cast<std::size_t>(i)] < 0)
        {
            Alphabetschritt schritt;
            schritt.zeichen = static_cast<unsigned char>('A' + i);
            schritt.art = Alphabetschritt::Art::Aufgefuellt;
            schritte.push_back(schritt);
        }
    return schritte;
}

unsigned char Befehlserklaerung::Schluesselzeichen(int64_t nummer,
                                                   Schluesselherkunft* herkunft) const
{
    Schluesselherkunft h;
    h.nummer = nummer;
    const auto laenge = static_cast<int64_t>(wort_.size());
    if (Ist(Herleitungsart::Schluesselwort) || nummer < laenge)
    {
        h.wortstelle = static_cast<int32_t>(nummer % laenge);
        h.schluessel = static_cast<unsigned char>(wort_[static_cast<std::size_t>(h.wortstelle)]);
    }
    else
    {
        const int64_t klarnummer = nummer - laenge;
        h.klarstelle = StelleVon(klarnummer);
        // The plain text is the source when encrypting and the engine's result when
        // decrypting; both have the source's lines and lengths.
        const Zeilenpuffer& klar = auftrag_.dechiffrieren ? ergebnis_ : quelle_;
        h.klarzeichen = static_cast<unsigned char>(klar.Sicht(static_cast<std::size_t>(
            h.klarstelle.zeile))[static_cast<std::size_t>(h.klarstelle.zeichen)]);
        h.quelle = IstBuchstabe(Gross(h.klarzeichen)) ? Schluesselherkunft::Quelle::Klartext
                                                      : Schluesselherkunft::Quelle::KeinBuchstabe;
        h.schluessel = static_cast<unsigned char>(verfahren::Nachschub(h.klarzeichen));
    }
    h.rohversatz = h.schluessel - 'A';
    h.versatz = Modulo26(h.rohversatz);
    if (herkunft != nullptr)
        *herkunft = h;
    return h.schluessel;
}

std::string Befehlserklaerung::Schluesselstrom(int32_t zeile) const
{
    std::string strom;
    const bool laeuft = Ist(Herleitungsart::Schluesselwort) || Ist(Herleitungsart::Laufschluessel);
    if (!laeuft || zeile < 0 || zeile >= quelle_.Anzahl())
        return strom;
    const int32_t laenge = Zeilenlaenge(zeile);
    for (int32_t j = 0; j < laenge; ++j)
        strom.push_back(static_cast<char>(Schluesselzeichen(Nummer({zeile, j}), nullptr)));
    return strom;
}

bool Befehlserklaerung::Erklaerbar(Stelle stelle) const
{
    if (stelle.zeile < 0 || stelle.zeile >= quelle_.Anzahl() || stelle.zeichen < 0)
        return false;
    if (Art().buchstabenchiffre)
        return stelle.zeichen < Zeilenlaenge(stelle.zeile);
    if (auftrag_.dechiffrieren)
        return stelle.zeichen == 0;
    return stelle.zeichen <= Zeilenlaenge(stelle.zeile);
}

std::optional<Stelle> Befehlserklaerung::ErsteAb(int32_t zeile) const
{
    for (; zeile < quelle_.Anzahl(); ++zeile)
        if (Erklaerbar({zeile, 0}))
            return Stelle{zeile, 0};
    return std::nullopt;
}

std::optional<Stelle> Befehlserklaerung::Erste() const
{
    return ErsteAb(0);
}

std::optional<Stelle> Befehlserklaerung::Naechste(Stelle stelle) const
{
    if (!Erklaerbar(stelle))
        return std::nullopt;
    if (Erklaerbar({stelle.zeile, stelle.zeichen + 1}))
        return Stelle{stelle.zeile, stelle.zeichen + 1};
    return ErsteAb(stelle.zeile + 1);
}

std::optional<Stelle> Befehlserklaerung::Vorige(Stelle stelle) const
{
    if (!Erklaerbar(stelle))
        return std::nullopt;
    if (stelle.zeichen > 0)
        return Stelle{stelle.zeile, stelle.zeichen - 1};
    for (int32_t zeile = stelle.zeile - 1; zeile >= 0; --zeile)
    {
        // The last place of a line: its last character, or its line end for RSA.
        const bool rsa = !Art().buchstabenchiffre;
        const int32_t letzte = rsa && auftrag_.dechiffrieren ? 0
                               : rsa                         ? Zeilenlaenge(zeile)
                                                             : Zeilenlaenge(zeile) - 1;
        if (Erklaerbar({zeile, letzte}))
            return Stelle{zeile, letzte};
    }
    return std::nullopt;
}

std::optional<Stelle> Befehlserklaerung::Ziel(Stelle quelle) const
{
    if (!Erklaerbar(quelle))
        return std::nullopt;
    if (Art().buchstabenchiffre)
        return quelle;
    if (!auftrag_.dechiffrieren)
        return Stelle{static_cast<int32_t>(Nummer(quelle)), 0};
    const auto nach = std::upper_bound(klarAnfang_.begin(), klarAnfang_.end(), quelle.zeile);
    if (nach == klarAnfang_.begin())
        return std::nullopt;
    const auto zeile = static_cast<int32_t>(nach - klarAnfang_.begin() - 1);
    return Stelle{zeile, quelle.zeile - klarAnfang_[static_cast<std::size_t>(zeile)]};
}

std::optional<Stelle> Befehlserklaerung::QuelleVon(Stelle ziel) const
{
    if (ziel.zeile < 0 || ziel.zeile >= ergebnis_.Anzahl() || ziel.zeichen < 0)
        return std::nullopt;
    const auto laenge =
        static_cast<int32_t>(ergebnis_.Sicht(static_cast<std::size_t>(ziel.zeile)).size());
    if (Art().buchstabenchiffre)
        return ziel.zeichen < laenge ? std::optional<Stelle>(ziel) : std::nullopt;
    if (!auftrag_.dechiffrieren)
    {
        if (ziel.zeichen != 0)
            return std::nullopt;
        const auto nach = std::upper_bound(anfang_.begin(), anfang_.end() - 1, int64_t{ziel.zeile});
        const auto zeile = static_cast<int32_t>(nach - anfang_.begin() - 1);
        return Stelle{zeile,
                      static_cast<int32_t>(ziel.zeile - anfang_[static_cast<std::size_t>(zeile)])};
    }
    // A plain line's places and its line end, where a marker closed it.
    const int64_t zeile = int64_t{klarAnfang_[static_cast<std::size_t>(ziel.zeile)]} + ziel.zeichen;
    if (ziel.zeichen > laenge || zeile >= quelle_.Anzahl())
        return std::nullopt;
    return Stelle{static_cast<int32_t>(zeile), 0};
}

void Befehlserklaerung::Buchstabe(Herleitung& h, unsigned char schluessel) const
{
    h.index = h.gross - 'A';
    if (Ist(Herleitungsart::Alphabet))
    {
        const std::string alphabet = Geheimalphabet();
        if (auftrag_.dechiffrieren)
        {
            h.alphabetstelle = static_cast<int32_t>(alphabet.find(static_cast<char>(h.gross)));
            h.ergebnis = static_cast<unsigned char>('A' + h.alphabetstelle);
        }
        else
        {
            h.alphabetstelle = h.index;
            h.ergebnis = static_cast<unsigned char>(alphabet[static_cast<std::size_t>(h.index)]);
        }
        return;
    }
    h.versatz = Ist(Herleitungsart::Verschiebung) ? Modulo26(auftrag_.verschiebung)
                                                  : Modulo26(schluessel - 'A');
    h.summe = auftrag_.dechiffrieren ? h.index + 26 - h.versatz : h.index + h.versatz;
    h.rest = h.summe % 26;
    h.ergebnis = static_cast<unsigned char>('A' + h.rest);
}

Herleitung Befehlserklaerung::Erklaere(Stelle stelle) const
{
    if (!Erklaerbar(stelle))
        throw std::out_of_range("Keine Stelle der Quelle");
    Herleitung h;
    h.quelle = stelle;
    h.ziel = Ziel(stelle);
    const std::string_view zeile = quelle_.Sicht(static_cast<std::size_t>(stelle.zeile));

    if (Ist(Herleitungsart::Zeichenpotenz))
    {
        RSAHerleitung rsa;
        if (auftrag_.dechiffrieren)
        {
            rsa.potenz = BerechnePotenz(LiesGanzzahl(zeile), auftrag_.exponent, auftrag_.modul);
            rsa.zahl = rsa.potenz.basis;
            rsa.byte = static_cast<unsigned char>(static_cast<uint32_t>(rsa.potenz.ergebnis));
            rsa.zeilenende = rsa.byte == Zeilenende;
            h.ergebnis = rsa.byte;
        }
        else
        {
            rsa.zeilenende = static_cast<std::size_t>(stelle.zeichen) == zeile.size();
            h.zeichen =
                rsa.zeilenende
                    ? Zeilenende
                    : static_cast<unsigned char>(zeile[static_cast<std::size_t>(stelle.zeichen)]);
            h.gross = h.zeichen;
            rsa.potenz = BerechnePotenz(h.zeichen, auftrag_.exponent, auftrag_.modul);
            rsa.zahl = rsa.potenz.ergebnis;
        }
        h.rsa = std::move(rsa);
        return h;
    }

    h.zeichen = static_cast<unsigned char>(zeile[static_cast<std::size_t>(stelle.zeichen)]);
    h.gross = Gross(h.zeichen);
    h.buchstabe = IstBuchstabe(h.gross);
    h.ergebnis = h.gross;
    unsigned char schluessel = 0;
    if (Ist(Herleitungsart::Schluesselwort) || Ist(Herleitungsart::Laufschluessel))
    {
        // Every character takes its key, letter or not; only a letter uses it.
        Schluesselherkunft herkunft;
        schluessel = Schluesselzeichen(Nummer(stelle), &herkunft);
        h.schluessel = herkunft;
    }
    if (h.buchstabe)
        Buchstabe(h, schluessel);
    return h;
}

Schluesselherleitung ErklaereSchluessel(int32_t p, int32_t q, int32_t e)
{
    Schluesselherleitung s;
    s.p = p;
    s.q = q;
    s.e = e;
    Chiffre::ErzeugeRSASchluessel(p, q, e, s.n, s.d);
    // The engine has refused every phi that leaves the 32-bit range.
    s.phi = static_cast<int32_t>((int64_t{p} - 1) * (int64_t{q} - 1));

    auto minus = [](int32_t a, int32_t b)
    { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); };
    auto mal = [](int32_t a, int32_t b)
    { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); };
    int32_t a = s.phi, b = e, x0 = 1, y0 = 0, x1 = 0, y1 = 1;
    while (b != 0)
    {
        // Only phi = INT32_MIN with e = -1 could overflow, and the engine refused it above.
        const int32_t k = a / b;
        s.euklid.push_back({a, b, k, x0, y0});
        const int32_t x2 = minus(x0, mal(k, x1));
        const int32_t y2 = minus(y0, mal(k, y1));
        x0 = std::exchange(x1, x2);
        y0 = std::exchange(y1, y2);
        a = std::exchange(b, a % b);
    }
    s.euklid.push_back({a, 0, std::nullopt, x0, y0});
    s.ggT = a;
    s.y = y0;

    const auto schritt = static_cast<int64_t>(Betrag(s.phi));
    if (s.y < 0 && schritt > 0)
        s.anhebungen = (-int64_t{s.y} + schritt - 1) / schritt;
    s.produktEd = int64_t{e} * s.d;
    if (schritt > 0)
        s.restEd = ((s.produktEd % schritt) + schritt) % schritt;
    s.mangel = PruefeRSASchluessel(p, q, e, s.n, s.d);
    return s;
}

} // namespace erklaerung
