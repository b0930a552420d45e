#include "Strom.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace
{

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

    // The work given last, once Warte has returned; until the next Gib.
    const Arbeit& Fertig() const { return arbeit_; }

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

// Bytes to write, in a buffer that only grows.
struct Bytes
{
    std::unique_ptr<char[]> daten;
    std::size_t kapazitaet = 0;
    std::size_t groesse = 0;
};

constexpr std::size_t kKurz = 16;

// The engine's result laid out as it comes, each line followed by its line end: the bytes
// to write, without a second pass over them. The engine only appends to its target, so a
// line is never read back. Letter ciphers give lines without CR or LF, as they read them.
class Ausgabezeilen final : public Zeilenliste
{
public:
    void Zeilenende(const char* ende)
    {
        endelaenge_ = std::strlen(ende);
        std::memcpy(ende_, ende, endelaenge_);
    }

    int32_t Anzahl() const override { return anzahl_; }
    std::string Zeile(int32_t) const override
    {
        throw std::logic_error("Ausgabezeilen: lines are only appended");
    }
    void Hinzufuegen(const std::string& zeile) override { HaengeAn(zeile); }
    void Leeren() override
    {
        bytes_.groesse = 0;
        anzahl_ = 0;
        textlaenge_ = 0;
        letzteAnfang_ = 0;
    }
    // A code 10 within a line (RSA decryption's) is a line break in the window's pane, and
    // is saved as one: it is written as the line end.
    void ZehnAlsZeilenende(bool ja) { zehnAlsEnde_ = ja; }

    void HaengeAn(std::string_view zeile) override
    {
        if (zehnAlsEnde_ && std::memchr(zeile.data(), '\n', zeile.size()) != nullptr)
        {
            std::string umbrochen;
            umbrochen.reserve(zeile.size() + 16);
            for (const char zeichen : zeile)
                if (zeichen == '\n')
                    umbrochen.append(ende_, endelaenge_);
                else
                    umbrochen.push_back(zeichen);
            const std::size_t textlaenge = textlaenge_;
            HaengeRohAn(umbrochen);
            textlaenge_ = textlaenge + zeile.size();
            return;
        }
        HaengeRohAn(zeile);
    }
    void HaengeRohAn(std::string_view zeile)
    {
        const std::size_t laenge = zeile.size();
        Reserviere(laenge + 2, 1);
        letzteAnfang_ = bytes_.groesse;
        char* ziel = bytes_.daten.get() + bytes_.groesse;
        if (laenge > 0)
            std::memcpy(ziel, zeile.data(), laenge);
        std::memcpy(ziel + laenge, ende_, 2);
        bytes_.groesse += laenge + endelaenge_;
        textlaenge_ += laenge;
        ++anzahl_;
    }
    void HaengeZeilenAn(std::string_view text, std::span<const uint32_t> enden) override
    {
        if (zehnAlsEnde_ && std::memchr(text.data(), '\n', text.size()) != nullptr)
        {
            uint32_t von = 0;
            for (const uint32_t bis : enden)
            {
                HaengeAn(text.substr(von, bis - von));
                von = bis;
            }
            return;
        }
        Reserviere(text.size() + enden.size() * 2 + kKurz, enden.size());
        // Locals, since every store through a char pointer could change a member.
        char ende[2];
        std::memcpy(ende, ende_, 2);
        const std::size_t endelaenge = endelaenge_;
        char* const anfang = bytes_.daten.get();
        char* ziel = anfang + bytes_.groesse;
        char* letzte = ziel;
        const char* quelle = text.data();
        const char* const sicher = quelle + text.size() - std::min(text.size(), kKurz);
        uint32_t vorige = 0;
        for (const uint32_t bis : enden)
        {
            const std::size_t laenge = bis - vorige;
            vorige = bis;
            letzte = ziel;
            // Most lines (RSA's numbers above all) are short: one fixed copy of kKurz bytes
            // serves them, and what it copies too much is overwritten next or falls into the
            // slack.
            if (laenge <= kKurz && quelle <= sicher)
                std::memcpy(ziel, quelle, kKurz);
            else
                std::memcpy(ziel, quelle, laenge);
            ziel += laenge;
            quelle += laenge;
            std::memcpy(ziel, ende, 2);
            ziel += endelaenge;
        }
        if (!enden.empty())
            letzteAnfang_ = static_cast<std::size_t>(letzte - anfang);
        bytes_.groesse = static_cast<std::size_t>(ziel - anfang);
        textlaenge_ += text.size();
        anzahl_ += static_cast<int32_t>(enden.size());
    }

    // The bytes of the lines without their line ends.
    std::size_t Textlaenge() const { return textlaenge_; }
    // The last line, Anzahl() > 0, without its line end.
    std::string Letzte() const
    {
        return {bytes_.daten.get() + letzteAnfang_, bytes_.groesse - endelaenge_ - letzteAnfang_};
    }
    // Removes the last line, once before the next append.
    void EntferneLetzte()
    {
        textlaenge_ -= bytes_.groesse - endelaenge_ - letzteAnfang_;
        bytes_.groesse = letzteAnfang_;
        --anzahl_;
    }
    // Drops the line end of the last line, Anzahl() > 0.
    void OhneLetztesEnde() { bytes_.groesse -= endelaenge_; }
    // The last `n` bytes of a letter cipher's lines end to end, n <= Textlaenge().
    std::string LetzteZeichen(std::size_t n) const
    {
        std::string letzte(n, '\0');
        for (const char* zeichen = bytes_.daten.get() + bytes_.groesse; n > 0;)
        {
            --zeichen;
            if (*zeichen != '\r' && *zeichen != '\n')
                letzte[--n] = *zeichen;
        }
        return letzte;
    }

    Bytes& Daten() { return bytes_; }

private:
    // Room for `mehr` bytes and `zeilen` lines more; lines beyond INT32_MAX, as in the
    // window's buffer, are more than any list holds.
    void Reserviere(std::size_t mehr, std::size_t zeilen)
    {
        if (zeilen > static_cast<std::size_t>(INT32_MAX - anzahl_))
            throw ChiffreFehler("Out of memory");
        if (mehr <= bytes_.kapazitaet - bytes_.groesse)
            return;
        const std::size_t kapazitaet = std::max(bytes_.groesse + mehr, 2 * bytes_.kapazitaet);
        auto daten = std::make_unique_for_overwrite<char[]>(kapazitaet);
        if (bytes_.groesse > 0)
            std::memcpy(daten.get(), bytes_.daten.get(), bytes_.groesse);
        bytes_.daten = std::move(daten);
        bytes_.kapazitaet = kapazitaet;
    }

    Bytes bytes_;
    char ende_[2] = {'\r', '\n'};
    std::size_t endelaenge_ = 2;
    bool zehnAlsEnde_ = false;
    int32_t anzahl_ = 0;
    std::size_t textlaenge_ = 0;
    std::size_t letzteAnfang_ = 0;
};

// One block from its input bytes to the bytes of its result.
struct Arbeitsblock
{
    bool belegt = false;
    std::vector<char> eingabe;
    Rohblock roh;
    bool geschnitten = false; // quelle already holds the lines of roh
    Blockzeilen quelle;
    verfahren::Stand vorher; // the state the block starts with
    bool stueck = false;     // the last line goes on in the next block
    Ausgabezeilen ziel;      // the result, laid out
    verfahren::Stand danach; // filled in by the work
};

// A command with its key read, as every block runs it.
struct Lauf
{
    const verfahren::Beschreibung& verfahren;
    const verfahren::Weg& weg;
    verfahren::Schluessel schluessel;
};

// The engine's call on a block, and the layout of a result that ends within a line.
void Bearbeite(Arbeitsblock& block, const Lauf& lauf, const char* zeilenende)
{
    if (!block.belegt)
        return;
    if (!block.geschnitten)
        block.roh.Schneide(block.eingabe.data(), block.quelle);
    Ausgabezeilen& ziel = block.ziel;
    ziel.Zeilenende(zeilenende);
    // A letter cipher's lines hold no code 10 that its input lacked; RSA decryption's can.
    ziel.ZehnAlsZeilenende(!lauf.verfahren.buchstabenchiffre);
    block.danach = lauf.weg.block(block.quelle, ziel, lauf.schluessel, block.vorher, block.stueck);
    if (block.danach.zeileOffen && ziel.Anzahl() > 0)
        ziel.OhneLetztesEnde();
}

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

// Just past the last CR or LF of the `n` bytes, or 0.
std::size_t NachLetztemBruch(const char* daten, std::size_t n)
{
    while (n > 0 && daten[n - 1] != '\r' && daten[n - 1] != '\n')
        --n;
    return n;
}

// The CR and LF bytes among the first `n`.
std::size_t ZaehleBrueche(const char* daten, std::size_t n)
{
    std::size_t anzahl = 0;
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i null = _mm_setzero_si128();
    while (i + 16 <= n)
    {
        // Byte counters, a match adding one, summed before any can pass 255.
        __m128i zaehler = null;
        const std::size_t grenze = std::min(n, i + 255 * 16);
        for (; i + 16 <= grenze; i += 16)
        {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + i));
            zaehler = _mm_sub_epi8(
                zaehler, _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        }
        const __m128i summe = _mm_sad_epu8(zaehler, null);
        anzahl += static_cast<std::size_t>(_mm_cvtsi128_si32(summe)) +
                  static_cast<std::size_t>(_mm_extract_epi16(summe, 4));
    }
#endif
    for (; i < n; ++i)
        anzahl += daten[i] == '\r' || daten[i] == '\n';
    return anzahl;
}

// Just past the k-th CR or LF byte, k >= 1, and past an LF that pairs with a CR there; there
// are more than k of them.
std::size_t NachBruchNummer(const char* daten, std::size_t k)
{
    std::size_t i = 0;
    for (;; ++i)
        if ((daten[i] == '\r' || daten[i] == '\n') && --k == 0)
            break;
    if (daten[i] == '\r' && daten[i + 1] == '\n')
        ++i;
    return i + 1;
}

// LiesGanzzahl on a line given piece by piece, holding nothing of it: for a number's line
// too long to hold, of leading blanks and zeros, or of anything, which is no number.
class Zahlautomat
{
public:
    void Nimm(const char* zeichen, std::size_t n)
    {
        for (std::size_t i = 0; i < n && z_ != Aus; ++i)
            Schritt(zeichen[i]);
    }
    // No more bytes can make a number of it.
    bool Verworfen() const { return z_ == Aus; }
    // The number, once the line is complete.
    std::optional<int32_t> Wert() const
    {
        if (z_ == Null)
            return 0;
        if (!ziffer_ || (z_ != Hex && z_ != Dezimal))
            return std::nullopt;
        if (z_ == Hex)
            return static_cast<int32_t>(hex_);
        return static_cast<int32_t>(negativ_ ? -betrag_ : betrag_);
    }

private:
    enum Zustand
    {
        Leer,    // blanks so far
        Null,    // a '0' after them, which "x" may make a hex prefix
        Hex,     // after "0x", "$" or "x"
        Dezimal, // after a sign or a digit
        Aus,
    };
    void Schritt(char c)
    {
        switch (z_)
        {
        case Leer:
            if (c == ' ')
                return;
            if (c == '0')
                z_ = Null;
            else if (c == '$' || c == 'x' || c == 'X')
                z_ = Hex;
            else if (c == '+' || c == '-')
            {
                z_ = Dezimal;
                negativ_ = c == '-';
            }
            else
            {
                z_ = Dezimal;
                Ziffer(c);
            }
            return;
        case Null:
            if (c == 'x' || c == 'X')
                z_ = Hex;
            else
            {
                z_ = Dezimal;
                ziffer_ = true;
                Ziffer(c);
            }
            return;
        case Hex:
        {
            const int wert = c >= '0' && c <= '9'   ? c - '0'
                             : c >= 'A' && c <= 'F' ? c - 'A' + 10
                             : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                    : -1;
            if (wert < 0)
            {
                z_ = Aus;
                return;
            }
            ziffer_ = true;
            if (hex_ == 0 && wert == 0)
                return;
            if (++signifikant_ > 8)
                z_ = Aus;
            hex_ = (hex_ << 4) | static_cast<uint32_t>(wert);
            return;
        }
        case Dezimal:
            Ziffer(c);
            return;
        case Aus:
            return;
        }
    }
    void Ziffer(char c)
    {
        if (c < '0' || c > '9')
        {
            z_ = Aus;
            return;
        }
        ziffer_ = true;
        betrag_ = betrag_ * 10 + (c - '0');
        if (betrag_ > (negativ_ ? INT64_C(2147483648) : INT64_C(2147483647)))
            z_ = Aus;
    }

    Zustand z_ = Leer;
    bool negativ_ = false;
    bool ziffer_ = false;
    uint32_t hex_ = 0;
    int signifikant_ = 0;
    int64_t betrag_ = 0;
};

} // namespace

void Blockzeilen::Hinzufuegen(const std::string&)
{
    throw std::logic_error("Blockzeilen: a source only");
}

Zeilenleser::Zeilenleser(Lesefunktion lies, std::size_t blockgroesse)
    : lies_(std::move(lies)), puffer_(std::max<std::size_t>(blockgroesse, 1)),
      hoechstensZeilen_(std::max<std::size_t>(blockgroesse / 8, 1))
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

Zeilenleser::Stueck Zeilenleser::Lies(std::vector<char>& block, Rohblock& roh, bool teilen)
{
    // The bytes after the block go to the front of `block`, which the reader fills on from
    // there, and the buffer that holds the block becomes `block`.
    auto gib = [&](std::size_t laenge, std::size_t brueche, bool letzteOhneBruch, Stueck stueck)
    {
        roh = {anfang_, laenge, brueche, letzteOhneBruch};
        const std::size_t rest = anfang_ + laenge;
        block.resize(puffer_.size());
        std::memcpy(block.data(), puffer_.data() + rest, ende_ - rest);
        ende_ -= rest;
        anfang_ = 0;
        std::swap(block, puffer_);
        return stueck;
    };
    for (;;)
    {
        Fuelle();
        const char* const daten = puffer_.data() + anfang_;
        const std::size_t vorhanden = ende_ - anfang_;
        std::size_t schnitt = NachLetztemBruch(daten, vorhanden);
        std::size_t brueche = ZaehleBrueche(daten, schnitt);
        Stueck stueck;
        if (brueche > hoechstensZeilen_)
        {
            // More breaks follow, so the cut never needs an LF from the next filling.
            schnitt = NachBruchNummer(daten, hoechstensZeilen_);
            return gib(schnitt, ZaehleBrueche(daten, schnitt), false, stueck);
        }
        if (eingabeZuEnde_)
        {
            stueck.ende = true;
            return gib(vorhanden, brueche, schnitt < vorhanden, stueck);
        }
        if (schnitt > 0)
        {
            // A CR last: an LF that starts the next filling belongs to it.
            lfUeberspringen_ = schnitt == vorhanden && daten[schnitt - 1] == '\r';
            return gib(schnitt, brueche, false, stueck);
        }
        // The filling held only the LF of a CR LF begun before: nothing to give yet, not
        // even an empty piece, which would leave a line end owed at the input's end.
        if (vorhanden == 0)
            continue;
        if (teilen)
        {
            stueck.offen = true;
            return gib(vorhanden, 0, true, stueck);
        }
        LangeZahlzeile();
    }
}

void Zeilenleser::LangeZahlzeile()
{
    // The line is read on to its end and stands in the buffer afterwards as a line that the
    // engine reads alike: the number's decimal text; or, for a line that is no number, as
    // much of it as the engine's message quotes (and a byte that no number holds, for a line
    // longer than that), after which nothing more is read. A line longer than any number
    // can be is thus found out once the buffer is full, whatever follows.
    Zahlautomat automat;
    std::string zitat;
    std::size_t laenge = 0;
    for (;;)
    {
        const char* const daten = puffer_.data() + anfang_;
        const std::size_t vorhanden = ende_ - anfang_;
        const std::size_t n =
            static_cast<std::size_t>(NaechsterBruch(daten, daten + vorhanden) - daten);
        if (zitat.size() <= kHoechstensZitiert)
            zitat.append(daten, std::min(n, kHoechstensZitiert + 1 - zitat.size()));
        laenge += n;
        automat.Nimm(daten, n);
        anfang_ += n;
        const bool zuEnde = n < vorhanden || eingabeZuEnde_;
        const std::optional<int32_t> wert = zuEnde ? automat.Wert() : std::nullopt;
        if ((automat.Verworfen() && laenge > kHoechstensZitiert) || (zuEnde && !wert))
        {
            if (laenge > kHoechstensZitiert)
                zitat.back() = '\x01';
            std::memcpy(puffer_.data(), zitat.data(), zitat.size());
            anfang_ = 0;
            ende_ = zitat.size();
            eingabeZuEnde_ = true;
            return;
        }
        if (zuEnde)
        {
            const std::string zahl = std::to_string(*wert);
            const std::size_t rest = ende_ - anfang_;
            if (zahl.size() + rest > puffer_.size())
                puffer_.resize(zahl.size() + rest);
            std::memmove(puffer_.data() + zahl.size(), puffer_.data() + anfang_, rest);
            std::memcpy(puffer_.data(), zahl.data(), zahl.size());
            anfang_ = 0;
            ende_ = zahl.size() + rest;
            return;
        }
        Fuelle();
    }
}

void Rohblock::Schneide(const char* puffer, Blockzeilen& zeilen) const
{
    // Offsets of 32 bits, as the window's buffer keeps its line ends.
    if (anfang + laenge > UINT32_MAX)
        throw ChiffreFehler("Out of memory");
    zeilen.Leeren();
    zeilen.Basis(puffer);
    const char* zeile = puffer + anfang;
    const char* const ende = zeile + laenge;
    for (const char* bruch; (bruch = NaechsterBruch(zeile, ende)) != ende;)
    {
        zeilen.Nimm(zeile, bruch);
        zeile = bruch + 1;
        if (*bruch == '\r' && zeile != ende && *zeile == '\n')
            ++zeile;
    }
    if (letzteOhneBruch)
        zeilen.Nimm(zeile, ende);
}

std::string Rohblock::Letzte(const char* puffer, std::size_t n) const
{
    std::string letzte(n, '\0');
    for (const char* zeichen = puffer + anfang + laenge; n > 0;)
    {
        --zeichen;
        if (*zeichen != '\r' && *zeichen != '\n')
            letzte[--n] = *zeichen;
    }
    return letzte;
}

std::size_t Arbeitsfaeden(const Chiffrierbefehl& befehl)
{
    // A key state that comes from the result: one block after the other.
    if (befehl.Verfahren->In(befehl.Weg).folge == verfahren::Schluesselfolge::AusErgebnis)
        return 1;
    // Leaves room for the reading and the writing thread.
    const unsigned kerne = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(kerne > 2 ? kerne - 2 : 1, 1, 4);
}

void Stroeme(const Chiffrierbefehl& befehl, const std::string& schluessel, const Lesefunktion& lies,
             const Schreibfunktion& schreibe, const Stromoptionen& optionen)
{
    const verfahren::Beschreibung& v = *befehl.Verfahren;
    const Lauf lauf{v, v.In(befehl.Weg), verfahren::LiesSchluessel(v.form, schluessel)};
    const verfahren::Schluesselfolge folge = lauf.weg.folge;
    const bool nacheinander = folge == verfahren::Schluesselfolge::AusErgebnis;
    {
        // An empty source lets the command check its key as it does for an empty pane, and
        // nothing else.
        Blockzeilen quelle;
        Zeilenpuffer ziel;
        lauf.weg.wandle(quelle, ziel, lauf.schluessel);
    }

    // A result several times its input: smaller blocks keep the blocks in flight small.
    const std::size_t blockgroesse = std::max<std::size_t>(
        optionen.blockgroesse / std::max<std::size_t>(lauf.weg.ausdehnung, 1), 1);
    Zeilenleser leser(lies, blockgroesse);
    // Destroyed after the workers, which never touch it.
    Stufe<Bytes> schreiben([&schreibe](Bytes& bytes)
                           { schreibe(bytes.daten.get(), bytes.groesse); });
    const std::size_t anzahl = nacheinander ? 1 : std::max<std::size_t>(optionen.arbeitsfaeden, 1);
    std::vector<std::unique_ptr<Stufe<Arbeitsblock>>> arbeiter;
    for (std::size_t i = 0; i < anzahl; ++i)
        arbeiter.push_back(std::make_unique<Stufe<Arbeitsblock>>(
            [&lauf, &optionen](Arbeitsblock& block)
            { Bearbeite(block, lauf, optionen.zeilenende); }));

    // The blocks go round the workers in turn and come back in the same turn, so that they
    // are written in order; handing block k to a worker gives back block k - anzahl.
    Arbeitsblock block;
    std::optional<std::string> abschluss;
    auto schreibeFertigen = [&]
    {
        if (!block.belegt)
            return;
        block.belegt = false;
        abschluss = block.danach.abschluss;
        if (block.ziel.Daten().groesse > 0)
            schreiben.Gib(block.ziel.Daten());
    };
    verfahren::Stand stand = verfahren::Anfang(v, lauf.schluessel);
    std::size_t k = 0;
    for (Zeilenleser::Stueck stueck; !stueck.ende; ++k)
    {
        stueck = leser.Lies(block.eingabe, block.roh, lauf.weg.teilbar);
        if (block.roh.laenge == 0)
            break;
        // Blocks one after the other: the lines are found here while the worker is busy.
        block.geschnitten = nacheinander;
        if (block.geschnitten)
            block.roh.Schneide(block.eingabe.data(), block.quelle);
        if (nacheinander && k > 0)
        {
            arbeiter[0]->Warte();
            stand.schluessel = arbeiter[0]->Fertig().danach.schluessel;
        }
        block.belegt = true;
        block.vorher = stand;
        block.stueck = stueck.offen;
        if (folge == verfahren::Schluesselfolge::AusEingabe)
        {
            const Rohblock& roh = block.roh;
            const std::size_t zeichen = roh.laenge - roh.brueche;
            stand.schluessel = verfahren::Weiter(
                v, befehl.Weg, stand.schluessel, zeichen,
                roh.Letzte(block.eingabe.data(), std::min(zeichen, stand.schluessel.size())));
        }
        arbeiter[k % anzahl]->Gib(block);
        schreibeFertigen();
        if (optionen.fortschritt)
            optionen.fortschritt(leser.Gelesen());
    }
    for (std::size_t i = 0; i < anzahl; ++i, ++k)
    {
        arbeiter[k % anzahl]->Gib(block);
        schreibeFertigen();
    }
    if (abschluss)
    {
        // The line the text ended in, closed as the engine says.
        Ausgabezeilen zeile;
        zeile.Zeilenende(optionen.zeilenende);
        zeile.HaengeAn(*abschluss);
        schreiben.Gib(zeile.Daten());
    }
    schreiben.Warte();
}
