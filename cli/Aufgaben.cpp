#include "Aufgaben.h"

#include "Aufgabensatz.h"
#include "Aufruf.h"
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
#include <optional>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace
{

void Ausgeben(const QString& text)
{
    SchreibeAlles(STDOUT_FILENO, text.toLocal8Bit().toStdString());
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
    auto text = [](const std::string& wert) { return Argument(wert.c_str()); };
    const Option optionen[] = {
        {"--klasse", 'k', [&](const std::string& w) { aufruf.klasse = text(w); },
         " braucht eine Datei mit Namen"},
        {"--anzahl", 'n',
         [&](const std::string& w)
         {
             bool ok = false;
             const int n = text(w).toInt(&ok);
             if (!ok || n < 1 || n > 500)
                 throw Aufruffehler("--anzahl braucht eine Zahl von 1 bis 500, nicht »" + w + "«");
             aufruf.anzahl = n;
         },
         " braucht eine Zahl von 1 bis 500"},
        {"--saat", 0,
         [&](const std::string& w)
         {
             bool ok = false;
             const qulonglong saat = text(w).toULongLong(&ok);
             if (!ok)
                 throw Aufruffehler("--saat braucht eine ganze Zahl ab 0, nicht »" + w + "«");
             aufruf.saat = saat;
         },
         " braucht eine ganze Zahl ab 0"},
        {"--texte", 0, [&](const std::string& w) { aufruf.texte = text(w); },
         " braucht eine Datei mit Texten"},
        {"--titel", 0, [&](const std::string& w) { aufruf.titel = text(w); },
         " braucht einen Titel"},
        {"--datum", 0,
         [&](const std::string& w)
         {
             const QDate datum = QDate::fromString(text(w), QStringLiteral("d.M.yyyy"));
             if (!datum.isValid())
                 throw Aufruffehler("--datum braucht ein Datum wie 24.12.2026, nicht »" + w + "«");
             aufruf.datum = datum;
         },
         " braucht ein Datum wie 24.12.2026"},
        {"--ausgabe", 'o', [&](const std::string& w) { aufruf.ausgabe = text(w); },
         " braucht einen Namen"},
        {"--help", 'h', [&](const std::string&) { aufruf.hilfe = true; }},
    };
    for (const std::string& wort : LiesAufruf(argumente, optionen))
        aufruf.aufgaben.append(text(wort));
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
        Ausgeben(kAufgabenhilfe);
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
    qInstallMessageHandler(
        [](QtMsgType art, const QMessageLogContext&, const QString& text)
        {
            if (art == QtCriticalMsg || art == QtFatalMsg)
            {
                const QByteArray zeile = (QStringLiteral("krypto: ") + text + u'\n').toLocal8Bit();
                std::fwrite(zeile.constData(), 1, static_cast<std::size_t>(zeile.size()), stderr);
            }
        });
    static int argc = 1;
    static char name[] = "krypto";
    static char* argv[] = {name, nullptr};
    QGuiApplication anwendung(argc, argv);

    const unterricht::Satz satz = unterricht::ErzeugeSatz(einstellungen);
    const QStringList dateien = unterricht::SchreibeSatz(satz, aufruf.ausgabe);
    Ausgeben(QStringLiteral("Saat: %1\n").arg(einstellungen.saat));
    for (const QString& datei : dateien)
        Ausgeben(datei + u'\n');
    return 0;
}

int Pruefe(Argumente argumente)
{
    bool hilfe = false;
    const Option optionen[] = {{"--help", 'h', [&](const std::string&) { hilfe = true; }}};
    QStringList werte;
    for (const std::string& wort : LiesAufruf(argumente, optionen))
        werte.append(Argument(wort.c_str()));
    if (hilfe)
    {
        Ausgeben(kPruefhilfe);
        return 0;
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
    Ausgeben(passt ? QStringLiteral("richtig: Die Lösung passt zum Prüfcode.\n")
                   : QStringLiteral("falsch: Die Lösung passt nicht zum Prüfcode.\n"));
    return passt ? 0 : 1;
}

} // namespace

int AufgabenBefehl(Argumente argumente)
{
    return Aufgaben(argumente);
}

int PruefeBefehl(Argumente argumente)
{
    return Pruefe(argumente);
}
