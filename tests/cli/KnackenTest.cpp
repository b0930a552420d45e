// krypto analyse and krypto knacke as processes: the JSON object's shape and its plaintext,
// which must be the engine's decryption of the whole input in UTF-8; the report; the exit
// status of wrong calls and of texts that cannot be broken.
#include "../Postkarte.h"
#include "Kryptolauf.h"
#include "Textdatei.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// A text written for this test, Windows-1252 with CR LF: 'ß' (0xDF) and 'ü' (0xFC).
const std::vector<std::string> kKlar = {
    "Am Montag fuhr die ganze Klasse mit dem Zug an die See. Die Lehrerin",
    "hatte Brote und Tee dabei, und als der Regen kam, sa\xDF"
    "en alle im Wartesaal",
    "und spielten Karten, bis die Sonne wieder schien und der Strand frei war. Gr\xFC\xDF"
    "e!",
};

QByteArray AlsDatei(const std::vector<std::string>& zeilen)
{
    QByteArray bytes;
    for (const auto& zeile : zeilen)
        bytes.append(zeile.data(), static_cast<qsizetype>(zeile.size())).append("\r\n");
    return bytes;
}

// The engine's decryption as krypto must give it: lines joined by '\n', as UTF-8.
QString Erwartet(const std::vector<std::string>& geheim, const std::string& schluessel)
{
    Zeilenpuffer klar;
    Chiffre::DechiffriereVigenere(Zeilenpuffer(geheim), klar, schluessel);
    std::string text;
    for (const auto& zeile : klar.Zeilen())
        text += zeile + '\n';
    return AusWindows1252(text);
}

class KnackenTest : public QObject
{
    Q_OBJECT

private slots:
    void JsonObjectHasTheFieldsAndTheWholePlaintext()
    {
        Zeilenpuffer geheim;
        Chiffre::ChiffriereVigenere(Zeilenpuffer(kKlar), geheim, "LEUCHTE");
        // As in a pane, no line follows the final CR LF.
        std::vector<std::string> zeilen = geheim.Zeilen();
        const Lauf lauf =
            Krypto({QStringLiteral("knacke"), QStringLiteral("auto"), QStringLiteral("--json")},
                   AlsDatei(zeilen));
        QCOMPARE(lauf.status, 0);
        QJsonParseError fehler{};
        const QJsonDocument dokument = QJsonDocument::fromJson(lauf.aus, &fehler);
        QCOMPARE(fehler.error, QJsonParseError::NoError);
        const QJsonObject objekt = dokument.object();
        const QStringList felder = {
            QStringLiteral("methode"),          QStringLiteral("schluessel"),
            QStringLiteral("schluessellaenge"), QStringLiteral("sprache"),
            QStringLiteral("sicher"),           QStringLiteral("klartext"),
            QStringLiteral("kandidaten")};
        QCOMPARE(objekt.keys().size(), felder.size());
        for (const QString& feld : felder)
            QVERIFY2(objekt.contains(feld), qPrintable(feld));
        QCOMPARE(objekt.value(QStringLiteral("methode")).toString(), QStringLiteral("vigenere"));
        QCOMPARE(objekt.value(QStringLiteral("schluessel")).toString(), QStringLiteral("LEUCHTE"));
        QCOMPARE(objekt.value(QStringLiteral("schluessellaenge")).toInt(), 7);
        QCOMPARE(objekt.value(QStringLiteral("sprache")).toString(), QStringLiteral("de"));
        QCOMPARE(objekt.value(QStringLiteral("sicher")).toBool(), true);
        QString klartext = Erwartet(zeilen, "LEUCHTE");
        klartext.chop(1);
        QCOMPARE(objekt.value(QStringLiteral("klartext")).toString(), klartext);
        QVERIFY(klartext.contains(QStringLiteral("SAßEN")));
        const QJsonArray kandidaten = objekt.value(QStringLiteral("kandidaten")).toArray();
        QVERIFY(kandidaten.size() >= 2);
        double vorher = 1e300;
        for (const auto& eintrag : kandidaten)
        {
            const QJsonObject kandidat = eintrag.toObject();
            QCOMPARE(kandidat.keys().size(), 2);
            QVERIFY(kandidat.value(QStringLiteral("schluessel")).isString());
            QVERIFY(kandidat.value(QStringLiteral("bewertung")).isDouble());
            QVERIFY(kandidat.value(QStringLiteral("bewertung")).toDouble() <= vorher);
            vorher = kandidat.value(QStringLiteral("bewertung")).toDouble();
        }
        QCOMPARE(kandidaten.first().toObject().value(QStringLiteral("schluessel")).toString(),
                 QStringLiteral("LEUCHTE"));
    }

    // A Schleppnetz answer lists every key letter: the letters offered there, best first,
    // and the plaintext characters it decides as [line, column]; a letter that decides
    // nothing is free.
    void SchleppnetzJsonListsThePlaces()
    {
        Zeilenpuffer geheim;
        Chiffre::ChiffriereSchleppnetz(
            Zeilenpuffer(std::vector<std::string>{
                "Wer kommt heute Abend zu uns zum Essen? Der Hund bellt laut im Garten."}),
            geheim, "ZEBRA");
        const Lauf lauf = Krypto({QStringLiteral("knacke"), QStringLiteral("schleppnetz"),
                                  QStringLiteral("--json"), QStringLiteral("--sprache=de")},
                                 AlsDatei(geheim.Zeilen()));
        QCOMPARE(lauf.status, 0);
        QJsonParseError fehler{};
        const QJsonObject objekt = QJsonDocument::fromJson(lauf.aus, &fehler).object();
        QCOMPARE(fehler.error, QJsonParseError::NoError);
        for (const char* feld : {"methode", "schluessel", "schluessellaenge", "sprache", "sicher",
                                 "klartext", "kandidaten", "plaetze", "frei", "gleichwertig"})
            QVERIFY2(objekt.contains(QLatin1StringView(feld)), feld);
        QCOMPARE(objekt.keys().size(), 10);
        QCOMPARE(objekt.value(QStringLiteral("schluessel")).toString(), QStringLiteral("ZEBAA"));
        QCOMPARE(objekt.value(QStringLiteral("frei")).toArray(), QJsonArray{3});
        QVERIFY(objekt.value(QStringLiteral("gleichwertig")).isArray());
        const QJsonArray plaetze = objekt.value(QStringLiteral("plaetze")).toArray();
        QCOMPARE(plaetze.size(), 5);
        for (int i = 0; i < plaetze.size(); ++i)
        {
            const QJsonObject platz = plaetze[i].toObject();
            QCOMPARE(platz.keys(), (QStringList{"abstaende", "bewertungen", "buchstaben", "frei",
                                                "position", "stellen"}));
            QCOMPARE(platz.value(QStringLiteral("position")).toInt(), i);
            const QJsonArray buchstaben = platz.value(QStringLiteral("buchstaben")).toArray();
            QVERIFY(!buchstaben.isEmpty());
            QCOMPARE(buchstaben.size(), platz.value(QStringLiteral("abstaende")).toArray().size());
            QCOMPARE(buchstaben.size(),
                     platz.value(QStringLiteral("bewertungen")).toArray().size());
            QCOMPARE(platz.value(QStringLiteral("abstaende")).toArray().first().toDouble(), 0.0);
            QCOMPARE(platz.value(QStringLiteral("frei")).toBool(), i == 3);
        }
        // Letter 1 runs W, o, h: line 0, columns 0, 5, 10 (the blank at 15 ends it).
        QCOMPARE(plaetze[0].toObject().value(QStringLiteral("stellen")).toArray(),
                 (QJsonArray{QJsonArray{0, 0}, QJsonArray{0, 5}, QJsonArray{0, 10}}));
        QCOMPARE(plaetze[3].toObject().value(QStringLiteral("stellen")).toArray(), QJsonArray{});
    }

    void ReportNamesTheKeyAndShowsThePlaintext()
    {
        Zeilenpuffer geheim;
        Chiffre::ChiffriereCaesar(Zeilenpuffer(kKlar), geheim, 5);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("geheim.txt"));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(AlsDatei(geheim.Zeilen()));
        datei.close();
        const Lauf lauf = Krypto({QStringLiteral("knacke"), QStringLiteral("caesar"), pfad,
                                  QStringLiteral("--sprache"), QStringLiteral("de")});
        QCOMPARE(lauf.status, 0);
        const QString bericht = QString::fromUtf8(lauf.aus);
        QVERIFY2(bericht.contains(QStringLiteral("Schlüssel: 5\n")), qPrintable(bericht));
        QVERIFY(bericht.contains(QStringLiteral("Sicherheit: sicher\n")));
        QVERIFY(bericht.contains(QStringLiteral("AM MONTAG FUHR DIE GANZE KLASSE")));
        // Umlauts are no letters: uppercasing leaves them as they are.
        QVERIFY(bericht.contains(QStringLiteral("GRüßE!")));
    }

    void AnalyseGivesStatisticsAndTheMethod()
    {
        Zeilenpuffer geheim;
        Chiffre::ChiffriereSchleppnetz(Zeilenpuffer(kKlar), geheim, "TASCHE");
        const Lauf lauf = Krypto({QStringLiteral("analyse"), QStringLiteral("--json")},
                                 AlsDatei(geheim.Zeilen()));
        QCOMPARE(lauf.status, 0);
        const QJsonObject objekt = QJsonDocument::fromJson(lauf.aus).object();
        int buchstaben = 0;
        for (const auto& zeile : kKlar)
            for (const char c : zeile)
                buchstaben += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
        QCOMPARE(objekt.value(QStringLiteral("buchstaben")).toInt(), buchstaben);
        QCOMPARE(objekt.value(QStringLiteral("anzahl")).toObject().size(), 26);
        QVERIFY(objekt.value(QStringLiteral("koinzidenzindex")).toDouble() > 0);
        QCOMPARE(objekt.value(QStringLiteral("methode")).toString(), QStringLiteral("schleppnetz"));
        const Lauf bericht = Krypto({QStringLiteral("analyse")}, AlsDatei(geheim.Zeilen()));
        QCOMPARE(bericht.status, 0);
        QVERIFY(QString::fromUtf8(bericht.aus).contains(QStringLiteral("Koinzidenzindex: ")));
    }

    // Lines counted as the window counts a pane's: none after a final line break.
    void AnalyseCountsLinesAsThePane_data()
    {
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("CR LF am Ende")
            << QByteArray("a\r\nb\r\n") << QStringLiteral("(von 2 Zeichen in 2 Zeilen)");
        QTest::newRow("ohne Bruch am Ende")
            << QByteArray("a\nb") << QStringLiteral("(von 2 Zeichen in 2 Zeilen)");
        QTest::newRow("nur ein Bruch")
            << QByteArray("\n") << QStringLiteral("(von 0 Zeichen in 1 Zeilen)");
        QTest::newRow("leer") << QByteArray() << QStringLiteral("(von 0 Zeichen in 0 Zeilen)");
    }
    void AnalyseCountsLinesAsThePane()
    {
        QFETCH(QByteArray, eingabe);
        QFETCH(QString, zeile);
        const Lauf lauf = Krypto({QStringLiteral("analyse")}, eingabe);
        QCOMPARE(lauf.status, 0);
        QVERIFY2(QString::fromUtf8(lauf.aus).contains(zeile), lauf.aus.left(80));
    }

    // Every command reads its options through the same parser: clusters, values with "="
    // or after the option, "--", and the same messages for what it does not know.
    void OneParserForEveryCommand_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("fehler");
        const auto zeile =
            [](const char* name, const QStringList& argumente, int status, const char* fehler)
        { QTest::newRow(name) << argumente << status << QString::fromUtf8(fehler); };
        zeile("Hilfe im Bündel", {QStringLiteral("analyse"), QStringLiteral("-hx")}, 2,
              "krypto: unbekannte Option -x\nWeitere Informationen mit »krypto analyse --help«.\n");
        zeile("Schalter mit Wert", {QStringLiteral("analyse"), QStringLiteral("--json=1")}, 2,
              "krypto: Option --json nimmt keinen Wert\nWeitere Informationen mit »krypto analyse "
              "--help«.\n");
        zeile("Sprache ohne Wert",
              {QStringLiteral("knacke"), QStringLiteral("auto"), QStringLiteral("--sprache")}, 2,
              "krypto: Option --sprache braucht de, en oder auto\nWeitere Informationen mit "
              "»krypto knacke --help«.\n");
        zeile("Sprache bei analyse", {QStringLiteral("analyse"), QStringLiteral("--sprache=de")}, 2,
              "krypto: unbekannte Option --sprache\nWeitere Informationen mit »krypto analyse "
              "--help«.\n");
        zeile("negativer Exponent",
              {QStringLiteral("rsa-schluessel"), QStringLiteral("13,23"), QStringLiteral("-5")}, 0,
              "");
        zeile("Datei nach --",
              {QStringLiteral("analyse"), QStringLiteral("--"), QStringLiteral("--json")}, 1, "");
    }
    void OneParserForEveryCommand()
    {
        QFETCH(QStringList, argumente);
        QFETCH(int, status);
        QFETCH(QString, fehler);
        QTemporaryDir ordner;
        const Lauf lauf = Krypto(argumente, "abc\n", ordner.path());
        QCOMPARE(lauf.status, status);
        if (!fehler.isEmpty() || status == 0)
            QCOMPARE(QString::fromUtf8(lauf.fehler), fehler);
        else
            QVERIFY(lauf.fehler.startsWith("krypto: Cannot open file "));
    }

    // A stream is read only until the search has its sample, and krypto says so; the same
    // text as a file is read and decrypted whole.
    void AStreamIsReadOnlyAsFarAsTheSearchNeeds()
    {
        std::vector<std::string> klar;
        for (int i = 0; i < 1000; ++i)
            klar.insert(klar.end(), kKlar.begin(), kKlar.end());
        klar.push_back("Das letzte Wort hat die Lehrerin");
        Zeilenpuffer geheim;
        Chiffre::ChiffriereCaesar(Zeilenpuffer(klar), geheim, 9);
        const QByteArray bytes = AlsDatei(geheim.Zeilen());
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("geheim.txt"));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(bytes);
        datei.close();
        const QStringList aufruf = {QStringLiteral("knacke"), QStringLiteral("auto"),
                                    QStringLiteral("--sprache"), QStringLiteral("de")};

        const Lauf strom = Krypto(aufruf, bytes);
        QCOMPARE(strom.status, 0);
        const QString fehler = QString::fromUtf8(strom.fehler);
        QVERIFY2(fehler.startsWith(QStringLiteral("krypto: nur die ersten ")) &&
                     fehler.endsWith(QStringLiteral(" Zeichen gelesen und untersucht (die "
                                                    "Eingabe ist keine Datei)\n")),
                 qPrintable(fehler));
        const QString anfang = QString::fromUtf8(strom.aus);
        QVERIFY(anfang.contains(QStringLiteral("Schlüssel: 9\n")));
        QVERIFY(anfang.contains(QStringLiteral("AM MONTAG FUHR DIE GANZE KLASSE")));
        QVERIFY(!anfang.contains(QStringLiteral("DAS LETZTE WORT HAT DIE LEHRERIN")));
        QVERIFY(strom.aus.size() < bytes.size() / 2);

        const Lauf ganz = Krypto(aufruf + QStringList{pfad});
        QCOMPARE(ganz.status, 0);
        QCOMPARE(ganz.fehler, QByteArray());
        const QString alles = QString::fromUtf8(ganz.aus);
        QVERIFY(alles.contains(QStringLiteral("Schlüssel: 9\n")));
        QVERIFY(alles.endsWith(QStringLiteral("DAS LETZTE WORT HAT DIE LEHRERIN\n")));
        // Knacke decrypts every line of the file.
        QVERIFY(alles.count(QStringLiteral("AM MONTAG FUHR DIE GANZE KLASSE")) >= 1000);
    }

    // An endless input ends in an error, not in all memory.
    void EndlessInputIsRefused()
    {
        for (const char* befehl : {"analyse", "knacke"})
        {
            QStringList argumente{QString::fromLatin1(befehl)};
            if (argumente[0] == u"knacke")
                argumente.append(QStringLiteral("auto"));
            const Lauf lauf = Krypto(argumente + QStringList{QStringLiteral("/dev/zero")});
            QCOMPARE(lauf.status, 1);
            QCOMPARE(lauf.fehler, QByteArray("krypto: Input exceeds 256 MiB\n"));
        }
    }

    // The German report writes decimal commas, as the window does; JSON keeps points.
    void ReportWritesDecimalCommas()
    {
        const Lauf bericht =
            Krypto({QStringLiteral("analyse")}, "Heute abend treffen wir uns am Bahnhof\n");
        QCOMPARE(bericht.status, 0);
        const QString text = QString::fromUtf8(bericht.aus);
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Koinzidenzindex: 0,\\d{4} "))),
                 qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\d,\\d %"))), qPrintable(text));
        const Lauf json = Krypto({QStringLiteral("analyse"), QStringLiteral("--json")},
                                 "Heute abend treffen wir uns am Bahnhof\n");
        QVERIFY(json.aus.contains("\"koinzidenzindex\": 0."));
    }

    void WrongCallsAndUnbreakableTexts_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("ohne Verfahren") << QStringList{QStringLiteral("knacke")} << QByteArray()
                                        << 2 << QStringLiteral("das Verfahren fehlt");
        QTest::newRow("unbekanntes Verfahren")
            << QStringList{QStringLiteral("knacke"), QStringLiteral("enigma")} << QByteArray() << 2
            << QStringLiteral("unbekanntes Verfahren");
        QTest::newRow("unbekannte Sprache")
            << QStringList{QStringLiteral("knacke"), QStringLiteral("auto"),
                           QStringLiteral("--sprache=fr")}
            << QByteArray() << 2 << QStringLiteral("unbekannte Sprache");
        QTest::newRow("unbekannte Option")
            << QStringList{QStringLiteral("analyse"), QStringLiteral("-x")} << QByteArray() << 2
            << QStringLiteral("unbekannte Option");
        QTest::newRow("RSA-Zahlen")
            << QStringList{QStringLiteral("knacke"), QStringLiteral("auto")}
            << QByteArray("65\r\n66\r\n13\r\n") << 1 << QStringLiteral("RSA");
        QTest::newRow("keine Buchstaben")
            << QStringList{QStringLiteral("knacke"), QStringLiteral("vigenere")}
            << QByteArray("123 \xE4\xF6\r\n") << 1 << QStringLiteral("keinen Buchstaben");
        QTest::newRow("fehlende Datei")
            << QStringList{QStringLiteral("knacke"), QStringLiteral("auto"),
                           QStringLiteral("/nicht/da.txt")}
            << QByteArray() << 1 << QStringLiteral("Cannot open file /nicht/da.txt");
    }
    void WrongCallsAndUnbreakableTexts()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QByteArray, eingabe);
        QFETCH(int, status);
        QFETCH(QString, meldung);
        const Lauf lauf = Krypto(argumente, eingabe);
        QCOMPARE(lauf.status, status);
        QVERIFY(lauf.aus.isEmpty());
        QVERIFY2(QString::fromUtf8(lauf.fehler).startsWith(QStringLiteral("krypto: ")),
                 lauf.fehler.constData());
        QVERIFY2(QString::fromUtf8(lauf.fehler).contains(meldung), lauf.fehler.constData());
    }

    // RSA with the public key: factoring gives p, q, phi and d, the dictionary the text
    // without them; without a key the numbers are solved as a substitution.
    void RsaThreeWays_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("methode");
        QTest::addColumn<bool>("exakt");
        const QString k = QStringLiteral("--schluessel=7,3127");
        QTest::newRow("rsa mit Schlüssel")
            << QStringList{QStringLiteral("rsa"), k} << QStringLiteral("rsa-faktoren") << true;
        QTest::newRow("rsa-faktoren") << QStringList{QStringLiteral("rsa-faktoren"), k}
                                      << QStringLiteral("rsa-faktoren") << true;
        QTest::newRow("rsa-woerterbuch") << QStringList{QStringLiteral("rsa-woerterbuch"), k}
                                         << QStringLiteral("rsa-woerterbuch") << true;
        QTest::newRow("rsa ohne Schlüssel")
            << QStringList{QStringLiteral("rsa")} << QStringLiteral("rsa") << false;
        QTest::newRow("auto") << QStringList{QStringLiteral("auto")} << QStringLiteral("rsa")
                              << false;
    }
    void RsaThreeWays()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, methode);
        QFETCH(bool, exakt);
        // 3127 = 53 * 59, phi = 3016, d = 431.
        Zeilenpuffer geheim;
        Chiffre::ChiffriereMitRSA(Zeilenpuffer(kKlar), geheim, 7, 3127);
        const Lauf lauf = Krypto(QStringList{QStringLiteral("knacke")} + argumente +
                                     QStringList{QStringLiteral("--json")},
                                 AlsDatei(geheim.Zeilen()));
        QCOMPARE(lauf.status, 0);
        const QJsonObject objekt = QJsonDocument::fromJson(lauf.aus).object();
        QCOMPARE(objekt.value(QStringLiteral("methode")).toString(), methode);
        QString klar;
        for (const auto& zeile : kKlar)
            klar += AusWindows1252(zeile) + u'\n';
        klar.chop(1);
        const QString gefunden = objekt.value(QStringLiteral("klartext")).toString();
        if (exakt)
            QCOMPARE(gefunden, klar);
        else
            QCOMPARE(gefunden.size(), klar.size());
        QCOMPARE(objekt.value(QStringLiteral("sicher")).toBool(), exakt);
        const QJsonObject rsa = objekt.value(QStringLiteral("rsa")).toObject();
        if (methode == QStringLiteral("rsa-faktoren"))
        {
            QCOMPARE(objekt.value(QStringLiteral("schluessel")).toString(),
                     QStringLiteral("431,3127"));
            QCOMPARE(rsa.value(QStringLiteral("p")).toInt(), 53);
            QCOMPARE(rsa.value(QStringLiteral("q")).toInt(), 59);
            QCOMPARE(rsa.value(QStringLiteral("phi")).toInt(), 3016);
            QCOMPARE(rsa.value(QStringLiteral("d")).toInt(), 431);
        }
        if (methode == QStringLiteral("rsa"))
        {
            QCOMPARE(rsa.value(QStringLiteral("zeilenende")).toInt(), PotenzModulo(13, 7, 3127));
            QVERIFY(!rsa.value(QStringLiteral("zuordnung")).toArray().isEmpty());
        }
    }

    // Without a key, a text long enough gives the key away: the JSON names it with the
    // relations that showed n, the report explains it, and the plaintext is exact; a short
    // text's "gefunden" is null.
    void RsaKeyFromTheNumbers()
    {
        const std::vector<std::string>& karte = Postkarte();
        // krypto rsa-schluessel 46327,46337 65537
        Zeilenpuffer geheim;
        Chiffre::ChiffriereMitRSA(Zeilenpuffer(karte), geheim, 65537, 2146654199);
        const QByteArray eingabe = AlsDatei(geheim.Zeilen());
        const Lauf lauf = Krypto(
            {QStringLiteral("knacke"), QStringLiteral("rsa"), QStringLiteral("--json")}, eingabe);
        QCOMPARE(lauf.status, 0);
        const QJsonObject objekt = QJsonDocument::fromJson(lauf.aus).object();
        QString klar;
        for (const auto& zeile : karte)
            klar += AusWindows1252(zeile) + u'\n';
        klar.chop(1);
        QCOMPARE(objekt.value(QStringLiteral("klartext")).toString(), klar);
        QCOMPARE(objekt.value(QStringLiteral("sicher")).toBool(), true);
        QCOMPARE(objekt.value(QStringLiteral("schluessel")).toString(),
                 QStringLiteral("1213121537,2146654199"));
        const QJsonObject gefunden = objekt.value(QStringLiteral("rsa"))
                                         .toObject()
                                         .value(QStringLiteral("gefunden"))
                                         .toObject();
        QCOMPARE(gefunden.value(QStringLiteral("n")).toInteger(), 2146654199);
        QCOMPARE(gefunden.value(QStringLiteral("p")).toInt(), 46327);
        QCOMPARE(gefunden.value(QStringLiteral("q")).toInt(), 46337);
        QCOMPARE(gefunden.value(QStringLiteral("phi")).toInteger(), 2146561536);
        QCOMPARE(gefunden.value(QStringLiteral("lambda")).toInteger(), 1073280768);
        QCOMPARE(gefunden.value(QStringLiteral("e")).toInt(), 65537);
        QCOMPARE(gefunden.value(QStringLiteral("d")).toInteger(), 1213121537);
        QCOMPARE(gefunden.value(QStringLiteral("mehrdeutig")).toBool(true), false);
        QVERIFY(gefunden.value(QStringLiteral("ggt")).isString());
        QVERIFY(gefunden.value(QStringLiteral("teilt")).toInt() >= 2);
        QVERIFY(gefunden.value(QStringLiteral("beziehungen")).toInt() >=
                gefunden.value(QStringLiteral("teilt")).toInt());
        const QJsonArray belege = gefunden.value(QStringLiteral("belege")).toArray();
        QCOMPARE(belege.size(), 2);
        for (const QJsonValue beleg : belege)
        {
            QVERIFY(!beleg[QStringLiteral("links")].toArray().isEmpty());
            QVERIFY(!beleg[QStringLiteral("rechts")].toArray().isEmpty());
            QVERIFY(beleg[QStringLiteral("differenz")].isString());
        }

        const Lauf bericht = Krypto({QStringLiteral("knacke"), QStringLiteral("rsa")}, eingabe);
        QCOMPARE(bericht.status, 0);
        const QString text = QString::fromUtf8(bericht.aus);
        for (const QString& teil :
             {QStringLiteral("Schlüssel: 1213121537,2146654199"), QStringLiteral("n teilt c("),
              QStringLiteral("n = p · q = 46327 · 46337"), QStringLiteral("d = 1213121537"),
              QStringLiteral("Sicherheit: sicher")})
            QVERIFY2(text.contains(teil), qPrintable(text));

        Zeilenpuffer kurz;
        Chiffre::ChiffriereMitRSA(
            Zeilenpuffer(std::vector<std::string>(karte.begin(), karte.begin() + 1)), kurz, 65537,
            2146654199);
        const Lauf ohne =
            Krypto({QStringLiteral("knacke"), QStringLiteral("rsa"), QStringLiteral("--json")},
                   AlsDatei(kurz.Zeilen()));
        QCOMPARE(ohne.status, 0);
        const QJsonObject rsa =
            QJsonDocument::fromJson(ohne.aus).object().value(QStringLiteral("rsa")).toObject();
        QVERIFY(rsa.contains(QStringLiteral("gefunden")));
        QVERIFY(rsa.value(QStringLiteral("gefunden")).isNull());
    }

    // Keys that cannot be attacked are refused with the reason; so are calls without a key.
    void RsaKeysRefused_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("n = p²") << QStringList{QStringLiteral("rsa"),
                                               QStringLiteral("--schluessel=5,289")}
                                << 1 << QStringLiteral("Quadrat der Primzahl 17 (p = q)");
        QTest::newRow("n prim") << QStringList{QStringLiteral("rsa"),
                                               QStringLiteral("--schluessel=5,293")}
                                << 1 << QStringLiteral("ist eine Primzahl");
        QTest::newRow("drei Faktoren")
            << QStringList{QStringLiteral("rsa-faktoren"), QStringLiteral("--schluessel=5,1001")}
            << 1 << QStringLiteral("kein Produkt zweier Primzahlen");
        QTest::newRow("e nicht teilerfremd")
            << QStringList{QStringLiteral("rsa"), QStringLiteral("--schluessel=13,3127")} << 1
            << QStringLiteral("nicht teilerfremd");
        QTest::newRow("n zu klein")
            << QStringList{QStringLiteral("rsa-woerterbuch"), QStringLiteral("--schluessel=5,221")}
            << 1 << QStringLiteral("kleiner als 256");
        QTest::newRow("falsche Zahlen")
            << QStringList{QStringLiteral("rsa-woerterbuch"), QStringLiteral("--schluessel=5,323")}
            << 1 << QStringLiteral("passen nicht zum Schl");
        QTest::newRow("ohne Schlüssel") << QStringList{QStringLiteral("rsa-faktoren")} << 2
                                        << QStringLiteral("braucht --schluessel");
        QTest::newRow("Schlüssel keine Zahl")
            << QStringList{QStringLiteral("rsa"), QStringLiteral("--schluessel=x,3127")} << 2
            << QStringLiteral("'x' is not a valid integer value");
        QTest::newRow("kein Zahlentext")
            << QStringList{QStringLiteral("rsa-woerterbuch"), QStringLiteral("--schluessel=7,3127"),
                           QStringLiteral("--utf8")}
            << 1 << QStringLiteral("keine RSA-Zahlenliste");
    }
    void RsaKeysRefused()
    {
        QFETCH(QStringList, argumente);
        QFETCH(int, status);
        QFETCH(QString, meldung);
        Zeilenpuffer geheim;
        Chiffre::ChiffriereMitRSA(Zeilenpuffer(kKlar), geheim, 7, 3127);
        const bool buchstaben = argumente.contains(QStringLiteral("--utf8"));
        const Lauf lauf = Krypto(QStringList{QStringLiteral("knacke")} + argumente,
                                 AlsDatei(buchstaben ? kKlar : geheim.Zeilen()));
        QCOMPARE(lauf.status, status);
        QVERIFY(lauf.aus.isEmpty());
        QVERIFY2(QString::fromUtf8(lauf.fehler).contains(meldung), lauf.fehler.constData());
    }

    // Any alphabet, not only a keyword's.
    void SubstitutionFindsAnyAlphabet()
    {
        Zeilenpuffer geheim;
        Chiffre::ChiffriereSchluesselalphabet(Zeilenpuffer(kKlar), geheim,
                                              "QWERTZUIOPASDFGHJKLYXCVBNM");
        const Lauf lauf = Krypto({QStringLiteral("knacke"), QStringLiteral("substitution"),
                                  QStringLiteral("--json"), QStringLiteral("--sprache=de")},
                                 AlsDatei(geheim.Zeilen()));
        QCOMPARE(lauf.status, 0);
        const QJsonObject objekt = QJsonDocument::fromJson(lauf.aus).object();
        QCOMPARE(objekt.value(QStringLiteral("methode")).toString(),
                 QStringLiteral("substitution"));
        Zeilenpuffer klar;
        Chiffre::DechiffriereSchluesselalphabet(geheim, klar, "QWERTZUIOPASDFGHJKLYXCVBNM");
        QString erwartet;
        for (const auto& zeile : klar.Zeilen())
            erwartet += AusWindows1252(zeile) + u'\n';
        // The file's last line break ends its last line, as in the window.
        erwartet.chop(1);
        QCOMPARE(objekt.value(QStringLiteral("klartext")).toString(), erwartet);
    }

    // A short text gets an answer, but never "sicher".
    void ShortTextIsNotSure()
    {
        Zeilenpuffer geheim;
        Chiffre::ChiffriereVigenere(Zeilenpuffer({"Guten Tag"}), geheim, "ROT");
        const Lauf lauf =
            Krypto({QStringLiteral("knacke"), QStringLiteral("vigenere"), QStringLiteral("--json")},
                   AlsDatei(geheim.Zeilen()));
        QCOMPARE(lauf.status, 0);
        const QJsonObject objekt = QJsonDocument::fromJson(lauf.aus).object();
        QCOMPARE(objekt.value(QStringLiteral("sicher")).toBool(true), false);
        const Lauf bericht = Krypto({QStringLiteral("knacke"), QStringLiteral("vigenere")},
                                    AlsDatei(geheim.Zeilen()));
        QVERIFY(QString::fromUtf8(bericht.aus).contains(QStringLiteral("Sicherheit: zu kurz")));
    }
};

} // namespace

QTEST_GUILESS_MAIN(KnackenTest)
#include "KnackenTest.moc"
