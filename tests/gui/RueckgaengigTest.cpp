// Undo and redo of whatever replaces a pane's whole text (each cipher command, Clear, Open),
// by keys and by the pane's context menu; and every path that edits a pane of joined lines
// (keys, input method, paste, drop, the context menu's Cut and Delete) keeps its lines right.
#include "Befehle.h"
#include "Dateidialog.h"
#include "Dateihilfen.h"
#include "Eingabe.h"
#include "Memo.h"
#include "Testfenster.h"
#include "Textdatei.h"
#include "U_GUI.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{

// Chooses an entry of the pane's own context menu, opened as a right click opens it; fails
// when the entry is missing or disabled.
void Kontextmenue(TMemo* memo, const QString& eintrag)
{
    bool gewaehlt = false;
    auto* warten = new QTimer(memo);
    warten->setInterval(5);
    QObject::connect(warten, &QTimer::timeout, memo,
                     [&, warten]
                     {
                         auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                         if (menue == nullptr)
                             return;
                         warten->stop();
                         warten->deleteLater();
                         auto* aktion = menue->findChild<QAction*>(eintrag);
                         if (aktion != nullptr && aktion->isEnabled())
                         {
                             aktion->trigger();
                             gewaehlt = true;
                         }
                         menue->close();
                     });
    warten->start();
    const QPoint mitte = memo->viewport()->rect().center();
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, mitte,
                               memo->viewport()->mapToGlobal(mitte));
    QCoreApplication::sendEvent(memo->viewport(), &ereignis);
    QVERIFY2(gewaehlt, qPrintable(eintrag));
}

QStringList Zeilen(const Zeilenpuffer& puffer)
{
    QStringList zeilen;
    for (const std::string& zeile : puffer.Zeilen())
        zeilen << AusWindows1252(zeile);
    return zeilen;
}

// The lines of a text as a pane with one short line per block shows them.
QStringList Erwartet(const QString& text)
{
    QStringList zeilen = text.split(u'\n');
    if (!zeilen.isEmpty() && zeilen.back().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

enum class Weg
{
    Tasten,
    Menue
};

} // namespace

class RueckgaengigTest : public QObject, Testfenster
{
    Q_OBJECT

private:
    void Rueck(TMemo* memo, Weg weg)
    {
        if (weg == Weg::Tasten)
            QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        else
            Kontextmenue(memo, QStringLiteral("edit-undo"));
    }

    void Vor(TMemo* memo, Weg weg, bool umschalt)
    {
        if (weg == Weg::Menue)
            Kontextmenue(memo, QStringLiteral("edit-redo"));
        else if (umschalt)
            QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
    }

private Q_SLOTS:
    void init()
    {
        EingabeTest::SetzeNaechsteAntworten({});
        QVERIFY(Oeffne());
    }

    void cleanup() { Schliesse(); }

    void ersetzen_data()
    {
        QTest::addColumn<QString>("handlung");
        QTest::addColumn<bool>("klar");
        for (const Chiffrierbefehl& befehl : Befehl::Alle())
            QTest::newRow(befehl.Objektname) << QString::fromLatin1(befehl.Objektname)
                                             << (befehl.Weg == Richtung::Dechiffrieren);
        QTest::newRow("B_ClearKlartext") << "B_ClearKlartext" << true;
        QTest::newRow("B_ClearCodetext") << "B_ClearCodetext" << false;
        QTest::newRow("MI_KlartextOeffnen") << "MI_KlartextOeffnen" << true;
        QTest::newRow("MI_ChiffretextOeffnen") << "MI_ChiffretextOeffnen" << false;
    }

    // After the step Ctrl+Z (or the context menu's Undo) gives back the exact text before
    // it, and its lines; Ctrl+Y, Ctrl+Shift+Z (or Redo) the text after it. Edits typed
    // after the step are undone first.
    void ersetzen()
    {
        QFETCH(QString, handlung);
        QFETCH(bool, klar);
        const QString klartext = QStringLiteral("Hallo Welt, 123 Grüße\n\nzweite Zeile €");
        form->M_Klar->SetzeText(klartext);
        EingabeTest::SetzeNaechsteAntworten({Vorgabe::OeffentlicherSchluessel});
        form->findChild<QAction*>(QStringLiteral("MI_RSAChiffre"))->trigger();
        TMemo* ziel = klar ? form->M_Klar : form->M_Code;
        // A text of its own, laid out once, and an edit typed into it.
        ziel->SetzeText(klar ? QStringLiteral("alter Klartext") : QStringLiteral("alter\nCode"));
        ziel->setFocus();
        QTest::keyClicks(ziel, QStringLiteral("!"));
        const QString vorher = ziel->Text();
        const QStringList vorherZeilen = Zeilen(ziel->Schnappschuss());

        const QString datei = Pfad(QStringLiteral("neu.txt"));
        Schreibe(datei, QByteArrayLiteral("aus der Datei\r\nzwei"));
        Dateidialog::SetzeNaechsteWahl(datei);
        EingabeTest::SetzeNaechsteAntworten(
            {Befehl::Finde(handlung) != nullptr ? Befehl::Finde(handlung)->Vorgabe : QString()});
        if (auto* knopf = form->findChild<QPushButton*>(handlung))
            knopf->click();
        else
            form->findChild<QAction*>(handlung)->trigger();
        QCOMPARE(Boxen(), QStringList{});
        const QString nachher = ziel->Text();
        QVERIFY(nachher != vorher);
        const QStringList nachherZeilen = Zeilen(ziel->Schnappschuss());

        for (const Weg weg : {Weg::Tasten, Weg::Menue})
        {
            Rueck(ziel, weg);
            QCOMPARE(ziel->Text(), vorher);
            QCOMPARE(Zeilen(ziel->Schnappschuss()), vorherZeilen);
            Vor(ziel, weg, false);
            QCOMPARE(ziel->Text(), nachher);
            QCOMPARE(Zeilen(ziel->Schnappschuss()), nachherZeilen);
        }
        Rueck(ziel, Weg::Tasten);
        Vor(ziel, Weg::Tasten, true);
        QCOMPARE(ziel->Text(), nachher);

        // An edit after the step is undone first; the step after it.
        ziel->moveCursor(QTextCursor::End);
        QTest::keyClicks(ziel, QStringLiteral("xy"));
        QCOMPARE(ziel->Text(), nachher + QStringLiteral("xy"));
        while (ziel->Text() != nachher && ziel->document()->isUndoAvailable())
            Rueck(ziel, Weg::Tasten);
        QCOMPARE(ziel->Text(), nachher);
        Rueck(ziel, Weg::Tasten);
        QCOMPARE(ziel->Text(), vorher);
        // The other pane kept its text throughout.
        QCOMPARE((klar ? form->M_Code : form->M_Klar)->Text().isEmpty(), false);
    }

    // A new edit after an undone step drops the redo; nothing to undo does nothing.
    void ohneSchritt()
    {
        TMemo* memo = form->M_Klar;
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memo->Text(), QString());
        QVERIFY(!memo->KannRueckgaengig());
        memo->SetzeText(QStringLiteral("eins"));
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memo->Text(), QString());
        QTest::keyClicks(memo, QStringLiteral("neu"));
        QVERIFY(!memo->KannWiederholen());
        QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(memo->Text(), QStringLiteral("neu"));
    }

    void bearbeitungswege_data()
    {
        QTest::addColumn<QString>("weg");
        for (const char* weg : {"key", "Backspace", "Delete", "input method", "paste", "drop",
                                "context menu Cut", "context menu Delete", "context menu Paste"})
            QTest::newRow(weg) << QString::fromLatin1(weg);
    }

    // A selection across the line breaks inside a block of joined lines, edited by each
    // path: the text is the edited text, and its lines those of the same text with one block
    // per line.
    void bearbeitungswege()
    {
        QFETCH(QString, weg);
        QStringList zeilen;
        Zeilenpuffer puffer;
        for (int i = 0; i < 12000; ++i)
        {
            zeilen << QStringLiteral("Zeile%1").arg(i);
            puffer.HaengeAn(NachWindows1252(zeilen.back()));
        }
        TMemo* memo = form->M_Klar;
        memo->ErsetzeZeilen(puffer);
        const int bloecke = memo->document()->blockCount();
        QVERIFY(bloecke < 12000 / 4);
        const QString text = zeilen.join(u'\n') + u'\n';
        // From inside line 3 to inside line 6.
        const int von = static_cast<int>(text.indexOf(QStringLiteral("ile3")));
        const int bis = static_cast<int>(text.indexOf(QStringLiteral("ile6")));
        QTextCursor auswahl(memo->document());
        auswahl.setPosition(von);
        auswahl.setPosition(bis, QTextCursor::KeepAnchor);
        memo->setTextCursor(auswahl);
        memo->setFocus();

        QString neu = QStringLiteral("Q");
        if (weg == QStringLiteral("key"))
            QTest::keyClicks(memo, neu);
        else if (weg == QStringLiteral("Backspace") || weg == QStringLiteral("Delete"))
        {
            QTest::keyClick(memo,
                            weg == QStringLiteral("Delete") ? Qt::Key_Delete : Qt::Key_Backspace);
            neu.clear();
        }
        else if (weg == QStringLiteral("input method"))
        {
            QInputMethodEvent eingabe;
            eingabe.setCommitString(neu);
            QCoreApplication::sendEvent(memo, &eingabe);
        }
        else if (weg == QStringLiteral("paste") || weg == QStringLiteral("context menu Paste"))
        {
            neu = QStringLiteral("P\nQ");
            QGuiApplication::clipboard()->setText(neu);
            if (weg == QStringLiteral("paste"))
                QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            else
                Kontextmenue(memo, QStringLiteral("edit-paste"));
        }
        else if (weg == QStringLiteral("drop"))
        {
            // Dropped from outside at the selection's start, which it does not replace.
            QTextCursor ziel(memo->document());
            ziel.setPosition(von);
            const QPoint punkt = memo->cursorRect(ziel).center();
            QMimeData daten;
            daten.setText(neu);
            QDragEnterEvent hinein(punkt, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(memo->viewport(), &hinein);
            QDropEvent fallen(punkt, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(memo->viewport(), &fallen);
            QVERIFY(fallen.isAccepted());
        }
        else
        {
            Kontextmenue(memo, weg == QStringLiteral("context menu Cut")
                                   ? QStringLiteral("edit-cut")
                                   : QStringLiteral("edit-delete"));
            neu.clear();
        }
        const QString erwartet = weg == QStringLiteral("drop")
                                     ? QString(text).insert(von, neu)
                                     : QString(text).replace(von, bis - von, neu);
        QCOMPARE(memo->Text(), erwartet);
        QCOMPARE(Zeilen(memo->Schnappschuss()), Erwartet(erwartet));
        // The block at the edit was split into one block per line before it.
        QVERIFY(memo->document()->blockCount() > bloecke);
        if (weg == QStringLiteral("context menu Cut"))
            QCOMPARE(QGuiApplication::clipboard()->text(), text.mid(von, bis - von));
    }

    // Moves, copy, undo and redo leave joined lines joined; any other key splits them.
    void tastenOhneTeilung()
    {
        Zeilenpuffer puffer;
        for (int i = 0; i < 12000; ++i)
            puffer.HaengeAn("Zeile" + std::to_string(i));
        TMemo* memo = form->M_Klar;
        memo->ErsetzeZeilen(puffer);
        const int bloecke = memo->document()->blockCount();
        memo->setFocus();
        for (const auto& [taste, umschalter] :
             {std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::NoModifier)},
              {Qt::Key_Right, Qt::ShiftModifier},
              {Qt::Key_End, Qt::NoModifier},
              {Qt::Key_C, Qt::ControlModifier},
              {Qt::Key_A, Qt::ControlModifier},
              {Qt::Key_Y, Qt::ControlModifier},
              {Qt::Key_Shift, Qt::ShiftModifier}})
        {
            QTest::keyClick(memo, taste, umschalter);
            QCOMPARE(memo->document()->blockCount(), bloecke);
        }
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_F5);
        QVERIFY(memo->document()->blockCount() > bloecke);
    }
};

QTEST_MAIN(RueckgaengigTest)
#include "RueckgaengigTest.moc"
