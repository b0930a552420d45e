// The error box: its caption, the '.' rule, and that the boundary stops every exception.
#include "Fehlerbox.h"
#include "Modal.h"
#include "U_Chiffre.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

class FehlerboxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titel_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("titel");
        QTest::newRow("plain") << QStringLiteral("/usr/bin/Kryptographie")
                               << QStringLiteral("Kryptographie");
        QTest::newRow("extension and capitals")
            << QStringLiteral("/opt/x/KRYPTO.EXE") << QStringLiteral("Krypto");
        QTest::newRow("from the first dot")
            << QStringLiteral("/a.b/prog.v2.exe") << QStringLiteral("prog");
        QTest::newRow("umlauts") << QStringLiteral("/x/ÄRGER.exe") << QStringLiteral("Ärger");
        QTest::newRow("dot first") << QStringLiteral("/x/.versteckt") << QString();
    }

    void titel()
    {
        QFETCH(QString, programm);
        QFETCH(QString, titel);
        QCOMPARE(Fehlerbox::Titel(programm), titel);
    }

    void punkt_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("letter") << QStringLiteral("Stream write error")
                                << QStringLiteral("Stream write error.");
        QTest::newRow("dot") << QStringLiteral("Done.") << QStringLiteral("Done.");
        QTest::newRow("slash is after dot") << QStringLiteral("/tmp/") << QStringLiteral("/tmp/.");
        QTest::newRow("digit") << QStringLiteral("x 1") << QStringLiteral("x 1.");
        QTest::newRow("minus is before dot") << QStringLiteral("a-") << QStringLiteral("a-");
        QTest::newRow("bang") << QStringLiteral("a!") << QStringLiteral("a!");
        QTest::newRow("blank") << QStringLiteral("a ") << QStringLiteral("a ");
        QTest::newRow("quote after dot") << QStringLiteral("'x.'") << QStringLiteral("'x.'");
        QTest::newRow("umlaut") << QStringLiteral("Ä") << QStringLiteral("Ä.");
    }

    void punkt()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, text);
        QCOMPARE(Fehlerbox::Text(meldung), text);
    }

    // Engine messages are Windows-1252 bytes, ours are UTF-8: both show as typed.
    void meldung_data()
    {
        QTest::addColumn<bool>("ausDerEngine");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("engine") << true << QStringLiteral("'Äb' is not a valid integer value.");
        QTest::newRow("window") << false << QStringLiteral("Cannot open file /tmp/Äb.txt.");
    }

    void meldung()
    {
        QFETCH(bool, ausDerEngine);
        QFETCH(QString, erwartet);
        Fehlerbox::SetzeNaechsteAntworten({Fehlerbox::Antwort::Ok});
        Sicher(nullptr,
               [&]
               {
                   if (ausDerEngine)
                       throw ChiffreFehler("'\xC4"
                                           "b' is not a valid integer value");
                   throw std::runtime_error("Cannot open file /tmp/\xC3\x84"
                                            "b.txt");
               });
        QCOMPARE(Fehlerbox::Aufrufe().size(), std::size_t{1});
        QCOMPARE(Fehlerbox::Aufrufe().front().Text, erwartet);
        QCOMPARE(Fehlerbox::Aufrufe().front().Titel, Fehlerbox::Titel());
    }

    // The real box: error icon, one OK button, the application's title as caption; the
    // program goes on once it is closed.
    void echteBox()
    {
        QString titel, text;
        QMessageBox::Icon symbol = QMessageBox::NoIcon;
        int knoepfe = 0;
        QMessageBox::StandardButton knopf = QMessageBox::NoButton;
        BeimNaechstenDialog(this,
                            [&](QWidget* dialog)
                            {
                                auto* box = qobject_cast<QMessageBox*>(dialog);
                                QVERIFY(box);
                                QVERIFY(!box->buttons().isEmpty());
                                titel = box->windowTitle();
                                text = box->text();
                                symbol = box->icon();
                                knoepfe = int(box->buttons().size());
                                knopf = box->standardButton(box->buttons().value(0));
                                QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
                            });
        Sicher(nullptr, [] { throw std::runtime_error("Stream write error"); });
        QCOMPARE(titel, QStringLiteral("Fehlerboxtest"));
        QCOMPARE(titel, Fehlerbox::Titel());
        QCOMPARE(text, QStringLiteral("Stream write error."));
        QCOMPARE(symbol, QMessageBox::Critical);
        QCOMPARE(knoepfe, 1);
        QCOMPARE(knopf, QMessageBox::Ok);
    }
};

QTEST_MAIN(FehlerboxTest)
#include "FehlerboxTest.moc"
