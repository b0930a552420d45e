#include "Strom.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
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

// The key state after `laenge` characters, the last of them `letzte`, have gone through the
// engine with `schluessel`, as the keyword that lets the next call go on from there.
std::string Weiter(Fortsetzung art, const std::string& schluessel, std::size_t laenge,
                   const std::string& letzte)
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
    for (const char zeichen : letzte)
        schlange.push_back(Schleppnetzschluessel(zeichen));
    return schlange;
}

// One stage of the output on a thread of its own: it takes one piece of work at a time and
// runs `arbeite` on it while the giver goes on with the next. A failure is thrown at the
// next hand-over, and nothing is worked on after it.
template <class Arbeit> class Stufe
{
public:
    explicit Stufe(std::function<void(Arbeit&)> arbeite)
        : arbeite_(std::move(arbeite)), faden_([this] { Laufe(); })
    {
    }
    ~Stufe()
    {
        {
            std::lock_guard sperre(mutex_);
            aufhoeren_ = true;
        }
        signal_.notify_all();
        faden_.join();
    }
    Stufe(const Stufe&) = delete;
    Stufe& operator=(const Stufe&) = delete;

    // Swaps `arbeit` with the stage's own, once the one before is done, and starts on it.
    void Gib(Arbeit& arbeit)
    {
        Warte();
        {
            std::lock_guard sperre(mutex_);
            std::swap(arbeit, arbeit_);
            voll_ = true;
        }
        signal_.notify_all();
    }

    // Waits until the work given is done; throws what it threw.
    void Warte()
    {
        std::unique_lock sperre(mutex_);
        signal_.wait(sperre, [this] { return !voll_; });
        if (fehler_)
            std::rethrow_exception(fehler_);
    }

private:
    void Laufe()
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
                if (!fehler_)
                    arbeite_(arbeit_);
            }
            catch (...)
            {
                fehler = std::current_exception();
            }
            sperre.lock();
            if (fehler)
                fehler_ = fehler;
            voll_ = false;
            signal_.notify_all();
        }
    }

    std::function<void(Arbeit&)> arbeite_;
    std::mutex mutex_;
    std::condition_variable signal_;
    Arbeit arbeit_{};
    bool voll_ = false;
    bool aufhoeren_ = false;
    std::exception_ptr fehler_;
    std::thread faden_; // last: starts once everything it uses is there
};

// The result of a block on its way out: the lines as the engine wrote them, then laid out
// end to end with their line ends, then written. Laying out and writing each run on a
// thread of their own while the next block is worked out, since a large result (RSA's)
// costs as much to lay out and to hand to the kernel as to make.
class Ausgabe
{
public:
    Ausgabe(const Schreibfunktion& schreibe, const char* zeilenende)
        : endelaenge_(std::strlen(zeilenende)),
          schreiben_([&schreibe](Bytes& bytes) { schreibe(bytes.daten.get(), bytes.groesse); }),
          auslegen_([this](Block& block) { LegeAus(block); })
    {
        std::memcpy(zeilenende_, zeilenende, endelaenge_);
    }

    // Takes the lines for writing, each with its line end but the last when `letzteOffen`,
    // and leaves `zeilen` with lines written before, for the engine to clear and refill.
    void Zeilen(Zeilenpuffer& zeilen, bool letzteOffen)
    {
        std::swap(zeilen, naechste_.zeilen);
        naechste_.letzteOffen = letzteOffen;
        auslegen_.Gib(naechste_);
        std::swap(zeilen, naechste_.zeilen);
    }

    // Waits until everything taken is written; throws what writing threw.
    void Warte()
    {
        auslegen_.Warte();
        schreiben_.Warte();
    }

private:
    static constexpr std::size_t kKurz = 16;

    struct Block
    {
        Zeilenpuffer zeilen;
        bool letzteOffen = false;
    };
    struct Bytes
    {
        std::unique_ptr<char[]> daten;
        std::size_t kapazitaet = 0;
        std::size_t groesse = 0;
    };

    // Lays the lines out end to end with their line ends and hands them to the writer.
    void LegeAus(Block& arbeit)
    {
        const Zeilenpuffer& zeilen = arbeit.zeilen;
        const auto anzahl = static_cast<std::size_t>(zeilen.Anzahl());
        const std::size_t noetig = zeilen.Textlaenge() + anzahl * endelaenge_ + kKurz + 2;
        Bytes& bytes = ausgelegt_;
        if (noetig > bytes.kapazitaet)
        {
            bytes.kapazitaet = std::max(noetig, 2 * bytes.kapazitaet);
            bytes.daten = std::make_unique_for_overwrite<char[]>(bytes.kapazitaet);
        }
        // Locals, since every store through a char pointer could change a member.
        const std::size_t endelaenge = endelaenge_;
        char zeilenende[2];
        std::memcpy(zeilenende, zeilenende_, 2);
        char* const anfang = bytes.daten.get();
        char* ziel = anfang;
        const char* quelle = zeilen.Text();
        const char* const sicher =
            quelle + zeilen.Textlaenge() - std::min(zeilen.Textlaenge(), kKurz);
        for (std::size_t i = 0; i < anzahl; ++i)
        {
            const std::size_t laenge = zeilen.Sicht(i).size();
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
        if (arbeit.letzteOffen && anzahl > 0)
            ziel -= endelaenge;
        bytes.groesse = static_cast<std::size_t>(ziel - anfang);
        if (bytes.groesse > 0)
            schreiben_.Gib(bytes);
    }

    char zeilenende_[2] = {};
    std::size_t endelaenge_;
    Block naechste_;
    Bytes ausgelegt_;
    // Destroyed in this order: no more lines to lay out, then the last bytes written.
    Stufe<Bytes> schreiben_;
    Stufe<Block> auslegen_;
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

void Blockzeilen::Hinzufuegen(const std::string&)
{
    throw std::logic_error("Blockzeilen: a source only");
}

std::string Blockzeilen::Letzte(std::size_t n) const
{
    std::string letzte(n, '\0');
    for (std::size_t i = zeilen_.size(); n > 0 && i-- > 0;)
    {
        const std::string_view zeile = Sicht(i);
        const std::size_t k = std::min(n, zeile.size());
        n -= k;
        std::memcpy(letzte.data() + n, zeile.data() + zeile.size() - k, k);
    }
    return letzte;
}

void Blockzeilen::Nimm(const char* anfang, const char* ende)
{
    // Offsets of 32 bits, as the window's buffer keeps its line ends.
    if (static_cast<std::size_t>(ende - basis_) > UINT32_MAX)
        throw ChiffreFehler("Out of memory");
    zeilen_.push_back(
        {static_cast<uint32_t>(anfang - basis_), static_cast<uint32_t>(ende - basis_)});
    textlaenge_ += static_cast<std::size_t>(ende - anfang);
}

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

Zeilenleser::Stueck Zeilenleser::Lies(Blockzeilen& ziel, bool teilen)
{
    ziel.Leeren();
    for (;;)
    {
        Fuelle();
        const char* const daten = puffer_.data();
        ziel.Basis(daten);
        const char* zeile = daten + anfang_;
        const char* const ende = daten + ende_;
        bool zeilenGefunden = false;
        for (const char* bruch; (bruch = NaechsterBruch(zeile, ende)) != ende;)
        {
            ziel.Nimm(zeile, bruch);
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
                ziel.Nimm(zeile, ende);
            anfang_ = ende_;
            stueck.ende = true;
            return stueck;
        }
        if (zeilenGefunden)
            return stueck;
        if (teilen)
        {
            ziel.Nimm(zeile, ende);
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
    Blockzeilen quelle;
    Zeilenpuffer ziel;
    // An empty source lets the command convert its key and check it as it does for an empty
    // pane, and nothing else.
    befehl.Ausfuehren(quelle, ziel, schluessel);

    Zeilenleser leser(lies, optionen.blockgroesse);
    Ausgabe ausgabe(schreibe, optionen.zeilenende);
    std::string weiter = schluessel;
    Zeilenleser::Stueck stueck;
    // The line end still owed when the input stops right after a piece of a line: RSA's
    // line-end number held back from that piece, and for every cipher the line break.
    bool zeileOffen = false;
    std::string offeneZeile;
    while (!stueck.ende)
    {
        // A number is never cut.
        stueck = leser.Lies(quelle, art != Fortsetzung::RSAZahlen);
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
            weiter = Weiter(art, weiter, quelle.Textlaenge(),
                            quelle.Letzte(std::min(quelle.Textlaenge(), weiter.size())));
            break;
        case Fortsetzung::SchleppnetzErgebnis:
        {
            const std::size_t n = std::min(ziel.Textlaenge(), weiter.size());
            weiter = Weiter(art, weiter, ziel.Textlaenge(),
                            std::string(ziel.Text() + ziel.Textlaenge() - n, n));
            break;
        }
        case Fortsetzung::RSAZahlen:
        {
            // One number per character and one per line end of the lines that came out. The
            // characters after the last line end, which the engine gives a line of their own
            // at the end of its input, are the start of a line the next block goes on with.
            std::size_t verbraucht = 0;
            for (int32_t i = 0; i < ziel.Anzahl(); ++i)
                verbraucht += ziel.Sicht(static_cast<std::size_t>(i)).size() + 1;
            stueck.offen = verbraucht > static_cast<std::size_t>(quelle.Anzahl());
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
