#include "Drucken.h"

#include "Erklaerungsfenster.h"
#include "Memo.h"
#include "U_GUI.h"
#include "Zugriffstasten.h"

#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <stdexcept>

namespace Drucken
{
namespace
{

QString& NaechsteDatei()
{
    static QString pfad;
    return pfad;
}

QWidget* Fenster(TForm1& form, const char* name)
{
    return form.findChild<QWidget*>(QLatin1StringView(name), Qt::FindDirectChildrenOnly);
}

void DruckeText(QPrinter& drucker, QTextDocument& text)
{
    text.print(&drucker);
}

// A widget's picture across the page's width, at the top.
void DruckeBild(QPrinter& drucker, const std::function<void(QPainter&, const QRectF&)>& male,
                QSizeF groesse)
{
    QPainter maler(&drucker);
    if (!maler.isActive())
        throw std::runtime_error("Cannot print");
    const QRectF seite = drucker.pageLayout().paintRectPixels(drucker.resolution());
    const qreal faktor =
        std::min(seite.width() / groesse.width(), seite.height() / groesse.height());
    male(maler, QRectF(0, 0, groesse.width() * faktor, groesse.height() * faktor));
}

} // namespace

void SetzeNaechsteDatei(const QString& pfad)
{
    NaechsteDatei() = pfad;
}

void DruckeAuf(QPrinter& drucker, TForm1& fenster, Was was)
{
    switch (was)
    {
    case Was::Klartext:
    case Was::Chiffretext:
    {
        QTextDocument text;
        QFont schrift(QStringLiteral("DejaVu Sans Mono"));
        schrift.setPointSizeF(11);
        text.setDefaultFont(schrift);
        text.setPlainText((was == Was::Klartext ? fenster.M_Klar : fenster.M_Code)->Text());
        return DruckeText(drucker, text);
    }
    case Was::Erklaerung:
    {
        QTextDocument text;
        text.setHtml(fenster.Erklaerung->ExportHtml());
        return DruckeText(drucker, text);
    }
    case Was::Haeufigkeiten:
    {
        QWidget* haeufigkeiten = Fenster(fenster, "Haeufigkeitsfenster");
        auto* diagramm = haeufigkeiten ? haeufigkeiten->findChild<QChartView*>() : nullptr;
        if (!diagramm)
            throw std::runtime_error("Die Häufigkeitsanalyse ist nicht geöffnet");
        return DruckeBild(
            drucker, [&](QPainter& maler, const QRectF& ziel) { diagramm->render(&maler, ziel); },
            diagramm->size());
    }
    case Was::Knacken:
    {
        QWidget* knacken = Fenster(fenster, "Knackfenster");
        if (!knacken)
            throw std::runtime_error("Das Fenster Knacken ist nicht geöffnet");
        const QPixmap bild = knacken->grab();
        return DruckeBild(
            drucker,
            [&](QPainter& maler, const QRectF& ziel) { maler.drawPixmap(ziel, bild, bild.rect()); },
            bild.deviceIndependentSize());
    }
    }
}

void Drucke(TForm1& fenster)
{
    QDialog auswahl(&fenster);
    auswahl.setObjectName(QStringLiteral("Druckauswahl"));
    auswahl.setWindowTitle(QStringLiteral("Drucken"));
    auto* was = new QComboBox(&auswahl);
    was->setObjectName(QStringLiteral("CB_Was"));
    was->addItem(QStringLiteral("Klartext"), int(Was::Klartext));
    was->addItem(QStringLiteral("Chiffretext"), int(Was::Chiffretext));
    if (Fenster(fenster, "Haeufigkeitsfenster"))
        was->addItem(QStringLiteral("Häufigkeitsdiagramm"), int(Was::Haeufigkeiten));
    if (Fenster(fenster, "Knackfenster"))
        was->addItem(QStringLiteral("Ergebnis von Knacken"), int(Was::Knacken));
    if (fenster.Erklaerung->isVisible())
        was->addItem(QStringLiteral("Erklärung"), int(Was::Erklaerung));
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &auswahl);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Drucken …"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    auto* form = new QFormLayout;
    auto* label = new QLabel(QStringLiteral("Was drucken:"), &auswahl);
    label->setBuddy(was);
    form->addRow(label, was);
    auto* ganz = new QVBoxLayout(&auswahl);
    ganz->addLayout(form);
    ganz->addWidget(knoepfe);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &auswahl, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &auswahl, &QDialog::reject);
    Zugriffstasten::VergibFenster(&auswahl);
    if (auswahl.exec() != QDialog::Accepted)
        return;

    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(QStringLiteral("Kryptographie – ") + was->currentText());
    if (!NaechsteDatei().isEmpty())
    {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(std::exchange(NaechsteDatei(), QString()));
    }
    QPrintDialog dialog(&drucker, &fenster);
    dialog.setObjectName(QStringLiteral("Druckdialog"));
    dialog.setWindowTitle(QStringLiteral("Drucken: ") + was->currentText());
    if (dialog.exec() != QDialog::Accepted)
        return;
    DruckeAuf(drucker, fenster, static_cast<Was>(was->currentData().toInt()));
}

} // namespace Drucken
