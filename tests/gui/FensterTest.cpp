// The main window through its real widgets: menus, layout, the panes' line lists, the file
// commands with their dialogs, failures and the Clear buttons.
#include "Dateidialog.h"
#include "Dateihilfen.h"
#include "Fehlerbox.h"
#include "Memo.h"
#include "Modal.h"
#include "Testfenster.h"
#include "Textdatei.h"
#include "U_GUI.h"
#include "Zugriffstasten.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextDocumentLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <memory>
#include <random>

namespace
{

// The menu tree as "name:caption[children]", a separator as "name:-"; captions as shown,
// without their access-key marks.
QString Baum(const QList<QAction*>& eintraege)
{
    QStringList teile;
    for (const QAction* eintrag : eintraege)
    {
        if (eintrag->isSeparator())
            teile.append(eintrag->objectName() + QStringLiteral(":-"));
        else if (const QMenu* menue = eintrag->menu())
            teile.append(menue->objectName() + u':' + Zugriffstasten::OhneMarke(eintrag->text()) +
                         u'[' + Baum(menue->actions()) + u']');
        else
            teile.append(eintrag->objectName() + u':' + Zugriffstasten::OhneMarke(eintrag->text()));
    }
    return teile.join(u',');
}

// How a menu item names its key Ctrl+`taste` after its caption.
QString Taste(Qt::Key taste)
{
    return QKeySequence(Qt::CTRL | taste).toString(QKeySequence::NativeText);
}

// Types text as keys: '\n' is Enter, anything else one key with that text.
void Tippe(QWidget* ziel, const QString& text)
{
    ziel->setFocus();
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        if (text[i] == u'\n')
        {
            QTest::keyClick(ziel, Qt::Key_Return);
            continue;
        }
        const qsizetype laenge = text[i].isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, ziel, Qt::Key_unknown, text.mid(i, laenge),
                            Qt::NoModifier);
        i += laenge - 1;
    }
}

std::vector<std::string> Zeilen(Zeilenliste& liste)
{
    std::vector<std::string> zeilen;
    zeilen.reserve(static_cast<std::size_t>(liste.Anzahl()));
    for (int32_t i = 0; i < liste.Anzahl(); ++i)
        zeilen.push_back(liste.Zeile(i));
    return zeilen;
}

// The displayed lines as the toolkit's own layout of every block gives them.
std::vector<std::string> GelayouteteZeilen(TMemo& memo)
{
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(memo.document()->documentLayout());
    std::vector<std::string> zeilen;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
    {
        layout->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i)
        {
            const QTextLine zeile = block.layout()->lineAt(i);
            QString teil = block.text().mid(zeile.textStart(), zeile.textLength());
            // A line ended by a line separator (U+2028) holds it as its last character.
            if (teil.endsWith(QChar(0x2028)))
                teil.chop(1);
            zeilen.push_back(NachWindows1252(teil));
        }
    }
    if (!zeilen.empty() && zeilen.back().empty())
        zeilen.pop_back();
    return zeilen;
}

} // namespace

class FensterTest : public QObject, Testfenster
{
    Q_OBJECT

private:
    TMemo* Memo(const QString& name) const { return form->findChild<TMemo*>(name); }

    // Runs a file command with `pfad` as the user's choice in its dialog.
    void Befehl(const QString& name, const QString& pfad)
    {
        Dateidialog::SetzeNaechsteWahl(pfad);
        Ausloesen(name);
    }

private Q_SLOTS:
    void init() { QVERIFY(Oeffne()); }

    void cleanup() { Schliesse(); }

    void menues()
    {
        QCOMPARE(
            Baum(form->menuBar()->actions()),
            QStringLiteral("Datei1:Datei["
                           "ffnen1:Öffnen[MI_KlartextOeffnen:Klartext,"
                           "MI_ChiffretextOeffnen:Chiffretext],"
                           "Speichern1:Speichern[MI_KlartextSpeichern:Klartext,"
                           "MI_ChiffretextSpeichern:Chiffretext],"
                           "N1:-,Beenden1:Beenden],"
                           "MI_Symmetrisch:Symmetrisch["
                           "MI_Monoalphabetisch:Monoalphabetisch["
                           "MI_Caesar:Cäsar[MI_CaesarChiffre:Chiffrieren,"
                           "MI_CaesarDechiffre:Dechiffrieren],"
                           "MI_Schluesselwort:Schlüsselwort[MI_SchluesselwortChiffre:Chiffrieren,"
                           "MI_Schluesselwortdechiffre:Dechiffrieren]],"
                           "MI_Polyalphabetisch:Polyalphabetisch["
                           "MI_Vigenere:Vigenére[MI_VigenereChiffre:Chiffrieren,"
                           "MI_VigenereDechiffre:Dechiffrieren],"
                           "MI_Schleppnetz:Schleppnetz[MI_SchleppnetzChiffre:Chiffrieren,"
                           "MI_SchleppnetzDechiffre:Dechiffrieren]]],"
                           "MI_Asymmetrisch:Asymmetrisch["
                           "MI_RSA:RSA[MI_RSAChiffre:Chiffrieren,MI_RSADechiffre:Dechiffrieren,"
                           "MI_RSASchluesselgenereierung:Schlüssel generieren]],"
                           "MI_Analyse:Analyse[MI_Haeufigkeitsanalyse:Häufigkeitsanalyse,"
                           "MI_Knacken:Knacken],"
                           "MI_Erklaerung:Erklärung[MI_Erklaeren:Erklären,"
                           "MI_ErklaerungExportieren:Exportieren …],"
                           "MI_Unterricht:Unterricht[MI_Arbeitsblaetter:Arbeitsblätter erstellen …,"
                           "MI_LoesungPruefen:Lösung prüfen …,N_Unterricht:-,MI_Drucken:Drucken …,"
                           "N_Groesse:-,MI_Groesser:Größer\t") +
                Taste(Qt::Key_Plus) + QStringLiteral(",MI_Kleiner:Kleiner\t") +
                Taste(Qt::Key_Minus) + QStringLiteral(",MI_NormaleGroesse:Normale Größe\t") +
                Taste(Qt::Key_0) +
                QStringLiteral(
                    "],"
                    "MI_Hilfe:Hilfe[MI_Anleitung:Anleitung,MI_Ueber:Über Kryptographie]"));
        QCOMPARE(form->menuBar()->objectName(), QStringLiteral("MainMenu1"));
        QList<QAction*> offen = form->menuBar()->actions();
        while (!offen.isEmpty())
        {
            const QAction* eintrag = offen.takeFirst();
            QVERIFY2(eintrag->shortcut().isEmpty(), qPrintable(eintrag->objectName()));
            // One mark, the access key the window gave it; none of the caption's own.
            QVERIFY2(eintrag->isSeparator() || eintrag->text().count(u'&') == 1,
                     qPrintable(eintrag->objectName()));
            if (eintrag->menu())
                offen += eintrag->menu()->actions();
        }
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("platz");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label1") << "Label1" << QRect(16, 8, 35, 13) << "Klartext";
        QTest::newRow("Label2") << "Label2" << QRect(264, 8, 47, 13) << "Chiffretext";
        QTest::newRow("M_Klar") << "M_Klar" << QRect(8, 24, 241, 217) << "";
        QTest::newRow("M_Code") << "M_Code" << QRect(256, 24, 241, 217) << "";
        QTest::newRow("B_ClearKlartext") << "B_ClearKlartext" << QRect(96, 248, 75, 25) << "Clear";
        QTest::newRow("B_ClearCodetext") << "B_ClearCodetext" << QRect(344, 248, 75, 25) << "Clear";
    }

    // Places, sizes and texts, before and after the window is resized. A label may be wider
    // than given, as wide as its text needs, so nothing is cut off.
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, platz);
        QFETCH(QString, text);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kryptographie"));
        QCOMPARE(form->pos(), QPoint(318, 186));
        QCOMPARE(form->font().pointSize(), 8);
        QWidget* flaeche = form->centralWidget();
        QVERIFY(flaeche->width() >= 511 && flaeche->height() >= 276);
        QCOMPARE(flaeche->y(), form->menuBar()->height());

        for (const QSize groesse : {form->size(), QSize(900, 700), QSize(300, 200)})
        {
            form->resize(groesse);
            QWidget* teil = form->findChild<QWidget*>(name);
            QVERIFY(teil);
            QCOMPARE(teil->parentWidget(), flaeche);
            QCOMPARE(teil->pos(), platz.topLeft());
            QCOMPARE(teil->height(), platz.height());
            if (auto* label = qobject_cast<QLabel*>(teil))
            {
                QCOMPARE(label->text(), text);
                QVERIFY(label->width() >= platz.width());
                QVERIFY(label->width() >= label->sizeHint().width());
            }
            else
                QCOMPARE(teil->width(), platz.width());
            if (auto* knopf = qobject_cast<QPushButton*>(teil))
                QCOMPARE(knopf->text(), text);
        }
    }

    // Tab moves the focus in the given order and is never typed into a pane.
    void tabReihenfolge()
    {
        form->M_Klar->setFocus();
        QStringList folge{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 3; ++i)
        {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            folge.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(folge, (QStringList{QStringLiteral("M_Klar"), QStringLiteral("M_Code"),
                                     QStringLiteral("B_ClearKlartext"),
                                     QStringLiteral("B_ClearCodetext")}));
        QCOMPARE(form->M_Klar->Text(), QString());
        QCOMPARE(form->M_Code->Text(), QString());
    }

    void zeilenliste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("one line, no break") << "abc" << QStringList{"abc"};
        QTest::newRow("one line and a break") << "abc\n" << QStringList{"abc"};
        QTest::newRow("a single break") << "\n" << QStringList{""};
        QTest::newRow("two breaks") << "\n\n" << QStringList{"", ""};
        QTest::newRow("empty line inside") << "a\n\nb" << QStringList{"a", "", "b"};
        QTest::newRow("blanks kept") << " a \n  " << QStringList{" a ", "  "};
        QTest::newRow("umlauts") << "Grüße\n€" << QStringList{"Grüße", "€"};
    }

    // Count, lines and snapshot of text typed into the pane.
    void zeilenliste()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, zeilen);
        TMemo* memo = form->M_Klar;
        Tippe(memo, text);
        QCOMPARE(memo->Text(), text);
        std::vector<std::string> erwartet;
        for (const QString& zeile : zeilen)
            erwartet.push_back(NachWindows1252(zeile));
        QCOMPARE(Zeilen(memo->Zeilen()), erwartet);
        QCOMPARE(memo->Schnappschuss().Zeilen(), erwartet);
    }

    // A line wider than the pane is several lines for the engine but one line in the file.
    void umbruch()
    {
        const QString lang(200, u'w');
        TMemo* memo = form->M_Klar;
        Tippe(memo, lang);
        const std::vector<std::string> zeilen = Zeilen(memo->Zeilen());
        QVERIFY(zeilen.size() > 2);
        std::string zusammen;
        for (const std::string& zeile : zeilen)
        {
            QVERIFY(!zeile.empty());
            zusammen += zeile;
        }
        QCOMPARE(zusammen, NachWindows1252(lang));

        Befehl(QStringLiteral("MI_KlartextSpeichern"), Pfad(QStringLiteral("lang.txt")));
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(Lies(Pfad(QStringLiteral("lang.txt"))), lang.toLatin1());
    }

    // A window not yet shown already counts its panes' lines at their own width.
    // Short and long lines of wide, narrow and special characters around the pane's width
    // give the lines the toolkit's layout gives, at the pane's width and at a narrow one.
    void schnappschussWieLayout()
    {
        const QString zeichen = QStringLiteral("W m.i1\t\u0001\u20AC\u00A0\u00AD-%@\u00DF");
        QString text;
        for (int laenge = 0; laenge <= 90; ++laenge)
        {
            for (qsizetype i = 0; i < zeichen.size(); ++i)
            {
                text += QString(laenge, zeichen[i]);
                text += u'\n';
            }
            text += QString(laenge, u'W') + QString(laenge % 7, u' ') + u'\n';
        }
        // Ordinary prose, which the advance table breaks at its blanks and hyphens: lines
        // of 40 to 120 characters and paragraphs of several lines.
        const QStringList woerter = {QStringLiteral("Die"),      QStringLiteral("Schlüssel"),
                                     QStringLiteral("wird,"),    QStringLiteral("Caesar-Chiffre"),
                                     QStringLiteral("12.500"),   QStringLiteral("€"),
                                     QStringLiteral("„Grüße“"),  QStringLiteral("(RSA)"),
                                     QStringLiteral("und/oder"), QStringLiteral("Weißwürste."),
                                     QStringLiteral("i"),        QStringLiteral("WWWWWW"),
                                     QStringLiteral("–"),        QStringLiteral("50%"),
                                     QStringLiteral("...?")};
        std::mt19937 zufall(11);
        for (int absatz = 0; absatz < 300; ++absatz)
        {
            const int laenge = absatz % 3 == 0 ? 40 + static_cast<int>(zufall() % 81)
                                               : static_cast<int>(zufall() % 600);
            QString zeile;
            while (zeile.size() < laenge)
                zeile += woerter[static_cast<qsizetype>(zufall() %
                                                        static_cast<std::size_t>(woerter.size()))] +
                         QString(1 + (zufall() % 9 == 0), u' ');
            text += zeile + u'\n';
        }
        for (const int breite : {241, 60})
        {
            TMemo* memo = form->M_Klar;
            memo->resize(breite, memo->height());
            memo->SetzeText(text);
            const std::vector<std::string> erwartet = GelayouteteZeilen(*memo);
            QVERIFY(erwartet.size() > 14 * 91);
            QCOMPARE(memo->Schnappschuss().Zeilen(), erwartet);
        }
    }

    // A large pane is measured in runs of blocks side by side; its lines are still the
    // layout's, in order, where joined short lines, tabs that only the layout measures and
    // prose meet at the borders between the runs.
    void grosserTextWieLayout()
    {
        const QStringList arten = {QStringLiteral("kurz"),
                                   QStringLiteral("Tab\there"),
                                   QStringLiteral("Ein Satz, der sich am Rand umbricht, weil "
                                                  "er l\u00E4nger ist als die Zeile breit."),
                                   QString(),
                                   QStringLiteral("x\u0001y"),
                                   QString(700, u'm')};
        Zeilenpuffer puffer;
        QStringList zeilen;
        std::mt19937 zufall(5);
        qsizetype laenge = 0;
        while (laenge < qsizetype{1} << 20)
        {
            // Mostly short lines, which the result joins into shared blocks.
            const QString& zeile =
                zufall() % 4
                    ? arten[0]
                    : arten[static_cast<qsizetype>(zufall() % static_cast<unsigned>(arten.size()))];
            zeilen << zeile;
            puffer.HaengeAn(NachWindows1252(zeile));
            laenge += zeile.size() + 1;
        }
        TMemo* memo = form->M_Klar;
        memo->ErsetzeZeilen(puffer);
        for (const int breite : {241, 60})
        {
            memo->resize(breite, memo->height());
            const std::vector<std::string> erwartet = GelayouteteZeilen(*memo);
            QVERIFY(erwartet.size() > static_cast<std::size_t>(zeilen.size()));
            QCOMPARE(memo->Schnappschuss().Zeilen(), erwartet);
        }
        // The same text with a block per line.
        memo->SetzeText(zeilen.join(u'\n'));
        QCOMPARE(memo->Schnappschuss().Zeilen(), GelayouteteZeilen(*memo));
    }

    // A result of more than 10000 lines has runs of short lines share blocks. The pane still
    // shows, counts and gives back the lines as a pane with a block per line does, also once
    // it is narrowed after the result came.
    void vieleZeilen()
    {
        QStringList zeilen;
        Zeilenpuffer puffer;
        const QString kurz = QStringLiteral("Wirgr\u00FC\u00DFen1234,mi.");
        const QString lang = QStringLiteral("Wir gr\u00FC\u00DFen 1234 \u20AC, mi.");
        for (int i = 0; i < 12000; ++i)
        {
            QString zeile;
            // Mostly short lines without blanks, which share blocks; every tenth may wrap or
            // hold a blank or a '\u20AC'.
            const int laenge = i % 10 == 0 ? (i * 37) % 150 : i % 13;
            const QString& zeichen = i % 10 == 0 ? lang : kurz;
            for (int j = 0; j < laenge; ++j)
                zeile += zeichen[(i + j) % zeichen.size()];
            zeilen << zeile;
            puffer.HaengeAn(NachWindows1252(zeile));
        }
        const QString text = zeilen.join(u'\n') + u'\n';
        TMemo* memo = form->M_Klar;
        TMemo* referenz = form->M_Code;
        memo->ErsetzeZeilen(puffer);
        QVERIFY(memo->document()->blockCount() < 12000 / 4);
        referenz->document()->setPlainText(text);
        for (const int breite : {241, 60})
        {
            memo->resize(breite, memo->height());
            referenz->resize(breite, memo->height());
            QCOMPARE(memo->Text(), text);
            const std::vector<std::string> erwartet = GelayouteteZeilen(*referenz);
            QVERIFY(erwartet.size() > 12000);
            QCOMPARE(GelayouteteZeilen(*memo), erwartet);
            QCOMPARE(memo->Schnappschuss().Zeilen(), erwartet);
        }
    }

    // Typing, breaking and joining lines and copying them in such a pane, by keyboard.
    void vieleZeilenBearbeiten()
    {
        QStringList zeilen;
        Zeilenpuffer puffer;
        for (int i = 0; i < 12000; ++i)
        {
            zeilen << QStringLiteral("Zeile%1").arg(i);
            puffer.HaengeAn(NachWindows1252(zeilen.back()));
        }
        TMemo* memo = form->M_Klar;
        memo->ErsetzeZeilen(puffer);
        QVERIFY(memo->document()->blockCount() < 12000 / 4);
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(memo, Qt::Key_Down);
        QTest::keyClicks(memo, QStringLiteral("X"));
        QTest::keyClick(memo, Qt::Key_End);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("neu"));
        QTest::keyClick(memo, Qt::Key_Down);
        QTest::keyClick(memo, Qt::Key_Home);
        QTest::keyClick(memo, Qt::Key_Backspace);
        zeilen[3].prepend(u'X');
        zeilen[4].prepend(QStringLiteral("neu"));
        QCOMPARE(memo->Text(), zeilen.join(u'\n') + u'\n');
        std::vector<std::string> erwartet;
        for (const QString& zeile : zeilen)
            erwartet.push_back(NachWindows1252(zeile));
        QCOMPARE(memo->Schnappschuss().Zeilen(), erwartet);

        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Zeile0\nZeile1\n"));
    }

    void langesWort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ueberall");
        const QString wort =
            QString(6000, u'm') + QStringLiteral("Wörterbuch") + QString(3000, u'i');
        QTest::newRow("a word alone") << wort << true;
        QTest::newRow("a word and short lines")
            << QStringLiteral("kurz\n") + wort + u'\n' + wort << true;
        QTest::newRow("a word and a line that wraps at blanks")
            << wort + QStringLiteral("\n") + QString(40, u'a').append(u' ').repeated(5) << false;
        QTest::newRow("a word with a hyphen") << wort + u'-' + wort << false;
        QTest::newRow("a word with a blank") << wort + u' ' + wort << false;
    }

    // A line of thousands of letters without a break wraps anywhere, where word wrap would
    // break it in the same places but measure the rest of the word for every line. The pane
    // shows and counts the lines that word wrap gives; an edit that makes a word boundary
    // where the line wraps returns the pane to word wrap.
    void langesWort()
    {
        QFETCH(QString, text);
        QFETCH(bool, ueberall);
        TMemo* memo = form->M_Klar;
        memo->SetzeText(text);
        QCOMPARE(memo->wordWrapMode() == QTextOption::WrapAnywhere, ueberall);
        const std::vector<std::string> angezeigt = GelayouteteZeilen(*memo);
        QVERIFY(angezeigt.size() > 20);
        QCOMPARE(memo->Schnappschuss().Zeilen(), angezeigt);
        // The same lines as word wrap gives them.
        form->M_Code->SetzeText(text + QStringLiteral("\n\t ") + QString(300, u'w'));
        QCOMPARE(form->M_Code->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        std::vector<std::string> wortweise = GelayouteteZeilen(*form->M_Code);
        wortweise.resize(angezeigt.size());
        QCOMPARE(angezeigt, wortweise);

        QTextCursor mitte(memo->document());
        mitte.setPosition(3000);
        memo->setTextCursor(mitte);
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("x"));
        QCOMPARE(memo->wordWrapMode() == QTextOption::WrapAnywhere, ueberall);
        QTest::keyClicks(memo, QStringLiteral(" "));
        QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QCOMPARE(memo->Schnappschuss().Zeilen(), GelayouteteZeilen(*memo));
    }

    void umbruchVorDemZeigen()
    {
        const QString lang(200, u'w');
        form->M_Klar->SetzeText(lang);
        TForm1 verborgen;
        verborgen.M_Klar->SetzeText(lang);
        QVERIFY(form->M_Klar->Zeilen().Anzahl() > 2);
        QCOMPARE(verborgen.M_Klar->Schnappschuss().Zeilen(),
                 form->M_Klar->Schnappschuss().Zeilen());
        QVERIFY(!verborgen.isVisible());
    }

    void hinzufuegen_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("nachher");
        QTest::addColumn<int>("anzahl");
        QTest::newRow("empty pane") << QString() << "xy\n" << 1;
        QTest::newRow("text without break") << "abc"
                                            << "abc\nxy" << 2;
        QTest::newRow("text with break") << "abc\n"
                                         << "abc\nxy\n"
                                         << 2;
        QTest::newRow("single break") << "\n"
                                      << "\nxy\n"
                                      << 2;
    }

    void hinzufuegen()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, nachher);
        QFETCH(int, anzahl);
        TMemo* memo = form->M_Code;
        memo->SetzeText(vorher);
        QVERIFY(memo->Zeilen().Anzahl() >= 0);
        memo->Zeilen().Hinzufuegen("xy");
        QCOMPARE(memo->Text(), nachher);
        QCOMPARE(memo->Zeilen().Anzahl(), anzahl);
        QCOMPARE(memo->Zeilen().Zeile(anzahl - 1), std::string("xy"));
    }

    // Replacing the lines at once gives what clearing and adding line by line gives.
    void ersetzeZeilen_data()
    {
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one empty") << QStringList{""};
        QTest::newRow("several") << QStringList{"a", "", "b c", "Ä€"};
        QTest::newRow("wider than the pane") << QStringList{QString(300, u'z'), "kurz"};
    }

    void ersetzeZeilen()
    {
        QFETCH(QStringList, zeilen);
        std::vector<std::string> bytes;
        for (const QString& zeile : zeilen)
            bytes.push_back(NachWindows1252(zeile));
        form->M_Klar->SetzeText(QStringLiteral("alt"));
        form->M_Klar->Zeilen().Leeren();
        for (const std::string& zeile : bytes)
            form->M_Klar->Zeilen().Hinzufuegen(zeile);
        form->M_Code->SetzeText(QStringLiteral("alt"));
        form->M_Code->ErsetzeZeilen(Zeilenpuffer(bytes));
        QCOMPARE(form->M_Code->Text(), form->M_Klar->Text());
        QCOMPARE(Zeilen(form->M_Code->Zeilen()), Zeilen(form->M_Klar->Zeilen()));
    }

    // What Windows-1252 cannot hold shows as '?' the moment it enters the pane.
    // Shift+Enter breaks the line as Enter does, instead of a line separator that would be
    // saved and encrypted as '?'.
    void umschaltEingabe()
    {
        TMemo* memo = form->M_Klar;
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("ab"));
        QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(memo, QStringLiteral("cd"));
        QCOMPARE(memo->Text(), QStringLiteral("ab\ncd"));
        QCOMPARE(memo->document()->blockCount(), 2);
        QCOMPARE(memo->Schnappschuss().Zeilen(), (std::vector<std::string>{"ab", "cd"}));
    }

    void nurDarstellbareZeichen()
    {
        TMemo* memo = form->M_Klar;
        Tippe(memo, QStringLiteral(u"ał€\U0001F600b"));
        QCOMPARE(memo->Text(), QStringLiteral("a?€?b"));
        memo->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral(u"x\u0142y\u2028z"));
        memo->paste();
        QCOMPARE(memo->Text(), QStringLiteral("x?y?z"));
    }

    void laden_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QByteArray>("gespeichert");
        QTest::newRow("LF") << QByteArray("ab\ncd\n") << QStringList{"ab", "cd"}
                            << QByteArray("ab\r\ncd\r\n");
        QTest::newRow("lone CR") << QByteArray("ab\rcd") << QStringList{"ab", "cd"}
                                 << QByteArray("ab\r\ncd");
        QTest::newRow("LF CR") << QByteArray("ab\n\rcd") << QStringList{"ab", "", "cd"}
                               << QByteArray("ab\r\n\r\ncd");
        QTest::newRow("CR LF") << QByteArray("ab\r\ncd") << QStringList{"ab", "cd"}
                               << QByteArray("ab\r\ncd");
        QTest::newRow("CR CR LF") << QByteArray("ab\r\r\ncd") << QStringList{"ab", "", "cd"}
                                  << QByteArray("ab\r\n\r\ncd");
        QTest::newRow("trailing lone CR")
            << QByteArray("ab\r") << QStringList{"ab"} << QByteArray("ab\r\n");
        QTest::newRow("empty file") << QByteArray() << QStringList{} << QByteArray();
    }

    // A file's line breaks of any kind load as line breaks and save as CR LF.
    void laden()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QStringList, zeilen);
        QFETCH(QByteArray, gespeichert);
        Schreibe(Pfad(QStringLiteral("ein.txt")), datei);
        form->M_Klar->SetzeText(QStringLiteral("vorher"));
        Befehl(QStringLiteral("MI_KlartextOeffnen"), Pfad(QStringLiteral("ein.txt")));
        std::vector<std::string> erwartet;
        for (const QString& zeile : zeilen)
            erwartet.push_back(zeile.toStdString());
        QCOMPARE(Zeilen(form->M_Klar->Zeilen()), erwartet);
        Befehl(QStringLiteral("MI_KlartextSpeichern"), Pfad(QStringLiteral("aus.txt")));
        QCOMPARE(Lies(Pfad(QStringLiteral("aus.txt"))), gespeichert);
        QCOMPARE(Boxen(), QStringList{});
    }

    void alleBytes_data()
    {
        QTest::addColumn<QString>("oeffnen");
        QTest::addColumn<QString>("speichern");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<bool>("mitZeilenende");
        for (const bool ende : {false, true})
        {
            const char* art = ende ? " ending in CR LF" : "";
            QTest::addRow("Klartext%s", art) << "MI_KlartextOeffnen"
                                             << "MI_KlartextSpeichern"
                                             << "M_Klar" << ende;
            QTest::addRow("Chiffretext%s", art) << "MI_ChiffretextOeffnen"
                                                << "MI_ChiffretextSpeichern"
                                                << "M_Code" << ende;
        }
    }

    // Every byte value, NUL included, loads and saves back byte for byte.
    void alleBytes()
    {
        QFETCH(QString, oeffnen);
        QFETCH(QString, speichern);
        QFETCH(QString, memo);
        QFETCH(bool, mitZeilenende);
        QByteArray bytes;
        for (int code = 0; code < 256; ++code)
        {
            if (code == '\n')
                continue;
            bytes.append(char(code));
            if (code == '\r')
                bytes.append('\n');
        }
        if (mitZeilenende)
            bytes.append("\r\n");
        Schreibe(Pfad(QStringLiteral("alle.txt")), bytes);
        Befehl(oeffnen, Pfad(QStringLiteral("alle.txt")));
        const QString text = Memo(memo)->Text();
        QCOMPARE(text.size(), 255 + (mitZeilenende ? 1 : 0));
        QCOMPARE(text.front(), QChar(u'\0'));
        Befehl(speichern, Pfad(QStringLiteral("zurueck.txt")));
        QCOMPARE(Lies(Pfad(QStringLiteral("zurueck.txt"))), bytes);
        QCOMPARE(Boxen(), QStringList{});
    }

    void fehlschlaege_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("nurLesbar");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("open a missing file") << "MI_KlartextOeffnen"
                                             << "fehlt.txt" << false << "Cannot open file %1.";
        QTest::newRow("open a folder") << "MI_ChiffretextOeffnen"
                                       << "ordner" << false << "Cannot open file %1.";
        QTest::newRow("save into a missing folder")
            << "MI_KlartextSpeichern"
            << "nicht/da.txt" << false << "Cannot create file %1.";
        QTest::newRow("save over a folder") << "MI_ChiffretextSpeichern"
                                            << "ordner" << false << "Cannot create file %1.";
        QTest::newRow("save over a read-only file")
            << "MI_KlartextSpeichern"
            << "alt.txt" << true << "Cannot create file %1.";
    }

    // Each failure shows its message with the full path, and nothing changes.
    void fehlschlaege()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, datei);
        QFETCH(bool, nurLesbar);
        QFETCH(QString, meldung);
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("ordner")));
        const QByteArray alt("alter Inhalt\r\n");
        Schreibe(Pfad(QStringLiteral("alt.txt")), alt);
        const QString pfad = Pfad(datei);
        form->M_Klar->SetzeText(QStringLiteral("Klar"));
        form->M_Code->SetzeText(QStringLiteral("Code"));
        const QStringList vorher = QDir(ordner->path()).entryList(QDir::AllEntries | QDir::Hidden);
        if (nurLesbar)
        {
            QVERIFY(QFile::setPermissions(ordner->path(), QFile::Permissions(0x7777)));
            QVERIFY(QFile::setPermissions(pfad,
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            AlsGewoehnlicherNutzer nutzer;
            QVERIFY(nutzer.ok());
            Befehl(befehl, pfad);
        }
        else
            Befehl(befehl, pfad);
        QCOMPARE(Boxen(), QStringList{meldung.arg(pfad)});
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("Klar"));
        QCOMPARE(form->M_Code->Text(), QStringLiteral("Code"));
        QCOMPARE(QDir(ordner->path()).entryList(QDir::AllEntries | QDir::Hidden), vorher);
        QCOMPARE(Lies(Pfad(QStringLiteral("alt.txt"))), alt);
    }

    // A write that stops part-way (here at the file size limit) leaves the old file whole.
    void schreibfehler()
    {
        const QString ziel = Pfad(QStringLiteral("alt.txt"));
        const QByteArray alt("alter Inhalt\r\n");
        Schreibe(ziel, alt);
        form->M_Klar->SetzeText(QString(100000, u'x'));

        {
            Dateigroessengrenze grenze(4096);
            QVERIFY(grenze.ok());
            Befehl(QStringLiteral("MI_KlartextSpeichern"), ziel);
        }

        QCOMPARE(Boxen(), QStringList{QStringLiteral("Stream write error.")});
        QCOMPARE(Lies(ziel), alt);
        QCOMPARE(QDir(ordner->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("alt.txt")});
    }

    // A pane takes a file of exactly its capacity and refuses one byte more.
    void kapazitaet()
    {
        QByteArray voll(TMemo::Kapazitaet, 'k');
        for (qsizetype i = 63; i < voll.size(); i += 64)
            voll[i] = '\n';
        Schreibe(Pfad(QStringLiteral("voll.txt")), voll);
        Schreibe(Pfad(QStringLiteral("zuviel.txt")), voll + 'k');

        form->M_Klar->SetzeText(QStringLiteral("vorher"));
        Befehl(QStringLiteral("MI_KlartextOeffnen"), Pfad(QStringLiteral("zuviel.txt")));
        QCOMPARE(Boxen(), QStringList{QStringLiteral("Text exceeds memo capacity.")});
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("vorher"));

        Befehl(QStringLiteral("MI_KlartextOeffnen"), Pfad(QStringLiteral("voll.txt")));
        QCOMPARE(Boxen().size(), 1);
        QCOMPARE(form->M_Klar->Text().size(), TMemo::Kapazitaet);

        form->M_Code->SetzeText(QStringLiteral("vorher"));
        const Zeilenpuffer zuLang({std::string(std::size_t(TMemo::Kapazitaet), 'k')});
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, form->M_Code->ErsetzeZeilen(zuLang));
        QCOMPARE(form->M_Code->Text(), QStringLiteral("vorher"));
    }

    // Cancelling a dialog changes nothing and is no failure.
    void abbrechen_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("open") << "MI_KlartextOeffnen";
        QTest::newRow("save") << "MI_ChiffretextSpeichern";
    }

    void abbrechen()
    {
        QFETCH(QString, befehl);
        form->M_Klar->SetzeText(QStringLiteral("Klar"));
        form->M_Code->SetzeText(QStringLiteral("Code"));
        Befehl(befehl, QString());
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("Klar"));
        QCOMPARE(form->M_Code->Text(), QStringLiteral("Code"));
        QCOMPARE(QDir(ordner->path()).entryList(QDir::Files), QStringList{});
    }

    // The seam of the file dialogs answers in turn, Cancel included, notes which dialog was
    // asked and what it offered, and leaves the dialogs to the user once it runs out.
    void dialogNaht()
    {
        const QString datei = Pfad(QStringLiteral("a.txt"));
        QFile schreiben(datei);
        QVERIFY(schreiben.open(QIODevice::WriteOnly));
        schreiben.write("eins\r\n");
        schreiben.close();
        Dateidialog::SetzeNaechsteWahlen({datei, std::nullopt, datei});
        Ausloesen(QStringLiteral("MI_KlartextOeffnen"));
        Ausloesen(QStringLiteral("MI_ChiffretextOeffnen"));
        Ausloesen(QStringLiteral("MI_ChiffretextOeffnen"));
        const std::vector<Dateidialog::Aufruf> erwartet{
            {QStringLiteral("od_klar"), QStringLiteral("*.txt")},
            {QStringLiteral("od_code"), QStringLiteral("*.txt")},
            {QStringLiteral("od_code"), QStringLiteral("*.txt")}};
        QVERIFY(Dateidialog::Aufrufe() == erwartet);
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("eins\n"));
        QCOMPARE(form->M_Code->Text(), QStringLiteral("eins\n"));

        Dateidialog::SetzeNaechsteWahl(QString());
        Ausloesen(QStringLiteral("MI_KlartextOeffnen"));
        const std::vector<Dateidialog::Aufruf> zuletzt{{QStringLiteral("od_klar"), datei}};
        QVERIFY(Dateidialog::Aufrufe() == zuletzt);
        QString gezeigt;
        BeimNaechstenDialog(this, [&](QWidget* offen) { gezeigt = offen->objectName(); });
        Ausloesen(QStringLiteral("MI_KlartextOeffnen"));
        QCOMPARE(gezeigt, QStringLiteral("od_klar"));
        QCOMPARE(Boxen(), QStringList{});
    }

    void dialoge_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("speichern");
        QTest::newRow("od_klar") << "MI_KlartextOeffnen"
                                 << "od_klar" << false;
        QTest::newRow("sd_klar") << "MI_KlartextSpeichern"
                                 << "sd_klar" << true;
        QTest::newRow("od_code") << "MI_ChiffretextOeffnen"
                                 << "od_code" << false;
        QTest::newRow("sd_code") << "MI_ChiffretextSpeichern"
                                 << "sd_code" << true;
    }

    // The real dialogs: "*.txt" offered, "Textdateien" first and selected, and a name typed
    // without an extension gets ".txt".
    void dialoge()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, dialog);
        QFETCH(bool, speichern);
        form->M_Klar->SetzeText(QStringLiteral("Klar"));
        form->M_Code->SetzeText(QStringLiteral("Code"));
        QString name, dateiname, filter;
        QStringList filterliste;
        BeimNaechstenDialog(this,
                            [&](QWidget* offen)
                            {
                                auto* auswahl = qobject_cast<QFileDialog*>(offen);
                                QVERIFY(auswahl);
                                name = auswahl->objectName();
                                auto* feld =
                                    auswahl->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                auto* typen =
                                    auswahl->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                                QVERIFY(feld && typen);
                                dateiname = feld->text();
                                filter = typen->currentText();
                                for (int i = 0; i < typen->count(); ++i)
                                    filterliste.append(typen->itemText(i));
                                feld->setText(Pfad(QStringLiteral("neu")));
                                QTest::keyClick(feld, Qt::Key_Return);
                            });
        Ausloesen(befehl);
        QCOMPARE(name, dialog);
        QCOMPARE(dateiname, QStringLiteral("*.txt"));
        QCOMPARE(filter, QStringLiteral("Textdateien"));
        QCOMPARE(filterliste,
                 (QStringList{QStringLiteral("Textdateien"), QStringLiteral("(Alle Dateien)")}));
        const QString neu = Pfad(QStringLiteral("neu.txt"));
        if (speichern)
        {
            QCOMPARE(Boxen(), QStringList{});
            QCOMPARE(Lies(neu), befehl.contains(QStringLiteral("Klar")) ? "Klar" : "Code");
        }
        else
            QCOMPARE(Boxen(), QStringList{QStringLiteral("Cannot open file ") + neu + u'.'});
    }

    // Each dialog offers the file last chosen in it, independently of the others.
    void merktLetzteDatei()
    {
        const QStringList befehle{
            QStringLiteral("MI_KlartextOeffnen"), QStringLiteral("MI_KlartextSpeichern"),
            QStringLiteral("MI_ChiffretextOeffnen"), QStringLiteral("MI_ChiffretextSpeichern")};
        for (int i = 0; i < befehle.size(); ++i)
        {
            const QString pfad = Pfad(QStringLiteral("datei%1.txt").arg(i));
            Schreibe(pfad, QByteArray::number(i));
            BeimNaechstenDialog(this,
                                [&](QWidget* offen)
                                {
                                    auto* feld = offen->findChild<QLineEdit*>(
                                        QStringLiteral("fileNameEdit"));
                                    QVERIFY(feld);
                                    feld->setText(pfad);
                                    QTest::keyClick(feld, Qt::Key_Return);
                                });
            Ausloesen(befehle[i]);
        }
        QCOMPARE(Boxen(), QStringList{});
        for (int i = 0; i < befehle.size(); ++i)
        {
            QString angeboten, ordnerAngeboten;
            BeimNaechstenDialog(
                this,
                [&](QWidget* offen)
                {
                    auto* auswahl = qobject_cast<QFileDialog*>(offen);
                    QVERIFY(auswahl);
                    angeboten =
                        auswahl->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                    ordnerAngeboten = auswahl->directory().absolutePath();
                    auswahl->reject();
                });
            Ausloesen(befehle[i]);
            QCOMPARE(angeboten, QStringLiteral("datei%1.txt").arg(i));
            QCOMPARE(ordnerAngeboten, QDir(ordner->path()).absolutePath());
        }
        QCOMPARE(Boxen(), QStringList{});
    }

    // A failing command through the real error box; the window goes on afterwards.
    void echteFehlerbox()
    {
        Fehlerbox::SetzeNaechsteAntworten({});
        form->M_Klar->SetzeText(QStringLiteral("Klar"));
        const QString fehlt = Pfad(QStringLiteral("fehlt.txt"));
        QString titel, text;
        BeimNaechstenDialog(this,
                            [&](QWidget* offen)
                            {
                                auto* box = qobject_cast<QMessageBox*>(offen);
                                QVERIFY(box);
                                titel = box->windowTitle();
                                text = box->text();
                                box->button(QMessageBox::Ok)->click();
                            });
        Befehl(QStringLiteral("MI_KlartextOeffnen"), fehlt);
        QCOMPARE(titel, QStringLiteral("Fenstertest"));
        QCOMPARE(text, QStringLiteral("Cannot open file ") + fehlt + u'.');
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("Klar"));
        QVERIFY(form->isVisible());
    }

    void clear_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("geleert");
        QTest::addColumn<QString>("bleibt");
        QTest::newRow("Klartext") << "B_ClearKlartext"
                                  << "M_Klar"
                                  << "M_Code";
        QTest::newRow("Codetext") << "B_ClearCodetext"
                                  << "M_Code"
                                  << "M_Klar";
    }

    // Clear empties its own pane only; on an empty pane it does nothing.
    void clear()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, geleert);
        QFETCH(QString, bleibt);
        Memo(geleert)->SetzeText(QStringLiteral("weg\nda"));
        Memo(bleibt)->SetzeText(QStringLiteral("bleibt"));
        auto* taste = form->findChild<QPushButton*>(knopf);
        QVERIFY(taste);
        QTest::mouseClick(taste, Qt::LeftButton);
        QCOMPARE(Memo(geleert)->Text(), QString());
        QCOMPARE(Memo(geleert)->Zeilen().Anzahl(), 0);
        QTest::mouseClick(taste, Qt::LeftButton);
        QCOMPARE(Memo(geleert)->Text(), QString());
        QCOMPARE(Memo(bleibt)->Text(), QStringLiteral("bleibt"));
        QCOMPARE(Boxen(), QStringList{});
    }

    // "Beenden" closes the window as closing it does; the last window closed ends the program.
    void beenden_data()
    {
        QTest::addColumn<bool>("ueberMenue");
        QTest::newRow("Beenden") << true;
        QTest::newRow("close") << false;
    }

    void beenden()
    {
        QFETCH(bool, ueberMenue);
        form->M_Klar->SetzeText(QStringLiteral("ungespeichert"));
        QTimer::singleShot(0, form.get(),
                           [this, ueberMenue]
                           {
                               if (ueberMenue)
                                   Ausloesen(QStringLiteral("Beenden1"));
                               else
                                   form->close();
                           });
        // Only stops a broken build from hanging; a working one ends the loop at once.
        QTimer notbremse;
        notbremse.setSingleShot(true);
        connect(&notbremse, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        notbremse.start(60000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form->isVisible());
    }
};

QTEST_MAIN(FensterTest)
#include "FensterTest.moc"
