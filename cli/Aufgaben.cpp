#include "Aufgaben.h"

#include "Aufgabensatz.h"
#include "Blaetter.h"
#include "Druck.h"
#include "Pruefcode.h"
#include "Texte.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <unistd.h>

namespace
{

using Argumente = std::span<char* const>;

class Aufruffehler : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

void Ausgeben(FILE* strom, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), strom);
    std::fflush(strom);
}

void Melde(const QString& text)
{
    Ausgeben(stderr, QStringLiteral("krypto: ") + text + u'\n');
}

int Aufruffehlermeldung(const QString& text, const char* befehl)
{
    Melde(text);
    Ausgeben(stderr, QStringLiteral("Weitere Informationen mit »krypto %1 --help«.\n")
                         .arg(QLatin1StringView(befehl)));
    return 2;
}

QString Argument(const char* text)
{
    return QString::fromLocal8Bit(text);
}

const QString kAufgabenhilfe = QStringLiteral(
    "Aufruf: krypto aufgaben (--klasse DATEI | --anzahl N) [OPTION]... AUFGABE...\n"
    "Erstellt Arbeitsblätter, für jeden Schüler mit eigenen Texten und Schlüsseln, dazu\n"
    "die Lösungen für die Lehrkraft: NAME-blaetter.pdf (eine Seite je Schüler, mit einem\n"
    "Prüfcode je Aufgabe), NAME-loesungen.pdf, beide auch als HTML, und NAME.csv (Name,\n"
    "Aufgabe, Schlüssel, Prüfcode, Klartext, Chiffretext). Jede Aufgabe zum Knacken hat\n"
    "der Knacker des Programms vorher sicher geknackt.\n"
    "\n"
    "AUFGABE ist VERFAHREN:ART oder VERFAHREN:knacken:HINWEIS,...\n"
    "  VERFAHREN   caesar, schluesselwort, vigenere, schleppnetz, rsa\n"
    "  ART         verschluesseln (Klartext und Schlüssel gegeben),\n"
    "              entschluesseln (Chiffretext und Schlüssel gegeben),\n"
    "              knacken (nur der Chiffretext), schluessel (nur rsa: p, q und e\n"
    "              gegeben, n, φ und d gesucht, dann eine kurze Zahlenliste)\n"
    "  HINWEIS     methode (nennt das Verfahren), laenge (die Länge des\n"
    "              Schlüsselworts), wort (ein Wort, das im Klartext vorkommt)\n"
    "\n"
    "  -k, --klasse=DATEI   die Namen, einer je Zeile (UTF-8 oder Windows-1252)\n"
    "  -n, --anzahl=N       N Blätter ohne Namen (1 bis 500)\n"
    "      --saat=ZAHL      dieselbe Saat gibt denselben Satz; ohne sie wählt krypto\n"
    "                       eine und nennt sie\n"
    "      --texte=DATEI    eigene Texte statt der mitgelieferten, durch Leerzeilen\n"
    "                       getrennt (UTF-8 oder Windows-1252)\n"
    "      --titel=TEXT     die Überschrift der Blätter (Vorgabe: Geheimschriften)\n"
    "      --datum=TT.MM.JJJJ  das Datum auf den Blättern (Vorgabe: heute)\n"
    "  -o, --ausgabe=NAME   der Anfang der Dateinamen, auch mit Ordner (Vorgabe:\n"
    "                       aufgaben)\n"
    "  -h, --help           diese Hilfe anzeigen und beenden\n"
    "\n"
    "Die Texte werden in Großbuchstaben geschrieben, Umlaute als AE, OE, UE, SS;\n"
    "Vigenère und Schleppnetz ohne Leerzeichen, in Fünfergruppen.\n"
    "\n"
    "Beispiel:\n"
    "  krypto aufgaben --klasse 7b.txt --saat 42 -o 7b caesar:entschluesseln \\\n"
    "      vigenere:knacken:methode,laenge schluesselwort:knacken:wort rsa:schluessel\n");

const QString kPruefhilfe = QStringLiteral(
    "Aufruf: krypto pruefe CODE [LÖSUNG...|-]\n"
    "Sagt, ob LÖSUNG zum Prüfcode CODE einer Aufgabe passt, ohne die Lösung zu\n"
    "verraten. Bei den Buchstabenverfahren zählen nur die Buchstaben (groß oder klein,\n"
    "Ä wie AE, Leerzeichen und Satzzeichen nicht), bei RSA der Text selbst. Mehrere\n"
    "Wörter nach CODE bilden zusammen die Lösung; ohne LÖSUNG oder mit - liest krypto\n"
    "sie von der Standardeingabe.\n"
    "\n"
    "  -h, --help    diese Hilfe anzeigen und beenden\n"
    "\n"
    "Exit-Status: 0 die Lösung passt, 1 sie passt nicht, 2 bei einem falschen Aufruf.\n"
    "\n"
    "Beispiel:\n"
    "  krypto pruefe K7F3QX \"Der Kaiser schickte Briefe\"\n");

struct Aufgabenaufruf
{
    std::optional<QString> klasse;
    std::optional<int> anzahl;
    std::optional<uint64_t> saat;
    std::optional<QString> texte;
    std::optional<QString> titel;
    std::optional<QDate> datum;
    QString ausgabe = QStringLiteral("aufgaben");
    QStringList aufgaben;
    bool hilfe = false;
};

Aufgabenaufruf LiesAufgabenaufruf(Argumente argumente)
{
    Aufgabenaufruf aufruf;
    bool nurAufgaben = false;
    for (std::size_t i = 0; i < argumente.size(); ++i)
    {
        const std::string_view arg = argumente[i];
        if (nurAufgaben || !arg.starts_with('-'))
        {
            aufruf.aufgaben.append(Argument(argumente[i]));
            continue;
        }
        if (arg == "--")
        {
            nurAufgaben = true;
            continue;
        }
        if (arg == "-h" || arg == "--help")
        {
            aufruf.hilfe = true;
            continue;
        }
        // --name=WERT, --name WERT, -x WERT, -xWERT.
        std::string name;
        std::optional<std::string> wert;
        if (arg.starts_with("--"))
        {
            const std::size_t gleich = arg.find('=');
            name = std::string(arg.substr(0, gleich));
            if (gleich != std::string_view::npos)
                wert = std::string(arg.substr(gleich + 1));
        }
        else
        {
            name = std::string(arg.substr(0, 2));
            if (arg.size() > 2)
                wert = std::string(arg.substr(2));
        }
        static const std::pair<const char*, const char*> kurz[] = {
            {"-k", "--klasse"}, {"-n", "--anzahl"}, {"-o", "--ausgabe"}};
        for (const auto& [k, lang] : kurz)
            if (name == k)
                name = lang;
        static const char* const bekannt[] = {"--klasse", "--anzahl", "--saat", "--texte",
                                              "--titel",  "--datum",  "--ausgabe"};
        if (std::find_if(std::begin(bekannt), std::end(bekannt),
                         [&](const char* b) { return name == b; }) == std::end(bekannt))
            throw Aufruffehler("unbekannte Option " + std::string(arg));
        if (!wert)
        {
            if (i + 1 >= argumente.size())
                throw Aufruffehler("Option " + name + " braucht einen Wert");
            wert = argumente[++i];
        }
        const QString text = Argument(wert->c_str());
        if (name == "--klasse")
            aufruf.klasse = text;
        else if (name == "--texte")
            aufruf.texte = text;
        else if (name == "--titel")
            aufruf.titel = text;
        else if (name == "--ausgabe")
            aufruf.ausgabe = text;
        else if (name == "--anzahl")
        {
            bool ok = false;
            const int n = text.toInt(&ok);
            if (!ok || n < 1 || n > 500)
                throw Aufruffehler("--anzahl braucht eine Zahl von 1 bis 500, nicht »" +
                                   *wert + "«");
            aufruf.anzahl = n;
        }
        else if (name == "--saat")
        {
            bool ok = false;
            const qulonglong s = text.toULongLong(&ok);
            if (!ok)
                throw Aufruffehler("--saat braucht eine ganze Zahl ab 0, nicht »" + *wert + "«");
            aufruf.saat = s;
        }
        else if (name == "--datum")
        {
            const QDate datum = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
            if (!datum.isValid())
                throw Aufruffehler("--datum braucht ein Datum wie 24.12.2026, nicht »" + *wert +
                                   "«");
            aufruf.datum = datum;
        }
    }
    if (aufruf.hilfe)
        return aufruf;
    if (aufruf.klasse.has_value() == aufruf.anzahl.has_value())
        throw Aufruffehler("entweder --klasse DATEI oder --anzahl N angeben");
    if (aufruf.aufgaben.isEmpty())
        throw Aufruffehler("keine AUFGABE angegeben, z. B. caesar:entschluesseln");
    if (aufruf.ausgabe.isEmpty())
        throw Aufruffehler("--ausgabe braucht einen Namen");
    return aufruf;
}

QByteArray LiesDatei(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            ("Cannot open file " + QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath()))
                .toStdString());
    return datei.readAll();
}

int Aufgaben(Argumente argumente)
{
    const Aufgabenaufruf aufruf = LiesAufgabenaufruf(argumente);
    if (aufruf.hilfe)
    {
        Ausgeben(stdout, kAufgabenhilfe);
        return 0;
    }
    unterricht::Einstellungen einstellungen;
    for (const QString& aufgabe : aufruf.aufgaben)
    {
        try
        {
            einstellungen.arten.push_back(unterricht::LiesAufgabenart(aufgabe));
        }
        catch (const unterricht::Eingabefehler& fehler)
        {
            throw Aufruffehler(fehler.what());
        }
    }
    if (aufruf.klasse)
    {
        einstellungen.namen = unterricht::LiesNamensliste(LiesDatei(*aufruf.klasse));
        if (einstellungen.namen.isEmpty())
            throw unterricht::Eingabefehler("Die Namensliste " + aufruf.klasse->toStdString() +
                                            " enthält keinen Namen.");
    }
    else
        for (int i = 0; i < *aufruf.anzahl; ++i)
            einstellungen.namen.append(QString());
    if (aufruf.texte)
    {
        einstellungen.texte = unterricht::LiesTexte(LiesDatei(*aufruf.texte));
        if (einstellungen.texte.isEmpty())
            throw unterricht::Eingabefehler("Die Datei " + aufruf.texte->toStdString() +
                                            " enthält keinen Text.");
    }
    if (aufruf.titel)
        einstellungen.titel = *aufruf.titel;
    einstellungen.datum = aufruf.datum.value_or(QDate::currentDate());
    einstellungen.saat = aufruf.saat.value_or(QRandomGenerator::system()->bounded(1000000u));

    // Fonts and the PDF writer need a GUI application; it never shows a window, and what Qt
    // says about its platform (no runtime folder and the like) is no news for the teacher.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType art, const QMessageLogContext&, const QString& text)
                           {
                               if (art == QtCriticalMsg || art == QtFatalMsg)
                                   Melde(text);
                           });
    static int argc = 1;
    static char name[] = "krypto";
    static char* argv[] = {name, nullptr};
    QGuiApplication anwendung(argc, argv);

    const unterricht::Satz satz = unterricht::ErzeugeSatz(einstellungen);
    const QStringList dateien = unterricht::SchreibeSatz(satz, aufruf.ausgabe);
    Ausgeben(stdout, QStringLiteral("Saat: %1\n").arg(einstellungen.saat));
    for (const QString& datei : dateien)
        Ausgeben(stdout, datei + u'\n');
    return 0;
}

int Pruefe(Argumente argumente)
{
    QStringList werte;
    bool nurWerte = false;
    for (const char* arg : argumente)
    {
        const std::string_view text = arg;
        if (!nurWerte && (text == "-h" || text == "--help"))
        {
            Ausgeben(stdout, kPruefhilfe);
            return 0;
        }
        if (!nurWerte && text == "--")
        {
            nurWerte = true;
            continue;
        }
        if (!nurWerte && text.size() > 1 && text.starts_with('-'))
            throw Aufruffehler("unbekannte Option " + std::string(text));
        werte.append(Argument(arg));
    }
    if (werte.isEmpty())
        throw Aufruffehler("der Prüfcode fehlt");
    if (!unterricht::LiesPruefcode(werte.front()))
        throw Aufruffehler("»" + werte.front().toStdString() +
                           "« ist kein Prüfcode (sechs Zeichen wie K7F3QX)");
    QString loesung;
    if (werte.size() == 1 || (werte.size() == 2 && werte[1] == u"-"))
    {
        QFile eingabe;
        if (!eingabe.open(stdin, QIODevice::ReadOnly))
            throw std::runtime_error("Stream read error");
        loesung = unterricht::Dekodiere(eingabe.readAll());
    }
    else
        loesung = werte.mid(1).join(u' ');
    const bool passt = *unterricht::PruefeLoesung(werte.front(), loesung);
    Ausgeben(stdout, passt ? QStringLiteral("richtig: Die Lösung passt zum Prüfcode.\n")
                           : QStringLiteral("falsch: Die Lösung passt nicht zum Prüfcode.\n"));
    return passt ? 0 : 1;
}

template <class F> int Sicher(F&& befehl, Argumente argumente, const char* name)
{
    try
    {
        return befehl(argumente);
    }
    catch (const Aufruffehler& fehler)
    {
        return Aufruffehlermeldung(QString::fromUtf8(fehler.what()), name);
    }
    catch (const std::bad_alloc&)
    {
        Melde(QStringLiteral("Out of memory"));
    }
    catch (const std::exception& fehler)
    {
        Melde(QString::fromUtf8(fehler.what()));
    }
    return 1;
}

} // namespace

int AufgabenBefehl(Argumente argumente)
{
    return Sicher(Aufgaben, argumente, "aufgaben");
}

int PruefeBefehl(Argumente argumente)
{
    return Sicher(Pruefe, argumente, "pruefe");
}
