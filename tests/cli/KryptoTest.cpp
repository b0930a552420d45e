// The real krypto executable, run as a process: every command both ways on files and through
// pipes, byte for byte against the engine's call on the file as the window reads it; every
// error with its message and exit status, and no output file after a failure; UTF-8, LF, help.
#include "Befehle.h"
#include "Fensterergebnis.h"
#include "Kryptolauf.h"
#include "Textdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

QByteArray Lies(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArrayLiteral("<fehlt>");
}

void Schreibe(const QString& pfad, const QByteArray& bytes)
{
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(bytes), bytes.size());
}

// krypto with a new terminal as its standard input, output and error; what the terminal
// showed, and the exit status after it.
QByteArray AufTerminal(const QStringList& argumente)
{
    // Everything the child needs is made before the fork: after it only exec may run.
    std::vector<std::string> texte = {KRYPTO_PFAD};
    for (const QString& argument : argumente)
        texte.push_back(argument.toStdString());
    std::vector<char*> argv;
    argv.reserve(texte.size() + 1);
    for (std::string& text : texte)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    int terminal = -1;
    const pid_t kind = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (kind < 0)
        return "<forkpty>";
    if (kind == 0)
    {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    QByteArray gezeigt;
    char puffer[4096];
    for (;;)
    {
        const ssize_t n = ::read(terminal, puffer, sizeof puffer);
        if (n > 0)
            gezeigt.append(puffer, n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break; // EIO once the child has closed the terminal's last descriptor
    }
    int status = -1;
    ::waitpid(kind, &status, 0);
    ::close(terminal);
    return gezeigt + "<" + QByteArray::number(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ">";
}

std::string Bytes(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Every byte value, lines broken by CR LF, LF and lone CRs, an LF CR, empty lines, and a last
// line without a break.
QByteArray AlleBytes()
{
    QByteArray text;
    for (int code = 0; code < 256; ++code)
    {
        text.append(static_cast<char>(code));
        if (code % 19 == 0)
            text.append("\r\n");
        if (code % 23 == 0)
            text.append("\n\r\n");
    }
    return text + "\r\rEnde";
}

const Chiffrierbefehl* BefehlNamens(const QString& name)
{
    static const QHash<QString, const Chiffrierbefehl*> befehle = {
        {QStringLiteral("caesar -c"), &Befehl::Finde(Chiffrierart::Caesar, Richtung::Chiffrieren)},
        {QStringLiteral("caesar -d"),
         &Befehl::Finde(Chiffrierart::Caesar, Richtung::Dechiffrieren)},
        {QStringLiteral("schluesselwort -c"),
         &Befehl::Finde(Chiffrierart::Schluesselwort, Richtung::Chiffrieren)},
        {QStringLiteral("schluesselwort -d"),
         &Befehl::Finde(Chiffrierart::Schluesselwort, Richtung::Dechiffrieren)},
        {QStringLiteral("vigenere -c"),
         &Befehl::Finde(Chiffrierart::Vigenere, Richtung::Chiffrieren)},
        {QStringLiteral("vigenere -d"),
         &Befehl::Finde(Chiffrierart::Vigenere, Richtung::Dechiffrieren)},
        {QStringLiteral("schleppnetz -c"),
         &Befehl::Finde(Chiffrierart::Schleppnetz, Richtung::Chiffrieren)},
        {QStringLiteral("schleppnetz -d"),
         &Befehl::Finde(Chiffrierart::Schleppnetz, Richtung::Dechiffrieren)},
        {QStringLiteral("rsa -c"), &Befehl::Finde(Chiffrierart::RSA, Richtung::Chiffrieren)},
        {QStringLiteral("rsa -d"), &Befehl::Finde(Chiffrierart::RSA, Richtung::Dechiffrieren)},
    };
    return befehle.value(name);
}

} // namespace

class KryptoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Files in, file out and pipe in, pipe out give the same bytes as the engine's call.
    void jederBefehl_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QByteArray>("eingabe");
        const QByteArray zahlen = QByteArray::fromStdString(Fensterergebnis(
            Befehl::Finde(Chiffrierart::RSA, Richtung::Chiffrieren), Bytes(AlleBytes()), "5,299"));
        const QList<QPair<QString, QString>> aufrufe = {
            {QStringLiteral("caesar -c"), QStringLiteral("3")},
            {QStringLiteral("caesar -d"), QStringLiteral("-29")},
            {QStringLiteral("schluesselwort -c"), QStringLiteral("Geheimnisvolle")},
            {QStringLiteral("schluesselwort -d"), QStringLiteral("Zebra")},
            {QStringLiteral("vigenere -c"), QStringLiteral("Schlüssel 1")},
            {QStringLiteral("vigenere -d"), QStringLiteral("Geheimnisvolle")},
            {QStringLiteral("schleppnetz -c"), QStringLiteral("Geheimnisvolle")},
            {QStringLiteral("schleppnetz -d"), QStringLiteral("Ä")},
            {QStringLiteral("rsa -c"), QStringLiteral("5,299")},
        };
        for (const auto& [befehl, schluessel] : aufrufe)
        {
            const QByteArray name = befehl.toUtf8();
            QTest::newRow(name + " alle Bytes") << befehl << schluessel << AlleBytes();
            QTest::newRow(name + " leer") << befehl << schluessel << QByteArray();
            QTest::newRow(name + " leere Zeilen")
                << befehl << schluessel << QByteArrayLiteral("\r\n\n\r\n\r\rx\n\n");
        }
        // Several blocks, with line breaks of every kind falling on their borders.
        QByteArray gross;
        const char* brueche[] = {"\r\n", "\n", "\r"};
        for (int i = 0; gross.size() < (3 << 20) + 12345; ++i)
            gross.append("Zeile ")
                .append(QByteArray::number(i))
                .append(" äöü xyz")
                .append(QByteArray(i % 97, static_cast<char>('a' + i % 26)))
                .append(brueche[i % 3]);
        for (const auto& [befehl, schluessel] : aufrufe)
            if (befehl.startsWith(u'v') || befehl.startsWith(u's') || befehl == u"rsa -c")
                QTest::newRow(befehl.toUtf8() + " groß") << befehl << schluessel << gross;
        QTest::newRow("rsa -d Zahlen")
            << QStringLiteral("rsa -d") << QStringLiteral("53,299") << zahlen;
        QTest::newRow("rsa -d fremder Schlüssel")
            << QStringLiteral("rsa -d") << QStringLiteral("7,299") << zahlen;
        QTest::newRow("rsa -d leer")
            << QStringLiteral("rsa -d") << QStringLiteral("53,299") << QByteArray();
        QTest::newRow("rsa -d leere Zeile am Ende")
            << QStringLiteral("rsa -d") << QStringLiteral("53,299") << QByteArrayLiteral("234\n\n");
        // UTF-8 is told from Windows-1252 by the whole input, also far beyond a block.
        const QByteArray ascii = QByteArray(2 << 20, 'a').replace(0, 1, "\n");
        QTest::newRow("caesar -c UTF-8 mit BOM")
            << QStringLiteral("caesar -c") << QStringLiteral("3")
            << QByteArray("\xEF\xBB\xBFSch\xC3\xBClerinnen \xE2\x82\xAC\r\nx");
        QTest::newRow("caesar -c UTF-8 erst nach 2 MiB")
            << QStringLiteral("caesar -c") << QStringLiteral("3")
            << ascii + "Gr\xC3\xBC\xC3\x9F\xC3\xA9";
        QTest::newRow("caesar -c UTF-8, ungültig nach 3 MiB")
            << QStringLiteral("caesar -c") << QStringLiteral("3")
            << "\xC3\xA4" + ascii + ascii + "\xE4\n";
        QTest::newRow("vigenere -c UTF-8 über Blockgrenzen")
            << QStringLiteral("vigenere -c") << QStringLiteral("Schlüssel")
            << QByteArray("x\xC3\xA4\xE2\x82\xAC").repeated(1 << 19);
        // Lines longer than a block: read on in bounded memory, the message quoting their start.
        const QByteArray lang(3 << 20, '0');
        QTest::newRow("rsa -d Nullen vor der Zahl")
            << QStringLiteral("rsa -d") << QStringLiteral("1,299")
            << "13\n" + lang + "65\r\n" + lang + "\n13\n-" + lang + "66\r13";
        QTest::newRow("rsa -d Leerzeichen und Hex")
            << QStringLiteral("rsa -d") << QStringLiteral("1,299")
            << QByteArray(3 << 20, ' ') + "0x" + lang + "41\n" + QByteArray(3 << 20, ' ') + "$" +
                   lang + "D\r\n";
        QTest::newRow("rsa -d Ziffern ohne Ende")
            << QStringLiteral("rsa -d") << QStringLiteral("1,299")
            << QByteArray(3 << 20, '1') + "\n13\n";
        QTest::newRow("rsa -d lange Zeile ohne Zahl")
            << QStringLiteral("rsa -d") << QStringLiteral("1,299")
            << QByteArray(3 << 20, ' ') + "\n";
        QTest::newRow("rsa -d zu lang nach Nullen")
            << QStringLiteral("rsa -d") << QStringLiteral("1,299") << lang + "2147483648\n13\n";
        QTest::newRow("rsa -d falsch nach Nullen")
            << QStringLiteral("rsa -d") << QStringLiteral("1,299") << lang + "x\n";
    }
    void jederBefehl()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, schluessel);
        QFETCH(QByteArray, eingabe);
        std::string erwartet;
        try
        {
            erwartet =
                Fensterergebnis(*BefehlNamens(befehl), Bytes(eingabe), NachWindows1252(schluessel));
        }
        catch (const ChiffreFehler& fehler)
        {
            erwartet = "krypto: " + fehler.Meldung() + "\n";
        }
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        Schreibe(ordner.filePath(QStringLiteral("ein.txt")), eingabe);
        const QStringList argumente = befehl.split(u' ') << QStringLiteral("-s") << schluessel;

        const Lauf datei =
            Krypto(argumente + QStringList{QStringLiteral("ein.txt"), QStringLiteral("aus.txt")},
                   {}, ordner.path());
        const Lauf rohr = Krypto(argumente, eingabe);
        const bool fehlschlag = erwartet.starts_with("krypto: ");
        QCOMPARE(datei.status, fehlschlag ? 1 : 0);
        QCOMPARE(rohr.status, fehlschlag ? 1 : 0);
        if (fehlschlag)
        {
            QCOMPARE(Bytes(rohr.fehler), erwartet);
            QCOMPARE(rohr.aus, QByteArray());
            QVERIFY(!QFile::exists(ordner.filePath(QStringLiteral("aus.txt"))));
            return;
        }
        QCOMPARE(datei.fehler, QByteArray());
        QCOMPARE(datei.aus, QByteArray());
        QCOMPARE(Bytes(Lies(ordner.filePath(QStringLiteral("aus.txt")))), erwartet);
        QCOMPARE(Bytes(rohr.aus), erwartet);
        QCOMPARE(rohr.fehler, QByteArray());
    }

    // An endless line is no number once it is longer than a block: an error with a short
    // message, not a run until memory runs out.
    void endloseZeile()
    {
        const Lauf lauf = Krypto({QStringLiteral("rsa"), QStringLiteral("-d"),
                                  QStringLiteral("-s1,299"), QStringLiteral("/dev/zero")});
        QCOMPARE(lauf.status, 1);
        QCOMPARE(lauf.fehler,
                 "krypto: '" + QByteArray(64, '\0') + "...' is not a valid integer value\n");
        QCOMPARE(lauf.aus, QByteArray());
    }

    // RSA with a working key brings every byte back; the line breaks come back as CR LF.
    void rsaHinUndZurueck()
    {
        const Lauf hin = Krypto({QStringLiteral("rsa"), QStringLiteral("--chiffrieren"),
                                 QStringLiteral("--schluessel=5,299")},
                                AlleBytes());
        QCOMPARE(hin.status, 0);
        const Lauf zurueck = Krypto(
            {QStringLiteral("rsa"), QStringLiteral("-ds53,299"), QStringLiteral("-")}, hin.aus);
        QCOMPARE(zurueck.status, 0);
        QByteArray erwartet = AlleBytes() + "\r\n";
        erwartet.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
        QCOMPARE(zurueck.aus, erwartet);
    }

    // A file may be rewritten in place: it is read to its end before the result takes its place.
    void eingabeGleichAusgabe()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("brief.txt"));
        Schreibe(pfad, "abc\nxyz");
        const Lauf lauf = Krypto({QStringLiteral("caesar"), QStringLiteral("-c"),
                                  QStringLiteral("-s"), QStringLiteral("1"), pfad, pfad});
        QCOMPARE(lauf.status, 0);
        QCOMPARE(Lies(pfad), QByteArrayLiteral("BCD\r\nYZA\r\n"));
    }

    void fehler_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("meldung");
        const QString hinweisCaesar =
            QStringLiteral("\nWeitere Informationen mit »krypto caesar --help«.\n");
        const QString hinweis = QStringLiteral("\nWeitere Informationen mit »krypto --help«.\n");
        auto zeile = [](const char* name, const QStringList& argumente, const QByteArray& eingabe,
                        int status, const QString& meldung)
        { QTest::newRow(name) << argumente << eingabe << status << meldung; };
        const QByteArray text = "Hallo\r\n";

        zeile("kein Befehl", {}, text, 2,
              QStringLiteral("krypto: kein Befehl angegeben") + hinweis);
        zeile("unbekannter Befehl", {QStringLiteral("caeser")}, text, 2,
              QStringLiteral("krypto: unbekannter Befehl »caeser«") + hinweis);
        zeile("unbekannter Befehl mit Steuerzeichen", {QStringLiteral("a\nb\x1b[2J")}, text, 2,
              QStringLiteral("krypto: unbekannter Befehl »a?b?[2J«") + hinweis);
        zeile("ohne Richtung", {QStringLiteral("caesar"), QStringLiteral("-s3")}, text, 2,
              QStringLiteral("krypto: -c (chiffrieren) oder -d (dechiffrieren) fehlt") +
                  hinweisCaesar);
        zeile("beide Richtungen", {QStringLiteral("caesar"), QStringLiteral("-cd")}, text, 2,
              QStringLiteral("krypto: -c und -d schließen einander aus") + hinweisCaesar);
        zeile("ohne Schlüssel", {QStringLiteral("caesar"), QStringLiteral("-c")}, text, 2,
              QStringLiteral("krypto: der Schlüssel fehlt (-s SCHLÜSSEL)") + hinweisCaesar);
        zeile("-s ohne Wert",
              {QStringLiteral("caesar"), QStringLiteral("-c"), QStringLiteral("-s")}, text, 2,
              QStringLiteral("krypto: Option -s braucht einen Schlüssel") + hinweisCaesar);
        zeile("unbekannte Option",
              {QStringLiteral("caesar"), QStringLiteral("-c"), QStringLiteral("--schlussel=3")},
              text, 2, QStringLiteral("krypto: unbekannte Option --schlussel") + hinweisCaesar);
        zeile("Wert an Schalter",
              {QStringLiteral("caesar"), QStringLiteral("--lf=ja"), QStringLiteral("-cs3")}, text,
              2, QStringLiteral("krypto: Option --lf nimmt keinen Wert") + hinweisCaesar);
        zeile("unbekannte Kurzoption", {QStringLiteral("caesar"), QStringLiteral("-cx")}, text, 2,
              QStringLiteral("krypto: unbekannte Option -x") + hinweisCaesar);
        zeile("drei Dateien",
              {QStringLiteral("caesar"), QStringLiteral("-cs3"), QStringLiteral("a"),
               QStringLiteral("b"), QStringLiteral("c")},
              text, 2, QStringLiteral("krypto: zu viele Dateien: c") + hinweisCaesar);
        zeile("rsa-schluessel eine Angabe",
              {QStringLiteral("rsa-schluessel"), QStringLiteral("13,23")}, {}, 2,
              QStringLiteral("krypto: erwartet werden zwei Angaben: P,Q E") +
                  QStringLiteral("\nWeitere Informationen mit »krypto rsa-schluessel --help«.\n"));

        zeile("Verschiebung kein Wort",
              {QStringLiteral("caesar"), QStringLiteral("-c"), QStringLiteral("-s"),
               QStringLiteral("drei")},
              text, 1, QStringLiteral("krypto: 'drei' is not a valid integer value\n"));
        zeile("Verschiebung mit Leerzeichen danach",
              {QStringLiteral("caesar"), QStringLiteral("-d"), QStringLiteral("-s"),
               QStringLiteral(" 3 ")},
              text, 1, QStringLiteral("krypto: ' 3 ' is not a valid integer value\n"));
        zeile("Verschiebung mit Umlaut, leere Eingabe",
              {QStringLiteral("caesar"), QStringLiteral("-c"), QStringLiteral("-sdrü")}, {}, 1,
              QStringLiteral("krypto: 'drü' is not a valid integer value\n"));
        zeile("Paar ohne Komma",
              {QStringLiteral("rsa"), QStringLiteral("-c"), QStringLiteral("-s5")}, text, 1,
              QStringLiteral("krypto: '' is not a valid integer value\n"));
        zeile("Paar mit zwei Kommas",
              {QStringLiteral("rsa"), QStringLiteral("-d"), QStringLiteral("-s53,299,1")}, text, 1,
              QStringLiteral("krypto: '299,1' is not a valid integer value\n"));
        zeile("leeres Schlüsselwort Vigenère",
              {QStringLiteral("vigenere"), QStringLiteral("-c"), QStringLiteral("--schluessel=")},
              {}, 1, QStringLiteral("krypto: The keyword must not be empty\n"));
        zeile(
            "leeres Schlüsselwort Schleppnetz",
            {QStringLiteral("schleppnetz"), QStringLiteral("-d"), QStringLiteral("-s"), QString()},
            text, 1, QStringLiteral("krypto: The keyword must not be empty\n"));
        zeile("Modul 0", {QStringLiteral("rsa"), QStringLiteral("-c"), QStringLiteral("-s5,0")},
              text, 1, QStringLiteral("krypto: Division by zero\n"));
        zeile("keine Zahl in der Mitte",
              {QStringLiteral("rsa"), QStringLiteral("-d"), QStringLiteral("-s53,299")},
              "128\r\n234\r\n12 \r\n234\r\n", 1,
              QStringLiteral("krypto: '12 ' is not a valid integer value\n"));
        zeile("Primzahlen ohne Komma",
              {QStringLiteral("rsa-schluessel"), QStringLiteral("13"), QStringLiteral("5")}, {}, 1,
              QStringLiteral("krypto: '' is not a valid integer value\n"));
        zeile("Exponent kein Wort",
              {QStringLiteral("rsa-schluessel"), QStringLiteral("13,23"), QStringLiteral("fünf")},
              {}, 1, QStringLiteral("krypto: 'fünf' is not a valid integer value\n"));
        zeile(
            "Schranke zu groß",
            {QStringLiteral("rsa-schluessel"), QStringLiteral("50000,50000"), QStringLiteral("5")},
            {}, 1, QStringLiteral("krypto: Integer overflow\n"));
    }
    // Standard output stays empty, an output file keeps what it held, and no file is left.
    void fehler()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QByteArray, eingabe);
        QFETCH(int, status);
        QFETCH(QString, meldung);
        const Lauf rohr = Krypto(argumente, eingabe);
        QCOMPARE(rohr.status, status);
        QCOMPARE(QString::fromUtf8(rohr.fehler), meldung);
        QCOMPARE(rohr.aus, QByteArray());

        // With the files added the call must still mean the same.
        if (argumente.isEmpty() || !BefehlNamens(argumente[0] + QStringLiteral(" -c")) ||
            argumente.size() > 4 || argumente.last() == QStringLiteral("-s"))
            return;
        QTemporaryDir ordner;
        Schreibe(ordner.filePath(QStringLiteral("ein.txt")), eingabe);
        Schreibe(ordner.filePath(QStringLiteral("alt.txt")), "alt");
        for (const QString& ausgabe : {QStringLiteral("alt.txt"), QStringLiteral("neu.txt")})
        {
            const Lauf datei = Krypto(argumente + QStringList{QStringLiteral("ein.txt"), ausgabe},
                                      {}, ordner.path());
            QCOMPARE(datei.status, status);
            QCOMPARE(QString::fromUtf8(datei.fehler), meldung);
            QCOMPARE(QDir(ordner.path()).entryList(QDir::Files),
                     (QStringList{QStringLiteral("alt.txt"), QStringLiteral("ein.txt")}));
            QCOMPARE(Lies(ordner.filePath(QStringLiteral("alt.txt"))), QByteArrayLiteral("alt"));
        }
    }

    void dateifehler()
    {
        QTemporaryDir ordner;
        const QString fehlt = ordner.filePath(QStringLiteral("fehlt.txt"));
        const QStringList caesar = {QStringLiteral("caesar"), QStringLiteral("-c"),
                                    QStringLiteral("-s"), QStringLiteral("3")};
        Lauf lauf = Krypto(caesar + QStringList{QStringLiteral("fehlt.txt")}, {}, ordner.path());
        QCOMPARE(lauf.status, 1);
        QCOMPARE(QString::fromUtf8(lauf.fehler),
                 QStringLiteral("krypto: Cannot open file ") + fehlt + u'\n');
        QCOMPARE(lauf.aus, QByteArray());

        lauf = Krypto(caesar + QStringList{ordner.path()});
        QCOMPARE(lauf.status, 1);
        QCOMPARE(QString::fromUtf8(lauf.fehler),
                 QStringLiteral("krypto: Cannot open file ") + ordner.path() + u'\n');

        const QString ohneOrdner = ordner.filePath(QStringLiteral("nicht/da.txt"));
        lauf = Krypto(caesar + QStringList{QStringLiteral("-"), ohneOrdner}, "abc");
        QCOMPARE(lauf.status, 1);
        QCOMPARE(QString::fromUtf8(lauf.fehler),
                 QStringLiteral("krypto: Cannot create file ") + ohneOrdner + u'\n');
        QVERIFY(!QFileInfo::exists(ordner.filePath(QStringLiteral("nicht"))));

        // A full disk, through the writing thread; standard output to it as well.
        lauf = Krypto(caesar + QStringList{QStringLiteral("-"), QStringLiteral("/dev/full")},
                      QByteArray(3 << 20, 'a'));
        QCOMPARE(lauf.status, 1);
        QCOMPARE(lauf.fehler, QByteArrayLiteral("krypto: Stream write error\n"));
    }

    // A device named as AUSGABE is written to, never replaced; a link gets its file rewritten.
    void geraetUndVerweis()
    {
        const QStringList caesar = {QStringLiteral("caesar"), QStringLiteral("-c"),
                                    QStringLiteral("-s"), QStringLiteral("1")};
        Lauf lauf =
            Krypto(caesar + QStringList{QStringLiteral("-"), QStringLiteral("/dev/null")}, "abc");
        QCOMPARE(lauf.status, 0);
        QVERIFY(!QFileInfo(QStringLiteral("/dev/null")).isFile());

        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("datei.txt"));
        const QString verweis = ordner.filePath(QStringLiteral("verweis.txt"));
        Schreibe(datei, "alt");
        QVERIFY(QFile::link(datei, verweis));
        lauf = Krypto(caesar + QStringList{QStringLiteral("-"), verweis}, "abc");
        QCOMPARE(lauf.status, 0);
        QVERIFY(QFileInfo(verweis).isSymLink());
        QCOMPARE(Lies(datei), QByteArrayLiteral("BCD\r\n"));
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{QStringLiteral("datei.txt"), QStringLiteral("verweis.txt")}));
    }

    // UTF-8 in and out: characters outside Windows-1252 become '?' and are counted.
    void utf8HinUndZurueck()
    {
        const QString text = QStringLiteral("Grüße aus Köln, 5 € 😀\nzweite Zeile ✓\n");
        const Lauf hin =
            Krypto({QStringLiteral("vigenere"), QStringLiteral("-c"), QStringLiteral("-s"),
                    QStringLiteral("Schlüssel"), QStringLiteral("--utf8")},
                   text.toUtf8());
        QCOMPARE(hin.status, 0);
        QCOMPARE(
            QString::fromUtf8(hin.fehler),
            QStringLiteral("krypto: 2 Zeichen außerhalb von Windows-1252 durch '?' ersetzt\n"));
        const std::string erwartet =
            Fensterergebnis(Befehl::Finde(Chiffrierart::Vigenere, Richtung::Chiffrieren),
                            NachWindows1252(text), NachWindows1252(u"Schlüssel"));
        QCOMPARE(QString::fromUtf8(hin.aus), AusWindows1252(erwartet));

        const Lauf zurueck =
            Krypto({QStringLiteral("vigenere"), QStringLiteral("--utf8"), QStringLiteral("--lf"),
                    QStringLiteral("-ds"), QStringLiteral("Schlüssel")},
                   hin.aus);
        QCOMPARE(zurueck.status, 0);
        QCOMPARE(zurueck.fehler, QByteArray());
        QCOMPARE(QString::fromUtf8(zurueck.aus),
                 QStringLiteral("GRüßE AUS KöLN, 5 € ?\nZWEITE ZEILE ?\n"));
    }

    // A UTF-8 input found by its bytes replaces what Windows-1252 lacks and says so.
    void utf8Erkannt()
    {
        const Lauf lauf =
            Krypto({QStringLiteral("caesar"), QStringLiteral("-c"), QStringLiteral("-s0")},
                   "Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80\n");
        QCOMPARE(lauf.status, 0);
        QCOMPARE(lauf.aus, QByteArray("GR\xFC\xDF ?\r\n"));
        QCOMPARE(
            QString::fromUtf8(lauf.fehler),
            QStringLiteral("krypto: 1 Zeichen außerhalb von Windows-1252 durch '?' ersetzt\n"));
    }

    void lf()
    {
        const Lauf lauf =
            Krypto({QStringLiteral("caesar"), QStringLiteral("-c"), QStringLiteral("-s"),
                    QStringLiteral("0"), QStringLiteral("--lf")},
                   "a\r\nb\rc\n\nd");
        QCOMPARE(lauf.status, 0);
        QCOMPARE(lauf.aus, QByteArrayLiteral("A\nB\nC\n\nD\n"));
    }

    // The same text as the window's key box, with its warning when a key cannot bring every
    // code back; its line breaks as LF.
    void rsaSchluessel_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("q");
        QTest::addColumn<int>("e");
        QTest::newRow("Beispiel") << QStringList{QStringLiteral("13,23"), QStringLiteral("5")} << 13
                                  << 23 << 5;
        QTest::newRow("gleiche Primzahlen")
            << QStringList{QStringLiteral("13,13"), QStringLiteral("5")} << 13 << 13 << 5;
        QTest::newRow("Modul zu klein, Leerzeichen und Plus")
            << QStringList{QStringLiteral(" 3,5"), QStringLiteral("+3")} << 3 << 5 << 3;
    }
    void rsaSchluessel()
    {
        QFETCH(QStringList, argumente);
        QFETCH(int, p);
        QFETCH(int, q);
        QFETCH(int, e);
        const Lauf lauf = Krypto(QStringList{QStringLiteral("rsa-schluessel")} + argumente);
        QCOMPARE(lauf.status, 0);
        QCOMPARE(lauf.fehler, QByteArray());
        int32_t n = 0;
        int32_t d = 0;
        Chiffre::ErzeugeRSASchluessel(p, q, e, n, d);
        const QString meldung =
            Schluesselerzeugung::Meldung(e, n, d, PruefeRSASchluessel(p, q, e, n, d));
        QCOMPARE(QString::fromUtf8(lauf.aus), QString(meldung).replace(u'\r', u'\n') + u'\n');
        if (p == 13 && q == 23)
            QVERIFY(lauf.aus.contains("öffentlicher Schlüssel: 5,299\nprivater Schlüssel: 53,299"));
        else
            QVERIFY(lauf.aus.contains("Achtung"));
    }

    // GNU habits: help on standard output with exit status 0, an example for every cipher.
    void hilfe()
    {
        const Lauf gesamt = Krypto({QStringLiteral("--help")});
        QCOMPARE(gesamt.status, 0);
        QCOMPARE(gesamt.fehler, QByteArray());
        QVERIFY(gesamt.aus.startsWith("Aufruf: krypto BEFEHL"));
        for (const char* name : {"caesar", "schluesselwort", "vigenere", "schleppnetz", "rsa"})
        {
            QVERIFY2(gesamt.aus.contains(QByteArray("\n  krypto ") + name + " -"), name);
            const Lauf eigene = Krypto({QString::fromLatin1(name), QStringLiteral("--help")});
            QCOMPARE(eigene.status, 0);
            QVERIFY(eigene.aus.startsWith(QByteArray("Aufruf: krypto ") + name + " -c|-d -s "));
            QVERIFY(eigene.aus.contains(QByteArray("\nBeispiele:\n  krypto ") + name + " -"));
        }
        QCOMPARE(Krypto({QStringLiteral("rsa-schluessel"), QStringLiteral("-h")}).status, 0);
        const Lauf version = Krypto({QStringLiteral("--version")});
        QCOMPARE(version.status, 0);
        QVERIFY(version.aus.startsWith("krypto (Kryptographie) "));
    }

    // Progress shows only on a terminal: a large input through pipes leaves standard error empty.
    void keinFortschrittOhneTerminal()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("gross.txt"));
        Schreibe(pfad, QByteArray(17 << 20, 'a').replace(0, 1, "\n"));
        const Lauf lauf = Krypto({QStringLiteral("caesar"), QStringLiteral("-cs1"), pfad,
                                  ordner.filePath(QStringLiteral("aus.txt"))});
        QCOMPARE(lauf.status, 0);
        QCOMPARE(lauf.fehler, QByteArray());
    }

    // On a terminal a percentage counts up in place and is wiped at the end, for an input over
    // 16 MiB only; one of exactly 16 MiB shows nothing.
    void fortschrittAufTerminal()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("gross.txt"));
        const QString aus = ordner.filePath(QStringLiteral("aus.txt"));
        const QStringList caesar = {QStringLiteral("caesar"), QStringLiteral("-cs1"), pfad, aus};
        QByteArray text(16 << 20, 'a');
        for (qsizetype i = 0; i < text.size(); i += 80)
            text[i] = '\n';
        Schreibe(pfad, text);
        QCOMPARE(AufTerminal(caesar), QByteArrayLiteral("<0>"));

        Schreibe(pfad, text + 'b');
        const QByteArray gezeigt = AufTerminal(caesar);
        QVERIFY2(gezeigt.endsWith("\rkrypto: 100 %\r             \r<0>"), gezeigt.right(40));
        const QList<QByteArray> stufen = gezeigt.chopped(18).split('\r');
        QVERIFY2(stufen.size() > 3 && stufen[0].isEmpty(), gezeigt.left(40));
        int vorige = -1;
        for (const QByteArray& stufe : stufen.mid(1))
        {
            QVERIFY2(stufe.startsWith("krypto: ") && stufe.endsWith(" %"), stufe);
            const int prozent = stufe.mid(8, 3).trimmed().toInt();
            QVERIFY2(prozent > vorige, stufe);
            vorige = prozent;
        }
        QCOMPARE(QFileInfo(aus).size(), text.size() + 1 + text.count('\n') + 2);
    }
};

QTEST_GUILESS_MAIN(KryptoTest)
#include "KryptoTest.moc"
