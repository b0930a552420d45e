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

    // Valid UTF-8 with a multi-byte sequence is read as UTF-8; every other file as
    // Windows-1252, one character a byte.
    void kodierungDerDatei_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("Sch\xC3\xBClerinnen \xE2\x82\xAC\r\n")
                               << QStringLiteral("Schülerinnen €\n");
        QTest::newRow("UTF-8 außerhalb der Codepage")
            << QByteArray("\xC3\xA4 \xF0\x9F\x98\x80 \xE2\x9C\x93 \xC4\x80 \xC2\x80 \xC2\x81")
            << QStringLiteral("ä ? ? ? ? \u0081");
        QTest::newRow("UTF-8 mit BOM, Zeilenenden")
            << QByteArray("\xEF\xBB\xBF\xC3\xA4\ra\nb\r\n\n\r") << QStringLiteral("ä\na\nb\n\n\n");
        QTest::newRow("Windows-1252")
            << QByteArray("K\xF6ln \x80\r\n") << QStringLiteral("Köln €\n");
        QTest::newRow("UTF-8, dann ein Windows-1252-Byte")
            << QByteArray("\xC3\xA4 \xE4") << QStringLiteral("Ã¤ ä");
        QTest::newRow("abgeschnittene Folge am Ende")
            << QByteArray("\xC3\xA4\xE2\x82") << QStringLiteral("Ã¤â‚");
        QTest::newRow("überlange Folge")
            << QByteArray("\xC0\xAE\xC3\xA4") << QStringLiteral("À®Ã¤");
        QTest::newRow("Ersatzzeichen-Hälfte")
            << QByteArray("\xED\xA0\x80\xC3\xA4")
            << QString::fromUtf8("\xC3\xAD\xC2\xA0\xE2\x82\xAC\xC3\x83\xC2\xA4");
        QTest::newRow("nur ASCII") << QByteArray("abc\r\n") << QStringLiteral("abc\n");
        // Windows-1252 that happens to form valid UTF-8, of characters the code page lacks.
        QTest::newRow("Windows-1252, zufällig UTF-8")
            << QByteArray("\x84Stra\xDF\x93 \xD6\x84") << QStringLiteral("„Straß“ Ö„");
        QTest::newRow("UTF-8 nur außerhalb der Codepage")
            << QByteArray("\xF0\x9F\x98\x80") << QStringLiteral("ðŸ˜€");
    }
    void kodierungDerDatei()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QString, text);
        QCOMPARE(TextAusDatei(datei), text);
        // Saving stays Windows-1252 with CR LF.
        QCOMPARE(
            TextFuerDatei(TextAusDatei(datei)),
            QByteArray(
                NachWindows1252(QString(text).replace(u'\n', QStringLiteral("\r\n"))).c_str()));
    }
};

QTEST_GUILESS_MAIN(TextdateiTest)
#include "TextdateiTest.moc"
