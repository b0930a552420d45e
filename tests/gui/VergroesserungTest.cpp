// The projector's steps through the real window: the panes keep their displayed lines at every
// step, so commands give the same results; the panes draw larger and take clicks where they
// draw; the menu items and their keys; every window on its screen.
#include "Vergroesserung.h"
#include "Arbeitsblattdialog.h"
#include "Eingabe.h"
#include "Erklaerungsfenster.h"
#include "Knackfenster.h"
#include "Memo.h"
#include "Modal.h"
#include "Pruefdialog.h"
#include "Schirmlage.h"
#include "Testfenster.h"
#include "U_GUI.h"
#include "Unterrichtsmenue.h"
#include "Zugriffstasten.h"

#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTextBlock>

#include <functional>
#include <random>

namespace
{

QStringList Zeilen(const TMemo& memo)
{
    const Zeilenpuffer puffer = memo.Schnappschuss();
    QStringList zeilen;
    for (int32_t i = 0; i < puffer.Anzahl(); ++i)
        zeilen.append(QString::fromLatin1(puffer.Zeile(i)));
    return zeilen;
}

// Text of words of every length, blanks, punctuation, tabs and umlauts, from a seed.
QString Zufallstext(unsigned saat, int laenge)
{
    std::mt19937 zufall(saat);
    const QString zeichen = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                           "äöüßÄÖÜ0123456789.,;:!?-()\"'/&%€");
    QString text;
    while (text.size() < laenge)
    {
        const int wort = std::uniform_int_distribution<int>(1, zufall() % 9 == 0 ? 60 : 12)(zufall);
        for (int i = 0; i < wort; ++i)
            text +=
                zeichen[static_cast<qsizetype>(zufall() % static_cast<unsigned>(zeichen.size()))];
        switch (zufall() % 12)
        {
        case 0:
            text += u'\n';
            break;
        case 1:
            text += u'\t';
            break;
        case 2:
            text += QStringLiteral("   ");
            break;
        default:
            text += u' ';
        }
    }
    return text;
}

// The box around the pane's dark pixels, the text as drawn.
QRect Tinte(TMemo& memo)
{
    const QImage bild = memo.grab().toImage();
    QRect box;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class VergroesserungTest : public QObject, Testfenster
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(Oeffne()); }

    void cleanup()
    {
        Vergroesserung::Normal();
        Schliesse();
    }

    void bildschirmleser_data()
    {
        QTest::addColumn<int>("prozent");
        QTest::newRow("100 %") << 100;
        QTest::newRow("200 %") << 200;
        QTest::newRow("300 %") << 300;
    }

    // A screen reader finds each pane once, with its name and its text, and nothing of a pane
    // that it would visit outside the pane, also while the pane draws a scaled copy of a
    // viewport it keeps beside itself, hidden.
    void bildschirmleser()
    {
        QFETCH(int, prozent);
        form->M_Klar->SetzeText(QStringLiteral("Heute Abend"));
        form->M_Code->SetzeText(QStringLiteral("KHXWH DEHQG"));
        Vergroesserung::Setze(prozent);
        QCoreApplication::processEvents();
        QMap<QString, int> felder;
        QMap<QString, QString> texte;
        QStringList daneben;
        std::function<void(QAccessibleInterface*)> gehe = [&](QAccessibleInterface* a)
        {
            if (!a || !a->isValid() || a->state().invisible)
                return;
            if (a->role() == QAccessible::EditableText)
            {
                const QString name = a->text(QAccessible::Name);
                ++felder[name];
                if (QAccessibleTextInterface* text = a->textInterface())
                    texte[name] = text->text(0, text->characterCount());
                for (int i = 0; i < a->childCount(); ++i)
                {
                    QAccessibleInterface* teil = a->child(i);
                    if (teil && !teil->state().invisible && !teil->rect().isEmpty() &&
                        !a->rect().contains(teil->rect()))
                        daneben << name + u'/' + teil->object()->objectName();
                }
            }
            for (int i = 0; i < a->childCount(); ++i)
                gehe(a->child(i));
        };
        gehe(QAccessible::queryAccessibleInterface(form.get()));
        QCOMPARE(felder.value(QStringLiteral("Klartext")), 1);
        QCOMPARE(felder.value(QStringLiteral("Chiffretext")), 1);
        QCOMPARE(texte.value(QStringLiteral("Klartext")), QStringLiteral("Heute Abend"));
        QCOMPARE(texte.value(QStringLiteral("Chiffretext")), QStringLiteral("KHXWH DEHQG"));
        QVERIFY2(daneben.isEmpty(), qPrintable(daneben.join(u' ')));
    }

    // A screen reader finds each character where the pane draws it and the character under
    // a point: every letter's rectangle inside the pane and on its own ink, all ink of the
    // text within the letters' rectangles, the caret's character among them.
    void bildschirmleserZeichen()
    {
        QFETCH(int, prozent);
        TMemo& feld = *form->M_Klar;
        // Two lines, the first wrapped once; a block letter leaves no gap for ink to hide.
        const QString text = QStringLiteral("HEUTE ABEND TREFFEN WIR UNS AM BRUNNEN HINTER "
                                            "DER MUEHLE\nKHXWH");
        feld.SetzeText(text);
        Vergroesserung::Setze(prozent);
        QCoreApplication::processEvents();
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&feld);
        QVERIFY(zugang && zugang->textInterface());
        QAccessibleTextInterface& zeichen = *zugang->textInterface();
        QCOMPARE(zeichen.characterCount(), text.size());
        const int k = static_cast<int>(text.indexOf(u'K'));
        const int umbruch = static_cast<int>(text.indexOf(u'\n'));
        const QImage bild = feld.grab().toImage();
        const QRect innen(feld.mapToGlobal(feld.contentsRect().topLeft()),
                          feld.contentsRect().size());
        auto dunkel = [&](int x, int y) { return qGray(bild.pixel(x, y)) < 100; };
        QRegion buchstaben;
        int gezeigt = 0;
        for (int i = 0; i < text.size(); ++i)
        {
            const QRect ort = zeichen.characterRect(i);
            if (text[i] == u' ' || text[i] == u'\n')
                continue;
            const QString wo = QStringLiteral("%1 %: '%2' at %3 (%4,%5 %6x%7) in (%8,%9 %10x%11)")
                                   .arg(prozent)
                                   .arg(text[i])
                                   .arg(i)
                                   .arg(ort.x())
                                   .arg(ort.y())
                                   .arg(ort.width())
                                   .arg(ort.height())
                                   .arg(innen.x())
                                   .arg(innen.y())
                                   .arg(innen.width())
                                   .arg(innen.height());
            QVERIFY2(!ort.isEmpty() && innen.contains(ort), qPrintable(wo));
            // As wide and tall as drawn at this step.
            QVERIFY2(ort.height() >= feld.fontMetrics().height() * prozent / 100 - 2,
                     qPrintable(wo));
            const QRect lokal(feld.mapFromGlobal(ort.topLeft()), ort.size());
            bool tinte = false;
            for (int y = lokal.top(); y <= lokal.bottom() && !tinte; ++y)
                for (int x = lokal.left(); x <= lokal.right() && !tinte; ++x)
                    tinte = dunkel(x, y);
            QVERIFY2(tinte, qPrintable(wo));
            buchstaben += lokal;
            QCOMPARE(zeichen.offsetAtPoint(ort.center()), i);
            ++gezeigt;
        }
        QCOMPARE(gezeigt, text.size() - text.count(u' ') - 1);
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (feld.contentsRect().contains(x, y) && dunkel(x, y))
                    QVERIFY2(buchstaben.contains(QPoint(x, y)),
                             qPrintable(QStringLiteral("%1 %: ink at %2,%3 outside every letter")
                                            .arg(prozent)
                                            .arg(x)
                                            .arg(y)));
        // Beside the pane no character; the caret's character where a click puts the caret.
        QCOMPARE(zeichen.offsetAtPoint(innen.topRight() + QPoint(20, 5)), -1);
        const QRect vorK = zeichen.characterRect(k);
        QTest::mouseClick(prozent == 100 ? feld.viewport() : static_cast<QWidget*>(&feld),
                          Qt::LeftButton, {},
                          (prozent == 100 ? feld.viewport()->mapFromGlobal(vorK.topLeft())
                                          : feld.mapFromGlobal(vorK.topLeft())) +
                              QPoint(1, vorK.height() / 2));
        QCOMPARE(zeichen.cursorPosition(), k);
        // A line is a displayed line, the break that ends it included.
        int anfang = -1, ende = -1;
        QCOMPARE(zeichen.textAtOffset(k + 1, QAccessible::LineBoundary, &anfang, &ende),
                 QStringLiteral("KHXWH"));
        const QString erste = zeichen.textAtOffset(0, QAccessible::LineBoundary, &anfang, &ende);
        QVERIFY2(anfang == 0 && ende < umbruch && !erste.contains(u'\n'), qPrintable(erste));
        QCOMPARE(zeichen.textAfterOffset(0, QAccessible::LineBoundary, &anfang, &ende),
                 text.mid(erste.size(), umbruch + 1 - erste.size()));

        // Scrolled to the end of a long text, the caret's character is still where it is drawn.
        feld.SetzeText(QStringLiteral("ZEILE\n").repeated(80) + QStringLiteral("ENDE"));
        QTest::keyClick(&feld, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        const int letztes = zeichen.cursorPosition() - 1;
        QCOMPARE(zeichen.text(letztes, letztes + 1), QStringLiteral("E"));
        const QRect ort = zeichen.characterRect(letztes);
        QVERIFY2(innen.contains(ort), qPrintable(QStringLiteral("%1 %: %2,%3 in %4,%5 %6x%7")
                                                     .arg(prozent)
                                                     .arg(ort.x())
                                                     .arg(ort.y())
                                                     .arg(innen.x())
                                                     .arg(innen.y())
                                                     .arg(innen.width())
                                                     .arg(innen.height())));
        QCOMPARE(zeichen.offsetAtPoint(ort.center()), letztes);
    }

    void bildschirmleserZeichen_data() { bildschirmleser_data(); }

    void zeilen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Prosa") << QStringLiteral(
            "Im Anfang war das Wort, und das Wort war bei Gott. Heute Abend treffen wir uns am "
            "Brunnen hinter der alten Mühle; bring den Schlüssel mit, aber sag niemandem, "
            "wohin du gehst. Übermorgen geht es weiter.\nZweiter Absatz mit \"Anführung\" und "
            "(Klammern), Zahlen 1234567890 und Satzzeichen!?\n\nNach einer Leerzeile.");
        QTest::newRow("lange Wörter") << QStringLiteral(
            "Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichen "
            "Rindfleischetikettierungsüberwachungsaufgabenübertragungsgesetz kurz "
            "Grundstücksverkehrsgenehmigungszuständigkeitsübertragungsverordnung x");
        QTest::newRow("Tabs") << QStringLiteral(
            "Spalte\tSpalte\tSpalte\tnoch eine Spalte\tund noch eine\n\tEingerückt\t\tdoppelt "
            "eingerückt, mit Text, der weit über die Breite des Feldes hinausgeht\t!");
        QTest::newRow("sehr lange Zeile")
            << QString(QStringLiteral("wxyz ").repeated(900) + QString(3000, u'm'));
        for (unsigned saat = 1; saat <= 4; ++saat)
            QTest::addRow("zufällig %u", saat) << Zufallstext(saat, 4000);
    }

    // At every step each pane's line list is the one at 100 %, and the pane draws larger.
    void zeilen()
    {
        QFETCH(QString, text);
        form->M_Klar->SetzeText(text);
        form->M_Code->SetzeText(text.left(text.size() / 2));
        const QStringList klar = Zeilen(*form->M_Klar);
        const QStringList code = Zeilen(*form->M_Code);
        QVERIFY(klar.size() > 3);
        const int breite = form->M_Klar->viewport()->width();
        const QRect tinte = Tinte(*form->M_Klar);
        const QSize fenster = form->size();
        for (const int prozent : Vergroesserung::Stufen)
        {
            Vergroesserung::Setze(prozent);
            QCOMPARE(Vergroesserung::Prozent(), prozent);
            // The window as a whole as much larger, from step to step.
            QVERIFY(std::abs(form->width() - fenster.width() * prozent / 100.0) <= 2);
            // The menu bar's height follows its font, which need not grow in proportion.
            QVERIFY2(std::abs(form->height() - fenster.height() * prozent / 100.0) <=
                         2 + fenster.height() * prozent / 10000.0,
                     qPrintable(QStringLiteral("%1 %: %2").arg(prozent).arg(form->height())));
            QCOMPARE(form->M_Klar->width(), qRound(241 * prozent / 100.0));
            QCOMPARE(form->M_Klar->viewport()->width(), breite);
            QCOMPARE(Zeilen(*form->M_Klar), klar);
            QCOMPARE(Zeilen(*form->M_Code), code);
            // The same text, drawn `prozent` % as large, the frame alone not scaled.
            const QRect gross = Tinte(*form->M_Klar);
            const qreal faktor = prozent / 100.0;
            QVERIFY2(std::abs(gross.width() - tinte.width() * faktor) <= 2 * faktor + 2,
                     qPrintable(QStringLiteral("%1 %: %2 for %3")
                                    .arg(prozent)
                                    .arg(gross.width())
                                    .arg(tinte.width())));
        }
        // Typed text and a new width at a step wrap as they would at 100 %.
        QTest::keyClicks(form->M_Klar, QStringLiteral(" und noch mehr Text am Ende"));
        const QStringList getippt = Zeilen(*form->M_Klar);
        Vergroesserung::Normal();
        QCOMPARE(form->M_Klar->width(), 241);
        QCOMPARE(form->M_Klar->viewport()->width(), breite);
        QCOMPARE(Zeilen(*form->M_Klar), getippt);
        QCOMPARE(form->M_Klar->font().pointSizeF(), form->font().pointSizeF());
    }

    // A click lands on the character drawn under it, at 100 % as at 250 %.
    void klick()
    {
        form->M_Klar->SetzeText(QStringLiteral("Erste Zeile\nzweite Zeile mit Wörtern\ndritte"));
        for (const int prozent : {100, 250})
        {
            Vergroesserung::Setze(prozent);
            for (const int stelle : {3, 20, 33})
            {
                QTextCursor cursor(form->M_Klar->document());
                cursor.setPosition(stelle);
                const QRect marke = form->M_Klar->cursorRect(cursor);
                // The point just right of the caret, within the character after it.
                const QPointF imFeld(marke.center().x() + 2, marke.center().y());
                const QPoint punkt =
                    form->M_Klar->Massstab() == 1
                        ? form->M_Klar->viewport()->mapTo(form->M_Klar, imFeld.toPoint())
                        : form->M_Klar->contentsRect().topLeft() +
                              (imFeld * prozent / 100.0).toPoint();
                QTest::mouseClick(prozent == 100 ? form->M_Klar->viewport() : form->M_Klar,
                                  Qt::LeftButton, {}, prozent == 100 ? imFeld.toPoint() : punkt);
                QCOMPARE(form->M_Klar->textCursor().position(), stelle);
                // Input methods see the caret where it is drawn.
                const QRect gezeichnet =
                    prozent == 100 ? form->M_Klar->cursorRect()
                                   : QRect(form->M_Klar->contentsRect().topLeft() +
                                               form->M_Klar->cursorRect().topLeft() * prozent / 100,
                                           form->M_Klar->cursorRect().size() * prozent / 100);
                const QRect gemeldet =
                    form->M_Klar->inputMethodQuery(Qt::ImCursorRectangle).toRect();
                QVERIFY2((gemeldet.center() - gezeichnet.center()).manhattanLength() <= 3,
                         qPrintable(QStringLiteral("%1,%2 for %3,%4")
                                        .arg(gemeldet.center().x())
                                        .arg(gemeldet.center().y())
                                        .arg(gezeichnet.center().x())
                                        .arg(gezeichnet.center().y())));
            }
        }
    }

    // Caesar through its menu item and prompt gives the same text at 200 % as at 100 %.
    void befehl()
    {
        const QString text = Zufallstext(7, 3000);
        QString ergebnis[2];
        int i = 0;
        for (const int prozent : {100, 200})
        {
            Vergroesserung::Setze(prozent);
            form->M_Klar->SetzeText(text);
            form->M_Code->SetzeText(QString());
            QObject kontext;
            bool gefragt = false;
            BeimNaechstenDialog(&kontext,
                                [&](QWidget* dialog)
                                {
                                    auto* feld =
                                        dialog->findChild<QLineEdit*>(QStringLiteral("Antwort"));
                                    QVERIFY(feld);
                                    gefragt = true;
                                    QTest::keyClicks(feld, QStringLiteral("11"));
                                    QTest::keyClick(feld, Qt::Key_Return);
                                });
            Ausloesen(QStringLiteral("MI_CaesarChiffre"));
            QVERIFY(gefragt);
            ergebnis[i++] = form->M_Code->Text();
        }
        QVERIFY(ergebnis[0].count(u'\n') > text.count(u'\n'));
        QCOMPARE(ergebnis[1], ergebnis[0]);
    }

    // The three items after a separator, each naming its key; the keys and the items step.
    void menue()
    {
        QMenu* menue = form->Unterricht->MI_Unterricht;
        const QList<QAction*> eintraege = menue->actions();
        const qsizetype drucken = eintraege.indexOf(form->Unterricht->MI_Drucken);
        QVERIFY(drucken >= 0 && eintraege.size() == drucken + 5);
        QVERIFY(eintraege[drucken + 1]->isSeparator());
        const struct
        {
            QAction* eintrag;
            const char* text;
            QKeySequence taste;
        } erwartet[] = {
            {form->Unterricht->MI_Groesser, "Größer", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
            {form->Unterricht->MI_Kleiner, "Kleiner", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
            {form->Unterricht->MI_NormaleGroesse, "Normale Größe",
             QKeySequence(Qt::CTRL | Qt::Key_0)},
        };
        for (int k = 0; k < 3; ++k)
        {
            QCOMPARE(eintraege[drucken + 2 + k], erwartet[k].eintrag);
            QCOMPARE(Zugriffstasten::OhneMarke(erwartet[k].eintrag->text()),
                     QString::fromUtf8(erwartet[k].text) + u'\t' +
                         erwartet[k].taste.toString(QKeySequence::NativeText));
            QVERIFY(erwartet[k].eintrag->shortcut().isEmpty());
        }

        struct Schritt
        {
            std::function<void()> tun;
            int prozent;
        };
        const auto taste = [this](Qt::Key k, Qt::KeyboardModifiers mit = Qt::ControlModifier)
        { return [this, k, mit] { QTest::keyClick(form->M_Klar, k, mit); }; };
        const auto eintrag = [](QAction* a) { return [a] { a->trigger(); }; };
        const Schritt schritte[] = {
            {taste(Qt::Key_Plus), 125},
            {taste(Qt::Key_Equal), 150},
            {eintrag(form->Unterricht->MI_Groesser), 175},
            {taste(Qt::Key_Minus), 150},
            {eintrag(form->Unterricht->MI_Kleiner), 125},
            {taste(Qt::Key_0), 100},
            {taste(Qt::Key_Minus), 100},
            {taste(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier), 125},
            {eintrag(form->Unterricht->MI_NormaleGroesse), 100},
        };
        // The main window of 519 × 327 at 175 % needs a screen of 909 × 573 and more.
        const QSize schirm = form->screen()->availableGeometry().size();
        if (schirm.width() < 1000 || schirm.height() < 650)
            QSKIP("The screen is too small for 175 %.");
        for (const Schritt& schritt : schritte)
        {
            schritt.tun();
            QCOMPARE(Vergroesserung::Prozent(), schritt.prozent);
        }
        // Up to the largest step at which the main window and the windows open fit the
        // screen, not beyond.
        Ausloesen(QStringLiteral("MI_Knacken"));
        QWidget* knacken = nullptr;
        for (QWidget* kind : form->findChildren<QWidget*>(QStringLiteral("Knackfenster")))
            if (kind->isWindow())
                knacken = kind;
        QVERIFY(knacken && QTest::qWaitForWindowExposed(knacken));
        while (Vergroesserung::Groesser(form.get()))
            ;
        const int oben = Vergroesserung::Prozent();
        for (const QWidget* fenster : {static_cast<QWidget*>(form.get()), knacken})
            QVERIFY2(schirm.width() >= fenster->frameGeometry().width() &&
                         schirm.height() >= fenster->frameGeometry().height(),
                     qPrintable(QStringLiteral("%1 at %2 %: %3x%4")
                                    .arg(fenster->objectName())
                                    .arg(oben)
                                    .arg(fenster->frameGeometry().width())
                                    .arg(fenster->frameGeometry().height())));
        if (oben != 300)
            QVERIFY(!Vergroesserung::PasstAufDenSchirm(
                form.get(), *std::upper_bound(Vergroesserung::Stufen.begin(),
                                              Vergroesserung::Stufen.end(), oben)));
        QTest::keyClick(form->M_Klar, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(Vergroesserung::Prozent(), oben);
    }

    // At 150 % on a screen of 1280 × 720, at 200 % on one of 1920 × 1080 and larger, every
    // window stands wholly on the screen, frame and all; a window made at a step opens at it.
    void passen()
    {
        const QRect schirm = form->screen()->availableGeometry();
        if (schirm.width() < 1280 || schirm.height() < 720)
            QSKIP("The screen is smaller than a projector's.");
        const int prozent = schirm.width() >= 1900 && schirm.height() >= 1000 ? 200 : 150;
        Vergroesserung::Setze(prozent);
        auto ganz = [&](QWidget* fenster) { return schirmlage::Ganz(fenster, schirm); };
        auto meldung = [&](const QString& name, QWidget* fenster)
        {
            return QStringLiteral("%1 at %2 %: ").arg(name).arg(prozent) +
                   schirmlage::Lage(fenster, schirm);
        };
        QVERIFY2(ganz(form.get()), qPrintable(meldung(QStringLiteral("main window"), form.get())));
        QCOMPARE(form->M_Klar->width(), qRound(241 * prozent / 100.0));
        for (const auto& f : schirmlage::kZusatzfenster)
        {
            Ausloesen(QLatin1StringView(f.eintrag));
            QWidget* w = schirmlage::Fenster(*form, f.name);
            QVERIFY2(w, f.name);
            QVERIFY2(ganz(w), qPrintable(meldung(QLatin1StringView(f.name), w)));
            w->close();
        }
        // The dialogs, shown as their items would, without waiting for an answer.
        TEingabeBox prompt(QStringLiteral("Cäsar"), QStringLiteral("Verschiebung (1..25)"),
                           QStringLiteral("3"), form.get());
        Pruefdialog pruefen(form.get());
        Arbeitsblattdialog blaetter(form.get());
        for (QWidget* dialog : std::initializer_list<QWidget*>{&prompt, &pruefen, &blaetter})
        {
            dialog->show();
            QVERIFY2(ganz(dialog),
                     qPrintable(
                         meldung(QString::fromLatin1(dialog->metaObject()->className()), dialog)));
            dialog->close();
        }
    }

    void knacken_data()
    {
        QTest::addColumn<bool>("erstBei300");
        QTest::newRow("geöffnet bei 300 %") << true;
        QTest::newRow("auf 300 % vergrößert") << false;
    }

    // At 300 % on a screen of 1920 × 1080 the Knacken window, opened at that step or taken
    // to it, stands wholly on the screen, and its "Schließen" is in sight or scrolled to.
    void knacken()
    {
        QFETCH(bool, erstBei300);
        const QRect schirm = form->screen()->availableGeometry();
        if (schirm.width() < 1900 || schirm.height() < 1000)
            QSKIP("The screen is smaller than 1920 × 1080.");
        Vergroesserung::Setze(erstBei300 ? 300 : 250);
        Ausloesen(QStringLiteral("MI_Knacken"));
        TKnackfenster* knacken = nullptr;
        for (auto* kind : form->findChildren<TKnackfenster*>())
            if (kind->isWindow())
                knacken = kind;
        QVERIFY(knacken && QTest::qWaitForWindowExposed(knacken));
        if (!erstBei300)
        {
            // No window the program shows keeps the step from being taken.
            QVERIFY(Vergroesserung::Groesser(form.get()));
            QCOMPARE(Vergroesserung::Prozent(), 300);
        }
        QVERIFY2(schirmlage::Ganz(knacken, schirm), qPrintable(schirmlage::Lage(knacken, schirm)));
        auto* rolle = knacken->findChild<QScrollArea*>();
        QVERIFY(rolle);
        rolle->ensureWidgetVisible(knacken->B_Schliessen);
        QPushButton* schliessen = knacken->B_Schliessen;
        const QRect knopf(schliessen->mapToGlobal(QPoint(0, 0)), schliessen->size());
        const QRect sicht(rolle->viewport()->mapToGlobal(QPoint(0, 0)), rolle->viewport()->size());
        QVERIFY(schliessen->isVisible());
        QVERIFY2(sicht.contains(knopf) && knacken->geometry().contains(knopf),
                 qPrintable(QStringLiteral("%1,%2 in %3,%4 %5x%6")
                                .arg(knopf.x())
                                .arg(knopf.y())
                                .arg(sicht.x())
                                .arg(sicht.y())
                                .arg(sicht.width())
                                .arg(sicht.height())));
        // The panes keep some lines of their font.
        QVERIFY(knacken->M_Vorschau->height() >= knacken->M_Vorschau->fontMetrics().height() * 5);
        QTest::mouseClick(schliessen, Qt::LeftButton);
        QVERIFY(!knacken->isVisible());
    }
};

QTEST_MAIN(VergroesserungTest)
#include "VergroesserungTest.moc"
