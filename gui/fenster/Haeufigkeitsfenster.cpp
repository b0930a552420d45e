#include "Haeufigkeitsfenster.h"

#include "Dateidialog.h"
#include "Diagrammstil.h"
#include "Fehlerbox.h"
#include "Memo.h"
#include "Textdatei.h"
#include "Wartezeiger.h"
#include "Zugriffstasten.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <stdexcept>

namespace
{

const QLocale Deutsch(QLocale::German, QLocale::Germany);

QString Zahl(double wert, int stellen)
{
    return Deutsch.toString(wert, 'f', stellen);
}

QString Ganzzahl(uint64_t wert)
{
    return Deutsch.toString(static_cast<qulonglong>(wert));
}

std::runtime_error Fehler(const QString& meldung)
{
    return std::runtime_error(meldung.toUtf8().toStdString());
}

} // namespace

THaeufigkeitsfenster::THaeufigkeitsfenster(TMemo* klar, TMemo* code, QWidget* parent)
    : QWidget(parent, Qt::Window), klar_(klar), code_(code)
{
    setObjectName(QStringLiteral("Haeufigkeitsfenster"));
    setWindowTitle(QStringLiteral("Häufigkeitsanalyse"));

    CB_Quelle = new QComboBox(this);
    CB_Quelle->setObjectName(QStringLiteral("CB_Quelle"));
    CB_Quelle->setAccessibleName(QStringLiteral("Text aus dem Feld"));
    CB_Quelle->addItems({QStringLiteral("Chiffretext"), QStringLiteral("Klartext")});

    diagramm_ = new QChart;
    Diagrammstil::Richte(*diagramm_);
    auto* reihe = new QBarSeries;
    text_ = new QBarSet(QStringLiteral("Text"));
    auto* deutsch = new QBarSet(QStringLiteral("Deutsch"));
    auto* englisch = new QBarSet(QStringLiteral("Englisch"));
    QStringList buchstaben;
    for (int i = 0; i < 26; ++i)
    {
        const auto b = static_cast<std::size_t>(i);
        buchstaben.append(QChar(u'A' + i));
        text_->append(0);
        deutsch->append(100 * analyse::Referenzanteile(analyse::Sprache::Deutsch)[b]);
        englisch->append(100 * analyse::Referenzanteile(analyse::Sprache::Englisch)[b]);
    }
    reihe->append({text_, deutsch, englisch});
    reihe->setBarWidth(0.9);
    diagramm_->addSeries(reihe);
    int n = 0;
    for (QBarSet* satz : reihe->barSets())
    {
        satz->setBrush(Diagrammstil::Fuellung(n++));
        satz->setPen(Diagrammstil::Umriss());
    }
    auto* achseX = new QBarCategoryAxis;
    achseX->append(buchstaben);
    diagramm_->addAxis(achseX, Qt::AlignBottom);
    reihe->attachAxis(achseX);
    auto* achseY = new QValueAxis;
    achseY->setTitleText(QStringLiteral("Anteil in %"));
    achseY->setLabelFormat(QStringLiteral("%.0f"));
    achseY->setMinorTickCount(1);
    diagramm_->addAxis(achseY, Qt::AlignLeft);
    reihe->attachAxis(achseY);

    V_Diagramm = new QChartView(diagramm_, this);
    V_Diagramm->setAccessibleName(QStringLiteral("Diagramm der Buchstabenhäufigkeit"));
    V_Diagramm->setObjectName(QStringLiteral("V_Diagramm"));
    V_Diagramm->setRenderHint(QPainter::Antialiasing);
    V_Diagramm->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto kennzahl = [this](const char* name)
    {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1StringView(name));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    L_Buchstaben = kennzahl("L_Buchstaben");
    L_Koinzidenz = kennzahl("L_Koinzidenz");
    L_Deutung = kennzahl("L_Deutung");

    B_Speichern = new QPushButton(QStringLiteral("Diagramm speichern …"), this);
    B_Speichern->setObjectName(QStringLiteral("B_Speichern"));
    B_Kopieren = new QPushButton(QStringLiteral("Als Tabelle kopieren"), this);
    B_Kopieren->setObjectName(QStringLiteral("B_Kopieren"));
    B_Schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    B_Schliessen->setObjectName(QStringLiteral("B_Schliessen"));

    sd_diagramm = new Dateidialog(this, QFileDialog::AcceptSave);
    sd_diagramm->setObjectName(QStringLiteral("sd_diagramm"));
    sd_diagramm->setDefaultSuffix(QStringLiteral("png"));
    sd_diagramm->setNameFilters(
        {QStringLiteral("PNG-Bild (*.png)"), QStringLiteral("SVG-Grafik (*.svg)")});
    connect(sd_diagramm, &QFileDialog::filterSelected, sd_diagramm,
            [this](const QString& filter)
            {
                sd_diagramm->setDefaultSuffix(filter.contains(QStringLiteral("svg"))
                                                  ? QStringLiteral("svg")
                                                  : QStringLiteral("png"));
            });

    auto* kopf = new QFormLayout;
    kopf->addRow(QStringLiteral("Text aus dem Feld:"), CB_Quelle);
    kopf->addRow(QStringLiteral("Buchstaben:"), L_Buchstaben);
    kopf->addRow(QStringLiteral("Koinzidenzindex:"), L_Koinzidenz);
    kopf->addRow(QStringLiteral("Deutung:"), L_Deutung);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(B_Speichern);
    knoepfe->addWidget(B_Kopieren);
    knoepfe->addStretch();
    knoepfe->addWidget(B_Schliessen);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(kopf);
    spalte->addWidget(V_Diagramm, 1);
    spalte->addLayout(knoepfe);

    // Room for 78 bars with readable letters, in units of the font so that it scales.
    const QFontMetrics masse = fontMetrics();
    V_Diagramm->setMinimumSize(masse.averageCharWidth() * 70, masse.height() * 18);
    resize(
        Diagrammstil::Fenstergroesse(*this, masse.averageCharWidth() * 130, masse.height() * 42));

    // Typing recounts once the user pauses, not at every key.
    spaeter_ = new QTimer(this);
    spaeter_->setSingleShot(true);
    spaeter_->setInterval(250);
    connect(spaeter_, &QTimer::timeout, this, [this] { Sicher(this, [this] { Aktualisiere(); }); });
    for (TMemo* memo : {klar_, code_})
        connect(memo, &QPlainTextEdit::textChanged, this,
                [this, memo]
                {
                    if (memo == &Quelle())
                        spaeter_->start();
                });
    connect(CB_Quelle, &QComboBox::currentIndexChanged, this,
            [this] { Sicher(this, [this] { Aktualisiere(); }); });
    connect(B_Speichern, &QPushButton::clicked, this,
            [this] { Sicher(this, [this] { B_SpeichernClick(B_Speichern); }); });
    connect(B_Kopieren, &QPushButton::clicked, this,
            [this] { Sicher(this, [this] { B_KopierenClick(B_Kopieren); }); });
    connect(B_Schliessen, &QPushButton::clicked, this, &QWidget::close);

    Zugriffstasten::VergibFenster(this);
    Aktualisiere();
}

TMemo& THaeufigkeitsfenster::Quelle() const
{
    return CB_Quelle->currentIndex() == 1 ? *klar_ : *code_;
}

void THaeufigkeitsfenster::Aktualisiere()
{
    spaeter_->stop();
    {
        const Wartezeiger warte;
        statistik_ = analyse::Zaehle(Quelle().Schnappschuss());
    }

    double hoechster = 0;
    for (int i = 0; i < 26; ++i)
    {
        const auto b = static_cast<std::size_t>(i);
        const double anteil = 100 * statistik_.anteil[b];
        text_->replace(i, anteil);
        hoechster = std::max({hoechster, anteil,
                              100 * analyse::Referenzanteile(analyse::Sprache::Deutsch)[b],
                              100 * analyse::Referenzanteile(analyse::Sprache::Englisch)[b]});
    }
    const QString feld = CB_Quelle->currentText();
    text_->setLabel(feld);
    diagramm_->setTitle(QStringLiteral("Buchstabenhäufigkeit im %1").arg(feld));
    if (auto* achse = qobject_cast<QValueAxis*>(diagramm_->axes(Qt::Vertical).value(0)))
    {
        achse->setRange(0, std::max(5.0, hoechster * 1.1));
        achse->applyNiceNumbers();
    }

    L_Buchstaben->setText(QStringLiteral("%1 (von %2 Zeichen in %3 Zeilen)")
                              .arg(Ganzzahl(statistik_.buchstaben), Ganzzahl(statistik_.zeichen),
                                   Ganzzahl(statistik_.zeilen)));
    const double deutsch = analyse::Referenzkoinzidenz(analyse::Sprache::Deutsch);
    const double englisch = analyse::Referenzkoinzidenz(analyse::Sprache::Englisch);
    const double zufall = analyse::kZufallskoinzidenz;
    L_Koinzidenz->setText(QStringLiteral("%1 – Deutsch %2, Englisch %3, Zufall %4")
                              .arg(statistik_.buchstaben < 2 ? QStringLiteral("–")
                                                             : Zahl(statistik_.koinzidenzindex, 4),
                                   Zahl(deutsch, 4), Zahl(englisch, 4), Zahl(zufall, 4)));

    QString deutung;
    if (statistik_.buchstaben < 50)
        deutung = QStringLiteral("Zu wenige Buchstaben für eine verlässliche Aussage.");
    else if (statistik_.koinzidenzindex > (std::min(deutsch, englisch) + zufall) / 2)
        deutung = QStringLiteral("Der Index liegt nahe an dem einer Sprache: Klartext oder eine "
                                 "monoalphabetische Chiffre (Caesar, Schlüsselwort).");
    else
        deutung = QStringLiteral("Der Index liegt nahe am Zufall: eher eine polyalphabetische "
                                 "Chiffre (Vigenère, Schleppnetz).");
    L_Deutung->setText(deutung);
}

QString THaeufigkeitsfenster::Tabelle() const
{
    const auto& deutsch = analyse::Referenzanteile(analyse::Sprache::Deutsch);
    const auto& englisch = analyse::Referenzanteile(analyse::Sprache::Englisch);
    QStringList zeilen;
    zeilen.append(QStringLiteral("Buchstabe\tAnzahl\tAnteil in %\tDeutsch in %\tEnglisch in %"));
    for (int i = 0; i < 26; ++i)
    {
        const auto b = static_cast<std::size_t>(i);
        zeilen.append(QStringList{QString(QChar(u'A' + i)), Ganzzahl(statistik_.anzahl[b]),
                                  Zahl(100 * statistik_.anteil[b], 2), Zahl(100 * deutsch[b], 2),
                                  Zahl(100 * englisch[b], 2)}
                          .join(u'\t'));
    }
    zeilen.append(QStringLiteral("Summe\t%1").arg(Ganzzahl(statistik_.buchstaben)));
    zeilen.append(QString());
    zeilen.append(QStringLiteral("Koinzidenzindex\tText\tDeutsch\tEnglisch\tZufall"));
    zeilen.append(QStringList{
        QString(), statistik_.buchstaben < 2 ? QString() : Zahl(statistik_.koinzidenzindex, 4),
        Zahl(analyse::Referenzkoinzidenz(analyse::Sprache::Deutsch), 4),
        Zahl(analyse::Referenzkoinzidenz(analyse::Sprache::Englisch), 4),
        Zahl(analyse::kZufallskoinzidenz, 4)}
                      .join(u'\t'));
    return zeilen.join(u'\n') + u'\n';
}

void THaeufigkeitsfenster::SpeichereDiagramm(const QString& pfad) const
{
    // Made whole in memory, then written as every file is (only onto a plain file).
    QBuffer datei;
    datei.open(QIODevice::WriteOnly);

    const QSize groesse = V_Diagramm->size();
    bool geschrieben = false;
    if (pfad.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&datei);
        svg.setSize(groesse);
        svg.setViewBox(QRect(QPoint(0, 0), groesse));
        svg.setTitle(diagramm_->title());
        QPainter maler(&svg);
        V_Diagramm->render(&maler);
        geschrieben = maler.end();
    }
    else
    {
        // Twice the screen's resolution, so that a printed chart stays sharp: the view draws
        // its whole viewport into the whole, larger image.
        QImage bild(groesse * 2, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            QPainter maler(&bild);
            maler.setRenderHint(QPainter::Antialiasing);
            V_Diagramm->render(&maler, QRectF(bild.rect()), V_Diagramm->viewport()->rect());
        }
        geschrieben = bild.save(&datei, "PNG");
    }
    if (!geschrieben)
        throw Fehler(QStringLiteral("Stream write error"));
    datei.close();
    SchreibeDatei(pfad, datei.data());
}

void THaeufigkeitsfenster::B_SpeichernClick(QObject*)
{
    const std::optional<QString> pfad = sd_diagramm->Waehle();
    if (pfad)
        SpeichereDiagramm(*pfad);
}

void THaeufigkeitsfenster::B_KopierenClick(QObject*)
{
    QApplication::clipboard()->setText(Tabelle());
}
