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

// The chart's texts have fonts of their own, not the window's.
void Diagramm(QChartView* ansicht, int prozent)
{
    QChart* diagramm = ansicht->chart();
    if (!diagramm)
        return;
    const auto passe = [prozent](QObject* teil, const QFont& jetzt,
                                 const std::function<void(const QFont&)>& setze)
    {
        QVariant basis = teil->property(kSchrift);
        if (!basis.isValid())
        {
            basis = jetzt;
            teil->setProperty(kSchrift, basis);
        }
        const QFont soll = Skaliert(basis.value<QFont>(), prozent);
        if (jetzt != soll)
            setze(soll);
    };
    passe(diagramm, diagramm->titleFont(), [&](const QFont& f) { diagramm->setTitleFont(f); });
    if (QLegend* legende = diagramm->legend())
        passe(legende, legende->font(), [&](const QFont& f) { legende->setFont(f); });
    for (QAbstractAxis* achse : diagramm->axes())
    {
        // The two fonts of an axis, each with a base of its own.
        QVariant basis = achse->property(kSchrift);
        if (!basis.isValid())
        {
            basis = QVariantList{achse->labelsFont(), achse->titleFont()};
            achse->setProperty(kSchrift, basis);
        }
        const QVariantList beide = basis.toList();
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
void Inhalt(QWidget* fenster, int prozent)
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
            Diagramm(ansicht, prozent);
    }
}

void Panes(QWidget* fenster, qreal massstab, qreal schriftfaktor)
{
    for (TMemo* memo : fenster->findChildren<TMemo*>())
        memo->Vergroessere(massstab, schriftfaktor);
}

// The window's size from the step it had to `prozent`.
void Groesse(QWidget* fenster, int prozent)
{
    const QVariant alt = fenster->property(kStufe);
    fenster->setProperty(kStufe, prozent);
    const int von = alt.isValid() ? alt.toInt() : prozent;
    if (von == prozent)
        return;
    if (fenster->layout())
        fenster->layout()->activate();
    const QSize neu(static_cast<int>(std::lround(fenster->width() * prozent / double(von))),
                    static_cast<int>(std::lround(fenster->height() * prozent / double(von))));
    fenster->resize(neu.expandedTo(fenster->minimumSizeHint()));
    if (fenster->isVisible())
        Dialogplatz::HalteAufDemSchirm(fenster);
}

// A window about to be shown at the step that holds.
void Zeige(QWidget* fenster)
{
    Panes(fenster, Vergroesserung::Faktor(), Vergroesserung::Faktor());
    Inhalt(fenster, stufe);
    Groesse(fenster, stufe);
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
        const bool fenster =
            widget->isWindow() &&
            (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog);
        if (ereignis->type() == QEvent::Show && fenster)
            Zeige(widget);
        // A window that grows with what it shows (a larger font makes more of it), or whose
        // frame the window manager adds only now, stays on the screen; once the event is
        // done, as a move within it would undo it.
        if ((ereignis->type() == QEvent::Resize || ereignis->type() == QEvent::Move) && fenster &&
            stufe != 100 && widget->isVisible())
            QMetaObject::invokeMethod(
                widget, [widget] { Dialogplatz::HalteAufDemSchirm(widget); },
                Qt::QueuedConnection);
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
        Inhalt(f, prozent);
    if (prozent == 100)
        for (QWidget* f : fenster)
            Panes(f, 1, 1);
    for (QWidget* f : fenster)
        if (f->windowType() == Qt::Window || f->windowType() == Qt::Dialog)
            Groesse(f, prozent);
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
        return false;
    Setze(*naechste);
    return true;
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
