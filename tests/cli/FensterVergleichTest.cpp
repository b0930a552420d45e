// krypto and the window agree: the same file opened in the headless window, the command run
// from its menu item with the same key typed into the prompt, the target pane saved, gives the
// very bytes that krypto writes for that file. Lines are short, so nothing wraps in a pane.
#include "Befehle.h"
#include "Dateidialog.h"
#include "Eingabe.h"
#include "Memo.h"
#include "Testfenster.h"
#include "U_GUI.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

QByteArray Lies(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArrayLiteral("<fehlt>");
}

// Every byte value in lines of eight, broken by CR LF, LF and lone CRs, with empty lines.
QByteArray AlleBytes()
{
    static const QList<QByteArray> brueche = {"\r\n", "\n", "\r", "\r\n\r\n", "\n\r"};
    QByteArray text;
    for (int code = 0; code < 256; ++code)
    {
        const char zeichen = static_cast<char>(code);
        text.append(zeichen == '\r' || zeichen == '\n' ? 'x' : zeichen);
        if (code % 8 == 7)
            text.append(brueche[(code / 8) % brueche.size()]);
    }
    return text + "Ende ohne Bruch";
}

} // namespace

class FensterVergleichTest : public QObject, public Testfenster
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(Oeffne()); }
    void cleanup() { Schliesse(); }

    void gleicheBytes_data()
    {
        QTest::addColumn<QString>("objektname");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QByteArray>("datei");
        QByteArray zahlen;
        for (const char* zahl : {"128", "158", "234", "7", "  42", "234", "1", "2"})
            zahlen.append(zahl).append("\n");
        const QByteArray kurz = "Grüße aus Köln\r\n\r\nzz 9 ÄÖÜ\rab\n";
        for (const Chiffrierbefehl& befehl : Befehl::Alle())
        {
            // Every cipher of the list, a key after its form: an RSA pair that brings every
            // code back, a negative shift, a keyword with a blank and an umlaut.
            const verfahren::Schluesselform schluesselform = befehl.Verfahren->form;
            const bool rsa = schluesselform == verfahren::Schluesselform::Zahlenpaar;
            const bool hin = befehl.Weg == Richtung::Chiffrieren;
            const QString schluessel =
                rsa ? (hin ? QStringLiteral("5,299") : QStringLiteral("53,299"))
                : schluesselform == verfahren::Schluesselform::Ganzzahl
                    ? QStringLiteral("-7")
                    : QStringLiteral("Schlüssel Ä");
            const QByteArray name = befehl.Objektname;
            if (rsa && !hin)
            {
                QTest::newRow(name + " Zahlen")
                    << QString::fromLatin1(name) << schluessel << zahlen;
                QTest::newRow(name + " leer")
                    << QString::fromLatin1(name) << schluessel << QByteArray();
                // A decrypted code 10 within a line breaks it in the pane.
                QTest::newRow(name + " Code 10")
                    << QString::fromLatin1(name) << QStringLiteral("1,299")
                    << QByteArray("72\n10\n65\n13\n10\n13\n66\n10\n10\n13\n");
                continue;
            }
            QTest::newRow(name + " alle Bytes")
                << QString::fromLatin1(name) << schluessel << AlleBytes();
            QTest::newRow(name + " kurz") << QString::fromLatin1(name) << schluessel << kurz;
            QTest::newRow(name + " leer")
                << QString::fromLatin1(name) << schluessel << QByteArray();
        }
    }
    void gleicheBytes()
    {
        QFETCH(QString, objektname);
        QFETCH(QString, schluessel);
        QFETCH(QByteArray, datei);
        Beide(objektname, schluessel, datei);
        QCOMPARE(Boxen(), QStringList{});
        const QString fenster = dateien.filePath(QStringLiteral("fenster.txt"));
        Dateidialog::SetzeNaechsteWahl(fenster);
        (chiffrieren ? form->MI_ChiffretextSpeichern : form->MI_KlartextSpeichern)->trigger();
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(prozess.readAllStandardError(), QByteArray());
        QCOMPARE(prozess.exitCode(), 0);
        QCOMPARE(Lies(krypto), Lies(fenster));
    }

    // A failure is the same message in the window's error box (with its ".") and on
    // krypto's standard error, and krypto leaves no file.
    void gleicherFehler_data()
    {
        QTest::addColumn<QString>("objektname");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QByteArray>("datei");
        QTest::newRow("Verschiebung")
            << QStringLiteral("MI_CaesarChiffre") << QStringLiteral("drei") << QByteArray("abc\n");
        QTest::newRow("leeres Wort")
            << QStringLiteral("MI_VigenereDechiffre") << QString() << QByteArray("abc\n");
        QTest::newRow("leere Zahlzeile")
            << QStringLiteral("MI_RSADechiffre") << QStringLiteral("53,299")
            << QByteArray("128\n234\n\n234\n");
        QTest::newRow("Modul 0") << QStringLiteral("MI_RSAChiffre") << QStringLiteral("5,0")
                                 << QByteArray("a");
    }
    void gleicherFehler()
    {
        QFETCH(QString, objektname);
        QFETCH(QString, schluessel);
        QFETCH(QByteArray, datei);
        Beide(objektname, schluessel, datei);
        QCOMPARE(Boxen().size(), 1);
        QVERIFY(Boxen()[0].endsWith(u'.'));
        QCOMPARE(prozess.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(prozess.readAllStandardError()),
                 QStringLiteral("krypto: ") + Boxen()[0].chopped(1) + u'\n');
        QVERIFY(!QFile::exists(krypto));
    }

private:
    QTemporaryDir dateien;
    bool chiffrieren = true;
    QString krypto;
    QProcess prozess;

    // The file `ein.txt` opened in the source pane of the menu item's command, the command
    // run with the key as the prompt's answer; and krypto on that file into `krypto`.
    void Beide(const QString& objektname, const QString& schluessel, const QByteArray& datei)
    {
        const Chiffrierbefehl* befehl = Befehl::Finde(objektname);
        QVERIFY(befehl);
        chiffrieren = befehl->Weg == Richtung::Chiffrieren;
        QVERIFY(dateien.isValid());
        const QString ein = dateien.filePath(QStringLiteral("ein.txt"));
        {
            QFile f(ein);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(datei);
        }
        Dateidialog::SetzeNaechsteWahl(ein);
        (chiffrieren ? form->MI_KlartextOeffnen : form->MI_ChiffretextOeffnen)->trigger();
        EingabeTest::SetzeNaechsteAntworten({schluessel});
        auto* eintrag = form->findChild<QAction*>(objektname);
        QVERIFY(eintrag);
        eintrag->trigger();

        krypto = dateien.filePath(QStringLiteral("krypto.txt"));
        QFile::remove(krypto);
        prozess.start(QStringLiteral(KRYPTO_PFAD),
                      {QString::fromUtf8(befehl->Verfahren->kurzname),
                       chiffrieren ? QStringLiteral("-c") : QStringLiteral("-d"),
                       QStringLiteral("--schluessel=") + schluessel, ein, krypto});
        QVERIFY(prozess.waitForFinished(60000));
    }
};

QTEST_MAIN(FensterVergleichTest)
#include "FensterVergleichTest.moc"
