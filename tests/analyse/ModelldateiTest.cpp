// The model file as the breakers load it: every kind of damage is turned away with a message
// that says what is wrong and where, the bytes a caller hands over serve like the file, and
// the first use from many threads loads it once.
#include "Modelldatei.h"
#include "Modellquelle.h"
#include "Sprachmodell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <thread>

namespace
{

using analyse::ModellFehler;
using analyse::Sprache;
using analyse::daten::Kopf;
using Bytes = std::vector<unsigned char>;

// The build's model file, as the programs find it.
const Bytes& Echt()
{
    static const Bytes bytes = []
    {
        std::ifstream ein(analyse::Modellpfad(), std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

Kopf KopfVon(const Bytes& bytes)
{
    Kopf kopf{};
    std::memcpy(&kopf, bytes.data(), sizeof kopf);
    return kopf;
}

// Writes the header back with a checksum that fits again: damage that only the other
// checks can find.
void Versiegle(Bytes& bytes, Kopf kopf)
{
    std::memcpy(bytes.data(), &kopf, sizeof kopf);
    kopf.pruefsumme = analyse::daten::Dateipruefsumme(bytes.data() + analyse::daten::kGeprueftAb,
                                                      bytes.size() - analyse::daten::kGeprueftAb);
    std::memcpy(bytes.data(), &kopf, sizeof kopf);
}

std::string Meldung(const Bytes& bytes)
{
    try
    {
        analyse::intern::PruefeModelldatei(bytes.data(), bytes.size(), "DATEI");
    }
    catch (const ModellFehler& fehler)
    {
        return fehler.what();
    }
    return "loaded";
}

TEST(Modelldatei, TheBuildsFileLoads)
{
    ASSERT_GT(Echt().size(), sizeof(Kopf)) << analyse::Modellpfad();
    EXPECT_EQ(Meldung(Echt()), "loaded");
}

TEST(Modelldatei, DamageIsTurnedAwayWithWhatIsWrong)
{
    ASSERT_GT(Echt().size(), sizeof(Kopf));
    struct Fall
    {
        const char* name;
        std::function<void(Bytes&)> beschaedige;
        std::string grund;
    };
    const std::string laenge = std::to_string(Echt().size());
    const Fall faelle[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "it is no language model file"},
        {"other magic", [](Bytes& b) { b[0] = 'X'; }, "it is no language model file"},
        {"a text file",
         [](Bytes& b) {
             b.assign({'K', 'R', 'Y', '\n'});
         },
         "it is no language model file"},
        {"newer format",
         [](Bytes& b)
         {
             Kopf kopf = KopfVon(b);
             ++kopf.format;
             Versiegle(b, kopf);
         },
         "it has format version " + std::to_string(analyse::daten::kFormat + 1) +
             ", this program reads version " + std::to_string(analyse::daten::kFormat)},
        {"only the header's start", [](Bytes& b) { b.resize(40); }, "it is cut short"},
        {"cut short", [](Bytes& b) { b.pop_back(); },
         "it has " + std::to_string(Echt().size() - 1) + " bytes where its header says " + laenge},
        {"a byte added", [](Bytes& b) { b.push_back(0); },
         "it has " + std::to_string(Echt().size() + 1) + " bytes where its header says " + laenge},
        {"a byte changed", [](Bytes& b) { b[b.size() / 2] ^= 0x10; },
         "it is damaged (its checksum does not match)"},
        {"a byte of the header changed", [](Bytes& b) { b[offsetof(Kopf, eingaben)] ^= 1; },
         "it is damaged (its checksum does not match)"},
        {"other training texts",
         [](Bytes& b)
         {
             Kopf kopf = KopfVon(b);
             kopf.eingaben ^= 1;
             Versiegle(b, kopf);
         },
         "it was computed from other training texts than this program; build both anew"},
        {"a table outside the file",
         [](Bytes& b)
         {
             Kopf kopf = KopfVon(b);
             kopf.sprachen[1].paare.anfang = b.size() - 64;
             Versiegle(b, kopf);
         },
         "its table paare does not fit the file"},
        {"a table of a wrong size",
         [](Bytes& b)
         {
             Kopf kopf = KopfVon(b);
             kopf.sprachen[0].quad.laenge -= 1;
             Versiegle(b, kopf);
         },
         "its table quad does not fit the file"},
        {"a table not on its boundary",
         [](Bytes& b)
         {
             Kopf kopf = KopfVon(b);
             kopf.sprachen[0].uni.anfang += 4;
             Versiegle(b, kopf);
         },
         "its table uni does not fit the file"},
        {"a hash table that is no power of two",
         [](Bytes& b)
         {
             Kopf kopf = KopfVon(b);
             kopf.sprachen[0].hoch.laenge -= sizeof(analyse::daten::Hocheintrag);
             Versiegle(b, kopf);
         },
         "its table hoch has a size it cannot have"},
        {"a full hash table",
         [](Bytes& b)
         {
             // A look-up of what it does not hold would never end.
             const Kopf kopf = KopfVon(b);
             const auto& hoch = kopf.sprachen[1].hoch;
             std::memset(b.data() + hoch.anfang, 0, hoch.laenge);
             Versiegle(b, kopf);
         },
         "a table of it is full"},
        {"a keyword that is no word",
         [](Bytes& b)
         {
             const Kopf kopf = KopfVon(b);
             b[kopf.sprachen[0].woerter.anfang] = 'a';
             Versiegle(b, kopf);
         },
         "its table woerter holds more than words in capitals"},
    };
    for (const Fall& fall : faelle)
    {
        Bytes bytes = Echt();
        fall.beschaedige(bytes);
        EXPECT_EQ(Meldung(bytes), "Cannot load the language model from DATEI: " + fall.grund)
            << fall.name;
    }
}

// The browser edition hands the file over as bytes; they serve until the process ends, and
// a later hand-over changes nothing. Bad bytes are refused even then.
TEST(Modelldatei, HandedOverBytesServeAsTheModel)
{
    Bytes bytes = Echt();
    const unsigned char* anfang = bytes.data();
    const std::size_t groesse = bytes.size();
    const bool genommen = analyse::LadeModell(std::move(bytes));
    const auto& modell = analyse::intern::Sprachmodell::Von(Sprache::Englisch);
    const auto* quad = modell.Daten().quad;
    const auto stelle = reinterpret_cast<uintptr_t>(quad);
    if (genommen)
    {
        EXPECT_TRUE(stelle >= reinterpret_cast<uintptr_t>(anfang) &&
                    stelle < reinterpret_cast<uintptr_t>(anfang) + groesse);
    }
    EXPECT_FALSE(analyse::LadeModell(Echt()));
    EXPECT_EQ(analyse::intern::Sprachmodell::Von(Sprache::Englisch).Daten().quad, quad);
    Bytes kaputt = Echt();
    kaputt.pop_back();
    try
    {
        analyse::LadeModell(std::move(kaputt));
        ADD_FAILURE() << "bad bytes taken";
    }
    catch (const ModellFehler& fehler)
    {
        EXPECT_NE(std::string(fehler.what()).find("from the given bytes: it has"),
                  std::string::npos)
            << fehler.what();
    }
}

// The tables are read in place: bytes that start off the boundary of their values are
// refused, not misread.
TEST(Modelldatei, BytesOffTheirBoundaryAreRefused)
{
    Bytes verschoben(Echt().size() + 1);
    std::memcpy(verschoben.data() + 1, Echt().data(), Echt().size());
    try
    {
        analyse::intern::PruefeModelldatei(verschoben.data() + 1, Echt().size(), "DATEI");
        ADD_FAILURE() << "taken";
    }
    catch (const ModellFehler& fehler)
    {
        EXPECT_STREQ(fehler.what(), "Cannot load the language model from DATEI: its bytes do "
                                    "not start on a boundary of 8");
    }
}

TEST(Modelldatei, TheFirstUseFromManyThreadsLoadsOnce)
{
    std::vector<const analyse::intern::Sprachmodell*> gefunden(8);
    std::vector<std::thread> faeden;
    for (std::size_t i = 0; i < gefunden.size(); ++i)
        faeden.emplace_back(
            [&gefunden, i]
            {
                gefunden[i] = &analyse::intern::Sprachmodell::Von(i % 2 ? Sprache::Deutsch
                                                                        : Sprache::Englisch);
            });
    for (auto& faden : faeden)
        faden.join();
    const std::set<const analyse::intern::Sprachmodell*> verschieden(gefunden.begin(),
                                                                     gefunden.end());
    EXPECT_EQ(verschieden.size(), 2u);
}

TEST(Modelldatei, TheEnvironmentNamesAnotherFile)
{
    const char* gesetzt = std::getenv("KRYPTO_SPRACHMODELL");
    const std::string vorher = gesetzt != nullptr ? gesetzt : "";
    ::unsetenv("KRYPTO_SPRACHMODELL");
    const std::string neben = analyse::Modellpfad();
    EXPECT_TRUE(neben.ends_with("/tests/analyse/../share/kryptographie/sprachmodell.bin")) << neben;
    ::setenv("KRYPTO_SPRACHMODELL", "/anderswo/modell.bin", 1);
    EXPECT_EQ(analyse::Modellpfad(), "/anderswo/modell.bin");
    ::setenv("KRYPTO_SPRACHMODELL", "", 1);
    EXPECT_EQ(analyse::Modellpfad(), neben);
    if (gesetzt != nullptr)
        ::setenv("KRYPTO_SPRACHMODELL", vorher.c_str(), 1);
    else
        ::unsetenv("KRYPTO_SPRACHMODELL");
}

} // namespace
