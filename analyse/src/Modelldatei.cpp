// Loading the model file: found, mapped (or taken from the caller), checked, kept for the
// life of the process.
#include "Modellquelle.h"
#include "Sprachmodell.h"
#include "Zeichenmodell.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define KRYPTO_KARTE 1
#endif

namespace analyse
{

namespace intern
{

namespace
{

constexpr std::size_t kS = daten::kSymbole;

[[noreturn]] void Scheitere(const std::string& wo, const std::string& grund)
{
    throw ModellFehler("Cannot load the language model from " + wo + ": " + grund);
}

// The section's bytes as `anzahl` values of T, checked to lie inside the file and to suit T.
template <class T>
const T* Tabelle(const unsigned char* bytes, std::size_t groesse, const daten::Abschnitt& a,
                 std::size_t anzahl, const std::string& wo, const char* name)
{
    const bool passt = a.anfang >= sizeof(daten::Kopf) && a.anfang <= groesse &&
                       a.laenge <= groesse - a.anfang && a.anfang % daten::kAusrichtung == 0 &&
                       a.laenge == anzahl * sizeof(T);
    if (!passt)
        Scheitere(wo, std::string("its table ") + name + " does not fit the file");
    return reinterpret_cast<const T*>(bytes + a.anfang);
}

// How many values of T the section holds, which must be a power of two of at least `mindestens`.
template <class T>
std::size_t Zweierpotenz(const daten::Abschnitt& a, std::size_t mindestens, const std::string& wo,
                         const char* name)
{
    const uint64_t anzahl = a.laenge / sizeof(T);
    if (a.laenge % sizeof(T) != 0 || anzahl < mindestens || !std::has_single_bit(anzahl))
        Scheitere(wo, std::string("its table ") + name + " has a size it cannot have");
    return static_cast<std::size_t>(anzahl);
}

daten::Modell Sprachtabellen(const unsigned char* bytes, std::size_t groesse,
                             const daten::Sprachteil& t, const daten::Kennzahlen& kennzahlen,
                             const std::string& wo)
{
    daten::Modell m{};
    m.quad = Tabelle<unsigned char>(bytes, groesse, t.quad, kS * kS * kS * kS, wo, "quad");
    m.tri = Tabelle<unsigned char>(bytes, groesse, t.tri, kS * kS * kS, wo, "tri");
    m.bi = Tabelle<float>(bytes, groesse, t.bi, kS * kS, wo, "bi");
    m.uni = Tabelle<float>(bytes, groesse, t.uni, kS, wo, "uni");
    m.basis = Tabelle<float>(bytes, groesse, t.basis, kS * kS * kS * kS, wo, "basis");

    m.hochGroesse = Zweierpotenz<daten::Hocheintrag>(t.hoch, 1024, wo, "hoch");
    m.hoch = Tabelle<daten::Hocheintrag>(bytes, groesse, t.hoch, m.hochGroesse, wo, "hoch");
    m.hochschieben = t.hochschieben;
    m.laengstesWort = t.laengstesWort;
    if (m.hochschieben != 32 - static_cast<uint32_t>(std::countr_zero(m.hochGroesse)))
        Scheitere(wo, "its table hoch has a size it cannot have");

    m.woerterLaenge = static_cast<std::size_t>(t.woerter.laenge);
    m.woerter = Tabelle<char>(bytes, groesse, t.woerter, m.woerterLaenge, wo, "woerter");
    const bool nurWoerter =
        std::all_of(m.woerter, m.woerter + m.woerterLaenge,
                    [](char c) { return (c >= 'A' && c <= 'Z') || c == '\n'; }) &&
        (m.woerterLaenge == 0 || m.woerter[m.woerterLaenge - 1] == '\n');
    if (!nurWoerter)
        Scheitere(wo, "its table woerter holds more than words in capitals");

    m.wortschatzGroesse = Zweierpotenz<daten::Worteintrag>(t.wortschatz, 1024, wo, "wortschatz");
    m.wortschatz = Tabelle<daten::Worteintrag>(bytes, groesse, t.wortschatz, m.wortschatzGroesse,
                                               wo, "wortschatz");
    m.wortfilterBloecke = Zweierpotenz<uint64_t>(t.wortfilter, 8, wo, "wortfilter") / 8;
    m.wortfilter =
        Tabelle<uint64_t>(bytes, groesse, t.wortfilter, 8 * m.wortfilterBloecke, wo, "wortfilter");
    m.paareGroesse = Zweierpotenz<daten::Worteintrag>(t.paare, 1024, wo, "paare");
    m.paare = Tabelle<daten::Worteintrag>(bytes, groesse, t.paare, m.paareGroesse, wo, "paare");
    m.paarfilterBloecke = Zweierpotenz<uint64_t>(t.paarfilter, 8, wo, "paarfilter") / 8;
    m.paarfilter =
        Tabelle<uint64_t>(bytes, groesse, t.paarfilter, 8 * m.paarfilterBloecke, wo, "paarfilter");

    // A look-up ends at the first empty slot: a table without one would never end.
    const bool leerHoch =
        std::any_of(m.hoch, m.hoch + m.hochGroesse,
                    [](const auto& e) { return e.schluessel == daten::kHochLeer; });
    auto leer = [](const daten::Worteintrag& e) { return e.streu == 0; };
    if (!leerHoch || std::none_of(m.wortschatz, m.wortschatz + m.wortschatzGroesse, leer) ||
        std::none_of(m.paare, m.paare + m.paareGroesse, leer))
        Scheitere(wo, "a table of it is full");

    m.zeichen =
        Tabelle<unsigned char>(bytes, groesse, t.zeichen, daten::kZeichenLaenge, wo, "zeichen");
    m.symbole = t.symbole;
    m.kennzahlen = &kennzahlen;
    return m;
}

// The bytes of the loaded file, mapped or in memory, and the two models on them.
class Geladen
{
public:
    Geladen(std::vector<unsigned char> bytes, const std::string& wo)
        : puffer_(std::move(bytes)), daten_(puffer_.data()), groesse_(puffer_.size())
    {
        Pruefe(wo);
    }

#ifdef KRYPTO_KARTE
    Geladen(void* karte, std::size_t groesse, const std::string& wo)
        : karte_(karte), daten_(static_cast<const unsigned char*>(karte)), groesse_(groesse)
    {
        Pruefe(wo);
    }
#endif

    Geladen(const Geladen&) = delete;
    Geladen& operator=(const Geladen&) = delete;
    ~Geladen()
    {
#ifdef KRYPTO_KARTE
        if (karte_ != nullptr)
            munmap(karte_, groesse_);
#endif
    }

    const Sprachmodell& Von(analyse::Sprache sprache) const
    {
        return sprache == analyse::Sprache::Deutsch ? *deutsch_ : *englisch_;
    }

private:
    void Pruefe(const std::string& wo)
    {
        const Modelltabellen tabellen = PruefeModelldatei(daten_, groesse_, wo);
        deutsch_.emplace(tabellen.deutsch, analyse::Sprache::Deutsch);
        englisch_.emplace(tabellen.englisch, analyse::Sprache::Englisch);
    }

    void* karte_ = nullptr;
    std::vector<unsigned char> puffer_;
    const unsigned char* daten_ = nullptr;
    std::size_t groesse_ = 0;
    std::optional<Sprachmodell> deutsch_, englisch_;
};

// Set once, never freed: the breakers hold references into it.
std::atomic<const Geladen*> geladen{nullptr};
std::mutex ladesperre;

std::unique_ptr<Geladen> LadeDatei(const std::string& pfad)
{
    if (pfad.empty())
        throw ModellFehler("Cannot load the language model: no model file was given");
#ifdef KRYPTO_KARTE
    const int datei = open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (datei < 0)
        Scheitere(pfad, std::strerror(errno));
    struct stat status
    {
    };
    if (fstat(datei, &status) != 0 || !S_ISREG(status.st_mode))
    {
        const int fehler = errno;
        close(datei);
        Scheitere(pfad, S_ISREG(status.st_mode) ? std::strerror(fehler) : "it is no file");
    }
    const auto groesse = static_cast<std::size_t>(status.st_size);
    if (groesse == 0)
    {
        close(datei);
        return std::make_unique<Geladen>(std::vector<unsigned char>(), pfad);
    }
    int art = MAP_PRIVATE;
#ifdef MAP_POPULATE
    // The check reads every page; one call maps them all.
    art |= MAP_POPULATE;
#endif
    void* karte = mmap(nullptr, groesse, PROT_READ, art, datei, 0);
    const int fehler = errno;
    close(datei);
    if (karte == MAP_FAILED)
        Scheitere(pfad, std::strerror(fehler));
    try
    {
        return std::make_unique<Geladen>(karte, groesse, pfad);
    }
    catch (...)
    {
        munmap(karte, groesse);
        throw;
    }
#else
    std::ifstream ein(pfad, std::ios::binary);
    if (!ein)
        Scheitere(pfad, "it cannot be opened");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(ein)),
                                     std::istreambuf_iterator<char>());
    if (ein.bad())
        Scheitere(pfad, "it cannot be read");
    return std::make_unique<Geladen>(std::move(bytes), pfad);
#endif
}

const Geladen& Modelle()
{
    if (const Geladen* schon = geladen.load(std::memory_order_acquire))
        return *schon;
    const std::lock_guard<std::mutex> sperre(ladesperre);
    if (const Geladen* schon = geladen.load(std::memory_order_acquire))
        return *schon;
    const Geladen* neu = LadeDatei(Modellpfad()).release();
    geladen.store(neu, std::memory_order_release);
    return *neu;
}

// The check reads every byte of a file of some 100 MB at each start: its pieces are summed
// on a few threads, which memory feeds faster than one.
uint64_t Dateipruefsumme(const unsigned char* bytes, std::size_t laenge)
{
    uint64_t summen[daten::kPruefstuecke];
    std::atomic<std::size_t> naechstes{0};
    auto arbeite = [&]
    {
        for (std::size_t i = naechstes++; i < daten::kPruefstuecke; i = naechstes++)
            summen[i] = daten::Stuecksumme(bytes, laenge, i);
    };
    std::vector<std::thread> helfer;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    constexpr std::size_t kHoechstens = 3, kLohntAb = std::size_t{1} << 22;
    const std::size_t kerne = std::thread::hardware_concurrency();
    const std::size_t anzahl =
        laenge < kLohntAb || kerne < 2 ? 0 : std::min(kHoechstens, kerne - 1);
    for (std::size_t t = 0; t < anzahl; ++t)
    {
        try
        {
            helfer.emplace_back(arbeite);
        }
        catch (const std::system_error&)
        {
            break; // the calling thread does the rest
        }
    }
#endif
    arbeite();
    for (std::thread& faden : helfer)
        faden.join();
    return daten::Verbinde(summen, laenge);
}

} // namespace

Modelltabellen PruefeModelldatei(const unsigned char* bytes, std::size_t groesse,
                                 const std::string& wo)
{
    // The tables are read in place as uint64_t, floats and such.
    if (reinterpret_cast<uintptr_t>(bytes) % alignof(uint64_t) != 0)
        Scheitere(wo, "its bytes do not start on a boundary of 8");
    if (groesse < sizeof daten::kMagie ||
        std::memcmp(bytes, daten::kMagie, sizeof daten::kMagie) != 0)
        Scheitere(wo, "it is no language model file");
    daten::Kopf kopf{};
    std::memcpy(&kopf, bytes, std::min(groesse, sizeof kopf));
    if (groesse < offsetof(daten::Kopf, kopfgroesse))
        Scheitere(wo, "it is cut short");
    if (kopf.format != daten::kFormat)
        Scheitere(wo, "it has format version " + std::to_string(kopf.format) +
                          ", this program reads version " + std::to_string(daten::kFormat));
    if (groesse < sizeof kopf)
        Scheitere(wo, "it is cut short");
    if (kopf.kopfgroesse != sizeof kopf)
        Scheitere(wo, "its header does not fit its version");
    if (kopf.dateigroesse != groesse)
        Scheitere(wo, "it has " + std::to_string(groesse) + " bytes where its header says " +
                          std::to_string(kopf.dateigroesse));
    if (Dateipruefsumme(bytes + daten::kGeprueftAb, groesse - daten::kGeprueftAb) !=
        kopf.pruefsumme)
        Scheitere(wo, "it is damaged (its checksum does not match)");
    if (kopf.eingaben != daten::kEingaben)
        Scheitere(wo, "it was computed from other training texts than this program; build "
                      "both anew");
    return {Sprachtabellen(bytes, groesse, kopf.sprachen[0], daten::kDeutsch, wo),
            Sprachtabellen(bytes, groesse, kopf.sprachen[1], daten::kEnglisch, wo)};
}

const Sprachmodell& Sprachmodell::Von(analyse::Sprache sprache)
{
    return Modelle().Von(sprache);
}

} // namespace intern

bool LadeModell(std::vector<unsigned char> bytes)
{
    // Checked before the lock: a bad file is reported even when a model is already there.
    auto neu = std::make_unique<intern::Geladen>(std::move(bytes), "the given bytes");
    const std::lock_guard<std::mutex> sperre(intern::ladesperre);
    if (intern::geladen.load(std::memory_order_acquire) != nullptr)
        return false;
    intern::geladen.store(neu.release(), std::memory_order_release);
    return true;
}

std::string Modellpfad()
{
    if (const char* pfad = std::getenv("KRYPTO_SPRACHMODELL"); pfad != nullptr && *pfad != '\0')
        return pfad;
#if defined(__linux__) && defined(KRYPTO_KARTE)
    std::string programm(4096, '\0');
    const ssize_t laenge = readlink("/proc/self/exe", programm.data(), programm.size());
    if (laenge <= 0 || static_cast<std::size_t>(laenge) >= programm.size())
        return {};
    programm.resize(static_cast<std::size_t>(laenge));
    const auto schraegstrich = programm.rfind('/');
    return programm.substr(0, schraegstrich) + "/../share/kryptographie/" + daten::kDateiname;
#else
    return {};
#endif
}

} // namespace analyse
