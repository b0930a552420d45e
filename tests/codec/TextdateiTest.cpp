// The Windows-1252 codec: every byte has its own character and comes back unchanged, and
// text outside the code page turns into '?'.
#include "Textdatei.h"

#include <QSet>
#include <QTest>

class TextdateiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jedesByteHatEinZeichen()
    {
        QSet<char16_t> gesehen;
        for (int code = 0; code < 256; ++code)
        {
            const char16_t zeichen = Windows1252Zeichen(static_cast<unsigned char>(code)).unicode();
            QVERIFY2(!gesehen.contains(zeichen), qPrintable(QString::number(code)));
            gesehen.insert(zeichen);
            QCOMPARE(Windows1252Code(zeichen), code);
        }
        const std::string alle = []
        {
            std::string bytes;
            for (int code = 0; code < 256; ++code)
                bytes.push_back(static_cast<char>(code));
            return bytes;
        }();
        QCOMPARE(NachWindows1252(AusWindows1252(alle)), alle);
    }

    void zeichen_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("zeichen");
        QTest::newRow("NUL") << 0x00 << 0x0000;
        QTest::newRow("A") << 0x41 << 0x0041;
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("undefined 81") << 0x81 << 0x0081;
        QTest::newRow("low quote") << 0x82 << 0x201A;
        QTest::newRow("undefined 8D") << 0x8D << 0x008D;
        QTest::newRow("undefined 8F") << 0x8F << 0x008F;
        QTest::newRow("undefined 90") << 0x90 << 0x0090;
        QTest::newRow("trade mark") << 0x99 << 0x2122;
        QTest::newRow("undefined 9D") << 0x9D << 0x009D;
        QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
        QTest::newRow("no-break space") << 0xA0 << 0x00A0;
        QTest::newRow("sharp s") << 0xDF << 0x00DF;
        QTest::newRow("y diaeresis") << 0xFF << 0x00FF;
    }

    void zeichen()
    {
        QFETCH(int, code);
        QFETCH(int, zeichen);
        QCOMPARE(int(Windows1252Zeichen(static_cast<unsigned char>(code)).unicode()), zeichen);
    }

    void darstellbar_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("ascii") << QStringLiteral("abc 123") << QStringLiteral("abc 123");
        QTest::newRow("umlauts and euro") << QStringLiteral("Äß€™") << QStringLiteral("Äß€™");
        QTest::newRow("outside the code page") << QStringLiteral("ałb") << QStringLiteral("a?b");
        QTest::newRow("C1 control that 1252 replaces")
            << QStringLiteral(u"a\u0080b") << QStringLiteral("a?b");
        QTest::newRow("C1 control that 1252 leaves")
            << QStringLiteral(u"a\u0081b") << QStringLiteral(u"a\u0081b");
        QTest::newRow("surrogate pair is one character")
            << QStringLiteral(u"x\U0001F600y") << QStringLiteral("x?y");
        QTest::newRow("line separator") << QStringLiteral(u"a\u2028b") << QStringLiteral("a?b");
    }

    void darstellbar()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, ergebnis);
        QCOMPARE(Darstellbar(eingabe), ergebnis);
    }
};

QTEST_GUILESS_MAIN(TextdateiTest)
#include "TextdateiTest.moc"
