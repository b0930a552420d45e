// krypto aufgaben and krypto pruefe as processes. The sheets are read back as a teacher's
// printer would have them, through pdftotext: every pupil's text on the sheet, decrypted by
// the engine with the key from the CSV, gives the plaintext of the solutions; the names are
// printed whole; the same seed writes the same files; a failed call writes none.
#include "Kryptolauf.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace
{

const QStringList kNamen = {
    QStringLiteral("Jörg Übermuth"),
    QStringLiteral("Ægidius Weiß"),
    // Long and hyphenated: must stay on one line, not be cut.
    QStringLiteral("Christina-Sophie Maximiliane von Hohenzollern-Sigmaringen-Weißenfels"),
    QStringLiteral("Ida"),
};

const QStringList kAufgaben = {
    QStringLiteral("caesar:entschluesseln"),
    QStringLiteral("vigenere:verschluesseln"),
    QStringLiteral("schleppnetz:knacken:methode"),
    QStringLiteral("schluesselwort:entschluesseln"),
    QStringLiteral("rsa:schluessel"),
    QStringLiteral("rsa:verschluesseln"),
};

QByteArray Lies(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

void Schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
}

// The PDF's text as pdftotext gives it; ligatures and the unbreakable hyphen as plain text.
QString PdfText(const QString& pfad)
{
    QProcess prozess;
    prozess.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pfad, QStringLiteral("-")});
    if (!prozess.waitForFinished(60000) || prozess.exitCode() != 0)
        return {};
    QString text = QString::fromUtf8(prozess.readAllStandardOutput());
    text.replace(QChar(0xFB00), QStringLiteral("ff")).replace(QChar(0x2011), u'-');
    return text;
}

// Semicolon-separated fields, quoted where they are text.
QList<QStringList> Csv(const QByteArray& bytes)
{
    QList<QStringList> zeilen;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    for (const QString& zeile : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    {
        QStringList felder;
        QString feld;
        bool zitat = false;
        for (qsizetype i = 0; i < zeile.size(); ++i)
        {
            const QChar c = zeile[i];
            if (zitat && c == u'"' && i + 1 < zeile.size() && zeile[i + 1] == u'"')
                feld += c, ++i;
            else if (c == u'"')
                zitat = !zitat;
            else if (c == u';' && !zitat)
                felder << std::exchange(feld, {});
            else
                feld += c;
        }
        felder << feld;
        zeilen << felder;
    }
    return zeilen;
}

// Per pupil (by the name line), task number and label, the lines the sheet gives to work
// on: under "Chiffretext:" or "Klartext:" the text lines without the lines to write on
// (label "Text"), in an RSA table the cells of the rows "Zahl", "Code" and "Zeichen".
using Aufgabenzeilen = QMap<QString, QMap<int, QMap<QString, QStringList>>>;

Aufgabenzeilen Aufgabentexte(const QString& pdf)
{
    Aufgabenzeilen texte;
    QString name;
    int nummer = 0;
    QString lesen;
    static const QRegularExpression namenszeile(
        QStringLiteral("^Name: (.*?)( \\(Fortsetzung\\))?$"));
    static const QRegularExpression aufgabe(QStringLiteral("^Aufgabe (\\d+) · "));
    static const QRegularExpression linie(QStringLiteral("^[_ ]+$"));
    for (const QString& roh : pdf.split(u'\n'))
    {
        const QString zeile = roh.trimmed();
        if (const auto m = namenszeile.match(zeile); m.hasMatch())
        {
            name = m.captured(1);
            continue;
        }
        if (const auto m = aufgabe.match(zeile); m.hasMatch())
        {
            nummer = m.captured(1).toInt();
            lesen.clear();
            continue;
        }
        if (zeile == u"Chiffretext:" || zeile == u"Klartext:")
            lesen = QStringLiteral("Text");
        else if (zeile == u"Zahl" || zeile == u"Code" || zeile == u"Zeichen")
            lesen = zeile;
        else if (zeile.startsWith(u"Notizen:") || zeile.startsWith(u"Prüfcode:"))
            lesen.clear();
        else if (!lesen.isEmpty() && !zeile.isEmpty() && !linie.match(zeile).hasMatch())
            texte[name][nummer][lesen] << zeile;
    }
    return texte;
}

// The engine's decryption of one line with the task's cipher and key.
std::string Entschluesselt(const QString& aufgabe, const QString& schluessel, const QString& text)
{
    const std::string k = schluessel.toStdString();
    const std::string zeile = text.toStdString();
    Zeilenpuffer quelle(std::vector<std::string>{zeile});
    Zeilenpuffer ziel;
    if (aufgabe.startsWith(u"caesar"))
        Chiffre::DechiffriereCaesar(quelle, ziel, LiesGanzzahl(k));
    else if (aufgabe.startsWith(u"schluesselwort"))
        Chiffre::DechiffriereSchluesselalphabet(quelle, ziel, k);
    else if (aufgabe.startsWith(u"vigenere"))
        Chiffre::DechiffriereVigenere(quelle, ziel, k);
    else if (aufgabe.startsWith(u"schleppnetz"))
        Chiffre::DechiffriereSchleppnetz(quelle, ziel, k);
    else
    {
        std::vector<std::string> zahlen;
        for (const QString& z : text.split(u' ', Qt::SkipEmptyParts))
            zahlen.push_back(z.toStdString());
        int32_t d = 0;
        int32_t n = 0;
        LiesZahlenpaar(k, d, n);
        Chiffre::DechiffriereMitRSA(Zeilenpuffer(zahlen), ziel, d, n);
    }
    return ziel.Anzahl() > 0 ? ziel.Zeile(0) : std::string();
}

QString NurBuchstaben(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("[^A-Z]")));
}

class AufgabenTest : public QObject
{
    Q_OBJECT

    QTemporaryDir ordner_;

    Lauf Aufgaben(const QString& ausgabe, const QStringList& weitere = {})
    {
        return Krypto(QStringList{QStringLiteral("aufgaben"), QStringLiteral("--klasse"),
                                  ordner_.filePath(QStringLiteral("klasse.txt")),
                                  QStringLiteral("--saat"), QStringLiteral("5"),
                                  QStringLiteral("--datum"), QStringLiteral("24.12.2026"),
                                  QStringLiteral("-o"), ordner_.filePath(ausgabe)} +
                      weitere + kAufgaben);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext (poppler-utils) is missing: bash scripts/abhaengigkeiten.sh test");
        // The class list in Windows-1252, as a spreadsheet on Windows saves it.
        QByteArray liste;
        for (const QString& name : kNamen)
        {
            QByteArray zeile;
            for (const QChar c : name)
                zeile.append(static_cast<char>(c.unicode()));
            liste.append(zeile).append("\r\n");
        }
        Schreibe(ordner_.filePath(QStringLiteral("klasse.txt")), liste);
    }

    void blaetterUndLoesungenPassenZurEngine()
    {
        const Lauf lauf = Aufgaben(QStringLiteral("a"));
        QCOMPARE(lauf.status, 0);
        QVERIFY(lauf.aus.startsWith("Saat: 5\n"));
        const QList<QStringList> csv = Csv(Lies(ordner_.filePath(QStringLiteral("a.csv"))));
        QCOMPARE(csv.size(), 1 + kNamen.size() * kAufgaben.size());
        QCOMPARE(csv[0].join(u';'),
                 QStringLiteral("Name;Nr;Aufgabe;Schlüssel;Prüfcode;Klartext;Chiffretext"));

        const QString blaetter = PdfText(ordner_.filePath(QStringLiteral("a-blaetter.pdf")));
        const QString loesungen = PdfText(ordner_.filePath(QStringLiteral("a-loesungen.pdf")));
        QVERIFY(!blaetter.isEmpty() && !loesungen.isEmpty());
        // Every name whole, on one line, on the pupil's sheet and on the solutions.
        for (const QString& name : kNamen)
        {
            QVERIFY2(blaetter.contains(QStringLiteral("\nName: ") + name + u'\n'),
                     qPrintable(name));
            QVERIFY2(loesungen.contains(QStringLiteral("\nName: ") + name + u'\n'),
                     qPrintable(name));
        }

        const auto texte = Aufgabentexte(blaetter);
        QCOMPARE(texte.size(), kNamen.size());
        for (qsizetype i = 1; i < csv.size(); ++i)
        {
            const QStringList& z = csv[i];
            const QString& name = z[0];
            const int nummer = z[1].toInt();
            const QString& aufgabe = z[2];
            const QString& schluessel = z[3];
            const QString& klar = z[5];
            const QString& chiffre = z[6];
            const QString info = name + u' ' + aufgabe;
            const bool verschluesseln = aufgabe.contains(u":verschluesseln");
            if (aufgabe.startsWith(u"rsa"))
            {
                if (verschluesseln)
                {
                    // The sheet gives the codes of the word and its line end; the CSV's
                    // numbers are the engine's encryption of the word with the sheet's key.
                    QStringList codes;
                    for (const QChar c : klar + u'\r')
                        codes << QString::number(c.unicode());
                    QCOMPARE(texte.value(name).value(nummer).value(QStringLiteral("Code")), codes);
                    int32_t e = 0, n = 0;
                    LiesZahlenpaar(schluessel.toStdString(), e, n);
                    Zeilenpuffer wort(std::vector<std::string>{klar.toStdString()});
                    Zeilenpuffer zahlen;
                    Chiffre::ChiffriereMitRSA(wort, zahlen, e, n);
                    QStringList erwartet;
                    for (const auto& zeile : zahlen.Zeilen())
                        erwartet << QString::fromStdString(zeile);
                    QCOMPARE(chiffre, erwartet.join(u' '));
                }
                else
                {
                    // The numbers on the sheet are the CSV's; the solution's key gives the word.
                    const QString blatt =
                        texte.value(name).value(nummer).value(QStringLiteral("Zahl")).join(u' ');
                    QCOMPARE(blatt, chiffre);
                    QCOMPARE(QString::fromStdString(Entschluesselt(aufgabe, schluessel, blatt)),
                             klar);
                }
            }
            else
            {
                const QStringList gedruckt =
                    texte.value(name).value(nummer).value(QStringLiteral("Text"));
                QVERIFY2(!gedruckt.isEmpty(), qPrintable(info));
                const bool gruppen =
                    aufgabe.startsWith(u"vigenere") || aufgabe.startsWith(u"schlepp");
                QString blatt = gedruckt.join(u' ');
                if (gruppen)
                    blatt.remove(u' ');
                // What the sheet prints is the CSV's text, and the engine turns the printed
                // ciphertext into the solution's plaintext with the solution's key.
                QCOMPARE(blatt, verschluesseln ? klar : chiffre);
                QCOMPARE(QString::fromStdString(Entschluesselt(aufgabe, schluessel, chiffre)),
                         klar);
            }
            // The solutions name the key and the plaintext of this pupil's task.
            const qsizetype anfang = loesungen.indexOf(QStringLiteral("\nName: ") + name + u'\n');
            const qsizetype ende = loesungen.indexOf(QStringLiteral("\nName: "), anfang + 1);
            const QString teil = loesungen.mid(anfang, ende < 0 ? -1 : ende - anfang)
                                     .remove(QStringLiteral(" (Fortsetzung)"));
            QVERIFY2(NurBuchstaben(teil).contains(NurBuchstaben(klar)), qPrintable(info));
            QVERIFY2(teil.contains(z[4]), qPrintable(info));

            // The check code takes the solution and refuses it with one letter changed.
            const bool rsaZahlen = aufgabe == u"rsa:verschluesseln";
            const QString loesung = verschluesseln ? chiffre : klar;
            QCOMPARE(Krypto({QStringLiteral("pruefe"), z[4], loesung}).status, 0);
            QString falsch = loesung;
            const qsizetype stelle = falsch.size() / 2;
            if (falsch[stelle] == u' ')
                falsch[stelle - 1] = rsaZahlen ? u'0' : u'Q';
            else
                falsch[stelle] = rsaZahlen ? (falsch[stelle] == u'1' ? u'2' : u'1')
                                           : (falsch[stelle] == u'Q' ? u'X' : u'Q');
            QCOMPARE(Krypto({QStringLiteral("pruefe"), z[4], falsch}).status, 1);
        }
    }

    void dieselbeSaatDieselbenDateien()
    {
        QCOMPARE(Aufgaben(QStringLiteral("b")).status, 0);
        QCOMPARE(Aufgaben(QStringLiteral("c")).status, 0);
        for (const char* endung : {".csv", "-blaetter.html", "-loesungen.html"})
        {
            const QByteArray b =
                Lies(ordner_.filePath(QStringLiteral("b") + QLatin1StringView(endung)));
            QVERIFY(!b.isEmpty());
            QCOMPARE(b, Lies(ordner_.filePath(QStringLiteral("c") + QLatin1StringView(endung))));
        }
        for (const char* endung : {"-blaetter.pdf", "-loesungen.pdf"})
            QCOMPARE(PdfText(ordner_.filePath(QStringLiteral("b") + QLatin1StringView(endung))),
                     PdfText(ordner_.filePath(QStringLiteral("c") + QLatin1StringView(endung))));
    }

    void pruefeAufrufe()
    {
        const QString code = Csv(Lies(ordner_.filePath(QStringLiteral("a.csv"))))[1][4];
        const QString klar = Csv(Lies(ordner_.filePath(QStringLiteral("a.csv"))))[1][5];
        struct Fall
        {
            QStringList argumente;
            QByteArray eingabe;
            int status;
        };
        const Fall faelle[] = {
            {{code, klar.toLower()}, {}, 0},
            {QStringList{code.toLower()} + klar.split(u' '), {}, 0},
            {{code}, klar.toUtf8() + "\n", 0},
            {{code, QStringLiteral("-")}, klar.toUtf8(), 0},
            {{code, QStringLiteral("-")}, "falsch", 1},
            {{}, {}, 2},
            {{QStringLiteral("ABC")}, {}, 2},
            {{QStringLiteral("--gibtsnicht"), code}, {}, 2},
            {{QStringLiteral("--help")}, {}, 0},
        };
        for (const Fall& fall : faelle)
        {
            const Lauf lauf =
                Krypto(QStringList{QStringLiteral("pruefe")} + fall.argumente, fall.eingabe);
            QCOMPARE(lauf.status, fall.status);
            if (fall.status == 0 && fall.argumente != QStringList{QStringLiteral("--help")})
                QVERIFY(lauf.aus.startsWith("richtig"));
            // The answer never shows the solution.
            QVERIFY(!lauf.aus.contains(klar.toUtf8()));
        }
    }

    void falscheAufrufeSchreibenNichts()
    {
        QTemporaryDir leer;
        const QString ziel = leer.filePath(QStringLiteral("x"));
        struct Fall
        {
            QStringList argumente;
            int status;
            const char* meldung;
        };
        const Fall faelle[] = {
            {{QStringLiteral("caesar:knacken")}, 2, "--klasse"},
            {{QStringLiteral("--anzahl"), QStringLiteral("0"), QStringLiteral("caesar:knacken")},
             2,
             "--anzahl"},
            {{QStringLiteral("--anzahl"), QStringLiteral("3")}, 2, "AUFGABE"},
            {{QStringLiteral("--anzahl"), QStringLiteral("3"), QStringLiteral("rsa:knacken")},
             2,
             "rsa:knacken"},
            {{QStringLiteral("--anzahl"), QStringLiteral("3"), QStringLiteral("--datum"),
              QStringLiteral("31.02.2026"), QStringLiteral("caesar:knacken")},
             2,
             "--datum"},
            {{QStringLiteral("--klasse"), leer.filePath(QStringLiteral("fehlt.txt")),
              QStringLiteral("caesar:knacken")},
             1,
             "Cannot open file"},
        };
        for (const Fall& fall : faelle)
        {
            const Lauf lauf =
                Krypto(QStringList{QStringLiteral("aufgaben"), QStringLiteral("-o"), ziel} +
                       fall.argumente);
            QCOMPARE(lauf.status, fall.status);
            QVERIFY2(lauf.fehler.startsWith("krypto: ") && lauf.fehler.contains(fall.meldung),
                     lauf.fehler.constData());
            QCOMPARE(QDir(leer.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
        const Lauf hilfe = Krypto({QStringLiteral("--help")});
        QVERIFY(hilfe.aus.contains("\n  aufgaben ") && hilfe.aus.contains("\n  pruefe "));
        QCOMPARE(Krypto({QStringLiteral("aufgaben"), QStringLiteral("--help")}).status, 0);
    }
};

} // namespace

QTEST_GUILESS_MAIN(AufgabenTest)
#include "AufgabenTest.moc"
