// Bruecke: the page's way into the engine and the explanation, as plain C functions.
//
// The page hands over bytes (Windows-1252, one byte a character) and gets bytes back in one
// output buffer: a command's result, an error message, or the JSON of an explanation. A
// pane's text arrives with '\n' as its line break; its lines are the text's lines, counted
// as the window counts a pane's lines (a text ending in a line break has no line after it).
// Every function returns 0 on success and 1 when the output holds the failure's message.
#include "Erklaerung.h"
#include "Fenstertext.h"
#include "U_Chiffre.h"
#include "Verfahren.h"
#include "Zeilenpuffer.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace
{

std::string ausgabe;

// The characters a pane holds at most, a line break counting one, as in the window.
constexpr std::size_t kKapazitaet = std::size_t{8} * 1024 * 1024;

// A command's number is 2·(the cipher's place in the engine's list) + (1 for Dechiffrieren),
// the order of the menu items.
const verfahren::Beschreibung& Verfahren(int befehl)
{
    const auto alle = verfahren::Alle();
    if (befehl < 0 || static_cast<std::size_t>(befehl / 2) >= alle.size())
        throw ChiffreFehler("No such command");
    return *alle[static_cast<std::size_t>(befehl / 2)];
}

verfahren::Richtung Richtung(int befehl)
{
    return befehl % 2 == 0 ? verfahren::Richtung::Chiffrieren : verfahren::Richtung::Dechiffrieren;
}

erklaerung::Auftrag Auftrag(int befehl, const std::string& antwort)
{
    const verfahren::Beschreibung& v = Verfahren(befehl);
    const verfahren::Schluessel k = verfahren::LiesSchluessel(v.form, antwort);
    erklaerung::Auftrag a;
    a.verfahren = v.kennung;
    a.dechiffrieren = befehl % 2 == 1;
    switch (v.form)
    {
    case verfahren::Schluesselform::Ganzzahl:
        a.verschiebung = k.zahl;
        break;
    case verfahren::Schluesselform::Zahlenpaar:
        a.exponent = k.zahl;
        a.modul = k.modul;
        break;
    case verfahren::Schluesselform::Wort:
        a.schluesselwort = k.wort;
        break;
    }
    return a;
}

// Runs the work; a failure's message becomes the output.
template <class F> int Sicher(F&& arbeit)
{
    try
    {
        ausgabe.clear();
        arbeit();
        return 0;
    }
    catch (const ChiffreFehler& fehler)
    {
        ausgabe = fehler.Meldung();
    }
    catch (const std::bad_alloc&)
    {
        ausgabe = "Out of memory";
    }
    catch (const std::exception& fehler)
    {
        ausgabe = fehler.what();
    }
    return 1;
}

// A small JSON writer: the page reads numbers and byte strings (as code arrays).
class Json
{
public:
    Json& Feld(const char* name)
    {
        Komma();
        text_ += '"';
        text_ += name;
        text_ += "\":";
        leer_ = true;
        return *this;
    }
    Json& Zahl(long long zahl)
    {
        Komma();
        text_ += std::to_string(zahl);
        return *this;
    }
    Json& Wahr(bool wert)
    {
        Komma();
        text_ += wert ? "true" : "false";
        return *this;
    }
    Json& Null()
    {
        Komma();
        text_ += "null";
        return *this;
    }
    // Bytes as an array of their codes, so no byte needs escaping.
    Json& Bytes(std::string_view bytes)
    {
        Auf('[');
        for (const char c : bytes)
            Zahl(static_cast<unsigned char>(c));
        return Zu(']');
    }
    Json& Auf(char klammer)
    {
        Komma();
        text_ += klammer;
        leer_ = true;
        return *this;
    }
    Json& Zu(char klammer)
    {
        text_ += klammer;
        leer_ = false;
        return *this;
    }
    std::string Text() && { return std::move(text_); }

private:
    void Komma()
    {
        if (!leer_)
            text_ += ',';
        leer_ = false;
    }
    std::string text_;
    bool leer_ = true;
};

void Schreibe(Json& j, const erklaerung::Stelle& s)
{
    j.Auf('{').Feld("zeile").Zahl(s.zeile).Feld("zeichen").Zahl(s.zeichen).Zu('}');
}

void Schreibe(Json& j, const erklaerung::Potenz& p)
{
    j.Auf('{').Feld("basis").Zahl(p.basis).Feld("exponent").Zahl(p.exponent);
    j.Feld("modul").Zahl(p.modul).Feld("basisRest").Zahl(static_cast<long long>(p.basisRest));
    j.Feld("negiert").Wahr(p.negiert).Feld("ergebnis").Zahl(p.ergebnis).Feld("schritte").Auf('[');
    for (const erklaerung::Potenzschritt& s : p.schritte)
    {
        j.Auf('{').Feld("bit").Zahl(s.bit).Feld("quadrat").Zahl(static_cast<long long>(s.quadrat));
        j.Feld("quadratRest").Zahl(static_cast<long long>(s.quadratRest));
        j.Feld("multipliziert").Wahr(s.multipliziert);
        j.Feld("produkt").Zahl(static_cast<long long>(s.produkt));
        j.Feld("rest").Zahl(static_cast<long long>(s.rest)).Zu('}');
    }
    j.Zu(']').Zu('}');
}

std::optional<erklaerung::Befehlserklaerung> erklaerung_;

} // namespace

extern "C"
{

    EMSCRIPTEN_KEEPALIVE const char* kr_ausgabe()
    {
        return ausgabe.data();
    }

    EMSCRIPTEN_KEEPALIVE int kr_ausgabelaenge()
    {
        return static_cast<int>(ausgabe.size());
    }

    // Runs command `befehl` (0..9, the menu's order) on the source pane's text with the answer;
    // the output is the target pane's new text, every line followed by '\n'.
    EMSCRIPTEN_KEEPALIVE int kr_befehl(int befehl, const char* text, int laenge,
                                       const char* antwort, int antwortlaenge)
    {
        return Sicher(
            [&]
            {
                const Zeilenpuffer quelle = Zeilen({text, static_cast<std::size_t>(laenge)});
                const verfahren::Beschreibung& v = Verfahren(befehl);
                const std::string_view schluessel(antwort, static_cast<std::size_t>(antwortlaenge));
                // A result that the pane cannot take is refused before the work where its size
                // is known, as in the window; the key's error comes first.
                const verfahren::Weg& weg = v.In(Richtung(befehl));
                if (weg.ergebniszeichen)
                {
                    const auto zeichen =
                        weg.ergebniszeichen(quelle, verfahren::LiesSchluessel(v.form, schluessel));
                    if (zeichen && *zeichen > kKapazitaet)
                        throw ChiffreFehler("Text exceeds memo capacity");
                }
                Zeilenpuffer ergebnis;
                verfahren::Wandle(v, Richtung(befehl), quelle, ergebnis, schluessel);
                if (ergebnis.Textlaenge() + static_cast<std::size_t>(ergebnis.Anzahl()) >
                    kKapazitaet)
                    throw ChiffreFehler("Text exceeds memo capacity");
                ausgabe.reserve(ergebnis.Textlaenge() +
                                static_cast<std::size_t>(ergebnis.Anzahl()));
                for (int32_t i = 0; i < ergebnis.Anzahl(); ++i)
                {
                    ausgabe += ergebnis.Sicht(static_cast<std::size_t>(i));
                    ausgabe += '\n';
                }
            });
    }

    // The first prompt of the key generation: p and q from the answer, and the bound that the
    // second prompt names; the output is "p q bound".
    EMSCRIPTEN_KEEPALIVE int kr_primzahlen(const char* antwort, int laenge)
    {
        return Sicher(
            [&]
            {
                int32_t p = 0;
                int32_t q = 0;
                LiesZahlenpaar(std::string(antwort, static_cast<std::size_t>(laenge)), p, q);
                const int32_t schranke = Chiffre::Schranke(p, q);
                ausgabe = SchreibeGanzzahl(p) + ' ' + SchreibeGanzzahl(q) + ' ' +
                          SchreibeGanzzahl(schranke);
            });
    }

    // The second prompt: e from the answer, then n and d; the output is "e n d mangel", the
    // last the number of the RSASchluesselMangel (0 when the keys work).
    EMSCRIPTEN_KEEPALIVE int kr_schluessel(int p, int q, const char* antwort, int laenge)
    {
        return Sicher(
            [&]
            {
                const int32_t e =
                    LiesGanzzahl(std::string(antwort, static_cast<std::size_t>(laenge)));
                int32_t n = 0;
                int32_t d = 0;
                Chiffre::ErzeugeRSASchluessel(p, q, e, n, d);
                const auto mangel = static_cast<int>(PruefeRSASchluessel(p, q, e, n, d));
                ausgabe = SchreibeGanzzahl(e) + ' ' + SchreibeGanzzahl(n) + ' ' +
                          SchreibeGanzzahl(d) + ' ' + std::to_string(mangel);
            });
    }

    // Keeps a command for the explanation: it runs once more here, so that it fails where the
    // command failed.
    EMSCRIPTEN_KEEPALIVE int kr_erklaerung_setzen(int befehl, const char* text, int laenge,
                                                  const char* antwort, int antwortlaenge)
    {
        erklaerung_.reset();
        return Sicher(
            [&]
            {
                erklaerung_.emplace(
                    Auftrag(befehl, std::string(antwort, static_cast<std::size_t>(antwortlaenge))),
                    Zeilen({text, static_cast<std::size_t>(laenge)}));
            });
    }

    // The derivation at a place: in the source lines, or (imZiel) the place of the result lines
    // whose source it finds first. The output is JSON; "null" when nothing is there to explain.
    EMSCRIPTEN_KEEPALIVE int kr_erklaere(int zeile, int zeichen, int imZiel)
    {
        return Sicher(
            [&]
            {
                if (!erklaerung_)
                    throw ChiffreFehler("No command");
                const erklaerung::Befehlserklaerung& e = *erklaerung_;
                std::optional<erklaerung::Stelle> stelle = erklaerung::Stelle{zeile, zeichen};
                if (imZiel)
                    stelle = e.QuelleVon(*stelle);
                if (!stelle || !e.Erklaerbar(*stelle))
                {
                    ausgabe = "null";
                    return;
                }
                const erklaerung::Herleitung h = e.Erklaere(*stelle);
                Json j;
                j.Auf('{').Feld("quelle");
                Schreibe(j, h.quelle);
                j.Feld("ziel");
                if (h.ziel)
                    Schreibe(j, *h.ziel);
                else
                    j.Null();
                j.Feld("zeichen").Zahl(h.zeichen).Feld("gross").Zahl(h.gross);
                j.Feld("buchstabe").Wahr(h.buchstabe).Feld("ergebnis").Zahl(h.ergebnis);
                j.Feld("index").Zahl(h.index).Feld("versatz").Zahl(h.versatz);
                j.Feld("summe").Zahl(h.summe).Feld("rest").Zahl(h.rest);
                j.Feld("alphabetstelle").Zahl(h.alphabetstelle);
                const erklaerung::Auftrag& a = e.Befehl();
                j.Feld("verschiebung").Zahl(a.verschiebung);
                j.Feld("wortlaenge")
                    .Zahl(static_cast<long long>(GrossSchreiben(a.schluesselwort).size()));
                if (verfahren::Finde(a.verfahren).geheimalphabet)
                    j.Feld("geheimalphabet").Bytes(e.Geheimalphabet());
                if (h.schluessel)
                {
                    const erklaerung::Schluesselherkunft& k = *h.schluessel;
                    j.Feld("schluessel").Auf('{').Feld("nummer").Zahl(k.nummer);
                    j.Feld("quelle").Zahl(static_cast<int>(k.quelle));
                    j.Feld("wortstelle").Zahl(k.wortstelle).Feld("klarstelle");
                    Schreibe(j, k.klarstelle);
                    j.Feld("klarzeichen").Zahl(k.klarzeichen).Feld("zeichen").Zahl(k.schluessel);
                    j.Feld("rohversatz").Zahl(k.rohversatz).Feld("versatz").Zahl(k.versatz).Zu('}');
                    j.Feld("strom").Bytes(e.Schluesselstrom(h.quelle.zeile));
                }
                if (h.rsa)
                {
                    const erklaerung::RSAHerleitung& r = *h.rsa;
                    j.Feld("rsa").Auf('{').Feld("potenz");
                    Schreibe(j, r.potenz);
                    j.Feld("zahl").Zahl(r.zahl).Feld("zeilenende").Wahr(r.zeilenende);
                    j.Feld("byte").Zahl(r.byte).Zu('}');
                }
                j.Zu('}');
                ausgabe = std::move(j).Text();
            });
    }

    // The place after (schritt > 0) or before a place of the source lines, in reading order, as
    // "zeile zeichen"; the first place when zeile < 0; empty when there is none.
    EMSCRIPTEN_KEEPALIVE int kr_nachbar(int zeile, int zeichen, int schritt)
    {
        return Sicher(
            [&]
            {
                if (!erklaerung_)
                    throw ChiffreFehler("No command");
                const erklaerung::Stelle hier{zeile, zeichen};
                const std::optional<erklaerung::Stelle> da = zeile < 0 ? erklaerung_->Erste()
                                                             : schritt > 0
                                                                 ? erklaerung_->Naechste(hier)
                                                                 : erklaerung_->Vorige(hier);
                if (da)
                    ausgabe = std::to_string(da->zeile) + ' ' + std::to_string(da->zeichen);
            });
    }

    // The key derivation of the key generation, as JSON.
    EMSCRIPTEN_KEEPALIVE int kr_erklaere_schluessel(int p, int q, int e)
    {
        return Sicher(
            [&]
            {
                const erklaerung::Schluesselherleitung s = erklaerung::ErklaereSchluessel(p, q, e);
                Json j;
                j.Auf('{').Feld("p").Zahl(s.p).Feld("q").Zahl(s.q).Feld("e").Zahl(s.e);
                j.Feld("n").Zahl(s.n).Feld("phi").Zahl(s.phi).Feld("ggT").Zahl(s.ggT);
                j.Feld("y").Zahl(s.y).Feld("anhebungen").Zahl(s.anhebungen).Feld("d").Zahl(s.d);
                j.Feld("produktEd").Zahl(s.produktEd).Feld("restEd");
                if (s.restEd)
                    j.Zahl(*s.restEd);
                else
                    j.Null();
                j.Feld("mangel").Zahl(static_cast<int>(s.mangel)).Feld("euklid").Auf('[');
                for (const erklaerung::Euklidzeile& z : s.euklid)
                {
                    j.Auf('{').Feld("a").Zahl(z.a).Feld("b").Zahl(z.b).Feld("quotient");
                    if (z.quotient)
                        j.Zahl(*z.quotient);
                    else
                        j.Null();
                    j.Feld("x").Zahl(z.x).Feld("y").Zahl(z.y).Zu('}');
                }
                j.Zu(']').Zu('}');
                ausgabe = std::move(j).Text();
            });
    }

} // extern "C"
