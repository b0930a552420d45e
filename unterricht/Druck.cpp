#include "Druck.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <exception>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace unterricht
{
namespace
{

constexpr qreal kRandMm = 18.0;

// The sheets of a document laid out for one device: which piece goes where.
class Satzspiegel
{
public:
    Satzspiegel(const Dokument& dokument, QPaintDevice* geraet, QSizeF flaeche)
        : dokument_(dokument), geraet_(geraet), flaeche_(flaeche)
    {
        QFont fuss(QStringLiteral("DejaVu Sans"));
        fuss.setPointSizeF(9);
        fussschrift_ = QFont(fuss, geraet);
        fusshoehe_ = QFontMetricsF(fussschrift_, geraet).height() * 2;
        const qreal hoehe = flaeche_.height() - fusshoehe_;

        for (const Seite& seite : dokument.seiten)
        {
            blaetter_.emplace_back();
            fortsetzungen_.push_back(Satz(seite.fortsetzung));
            Stueck* fortsetzung = fortsetzungen_.back().get();
            qreal y = 0;
            const std::size_t anfang = stuecke_.size();
            for (const Baustein& b : seite.bausteine)
            {
                stuecke_.push_back(Satz(b.html));
                stuecke_.back()->abstand = b.abstand * geraet->logicalDpiY() / 72.0;
                mitNaechstem_.push_back(b.mitNaechstem);
            }
            for (std::size_t i = anfang; i < stuecke_.size();)
            {
                // The piece with those it keeps with, as long as they fit on one sheet.
                std::size_t ende = i + 1;
                qreal gruppe = stuecke_[i]->abstand + stuecke_[i]->hoehe;
                while (mitNaechstem_[ende - 1] && ende < stuecke_.size() &&
                       gruppe + stuecke_[ende]->abstand + stuecke_[ende]->hoehe <=
                           hoehe - fortsetzung->hoehe)
                {
                    gruppe += stuecke_[ende]->abstand + stuecke_[ende]->hoehe;
                    ++ende;
                }
                const bool leer = blaetter_.back().empty();
                if (!leer && y + gruppe > hoehe)
                {
                    blaetter_.emplace_back();
                    blaetter_.back().push_back({fortsetzung, 0});
                    y = fortsetzung->hoehe;
                }
                for (std::size_t k = i; k < ende; ++k)
                {
                    if (!blaetter_.back().empty())
                        y += stuecke_[k]->abstand;
                    blaetter_.back().push_back({stuecke_[k].get(), y});
                    y += stuecke_[k]->hoehe;
                }
                i = ende;
            }
        }
    }

    int Blaetter() const { return static_cast<int>(blaetter_.size()); }

    void MaleBlatt(QPainter& maler, int nummer) const
    {
        for (const Platz& platz : blaetter_[static_cast<std::size_t>(nummer)])
        {
            maler.save();
            maler.translate(0, platz.y);
            QAbstractTextDocumentLayout::PaintContext kontext;
            kontext.palette.setColor(QPalette::Text, Qt::black);
            platz.stueck->dokument->documentLayout()->draw(&maler, kontext);
            maler.restore();
        }
        maler.save();
        maler.setFont(fussschrift_);
        maler.setPen(Qt::black);
        const QRectF fuss(0, flaeche_.height() - fusshoehe_ / 2, flaeche_.width(), fusshoehe_ / 2);
        maler.drawText(fuss, Qt::AlignLeft | Qt::AlignBottom, dokument_.fusszeile);
        maler.drawText(fuss, Qt::AlignRight | Qt::AlignBottom,
                       QStringLiteral("Seite %1 von %2").arg(nummer + 1).arg(Blaetter()));
        maler.restore();
    }

private:
    struct Stueck
    {
        std::unique_ptr<QTextDocument> dokument;
        qreal hoehe = 0;
        qreal abstand = 0; // above it, in pixels of the device
    };
    struct Platz
    {
        const Stueck* stueck;
        qreal y;
    };

    std::unique_ptr<Stueck> Satz(const QString& html) const
    {
        auto stueck = std::make_unique<Stueck>();
        stueck->dokument = std::make_unique<QTextDocument>();
        QTextDocument& d = *stueck->dokument;
        d.documentLayout()->setPaintDevice(geraet_);
        QFont schrift(QStringLiteral("DejaVu Sans"));
        schrift.setPointSizeF(12);
        d.setDefaultFont(schrift);
        d.setDefaultStyleSheet(Stilvorlage());
        d.setDocumentMargin(0);
        d.setHtml(html);
        d.setTextWidth(flaeche_.width());
        stueck->hoehe = d.documentLayout()->documentSize().height();
        return stueck;
    }

    const Dokument& dokument_;
    QPaintDevice* geraet_;
    QSizeF flaeche_;
    QFont fussschrift_;
    qreal fusshoehe_ = 0;
    std::vector<std::unique_ptr<Stueck>> stuecke_;
    std::vector<bool> mitNaechstem_;
    std::vector<std::unique_ptr<Stueck>> fortsetzungen_;
    std::vector<std::vector<Platz>> blaetter_;
};

QString VollerPfad(const QString& pfad)
{
    return QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath());
}

} // namespace

int Male(const Dokument& dokument, QPagedPaintDevice& geraet)
{
    const QRect flaeche = geraet.pageLayout().paintRectPixels(geraet.logicalDpiX());
    const Satzspiegel spiegel(dokument, &geraet, flaeche.size());
    QPainter maler(&geraet);
    if (!maler.isActive())
        throw std::runtime_error("Cannot print");
    for (int blatt = 0; blatt < spiegel.Blaetter(); ++blatt)
    {
        if (blatt > 0)
            geraet.newPage();
        spiegel.MaleBlatt(maler, blatt);
    }
    maler.end();
    return spiegel.Blaetter();
}

namespace
{

// Paints the PDF into the file, which the caller commits.
void MalePdf(const Dokument& dokument, QSaveFile& datei)
{
    QPdfWriter pdf(&datei);
    pdf.setTitle(dokument.titel);
    pdf.setCreator(QStringLiteral("Kryptographie"));
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(kRandMm, kRandMm, kRandMm, kRandMm),
                                  QPageLayout::Millimeter));
    Male(dokument, pdf);
}

std::runtime_error Schreibfehler(const QString& pfad)
{
    return std::runtime_error(("Cannot create file " + VollerPfad(pfad)).toStdString());
}

} // namespace

void SchreibePdf(const Dokument& dokument, const QString& pfad)
{
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        throw Schreibfehler(pfad);
    MalePdf(dokument, datei);
    if (!datei.commit())
        throw Schreibfehler(pfad);
}

QStringList SchreibeSatz(const Satz& satz, const QString& basis)
{
    const Dokument blaetter = Arbeitsblaetter(satz);
    const Dokument loesungen = Loesungsblaetter(satz);
    QStringList dateien = {
        basis + QStringLiteral("-blaetter.pdf"), basis + QStringLiteral("-loesungen.pdf"),
        basis + QStringLiteral("-blaetter.html"), basis + QStringLiteral("-loesungen.html"),
        basis + QStringLiteral(".csv")};
    // The two PDFs are laid out side by side (each has its own documents and fonts); they
    // take their names only when both are painted, the sheets first.
    QSaveFile pdfBlaetter(dateien[0]);
    QSaveFile pdfLoesungen(dateien[1]);
    if (!pdfBlaetter.open(QIODevice::WriteOnly))
        throw Schreibfehler(dateien[0]);
    if (!pdfLoesungen.open(QIODevice::WriteOnly))
        throw Schreibfehler(dateien[1]);
    std::exception_ptr fehlerLoesungen;
    std::thread faden(
        [&]
        {
            try
            {
                MalePdf(loesungen, pdfLoesungen);
            }
            catch (...)
            {
                fehlerLoesungen = std::current_exception();
            }
        });
    try
    {
        MalePdf(blaetter, pdfBlaetter);
    }
    catch (...)
    {
        faden.join();
        throw;
    }
    faden.join();
    if (fehlerLoesungen)
        std::rethrow_exception(fehlerLoesungen);
    for (int i = 0; i < 2; ++i)
        if (!(i == 0 ? pdfBlaetter : pdfLoesungen).commit())
            throw Schreibfehler(dateien[i]);
    const QByteArray inhalte[] = {AlsHtml(blaetter), AlsHtml(loesungen), AlsCsv(satz)};
    for (int i = 0; i < 3; ++i)
    {
        QSaveFile datei(dateien[i + 2]);
        if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalte[i]) != inhalte[i].size() ||
            !datei.commit())
            throw Schreibfehler(dateien[i + 2]);
    }
    return dateien;
}

QImage Vorschau(const Dokument& dokument, int nummer, int breite)
{
    // Laid out and painted at the PDF's resolution, then scaled down: at a screen's few dots
    // per millimetre the fonts round to other sizes and the sheets would break elsewhere.
    constexpr qreal kDpi = 300;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const qreal punkteJeMm = kDpi / 25.4;
    QImage bild(qRound(a4.width() * punkteJeMm), qRound(a4.height() * punkteJeMm),
                QImage::Format_RGB32);
    bild.setDotsPerMeterX(qRound(punkteJeMm * 1000));
    bild.setDotsPerMeterY(qRound(punkteJeMm * 1000));
    bild.fill(Qt::white);
    const qreal rand = kRandMm * punkteJeMm;
    const Satzspiegel spiegel(dokument, &bild,
                              QSizeF(bild.width() - 2 * rand, bild.height() - 2 * rand));
    if (nummer >= 0 && nummer < spiegel.Blaetter())
    {
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setRenderHint(QPainter::TextAntialiasing);
        maler.translate(rand, rand);
        spiegel.MaleBlatt(maler, nummer);
    }
    QImage klein = bild.scaledToWidth(breite, Qt::SmoothTransformation);
    const qreal kleinJeMm = breite / a4.width();
    klein.setDotsPerMeterX(qRound(kleinJeMm * 1000));
    klein.setDotsPerMeterY(qRound(kleinJeMm * 1000));
    return klein;
}

} // namespace unterricht
