#include "Strom.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace
{

// A capital stays, a small letter becomes its capital, anything else puts 'A' into the key
// queue.
char Schleppnetzschluessel(char zeichen)
{
    const auto code = static_cast<unsigned char>(zeichen);
    if (code >= 'a' && code <= 'z')
        return static_cast<char>(code - 32);
    return code >= 'A' && code <= 'Z' ? zeichen : 'A';
}

// The key state after `text` has gone through the engine with `schluessel`, as the keyword
// that lets the next call go on from there.
std::string Weiter(Fortsetzung art, const std::string& schluessel, const char* text,
                   std::size_t laenge)
{
    const std::size_t l = schluessel.size();
    if (art == Fortsetzung::Vigenere)
    {
        const std::size_t schritte = laenge % l;
        return schluessel.substr(schritte) + schluessel.substr(0, schritte);
    }
    std::string schlange;
    if (laenge < l)
        schlange = GrossSchreiben(schluessel.substr(laenge));
    const std::size_t neu = std::min(laenge, l);
    for (const char* zeichen = text + laenge - neu; zeichen != text + laenge; ++zeichen)
        schlange.push_back(Schleppnetzschluessel(*zeichen));
    return schlange;
}

// Lays out a block's result lines with their line ends and writes them, on a thread of its
// own while the next block is worked out: a large result costs as much to lay out and to
// hand to the kernel as to make. Blocks are written in order, one at a time; a failure of
// the write is thrown at the next hand-over.
class Ausgabe
{
public:
    Ausgabe(const Schreibfunktion& schreibe, const char* zeilenende)
        : schreibe_(schreibe), endelaenge_(std::strlen(zeilenende)), faden_([this] { Arbeite(); })
    {
        std::memcpy(zeilenende_, zeilenende, endelaenge_);
    }
    ~Ausgabe()
    {
        {
            std::lock_guard sperre(mutex_);
            aufhoeren_ = true;
        }
        signal_.notify_all();
        faden_.join();
    }
    Ausgabe(const Ausgabe&) = delete;
    Ausgabe& operator=(const Ausgabe&) = delete;

    // Takes the lines for writing, each with its line end but the last when `letzteOffen`,
    // and leaves `zeilen` with lines written before, for the engine to clear and refill.
    void Zeilen(Zeilenpuffer& zeilen, bool letzteOffen)
    {
        Warte();
        {
            std::lock_guard sperre(mutex_);
            std::swap(zeilen, zeilen_);
            letzteOffen_ = letzteOffen;
            voll_ = true;
        }
        signal_.notify_all();
    }

    // Waits until everything taken is written; throws what writing threw.
    void Warte()
    {
        std::unique_lock sperre(mutex_);
        signal_.wait(sperre, [this] { return !voll_; });
        if (fehler_)
            std::rethrow_exception(std::exchange(fehler_, nullptr));
    }

private:
    static constexpr std::size_t kKurz = 16;

    void Arbeite()
    {
        std::unique_lock sperre(mutex_);
        for (;;)
        {
            signal_.wait(sperre, [this] { return voll_ || aufhoeren_; });
            if (!voll_)
                return;
            sperre.unlock();
            std::exception_ptr fehler;
            try
            {
                const std::size_t groesse = LegeAus();
                if (groesse > 0)
                    schreibe_(daten_.get(), groesse);
            }
            catch (...)
            {
                fehler = std::current_exception();
            }
            sperre.lock();
            if (fehler && !fehler_)
                fehler_ = fehler;
            voll_ = false;
            signal_.notify_all();
        }
    }

    // The lines end to end with their line ends; returns the bytes laid out.
    std::size_t LegeAus()
    {
        const auto anzahl = static_cast<std::size_t>(zeilen_.Anzahl());
        const std::size_t noetig = zeilen_.Textlaenge() + anzahl * endelaenge_ + kKurz + 2;
        if (noetig > kapazitaet_)
        {
            kapazitaet_ = std::max(noetig, 2 * kapazitaet_);
            daten_ = std::make_unique_for_overwrite<char[]>(kapazitaet_);
        }
        // Locals, since every store through a char pointer could change a member.
        const std::size_t endelaenge = endelaenge_;
        char zeilenende[2];
        std::memcpy(zeilenende, zeilenende_, 2);
        char* const anfang = daten_.get();
        char* ziel = anfang;
        const char* quelle = zeilen_.Text();
        const char* const sicher =
            quelle + zeilen_.Textlaenge() - std::min(zeilen_.Textlaenge(), kKurz);
        for (std::size_t i = 0; i < anzahl; ++i)
        {
            const std::size_t laenge = zeilen_.Sicht(i).size();
            // Most lines (RSA's numbers above all) are short: one fixed copy of kKurz bytes
            // serves them, and what it copies too much is overwritten next or falls into the
            // buffer's slack.
            if (laenge <= kKurz && quelle <= sicher)
                std::memcpy(ziel, quelle, kKurz);
            else
                std::memcpy(ziel, quelle, laenge);
            ziel += laenge;
            quelle += laenge;
            std::memcpy(ziel, zeilenende, 2);
            ziel += endelaenge;
        }
        if (letzteOffen_ && anzahl > 0)
            ziel -= endelaenge;
        return static_cast<std::size_t>(ziel - anfang);
    }

    const Schreibfunktion& schreibe_;
    char zeilenende_[2] = {};
    std::size_t endelaenge_;
    std::mutex mutex_;
    std::condition_variable signal_;
    Zeilenpuffer zeilen_;
    bool letzteOffen_ = false;
    std::unique_ptr<char[]> daten_;
    std::size_t kapazitaet_ = 0;
    bool voll_ = false;
    bool aufhoeren_ = false;
    std::exception_ptr fehler_;
    std::thread faden_; // last: starts once everything it uses is there
};

// The first CR or LF from `von` on, or `bis`.
const char* NaechsterBruch(const char* von, const char* bis)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; bis - von >= 16; von += 16)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(von));
        const int treffer =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        if (treffer != 0)
            return von + __builtin_ctz(static_cast<unsigned>(treffer));
    }
#endif
    for (; von != bis; ++von)
        if (*von == '\r' || *von == '\n')
            return von;
    return bis;
}

} // namespace

Zeilenleser::Zeilenleser(Lesefunktion lies, std::size_t blockgroesse)
    : lies_(std::move(lies)), puffer_(std::max<std::size_t>(blockgroesse, 1), '\0')
{
}

void Zeilenleser::Fuelle()
{
    if (anfang_ > 0)
    {
        std::memmove(puffer_.data(), puffer_.data() + anfang_, ende_ - anfang_);
        ende_ -= anfang_;
        anfang_ = 0;
    }
    while (!eingabeZuEnde_ && ende_ < puffer_.size())
    {
        const std::size_t gelesen = lies_(puffer_.data() + ende_, puffer_.size() - ende_);
        eingabeZuEnde_ = gelesen == 0;
        ende_ += gelesen;
        gelesen_ += gelesen;
    }
    if (lfUeberspringen_ && ende_ > 0)
    {
        if (puffer_[0] == '\n')
            anfang_ = 1;
        lfUeberspringen_ = false;
    }
}

Zeilenleser::Stueck Zeilenleser::Lies(Zeilenpuffer& ziel, bool teilen)
{
    for (;;)
    {
        Fuelle();
        const char* const daten = puffer_.data();
        const char* zeile = daten + anfang_;
        const char* const ende = daten + ende_;
        bool zeilenGefunden = false;
        for (const char* bruch; (bruch = NaechsterBruch(zeile, ende)) != ende;)
        {
            ziel.HaengeAn({zeile, static_cast<std::size_t>(bruch - zeile)});
            zeilenGefunden = true;
            zeile = bruch + 1;
            if (*bruch == '\r')
            {
                if (zeile == ende)
                    lfUeberspringen_ = true;
                else if (*zeile == '\n')
                    ++zeile;
            }
        }
        anfang_ = static_cast<std::size_t>(zeile - daten);
        Stueck stueck;
        if (eingabeZuEnde_)
        {
            if (zeile != ende)
                ziel.HaengeAn({zeile, static_cast<std::size_t>(ende - zeile)});
            anfang_ = ende_;
            stueck.ende = true;
            return stueck;
        }
        if (zeilenGefunden)
            return stueck;
        if (teilen)
        {
            ziel.HaengeAn({zeile, static_cast<std::size_t>(ende - zeile)});
            anfang_ = ende_;
            stueck.offen = true;
            return stueck;
        }
        puffer_.resize(puffer_.size() * 2);
    }
}

Fortsetzung FortsetzungFuer(const Chiffrierbefehl& befehl)
{
    const bool chiffrieren = befehl.Weg == Richtung::Chiffrieren;
    switch (befehl.Art)
    {
    case Chiffrierart::Caesar:
    case Chiffrierart::Schluesselwort:
        break;
    case Chiffrierart::Vigenere:
        return Fortsetzung::Vigenere;
    case Chiffrierart::Schleppnetz:
        return chiffrieren ? Fortsetzung::Schleppnetz : Fortsetzung::SchleppnetzErgebnis;
    case Chiffrierart::RSA:
        return chiffrieren ? Fortsetzung::RSAZeilenende : Fortsetzung::RSAZahlen;
    }
    return Fortsetzung::Keine;
}

void Stroeme(const Chiffrierbefehl& befehl, const std::string& schluessel, const Lesefunktion& lies,
             const Schreibfunktion& schreibe, const Stromoptionen& optionen)
{
    const Fortsetzung art = FortsetzungFuer(befehl);
    Zeilenpuffer quelle;
    Zeilenpuffer ziel;
    // An empty source lets the command convert its key and check it as it does for an empty
    // pane, and nothing else.
    befehl.Ausfuehren(quelle, ziel, schluessel);

    Zeilenleser leser(lies, optionen.blockgroesse);
    Ausgabe ausgabe(schreibe, optionen.zeilenende);
    std::string weiter = schluessel;
    Zeilenpuffer wartend; // RSA: the numbers after the last line end
    Zeilenleser::Stueck stueck;
    // The line end still owed when the input stops right after a piece of a line: RSA's
    // line-end number held back from that piece, and for every cipher the line break.
    bool zeileOffen = false;
    std::string offeneZeile;
    while (!stueck.ende)
    {
        quelle.Leeren();
        for (int32_t i = 0; i < wartend.Anzahl(); ++i)
            quelle.HaengeAn(wartend.Sicht(static_cast<std::size_t>(i)));
        const bool teilen = art != Fortsetzung::RSAZahlen;
        // Waiting numbers are read again with the next block: reading at least as much new
        // input as waits keeps the work linear.
        do
            stueck = leser.Lies(quelle, teilen);
        while (!stueck.ende && quelle.Textlaenge() < 2 * wartend.Textlaenge());
        if (quelle.Anzahl() == 0)
            break;

        befehl.Ausfuehren(quelle, ziel, weiter);
        switch (art)
        {
        case Fortsetzung::Keine:
        case Fortsetzung::RSAZeilenende:
            break;
        case Fortsetzung::Vigenere:
        case Fortsetzung::Schleppnetz:
            weiter = Weiter(art, weiter, quelle.Text(), quelle.Textlaenge());
            break;
        case Fortsetzung::SchleppnetzErgebnis:
            weiter = Weiter(art, weiter, ziel.Text(), ziel.Textlaenge());
            break;
        case Fortsetzung::RSAZahlen:
        {
            // One number per character and one per line end of the lines that came out; the
            // characters after the last line end, which the engine gives a line of their own
            // at the end of its input, wait for the rest of their line in the next block.
            std::size_t verbraucht = 0;
            for (int32_t i = 0; i < ziel.Anzahl(); ++i)
                verbraucht += ziel.Sicht(static_cast<std::size_t>(i)).size() + 1;
            wartend.Leeren();
            if (stueck.ende)
                break;
            if (verbraucht > static_cast<std::size_t>(quelle.Anzahl()))
            {
                verbraucht -= ziel.Sicht(static_cast<std::size_t>(ziel.Anzahl() - 1)).size() + 1;
                ziel.EntferneLetzte();
            }
            for (auto i = static_cast<int32_t>(verbraucht); i < quelle.Anzahl(); ++i)
                wartend.HaengeAn(quelle.Sicht(static_cast<std::size_t>(i)));
            break;
        }
        }
        bool offen = stueck.offen;
        zeileOffen = offen;
        offeneZeile.clear();
        // A piece of a line has no line end: its line-end number belongs to the last piece.
        if (offen && art == Fortsetzung::RSAZeilenende)
        {
            offeneZeile = ziel.Sicht(static_cast<std::size_t>(ziel.Anzahl() - 1));
            ziel.EntferneLetzte();
            offen = false;
        }
        ausgabe.Zeilen(ziel, offen);
        if (optionen.fortschritt)
            optionen.fortschritt(leser.Gelesen());
    }
    if (zeileOffen)
    {
        // A line of its own with RSA's held-back number; an empty line adds only the end.
        ziel.Leeren();
        ziel.HaengeAn(offeneZeile);
        ausgabe.Zeilen(ziel, false);
    }
    ausgabe.Warte();
}
