// Umbruch against the toolkit's own layout: random paragraphs of every Windows-1252
// character, of plain words, of punctuation, of many blanks and of words far wider than the
// line, in several fonts, sizes and widths, must break exactly where QTextLayout breaks them.
#include "Umbruch.h"
#include "Textdatei.h"

#include <QApplication>
#include <QTest>
#include <QTextLayout>

#include <random>
#include <utility>
#include <vector>

namespace
{

using Zeilen = std::vector<std::pair<qsizetype, qsizetype>>;

QFont PaneSchrift(const QString& familie, int punkte, bool kursiv)
{
    QFont schrift(familie, punkte);
    schrift.setItalic(kursiv);
    schrift.setKerning(false);
    schrift.setStyleStrategy(QFont::PreferNoShaping);
    return schrift;
}

Zeilen Layout(const QString& absatz, const QFont& schrift, qreal breite, QTextOption::WrapMode art)
{
    QTextLayout layout(absatz, schrift);
    QTextOption option;
    option.setWrapMode(art);
    layout.setTextOption(option);
    layout.beginLayout();
    Zeilen zeilen;
    for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine())
    {
        zeile.setLineWidth(breite);
        zeilen.emplace_back(zeile.textStart(), zeile.textLength());
    }
    layout.endLayout();
    return zeilen;
}

Zeilen Berechnet(const Umbruch& umbruch, const QString& absatz)
{
    Zeilen zeilen;
    if (!umbruch.Zeilen(absatz, [&](qsizetype anfang, qsizetype laenge)
                        { zeilen.emplace_back(anfang, laenge); }))
        zeilen.emplace_back(-1, -1);
    return zeilen;
}

// Every character a pane can measure: printable Windows-1252 but the soft hyphen.
QString Messbare()
{
    QString zeichen;
    for (int code = 0x20; code < 0x100; ++code)
    {
        const QChar z = Windows1252Zeichen(static_cast<unsigned char>(code));
        if (z.isPrint() && code != 0xAD && code != 0x20)
            zeichen += z;
    }
    return zeichen;
}

} // namespace

class UmbruchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wieLayout_data()
    {
        QTest::addColumn<QString>("familie");
        QTest::addColumn<int>("punkte");
        QTest::addColumn<bool>("kursiv");
        for (const char* familie : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"})
            for (const int punkte : {8, 11})
                for (const bool kursiv : {false, true})
                    QTest::addRow("%s %d%s", familie, punkte, kursiv ? " italic" : "")
                        << QString::fromLatin1(familie) << punkte << kursiv;
    }

    void wieLayout()
    {
        QFETCH(QString, familie);
        QFETCH(int, punkte);
        QFETCH(bool, kursiv);
        const QFont schrift = PaneSchrift(familie, punkte, kursiv);
        const QString alle = Messbare();
        const QString woerter =
            QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\u00E4\u00F6\u00FC"
                           "\u00DF\u00C4\u00D6\u00DC0123456789.,;:!?\"'");
        const QString zeichen = QStringLiteral("ak-/.,()%$\u20AC\u2013\u201E\u201C1");
        struct Art
        {
            const QString& zeichen;
            int blankProzent;
            int laenge;
        };
        const Art arten[] = {{alle, 15, 300},    {woerter, 15, 300}, {zeichen, 10, 300},
                             {alle, 0, 400},     {woerter, 0, 3000}, {woerter, 60, 200},
                             {zeichen, 40, 200}, {alle, 20, 3000}};
        std::mt19937 zufall(static_cast<unsigned>(punkte * 2 + kursiv));
        int verglichen = 0;
        for (int runde = 0; runde < 150; ++runde)
            for (const Art& art : arten)
            {
                QString absatz;
                const int laenge = static_cast<int>(zufall() % static_cast<unsigned>(art.laenge));
                for (int i = 0; i < laenge; ++i)
                    absatz += static_cast<int>(zufall() % 100) < art.blankProzent
                                  ? QChar(u' ')
                                  : art.zeichen[static_cast<qsizetype>(
                                        zufall() % static_cast<std::size_t>(art.zeichen.size()))];
                const auto breite = static_cast<qreal>(15 + zufall() % 320);
                const Umbruch umbruch(schrift, breite);
                QCOMPARE(
                    Berechnet(umbruch, absatz),
                    Layout(absatz, schrift, breite, QTextOption::WrapAtWordBoundaryOrAnywhere));
                QCOMPARE(umbruch.Einzeilig(absatz), Berechnet(umbruch, absatz).size() == 1);
                // Where no word boundary exists, the pane may as well wrap anywhere.
                if (umbruch.OhneWortgrenze(absatz))
                    QCOMPARE(Berechnet(umbruch, absatz),
                             Layout(absatz, schrift, breite, QTextOption::WrapAnywhere));
                ++verglichen;
            }
        QCOMPARE(verglichen, 150 * 8);
    }

    // What the table does not measure is left to the real layout.
    void unmessbar_data()
    {
        QTest::addColumn<QString>("absatz");
        QTest::newRow("tab") << QStringLiteral("a\tb");
        QTest::newRow("control character") << QStringLiteral("a\u0001b");
        QTest::newRow("soft hyphen") << QStringLiteral("Silben\u00ADtrennung");
        QTest::newRow("undefined code 0x81") << QStringLiteral("a\u0081");
        QTest::newRow("line separator") << QStringLiteral("a\u2028b");
        QTest::newRow("outside the code page") << QStringLiteral("\u0101");
    }

    void unmessbar()
    {
        QFETCH(QString, absatz);
        const Umbruch umbruch(PaneSchrift(QStringLiteral("DejaVu Sans"), 8, false), 233);
        QCOMPARE(Berechnet(umbruch, absatz), (Zeilen{{-1, -1}}));
        QVERIFY(!umbruch.Einzeilig(absatz));
        QVERIFY(!umbruch.OhneWortgrenze(absatz));
    }

    // A word of a million letters breaks into lines of the same few characters each.
    void langesWort()
    {
        const QFont schrift = PaneSchrift(QStringLiteral("DejaVu Sans"), 8, false);
        const Umbruch umbruch(schrift, 233);
        const QString wort(1 << 20, u'm');
        const Zeilen zeilen = Berechnet(umbruch, wort);
        const Zeilen anfang = Layout(wort.left(4000), schrift, 233, QTextOption::WrapAnywhere);
        QVERIFY(anfang.size() > 10);
        QCOMPARE(zeilen.front(), anfang.front());
        QCOMPARE(zeilen[5], anfang[5]);
        QCOMPARE(static_cast<qsizetype>(zeilen.size()),
                 (wort.size() + anfang.front().second - 1) / anfang.front().second);
        QVERIFY(umbruch.OhneWortgrenze(wort));
    }
};

QTEST_MAIN(UmbruchTest)
#include "UmbruchTest.moc"
