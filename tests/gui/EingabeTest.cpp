// Drives the real prompt box from a timer while InputBox waits in its modal loop.
#include "Eingabe.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace
{
enum class Schluss
{
    Enter,
    EnterZiffernblock,
    OkKnopf,
    Esc,
    CancelKnopf,
    Schliessen,
};

struct Bedienung
{
    bool gefunden = false;
    std::optional<QString> ergebnis;
};

// The visible prompt box, looked up among all windows so that a box that lost its modality is
// still found and closed.
TEingabeBox* OffeneBox()
{
    for (QWidget* fenster : QApplication::topLevelWidgets())
    {
        auto* box = qobject_cast<TEingabeBox*>(fenster);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Opens the prompt, runs `handlung` on it once it is up, and returns what InputBox gave back.
// A box that `handlung` left open is rejected, so a broken test fails instead of hanging.
Bedienung Bediene(const QString& caption, const QString& prompt, const QString& vorgabe,
                  const std::function<void(TEingabeBox&)>& handlung)
{
    Bedienung bedienung;
    const auto bediene = [&]
    {
        TEingabeBox* box = OffeneBox();
        if (!box)
            return;
        bedienung.gefunden = true;
        handlung(*box);
        if (box->isVisible())
            box->reject();
    };
    QTimer::singleShot(0, bediene);
    bedienung.ergebnis = InputBox(caption, prompt, vorgabe);
    return bedienung;
}

QLineEdit* Feld(TEingabeBox& box)
{
    return box.findChild<QLineEdit*>(QStringLiteral("Antwort"));
}

void Schliesse(TEingabeBox& box, Schluss schluss)
{
    switch (schluss)
    {
    case Schluss::Enter:
        QTest::keyClick(Feld(box), Qt::Key_Return);
        break;
    case Schluss::EnterZiffernblock:
        QTest::keyClick(Feld(box), Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Schluss::OkKnopf:
        QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        break;
    case Schluss::Esc:
        QTest::keyClick(Feld(box), Qt::Key_Escape);
        break;
    case Schluss::CancelKnopf:
        QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        break;
    case Schluss::Schliessen:
        box.close();
        break;
    }
}

const QString Schluesselfrage = QStringLiteral("Geben Sie mit Komma getrennt den privaten\r"
                                               "Schlüssel ein (d,m):");
} // namespace

class EingabeTest_ : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { EingabeTest::SetzeNaechsteAntworten({}); }

    void zeigtCaptionAufforderungUndVorgabe_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("vorgabe");
        QTest::addColumn<QString>("angezeigt");
        QTest::addColumn<int>("mindestZeilen");

        QTest::newRow("eine Zeile")
            << QStringLiteral("Chiffrieren Cäsar-Methode")
            << QStringLiteral("Verschiebung um wie viel Zeichen:") << QStringLiteral("3")
            << QStringLiteral("Verschiebung um wie viel Zeichen:") << 1;
        QTest::newRow("CR beginnt neue Zeile")
            << QStringLiteral("DeChiffrieren RSA-Methode") << Schluesselfrage
            << QStringLiteral("29,323")
            << QStringLiteral("Geben Sie mit Komma getrennt den privaten\nSchlüssel ein (d,m):")
            << 2;
        QTest::newRow("CR LF ist ein Umbruch")
            << QStringLiteral("x") << QStringLiteral("oben\r\nunten") << QString()
            << QStringLiteral("oben\nunten") << 2;
        QTest::newRow("spitze Klammer bleibt Text")
            << QStringLiteral("Schlüssel genereieren für RSA-Methode")
            << QStringLiteral("Wählen Sie eine Primzahl als öffentlichen\rSchlüssel (e < 288)")
            << QStringLiteral("5")
            << QStringLiteral("Wählen Sie eine Primzahl als öffentlichen\nSchlüssel (e < 288)")
            << 2;
        QTest::newRow("langer Text bricht um")
            << QStringLiteral("Chiffrieren RSA-Methode")
            << QStringLiteral("Geben Sie mit Komma getrennt den öffentlichen Schlüssel ein (e,m):")
            << QStringLiteral("5,323")
            << QStringLiteral("Geben Sie mit Komma getrennt den öffentlichen Schlüssel ein (e,m):")
            << 1;
    }

    void zeigtCaptionAufforderungUndVorgabe()
    {
        QFETCH(QString, caption);
        QFETCH(QString, prompt);
        QFETCH(QString, vorgabe);
        QFETCH(QString, angezeigt);
        QFETCH(int, mindestZeilen);

        QString titel, text, feld, markiert;
        bool modal = false, passt = false, zentriert = false, imBild = false;
        int hoehe = 0, zeilenhoehe = 0;
        const Bedienung bedienung =
            Bediene(caption, prompt, vorgabe,
                    [&](TEingabeBox& box)
                    {
                        const auto* label = box.findChild<QLabel*>(QStringLiteral("Aufforderung"));
                        const auto* antwort = Feld(box);
                        if (!label || !antwort)
                            return;
                        titel = box.windowTitle();
                        text = label->text();
                        feld = antwort->text();
                        markiert = antwort->selectedText();
                        modal = box.windowModality() == Qt::ApplicationModal &&
                                QApplication::activeModalWidget() == &box;

                        // The wrapped text must fit its label, and the label must sit inside the
                        // box.
                        const QRect innen = label->contentsRect();
                        const QRect noetig = QFontMetrics(label->font())
                                                 .boundingRect(QRect(0, 0, innen.width(), 10000),
                                                               Qt::TextWordWrap, label->text());
                        passt =
                            noetig.height() <= innen.height() && noetig.width() <= innen.width();
                        imBild = box.rect().contains(label->geometry()) &&
                                 box.rect().contains(antwort->geometry());
                        hoehe = innen.height();
                        zeilenhoehe = QFontMetrics(label->font()).lineSpacing();

                        const QPoint mitte = box.screen()->availableGeometry().center();
                        zentriert = (box.frameGeometry().center() - mitte).manhattanLength() <= 2;
                    });

        QVERIFY(bedienung.gefunden);
        QCOMPARE(titel, caption);
        QCOMPARE(text, angezeigt);
        QVERIFY(!text.contains(QLatin1Char('\r')));
        QCOMPARE(feld, vorgabe);
        QCOMPARE(markiert, vorgabe);
        QVERIFY(modal);
        QVERIFY(passt);
        QVERIFY(imBild);
        QVERIFY2(hoehe >= mindestZeilen * zeilenhoehe,
                 qPrintable(QStringLiteral("label height %1").arg(hoehe)));
        QVERIFY(zentriert);
    }

    void knoepfeTragenFesteBeschriftungen()
    {
        QString ok, cancel;
        bool okIstVorgabe = false;
        const Bedienung bedienung =
            Bediene(QStringLiteral("t"), QStringLiteral("p"), QString(),
                    [&](TEingabeBox& box)
                    {
                        const auto* okKnopf = box.findChild<QPushButton*>(QStringLiteral("OK"));
                        const auto* cancelKnopf =
                            box.findChild<QPushButton*>(QStringLiteral("Cancel"));
                        if (!okKnopf || !cancelKnopf)
                            return;
                        ok = okKnopf->text();
                        cancel = cancelKnopf->text();
                        okIstVorgabe = okKnopf->isDefault() && !cancelKnopf->isDefault();
                    });
        QVERIFY(bedienung.gefunden);
        QCOMPARE(ok, QStringLiteral("OK"));
        QCOMPARE(cancel, QStringLiteral("Cancel"));
        QVERIFY(okIstVorgabe);
    }

    void antwort_data()
    {
        QTest::addColumn<QString>("vorgabe");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<bool>("leeren");
        QTest::addColumn<Schluss>("schluss");
        QTest::addColumn<std::optional<QString>>("erwartet");

        const QString wort = QStringLiteral("Geheimnisvolle");
        QTest::newRow("Tippen ersetzt die Vorgabe")
            << wort << QStringLiteral("Sesam") << false << Schluss::Enter
            << std::optional<QString>(QStringLiteral("Sesam"));
        QTest::newRow("Enter ohne Tippen")
            << wort << QString() << false << Schluss::Enter << std::optional<QString>(wort);
        QTest::newRow("Enter im Ziffernblock")
            << QStringLiteral("3") << QStringLiteral("-7") << false << Schluss::EnterZiffernblock
            << std::optional<QString>(QStringLiteral("-7"));
        QTest::newRow("OK-Knopf") << wort << QStringLiteral("abc") << false << Schluss::OkKnopf
                                  << std::optional<QString>(QStringLiteral("abc"));
        QTest::newRow("Leerzeichen bleiben")
            << QStringLiteral("5,323") << QStringLiteral(" 5, 323 ") << false << Schluss::Enter
            << std::optional<QString>(QStringLiteral(" 5, 323 "));
        QTest::newRow("geleert und OK ist leer, kein Abbruch")
            << QStringLiteral("3") << QString() << true << Schluss::OkKnopf
            << std::optional<QString>(QString());
        QTest::newRow("geleert und Enter")
            << wort << QString() << true << Schluss::Enter << std::optional<QString>(QString());
        QTest::newRow("Esc") << wort << QStringLiteral("abc") << false << Schluss::Esc
                             << std::optional<QString>();
        QTest::newRow("Cancel-Knopf") << wort << QStringLiteral("abc") << false
                                      << Schluss::CancelKnopf << std::optional<QString>();
        QTest::newRow("Schliessen") << wort << QStringLiteral("abc") << false << Schluss::Schliessen
                                    << std::optional<QString>();
        QTest::newRow("Esc bei leerem Feld")
            << wort << QString() << true << Schluss::Esc << std::optional<QString>();
    }

    void antwort()
    {
        QFETCH(QString, vorgabe);
        QFETCH(QString, getippt);
        QFETCH(bool, leeren);
        QFETCH(Schluss, schluss);
        QFETCH(std::optional<QString>, erwartet);

        const Bedienung bedienung =
            Bediene(QStringLiteral("Titel"), QStringLiteral("Frage:"), vorgabe,
                    [&](TEingabeBox& box)
                    {
                        if (leeren)
                            QTest::keyClick(Feld(box), Qt::Key_Backspace);
                        QTest::keyClicks(Feld(box), getippt);
                        Schliesse(box, schluss);
                    });
        QVERIFY(bedienung.gefunden);
        QCOMPARE(bedienung.ergebnis.has_value(), erwartet.has_value());
        if (erwartet)
        {
            QCOMPARE(*bedienung.ergebnis, *erwartet);
            QVERIFY(!bedienung.ergebnis->isNull() || erwartet->isEmpty());
        }
    }

    void hoechstens255Zeichen_data()
    {
        QTest::addColumn<QString>("vorgabe");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<bool>("perZwischenablage");
        QTest::addColumn<QString>("erwartet");

        const QString a300(300, QLatin1Char('a'));
        const QString b256(256, QLatin1Char('b'));
        QTest::newRow("300 getippt")
            << QStringLiteral("x") << a300 << QString() << false << a300.left(255);
        QTest::newRow("255 getippt")
            << QStringLiteral("x") << a300.left(255) << QString() << false << a300.left(255);
        QTest::newRow("256 aus der Zwischenablage")
            << QStringLiteral("Geheimnisvolle") << QString() << b256 << true << b256.left(255);
        QTest::newRow("256 eingefuegt")
            << QStringLiteral("Geheimnisvolle") << QString() << b256 << false << b256.left(255);
        QTest::newRow("Einfuegen nach Getipptem")
            << QStringLiteral("x") << QStringLiteral("abc") << b256 << true
            << QStringLiteral("abc") + b256.left(252);
    }

    void hoechstens255Zeichen()
    {
        QFETCH(QString, vorgabe);
        QFETCH(QString, getippt);
        QFETCH(QString, eingefuegt);
        QFETCH(bool, perZwischenablage);
        QFETCH(QString, erwartet);

        if (perZwischenablage)
            QGuiApplication::clipboard()->setText(eingefuegt);
        const Bedienung bedienung =
            Bediene(QStringLiteral("Titel"), QStringLiteral("Frage:"), vorgabe,
                    [&](TEingabeBox& box)
                    {
                        QTest::keyClicks(Feld(box), getippt);
                        if (perZwischenablage)
                            QTest::keyClick(Feld(box), Qt::Key_V, Qt::ControlModifier);
                        else if (!eingefuegt.isEmpty())
                            Feld(box)->insert(eingefuegt);
                        Schliesse(box, Schluss::Enter);
                    });
        QVERIFY(bedienung.gefunden);
        QVERIFY(bedienung.ergebnis.has_value());
        QCOMPARE(bedienung.ergebnis->size(), erwartet.size());
        QCOMPARE(*bedienung.ergebnis, erwartet);
    }

    void nahtGibtVorgemerkteAntwortenOhneBox()
    {
        bool boxErschienen = false;
        QTimer::singleShot(0,
                           [&] { boxErschienen = QApplication::activeModalWidget() != nullptr; });

        EingabeTest::SetzeNaechsteAntworten({QStringLiteral("Sesam"), std::nullopt, QString()});
        const auto erste =
            InputBox(QStringLiteral("A"), QStringLiteral("eins\rzwei"), QStringLiteral("1"));
        const auto zweite = InputBox(QStringLiteral("B"), QStringLiteral("p"), QStringLiteral("2"));
        const auto dritte = InputBox(QStringLiteral("C"), QStringLiteral("q"), QString());
        QCoreApplication::processEvents();

        QVERIFY(!boxErschienen);
        QCOMPARE(erste, std::optional<QString>(QStringLiteral("Sesam")));
        QCOMPARE(zweite, std::optional<QString>());
        QCOMPARE(dritte, std::optional<QString>(QString()));
        const std::vector<EingabeTest::Aufruf> erwartet{
            {QStringLiteral("A"), QStringLiteral("eins\rzwei"), QStringLiteral("1")},
            {QStringLiteral("B"), QStringLiteral("p"), QStringLiteral("2")},
            {QStringLiteral("C"), QStringLiteral("q"), QString()},
        };
        QVERIFY(EingabeTest::Aufrufe() == erwartet);

        // With the queue used up, the real box asks again and is not logged.
        const Bedienung bedienung =
            Bediene(QStringLiteral("D"), QStringLiteral("r"), QStringLiteral("4"),
                    [](TEingabeBox& box) { Schliesse(box, Schluss::Enter); });
        QVERIFY(bedienung.gefunden);
        QCOMPARE(bedienung.ergebnis, std::optional<QString>(QStringLiteral("4")));
        QCOMPARE(EingabeTest::Aufrufe().size(), std::size_t{3});

        // Setting the queue anew empties the log.
        EingabeTest::SetzeNaechsteAntworten({QStringLiteral("x")});
        QVERIFY(EingabeTest::Aufrufe().empty());
    }
};

QTEST_MAIN(EingabeTest_)
#include "EingabeTest.moc"
