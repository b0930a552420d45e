// The window as a keyboard user, a screen reader and a German desktop meet it: access keys,
// accessible names, Qt's own dialogs and menus in German while the window's own texts stay,
// and every dialog over the window it belongs to.
#include "Anwendung.h"
#include "Befehle.h"
#include "Dateidialog.h"
#include "Dateihilfen.h"
#include "Eingabe.h"
#include "Fehlerbox.h"
#include "Memo.h"
#include "Modal.h"
#include "Testfenster.h"
#include "U_GUI.h"
#include "Zugriffstasten.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

namespace
{

QString Name(QObject* objekt, QAccessible::Text art = QAccessible::Name)
{
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(objekt);
    return zugang ? zugang->text(art) : QStringLiteral("(none)");
}

// The captions of a menu's entries, separators left out.
QList<QAction*> Eintraege(const QList<QAction*>& alle)
{
    QList<QAction*> eintraege;
    for (QAction* eintrag : alle)
        if (!eintrag->isSeparator())
            eintraege.append(eintrag);
    return eintraege;
}

// The actions' texts as shown, marks and the shortcut after a tab stripped, of a popup menu.
QStringList Beschriftungen(const QMenu* menue)
{
    QStringList texte;
    for (const QAction* eintrag : Eintraege(menue->actions()))
        texte.append(Zugriffstasten::OhneMarke(eintrag->text()).section(u'\t', 0, 0));
    return texte;
}

// Runs `schritt` on the next popup menu that opens, then closes it.
void BeimNaechstenMenue(QObject* kontext, std::function<void(QMenu*)> schritt)
{
    auto* warten = new QTimer(kontext);
    warten->setInterval(10);
    QObject::connect(warten, &QTimer::timeout, kontext,
                     [warten, schritt = std::move(schritt)]
                     {
                         auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                         if (!menue)
                             return;
                         warten->stop();
                         warten->deleteLater();
                         schritt(menue);
                         menue->close();
                     });
    warten->start();
}

} // namespace

class ZugangTest : public QObject, Testfenster
{
    Q_OBJECT

private:
    bool UeberDemFenster(const QWidget* dialog) const
    {
        return (dialog->frameGeometry().center() - form->frameGeometry().center())
                   .manhattanLength() <= 2;
    }

    static bool InDerSchirmmitte(const QWidget* dialog)
    {
        return (dialog->frameGeometry().center() - dialog->screen()->availableGeometry().center())
                   .manhattanLength() <= 2;
    }

private Q_SLOTS:
    void initTestCase()
    {
        Anwendung::RichteEin();
        QVERIFY(Anwendung::LadeUebersetzungen());
    }

    void init()
    {
        QVERIFY(Oeffne());
        // Off the screen's centre, yet with room around it for every dialog centred over it.
        form->move(form->screen()->availableGeometry().center() + QPoint(50, 30) -
                   form->frameGeometry().center() + form->pos());
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        EingabeTest::SetzeNaechsteAntworten({});
        Schliesse();
    }

    // A screen reader edits a pane as typing does: characters outside Windows-1252 as '?',
    // nothing beyond the capacity and nothing in a read-only pane, each edit undone by Ctrl+Z.
    void bildschirmleserBearbeitet()
    {
        TMemo& feld = *form->M_Klar;
        feld.SetzeText(QStringLiteral("Heute Abend"));
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&feld);
        QVERIFY(zugang && zugang->editableTextInterface() && zugang->textInterface());
        QAccessibleEditableTextInterface& bearbeiten = *zugang->editableTextInterface();
        bearbeiten.insertText(5, QStringLiteral(" \u2603 und"));
        QCOMPARE(feld.Text(), QStringLiteral("Heute ? und Abend"));
        bearbeiten.replaceText(0, 5, QStringLiteral("Morgen"));
        QCOMPARE(zugang->text(QAccessible::Value), QStringLiteral("Morgen ? und Abend"));
        bearbeiten.deleteText(6, 12);
        QCOMPARE(feld.Text(), QStringLiteral("Morgen Abend"));
        QTest::keyClick(&feld, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(feld.Text(), QStringLiteral("Morgen ? und Abend"));

        const QString voll(TMemo::Kapazitaet - 2, u'a');
        feld.SetzeText(voll);
        bearbeiten.insertText(0, QStringLiteral("xyz"));
        QCOMPARE(feld.document()->characterCount() - 1, voll.size());
        bearbeiten.insertText(0, QStringLiteral("xy"));
        QCOMPARE(zugang->textInterface()->text(0, 3), QStringLiteral("xya"));

        feld.SetzeText(QStringLiteral("fest"));
        feld.setReadOnly(true);
        bearbeiten.insertText(0, QStringLiteral("nicht "));
        zugang->setText(QAccessible::Value, QStringLiteral("anders"));
        QCOMPARE(feld.Text(), QStringLiteral("fest"));
        QVERIFY(zugang->state().readOnly && !zugang->state().editable);
        feld.setReadOnly(false);
    }

    void vergib_data()
    {
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<QStringList>("markiert");
        QTest::newRow("menu bar, menus added later")
            << QStringList{"Datei", "Symmetrisch", "Asymmetrisch", "Analyse", "Erklärung", "Hilfe"}
            << QStringList{"&Datei",   "&Symmetrisch", "&Asymmetrisch",
                           "A&nalyse", "&Erklärung",   "&Hilfe"};
        QTest::newRow("word starts first") << QStringList{"Schlüssel", "Schlüssel generieren"}
                                           << QStringList{"&Schlüssel", "Schlüssel &generieren"};
        QTest::newRow("plain letters before umlauts")
            << QStringList{"Öffnen", "Speichern", "Beenden"}
            << QStringList{"Ö&ffnen", "&Speichern", "&Beenden"};
        QTest::newRow("same caption twice")
            << QStringList{"Klartext", "Klartext"} << QStringList{"&Klartext", "K&lartext"};
        QTest::newRow("case does not count")
            << QStringList{"ab", "Ab", "AB"} << QStringList{"&ab", "A&b", "AB"};
        QTest::newRow("umlaut and digit when nothing else is free")
            << QStringList{"Ä", "x1", "X1"} << QStringList{"&Ä", "&x1", "X&1"};
        QTest::newRow("a literal ampersand shows as itself")
            << QStringList{"R&D", "Rot"} << QStringList{"&R&&D", "R&ot"};
    }

    // Each caption gets the first free letter, no two alike within one menu.
    void vergib()
    {
        QFETCH(QStringList, texte);
        QFETCH(QStringList, markiert);
        QCOMPARE(Zugriffstasten::Vergib(texte), markiert);
        for (qsizetype i = 0; i < texte.size(); ++i)
            QCOMPARE(Zugriffstasten::OhneMarke(markiert[i]), texte[i]);
    }

    // In the real menus: every menu and entry has an access key, unique within its menu, and
    // a screen reader hears the caption without it; no entry has a shortcut.
    void zugriffstastenDerMenues()
    {
        QList<QPair<QString, QList<QAction*>>> offen{
            {QStringLiteral("MainMenu1"), form->menuBar()->actions()}};
        int menues = 0;
        while (!offen.isEmpty())
        {
            const auto [name, alle] = offen.takeFirst();
            ++menues;
            QSet<int> tasten;
            for (QAction* eintrag : Eintraege(alle))
            {
                const QKeySequence taste = QKeySequence::mnemonic(eintrag->text());
                QVERIFY2(!taste.isEmpty(), qPrintable(eintrag->text()));
                QVERIFY2(!tasten.contains(taste[0].toCombined()),
                         qPrintable(name + u':' + eintrag->text()));
                tasten.insert(taste[0].toCombined());
                QVERIFY(eintrag->shortcut().isEmpty());
                if (eintrag->menu())
                    offen.append({eintrag->menu()->objectName(), eintrag->menu()->actions()});
            }
        }
        QVERIFY(menues >= 12);

        // The names a screen reader hears, on the bar and in a menu.
        QAccessibleInterface* leiste = QAccessible::queryAccessibleInterface(form->menuBar());
        QVERIFY(leiste && leiste->childCount() >= 4);
        QCOMPARE(leiste->child(0)->text(QAccessible::Name), QStringLiteral("Datei"));
        QCOMPARE(leiste->child(leiste->childCount() - 1)->text(QAccessible::Name),
                 QStringLiteral("Hilfe"));
        QAccessibleInterface* datei = QAccessible::queryAccessibleInterface(form->Datei1);
        QVERIFY(datei && datei->childCount() == 4);
        QCOMPARE(datei->child(0)->text(QAccessible::Name), QStringLiteral("Öffnen"));
        QCOMPARE(datei->child(3)->text(QAccessible::Name), QStringLiteral("Beenden"));
    }

    // "Hilfe" comes after every other menu.
    void hilfeZuletzt()
    {
        const QList<QAction*> oben = form->menuBar()->actions();
        QCOMPARE(oben.constLast()->menu(), form->MI_Hilfe);
        QCOMPARE(Beschriftungen(form->MI_Hilfe),
                 (QStringList{QStringLiteral("Anleitung"), QStringLiteral("Über Kryptographie")}));
        QCOMPARE(Zugriffstasten::OhneMarke(oben[0]->text()), QStringLiteral("Datei"));
        QCOMPARE(Zugriffstasten::OhneMarke(oben[1]->text()), QStringLiteral("Symmetrisch"));
        QCOMPARE(Zugriffstasten::OhneMarke(oben[2]->text()), QStringLiteral("Asymmetrisch"));
    }

    void tastaturwege_data()
    {
        QTest::addColumn<int>("weg");
        QTest::newRow("Alt+D") << 0;
        QTest::newRow("F10") << 1;
        QTest::newRow("Alt alone, then Down") << 2;
    }

    // From a pane to "Öffnen" > "Klartext" by keys alone: Alt+D, F10, or Alt and then Down
    // opens "Datei", then the access keys of the entries lead on; the file dialog opens.
    void tastaturwege()
    {
        QFETCH(int, weg);
        form->M_Klar->setFocus();
        QStringList geoeffnet;
        QSignalSpy gewaehlt(form->MI_KlartextOeffnen, &QAction::triggered);
        BeimNaechstenMenue(this,
                           [&](QMenu* menue)
                           {
                               geoeffnet.append(menue->objectName());
                               QTest::keyClick(menue, Qt::Key_F);
                               auto* unter =
                                   qobject_cast<QMenu*>(QApplication::activePopupWidget());
                               if (!unter)
                                   return;
                               geoeffnet.append(unter->objectName());
                               Dateidialog::SetzeNaechsteWahl(QString());
                               QTest::keyClick(unter, Qt::Key_K);
                           });
        if (weg == 0)
            QTest::keyClick(form->M_Klar, Qt::Key_D, Qt::AltModifier);
        else if (weg == 1)
            QTest::keyClick(form->M_Klar, Qt::Key_F10);
        else
        {
            QTest::keyPress(form->M_Klar, Qt::Key_Alt);
            QTest::keyRelease(form->M_Klar, Qt::Key_Alt, Qt::AltModifier);
            QCOMPARE(form->menuBar()->activeAction(), form->Datei1->menuAction());
            QTest::keyClick(form->menuBar(), Qt::Key_Down);
        }
        QTRY_VERIFY(!geoeffnet.isEmpty());
        QCOMPARE(geoeffnet, (QStringList{QStringLiteral("Datei1"), QStringLiteral("ffnen1")}));
        QCOMPARE(gewaehlt.count(), 1);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(Boxen(), QStringList{});
    }

    // A screen reader hears the panes by their labels and tells the Clear buttons apart.
    void zugaenglicheNamen()
    {
        QCOMPARE(Name(form->M_Klar), QStringLiteral("Klartext"));
        QCOMPARE(Name(form->M_Code), QStringLiteral("Chiffretext"));
        QCOMPARE(form->Label1->buddy(), form->M_Klar);
        QCOMPARE(form->Label2->buddy(), form->M_Code);
        QCOMPARE(Name(form->B_ClearKlartext), QStringLiteral("Clear"));
        QCOMPARE(Name(form->B_ClearCodetext), QStringLiteral("Clear"));
        QCOMPARE(Name(form->B_ClearKlartext, QAccessible::Description),
                 QStringLiteral("Klartext leeren"));
        QCOMPARE(Name(form->B_ClearCodetext, QAccessible::Description),
                 QStringLiteral("Chiffretext leeren"));
        QCOMPARE(form->B_ClearKlartext->text(), QStringLiteral("Clear"));
        QCOMPARE(form->Label1->text(), QStringLiteral("Klartext"));
    }

    void prompts_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("name");
        QTest::newRow("Caesar") << "MI_CaesarChiffre"
                                << "Verschiebung um wie viel Zeichen:";
        QTest::newRow("Vigenere") << "MI_VigenereDechiffre"
                                  << "Das Schlüsselwort lautet:";
        QTest::newRow("RSA, two lines")
            << "MI_RSADechiffre"
            << "Geben Sie mit Komma getrennt den privaten Schlüssel ein (d,m):";
        QTest::newRow("key generation") << "MI_RSASchluesselgenereierung"
                                        << "Geben Sie mit Komma getrennt zwei Primzahlen (p,q) an:";
    }

    // The real prompt, German translation loaded: its field is named by the prompt text, its
    // buttons keep "OK" and "Cancel", and it belongs to the window but opens in the middle of
    // the screen, wherever the window stands.
    void prompts()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, name);
        QString feldname, ok, cancel;
        bool eltern = false, mitte = false;
        BeimNaechstenDialog(this,
                            [&](QWidget* box)
                            {
                                auto* feld = box->findChild<QLineEdit*>(QStringLiteral("Antwort"));
                                auto* ja = box->findChild<QPushButton*>(QStringLiteral("OK"));
                                auto* nein = box->findChild<QPushButton*>(QStringLiteral("Cancel"));
                                QVERIFY(feld && ja && nein);
                                feldname = Name(feld);
                                ok = ja->text();
                                cancel = nein->text();
                                eltern = box->parentWidget() == form.get();
                                mitte = InDerSchirmmitte(box) && !UeberDemFenster(box);
                                nein->click();
                            });
        Ausloesen(eintrag);
        QCOMPARE(feldname, name);
        QCOMPARE(ok, QStringLiteral("OK"));
        QCOMPARE(cancel, QStringLiteral("Cancel"));
        QVERIFY(eltern);
        QVERIFY(mitte);
    }

    void meldungen_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("titel");
        QTest::newRow("error box") << "MI_KlartextOeffnen" << Fehlerbox::Titel();
        QTest::newRow("keys") << "MI_RSASchluesselgenereierung"
                              << "Information";
        QTest::newRow("about") << "MI_Ueber"
                               << "Über Kryptographie";
    }

    // The message boxes belong to the window and open over it; their button stays "OK".
    void meldungen()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, titel);
        Fehlerbox::SetzeNaechsteAntworten({});
        Dateidialog::SetzeNaechsteWahl(ordner->filePath(QStringLiteral("fehlt.txt")));
        if (eintrag == QStringLiteral("MI_RSASchluesselgenereierung"))
            EingabeTest::SetzeNaechsteAntworten(
                {Vorgabe::Primzahlen, Vorgabe::OeffentlicherExponent});
        QString gesehen, knopf;
        bool eltern = false, mitte = false;
        BeimNaechstenDialog(this,
                            [&](QWidget* offen)
                            {
                                auto* box = qobject_cast<QMessageBox*>(offen);
                                QVERIFY(box);
                                gesehen = box->windowTitle();
                                knopf = box->buttons().size() == 1 ? box->buttons()[0]->text()
                                                                   : QString();
                                eltern = box->parentWidget() == form.get();
                                mitte = UeberDemFenster(box);
                                box->buttons()[0]->click();
                            });
        Ausloesen(eintrag);
        QCOMPARE(gesehen, titel);
        QCOMPARE(knopf, QStringLiteral("OK"));
        QVERIFY(eltern);
        QVERIFY(mitte);
    }

    void dateidialoge_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("annehmen");
        QTest::newRow("open") << "MI_KlartextOeffnen"
                              << "Öffnen";
        QTest::newRow("save") << "MI_ChiffretextSpeichern"
                              << "Speichern";
    }

    // Qt's file dialog speaks German, and it is the window's, over it.
    void dateidialoge()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, annehmen);
        QStringList texte;
        bool eltern = false, mitte = false;
        BeimNaechstenDialog(
            this,
            [&](QWidget* offen)
            {
                auto* dialog = qobject_cast<QFileDialog*>(offen);
                QVERIFY(dialog);
                for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                {
                    auto* label = dialog->findChild<QLabel*>(QLatin1String(name));
                    QVERIFY2(label, name);
                    texte.append(Zugriffstasten::OhneMarke(label->text()));
                }
                // The detail view's column headings ("Date Modified" and the like).
                auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
                QVERIFY(details && details->model()->columnCount() == 4);
                for (int spalte = 1; spalte < 4; ++spalte)
                    texte.append(details->model()->headerData(spalte, Qt::Horizontal).toString());
                auto* knoepfe = dialog->findChild<QDialogButtonBox*>();
                QVERIFY(knoepfe && knoepfe->buttons().size() == 2);
                for (QAbstractButton* knopf : knoepfe->buttons())
                    texte.append(Zugriffstasten::OhneMarke(knopf->text()));
                eltern = dialog->parentWidget() == form.get();
                mitte = UeberDemFenster(dialog);
                dialog->reject();
            });
        Ausloesen(eintrag);
        texte.sort();
        QStringList erwartet{QStringLiteral("Suchen in:"),
                             QStringLiteral("Dateiname:"),
                             QStringLiteral("Dateien des Typs:"),
                             QStringLiteral("Größe"),
                             QStringLiteral("Typ"),
                             QStringLiteral("Änderungsdatum"),
                             annehmen,
                             QStringLiteral("Abbrechen")};
        erwartet.sort();
        QCOMPARE(texte, erwartet);
        QVERIFY(eltern);
        QVERIFY(mitte);
    }

    // The panes' context menu is Qt's, in German.
    void kontextmenue()
    {
        form->M_Klar->SetzeText(QStringLiteral("Text"));
        QStringList texte;
        BeimNaechstenMenue(this, [&](QMenu* menue) { texte = Beschriftungen(menue); });
        QWidget* flaeche = form->M_Klar->viewport();
        QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(10, 10),
                                   flaeche->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(flaeche, &ereignis);
        QTRY_VERIFY(!texte.isEmpty());
        for (const char* text : {"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren",
                                 "Einfügen", "Löschen", "Alles auswählen"})
            QVERIFY2(texte.contains(QString::fromUtf8(text)), qPrintable(texte.join(u',')));
    }

    void platzhalter_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QStringList>("sichtbar");
        QTest::newRow("the offered *.txt") << QString() << QStringList{"a.txt", "b.txt"};
        QTest::newRow("*") << "*" << QStringList{"a.txt", "b.txt", "c.dat"};
        QTest::newRow("*.dat") << "*.dat" << QStringList{"c.dat"};
        QTest::newRow("a?txt") << "a?txt" << QStringList{"a.txt"};
        QTest::newRow("folder and pattern") << "unter/*" << QStringList{"d.md"};
    }

    // Enter on a name with a wildcard filters the list and keeps the dialog open; a plain name
    // afterwards is chosen as usual.
    void platzhalter()
    {
        QFETCH(QString, getippt);
        QFETCH(QStringList, sichtbar);
        for (const char* name : {"a.txt", "b.txt", "c.dat", "unter/d.md"})
        {
            QDir().mkpath(QFileInfo(ordner->filePath(QLatin1String(name))).path());
            Schreibe(ordner->filePath(QLatin1String(name)), "x");
        }
        Schreibe(ordner->filePath(QStringLiteral("a.txt")), "gewaehlt");
        form->od_klar->MerkeDatei(ordner->filePath(QStringLiteral("a.txt")));
        QStringList gezeigt;
        bool offenNachEnter = false;
        BeimNaechstenDialog(
            this,
            [&](QWidget* offen)
            {
                auto* dialog = qobject_cast<QFileDialog*>(offen);
                auto* feld = offen->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                auto* liste = offen->findChild<QListView*>(QStringLiteral("listView"));
                QVERIFY(dialog && feld && liste);
                feld->setText(getippt.isNull() ? QStringLiteral("*.txt") : getippt);
                QTest::keyClick(feld, Qt::Key_Return);
                offenNachEnter = dialog->isVisible();
                auto namen = [liste]
                {
                    QStringList dateien;
                    const QModelIndex wurzel = liste->rootIndex();
                    for (int i = 0; i < liste->model()->rowCount(wurzel); ++i)
                        if (!liste->isRowHidden(i))
                            dateien.append(liste->model()->index(i, 0, wurzel).data().toString());
                    dateien.removeIf([](const QString& n) { return n == QStringLiteral("unter"); });
                    dateien.sort();
                    return dateien;
                };
                QTRY_COMPARE(namen(), sichtbar);
                gezeigt = namen();
                feld->setText(ordner->filePath(QStringLiteral("a.txt")));
                QTest::keyClick(feld, Qt::Key_Return);
            });
        Ausloesen(QStringLiteral("MI_KlartextOeffnen"));
        QVERIFY(offenNachEnter);
        QCOMPARE(gezeigt, sichtbar);
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("gewaehlt"));
    }

    // The completer's list of the file-name field is gone with its dialog, also when the
    // completer is asked again afterwards, as a folder that loads late does.
    void keineErgaenzungDanach()
    {
        Schreibe(ordner->filePath(QStringLiteral("langer-name.txt")), "x");
        QCompleter* ergaenzung = nullptr;
        BeimNaechstenDialog(this,
                            [&](QWidget* offen)
                            {
                                auto* feld =
                                    offen->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                QVERIFY(feld && feld->completer());
                                ergaenzung = feld->completer();
                                feld->setText(ordner->filePath(QStringLiteral("lang")));
                                ergaenzung->popup()->show();
                                QVERIFY(ergaenzung->popup()->isVisible());
                                feld->setText(ordner->filePath(QStringLiteral("neu.txt")));
                                QTest::keyClick(feld, Qt::Key_Return);
                            });
        Ausloesen(QStringLiteral("MI_KlartextSpeichern"));
        QVERIFY(ergaenzung);
        QVERIFY(!form->sd_klar->isVisible());
        QVERIFY(!ergaenzung->popup()->isVisible());
        ergaenzung->popup()->show();
        QTRY_VERIFY(!ergaenzung->popup()->isVisible());
        QCOMPARE(Boxen(), QStringList{});
    }
};

QTEST_MAIN(ZugangTest)
#include "ZugangTest.moc"
