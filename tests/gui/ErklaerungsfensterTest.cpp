// The window "Erklärung" through the real menu: after each cipher command it follows the caret
// in either pane, explains the character there and marks its partner; it steps through the
// characters and exports the explanation.
#include "Erklaerungsfenster.h"
#include "Dateidialog.h"
#include "Eingabe.h"
#include "Knoten.h"
#include "Memo.h"
#include "Modal.h"
#include "Testfenster.h"
#include "U_GUI.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include <random>

#include <sys/stat.h>
#include <sys/sysmacros.h>

class ErklaerungsfensterTest : public QObject, Testfenster
{
    Q_OBJECT

private:
    template <class T> T* Teil(const char* name) const
    {
        return form->Erklaerung->findChild<T*>(QLatin1StringView(name));
    }

    void Befehl(const QString& name, const QString& antwort)
    {
        EingabeTest::SetzeNaechsteAntworten({antwort});
        Ausloesen(name);
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
    }

    static void SetzeCursor(TMemo* pane, int position)
    {
        QTextCursor cursor(pane->document());
        cursor.setPosition(position);
        pane->setTextCursor(cursor);
    }

    // Where the first mark of a pane starts, -1 without one.
    static int Marke(const TMemo* pane)
    {
        const auto marken = pane->extraSelections();
        return marken.isEmpty() ? -1 : marken.first().cursor.selectionStart();
    }

    QString Herleitung() const { return Teil<QTextBrowser>("T_Herleitung")->toPlainText(); }
    QString Stelle() const { return Teil<QLabel>("L_Stelle")->text(); }

private Q_SLOTS:
    void init()
    {
        EingabeTest::SetzeNaechsteAntworten({});
        QVERIFY(Oeffne());
    }

    void cleanup()
    {
        EingabeTest::SetzeNaechsteAntworten({});
        Schliesse();
    }

    void fensterIstNichtModalUndHatSeinMenue()
    {
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        QVERIFY(form->Erklaerung->isVisible());
        QCOMPARE(form->Erklaerung->windowTitle(), QStringLiteral("Erklärung"));
        QCOMPARE(form->Erklaerung->windowModality(), Qt::NonModal);
        QVERIFY(Herleitung().contains(QStringLiteral("Noch kein Befehl")));
        // The main window still takes input while it is open.
        form->M_Klar->SetzeText(QStringLiteral("abc"));
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("abc"));
    }

    void folgtDemCursor_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("quelltext");
        // Two caret places in the source pane, what the explanation then shows, and where
        // the partner's mark starts in the other pane.
        QTest::addColumn<int>("erste");
        QTest::addColumn<QString>("ersteZeigt");
        QTest::addColumn<int>("erstePartner");
        QTest::addColumn<int>("zweite");
        QTest::addColumn<QString>("zweiteZeigt");
        QTest::addColumn<int>("zweitePartner");

        QTest::newRow("Cäsar chiffrieren")
            << "MI_CaesarChiffre"
            << "3"
            << "Hallo Welt" << 0 << "65 + 10 = 75 → »K«" << 0 << 6 << "65 + 25 = 90 → »Z«" << 6;
        QTest::newRow("Cäsar dechiffrieren")
            << "MI_CaesarDechiffre"
            << "29"
            << "KDOOR" << 0 << "≡ 3 (mod 26)" << 0 << 4 << "→ »O«" << 4;
        QTest::newRow("Schlüsselwort chiffrieren")
            << "MI_SchluesselwortChiffre"
            << "Geheimnisvolle"
            << "abc" << 0 << "steht »G«" << 0 << 2 << "steht »H«" << 2;
        QTest::newRow("Schlüsselwort dechiffrieren")
            << "MI_Schluesselwortdechiffre"
            << "Geheimnisvolle"
            << "GEH" << 1 << "steht »B«" << 1 << 2 << "steht »C«" << 2;
        QTest::newRow("Vigenère chiffrieren")
            << "MI_VigenereChiffre"
            << "bcd"
            << "aa a\nzz" << 0 << "Stelle 1: »B«" << 0 << 3 << "Stelle 1: »B«" << 3;
        QTest::newRow("Vigenère über die Zeile")
            << "MI_VigenereChiffre"
            << "bcd"
            << "aa a\nzz" << 5 << "Zeichen Nr. 5" << 5 << 6 << "Stelle 3: »D«" << 6;
        QTest::newRow("Vigenère dechiffrieren") << "MI_VigenereDechiffre"
                                                << "bcd"
                                                << "BDF" << 1 << "→ »B«" << 1 << 2 << "→ »C«" << 2;
        QTest::newRow("Schleppnetz chiffrieren")
            << "MI_SchleppnetzChiffre"
            << "x"
            << "abc" << 0 << "→ »X«" << 0 << 2 << "Klartextzeichen 1 Stellen davor" << 2;
        QTest::newRow("Schleppnetz dechiffrieren")
            << "MI_SchleppnetzDechiffre"
            << "x"
            << "XBD" << 0 << "→ »A«" << 0 << 2 << "→ »C«" << 2;
        // 65^5 and 66^5 mod 299 are 195 and 79; the cipher lines start at 0 and 4.
        QTest::newRow("RSA chiffrieren")
            << "MI_RSAChiffre"
            << "5,299"
            << "AB" << 0 << "Ergebnis: 195" << 0 << 1 << "Ergebnis: 79" << 4;
        QTest::newRow("RSA Zeilenende")
            << "MI_RSAChiffre"
            << "5,299"
            << "AB" << 0 << "Ergebnis: 195" << 0 << 2 << "Zeilenende" << 7;
        QTest::newRow("RSA dechiffrieren")
            << "MI_RSADechiffre"
            << "53,299"
            << "195\n79\n234" << 0 << "→ »A«" << 0 << 4 << "→ »B«" << 1;
    }

    void folgtDemCursor()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, antwort);
        QFETCH(QString, quelltext);
        QFETCH(int, erste);
        QFETCH(QString, ersteZeigt);
        QFETCH(int, erstePartner);
        QFETCH(int, zweite);
        QFETCH(QString, zweiteZeigt);
        QFETCH(int, zweitePartner);

        const bool zurueck = befehl.contains(QStringLiteral("echiff"));
        TMemo* quelle = zurueck ? form->M_Code : form->M_Klar;
        TMemo* ziel = zurueck ? form->M_Klar : form->M_Code;
        quelle->SetzeText(quelltext);
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        Befehl(befehl, antwort);
        const QString genannt = Teil<QLabel>("L_Befehl")->text();
        QVERIFY2(genannt.contains(antwort), qPrintable(genannt));
        if (befehl.startsWith(QStringLiteral("MI_RSA")))
            QVERIFY2(
                genannt.contains(
                    (zurueck ? QStringLiteral("(d,m) = ") : QStringLiteral("(e,m) = ")) + antwort),
                qPrintable(genannt));

        SetzeCursor(quelle, erste);
        const QString ersteHerleitung = Herleitung();
        const QString ersteStelle = Stelle();
        QVERIFY2(ersteHerleitung.contains(ersteZeigt), qPrintable(ersteHerleitung));
        QCOMPARE(Marke(ziel), erstePartner);

        SetzeCursor(quelle, zweite);
        QVERIFY2(Herleitung().contains(zweiteZeigt), qPrintable(Herleitung()));
        QVERIFY(Herleitung() != ersteHerleitung);
        QVERIFY(Stelle() != ersteStelle);
        QCOMPARE(Marke(ziel), zweitePartner);

        // From the other pane: the caret at the partner explains the same place.
        SetzeCursor(ziel, zweitePartner);
        QVERIFY2(Herleitung().contains(zweiteZeigt), qPrintable(Herleitung()));
        QCOMPARE(Marke(quelle), zweite);
    }

    // A line that merely wraps in the source pane is two lines to the command, and the
    // target holds a line break there: the places follow the displayed lines.
    void umgebrocheneZeileSindZweiZeilen()
    {
        const QString lang = QStringLiteral(
            "Dies ist eine lange Zeile, die in diesem schmalen Textfeld sicher umbricht");
        form->M_Klar->SetzeText(lang);
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        Befehl(QStringLiteral("MI_VigenereChiffre"), QStringLiteral("abc"));
        const Zeilenpuffer zeilen = form->M_Klar->Schnappschuss();
        QVERIFY(zeilen.Anzahl() >= 2);
        const int erste = static_cast<int>(zeilen.Sicht(0).size());
        SetzeCursor(form->M_Klar, erste + 2);
        QVERIFY2(Stelle().startsWith(QStringLiteral("Klartext Zeile 2, Zeichen 3")),
                 qPrintable(Stelle()));
        // The key position still counts on from the first line.
        QVERIFY(Herleitung().contains(QStringLiteral("Zeichen Nr. %1 ").arg(erste + 3)));
        QCOMPARE(Marke(form->M_Code), erste + 1 + 2);
        SetzeCursor(form->M_Code, erste + 1 + 2);
        QCOMPARE(Marke(form->M_Klar), erste + 2);
    }

    // For random texts with wrapped, empty and short lines, after every command: the mark a
    // caret place gives in the other pane leads back to the same place, and for the letter
    // ciphers the marked character is the one the command wrote there.
    void zufaelligeStellenHinUndZurueck()
    {
        std::mt19937 zufall(15);
        const QStringList befehle{"MI_CaesarChiffre",
                                  "MI_CaesarDechiffre",
                                  "MI_SchluesselwortChiffre",
                                  "MI_Schluesselwortdechiffre",
                                  "MI_VigenereChiffre",
                                  "MI_VigenereDechiffre",
                                  "MI_SchleppnetzChiffre",
                                  "MI_SchleppnetzDechiffre",
                                  "MI_RSAChiffre",
                                  "MI_RSADechiffre"};
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        for (int runde = 0; runde < 3; ++runde)
        {
            QString text;
            for (int i = 0; i < 120; ++i)
            {
                const auto wahl = static_cast<unsigned>(zufall() % 12);
                text += wahl == 0  ? QChar(u'\n')
                        : wahl < 3 ? QChar(u' ')
                                   : QChar(static_cast<char16_t>(u'a' + zufall() % 26));
            }
            form->M_Klar->SetzeText(text);
            for (const QString& befehl : befehle)
            {
                const bool zurueck = befehl.contains(QStringLiteral("echiff"));
                const bool rsa = befehl.startsWith(QStringLiteral("MI_RSA"));
                const bool caesar = befehl.startsWith(QStringLiteral("MI_Caesar"));
                Befehl(befehl, rsa ? (zurueck ? QStringLiteral("53,299") : QStringLiteral("5,299"))
                               : caesar ? QStringLiteral("-7")
                                        : QStringLiteral("Schluessel"));
                TMemo* quelle = zurueck ? form->M_Code : form->M_Klar;
                TMemo* ziel = zurueck ? form->M_Klar : form->M_Code;
                const QString zieltext = ziel->toPlainText();
                for (int k = 0; k < 15; ++k)
                {
                    const int ort = static_cast<int>(
                        zufall() % static_cast<unsigned>(quelle->toPlainText().size()));
                    SetzeCursor(quelle, ort);
                    const int hier = Marke(quelle);
                    const int partner = Marke(ziel);
                    if (hier < 0)
                        continue; // an empty line
                    QVERIFY2(partner >= 0, qPrintable(befehl));
                    if (!rsa && partner < zieltext.size() && zieltext[partner] != u'\n')
                    {
                        // A blank is named as the visible blank.
                        const QChar geschrieben =
                            zieltext[partner] == u' ' ? QChar(u'␣') : zieltext[partner];
                        QVERIFY2(Herleitung().contains(QStringLiteral("»") + geschrieben +
                                                       QStringLiteral("«")),
                                 qPrintable(befehl + u' ' + geschrieben));
                    }
                    SetzeCursor(ziel, partner);
                    QCOMPARE(Marke(quelle), hier);
                }
            }
        }
    }

    void schleppnetzMarkiertDasSchluesselzeichen()
    {
        form->M_Klar->SetzeText(QStringLiteral("ab\ncd"));
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        Befehl(QStringLiteral("MI_SchleppnetzChiffre"), QStringLiteral("x"));
        // 'c' (place 3) takes its key from 'b' (place 1) across the line end.
        SetzeCursor(form->M_Klar, 3);
        const auto marken = form->M_Klar->extraSelections();
        QCOMPARE(marken.size(), 2);
        QCOMPARE(marken[1].cursor.selectionStart(), 1);
        QVERIFY(Herleitung().contains(QStringLiteral("Klartext Zeile 1, Zeichen 2")));
        // In decryption the key's plain character stands in the target pane.
        Befehl(QStringLiteral("MI_SchleppnetzDechiffre"), QStringLiteral("x"));
        SetzeCursor(form->M_Code, 4);
        QCOMPARE(form->M_Klar->extraSelections().last().cursor.selectionStart(), 3);
    }

    void tableauLeuchtetZeileUndSpalte()
    {
        form->M_Klar->SetzeText(QStringLiteral("g"));
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        Befehl(QStringLiteral("MI_VigenereChiffre"), QStringLiteral("e"));
        auto* tableau = Teil<QTableWidget>("G_Tableau");
        QCOMPARE(Teil<QStackedWidget>("S_Tafel")->currentWidget(), tableau);
        QCOMPARE(tableau->rowCount(), 26);
        QCOMPARE(tableau->columnCount(), 26);
        // Row E (shift 4), column G: K, the cell brighter than its row and column.
        QCOMPARE(tableau->item(4, 6)->text(), QStringLiteral("K"));
        const QColor zelle = tableau->item(4, 6)->background().color();
        const QColor reihe = tableau->item(4, 0)->background().color();
        const QColor spalte = tableau->item(0, 6)->background().color();
        QCOMPARE(reihe, spalte);
        QVERIFY(zelle != reihe);
        QCOMPARE(tableau->item(0, 0)->background().style(), Qt::NoBrush);
    }

    void weiterUndZurueck()
    {
        form->M_Klar->SetzeText(QStringLiteral("ab\n\ncd"));
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        Befehl(QStringLiteral("MI_CaesarChiffre"), QStringLiteral("1"));
        SetzeCursor(form->M_Klar, 0);
        auto* weiter = Teil<QPushButton>("B_Weiter");
        auto* zurueck = Teil<QPushButton>("B_Zurueck");
        QVERIFY(!zurueck->isEnabled());
        QList<int> orte;
        while (weiter->isEnabled())
        {
            QTest::mouseClick(weiter, Qt::LeftButton);
            orte << form->M_Klar->textCursor().selectionStart();
            QCOMPARE(Marke(form->M_Code), orte.last());
        }
        // The empty line has no character to explain.
        QCOMPARE(orte, (QList<int>{1, 4, 5}));
        QVERIFY(Herleitung().contains(QStringLiteral("»D«")));
        // The keyboard reaches every control: each takes Tab focus, and Space presses a button.
        for (QWidget* teil : form->Erklaerung->findChildren<QWidget*>())
            if (qobject_cast<QPushButton*>(teil) || qobject_cast<QTableWidget*>(teil) ||
                qobject_cast<QTextBrowser*>(teil))
                QVERIFY2(teil->focusPolicy() & Qt::TabFocus, qPrintable(teil->objectName()));
        zurueck->setFocus();
        QTest::keyClick(zurueck, Qt::Key_Space);
        QCOMPARE(form->M_Klar->textCursor().selectionStart(), 4);
        QTest::mouseClick(zurueck, Qt::LeftButton);
        QTest::mouseClick(zurueck, Qt::LeftButton);
        QCOMPARE(form->M_Klar->textCursor().selectionStart(), 0);
        QVERIFY(!zurueck->isEnabled());
    }

    // By keys alone: Alt+E opens the menu, its access key opens the window, which takes the
    // focus; Alt+W and Alt+Z step, Esc closes it.
    void tastaturweg()
    {
        form->M_Klar->SetzeText(QStringLiteral("abc"));
        Befehl(QStringLiteral("MI_CaesarChiffre"), QStringLiteral("1"));
        form->M_Klar->setFocus();
        SetzeCursor(form->M_Klar, 0);
        QTest::keyClick(form->M_Klar, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(menue->objectName(), QStringLiteral("MI_Erklaerung"));
        const QString text = form->MI_Erklaeren->text();
        const qsizetype marke = text.indexOf(u'&');
        QVERIFY2(marke >= 0 && marke + 1 < text.size(), qPrintable(text));
        QTest::keyClick(menue, text.at(marke + 1).toLower().toLatin1());
        QTRY_VERIFY(form->Erklaerung->isActiveWindow());
        QVERIFY2(Herleitung().contains(QStringLiteral("»B«")), qPrintable(Herleitung()));
        // An access key presses its button after a short flash.
        QTest::keyClick(form->Erklaerung, Qt::Key_W, Qt::AltModifier);
        QTRY_COMPARE(form->M_Klar->textCursor().selectionStart(), 1);
        QVERIFY2(Herleitung().contains(QStringLiteral("»C«")), qPrintable(Herleitung()));
        QTest::keyClick(form->Erklaerung, Qt::Key_Z, Qt::AltModifier);
        QTRY_COMPARE(form->M_Klar->textCursor().selectionStart(), 0);
        QTest::keyClick(form->Erklaerung, Qt::Key_Escape);
        QVERIFY(!form->Erklaerung->isVisible());
    }

    void schluesselerzeugungMitEuklidtabelle()
    {
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        EingabeTest::SetzeNaechsteAntworten({QStringLiteral("61,53"), QStringLiteral("17")});
        QObject kontext;
        BeimNaechstenDialog(&kontext,
                            [](QWidget* box)
                            {
                                QVERIFY(qobject_cast<QMessageBox*>(box));
                                qobject_cast<QMessageBox*>(box)->accept();
                            });
        Ausloesen(QStringLiteral("MI_RSASchluesselgenereierung"));
        auto* euklid = Teil<QTableWidget>("G_Euklid");
        QCOMPARE(Teil<QStackedWidget>("S_Tafel")->currentWidget(), euklid);
        QCOMPARE(euklid->rowCount(), 5);
        QCOMPARE(euklid->item(4, 4)->text(), QStringLiteral("−367"));
        QVERIFY2(Herleitung().contains(QStringLiteral("d = −367 + 1·3120 = 2753")),
                 qPrintable(Herleitung()));
        QVERIFY(Herleitung().contains(QStringLiteral("46801 mod 3120 = 1")));
    }

    void schluesselerzeugungNenntDenGrund()
    {
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        EingabeTest::SetzeNaechsteAntworten({QStringLiteral("61,53"), QStringLiteral("6")});
        QObject kontext;
        BeimNaechstenDialog(&kontext, [](QWidget* box) { qobject_cast<QDialog*>(box)->accept(); });
        Ausloesen(QStringLiteral("MI_RSASchluesselgenereierung"));
        QVERIFY2(Herleitung().contains(QStringLiteral("gemeinsamen Teiler")),
                 qPrintable(Herleitung()));
    }

    void geaenderterTextWirdNichtErklaert()
    {
        form->M_Klar->SetzeText(QStringLiteral("abc"));
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        Befehl(QStringLiteral("MI_CaesarChiffre"), QStringLiteral("3"));
        SetzeCursor(form->M_Klar, 1);
        QCOMPARE(Marke(form->M_Code), 1);
        form->M_Klar->SetzeText(QStringLiteral("xyz"));
        SetzeCursor(form->M_Klar, 2);
        QVERIFY(Herleitung().contains(QStringLiteral("geändert")));
        QCOMPARE(Marke(form->M_Code), -1);
    }

    void exportSchreibtDatei_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("enthaelt");
        QTest::newRow("Vigenère HTML") << "MI_VigenereChiffre"
                                       << "Geheimnisvolle"
                                       << "v.html"
                                       << "Vigenère-Tableau";
        QTest::newRow("RSA HTML") << "MI_RSAChiffre"
                                  << "5,299"
                                  << "r.html"
                                  << "mod m = r";
        QTest::newRow("Schleppnetz PDF") << "MI_SchleppnetzChiffre"
                                         << "Geheimnisvolle"
                                         << "s.pdf"
                                         << "%PDF";
    }

    void exportSchreibtDatei()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, antwort);
        QFETCH(QString, datei);
        QFETCH(QString, enthaelt);
        form->M_Klar->SetzeText(QStringLiteral("Hallo Welt\nzweite Zeile"));
        Befehl(befehl, antwort);
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        // The first three characters selected.
        QTextCursor auswahl(form->M_Klar->document());
        auswahl.setPosition(0);
        auswahl.setPosition(3, QTextCursor::KeepAnchor);
        form->M_Klar->setTextCursor(auswahl);
        const QString pfad = Pfad(datei);
        Dateidialog::SetzeNaechsteWahl(pfad);
        Ausloesen(QStringLiteral("MI_ErklaerungExportieren"));
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
        QFile geschrieben(pfad);
        QVERIFY(geschrieben.open(QIODevice::ReadOnly));
        const QString inhalt = QString::fromUtf8(geschrieben.readAll());
        QVERIFY2(inhalt.contains(enthaelt), qPrintable(inhalt.left(300)));
        if (datei.endsWith(QStringLiteral(".html")))
        {
            // One derivation per selected character, none for the rest.
            QCOMPARE(inhalt.count(QStringLiteral("<hr>")), 3);
            QVERIFY(inhalt.contains(QStringLiteral("Klartext Zeile 1, Zeichen 3")));
            QVERIFY(!inhalt.contains(QStringLiteral("Klartext Zeile 1, Zeichen 4")));
        }
    }

    // Without a selection the caret's line, even before the window was ever opened.
    void exportDerZeileAmCursor()
    {
        form->M_Klar->SetzeText(QStringLiteral("erste\nzweite"));
        Befehl(QStringLiteral("MI_CaesarChiffre"), QStringLiteral("3"));
        SetzeCursor(form->M_Klar, 8);
        const QString pfad = Pfad(QStringLiteral("z.html"));
        Dateidialog::SetzeNaechsteWahl(pfad);
        Ausloesen(QStringLiteral("MI_ErklaerungExportieren"));
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
        QFile geschrieben(pfad);
        QVERIFY(geschrieben.open(QIODevice::ReadOnly));
        const QString inhalt = QString::fromUtf8(geschrieben.readAll());
        QCOMPARE(inhalt.count(QStringLiteral("<hr>")), 6);
        QVERIFY(inhalt.contains(QStringLiteral("Klartext Zeile 2, Zeichen 6")));
        QVERIFY(!inhalt.contains(QStringLiteral("Klartext Zeile 1")));
    }

    void exportDerSchluesselerzeugung()
    {
        EingabeTest::SetzeNaechsteAntworten({QStringLiteral("61,53"), QStringLiteral("17")});
        QObject kontext;
        BeimNaechstenDialog(&kontext, [](QWidget* box) { qobject_cast<QDialog*>(box)->accept(); });
        Ausloesen(QStringLiteral("MI_RSASchluesselgenereierung"));
        const QString pfad = Pfad(QStringLiteral("k.html"));
        Dateidialog::SetzeNaechsteWahl(pfad);
        Ausloesen(QStringLiteral("MI_ErklaerungExportieren"));
        QFile geschrieben(pfad);
        QVERIFY(geschrieben.open(QIODevice::ReadOnly));
        const QString inhalt = QString::fromUtf8(geschrieben.readAll());
        // The Euclid table's rows, ending in g = 1 with y = -367, and d.
        QCOMPARE(inhalt.count(QStringLiteral("<tr")), 6);
        QVERIFY(inhalt.contains(QStringLiteral("<td align=\"right\">−367</td>")));
        QVERIFY(inhalt.contains(QStringLiteral("<b>2753</b>")));
    }

    // The alphabet table counts its columns as the derivation counts letters: A = 0 … Z = 25.
    void alphabeteZaehlenAbNull()
    {
        form->M_Klar->SetzeText(QStringLiteral("Hallo"));
        Befehl(QStringLiteral("MI_CaesarChiffre"), QStringLiteral("3"));
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        auto* tafel = Teil<QTableWidget>("G_Alphabete");
        QVERIFY(tafel && tafel->columnCount() == 26);
        QCOMPARE(tafel->horizontalHeaderItem(0)->text(), QStringLiteral("0"));
        QCOMPARE(tafel->horizontalHeaderItem(25)->text(), QStringLiteral("25"));
        QCOMPARE(tafel->item(0, 7)->text(), QStringLiteral("H"));
    }

    // Stepping selects one character; the export still takes the whole line.
    void exportNachWeiter()
    {
        form->M_Klar->SetzeText(QStringLiteral("Hallo Welt"));
        Befehl(QStringLiteral("MI_CaesarChiffre"), QStringLiteral("3"));
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        auto* weiter = form->Erklaerung->findChild<QPushButton*>(QStringLiteral("B_Weiter"));
        QVERIFY(weiter);
        weiter->click();
        weiter->click();
        const QString pfad = Pfad(QStringLiteral("w.html"));
        Dateidialog::SetzeNaechsteWahl(pfad);
        Ausloesen(QStringLiteral("MI_ErklaerungExportieren"));
        QFile geschrieben(pfad);
        QVERIFY(geschrieben.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(geschrieben.readAll()).count(QStringLiteral("<hr>")), 10);
    }

    // A worksheet of one line of 35 characters is a few pages (8 before, blocks cut across
    // pages).
    void pdfEinerZeileIstKurz()
    {
        form->M_Klar->SetzeText(QStringLiteral("Heute Abend treffen wir uns am Bahn"));
        Befehl(QStringLiteral("MI_CaesarChiffre"), QStringLiteral("3"));
        SetzeCursor(form->M_Klar, 0);
        const QString pfad = Pfad(QStringLiteral("z.pdf"));
        Dateidialog::SetzeNaechsteWahl(pfad);
        Ausloesen(QStringLiteral("MI_ErklaerungExportieren"));
        QFile geschrieben(pfad);
        QVERIFY(geschrieben.open(QIODevice::ReadOnly));
        const QByteArray pdf = geschrieben.readAll();
        const qsizetype seiten = pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                                 pdf.count("/Type /Page ") + pdf.count("/Type /Page>");
        // Six characters' derivations to a page.
        QVERIFY2(seiten >= 1 && seiten <= 6, qPrintable(QString::number(seiten)));
    }

    // Said in German, before any file is asked for.
    void exportOhneBefehlSagtEsVorDerDatei()
    {
        Dateidialog::SetzeNaechsteWahl(Pfad(QStringLiteral("x.html")));
        Ausloesen(QStringLiteral("MI_ErklaerungExportieren"));
        QCOMPARE(Boxen().size(), 1);
        QVERIFY2(Boxen().front().startsWith(QStringLiteral("Nichts zu exportieren")),
                 qPrintable(Boxen().front()));
    }

    // Only a plain file or a new name is written: a pipe or a device stays what it is.
    void exportNurAufDatei_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::newRow("benannte Pipe") << QStringLiteral("rohr.html");
        QTest::newRow("Gerät") << QStringLiteral("geraet.html");
    }
    void exportNurAufDatei()
    {
        QFETCH(QString, ziel);
        const QString pfad = LegeKnotenAn(Pfad(ziel), ziel.startsWith(QStringLiteral("geraet")));
        QVERIFY(!pfad.isEmpty());
        form->M_Klar->SetzeText(QStringLiteral("Hallo"));
        Befehl(QStringLiteral("MI_CaesarChiffre"), QStringLiteral("3"));
        Ausloesen(QStringLiteral("MI_Erklaeren"));
        Dateidialog::SetzeNaechsteWahl(pfad);
        Ausloesen(QStringLiteral("MI_ErklaerungExportieren"));
        QCOMPARE(Boxen(), QStringList{QStringLiteral("Cannot create file ") + pfad + u'.'});
        QFileInfo danach(pfad);
        QVERIFY(danach.exists() && !danach.isFile());
    }

    void exportOhneBefehlMeldetFehler()
    {
        Dateidialog::SetzeNaechsteWahl(Pfad(QStringLiteral("x.html")));
        Ausloesen(QStringLiteral("MI_ErklaerungExportieren"));
        QCOMPARE(Boxen().size(), 1);
        QVERIFY(!QFile::exists(Pfad(QStringLiteral("x.html"))));
    }
};

QTEST_MAIN(ErklaerungsfensterTest)
#include "ErklaerungsfensterTest.moc"
