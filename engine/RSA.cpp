// Toy RSA: modular arithmetic, key derivation and check, and the one-number-per-line text form.
#include "U_Chiffre.h"

#include "Zeilenrahmen.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace
{

constexpr unsigned char Zeilenende = 13;

[[noreturn]] void Ueberlauf()
{
    throw ChiffreFehler("Integer overflow");
}

uint32_t Betrag(int32_t zahl)
{
    return zahl < 0 ? 0u - static_cast<uint32_t>(zahl) : static_cast<uint32_t>(zahl);
}

// Two's-complement wrap-around without signed overflow.
int32_t MalModulo32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int32_t MinusModulo32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t Als32Bit(int64_t zahl)
{
    if (zahl < std::numeric_limits<int32_t>::min() || zahl > std::numeric_limits<int32_t>::max())
        Ueberlauf();
    return static_cast<int32_t>(zahl);
}

bool IstPrimzahl(int32_t zahl)
{
    if (zahl < 2)
        return false;
    for (int64_t teiler = 2; teiler * teiler <= zahl; ++teiler)
        if (zahl % teiler == 0)
            return false;
    return true;
}

bool GibtJedenCodeZurueck(int32_t e, int32_t n, int32_t d)
{
    // Modulus 0 either fails or turns every code into 1; it never works.
    if (n == 0)
        return false;
    for (int32_t code = 0; code < 256; ++code)
    {
        const int32_t zurueck = PotenzModulo(PotenzModulo(code, e, n), d, n);
        if ((static_cast<uint32_t>(zurueck) & 0xFFu) != static_cast<uint32_t>(code))
            return false;
    }
    return true;
}

// Cipher number -> decrypted byte, so that each distinct number is raised once per call.
// Open addressing: a cipher text holds few distinct numbers, but a foreign one may hold many.
class ByteCache
{
public:
    ByteCache() : eintraege_(std::size_t{1} << kStartBits) {}

    // Nullptr when the number has not been decrypted yet.
    const unsigned char* Finde(int32_t zahl) const
    {
        const Eintrag& eintrag = eintraege_[Platz(zahl)];
        return eintrag.belegt ? &eintrag.code : nullptr;
    }

    void Merke(int32_t zahl, unsigned char code)
    {
        // Kept at most a quarter full: a probe past the first slot is a branch mispredicted.
        if (4 * (anzahl_ + 1) > eintraege_.size())
            Vergroessere();
        Eintrag& eintrag = eintraege_[Platz(zahl)];
        eintrag = {zahl, code, true};
        ++anzahl_;
    }

private:
    struct Eintrag
    {
        int32_t zahl = 0;
        unsigned char code = 0;
        bool belegt = false;
    };

    static constexpr int kStartBits = 10;

    // The slot that holds `zahl`, or the free slot where it belongs. The product's high
    // bits, which depend on all of the number's bits, pick the slot.
    std::size_t Platz(int32_t zahl) const
    {
        const std::size_t maske = eintraege_.size() - 1;
        std::size_t platz = (static_cast<uint32_t>(zahl) * 0x9E3779B1u) >> (32 - bits_);
        while (eintraege_[platz].belegt && eintraege_[platz].zahl != zahl)
            platz = (platz + 1) & maske;
        return platz;
    }

    void Vergroessere()
    {
        std::vector<Eintrag> alte(eintraege_.size() * 2);
        alte.swap(eintraege_);
        ++bits_;
        for (const Eintrag& eintrag : alte)
            if (eintrag.belegt)
                eintraege_[Platz(eintrag.zahl)] = eintrag;
    }

    std::vector<Eintrag> eintraege_;
    int bits_ = kStartBits;
    std::size_t anzahl_ = 0;
};

// LiesGanzzahl, with plain digits that surely fit read in place: a cipher text is a million
// such lines.
int32_t LiesZahlzeile(std::string_view zeile)
{
    if (zeile.empty() || zeile.size() > 9)
        return LiesGanzzahl(zeile);
    uint32_t wert = 0;
    for (const char zeichen : zeile)
    {
        const auto ziffer = static_cast<uint32_t>(static_cast<unsigned char>(zeichen) - '0');
        if (ziffer > 9)
            return LiesGanzzahl(zeile);
        wert = wert * 10 + ziffer;
    }
    return static_cast<int32_t>(wert);
}

} // namespace

int32_t PotenzModulo(int32_t basis, int32_t exponent, int32_t modul)
{
    if (exponent <= 0)
        return 1;
    if (modul == 0)
        throw ChiffreFehler("Division by zero");
    // The first step divides the base itself by the modulus.
    if (modul == -1 && basis == std::numeric_limits<int32_t>::min())
        Ueberlauf();

    // Both magnitudes are at most 2^31, so every product fits in 64 bits.
    const uint64_t m = Betrag(modul);
    uint64_t faktor = Betrag(basis) % m;
    uint64_t ergebnis = 1 % m;
    for (uint32_t rest = static_cast<uint32_t>(exponent); rest != 0; rest >>= 1)
    {
        if (rest & 1u)
            ergebnis = ergebnis * faktor % m;
        faktor = faktor * faktor % m;
    }
    // Truncating remainders keep the dividend's sign: negative for a negative base to an odd power.
    const auto betrag = static_cast<int32_t>(ergebnis);
    return basis < 0 && (exponent & 1) != 0 ? -betrag : betrag;
}

int32_t ErweiterterEuklid(int32_t a, int32_t b, int32_t& x, int32_t& y)
{
    int32_t x0 = 1, y0 = 0, x1 = 0, y1 = 1;
    x = x0;
    y = y0;
    while (b != 0)
    {
        if (a == std::numeric_limits<int32_t>::min() && b == -1)
            Ueberlauf();
        const int32_t k = a / b;
        const int32_t x2 = MinusModulo32(x0, MalModulo32(k, x1));
        const int32_t y2 = MinusModulo32(y0, MalModulo32(k, y1));
        x0 = x1;
        x1 = x2;
        y0 = y1;
        y1 = y2;
        const int32_t r = a % b;
        a = b;
        b = r;
    }
    x = x0;
    y = y0;
    return a;
}

int32_t Chiffre::Schranke(int32_t p, int32_t q)
{
    return Als32Bit((int64_t{p} - 1) * (int64_t{q} - 1));
}

void Chiffre::ErzeugeRSASchluessel(int32_t p, int32_t q, int32_t e, int32_t& n, int32_t& d)
{
    // On failure the outputs still hold defined values: 0, or n = p*q once that is known.
    n = 0;
    d = 0;
    n = Als32Bit(int64_t{p} * q);
    const int64_t phi = int64_t{Als32Bit(int64_t{p} - 1)} * Als32Bit(int64_t{q} - 1);
    int32_t x = 0, y = 0;
    ErweiterterEuklid(Als32Bit(phi), e, x, y);

    // Raise a negative coefficient by |phi| until it is not negative, in one step.
    int64_t koeffizient = y;
    const int64_t schritt = phi < 0 ? -phi : phi;
    if (koeffizient < 0 && schritt > 0)
        koeffizient += (-koeffizient + schritt - 1) / schritt * schritt;
    d = static_cast<int32_t>(koeffizient);
}

RSASchluesselMangel PruefeRSASchluessel(int32_t p, int32_t q, int32_t e, int32_t n, int32_t d)
{
    if (GibtJedenCodeZurueck(e, n, d))
        return RSASchluesselMangel::Keiner;
    if (!IstPrimzahl(p) || !IstPrimzahl(q))
        return RSASchluesselMangel::KeinePrimzahlen;
    if (p == q)
        return RSASchluesselMangel::GleichePrimzahlen;
    const int64_t phi = (int64_t{p} - 1) * (int64_t{q} - 1);
    if (std::gcd(int64_t{e}, phi) != 1)
        return RSASchluesselMangel::GemeinsamerTeiler;
    if (int64_t{p} * q <= 255)
        return RSASchluesselMangel::ModulZuKlein;
    return RSASchluesselMangel::Unbrauchbar;
}

void Chiffre::ChiffriereMitRSA(const Zeilenliste& quelle, Zeilenliste& ziel, int32_t e, int32_t m)
{
    // Each code's number line, computed when the code first occurs, padded so that every
    // copy is of one size: an int32_t takes at most 11 characters.
    constexpr std::size_t kBreite = 16;
    struct Zahlzeile
    {
        std::array<char, kBreite> text{};
        uint32_t laenge = 0;
        bool bekannt = false;
    };
    std::array<Zahlzeile, 256> zahlen{};
    auto zahlFuer = [&](unsigned char code) -> const Zahlzeile&
    {
        Zahlzeile& zahl = zahlen[code];
        if (!zahl.bekannt)
        {
            const std::string ziffern = SchreibeGanzzahl(PotenzModulo(code, e, m));
            std::copy(ziffern.begin(), ziffern.end(), zahl.text.begin());
            zahl.laenge = static_cast<uint32_t>(ziffern.size());
            zahl.bekannt = true;
        }
        return zahl;
    };

    // A source line's number lines go to the target a stretch at a time, laid end to end.
    constexpr std::size_t kStueck = 4096;
    std::vector<char> block((kStueck + 1) * kBreite);
    std::vector<uint32_t> enden(kStueck + 1);
    rahmen::WandleZeilen(quelle, ziel,
                         [&](std::string_view zeile, Zeilenliste& zeilen)
                         {
                             for (std::size_t fertig = 0;;)
                             {
                                 const std::size_t stueck =
                                     std::min(kStueck, zeile.size() - fertig);
                                 const bool letztes = fertig + stueck == zeile.size();
                                 uint32_t stelle = 0;
                                 auto nimm = [&](std::size_t k, unsigned char code)
                                 {
                                     const Zahlzeile& zahl = zahlFuer(code);
                                     std::memcpy(block.data() + stelle, zahl.text.data(), kBreite);
                                     stelle += zahl.laenge;
                                     enden[k] = stelle;
                                 };
                                 for (std::size_t k = 0; k < stueck; ++k)
                                     nimm(k, static_cast<unsigned char>(zeile[fertig + k]));
                                 if (letztes)
                                     nimm(stueck, Zeilenende);
                                 zeilen.HaengeZeilenAn({block.data(), stelle},
                                                       {enden.data(), stueck + (letztes ? 1 : 0)});
                                 fertig += stueck;
                                 if (letztes)
                                     return;
                             }
                         });
}

void Chiffre::DechiffriereMitRSA(const Zeilenliste& quelle, Zeilenliste& ziel, int32_t d, int32_t m)
{
    ByteCache codes;
    std::string offen;
    rahmen::WandleZeilen(quelle, ziel,
                         [&](std::string_view zeile, Zeilenliste& zeilen)
                         {
                             const int32_t zahl = LiesZahlzeile(zeile);
                             unsigned char code = 0;
                             if (const unsigned char* gemerkt = codes.Finde(zahl))
                                 code = *gemerkt;
                             else
                             {
                                 code = static_cast<unsigned char>(
                                     static_cast<uint32_t>(PotenzModulo(zahl, d, m)));
                                 codes.Merke(zahl, code);
                             }

                             if (code == Zeilenende)
                             {
                                 zeilen.HaengeAn(offen);
                                 offen.clear();
                             }
                             else
                                 offen.push_back(static_cast<char>(code));
                         });
    // Characters after the last line end still form a line.
    if (!offen.empty())
        ziel.HaengeAn(offen);
}
