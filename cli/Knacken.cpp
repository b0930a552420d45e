#include "Knacken.h"

#include "Analyse.h"
#include "Knackerliste.h"
#include "Textdatei.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

using analyse::Methode;
using analyse::Sprache;

// The most input analyse and knacke hold, 32 times what the window can load.
constexpr qint64 kHoechstensEingabe = qint64{256} << 20;

struct Aufruf
{
    std::vector<std::string> worte; // the method (knacke), then EINGABE
    bool json = false;
    bool utf8 = false;
    std::optional<Sprache> sprache;
    std::optional<analyse::RSASchluessel> schluessel; // --schluessel e,n
    bool hilfe = false;
};

Aufruf LiesKnackaufruf(Argumente argumente, bool mitSprache)
{
    Aufruf aufruf;
    std::vector<Option> optionen = {
        {"--json", 0, [&](const std::string&) { aufruf.json = true; }},
        {"--utf8", 0, [&](const std::string&) { aufruf.utf8 = true; }},
        {"--help", 'h', [&](const std::string&) { aufruf.hilfe = true; }},
    };
    if (mitSprache)
        optionen.push_back({"--sprache", 0,
                            [&](const std::string& wert)
                            {
                                if (wert == "auto")
                                    aufruf.sprache.reset();
                                else if (const auto sprache = analyse::Sprachcode(wert))
                                    aufruf.sprache = sprache;
                                else
                                    throw Aufruffehler("unbekannte Sprache »" + wert +
                                                       "« (de, en oder auto)");
                            },
                            " braucht de, en oder auto"});
    if (mitSprache)
        optionen.push_back({"--schluessel", 0,
                            [&](const std::string& wert)
                            {
                                analyse::RSASchluessel schluessel;
                                try
                                {
                                    LiesZahlenpaar(wert, schluessel.e, schluessel.n);
                                }
                                catch (const ChiffreFehler& fehler)
                                {
                                    throw Aufruffehler("--schluessel: " + fehler.Meldung());
                                }
                                aufruf.schluessel = schluessel;
                            },
                            " braucht den öffentlichen Schlüssel e,n"});
    aufruf.worte = LiesAufruf(argumente, optionen);
    return aufruf;
}

std::string Lokal(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

std::string Utf8(std::string_view windows1252)
{
    return AusWindows1252(windows1252).toUtf8().toStdString();
}

void Ausgeben(const std::string& text)
{
    SchreibeAlles(STDOUT_FILENO, text);
}

// The most of a stream krypto holds while it looks for a full sample: what the window's pane
// can take. Beyond it a stream is read on only to find its end or the bound above.
constexpr qint64 kHoechstensGehalten = qint64{8} << 20;

// Whether bytes read from a stream already give the breakers all they look at (see
// analyse::Stichprobe): enough letters, or a number list's numbers.
bool StichprobeVoll(const QByteArray& bytes)
{
    uint64_t buchstaben = 0, zeilen = 0;
    for (const char c : bytes)
    {
        const auto u = static_cast<unsigned char>(c);
        buchstaben += (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ? 1U : 0U;
        zeilen += u == '\n' ? 1U : 0U;
    }
    if (buchstaben >= analyse::kStichprobeBuchstaben)
        return true;
    if (buchstaben > 0)
        return static_cast<uint64_t>(bytes.size()) >= analyse::kStichprobeZeichen;
    return zeilen > static_cast<uint64_t>(analyse::kStichprobeZahlen);
}

struct Eingabe
{
    std::vector<std::string> zeilen;
    // A stream (pipe, device) read only as far as the analysis needs: its characters.
    std::optional<uint64_t> nurAnfang;
};

// The input's lines as Windows-1252 bytes, cut as the window's Open cuts a file. A regular
// file is read whole; a stream only until the search has all it looks at, since it may
// never end.
Eingabe LiesEingabe(const std::string& pfad, bool utf8)
{
    QFile datei;
    const bool standard = pfad.empty() || pfad == "-";
    const QString name = QString::fromLocal8Bit(pfad);
    if (standard && StandardstromGeschlossen(STDIN_FILENO))
        throw std::runtime_error("Stream read error");
    if (standard ? !datei.open(stdin, QIODevice::ReadOnly)
                 : QFileInfo(name).isDir() ||
                       (datei.setFileName(name), !datei.open(QIODevice::ReadOnly)))
        throw std::runtime_error("Cannot open file " + Lokal(QDir::toNativeSeparators(
                                                           QFileInfo(name).absoluteFilePath())));
    struct stat art
    {
    };
    const bool regulaer = ::fstat(datei.handle(), &art) == 0 && S_ISREG(art.st_mode);
    // A file is held whole (and its lines beside it); a stream that never gives a full
    // sample is held up to the pane's capacity and refused once it passes
    // kHoechstensEingabe.
    QByteArray bytes;
    qint64 gelesen = 0;
    bool ende = false;
    for (;;)
    {
        const QByteArray stueck = datei.read(regulaer ? qint64{1} << 20 : qint64{1} << 16);
        if (datei.error() != QFileDevice::NoError)
            throw std::runtime_error("Stream read error");
        if (stueck.isEmpty())
        {
            ende = true;
            break;
        }
        gelesen += stueck.size();
        if (regulaer || bytes.size() < kHoechstensGehalten)
            bytes.append(stueck);
        if (gelesen > kHoechstensEingabe)
            throw std::runtime_error("Input exceeds 256 MiB");
        if (!regulaer && bytes.size() < kHoechstensGehalten && StichprobeVoll(bytes))
            break;
    }
    if (bytes.size() > kHoechstensGehalten && !regulaer)
        bytes.truncate(kHoechstensGehalten);
    // A stream cut off within a line keeps that line's beginning.
    QString text;
    if (utf8)
        text = TextAusUtf8({bytes.constData(), static_cast<std::size_t>(bytes.size())});
    else
        text = TextAusDatei(bytes);
    Eingabe eingabe;
    if (!ende || gelesen > bytes.size())
        eingabe.nurAnfang = static_cast<uint64_t>(text.size());
    if (text.isEmpty())
        return eingabe;
    for (const auto& zeile : QStringView(text).split(u'\n'))
        eingabe.zeilen.push_back(NachWindows1252(zeile));
    // As in a pane: a text that ends with a line break has no line after it.
    if (eingabe.zeilen.back().empty())
        eingabe.zeilen.pop_back();
    return eingabe;
}

// Says on the error stream that only the beginning of a stream was read.
void MeldeAnfang(const Eingabe& eingabe)
{
    if (!eingabe.nurAnfang)
        return;
    const std::string text = "krypto: nur die ersten " + std::to_string(*eingabe.nurAnfang) +
                             " Zeichen gelesen und untersucht (die Eingabe ist keine Datei)\n";
    try
    {
        SchreibeAlles(STDERR_FILENO,
                      Lokal(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
    }
    catch (const std::runtime_error&)
    {
        // Nowhere to say it; the result stands.
    }
}

std::string JsonText(std::string_view utf8)
{
    std::string aus = "\"";
    for (const char c : utf8)
    {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            aus.append("\\").push_back(c);
        else if (c == '\n')
            aus.append("\\n");
        else if (c == '\r')
            aus.append("\\r");
        else if (c == '\t')
            aus.append("\\t");
        else if (u < 0x20 || u == 0x7F)
        {
            char puffer[8];
            std::snprintf(puffer, sizeof puffer, "\\u%04x", u);
            aus.append(puffer);
        }
        else
            aus.push_back(c);
    }
    aus.push_back('"');
    return aus;
}

std::string JsonZahl(double wert)
{
    if (!std::isfinite(wert))
        return "null";
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%.6g", wert);
    return puffer;
}

std::string Verbunden(const std::vector<std::string>& zeilen)
{
    std::string text;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
    {
        if (i > 0)
            text.push_back('\n');
        text.append(zeilen[i]);
    }
    return text;
}

std::string Sprachname(Sprache sprache)
{
    return sprache == Sprache::Deutsch ? "Deutsch" : "Englisch";
}

// A number in the German report: a decimal comma, as the window shows it.
std::string Zahl(double wert, int stellen)
{
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, wert);
    std::string text = puffer;
    for (char& zeichen : text)
        if (zeichen == '.')
            zeichen = ',';
    return text;
}

constexpr std::string_view kAnalysehilfe =
    "Aufruf: krypto analyse [OPTION]... [EINGABE]\n"
    "Zeigt die Buchstabenhäufigkeiten von EINGABE (A–Z nach dem Großschreiben; Umlaute,\n"
    "ß und alle Zeichen ab 128 zählen nicht), den Koinzidenzindex, χ² gegen Deutsch und\n"
    "Englisch und das vermutete Verfahren.\n"
    "\n"
    "      --json     ein JSON-Objekt (UTF-8) statt des Berichts\n"
    "      --utf8     EINGABE in UTF-8 statt Windows-1252\n"
    "  -h, --help     diese Hilfe anzeigen und beenden\n"
    "\n"
    "Ohne EINGABE oder mit - liest krypto die Standardeingabe.\n";

constexpr std::string_view kKnackhilfe =
    "Aufruf: krypto knacke VERFAHREN [OPTION]... [EINGABE]\n"
    "Sucht den Schlüssel, mit dem EINGABE verschlüsselt wurde (auto: auch das Verfahren),\n"
    "und gibt ihn mit der Entschlüsselung des ganzen Textes aus. »sicher« heißt: lang\n"
    "genug und klar vor jeder anderen Lösung; kurze Texte heißen »zu kurz«.\n"
    "VERFAHREN: auto, caesar, schluesselwort, substitution (beliebiges Alphabet), vigenere,\n"
    "schleppnetz, rsa (ohne Schlüssel als Ersetzung der Zeichencodes; mit --schluessel\n"
    "durch Faktorisieren von n), rsa-faktoren, rsa-woerterbuch (alle Codes 0–255 mit dem\n"
    "öffentlichen Schlüssel verschlüsseln und nachschlagen).\n"
    "\n"
    "      --sprache=de|en|auto  die Sprache des Klartexts (Vorgabe: auto)\n"
    "      --schluessel=e,n      RSA: der öffentliche Schlüssel\n"
    "      --json     ein JSON-Objekt (UTF-8) statt des Berichts: methode, schluessel,\n"
    "                 schluessellaenge, sprache, sicher, klartext, kandidaten; plaetze\n"
    "                 (Schleppnetz: je Schlüsselbuchstabe position, buchstaben, der beste\n"
    "                 zuerst, mit bewertungen und abstaende, und die stellen [Zeile, Spalte]\n"
    "                 des Klartexts, die er entscheidet, alles ab 0), frei (Positionen,\n"
    "                 die kein Zeichen entscheiden), gleichwertig (Schlüssel, die denselben\n"
    "                 Klartext geben); bei Vigenère nur, wo frei oder gleichwertig etwas\n"
    "                 enthält\n"
    "      --utf8     EINGABE in UTF-8 statt Windows-1252\n"
    "  -h, --help     diese Hilfe anzeigen und beenden\n"
    "\n"
    "Beispiele:\n"
    "  krypto knacke auto geheim.txt\n"
    "  krypto knacke vigenere --sprache en --json geheim.txt\n"
    "  krypto knacke rsa --schluessel 5,299 zahlen.txt\n";

// The RSA attack's findings as JSON members, after a comma; nothing for the letter ciphers.
std::string RSAJson(const analyse::Ergebnis& ergebnis)
{
    if (!ergebnis.rsa)
        return {};
    const analyse::RSABefund& b = *ergebnis.rsa;
    std::string aus = ", \"rsa\": {";
    if (ergebnis.methode == Methode::RSA)
    {
        aus += "\"zeilenende\": " + std::to_string(b.zeilenende) + ", \"zuordnung\": [";
        for (std::size_t i = 0; i < b.zuordnung.size(); ++i)
            aus += std::string(i ? ", " : "") +
                   "{\"zahl\": " + std::to_string(b.zuordnung[i].first) +
                   ", \"code\": " + std::to_string(b.zuordnung[i].second) + "}";
        aus += "], \"gefunden\": ";
        if (!b.gefunden)
            return aus + "null}";
        auto codes = [](const std::vector<unsigned char>& liste)
        {
            std::string text = "[";
            for (std::size_t i = 0; i < liste.size(); ++i)
                text += (i ? ", " : "") + std::to_string(liste[i]);
            return text + "]";
        };
        aus += "{\"e\": " + std::to_string(b.schluessel.e) +
               ", \"n\": " + std::to_string(b.schluessel.n) + ", \"p\": " + std::to_string(b.p) +
               ", \"q\": " + std::to_string(b.q) + ", \"phi\": " + std::to_string(b.phi) +
               ", \"lambda\": " + std::to_string(b.lambda) +
               ", \"d\": " + (b.d != 0 ? std::to_string(b.d) : "null") +
               ", \"mehrdeutig\": " + (b.mehrdeutig ? "true" : "false") +
               ", \"ggt\": " + JsonText(b.ggt) + ", \"teilt\": " + std::to_string(b.teilt) +
               ", \"beziehungen\": " + std::to_string(b.beziehungen) + ", \"belege\": [";
        for (std::size_t i = 0; i < b.belege.size(); ++i)
            aus += std::string(i ? ", " : "") + "{\"links\": " + codes(b.belege[i].links) +
                   ", \"rechts\": " + codes(b.belege[i].rechts) +
                   ", \"differenz\": " + JsonText(b.belege[i].differenz) + "}";
        return aus + "]}}";
    }
    aus +=
        "\"e\": " + std::to_string(b.schluessel.e) + ", \"n\": " + std::to_string(b.schluessel.n);
    if (ergebnis.methode == Methode::RSAFaktoren)
        aus += ", \"p\": " + std::to_string(b.p) + ", \"q\": " + std::to_string(b.q) +
               ", \"phi\": " + std::to_string(b.phi) + ", \"d\": " + std::to_string(b.d) +
               ", \"schritte\": " + std::to_string(b.schritte);
    aus += std::string(", \"mehrdeutig\": ") + (b.mehrdeutig ? "true" : "false") +
           ", \"unbekannt\": [";
    for (std::size_t i = 0; i < b.unbekannt.size(); ++i)
        aus += std::string(i ? ", " : "") + std::to_string(b.unbekannt[i]);
    return aus + "]}";
}

// c(a)·c(b), the numbers of the codes a, b, for the explanation.
std::string Produkt(const std::vector<unsigned char>& codes)
{
    std::string text;
    for (const unsigned char c : codes)
    {
        if (!text.empty())
            text += "·";
        text += "c(" +
                (c == 13    ? std::string("Zeilenende")
                 : c == ' ' ? std::string("Leerzeichen")
                 : c < 32   ? std::to_string(c)
                            : Utf8(std::string(1, static_cast<char>(c)))) +
                ")";
    }
    return text;
}

// How the numbers alone gave the key away.
std::string RSAHerleitung(const analyse::RSABefund& b)
{
    std::string text = "Der Modul aus den Zahlen: RSA ist multiplikativ, c(x) = x^e mod n";
    for (const analyse::RSAModulbeleg& beleg : b.belege)
        text += "\nn teilt " + Produkt(beleg.links) + " − " + Produkt(beleg.rechts) + " = " +
                beleg.differenz;
    text += "\nggT = " + b.ggt + "; n = " + std::to_string(b.schluessel.n) + " teilt " +
            std::to_string(b.teilt) + " von " + std::to_string(b.beziehungen) +
            " solchen Differenzen\nn = p · q = " + std::to_string(b.p) + " · " +
            std::to_string(b.q) + ", λ = kgV(p − 1, q − 1) = " + std::to_string(b.lambda) +
            "\ne = " + std::to_string(b.schluessel.e) +
            " (mod λ), aus diskreten Logarithmen der Zahlen modulo p und q";
    if (b.d != 0)
        text += "\nφ = (p − 1) · (q − 1) = " + std::to_string(b.phi) +
                ", d = " + std::to_string(b.d) + " (e · d ≡ 1 mod φ)";
    text += b.mehrdeutig ? "\nDer Schlüssel kehrt sich nicht um: Zahlen mehrerer Codes sind "
                           "nach ihrer Stellung geraten"
                         : "\nJede Zahl des Texts ist Code^e mod n genau eines Codes";
    return text;
}

// What the RSA attack found, for the report after "Schlüssel: ".
std::string RSABericht(const analyse::Ergebnis& ergebnis)
{
    const analyse::RSABefund& b = *ergebnis.rsa;
    if (ergebnis.methode == Methode::RSAFaktoren)
        return " (privater Schlüssel d,n)\nn = p · q = " + std::to_string(b.p) + " · " +
               std::to_string(b.q) + " (" + std::to_string(b.schritte) +
               " Probedivisionen)\nφ = (p − 1) · (q − 1) = " + std::to_string(b.phi) +
               "\nd = " + std::to_string(b.d) + " (e · d ≡ 1 mod φ)";
    if (ergebnis.methode == Methode::RSAWoerterbuch)
    {
        std::string text = "keiner nötig: die Codes 0–255 mit (" + std::to_string(b.schluessel.e) +
                           "," + std::to_string(b.schluessel.n) +
                           ") verschlüsselt und nachgeschlagen";
        if (b.mehrdeutig)
            text += "\nAchtung: der Schlüssel gibt mehreren Codes dieselbe Zahl; sie stehen als ?";
        if (!b.unbekannt.empty())
            text += "\nAchtung: " + std::to_string(b.unbekannt.size()) +
                    " Zahlen verschlüsselt kein Code; sie stehen als ?";
        return text;
    }
    if (!b.gefunden)
        return "keiner: die Zahlen als feste Ersetzung der Zeichencodes gelöst (Zeilenende " +
               std::to_string(b.zeilenende) +
               "); Groß- und Satzzeichen nach ihrer Stellung geraten";
    return (b.d != 0 ? " (privater Schlüssel d,n, aus den Zahlen allein)" : " keiner") +
           std::string("\n") + RSAHerleitung(b);
}

// The places as JSON members, after a comma: the key letters' rivals and what each decides
// (positions from 0), the free key positions and the keys that read alike. Schleppnetz has
// them always; another answer only where a key letter is free or another key reads alike.
std::string PlatzJson(const analyse::Ergebnis& ergebnis,
                      const std::vector<analyse::Schluesselplatz>& plaetze)
{
    if (ergebnis.methode != Methode::Schleppnetz && ergebnis.freiePositionen.empty() &&
        ergebnis.gleichwertig.empty())
        return {};
    std::string aus = ", \"plaetze\": [";
    for (std::size_t i = 0; i < plaetze.size(); ++i)
    {
        const analyse::Schluesselplatz& platz = plaetze[i];
        std::string buchstaben, bewertungen, abstaende, stellen;
        for (std::size_t k = 0; k < platz.buchstaben.size(); ++k)
        {
            const std::string komma = k ? ", " : "";
            buchstaben += komma + JsonText(std::string(1, platz.buchstaben[k].buchstabe));
            bewertungen += komma + JsonZahl(platz.buchstaben[k].bewertung);
            abstaende += komma + JsonZahl(platz.buchstaben[k].abstand);
        }
        for (std::size_t k = 0; k < platz.stellen.size(); ++k)
            stellen += std::string(k ? ", " : "") + "[" + std::to_string(platz.stellen[k].zeile) +
                       ", " + std::to_string(platz.stellen[k].spalte) + "]";
        aus += std::string(i ? ", " : "") + "{\"position\": " + std::to_string(platz.position) +
               ", \"buchstaben\": [" + buchstaben + "], \"bewertungen\": [" + bewertungen +
               "], \"abstaende\": [" + abstaende + "], \"stellen\": [" + stellen +
               "], \"frei\": " + (platz.Frei() ? "true" : "false") + "}";
    }
    aus += "], \"frei\": [";
    for (std::size_t i = 0; i < ergebnis.freiePositionen.size(); ++i)
        aus += std::string(i ? ", " : "") + std::to_string(ergebnis.freiePositionen[i]);
    aus += "], \"gleichwertig\": [";
    for (std::size_t i = 0; i < ergebnis.gleichwertig.size(); ++i)
        aus += std::string(i ? ", " : "") + JsonText(Utf8(ergebnis.gleichwertig[i]));
    return aus + "]";
}

// The same for the report, in lines after "Sicherheit: …", places counted from 1.
std::string PlatzBericht(const analyse::Ergebnis& ergebnis,
                         const std::vector<analyse::Schluesselplatz>& plaetze)
{
    std::string aus;
    for (const analyse::Schluesselplatz& platz : plaetze)
    {
        if (!platz.Unentschieden())
            continue;
        std::string rivalen;
        for (std::size_t k = 1; k < platz.buchstaben.size(); ++k)
            rivalen += std::string(k > 1 ? ", " : "") + platz.buchstaben[k].buchstabe + " (−" +
                       Zahl(platz.buchstaben[k].abstand, 1) + ")";
        aus += "Unentschieden: Schlüsselbuchstabe " + std::to_string(platz.position + 1) + " " +
               platz.buchstaben.front().buchstabe + ", fast so gut " + rivalen + "; entscheidet";
        int32_t zeile = -1;
        for (const analyse::Textstelle& stelle : platz.stellen)
        {
            if (stelle.zeile != zeile)
                aus += std::string(zeile < 0 ? "" : ";") + " Zeile " +
                       std::to_string(stelle.zeile + 1) + " Spalte";
            else
                aus += ",";
            aus += " " + std::to_string(stelle.spalte + 1);
            zeile = stelle.zeile;
        }
        aus += "\n";
    }
    for (const int position : ergebnis.freiePositionen)
        aus += "Frei: Schlüsselbuchstabe " + std::to_string(position + 1) +
               " entscheidet kein Zeichen; jeder Buchstabe dort gibt denselben Klartext\n";
    if (!ergebnis.gleichwertig.empty())
    {
        aus += "Denselben Klartext geben auch:";
        for (const std::string& schluessel : ergebnis.gleichwertig)
            aus += " " + Utf8(schluessel);
        aus += "\n";
    }
    return aus;
}

std::string Eingabepfad(const Aufruf& aufruf, std::size_t erstes)
{
    if (aufruf.worte.size() > erstes + 1)
        throw Aufruffehler("zu viele Dateien: " + aufruf.worte[erstes + 1]);
    return aufruf.worte.size() > erstes ? aufruf.worte[erstes] : std::string();
}

} // namespace

int AnalyseBefehl(Argumente argumente)
{
    const Aufruf aufruf = LiesKnackaufruf(argumente, false);
    if (aufruf.hilfe)
    {
        Ausgeben(std::string(kAnalysehilfe));
        return 0;
    }
    const Eingabe eingabe = LiesEingabe(Eingabepfad(aufruf, 0), aufruf.utf8);
    MeldeAnfang(eingabe);
    const Zeilenpuffer text(eingabe.zeilen);
    const analyse::Statistik statistik = analyse::Zaehle(text);
    const analyse::Erkennung erkennung = analyse::ErkenneMethode(text);
    const bool sicher = erkennung.ergebnis.sicherheit == analyse::Sicherheit::Sicher;
    const double de = analyse::Referenzkoinzidenz(Sprache::Deutsch);
    const double en = analyse::Referenzkoinzidenz(Sprache::Englisch);
    const double chiDe = analyse::ChiQuadrat(statistik, Sprache::Deutsch);
    const double chiEn = analyse::ChiQuadrat(statistik, Sprache::Englisch);
    std::string aus;
    if (aufruf.json)
    {
        aus = "{\"buchstaben\": " + std::to_string(statistik.buchstaben) +
              ", \"zeichen\": " + std::to_string(statistik.zeichen) +
              ", \"zeilen\": " + std::to_string(statistik.zeilen) + ", \"anzahl\": {";
        for (int i = 0; i < 26; ++i)
            aus += std::string(i ? ", " : "") + "\"" + static_cast<char>('A' + i) +
                   "\": " + std::to_string(statistik.anzahl[static_cast<std::size_t>(i)]);
        aus += "}, \"koinzidenzindex\": " + JsonZahl(statistik.koinzidenzindex) +
               ", \"referenz\": {\"de\": " + JsonZahl(de) + ", \"en\": " + JsonZahl(en) +
               ", \"zufall\": " + JsonZahl(analyse::kZufallskoinzidenz) +
               "}, \"chiquadrat\": {\"de\": " + JsonZahl(chiDe) + ", \"en\": " + JsonZahl(chiEn) +
               "}, \"methode\": " + JsonText(analyse::Methodenkuerzel(erkennung.methode)) +
               ", \"sprache\": " +
               JsonText(erkennung.ergebnis.kandidaten.empty()
                            ? ""
                            : analyse::Sprachkuerzel(erkennung.ergebnis.sprache)) +
               ", \"sicher\": " + (sicher ? "true" : "false") + "}\n";
        Ausgeben(aus);
        return 0;
    }
    aus = "Buchstaben: " + std::to_string(statistik.buchstaben) + " (von " +
          std::to_string(statistik.zeichen) + " Zeichen in " + std::to_string(statistik.zeilen) +
          " Zeilen)\n";
    aus += "Koinzidenzindex: " + Zahl(statistik.koinzidenzindex, 4) + " (Deutsch " + Zahl(de, 4) +
           ", Englisch " + Zahl(en, 4) + ", Zufall " + Zahl(analyse::kZufallskoinzidenz, 4) + ")\n";
    aus += "χ² gegen Deutsch: " + Zahl(chiDe, 1) + ", gegen Englisch: " + Zahl(chiEn, 1) + "\n";
    aus += "Buchstabe  Anzahl  Anteil  Deutsch  Englisch\n";
    const auto& anteileDe = analyse::Referenzanteile(Sprache::Deutsch);
    const auto& anteileEn = analyse::Referenzanteile(Sprache::Englisch);
    for (std::size_t i = 0; i < 26; ++i)
    {
        char zeile[96];
        std::snprintf(zeile, sizeof zeile, "    %c     %6llu  %5s %%  %5s %%  %5s %%\n",
                      static_cast<char>('A' + i),
                      static_cast<unsigned long long>(statistik.anzahl[i]),
                      Zahl(100 * statistik.anteil[i], 1).c_str(),
                      Zahl(100 * anteileDe[i], 1).c_str(), Zahl(100 * anteileEn[i], 1).c_str());
        aus += zeile;
    }
    aus += "Vermutetes Verfahren: " + std::string(analyse::Methodenname(erkennung.methode));
    if (!erkennung.ergebnis.kandidaten.empty())
        aus += " (" + std::string(analyse::Sicherheitstext(erkennung.ergebnis.sicherheit)) + ", " +
               Sprachname(erkennung.ergebnis.sprache) + ")";
    aus += "\n";
    Ausgeben(Lokal(QString::fromUtf8(aus.data(), static_cast<qsizetype>(aus.size()))));
    return 0;
}

int KnackeBefehl(Argumente argumente)
{
    const Aufruf aufruf = LiesKnackaufruf(argumente, true);
    if (aufruf.hilfe)
    {
        Ausgeben(std::string(kKnackhilfe));
        return 0;
    }
    std::string verfahren = "auto";
    for (const analyse::Knacker* knacker : analyse::Knackerliste())
        verfahren += ", " + std::string(knacker->Kuerzel());
    if (aufruf.worte.empty())
        throw Aufruffehler("das Verfahren fehlt (" + verfahren + ")");
    Methode methode = Methode::Unbekannt;
    if (aufruf.worte[0] != "auto")
    {
        const analyse::Knacker* knacker = analyse::FindeKnacker(aufruf.worte[0]);
        if (knacker == nullptr)
            throw Aufruffehler("unbekanntes Verfahren »" + aufruf.worte[0] + "« (" + verfahren +
                               ")");
        methode = knacker->Art();
        // "rsa" with the public key breaks it completely: by factoring n.
        if (methode == Methode::RSA && aufruf.schluessel)
            methode = Methode::RSAFaktoren;
        if ((methode == Methode::RSAFaktoren || methode == Methode::RSAWoerterbuch) &&
            !aufruf.schluessel)
            throw Aufruffehler(aufruf.worte[0] + " braucht --schluessel e,n");
    }
    const Eingabe eingabe = LiesEingabe(Eingabepfad(aufruf, 1), aufruf.utf8);
    MeldeAnfang(eingabe);
    const auto& zeilen = eingabe.zeilen;
    analyse::Optionen optionen;
    optionen.sprache = aufruf.sprache;
    optionen.rsaSchluessel = aufruf.schluessel;
    const Zeilenpuffer ganz(zeilen);
    const analyse::Knacker* gewaehlt = analyse::FindeKnacker(methode);
    if (gewaehlt != nullptr && !gewaehlt->Antwortet(analyse::Form(ganz), optionen))
        throw std::runtime_error(gewaehlt->Antwortet(analyse::Textform{true, {}}, optionen)
                                     ? "Der Text ist keine RSA-Zahlenliste"
                                     : "Der Text ist eine RSA-Zahlenliste; dafür: krypto knacke "
                                       "rsa [--schluessel e,n]");
    const analyse::Ergebnis ergebnis = analyse::Knacke(ganz, methode, optionen);
    const std::vector<analyse::Schluesselplatz>& plaetze = ergebnis.plaetze;
    const bool rsa = ergebnis.rsa.has_value();
    if (ergebnis.kandidaten.empty())
        throw std::runtime_error(rsa ? "Die RSA-Zahlenliste ist zu kurz, um sie ohne Schlüssel zu "
                                       "lösen; mit --schluessel e,n gelingt es"
                                     : "Der Text enthält keinen Buchstaben");
    const analyse::Kandidat& bester = ergebnis.kandidaten.front();
    // A long text's best plaintext is already the whole text's.
    const std::vector<std::string> klartext =
        ergebnis.gekuerzt ? bester.klartext : analyse::Klartext(ganz, ergebnis);
    const bool sicher = ergebnis.sicherheit == analyse::Sicherheit::Sicher;
    std::string aus;
    if (aufruf.json)
    {
        aus = "{\"methode\": " + JsonText(analyse::Methodenkuerzel(ergebnis.methode)) +
              ", \"schluessel\": " + JsonText(Utf8(bester.schluessel)) +
              ", \"schluessellaenge\": " + std::to_string(ergebnis.schluessellaenge) +
              ", \"sprache\": " + JsonText(analyse::Sprachkuerzel(ergebnis.sprache)) +
              ", \"sicher\": " + (sicher ? "true" : "false") +
              ", \"klartext\": " + JsonText(Utf8(Verbunden(klartext))) + RSAJson(ergebnis) +
              ", \"kandidaten\": [";
        for (std::size_t i = 0; i < ergebnis.kandidaten.size(); ++i)
            aus += std::string(i ? ", " : "") +
                   "{\"schluessel\": " + JsonText(Utf8(ergebnis.kandidaten[i].schluessel)) +
                   ", \"bewertung\": " + JsonZahl(ergebnis.kandidaten[i].bewertung) + "}";
        aus += "]" + PlatzJson(ergebnis, plaetze) + "}\n";
        Ausgeben(aus);
        return 0;
    }
    std::string bericht = "Verfahren: " + std::string(analyse::Methodenname(ergebnis.methode)) +
                          "\nSprache: " + Sprachname(ergebnis.sprache) +
                          "\nSchlüssel: " + Utf8(bester.schluessel);
    if (rsa)
        bericht += RSABericht(ergebnis);
    else if (ergebnis.methode != Methode::Caesar)
        bericht += " (Länge " + std::to_string(ergebnis.schluessellaenge) + ")";
    if (!bester.wort.empty())
        bericht += ", aus dem Wort " + Utf8(bester.wort);
    if (!bester.alphabet.empty())
        bericht += "\nAlphabet: " + bester.alphabet;
    bericht += "\nSicherheit: " + std::string(analyse::Sicherheitstext(ergebnis.sicherheit)) +
               "\n" + PlatzBericht(ergebnis, plaetze) + "Kandidaten:\n";
    for (std::size_t i = 0; i < ergebnis.kandidaten.size(); ++i)
    {
        const auto& kandidat = ergebnis.kandidaten[i];
        std::string erste = kandidat.klartext.empty() ? "" : kandidat.klartext.front();
        if (erste.size() > 40)
            erste.resize(40);
        bericht += "  " + std::to_string(i + 1) + ". " + Utf8(kandidat.schluessel) + "  " +
                   Zahl(kandidat.bewertung, 3) + "  " + Utf8(erste) + "\n";
    }
    bericht += "\n" + Utf8(Verbunden(klartext)) + "\n";
    Ausgeben(Lokal(QString::fromUtf8(bericht.data(), static_cast<qsizetype>(bericht.size()))));
    return 0;
}
