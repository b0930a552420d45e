#include "Vergroesserung.h"

#include "Dialogplatz.h"
#include "Memo.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLegend>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

int stufe = 100;
// The application's font at 100 %, taken at the first step away from it.
QFont basisschrift;
bool basisschriftBekannt = false;

// On a window: the step its size was last set for.
constexpr const char* kStufe = "krypto_stufe";
// On a widget: its own font at 100 %. On a chart's part: its font at 100 %.
constexpr const char* kSchrift = "krypto_schrift";
constexpr const char* kFest = "krypto_fest";
// On a widget of a fixed area: its place at 100 %; on the area: its minimum size.
constexpr const char* kPlatz = "krypto_platz";
constexpr const char* kMindestens = "krypto_mindestens";

int Mal(int wert, int prozent)
{
    return static_cast<int>(std::lround(wert * prozent / 100.0));
}

QFont Skaliert(QFont schrift, int prozent)
{
    if (schrift.pointSizeF() > 0)
        schrift.setPointSizeF(schrift.pointSizeF() * prozent / 100.0);
    else if (schrift.pixelSize() > 0)
        schrift.setPixelSize(std::max(1, Mal(schrift.pixelSize(), prozent)));
    return schrift;
}

void Schrift(QWidget* widget, int prozent)
{
    const QVariant basis = widget->property(kSchrift);
    if (!basis.isValid())
        return;
    const QFont soll = Skaliert(basis.value<QFont>(), prozent);
    if (widget->font() != soll)
        widget->setFont(soll);
}

// The chart's texts have fonts of their own, taken from the application's font when the chart
// was made, at the step `jetzt`.
void Diagramm(QChartView* ansicht, int prozent, int jetzt)
{
    QChart* diagramm = ansicht->chart();
    if (!diagramm)
        return;
    // 100 % of a font at the step `jetzt`, kept once known.
    const auto basis = [jetzt](QObject* teil, const QVariantList& schriften)
    {
        if (!teil->property(kSchrift).isValid())
        {
            QVariantList bei100;
            for (const QVariant& schrift : schriften)
            {
                QFont f = schrift.value<QFont>();
                if (f.pointSizeF() > 0)
                    f.setPointSizeF(std::round(f.pointSizeF() * 100 / jetzt * 100) / 100);
                else if (f.pixelSize() > 0)
                    f.setPixelSize(std::max(1, Mal(f.pixelSize(), 10000 / jetzt)));
                bei100.append(f);
            }
            teil->setProperty(kSchrift, bei100);
        }
        return teil->property(kSchrift).toList();
    };
    const auto passe =
        [&](QObject* teil, const QFont& schrift, const std::function<void(const QFont&)>& setze)
    {
        const QFont soll = Skaliert(basis(teil, {schrift}).value(0).value<QFont>(), prozent);
        if (schrift != soll)
            setze(soll);
    };
    passe(diagramm, diagramm->titleFont(), [&](const QFont& f) { diagramm->setTitleFont(f); });
    if (QLegend* legende = diagramm->legend())
        passe(legende, legende->font(), [&](const QFont& f) { legende->setFont(f); });
    for (QAbstractAxis* achse : diagramm->axes())
    {
        // The two fonts of an axis.
        const QVariantList beide = basis(achse, {achse->labelsFont(), achse->titleFont()});
        const QFont beschriftung = Skaliert(beide.value(0).value<QFont>(), prozent);
        const QFont titel = Skaliert(beide.value(1).value<QFont>(), prozent);
        if (achse->labelsFont() != beschriftung)
            achse->setLabelsFont(beschriftung);
        if (achse->titleFont() != titel)
            achse->setTitleFont(titel);
    }
}

void Flaeche(QWidget* flaeche, int prozent)
{
    const QSize mindestens = flaeche->property(kMindestens).toSize();
    flaeche->setMinimumSize(Mal(mindestens.width(), prozent), Mal(mindestens.height(), prozent));
    for (QObject* kind : flaeche->children())
    {
        auto* widget = qobject_cast<QWidget*>(kind);
        if (!widget || widget->isWindow())
            continue;
        QVariant platz = widget->property(kPlatz);
        if (!platz.isValid())
        {
            platz = widget->geometry();
            widget->setProperty(kPlatz, platz);
        }
        const QRect r = platz.toRect();
        int breite = Mal(r.width(), prozent);
        // A label never narrower than its text, which need not grow in proportion.
        if (qobject_cast<QLabel*>(widget))
            breite = std::max(breite, widget->sizeHint().width());
        widget->setGeometry(Mal(r.x(), prozent), Mal(r.y(), prozent), breite,
                            Mal(r.height(), prozent));
    }
}

// The fonts, fixed areas and charts of the window and all within it, at the step. Panes are
// handled before and after, as their fonts must not follow.
void Inhalt(QWidget* fenster, int prozent, int jetzt)
{
    QList<QWidget*> alle = fenster->findChildren<QWidget*>();
    alle.prepend(fenster);
    for (QWidget* widget : alle)
        Schrift(widget, prozent);
    for (QWidget* widget : alle)
    {
        if (widget->property(kFest).toBool())
            Flaeche(widget, prozent);
        if (auto* ansicht = qobject_cast<QChartView*>(widget))
            Diagramm(ansicht, prozent, jetzt);
    }
}

void Panes(QWidget* fenster, qreal massstab, qreal schriftfaktor)
{
    for (TMemo* memo : fenster->findChildren<TMemo*>())
        memo->Vergroessere(massstab, schriftfaktor);
}

// The window's size, `vorher` before its contents took the step, from the step it had to
// `prozent`. A window whose contents grew may have grown with them already.
void Groesse(QWidget* fenster, int prozent, QSize vorher)
{
    const QVariant alt = fenster->property(kStufe);
    fenster->setProperty(kStufe, prozent);
    const int von = alt.isValid() ? alt.toInt() : prozent;
    if (von == prozent)
        return;
    if (fenster->layout())
        fenster->layout()->activate();
    const QSize neu(static_cast<int>(std::lround(vorher.width() * prozent / double(von))),
                    static_cast<int>(std::lround(vorher.height() * prozent / double(von))));
    fenster->resize(neu.expandedTo(fenster->minimumSizeHint()));
    if (fenster->isVisible())
        Dialogplatz::HalteAufDemSchirm(fenster);
}

bool IstFenster(const QWidget* widget)
{
    return widget->isWindow() &&
           (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog);
}

// Whether the window can stand wholly on its screen: no larger at least than its layout
// allows, with a frame like that of the window it belongs to, if it has none yet.
bool Passt(QWidget* fenster)
{
    // The minimum size of its layout for the fonts it has now.
    if (fenster->layout())
        fenster->layout()->activate();
    const QScreen* bildschirm = fenster->screen();
    if (!bildschirm)
        return true;
    QSize rahmen = fenster->frameGeometry().size() - fenster->size();
    if (rahmen.isNull() && fenster->parentWidget())
    {
        const QWidget* ueber = fenster->parentWidget()->window();
        rahmen = ueber->frameGeometry().size() - ueber->size();
    }
    QSize kleinste = fenster->minimumSize();
    if (fenster->layout())
        kleinste = kleinste.expandedTo(fenster->minimumSizeHint());
    const QSize platz = bildschirm->availableGeometry().size() - rahmen;
    return kleinste.width() <= platz.width() && kleinste.height() <= platz.height();
}

bool AllePassen()
{
    for (QWidget* f : QApplication::topLevelWidgets())
        if (IstFenster(f) && !Passt(f))
            return false;
    return true;
}

// A window about to be shown at the step that holds.
void Zeige(QWidget* fenster)
{
    const QSize vorher = fenster->size();
    Panes(fenster, Vergroesserung::Faktor(), Vergroesserung::Faktor());
    // A window that has none was made at this step.
    const QVariant seit = fenster->property(kStufe);
    Inhalt(fenster, stufe, seit.isValid() ? seit.toInt() : stufe);
    Groesse(fenster, stufe, vorher);
}

class Waechter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (!objekt->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(objekt);
        // A pane made in a window that is already enlarged.
        if (ereignis->type() == QEvent::Polish && stufe != 100)
            if (auto* memo = qobject_cast<TMemo*>(widget); memo && memo->Massstab() == 1)
                memo->Vergroessere(Vergroesserung::Faktor(), Vergroesserung::Faktor());
        const bool fenster = IstFenster(widget);
        if (ereignis->type() == QEvent::Show && fenster)
            Zeige(widget);
        // A window that grows with what it shows (a larger font makes more of it), or whose
        // frame the window manager adds only now, stays on the screen; once the event is
        // done, as a move within it would undo it.
        if ((ereignis->type() == QEvent::Resize || ereignis->type() == QEvent::Move) && fenster &&
            stufe != 100 && widget->isVisible())
            QMetaObject::invokeMethod(
                widget, [widget] { Dialogplatz::HalteAufDemSchirm(widget); }, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

namespace Vergroesserung
{

int Prozent()
{
    return stufe;
}

qreal Faktor()
{
    return stufe / 100.0;
}

void Setze(int prozent)
{
    if (std::find(Stufen.begin(), Stufen.end(), prozent) == Stufen.end() || prozent == stufe)
        return;
    const qreal vorher = Faktor();
    const QWidgetList fenster = QApplication::topLevelWidgets();
    std::vector<QSize> groessen;
    for (const QWidget* f : fenster)
        groessen.push_back(f->size());
    // The panes hold their font of 100 % before the windows' fonts grow, and take the
    // window's again once these are back at 100 %.
    if (prozent != 100)
        for (QWidget* f : fenster)
            Panes(f, prozent / 100.0, vorher);
    if (!basisschriftBekannt)
    {
        basisschrift = QApplication::font();
        basisschriftBekannt = true;
    }
    // The windows made at the old step have their sizes for it.
    for (QWidget* f : fenster)
        if (!f->property(kStufe).isValid())
            f->setProperty(kStufe, stufe);
    stufe = prozent;
    QApplication::setFont(Skaliert(basisschrift, prozent));
    for (QWidget* f : fenster)
        Inhalt(f, prozent, f->property(kStufe).toInt());
    if (prozent == 100)
        for (QWidget* f : fenster)
            Panes(f, 1, 1);
    for (qsizetype i = 0; i < fenster.size(); ++i)
        if (fenster[i]->windowType() == Qt::Window || fenster[i]->windowType() == Qt::Dialog)
            Groesse(fenster[i], prozent, groessen[static_cast<std::size_t>(i)]);
}

bool PasstAufDenSchirm(const QWidget* fenster, int prozent)
{
    const QScreen* bildschirm = fenster->screen();
    if (!bildschirm)
        return true;
    const int von = fenster->property(kStufe).isValid() ? fenster->property(kStufe).toInt() : 100;
    const QSize rahmen = fenster->frameGeometry().size() - fenster->size();
    const QSize gross(static_cast<int>(std::lround(fenster->width() * prozent / double(von))),
                      static_cast<int>(std::lround(fenster->height() * prozent / double(von))));
    const QSize platz = bildschirm->availableGeometry().size();
    return gross.width() + rahmen.width() <= platz.width() &&
           gross.height() + rahmen.height() <= platz.height();
}

bool Groesser(QWidget* fenster)
{
    const auto naechste = std::upper_bound(Stufen.begin(), Stufen.end(), stufe);
    if (naechste == Stufen.end() || (fenster && !PasstAufDenSchirm(fenster, *naechste)))
    {
        QApplication::beep();
        return false;
    }
    // Only as large as every window of the program still fits on its screen.
    const int vorher = stufe;
    Setze(*naechste);
    if (AllePassen())
        return true;
    Setze(vorher);
    QApplication::beep();
    return false;
}

bool Kleiner()
{
    const auto hier = std::lower_bound(Stufen.begin(), Stufen.end(), stufe);
    if (hier == Stufen.begin())
        return false;
    Setze(*std::prev(hier));
    return true;
}

void Normal()
{
    Setze(100);
}

void SetzeSchrift(QWidget* widget, const QFont& basis)
{
    widget->setProperty(kSchrift, basis);
    widget->setFont(Skaliert(basis, stufe));
}

void FesteFlaeche(QWidget* flaeche)
{
    flaeche->setProperty(kFest, true);
    flaeche->setProperty(kMindestens, flaeche->minimumSize());
    InPixeln(flaeche->window());
}

void InPixeln(QWidget* fenster)
{
    fenster->setProperty(kStufe, 100);
}

void RichteEin()
{
    static Waechter* waechter = nullptr;
    if (!waechter && qApp)
    {
        waechter = new Waechter(qApp);
        qApp->installEventFilter(waechter);
    }
}

} // namespace Vergroesserung
