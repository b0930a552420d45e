// The menu "Analyse" through the real window: the frequency window counts a pane, follows
// it, saves and copies its chart; the breaker window runs off the window's thread with
// progress and "Abbrechen", charts the key-length evidence, previews an edited key at once
// and hands the key to the cipher's own Dechiffrieren command.
#include "../Postkarte.h"
#include "Befehle.h"
#include "Dateidialog.h"
#include "Eingabe.h"
#include "Haeufigkeitsfenster.h"
#include "Knackfenster.h"
#include "Knoten.h"
#include "Memo.h"
#include "Modal.h"
#include "RSATafel.h"
#include "Testfenster.h"
#include "U_Chiffre.h"
#include "U_GUI.h"
#include "Zeilenpuffer.h"
#include "Zugriffstasten.h"

#include <QAbstractButton>
#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>

using analyse::Methode;

namespace
{

// Two lines of German, so that a key carries over a line end.
const QString Deutscher =
    QStringLiteral("Die Sonne schien warm auf das kleine Dorf am Rande des Waldes.\n"
                   "Die Kinder spielten auf der Wiese, und die alten Leute sassen vor ihren "
                   "Haeusern und erzaehlten sich Geschichten aus frueheren Zeiten.\n");

// A postcard long enough for the numbers alone to give an RSA key away.
QString Karte()
{
    QString karte;
    for (const std::string& zeile : Postkarte())
        karte += QString::fromLatin1(zeile.data(), static_cast<qsizetype>(zeile.size())) +
                 QLatin1Char('\n');
    return karte;
}

// A German line whose first key letter, for a key of three, decides "W" alone.
const char* const kWer = "Wer kommt heute Abend zu uns zum Essen? Der Hund bellt laut im Garten.";

std::vector<std::string> Zeilen(Zeilenliste& liste)
{
    std::vector<std::string> zeilen;
    zeilen.reserve(static_cast<std::size_t>(liste.Anzahl()));
    for (int32_t i = 0; i < liste.Anzahl(); ++i)
        zeilen.push_back(liste.Zeile(i));
    return zeilen;
}

QString Verbunden(const std::vector<std::string>& zeilen)
{
    QStringList text;
    for (const std::string& zeile : zeilen)
        text.append(QString::fromLatin1(zeile));
    return text.join(u'\n');
}

// What the engine gives for the pane's lines, the way every command decrypts.
std::vector<std::string> Dechiffriert(TMemo& memo, Chiffrierart art, const QString& schluessel)
{
    const Zeilenpuffer quelle = memo.Schnappschuss();
    Zeilenpuffer ziel;
    Befehl::Finde(art, Richtung::Dechiffrieren)
        .Ausfuehren(quelle, ziel, schluessel.toLatin1().toStdString());
    return ziel.Zeilen();
}

analyse::Methode AlsMethode(Chiffrierart art)
{
    switch (art)
    {
    case Chiffrierart::Caesar:
        return Methode::Caesar;
    case Chiffrierart::Schluesselwort:
        return Methode::Schluesselwort;
    case Chiffrierart::Vigenere:
        return Methode::Vigenere;
    case Chiffrierart::Schleppnetz:
        return Methode::Schleppnetz;
    default:
        return Methode::Unbekannt;
    }
}

// The mean difference of two images' grey levels (0..255), pixel by pixel; 255 for
// images of different sizes.
double MittlererAbstand(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    const QImage grauA = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage grauB = b.convertToFormat(QImage::Format_Grayscale8);
    double summe = 0;
    for (int y = 0; y < grauA.height(); ++y)
        for (int x = 0; x < grauA.width(); ++x)
            summe += std::abs(int(grauA.constScanLine(y)[x]) - int(grauB.constScanLine(y)[x]));
    return summe / (double(grauA.width()) * grauA.height());
}

// Whether every axis title of the chart fits along its axis, and every label of a vertical
// value axis between its neighbours, as the chart draws them without cutting them short.
bool AchsentitelPassen(const QChart& diagramm)
{
    const QRectF flaeche = diagramm.plotArea();
    for (QAbstractAxis* achse : diagramm.axes())
    {
        const auto* werte = qobject_cast<const QValueAxis*>(achse);
        if (werte && achse->orientation() == Qt::Vertical && werte->tickCount() > 1)
        {
            const double abstand = flaeche.height() / (werte->tickCount() - 1);
            const double hoehe = QFontMetricsF(achse->labelsFont()).height();
            if (hoehe > abstand)
            {
                qWarning("axis %s: labels %.0f px high, %.0f px apart",
                         qPrintable(achse->titleText()), hoehe, abstand);
                return false;
            }
        }
        // Neighbouring labels of a horizontal axis apart by at least half of each one's
        // width: nearer, the chart cuts them short.
        if (achse->orientation() == Qt::Horizontal)
        {
            QList<QPair<double, QString>> beschriftungen; // centre in pixels, text
            if (auto* kategorien = qobject_cast<QBarCategoryAxis*>(achse))
                for (int i = 0; i < kategorien->count(); ++i)
                    beschriftungen.append(
                        {(double(i) + 0.5) * flaeche.width() / double(kategorien->count()),
                         kategorien->at(i)});
            if (auto* bereiche = qobject_cast<QCategoryAxis*>(achse))
                for (const QString& text : bereiche->categoriesLabels())
                    beschriftungen.append({(bereiche->endValue(text) - bereiche->min()) /
                                               (bereiche->max() - bereiche->min()) *
                                               flaeche.width(),
                                           text});
            const QFontMetricsF masse(achse->labelsFont());
            for (qsizetype i = 1; i < beschriftungen.size(); ++i)
            {
                const auto& [links, a] = beschriftungen[i - 1];
                const auto& [rechts, b] = beschriftungen[i];
                const double noetig = (masse.horizontalAdvance(a) + masse.horizontalAdvance(b)) / 2;
                if (rechts - links < noetig)
                {
                    qWarning("axis %s: labels %s and %s %.0f px apart, %.0f px wide",
                             qPrintable(achse->titleText()), qPrintable(a), qPrintable(b),
                             rechts - links, noetig);
                    return false;
                }
            }
        }
        const double laenge =
            achse->orientation() == Qt::Vertical ? flaeche.height() : flaeche.width();
        const double breite =
            QFontMetricsF(achse->titleFont()).horizontalAdvance(achse->titleText());
        if (!achse->titleText().isEmpty() && breite > laenge)
        {
            qWarning("axis title %s: %.0f px on %.0f px (chart %.0f x %.0f)",
                     qPrintable(achse->titleText()), breite, laenge, diagramm.size().width(),
                     diagramm.size().height());
            return false;
        }
    }
    return true;
}

// The texts the chart draws (title, axis labels, legend) that it had to cut short.
QStringList Gekuerzt(const QChart& diagramm)
{
    QStringList gekuerzt;
    for (const QAbstractAxis* achse : diagramm.axes())
        if (achse->labelsTruncated())
            gekuerzt.append(QStringLiteral("labels of %1").arg(achse->titleText()));
    QList<QGraphicsItem*> offen = diagramm.childItems();
    while (!offen.isEmpty())
    {
        QGraphicsItem* teil = offen.takeLast();
        offen.append(teil->childItems());
        if (!teil->isVisible())
            continue;
        QString text;
        if (auto* reich = dynamic_cast<QGraphicsTextItem*>(teil))
            text = reich->toPlainText();
        else if (auto* schlicht = dynamic_cast<QGraphicsSimpleTextItem*>(teil))
            text = schlicht->text();
        if (text.contains(QStringLiteral("...")) || text.contains(u'…'))
            gekuerzt.append(text);
    }
    return gekuerzt;
}

// The columns of a table whose header or cells are narrower than their text.
QStringList ZuSchmal(const QTableWidget& tabelle)
{
    QStringList schmal;
    const QHeaderView* kopf = tabelle.horizontalHeader();
    const auto* ansicht = static_cast<const QAbstractItemView*>(&tabelle);
    for (int s = 0; s < tabelle.columnCount(); ++s)
        if (kopf->sectionSize(s) <
            std::max(kopf->sectionSizeHint(s), ansicht->sizeHintForColumn(s)))
            schmal.append(QStringLiteral("%1: %2 < %3, %4")
                              .arg(tabelle.horizontalHeaderItem(s)->text())
                              .arg(kopf->sectionSize(s))
                              .arg(kopf->sectionSizeHint(s))
                              .arg(ansicht->sizeHintForColumn(s)));
    // Nothing hidden behind a horizontal scroll bar either.
    if (tabelle.horizontalScrollBar()->maximum() > 0)
        schmal.append(
            QStringLiteral("scrolls by %1 px").arg(tabelle.horizontalScrollBar()->maximum()));
    return schmal;
}

// A breaker that answers at once with one candidate of the given method and key.
KnackfensterTest::Knacker Antwortet(Methode methode, const std::string& schluessel,
                                    const std::vector<analyse::Laengenbeleg>& laengen = {})
{
    return [=](const Zeilenliste& zeilen, Methode, const analyse::Optionen& optionen)
    {
        if (optionen.fortschritt)
            optionen.fortschritt(1);
        analyse::Ergebnis ergebnis;
        ergebnis.methode = methode;
        ergebnis.sicherheit = analyse::Sicherheit::Unsicher;
        analyse::Kandidat kandidat;
        kandidat.schluessel = schluessel;
        kandidat.klartext = analyse::Entschluessele(zeilen, methode, schluessel);
        ergebnis.kandidaten.push_back(kandidat);
        ergebnis.laengen = laengen;
        ergebnis.schluessellaenge = static_cast<int>(schluessel.size());
        return ergebnis;
    };
}

} // namespace

class AnalyseTest : public QObject, public Testfenster
{
    Q_OBJECT

    QAction* Aktion(const char* name) { return form->findChild<QAction*>(QLatin1StringView(name)); }

    // Opens an item of "Analyse" as a user does: a click on the menu bar, Down to the item,
    // Return.
    bool UeberDasMenue(const QString& eintrag)
    {
        QMenuBar* leiste = form->menuBar();
        QAction* oben = nullptr;
        for (QAction* aktion : leiste->actions())
            if (Zugriffstasten::OhneMarke(aktion->text()) == QStringLiteral("Analyse"))
                oben = aktion;
        if (!oben)
            return false;
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(oben).center());
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menue)
            return false;
        for (qsizetype schritt = 0; schritt <= menue->actions().size(); ++schritt)
        {
            if (menue->activeAction() &&
                Zugriffstasten::OhneMarke(menue->activeAction()->text()) == eintrag)
                break;
            QTest::keyClick(menue, Qt::Key_Down);
        }
        if (!menue->activeAction() ||
            Zugriffstasten::OhneMarke(menue->activeAction()->text()) != eintrag)
            return false;
        QTest::keyClick(menue, Qt::Key_Return);
        return QApplication::activePopupWidget() == nullptr;
    }

    THaeufigkeitsfenster* Haeufigkeit()
    {
        if (!UeberDasMenue(QStringLiteral("Häufigkeitsanalyse")))
            return nullptr;
        auto* fenster =
            form->findChild<THaeufigkeitsfenster*>(QStringLiteral("Haeufigkeitsfenster"));
        if (fenster && !QTest::qWaitForWindowExposed(fenster))
            return nullptr;
        return fenster;
    }

    TKnackfenster* Knacken()
    {
        if (!UeberDasMenue(QStringLiteral("Knacken")))
            return nullptr;
        auto* fenster = form->findChild<TKnackfenster*>(QStringLiteral("Knackfenster"));
        if (fenster && !QTest::qWaitForWindowExposed(fenster))
            return nullptr;
        return fenster;
    }

    // Chooses the method by its caption, presses "Knacken" and waits for the result.
    static bool KnackeBisFertig(TKnackfenster& fenster, const QString& methode)
    {
        const int index = fenster.CB_Methode->findText(methode);
        if (index < 0)
            return false;
        fenster.CB_Methode->setCurrentIndex(index);
        QSignalSpy fertig(&fenster, &TKnackfenster::Fertig);
        QTest::mouseClick(fenster.B_Knacken, Qt::LeftButton);
        return fertig.wait(120000) && !fenster.Laeuft();
    }

    // Encrypts `klartext` into the Chiffretext pane through the menu's command.
    void Verschluessele(const QString& klartext, const char* menuepunkt, const QString& schluessel)
    {
        form->M_Klar->SetzeText(klartext);
        EingabeTest::SetzeNaechsteAntworten({schluessel});
        QAction* aktion = Aktion(menuepunkt);
        QVERIFY(aktion);
        aktion->trigger();
        QCOMPARE(EingabeTest::Aufrufe().size(), std::size_t{1});
        form->M_Klar->Zeilen().Leeren();
    }

private Q_SLOTS:
    void init() { QVERIFY(Oeffne()); }

    void cleanup()
    {
        KnackfensterTest::SetzeKnacker({});
        Schliesse();
    }

    void menueNachAsymmetrisch()
    {
        QStringList oben;
        for (const QAction* eintrag : form->menuBar()->actions())
            oben.append(Zugriffstasten::OhneMarke(eintrag->text()));
        // Later menus follow it; "Hilfe" stays last.
        QCOMPARE(oben.mid(0, 4), (QStringList{"Datei", "Symmetrisch", "Asymmetrisch", "Analyse"}));
        QCOMPARE(oben.last(), QStringLiteral("Hilfe"));
        auto* analyse = form->findChild<QMenu*>(QStringLiteral("MI_Analyse"));
        QVERIFY(analyse);
        QStringList eintraege;
        for (const QAction* eintrag : analyse->actions())
            eintraege.append(eintrag->objectName() + u':' +
                             Zugriffstasten::OhneMarke(eintrag->text()));
        QCOMPARE(eintraege,
                 (QStringList{"MI_Haeufigkeitsanalyse:Häufigkeitsanalyse", "MI_Knacken:Knacken"}));
    }

    void haeufigkeit_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("anzahlen"); // letter and count, blank-separated
        QTest::addColumn<QString>("koinzidenz");
        QTest::newRow("lower case counts as upper") << "Chiffretext"
                                                    << "Hallo Welt"
                                                    << "A1 E1 H1 L3 O1 T1 W1"
                                                    << "0,0833";
        // Umlauts, 'ß', digits and punctuation are no letters, as for the ciphers.
        QTest::newRow("umlauts and sharp s are not letters") << "Klartext"
                                                             << "Äpfel, Öl & süße Soße: 42 z Z!"
                                                             << "E3 F1 L2 O1 P1 S2 Z2"
                                                             << "0,0909";
        QTest::newRow("empty pane") << "Chiffretext"
                                    << ""
                                    << ""
                                    << "–";
        QTest::newRow("one letter has no index") << "Klartext"
                                                 << "x"
                                                 << "X1"
                                                 << "–";
    }

    void haeufigkeit()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, anzahlen);
        QFETCH(QString, koinzidenz);
        (feld == "Klartext" ? form->M_Klar : form->M_Code)->SetzeText(text);
        THaeufigkeitsfenster* fenster = Haeufigkeit();
        QVERIFY(fenster);
        fenster->CB_Quelle->setCurrentText(feld);

        std::array<uint64_t, 26> erwartet{};
        uint64_t buchstaben = 0;
        for (const QString& paar : anzahlen.split(u' ', Qt::SkipEmptyParts))
        {
            erwartet[static_cast<std::size_t>(paar[0].unicode() - u'A')] =
                paar.mid(1).toULongLong();
            buchstaben += paar.mid(1).toULongLong();
        }
        const analyse::Statistik& statistik = fenster->Statistik();
        QCOMPARE(statistik.anzahl, erwartet);
        QCOMPARE(statistik.buchstaben, buchstaben);

        // The bars of the pane's text are the shares in percent.
        auto* reihe = qobject_cast<QBarSeries*>(fenster->V_Diagramm->chart()->series().value(0));
        QVERIFY(reihe);
        QBarSet* balken = reihe->barSets().value(0);
        QVERIFY(balken);
        QCOMPARE(balken->label(), feld);
        for (int i = 0; i < 26; ++i)
        {
            const auto b = static_cast<std::size_t>(i);
            const double anteil = buchstaben ? 100.0 * static_cast<double>(erwartet[b]) /
                                                   static_cast<double>(buchstaben)
                                             : 0.0;
            QVERIFY2(std::abs(balken->at(i) - anteil) < 1e-9, qPrintable(QChar(u'A' + i)));
        }
        QVERIFY2(fenster->L_Buchstaben->text().startsWith(QString::number(buchstaben) + u' '),
                 qPrintable(fenster->L_Buchstaben->text()));
        QVERIFY2(fenster->L_Koinzidenz->text().startsWith(koinzidenz + u' '),
                 qPrintable(fenster->L_Koinzidenz->text()));

        // The copied table: a header, one row per letter, the sum, then the indices.
        QTest::mouseClick(fenster->B_Kopieren, Qt::LeftButton);
        const QStringList zeilen = QApplication::clipboard()->text().split(u'\n');
        QCOMPARE(zeilen.value(0), "Buchstabe\tAnzahl\tAnteil in %\tDeutsch in %\tEnglisch in %");
        for (int i = 0; i < 26; ++i)
        {
            const QStringList zellen = zeilen.value(1 + i).split(u'\t');
            QCOMPARE(zellen.size(), 5);
            QCOMPARE(zellen[0], QString(QChar(u'A' + i)));
            QCOMPARE(zellen[1], QString::number(erwartet[static_cast<std::size_t>(i)]));
        }
        QCOMPARE(zeilen.value(27), "Summe\t" + QString::number(buchstaben));
        QCOMPARE(zeilen.value(29), "Koinzidenzindex\tText\tDeutsch\tEnglisch\tZufall");
        QCOMPARE(zeilen.value(30).split(u'\t').value(1), koinzidenz == "–" ? "" : koinzidenz);
        QVERIFY(Boxen().isEmpty());
    }

    // Counted are the pane's displayed lines; a wrapped line counts once all the same.
    void haeufigkeitEinesUmbrochenenFelds()
    {
        form->M_Code->SetzeText(QString(QStringLiteral("abc ")).repeated(100));
        THaeufigkeitsfenster* fenster = Haeufigkeit();
        QVERIFY(fenster);
        QVERIFY(form->M_Code->Zeilen().Anzahl() > 1);
        QCOMPARE(fenster->Statistik().zeilen, uint64_t(form->M_Code->Zeilen().Anzahl()));
        QCOMPARE(fenster->Statistik().anzahl[0], uint64_t{100});
        QCOMPARE(fenster->Statistik().anzahl[2], uint64_t{100});
        QCOMPARE(fenster->Statistik().buchstaben, uint64_t{300});
    }

    void haeufigkeitFolgtDemFeld()
    {
        form->M_Code->SetzeText(QStringLiteral("aaa"));
        THaeufigkeitsfenster* fenster = Haeufigkeit();
        QVERIFY(fenster);
        QCOMPARE(fenster->Statistik().anzahl[0], uint64_t{3});

        form->M_Code->SetzeText(QStringLiteral("bb"));
        QTRY_COMPARE(fenster->Statistik().anzahl[1], uint64_t{2});
        QCOMPARE(fenster->Statistik().anzahl[0], uint64_t{0});

        // Another pane at once; an edit of the pane not shown changes nothing.
        form->M_Klar->SetzeText(QStringLiteral("ccc"));
        fenster->CB_Quelle->setCurrentText(QStringLiteral("Klartext"));
        QCOMPARE(fenster->Statistik().anzahl[2], uint64_t{3});
        form->M_Code->SetzeText(QStringLiteral("dddd"));
        QTest::qWait(400);
        QCOMPARE(fenster->Statistik().anzahl[3], uint64_t{0});

        // The menu brings the same window back.
        fenster->close();
        QCOMPARE(Haeufigkeit(), fenster);
        QVERIFY(fenster->isVisible());
    }

    // Printed in black and white the three series stay apart: each has its own pattern,
    // and the legend names them.
    void haeufigkeitOhneFarben()
    {
        THaeufigkeitsfenster* fenster = Haeufigkeit();
        QVERIFY(fenster);
        auto* reihe = qobject_cast<QBarSeries*>(fenster->V_Diagramm->chart()->series().value(0));
        QVERIFY(reihe);
        const QList<QBarSet*> saetze = reihe->barSets();
        QCOMPARE(saetze.size(), 3);
        QStringList namen;
        for (qsizetype i = 0; i < saetze.size(); ++i)
        {
            namen.append(saetze[i]->label());
            QVERIFY(saetze[i]->brush().style() != Qt::NoBrush);
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY(saetze[i]->brush().style() != saetze[j]->brush().style());
        }
        QCOMPARE(namen, (QStringList{"Chiffretext", "Deutsch", "Englisch"}));
        QVERIFY(fenster->V_Diagramm->chart()->legend()->isVisible());
    }

    void diagrammSpeichern_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG") << "bild.png";
        QTest::newRow("SVG") << "bild.svg";
        QTest::newRow("SVG, upper case") << "BILD.SVG";
    }

    void diagrammSpeichern()
    {
        QFETCH(QString, name);
        form->M_Code->SetzeText(Deutscher);
        THaeufigkeitsfenster* fenster = Haeufigkeit();
        QVERIFY(fenster);
        const QString pfad = Pfad(name);
        Dateidialog::SetzeNaechsteWahl(pfad);
        QTest::mouseClick(fenster->B_Speichern, Qt::LeftButton);
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        // The file holds the whole chart as the window shows it: drawn at the window's
        // size, it matches the screen but for the edges' smoothing.
        const QSize groesse = fenster->V_Diagramm->size();
        QImage bild;
        if (name.endsWith(QStringLiteral(".png")))
        {
            QVERIFY(bild.loadFromData(inhalt, "PNG"));
            QCOMPARE(bild.size(), groesse * 2);
            bild = bild.scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        else
        {
            QVERIFY(inhalt.contains("<svg"));
            QVERIFY(inhalt.contains("Buchstabenh"));
            QSvgRenderer svg(inhalt);
            QVERIFY(svg.isValid());
            QCOMPARE(svg.viewBox().size(), groesse);
            bild = QImage(groesse, QImage::Format_RGB32);
            bild.fill(Qt::white);
            QPainter maler(&bild);
            svg.render(&maler);
        }
        const double abstand = MittlererAbstand(bild, fenster->V_Diagramm->grab().toImage());
        QVERIFY2(abstand < 8, qPrintable(QString::number(abstand)));
    }

    // Only a plain file or a new name is written: a pipe or a device stays what it is.
    void diagrammNurAufDatei_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::newRow("benannte Pipe") << QStringLiteral("rohr.png");
        QTest::newRow("Gerät") << QStringLiteral("geraet.png");
    }
    void diagrammNurAufDatei()
    {
        QFETCH(QString, ziel);
        const QString pfad = LegeKnotenAn(Pfad(ziel), ziel.startsWith(QStringLiteral("geraet")));
        QVERIFY(!pfad.isEmpty());
        form->M_Code->SetzeText(Deutscher);
        THaeufigkeitsfenster* fenster = Haeufigkeit();
        QVERIFY(fenster);
        Dateidialog::SetzeNaechsteWahl(pfad);
        QTest::mouseClick(fenster->B_Speichern, Qt::LeftButton);
        QCOMPARE(Boxen(), QStringList{QStringLiteral("Cannot create file ") + pfad + u'.'});
        QFileInfo danach(pfad);
        QVERIFY(danach.exists() && !danach.isFile());
    }

    void diagrammSpeichernScheitert()
    {
        THaeufigkeitsfenster* fenster = Haeufigkeit();
        QVERIFY(fenster);
        const QString pfad = Pfad(QStringLiteral("fehlt/bild.png"));
        Dateidialog::SetzeNaechsteWahl(pfad);
        QTest::mouseClick(fenster->B_Speichern, Qt::LeftButton);
        QCOMPARE(Boxen(), QStringList{"Cannot create file " + pfad + u'.'});
        QVERIFY(!QFile::exists(pfad));
        QVERIFY(fenster->isVisible());
    }

    // The whole way with the real breaker: recognised or chosen, ranked, the first line of
    // the plaintext shown, progress at its end.
    void knacken_data()
    {
        QTest::addColumn<QString>("methode");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("menuepunkt");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("erkannt");
        const QString automatisch = QStringLiteral("Automatisch erkennen");
        QTest::newRow("Caesar, recognised")
            << automatisch << int(Chiffrierart::Caesar) << "MI_CaesarChiffre"
            << "7"
            << "Caesar";
        QTest::newRow("Caesar, chosen")
            << "Caesar" << int(Chiffrierart::Caesar) << "MI_CaesarChiffre"
            << "19"
            << "Caesar";
        QTest::newRow("Schlüsselwort, recognised")
            << automatisch << int(Chiffrierart::Schluesselwort) << "MI_SchluesselwortChiffre"
            << "Geheimnis"
            << "Schlüsselwort";
        QTest::newRow("Vigenère, recognised")
            << automatisch << int(Chiffrierart::Vigenere) << "MI_VigenereChiffre"
            << "Kerze"
            << "Vigenère";
        QTest::newRow("Vigenère, chosen")
            << "Vigenère" << int(Chiffrierart::Vigenere) << "MI_VigenereChiffre"
            << "FLUSS"
            << "Vigenère";
        QTest::newRow("Schleppnetz, recognised")
            << automatisch << int(Chiffrierart::Schleppnetz) << "MI_SchleppnetzChiffre"
            << "Lampe"
            << "Schleppnetz";
        QTest::newRow("Schleppnetz, chosen")
            << "Schleppnetz" << int(Chiffrierart::Schleppnetz) << "MI_SchleppnetzChiffre"
            << "ABEND"
            << "Schleppnetz";
    }

    void knacken()
    {
        QFETCH(QString, methode);
        QFETCH(int, art);
        QFETCH(QString, menuepunkt);
        QFETCH(QString, schluessel);
        QFETCH(QString, erkannt);
        const auto chiffre = static_cast<Chiffrierart>(art);
        Verschluessele(Deutscher, menuepunkt.toLatin1().constData(), schluessel);
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, methode));
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));

        QCOMPARE(fenster->PB_Fortschritt->value(), fenster->PB_Fortschritt->maximum());
        QVERIFY2(fenster->L_Ergebnis->text().startsWith("Verfahren: " + erkannt),
                 qPrintable(fenster->L_Ergebnis->text()));
        QVERIFY(fenster->T_Kandidaten->rowCount() > 1);
        // The best key need not be the one typed (a keyword alphabet has shorter keywords),
        // but it must give the same plaintext.
        const std::vector<std::string> klartext = Dechiffriert(*form->M_Code, chiffre, schluessel);
        const QString gefunden = fenster->T_Kandidaten->item(0, 0)->text();
        QCOMPARE(Dechiffriert(*form->M_Code, chiffre, gefunden), klartext);
        // The first displayed line of the pane, decrypted: the plaintext, uppercased.
        const QString ersteZeile = QString::fromLatin1(klartext.front());
        QVERIFY(ersteZeile.size() > 10);
        QVERIFY(Deutscher.toUpper().startsWith(ersteZeile));
        QCOMPARE(fenster->T_Kandidaten->item(0, 3)->text(), ersteZeile);
        QCOMPARE(fenster->E_Schluessel->text(), gefunden);
        QCOMPARE(fenster->M_Vorschau->toPlainText(), Verbunden(klartext));
        QVERIFY(fenster->B_Uebernehmen->isEnabled());
        // A chart of key lengths for the polyalphabetic ciphers only.
        const bool poly = chiffre == Chiffrierart::Vigenere || chiffre == Chiffrierart::Schleppnetz;
        QCOMPARE(fenster->V_Laengen->isVisible(), poly);
        if (poly)
            QVERIFY(!fenster->V_Laengen->chart()->series().isEmpty());
        QVERIFY(form->M_Klar->Zeilen().Anzahl() == 0);
    }

    // Where nothing can be broken the window says so instead of offering a key.
    void nichtsZuKnacken_data()
    {
        QTest::addColumn<QString>("menuepunkt"); // empty: the text goes in as it is
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("no letters") << ""
                                    << "12345 ... 678 !?"
                                    << ""
                                    << "kein Kandidat";
    }

    void nichtsZuKnacken()
    {
        QFETCH(QString, menuepunkt);
        QFETCH(QString, text);
        QFETCH(QString, schluessel);
        QFETCH(QString, meldung);
        if (menuepunkt.isEmpty())
            form->M_Code->SetzeText(text);
        else
            Verschluessele(text, menuepunkt.toLatin1().constData(), schluessel);
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Automatisch erkennen")));
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
        QVERIFY2(fenster->L_Ergebnis->text().contains(meldung),
                 qPrintable(fenster->L_Ergebnis->text()));
        QCOMPARE(fenster->T_Kandidaten->rowCount(), 0);
        QVERIFY(!fenster->B_Uebernehmen->isEnabled());
        QVERIFY(!fenster->V_Laengen->isVisible());
    }

    // An RSA number list is recognised and broken three ways, each with its own lesson:
    // the dictionary of the codes, factoring n with the key derivation's table and the
    // timing chart, and without a key the numbers' frequencies and what each stands for.
    void rsaDreiWege_data()
    {
        QTest::addColumn<QString>("methode");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("uebernehmen");
        QTest::newRow("Wörterbuch") << "RSA mit Wörterbuch"
                                    << "5,299"
                                    << "Verfahren: RSA mit Wörterbuch · Sprache: Deutsch · "
                                       "Ergebnis: sicher"
                                    << false;
        QTest::newRow("Faktorisieren") << "RSA durch Faktorisieren"
                                       << "5,299"
                                       << "Verfahren: RSA durch Faktorisieren · Sprache: Deutsch "
                                          "· Ergebnis: sicher"
                                       << true;
        QTest::newRow("erkannt, mit Schlüssel")
            << "Automatisch erkennen"
            << "5,299"
            << "Verfahren: RSA durch Faktorisieren (erkannt)" << true;
        QTest::newRow("erkannt, ohne Schlüssel")
            << "Automatisch erkennen"
            << ""
            << "Verfahren: RSA (erkannt) · eine RSA-Zahlenliste, ohne Schlüssel als Ersetzung"
            << false;
    }
    void rsaDreiWege()
    {
        QFETCH(QString, methode);
        QFETCH(QString, schluessel);
        QFETCH(QString, meldung);
        QFETCH(bool, uebernehmen);
        Verschluessele(Deutscher, "MI_RSAChiffre", QStringLiteral("5,299"));
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        fenster->E_RSASchluessel->setText(schluessel);
        QVERIFY(KnackeBisFertig(*fenster, methode));
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
        QVERIFY2(fenster->L_Ergebnis->text().contains(meldung),
                 qPrintable(fenster->L_Ergebnis->text()));
        QVERIFY(fenster->RSA_Tafel->isVisible());
        QVERIFY(!fenster->V_Laengen->isVisible());
        QVERIFY(fenster->RSA_Tafel->T_RSATabelle->rowCount() > 0);
        QCOMPARE(fenster->B_Uebernehmen->isEnabled(), uebernehmen);
        QCOMPARE(fenster->T_Kandidaten->rowCount(), 1);
        const QString befund = fenster->RSA_Tafel->L_RSABefund->text();
        // The engine's decryption: one line for each line the Klartext pane showed.
        const std::vector<std::string> klar =
            Dechiffriert(*form->M_Code, Chiffrierart::RSA, QStringLiteral("53,299"));
        if (uebernehmen)
        {
            // 299 = 13 * 23, phi = 264, d = 53; the Euclid table ends in gcd 1.
            QVERIFY2(befund.contains(QStringLiteral("n = 299 = 13 · 23")), qPrintable(befund));
            QVERIFY2(befund.contains(QStringLiteral("d = 53")), qPrintable(befund));
            QCOMPARE(fenster->E_Schluessel->text(), QStringLiteral("53,299"));
            QVERIFY(fenster->RSA_Tafel->V_RSADiagramm->isVisible());
            QCOMPARE(fenster->RSA_Tafel->V_RSADiagramm->chart()->series().size(), 4);
            QVERIFY(befund.contains(QStringLiteral("Geschätzt, nicht gemessen")));
            QCOMPARE(fenster->M_Vorschau->toPlainText(), Verbunden(klar));
        }
        else if (schluessel.isEmpty())
        {
            // The numbers by frequency, each with the character it was solved to; the
            // line-end marker, the text's last number, is known without any solving.
            const QTableWidget* tabelle = fenster->RSA_Tafel->T_RSATabelle;
            QCOMPARE(tabelle->columnCount(), 4);
            bool zeilenende = false;
            for (int z = 0; z < tabelle->rowCount(); ++z)
                if (tabelle->item(z, 0)->text() == QString::number(PotenzModulo(13, 5, 299)))
                    zeilenende = tabelle->item(z, 3)->text() == QStringLiteral("Zeilenende");
            QVERIFY(zeilenende);
            QVERIFY(fenster->RSA_Tafel->V_RSADiagramm->isVisible());
            QCOMPARE(fenster->M_Vorschau->toPlainText().size(), Verbunden(klar).size());
        }
        else
        {
            QVERIFY(befund.contains(QStringLiteral("ohne n zu zerlegen")));
            QVERIFY(!fenster->RSA_Tafel->V_RSADiagramm->isVisible());
            QCOMPARE(fenster->M_Vorschau->toPlainText(), Verbunden(klar));
        }
        // The lesson takes its share of the window once the layout has run.
        QTRY_VERIFY(fenster->RSA_Tafel->height() > 0);
        if (fenster->RSA_Tafel->V_RSADiagramm->isVisible())
            QVERIFY(AchsentitelPassen(*fenster->RSA_Tafel->V_RSADiagramm->chart()));
        if (const QByteArray fotos = qgetenv("KRYPTO_FOTOORDNER"); !fotos.isEmpty())
        {
            // The window's own size, which the small offscreen screen would cut.
            fenster->resize(1100, 1050);
            QTest::qWait(100);
            fenster->grab().save(QString::fromLocal8Bit(fotos) + QStringLiteral("/rsa-") +
                                 QString::fromUtf8(QTest::currentDataTag()) +
                                 QStringLiteral(".png"));
        }
    }

    // Without a key, a text long enough gives the key away: the lesson shows how n was
    // found, the key and d; the key field holds the private key and "Übernehmen" runs the
    // menu's RSA "Dechiffrieren" with it, which Ctrl+Z takes back.
    void rsaSchluesselAusDenZahlen()
    {
        // krypto rsa-schluessel 46327,46337 65537
        Verschluessele(Karte(), "MI_RSAChiffre", QStringLiteral("65537,2146654199"));
        const QString vorher = QStringLiteral("Notizen vor dem Knacken\n");
        form->M_Klar->SetzeText(vorher);
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        fenster->E_RSASchluessel->clear();
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("RSA")));
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
        QVERIFY2(fenster->L_Ergebnis->text().contains(
                     QStringLiteral("der Schlüssel (65537,2146654199) aus den Zahlen gefunden")),
                 qPrintable(fenster->L_Ergebnis->text()));
        QVERIFY2(fenster->L_Ergebnis->text().contains(QStringLiteral("Ergebnis: sicher")),
                 qPrintable(fenster->L_Ergebnis->text()));
        const QString befund = fenster->RSA_Tafel->L_RSABefund->text();
        for (const QString& teil :
             {QStringLiteral("n teilt c("), QStringLiteral("n = p · q = 46327 · 46337"),
              QStringLiteral("Gefundener öffentlicher Schlüssel: (65537,2146654199)"),
              QStringLiteral("Privater Schlüssel: (1213121537,2146654199)"),
              QStringLiteral("der Klartext ist exakt")})
            QVERIFY2(befund.contains(teil), qPrintable(befund));
        // The number table stays.
        QCOMPARE(fenster->RSA_Tafel->T_RSATabelle->columnCount(), 4);
        QCOMPARE(fenster->E_Schluessel->text(), QStringLiteral("1213121537,2146654199"));
        const std::vector<std::string> klar =
            Dechiffriert(*form->M_Code, Chiffrierart::RSA, QStringLiteral("1213121537,2146654199"));
        QCOMPARE(fenster->M_Vorschau->toPlainText(), Verbunden(klar));
        QVERIFY(fenster->B_Uebernehmen->isEnabled());
        QSignalSpy ausgefuehrt(form.get(), &TForm1::BefehlAusgefuehrt);
        QTest::mouseClick(fenster->B_Uebernehmen, Qt::LeftButton);
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
        QCOMPARE(ausgefuehrt.size(), 1);
        QCOMPARE(Zeilen(form->M_Klar->Zeilen()), klar);
        form->M_Klar->setFocus();
        QTest::keyClick(form->M_Klar, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->M_Klar->Text(), vorher);
    }

    // The lesson without a key shows all its text: the whole explanation, whole column
    // headers and cells, and a chart that cuts none of its labels, as opened, at the size the
    // window asks for on a large screen, and wider still.
    void rsaLektionOhneSchluesselHatPlatz()
    {
        Verschluessele(Karte(), "MI_RSAChiffre", QStringLiteral("65537,2146654199"));
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        fenster->E_RSASchluessel->clear();
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("RSA")));
        TRSATafel& tafel = *fenster->RSA_Tafel;
        QVERIFY(tafel.V_RSADiagramm->isVisible());
        const QFontMetrics masse = fenster->fontMetrics();
        const QSize gewuenscht(masse.averageCharWidth() * 130, masse.height() * 62);
        for (const QSize groesse :
             {fenster->size(), gewuenscht, QSize(gewuenscht.width() * 3 / 2, gewuenscht.height())})
        {
            fenster->resize(groesse);
            QTest::qWait(50);
            const QString wo =
                QStringLiteral("window %1x%2").arg(fenster->width()).arg(fenster->height());
            const QLabel& befund = *tafel.L_RSABefund;
            QTRY_VERIFY2(befund.height() >= befund.heightForWidth(befund.width()),
                         qPrintable(QStringLiteral("%1: label %2 px high, its text %3 px")
                                        .arg(wo)
                                        .arg(befund.height())
                                        .arg(befund.heightForWidth(befund.width()))));
            const QStringList schmal = ZuSchmal(*tafel.T_RSATabelle);
            QVERIFY2(schmal.isEmpty(), qPrintable(wo + QStringLiteral(": ") + schmal.join(u'|')));
            QChart& diagramm = *tafel.V_RSADiagramm->chart();
            QTRY_VERIFY(diagramm.plotArea().height() > 0);
            QVERIFY2(AchsentitelPassen(diagramm), qPrintable(wo));
            const QStringList gekuerzt = Gekuerzt(diagramm);
            QVERIFY2(gekuerzt.isEmpty(),
                     qPrintable(wo + QStringLiteral(": ") + gekuerzt.join(u'|')));
        }
    }

    // The private key found by factoring goes to the menu's RSA "Dechiffrieren"; Ctrl+Z in
    // the Klartext pane brings back what it held.
    void rsaUebernehmenUndRueckgaengig()
    {
        Verschluessele(Deutscher, "MI_RSAChiffre", QStringLiteral("5,299"));
        const QString vorher = QStringLiteral("Notizen vor dem Knacken\n");
        form->M_Klar->SetzeText(vorher);
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        fenster->E_RSASchluessel->setText(QStringLiteral("5,299"));
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("RSA durch Faktorisieren")));
        QSignalSpy ausgefuehrt(form.get(), &TForm1::BefehlAusgefuehrt);
        QTest::mouseClick(fenster->B_Uebernehmen, Qt::LeftButton);
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
        QCOMPARE(ausgefuehrt.size(), 1);
        QCOMPARE(ausgefuehrt[0][1].toString(), QStringLiteral("53,299"));
        QCOMPARE(Zeilen(form->M_Klar->Zeilen()),
                 Dechiffriert(*form->M_Code, Chiffrierart::RSA, QStringLiteral("53,299")));
        form->M_Klar->setFocus();
        QTest::keyClick(form->M_Klar, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->M_Klar->Text(), vorher);
    }

    // A key that cannot be attacked, or no pair of numbers, ends in the error box.
    void rsaSchluesselAbgelehnt_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("p = q") << "5,289"
                               << "Quadrat der Primzahl 17 (p = q)";
        QTest::newRow("keine Zahl") << "x,299"
                                    << "'x' is not a valid integer value";
    }
    void rsaSchluesselAbgelehnt()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, meldung);
        Verschluessele(Deutscher, "MI_RSAChiffre", QStringLiteral("5,299"));
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        fenster->E_RSASchluessel->setText(schluessel);
        fenster->CB_Methode->setCurrentIndex(
            fenster->CB_Methode->findText(QStringLiteral("RSA durch Faktorisieren")));
        QSignalSpy fertig(fenster, &TKnackfenster::Fertig);
        QTest::mouseClick(fenster->B_Knacken, Qt::LeftButton);
        if (!fenster->Laeuft() && fertig.isEmpty())
            QTRY_VERIFY(!Boxen().isEmpty());
        else
            QVERIFY(fertig.wait(60000));
        QVERIFY2(!Boxen().isEmpty() && Boxen().front().contains(meldung),
                 qPrintable(Boxen().join(u'|')));
        QVERIFY(!fenster->B_Uebernehmen->isEnabled());
        QVERIFY(form->M_Klar->Zeilen().Anzahl() == 0);
    }

    // A text too short for a confident answer is marked so.
    void zuKurz()
    {
        Verschluessele(QStringLiteral("Hallo"), "MI_VigenereChiffre", QStringLiteral("AB"));
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Vigenère")));
        QVERIFY2(fenster->L_Ergebnis->text().contains(QStringLiteral("Ergebnis: zu kurz")),
                 qPrintable(fenster->L_Ergebnis->text()));
    }

    // The breaker runs on another thread with the pane's displayed lines, reports progress
    // into the bar while it runs, and stops at "Abbrechen".
    void abbrechen()
    {
        form->M_Code->SetzeText(QString(QStringLiteral("Xyzzy plugh ")).repeated(40));
        QVERIFY(form->M_Code->Zeilen().Anzahl() > 1);
        const std::vector<std::string> angezeigt = Zeilen(form->M_Code->Zeilen());

        struct Beobachtet
        {
            std::mutex sperre;
            std::vector<std::string> zeilen;
            QThread* faden = nullptr;
            int maxLaenge = 0;
        };
        auto beobachtet = std::make_shared<Beobachtet>();
        KnackfensterTest::SetzeKnacker(
            [beobachtet](const Zeilenliste& zeilen, Methode, const analyse::Optionen& optionen)
            {
                {
                    const std::lock_guard<std::mutex> halt(beobachtet->sperre);
                    beobachtet->faden = QThread::currentThread();
                    beobachtet->zeilen.clear();
                    for (int32_t i = 0; i < zeilen.Anzahl(); ++i)
                        beobachtet->zeilen.push_back(zeilen.Zeile(i));
                    beobachtet->maxLaenge = optionen.maxLaenge;
                }
                optionen.fortschritt(0.25);
                // Bounded only so that a broken cancel cannot hang the test run.
                for (int i = 0; i < 600000 && !optionen.abbrechen->load(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                analyse::Ergebnis ergebnis;
                ergebnis.methode = Methode::Vigenere;
                ergebnis.abgebrochen = optionen.abbrechen->load();
                return ergebnis;
            });

        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        fenster->CB_Methode->setCurrentText(QStringLiteral("Vigenère"));
        fenster->SE_Laenge->setValue(7);
        QSignalSpy fertig(fenster, &TKnackfenster::Fertig);
        QTest::mouseClick(fenster->B_Knacken, Qt::LeftButton);
        QVERIFY(fenster->Laeuft());
        QVERIFY(!fenster->B_Knacken->isEnabled());
        QVERIFY(fenster->B_Abbrechen->isEnabled());
        QVERIFY(!fenster->B_Uebernehmen->isEnabled());
        QTRY_COMPARE(fenster->PB_Fortschritt->value(), fenster->PB_Fortschritt->maximum() / 4);
        QVERIFY(fenster->Laeuft());

        QTest::mouseClick(fenster->B_Abbrechen, Qt::LeftButton);
        QVERIFY(fertig.wait(60000));
        QVERIFY(!fenster->Laeuft());
        QVERIFY2(fenster->L_Ergebnis->text().startsWith(QStringLiteral("Abgebrochen")),
                 qPrintable(fenster->L_Ergebnis->text()));
        QVERIFY(fenster->Ergebnis().abgebrochen);
        QVERIFY(fenster->B_Knacken->isEnabled());
        QVERIFY(!fenster->B_Abbrechen->isEnabled());
        QCOMPARE(fenster->T_Kandidaten->rowCount(), 0);
        QVERIFY(Boxen().isEmpty());

        const std::lock_guard<std::mutex> halt(beobachtet->sperre);
        QVERIFY(beobachtet->faden != nullptr);
        QVERIFY(beobachtet->faden != QThread::currentThread());
        QCOMPARE(beobachtet->zeilen, angezeigt);
        QCOMPARE(beobachtet->maxLaenge, 7);
    }

    // The real breaker on a long Vigenère text: the bar moves while it works, "Abbrechen"
    // stops it before its end, and the next run goes to the end.
    void abbrechenDesEchtenKnackers()
    {
        Verschluessele(Deutscher.repeated(6), "MI_VigenereChiffre", QStringLiteral("Kerze"));
        // Holds the breaker at its first report of progress until the flag is set, so that
        // the click cannot come after the end.
        auto gemeldet = std::make_shared<std::atomic<int>>(0);
        KnackfensterTest::SetzeKnacker(
            [gemeldet](const Zeilenliste& zeilen, Methode methode,
                       const analyse::Optionen& optionen)
            {
                analyse::Optionen gehalten = optionen;
                gehalten.fortschritt = [&optionen, gemeldet](double anteil)
                {
                    optionen.fortschritt(anteil);
                    if (anteil > 0 && anteil < 1 && gemeldet->fetch_add(1) == 0)
                        for (int i = 0; i < 600000 && !optionen.abbrechen->load(); ++i)
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                };
                return analyse::Knacke(zeilen, methode, gehalten);
            });
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        fenster->CB_Methode->setCurrentText(QStringLiteral("Vigenère"));
        QSignalSpy fertig(fenster, &TKnackfenster::Fertig);
        QTest::mouseClick(fenster->B_Knacken, Qt::LeftButton);
        QTRY_VERIFY(fenster->PB_Fortschritt->value() > 0);
        QVERIFY(fenster->Laeuft());
        QTest::mouseClick(fenster->B_Abbrechen, Qt::LeftButton);
        QVERIFY(fertig.wait(60000));
        QVERIFY(fenster->Ergebnis().abgebrochen);
        QVERIFY(fenster->PB_Fortschritt->value() < fenster->PB_Fortschritt->maximum());
        QVERIFY2(fenster->L_Ergebnis->text().startsWith(QStringLiteral("Abgebrochen")),
                 qPrintable(fenster->L_Ergebnis->text()));

        KnackfensterTest::SetzeKnacker({});
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Vigenère")));
        QVERIFY(!fenster->Ergebnis().abgebrochen);
        QCOMPARE(fenster->PB_Fortschritt->value(), fenster->PB_Fortschritt->maximum());
        QCOMPARE(fenster->T_Kandidaten->item(0, 0)->text(), QStringLiteral("KERZE"));
        QVERIFY(Boxen().isEmpty());
    }

    // "Abbrechen" during the real recognition of a long text: the window stops waiting at
    // once, and neither then nor when the breaker's thread has wound down does it show
    // "sicher"; the next run, left to finish, is sure of the same text.
    void abbrechenZeigtNieSicher()
    {
        Verschluessele(Deutscher.repeated(300), "MI_CaesarChiffre", QStringLiteral("3"));
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        fenster->CB_Methode->setCurrentText(QStringLiteral("Automatisch erkennen"));
        QSignalSpy fertig(fenster, &TKnackfenster::Fertig);
        QTest::mouseClick(fenster->B_Knacken, Qt::LeftButton);
        QVERIFY(fenster->Laeuft());
        QTest::mouseClick(fenster->B_Abbrechen, Qt::LeftButton);
        QVERIFY(!fenster->Laeuft());
        QVERIFY(fenster->B_Knacken->isEnabled());
        QVERIFY(fenster->Ergebnis().abgebrochen);
        QVERIFY2(fenster->L_Ergebnis->text().startsWith(QStringLiteral("Abgebrochen")),
                 qPrintable(fenster->L_Ergebnis->text()));
        QVERIFY(fertig.wait(60000));
        // Whatever the cancelled thread still hands back is not shown.
        QTest::qWait(500);
        QVERIFY2(!fenster->L_Ergebnis->text().contains(QStringLiteral("sicher")),
                 qPrintable(fenster->L_Ergebnis->text()));
        QCOMPARE(fenster->T_Kandidaten->rowCount(), 0);

        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Automatisch erkennen")));
        QVERIFY2(fenster->L_Ergebnis->text().contains(QStringLiteral("Ergebnis: sicher")),
                 qPrintable(fenster->L_Ergebnis->text()));
        QVERIFY(fenster->L_Ergebnis->text().contains(QStringLiteral("entschlüsselt ganz")));
        QCOMPARE(fenster->T_Kandidaten->item(0, 0)->text(), QStringLiteral("3"));
        QVERIFY(Boxen().isEmpty());
    }

    // A run still going when its window closes, or the main window goes, is stopped, not
    // left to its own devices.
    void schliessenWaehrendDesLaufs_data()
    {
        QTest::addColumn<bool>("hauptfenster");
        QTest::newRow("Schließen of the breaker window") << false;
        QTest::newRow("the main window goes") << true;
    }

    void schliessenWaehrendDesLaufs()
    {
        QFETCH(bool, hauptfenster);
        auto angefangen = std::make_shared<std::atomic<bool>>(false);
        auto gestoppt = std::make_shared<std::atomic<bool>>(false);
        KnackfensterTest::SetzeKnacker(
            [angefangen, gestoppt](const Zeilenliste&, Methode, const analyse::Optionen& optionen)
            {
                angefangen->store(true);
                for (int i = 0; i < 600000 && !optionen.abbrechen->load(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                gestoppt->store(optionen.abbrechen->load());
                return analyse::Ergebnis{};
            });
        form->M_Code->SetzeText(QStringLiteral("abc"));
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QTest::mouseClick(fenster->B_Knacken, Qt::LeftButton);
        QTRY_VERIFY(angefangen->load());
        if (hauptfenster)
        {
            form.reset();
            QVERIFY(gestoppt->load());
            return;
        }
        QTest::mouseClick(fenster->B_Schliessen, Qt::LeftButton);
        QVERIFY(!fenster->isVisible());
        QTRY_VERIFY(!fenster->Laeuft());
        QVERIFY(gestoppt->load());
    }

    void fehlerDesKnackers()
    {
        KnackfensterTest::SetzeKnacker(
            [](const Zeilenliste&, Methode, const analyse::Optionen&) -> analyse::Ergebnis
            { throw ChiffreFehler("Kaputt"); });
        form->M_Code->SetzeText(QStringLiteral("abc"));
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Caesar")));
        QCOMPARE(Boxen(), QStringList{"Kaputt."});
        QVERIFY(fenster->B_Knacken->isEnabled());
        QVERIFY(!fenster->B_Uebernehmen->isEnabled());
    }

    // Vigenère and Schleppnetz show their evidence per key length; the monoalphabetic
    // ciphers have none.
    void laengenbelege_data()
    {
        QTest::addColumn<int>("methode");
        QTest::newRow("Vigenère") << int(Methode::Vigenere);
        QTest::newRow("Schleppnetz") << int(Methode::Schleppnetz);
        QTest::newRow("Caesar") << int(Methode::Caesar);
    }

    void laengenbelege()
    {
        QFETCH(int, methode);
        const auto art = static_cast<Methode>(methode);
        const std::vector<analyse::Laengenbeleg> laengen = {
            {1, 0.041, 0, -3.2}, {2, 0.043, 1, -3.1}, {3, 0.074, 6, -2.3}, {4, 0.042, 0, NAN}};
        KnackfensterTest::SetzeKnacker(
            Antwortet(art, art == Methode::Caesar ? "3" : "ABC", laengen));
        form->M_Code->SetzeText(Deutscher);
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Automatisch erkennen")));
        QCOMPARE(fenster->V_Laengen->isVisible(), art != Methode::Caesar);
        if (art == Methode::Caesar)
            return;

        const QList<QAbstractSeries*> reihen = fenster->V_Laengen->chart()->series();
        if (art == Methode::Vigenere)
        {
            // Index bars per length, the two reference levels and the Kasiski counts.
            auto* balken = qobject_cast<QBarSeries*>(reihen.value(0));
            QVERIFY(balken);
            QBarSet* index = balken->barSets().value(0);
            QVERIFY(index);
            QCOMPARE(index->count(), 4);
            for (int i = 0; i < 4; ++i)
                QCOMPARE(index->at(i), laengen[std::size_t(i)].koinzidenz);
            // The chosen length stands out.
            QCOMPARE(index->selectedBars(), QList<int>{2});
            auto* kasiski = qobject_cast<QLineSeries*>(reihen.value(3));
            QVERIFY(kasiski);
            QCOMPARE(kasiski->count(), 4);
            QCOMPARE(kasiski->at(2), QPointF(2, 6));
            // The breaker's score per length, a length not tried left out, the chosen marked.
            auto* bewertung = qobject_cast<QLineSeries*>(reihen.value(4));
            QVERIFY(bewertung);
            QCOMPARE(bewertung->points(),
                     (QList<QPointF>{QPointF(0, -3.2), QPointF(1, -3.1), QPointF(2, -2.3)}));
            auto* gewaehlt = qobject_cast<QXYSeries*>(reihen.value(5));
            QVERIFY(gewaehlt);
            QCOMPARE(gewaehlt->points(), QList<QPointF>{QPointF(2, -2.3)});
        }
        else
        {
            // The lengths tried, scored; a length not tried leaves a gap.
            auto* linie = qobject_cast<QLineSeries*>(reihen.value(0));
            QVERIFY(linie);
            QCOMPARE(linie->points(),
                     (QList<QPointF>{QPointF(0, -3.2), QPointF(1, -3.1), QPointF(2, -2.3)}));
            auto* gewaehlt = qobject_cast<QXYSeries*>(reihen.value(1));
            QVERIFY(gewaehlt);
            QCOMPARE(gewaehlt->points(), QList<QPointF>{QPointF(2, -2.3)});
        }
    }

    // On a short text the columns' index may peak at a wrong length; the chart also carries
    // the breaker's score per length, whose highest point is the length it chose, marked,
    // and says so to a screen reader.
    void bewertungJeLaenge_data()
    {
        QTest::addColumn<QString>("klartext");
        QTest::addColumn<QString>("menuepunkt");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("methode");
        QTest::addColumn<int>("art");
        QTest::newRow("Vigenère, 35 letters") << "Morgen frueh treffen wir uns am alten Turm."
                                              << "MI_VigenereChiffre"
                                              << "GEHEIM"
                                              << "Vigenère" << int(Chiffrierart::Vigenere);
        QTest::newRow("Vigenère, two lines") << Deutscher << "MI_VigenereChiffre"
                                             << "KEYWORD"
                                             << "Vigenère" << int(Chiffrierart::Vigenere);
        QTest::newRow("Schleppnetz") << Deutscher << "MI_SchleppnetzChiffre"
                                     << "ABEND"
                                     << "Schleppnetz" << int(Chiffrierart::Schleppnetz);
    }

    void bewertungJeLaenge()
    {
        QFETCH(QString, klartext);
        QFETCH(QString, menuepunkt);
        QFETCH(QString, schluessel);
        QFETCH(QString, methode);
        QFETCH(int, art);
        Verschluessele(klartext, menuepunkt.toLatin1().constData(), schluessel);
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, methode));
        // Schleppnetz keys may differ and still decrypt alike; the length is what is charted.
        QCOMPARE(fenster->E_Schluessel->text().size(), schluessel.size());
        QCOMPARE(Dechiffriert(*form->M_Code, Chiffrierart(art), fenster->E_Schluessel->text()),
                 Dechiffriert(*form->M_Code, Chiffrierart(art), schluessel));
        QVERIFY(fenster->V_Laengen->isVisible());

        QLineSeries* bewertung = nullptr;
        QXYSeries* gewaehlt = nullptr;
        for (QAbstractSeries* reihe : fenster->V_Laengen->chart()->series())
        {
            if (reihe->name().startsWith(QStringLiteral("Bewertung")))
                bewertung = qobject_cast<QLineSeries*>(reihe);
            if (reihe->name().startsWith(QStringLiteral("gewählte Länge")))
                gewaehlt = qobject_cast<QXYSeries*>(reihe);
        }
        QVERIFY(bewertung && gewaehlt);
        QCOMPARE(bewertung->count(), fenster->SE_Laenge->value());
        const QList<QPointF> punkte = bewertung->points();
        const auto hoechster =
            std::max_element(punkte.begin(), punkte.end(),
                             [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        QCOMPARE(hoechster->x(), double(schluessel.size() - 1));
        QCOMPARE(gewaehlt->points(), QList<QPointF>{*hoechster});
        // The legend names the score and the mark.
        QStringList namen;
        for (QLegendMarker* marke : fenster->V_Laengen->chart()->legend()->markers())
            namen.append(marke->label());
        QVERIFY2(namen.contains(bewertung->name()) && namen.contains(gewaehlt->name()),
                 qPrintable(namen.join(u'|')));
        QTRY_VERIFY(fenster->V_Laengen->chart()->plotArea().height() > 0);
        QVERIFY(AchsentitelPassen(*fenster->V_Laengen->chart()));
        const QString beschreibung = fenster->V_Laengen->accessibleDescription();
        QVERIFY2(beschreibung.contains(
                     QStringLiteral("Gewählt: Länge %1, Bewertung").arg(schluessel.size())),
                 qPrintable(beschreibung));
    }

    // The key-length charts keep every axis title and label whole at the window's size and
    // down to its smallest, also with the rows an undecided Schleppnetz key letter adds.
    // Every lesson shows all it has without scrolling in a window of the size it asks for
    // and in a large one, and shows nothing cut as small as the window lets itself be made:
    // the candidates take the height of their rows, the lesson below them the rest.
    void lektionenHabenPlatz_data()
    {
        QTest::addColumn<QString>("klartext");
        QTest::addColumn<QString>("menuepunkt");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<int>("methode");
        QTest::addColumn<QString>("rsa");
        QTest::addColumn<int>("groesse");
        const struct
        {
            const char* name;
            QString klartext;
            const char* menuepunkt;
            const char* schluessel;
            Methode methode;
            const char* rsa;
        } lektionen[] = {
            {"Caesar", Deutscher, "MI_CaesarChiffre", "7", Methode::Unbekannt, ""},
            {"Schlüsselwort", Deutscher, "MI_SchluesselwortChiffre", "GEHEIMNIS",
             Methode::Schluesselwort, ""},
            {"Vigenère", Deutscher, "MI_VigenereChiffre", "KEYWORD", Methode::Unbekannt, ""},
            {"Schleppnetz, unentschieden", QString::fromLatin1(kWer), "MI_SchleppnetzChiffre",
             "KUH", Methode::Schleppnetz, ""},
            {"beliebiges Alphabet", Deutscher, "MI_SchluesselwortChiffre",
             "QWERTZUIOPASDFGHJKLYXCVBNM", Methode::Substitution, ""},
            {"RSA mit Wörterbuch", Deutscher, "MI_RSAChiffre", "5,299", Methode::RSAWoerterbuch,
             "5,299"},
            {"RSA durch Faktorisieren", Deutscher, "MI_RSAChiffre", "5,299", Methode::RSAFaktoren,
             "5,299"},
            {"RSA ohne Schlüssel", Karte(), "MI_RSAChiffre", "65537,2146654199", Methode::Unbekannt,
             ""},
        };
        const char* const groessen[] = {"as asked for", "smallest", "1600x1000"};
        for (const auto& l : lektionen)
            for (int g = 0; g < 3; ++g)
                QTest::addRow("%s, %s", l.name, groessen[g])
                    << l.klartext << l.menuepunkt << l.schluessel << int(l.methode)
                    << QString::fromLatin1(l.rsa) << g;
    }

    void lektionenHabenPlatz()
    {
        QFETCH(QString, klartext);
        QFETCH(QString, menuepunkt);
        QFETCH(QString, schluessel);
        QFETCH(int, methode);
        QFETCH(QString, rsa);
        QFETCH(int, groesse);
        Verschluessele(klartext, menuepunkt.toLatin1().constData(), schluessel);
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        fenster->E_RSASchluessel->setText(rsa);
        QVERIFY(KnackeBisFertig(
            *fenster, fenster->CB_Methode->itemText(fenster->CB_Methode->findData(methode))));
        QVERIFY(!fenster->Ergebnis().kandidaten.empty());
        const QFontMetrics masse = fenster->fontMetrics();
        if (groesse == 0)
            fenster->resize(masse.averageCharWidth() * 130, masse.height() * 62);
        else if (groesse == 1)
        {
            fenster->resize(1, 1);
            QTRY_COMPARE(fenster->size(), fenster->minimumSize().expandedTo(QSize(1, 1)));
        }
        else
            fenster->resize(1600, 1000);
        QTest::qWait(50);
        QCoreApplication::processEvents();
        const QString wo =
            QStringLiteral("window %1x%2").arg(fenster->width()).arg(fenster->height());
        if (const QByteArray fotos = qgetenv("KRYPTO_FOTOORDNER"); !fotos.isEmpty())
            // At the smallest the whole of what scrolls.
            (groesse == 1 ? fenster->findChild<QWidget*>(QStringLiteral("W_Inhalt"))->grab()
                          : fenster->grab())
                .save(QString::fromLocal8Bit(fotos) + u'/' +
                      QString::fromUtf8(QTest::currentDataTag())
                          .replace(QStringLiteral(", "), QStringLiteral("-"))
                          .replace(u' ', u'_') +
                      QStringLiteral(".png"));

        // Scrolled only where the window is smaller than what must show.
        auto* rolle = fenster->findChild<QScrollArea*>(QStringLiteral("SA_Inhalt"));
        QVERIFY(rolle);
        if (groesse != 1)
        {
            QVERIFY2(rolle->verticalScrollBar()->maximum() == 0,
                     qPrintable(QStringLiteral("%1: scrolls by %2 px")
                                    .arg(wo)
                                    .arg(rolle->verticalScrollBar()->maximum())));
            QCOMPARE(rolle->horizontalScrollBar()->maximum(), 0);
        }
        // The candidates as tall as their rows, up to five.
        const QTableWidget& kandidaten = *fenster->T_Kandidaten;
        int zeilen = kandidaten.horizontalHeader()->height() + 2 * kandidaten.frameWidth();
        for (int z = 0; z < std::min(kandidaten.rowCount(), 5); ++z)
            zeilen += kandidaten.rowHeight(z);
        QVERIFY2(std::abs(kandidaten.height() - zeilen) <= 2,
                 qPrintable(QStringLiteral("%1: candidates %2 px high, their %3 rows %4 px")
                                .arg(wo)
                                .arg(kandidaten.height())
                                .arg(kandidaten.rowCount())
                                .arg(zeilen)));
        // No empty band below them: the splitter's share is the table's height.
        auto* teiler = fenster->findChild<QSplitter*>(QStringLiteral("S_Teiler"));
        QVERIFY(teiler);
        QCOMPARE(teiler->sizes().front(), kandidaten.height());
        // Every label whole: wrapped ones as tall as their text, the others as wide.
        for (const QLabel* beschriftung : fenster->findChildren<QLabel*>())
        {
            if (!beschriftung->isVisibleTo(fenster) || beschriftung->text().isEmpty())
                continue;
            const QString name =
                QStringLiteral("%1: label %2 \"%3\"")
                    .arg(wo, beschriftung->objectName(), beschriftung->text().left(40));
            if (beschriftung->wordWrap())
                QVERIFY2(beschriftung->height() >=
                             beschriftung->heightForWidth(beschriftung->width()),
                         qPrintable(name));
            else
                QVERIFY2(beschriftung->width() >= beschriftung->sizeHint().width() &&
                             beschriftung->height() >= beschriftung->sizeHint().height(),
                         qPrintable(name));
        }
        for (const QAbstractButton* knopf : fenster->findChildren<QAbstractButton*>())
            if (knopf->isVisibleTo(fenster) && !knopf->text().isEmpty())
                QVERIFY2(knopf->width() >= knopf->minimumSizeHint().width(),
                         qPrintable(wo + QStringLiteral(": button ") + knopf->text()));
        // The key columns and the lesson's table whole, the preview as tall as five lines.
        for (int s = 0; s < 3; ++s)
            QVERIFY2(
                kandidaten.horizontalHeader()->sectionSize(s) >=
                    std::max(
                        kandidaten.horizontalHeader()->sectionSizeHint(s),
                        static_cast<const QAbstractItemView&>(kandidaten).sizeHintForColumn(s)),
                qPrintable(wo + QStringLiteral(": column %1").arg(s)));
        if (fenster->RSA_Tafel->isVisible())
        {
            const QStringList schmal = ZuSchmal(*fenster->RSA_Tafel->T_RSATabelle);
            QVERIFY2(schmal.isEmpty(), qPrintable(wo + QStringLiteral(": ") + schmal.join(u'|')));
        }
        QVERIFY(fenster->M_Vorschau->height() >= masse.height() * 5);
        for (QChartView* ansicht : fenster->findChildren<QChartView*>())
        {
            if (!ansicht->isVisibleTo(fenster))
                continue;
            QTRY_VERIFY(ansicht->chart()->plotArea().height() > 0);
            QVERIFY2(AchsentitelPassen(*ansicht->chart()), qPrintable(wo));
            const QStringList gekuerzt = Gekuerzt(*ansicht->chart());
            QVERIFY2(gekuerzt.isEmpty(),
                     qPrintable(wo + QStringLiteral(": ") + gekuerzt.join(u'|')));
        }
    }

    void achsenHabenPlatz_data()
    {
        QTest::addColumn<QString>("klartext");
        QTest::addColumn<QString>("menuepunkt");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("methode");
        QTest::addColumn<bool>("kleinste");
        QTest::addColumn<int>("laengen");
        const struct
        {
            const char* name;
            QString klartext;
            const char* menuepunkt;
            const char* schluessel;
            const char* methode;
        } diagramme[] = {
            {"Vigenère", Deutscher, "MI_VigenereChiffre", "KEYWORD", "Vigenère"},
            {"Schleppnetz, undecided", QString::fromLatin1(kWer), "MI_SchleppnetzChiffre", "KUH",
             "Schleppnetz"},
        };
        for (const auto& d : diagramme)
            for (const int laengen : {20, 40})
                for (const bool kleinste : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, lengths to %2, %3")
                                                 .arg(QString::fromUtf8(d.name))
                                                 .arg(laengen)
                                                 .arg(kleinste ? QStringLiteral("smallest window")
                                                               : QStringLiteral("as opened"))))
                        << d.klartext << d.menuepunkt << d.schluessel
                        << QString::fromUtf8(d.methode) << kleinste << laengen;
    }

    void achsenHabenPlatz()
    {
        QFETCH(QString, klartext);
        QFETCH(QString, menuepunkt);
        QFETCH(QString, schluessel);
        QFETCH(QString, methode);
        QFETCH(bool, kleinste);
        QFETCH(int, laengen);
        Verschluessele(klartext, menuepunkt.toLatin1().constData(), schluessel);
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        fenster->SE_Laenge->setValue(laengen);
        QVERIFY(KnackeBisFertig(*fenster, methode));
        QVERIFY(fenster->V_Laengen->isVisible());
        if (kleinste)
        {
            // As small as the window lets itself be made.
            fenster->resize(1, 1);
            QTRY_COMPARE(fenster->size(), fenster->minimumSize().expandedTo(QSize(1, 1)));
        }
        QChart& diagramm = *fenster->V_Laengen->chart();
        QTRY_VERIFY(diagramm.plotArea().height() > 0);
        QCoreApplication::processEvents();
        QVERIFY2(AchsentitelPassen(diagramm), qPrintable(QStringLiteral("window %1x%2, chart %3x%4")
                                                             .arg(fenster->width())
                                                             .arg(fenster->height())
                                                             .arg(fenster->V_Laengen->width())
                                                             .arg(fenster->V_Laengen->height())));
    }

    // An edited key letter decrypts again at once, and "Übernehmen" runs the cipher's own
    // Dechiffrieren command with the key in the field.
    void schluesselAendernUndUebernehmen_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("menuepunkt");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("geaendert");
        QTest::newRow("Caesar") << int(Chiffrierart::Caesar) << "MI_CaesarChiffre"
                                << "3"
                                << "4";
        QTest::newRow("Schlüsselwort")
            << int(Chiffrierart::Schluesselwort) << "MI_SchluesselwortChiffre"
            << "GEHEIM"
            << "GEHEIN";
        QTest::newRow("Vigenère") << int(Chiffrierart::Vigenere) << "MI_VigenereChiffre"
                                  << "KEYWORD"
                                  << "KEXWORD";
        QTest::newRow("Schleppnetz") << int(Chiffrierart::Schleppnetz) << "MI_SchleppnetzChiffre"
                                     << "LANG"
                                     << "LUNG";
    }

    void schluesselAendernUndUebernehmen()
    {
        QFETCH(int, art);
        QFETCH(QString, menuepunkt);
        QFETCH(QString, schluessel);
        QFETCH(QString, geaendert);
        const auto chiffre = static_cast<Chiffrierart>(art);
        Verschluessele(Deutscher, menuepunkt.toLatin1().constData(), schluessel);
        KnackfensterTest::SetzeKnacker(
            Antwortet(AlsMethode(chiffre), schluessel.toLatin1().toStdString()));
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Automatisch erkennen")));
        QCOMPARE(fenster->E_Schluessel->text(), schluessel);
        QCOMPARE(fenster->M_Vorschau->toPlainText(),
                 Verbunden(Dechiffriert(*form->M_Code, chiffre, schluessel)));
        QCOMPARE(fenster->L_Alphabet->text(),
                 chiffre == Chiffrierart::Schluesselwort
                     ? QString::fromLatin1(BildeSchluesselalphabet(schluessel.toStdString()))
                     : QStringLiteral("–"));

        // One letter changed by keys: the preview follows without any further step.
        const qsizetype stelle = [&]
        {
            qsizetype i = 0;
            while (schluessel[i] == geaendert[i])
                ++i;
            return i;
        }();
        fenster->E_Schluessel->setFocus();
        fenster->E_Schluessel->setCursorPosition(int(stelle));
        QTest::keyClick(fenster->E_Schluessel, Qt::Key_Delete);
        QTest::keyClicks(fenster->E_Schluessel, geaendert.mid(stelle, 1));
        QCOMPARE(fenster->E_Schluessel->text(), geaendert);
        QCOMPARE(fenster->M_Vorschau->toPlainText(),
                 Verbunden(Dechiffriert(*form->M_Code, chiffre, geaendert)));
        if (chiffre == Chiffrierart::Schluesselwort)
            QCOMPARE(fenster->L_Alphabet->text(),
                     QString::fromLatin1(BildeSchluesselalphabet(geaendert.toStdString())));

        QSignalSpy ausgefuehrt(form.get(), &TForm1::BefehlAusgefuehrt);
        QTest::mouseClick(fenster->B_Uebernehmen, Qt::LeftButton);
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
        QCOMPARE(ausgefuehrt.size(), 1);
        QCOMPARE(ausgefuehrt[0][1].toString(), geaendert);
        QCOMPARE(Zeilen(form->M_Klar->Zeilen()), Dechiffriert(*form->M_Code, chiffre, geaendert));
        EingabeTest::SetzeNaechsteAntworten({});
        QVERIFY(EingabeTest::Aufrufe().empty());
    }

    // "Wer kommt" and "Der kommt" read alike: the first key letter decides that one
    // character only. The window marks it in the plaintext, offers its letters as buttons,
    // and one click switches the key letter, the preview and what "Übernehmen" runs.
    void schleppnetzBuchstabeWechseln()
    {
        Verschluessele(QString::fromLatin1(kWer), "MI_SchleppnetzChiffre", QStringLiteral("KUH"));
        const QString vorher = QStringLiteral("Notizen vor dem Knacken\n");
        form->M_Klar->SetzeText(vorher);
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Schleppnetz")));
        const analyse::Ergebnis& e = fenster->Ergebnis();
        QCOMPARE(e.methode, Methode::Schleppnetz);
        QVERIFY(!e.plaetze.empty());
        const analyse::Schluesselplatz& erster = e.plaetze.front();
        QVERIFY(erster.Unentschieden());
        QCOMPARE(erster.stellen, (std::vector<analyse::Textstelle>{{0, 0}}));
        QVERIFY2(fenster->L_Ergebnis->text().contains(QStringLiteral("Ergebnis: unsicher")),
                 qPrintable(fenster->L_Ergebnis->text()));

        // The character the first key letter decides is marked, and named for a screen reader.
        QVERIFY(fenster->W_Plaetze->isVisible());
        const QList<QTextEdit::ExtraSelection> marken = fenster->M_Vorschau->extraSelections();
        QVERIFY(!marken.isEmpty());
        QCOMPARE(marken.front().cursor.selectionStart(), 0);
        QCOMPARE(marken.front().cursor.selectionEnd(), 1);
        QVERIFY(marken.front().format.background().color().isValid());
        QVERIFY2(fenster->M_Vorschau->accessibleDescription().contains(
                     QStringLiteral("Schlüsselbuchstabe 1")),
                 qPrintable(fenster->M_Vorschau->accessibleDescription()));

        const QString alt = fenster->E_Schluessel->text();
        const QChar ziel =
            alt[0] == u'K' ? QChar::fromLatin1(erster.buchstaben[1].buchstabe) : QChar(u'K');
        auto* knopf = fenster->findChild<QToolButton*>(QStringLiteral("B_Platz1_") + ziel);
        QVERIFY(knopf);
        QVERIFY(!knopf->accessibleName().isEmpty());
        QVERIFY(knopf->isEnabled());
        const QString vorschauVorher = fenster->M_Vorschau->toPlainText();
        QTest::mouseClick(knopf, Qt::LeftButton);
        const QString neu = ziel + alt.mid(1);
        QCOMPARE(fenster->E_Schluessel->text(), neu);
        QVERIFY(knopf->isChecked());
        QCOMPARE(fenster->M_Vorschau->toPlainText(),
                 Verbunden(Dechiffriert(*form->M_Code, Chiffrierart::Schleppnetz, neu)));
        QVERIFY(fenster->M_Vorschau->toPlainText() != vorschauVorher);
        QVERIFY(!fenster->M_Vorschau->extraSelections().isEmpty());

        QSignalSpy ausgefuehrt(form.get(), &TForm1::BefehlAusgefuehrt);
        QTest::mouseClick(fenster->B_Uebernehmen, Qt::LeftButton);
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
        QCOMPARE(ausgefuehrt.size(), 1);
        QCOMPARE(ausgefuehrt[0][1].toString(), neu);
        QCOMPARE(Zeilen(form->M_Klar->Zeilen()),
                 Dechiffriert(*form->M_Code, Chiffrierart::Schleppnetz, neu));
        form->M_Klar->setFocus();
        QTest::keyClick(form->M_Klar, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->M_Klar->Text(), vorher);
    }

    // "ZEBRA" and "ZEBAA" decrypt this text alike: the window says that the fourth key letter
    // decides nothing; a key of another length in the field shows no marks.
    void schleppnetzFreierBuchstabe()
    {
        Verschluessele(QString::fromLatin1(kWer), "MI_SchleppnetzChiffre", QStringLiteral("ZEBRA"));
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Schleppnetz")));
        QCOMPARE(fenster->E_Schluessel->text(), QStringLiteral("ZEBAA"));
        QVERIFY(fenster->L_Gleichwertig->isVisible());
        QVERIFY2(fenster->L_Gleichwertig->text().contains(
                     QStringLiteral("Schlüsselbuchstabe 4 entscheidet kein Zeichen")),
                 qPrintable(fenster->L_Gleichwertig->text()));
        fenster->E_Schluessel->setText(QStringLiteral("ZEB"));
        QVERIFY(fenster->M_Vorschau->extraSelections().isEmpty());
    }

    // The real breaker's key through "Übernehmen" is one command like any other: Ctrl+Z in
    // the Klartext pane brings back what it held, Ctrl+Shift+Z the plaintext again.
    void uebernehmenUndRueckgaengig()
    {
        Verschluessele(Deutscher, "MI_VigenereChiffre", QStringLiteral("Kerze"));
        const QString vorher = QStringLiteral("Notizen vor dem Knacken\n");
        form->M_Klar->SetzeText(vorher);
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Automatisch erkennen")));
        const std::vector<std::string> klartext =
            Dechiffriert(*form->M_Code, Chiffrierart::Vigenere, QStringLiteral("KERZE"));

        QTest::mouseClick(fenster->B_Uebernehmen, Qt::LeftButton);
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
        QCOMPARE(Zeilen(form->M_Klar->Zeilen()), klartext);

        form->M_Klar->setFocus();
        QTest::keyClick(form->M_Klar, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->M_Klar->Text(), vorher);
        QTest::keyClick(form->M_Klar, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Zeilen(form->M_Klar->Zeilen()), klartext);
    }

    // Each button and named field of both windows has its own access key; Alt with it
    // presses the button or goes to the field.
    void zugriffstasten()
    {
        KnackfensterTest::SetzeKnacker(Antwortet(Methode::Caesar, "3"));
        form->M_Code->SetzeText(Deutscher);
        const QList<QWidget*> fenster = {Haeufigkeit(), Knacken()};
        for (QWidget* f : fenster)
        {
            QVERIFY(f);
            QStringList texte;
            for (QWidget* teil : f->findChildren<QWidget*>())
                if (teil->window() != f)
                    continue;
                else if (auto* knopf = qobject_cast<QAbstractButton*>(teil);
                         knopf && !knopf->text().isEmpty())
                    texte.append(knopf->text());
                else if (auto* name = qobject_cast<QLabel*>(teil); name && name->buddy())
                {
                    // Only a field the keyboard goes to takes its label's key.
                    if (name->buddy()->focusPolicy() & Qt::TabFocus)
                        texte.append(name->text());
                    else
                        QVERIFY2(!name->text().contains(u'&'), qPrintable(name->text()));
                }
            QSet<QChar> tasten;
            for (const QString& text : texte)
            {
                const qsizetype stelle = text.indexOf(u'&');
                QVERIFY2(stelle >= 0 && stelle + 1 < text.size(), qPrintable(text));
                tasten.insert(text[stelle + 1].toUpper());
            }
            QCOMPARE(tasten.size(), texte.size());
            QVERIFY(texte.size() >= 4);
        }

        // The save dialog the frequency window owns keeps the keys it comes with.
        auto knopftexte = [](const QWidget& w)
        {
            QStringList texte;
            for (const QAbstractButton* knopf : w.findChildren<QAbstractButton*>())
                texte.append(knopf->text());
            return texte;
        };
        const Dateidialog frisch(nullptr, QFileDialog::AcceptSave);
        QCOMPARE(knopftexte(*static_cast<THaeufigkeitsfenster*>(fenster[0])->sd_diagramm),
                 knopftexte(frisch));

        auto* knacken = static_cast<TKnackfenster*>(fenster[1]);
        QApplication::setActiveWindow(knacken);
        QVERIFY(QTest::qWaitForWindowActive(knacken));
        auto taste = [](const QString& text)
        { return Qt::Key(Qt::Key_A + (text[text.indexOf(u'&') + 1].toUpper().unicode() - u'A')); };
        QSignalSpy fertig(knacken, &TKnackfenster::Fertig);
        QTest::keyClick(knacken, taste(knacken->B_Knacken->text()), Qt::AltModifier);
        QVERIFY(fertig.wait(60000));
        QCOMPARE(knacken->E_Schluessel->text(), QStringLiteral("3"));
        QLabel* name = nullptr;
        for (QLabel* l : knacken->findChildren<QLabel*>())
            if (l->buddy() == knacken->E_Schluessel)
                name = l;
        QVERIFY(name);
        knacken->B_Knacken->setFocus();
        QTest::keyClick(knacken, taste(name->text()), Qt::AltModifier);
        QTRY_VERIFY(knacken->E_Schluessel->hasFocus());
    }

    // A key the command would refuse is not offered to it.
    void ungueltigerSchluessel_data()
    {
        QTest::addColumn<int>("methode");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("eingabe");
        QTest::newRow("Caesar, no number") << int(Methode::Caesar) << "3"
                                           << "x";
        QTest::newRow("Vigenère, empty") << int(Methode::Vigenere) << "ABC"
                                         << "";
    }

    void ungueltigerSchluessel()
    {
        QFETCH(int, methode);
        QFETCH(QString, schluessel);
        QFETCH(QString, eingabe);
        KnackfensterTest::SetzeKnacker(
            Antwortet(static_cast<Methode>(methode), schluessel.toStdString()));
        form->M_Code->SetzeText(Deutscher);
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Automatisch erkennen")));
        QVERIFY(fenster->B_Uebernehmen->isEnabled());
        fenster->E_Schluessel->selectAll();
        QTest::keyClick(fenster->E_Schluessel, Qt::Key_Backspace);
        QTest::keyClicks(fenster->E_Schluessel, eingabe);
        QVERIFY(!fenster->B_Uebernehmen->isEnabled());
        QVERIFY(fenster->M_Vorschau->toPlainText().isEmpty());
        QVERIFY(Boxen().isEmpty());
    }

    // A second text with the same best key: its preview and score, not the first text's.
    void zweimalDerselbeSchluessel()
    {
        KnackfensterTest::SetzeKnacker(Antwortet(Methode::Caesar, "3"));
        form->M_Code->SetzeText(QStringLiteral("KHXWH DEHQG"));
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Automatisch erkennen")));
        QCOMPARE(fenster->M_Vorschau->toPlainText(), QStringLiteral("HEUTE ABEND"));
        const QString ersteBewertung = fenster->L_Bewertung->text();
        form->M_Code->SetzeText(QStringLiteral("ZLU WUHIIHQ XQV DP EDKQKRI"));
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Automatisch erkennen")));
        QCOMPARE(fenster->M_Vorschau->toPlainText(), QStringLiteral("WIR TREFFEN UNS AM BAHNHOF"));
        QVERIFY(fenster->L_Bewertung->text() != ersteBewertung);
        QVERIFY(!fenster->L_Ergebnis->text().contains(QStringLiteral("veraltet")));
    }

    // A Chiffretext changed after the break: the results say they are old, and "Übernehmen"
    // asks to break the new text instead of applying the old key to it.
    void geaenderterChiffretext()
    {
        KnackfensterTest::SetzeKnacker(Antwortet(Methode::Caesar, "3"));
        form->M_Code->SetzeText(QStringLiteral("KHXWH DEHQG"));
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Automatisch erkennen")));
        form->M_Code->SetzeText(QStringLiteral("ZLU WUHIIHQ XQV DP EDKQKRI"));
        QVERIFY2(fenster->L_Ergebnis->text().contains(QStringLiteral("veraltet")),
                 qPrintable(fenster->L_Ergebnis->text()));
        form->M_Klar->SetzeText(QStringLiteral("bleibt"));
        QSignalSpy ausgefuehrt(form.get(), &TForm1::BefehlAusgefuehrt);
        QString gefragt;
        BeimNaechstenDialog(this,
                            [&](QWidget* dialog)
                            {
                                auto* box = qobject_cast<QMessageBox*>(dialog);
                                QVERIFY(box);
                                gefragt = box->text();
                                box->reject();
                            });
        QTest::mouseClick(fenster->B_Uebernehmen, Qt::LeftButton);
        QVERIFY2(gefragt.contains(QStringLiteral("geändert")), qPrintable(gefragt));
        QCOMPARE(ausgefuehrt.count(), 0);
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("bleibt"));

        // "Neu knacken" breaks the new text.
        BeimNaechstenDialog(this,
                            [](QWidget* dialog)
                            {
                                auto* box = qobject_cast<QMessageBox*>(dialog);
                                QVERIFY(box && box->defaultButton());
                                box->defaultButton()->click();
                            });
        QSignalSpy fertig(fenster, &TKnackfenster::Fertig);
        QTest::mouseClick(fenster->B_Uebernehmen, Qt::LeftButton);
        QVERIFY(fertig.wait(10000));
        QCOMPARE(fenster->M_Vorschau->toPlainText(), QStringLiteral("WIR TREFFEN UNS AM BAHNHOF"));
        QVERIFY(!fenster->L_Ergebnis->text().contains(QStringLiteral("veraltet")));
    }

    // The keyword named with the dictionary word it came from, as krypto knacke does.
    void schluesselwortMitWort()
    {
        KnackfensterTest::SetzeKnacker(
            [](const Zeilenliste& zeilen, Methode, const analyse::Optionen&)
            {
                analyse::Ergebnis ergebnis;
                ergebnis.methode = Methode::Schluesselwort;
                analyse::Kandidat kandidat;
                kandidat.schluessel = "FAHRPLN";
                kandidat.wort = "FAHRPLAN";
                kandidat.alphabet = BildeSchluesselalphabet("FAHRPLN");
                kandidat.klartext =
                    analyse::Entschluessele(zeilen, Methode::Schluesselwort, kandidat.schluessel);
                ergebnis.kandidaten.push_back(kandidat);
                return ergebnis;
            });
        form->M_Code->SetzeText(QStringLiteral("FAHRPLAN"));
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Automatisch erkennen")));
        QVERIFY2(fenster->L_Ergebnis->text().contains(
                     QStringLiteral("Schlüsselwort FAHRPLN aus dem Wort FAHRPLAN")),
                 qPrintable(fenster->L_Ergebnis->text()));
        QCOMPARE(fenster->E_Schluessel->text(), QStringLiteral("FAHRPLN"));
    }

    // An empty pane: said so, not "unbekannt (erkannt)".
    void leererChiffretext()
    {
        form->M_Code->SetzeText(QString());
        TKnackfenster* fenster = Knacken();
        QVERIFY(fenster);
        QVERIFY(KnackeBisFertig(*fenster, QStringLiteral("Automatisch erkennen")));
        QVERIFY2(fenster->L_Ergebnis->text().startsWith(QStringLiteral("Nichts zu knacken")),
                 qPrintable(fenster->L_Ergebnis->text()));
        QVERIFY2(Boxen().isEmpty(), qPrintable(Boxen().join(u'|')));
    }
};

QTEST_MAIN(AnalyseTest)
#include "AnalyseTest.moc"
