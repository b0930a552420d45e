// krypto without its language models: the commands that break say why they cannot and exit
// with 1, and the cipher commands do not need them.
#include "Kryptolauf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class ModellTest : public QObject
{
    Q_OBJECT

    QTemporaryDir ordner_;

    // The path of a file in the test's folder holding `inhalt`.
    QString Datei(const QString& name, const QByteArray& inhalt)
    {
        QString pfad = ordner_.filePath(name);
        QFile datei(pfad);
        if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
            return {};
        return pfad;
    }

private slots:
    void cleanup() { qunsetenv("KRYPTO_SPRACHMODELL"); }

    void ohneModell_data()
    {
        QTest::addColumn<QString>("modell");
        QTest::addColumn<QString>("grund");
        QTest::addColumn<QStringList>("argumente");
        QVERIFY(ordner_.isValid());
        const QString fehlt = ordner_.filePath(QStringLiteral("fehlt.bin"));
        const QString fremd = Datei(QStringLiteral("fremd.bin"), "Hallo\r\n");
        const QString kurz =
            Datei(QStringLiteral("kurz.bin"), QByteArray("KRYPTLM\x1a\x03\0\0\0", 12));
        QVERIFY(!fremd.isEmpty() && !kurz.isEmpty());
        const QStringList knacke = {QStringLiteral("knacke"), QStringLiteral("caesar")};
        const QStringList analyse = {QStringLiteral("analyse"), QStringLiteral("--json")};
        QTest::newRow("missing, knacke")
            << fehlt << QStringLiteral("No such file or directory") << knacke;
        QTest::newRow("missing, analyse")
            << fehlt << QStringLiteral("No such file or directory") << analyse;
        QTest::newRow("no model") << fremd << QStringLiteral("it is no language model file")
                                  << knacke;
        QTest::newRow("cut short") << kurz << QStringLiteral("it is cut short") << analyse;
    }

    void ohneModell()
    {
        QFETCH(QString, modell);
        QFETCH(QString, grund);
        QFETCH(QStringList, argumente);
        qputenv("KRYPTO_SPRACHMODELL", modell.toUtf8());
        const Lauf lauf = Krypto(argumente, "Khoor Zhow, glhv lvw hlq Vdwc.\r\n");
        QCOMPARE(lauf.status, 1);
        QCOMPARE(lauf.aus, QByteArray());
        QCOMPARE(QString::fromUtf8(lauf.fehler),
                 QStringLiteral("krypto: Cannot load the language model from ") + modell +
                     QStringLiteral(": ") + grund + u'\n');
    }

    void chiffrenBrauchenEsNicht()
    {
        qputenv("KRYPTO_SPRACHMODELL", ordner_.filePath(QStringLiteral("fehlt.bin")).toUtf8());
        const Lauf lauf = Krypto({QStringLiteral("caesar"), QStringLiteral("-c"),
                                  QStringLiteral("-s"), QStringLiteral("3")},
                                 "Hallo Welt\r\n");
        QCOMPARE(lauf.status, 0);
        QCOMPARE(lauf.aus, QByteArray("KDOOR ZHOW\r\n"));
        QCOMPARE(lauf.fehler, QByteArray());
    }
};

QTEST_GUILESS_MAIN(ModellTest)
#include "ModellTest.moc"
