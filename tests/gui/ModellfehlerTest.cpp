// The window without its language models, through the real window: "Knacken" reports that
// the model cannot be loaded and loses nothing; the ciphers and the frequency window work
// as ever. No test here lets a model load, so each break tries the file anew.
#include "Eingabe.h"
#include "Haeufigkeitsfenster.h"
#include "Knackfenster.h"
#include "Memo.h"
#include "Testfenster.h"
#include "U_GUI.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class ModellfehlerTest : public QObject, public Testfenster
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(Oeffne()); }

    void cleanup()
    {
        qunsetenv("KRYPTO_SPRACHMODELL");
        Schliesse();
    }

    void knacken_data()
    {
        QTest::addColumn<QString>("inhalt"); // empty: no file
        QTest::addColumn<QString>("grund");
        QTest::addColumn<QString>("methode");
        QTest::newRow("missing") << QString() << QStringLiteral("No such file or directory")
                                 << QStringLiteral("Automatisch erkennen");
        QTest::newRow("no model") << QStringLiteral("Hallo")
                                  << QStringLiteral("it is no language model file")
                                  << QStringLiteral("Caesar");
    }

    void knacken()
    {
        QFETCH(QString, inhalt);
        QFETCH(QString, grund);
        QFETCH(QString, methode);
        const QString modell = Pfad(QStringLiteral("sprachmodell.bin"));
        if (!inhalt.isEmpty())
        {
            QFile datei(modell);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            QVERIFY(datei.write(inhalt.toUtf8()) > 0);
        }
        qputenv("KRYPTO_SPRACHMODELL", modell.toUtf8());
        const QString geheim = QStringLiteral("Khoor Zhow, glhv lvw hlq Vdwc.");
        form->M_Code->SetzeText(geheim);
        Ausloesen(QStringLiteral("MI_Knacken"));
        auto* fenster = form->findChild<TKnackfenster*>(QStringLiteral("Knackfenster"));
        QVERIFY(fenster);
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        fenster->CB_Methode->setCurrentIndex(fenster->CB_Methode->findText(methode));
        QCOMPARE(fenster->CB_Methode->currentText(), methode);
        QSignalSpy fertig(fenster, &TKnackfenster::Fertig);
        QTest::mouseClick(fenster->B_Knacken, Qt::LeftButton);
        QVERIFY(fertig.wait(60000));
        QCOMPARE(Boxen(), QStringList{QStringLiteral("Cannot load the language model from ") +
                                      modell + QStringLiteral(": ") + grund + u'.'});
        QCOMPARE(fenster->L_Ergebnis->text(), QStringLiteral("Fehlgeschlagen."));
        QVERIFY(fenster->B_Knacken->isEnabled());
        QVERIFY(!fenster->B_Uebernehmen->isEnabled());
        QCOMPARE(form->M_Code->toPlainText(), geheim);
    }

    void chiffrenUndHaeufigkeit()
    {
        qputenv("KRYPTO_SPRACHMODELL", Pfad(QStringLiteral("fehlt.bin")).toUtf8());
        form->M_Klar->SetzeText(QStringLiteral("Hallo Welt"));
        EingabeTest::SetzeNaechsteAntworten({QStringLiteral("3")});
        Ausloesen(QStringLiteral("MI_CaesarChiffre"));
        QCOMPARE(form->M_Code->toPlainText(), QStringLiteral("KDOOR ZHOW\n"));
        Ausloesen(QStringLiteral("MI_Haeufigkeitsanalyse"));
        auto* haeufigkeit =
            form->findChild<THaeufigkeitsfenster*>(QStringLiteral("Haeufigkeitsfenster"));
        QVERIFY(haeufigkeit);
        QVERIFY(QTest::qWaitForWindowExposed(haeufigkeit));
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
    }
};

QTEST_MAIN(ModellfehlerTest)
#include "ModellfehlerTest.moc"
