// Druck: a Dokument (Blaetter.h) laid out on A4 pages and painted: into a PDF file, onto a
// printer, or into an image for a preview.
//
// Every page of the document starts a new sheet; its pieces follow one another down the
// sheet, and a piece (with the pieces it keeps with) that does not fit in the rest of a
// sheet starts the next one, under the page's continuation line, so no line is ever cut.
// A foot line and the sheet's number close every sheet. Needs a QGuiApplication (fonts).
#pragma once

#include "Blaetter.h"

#include <QImage>
#include <QString>

class QPagedPaintDevice;

namespace unterricht
{

// Writes the PDF through a temporary file that takes the name only when it is complete;
// throws std::runtime_error("Cannot create file PFAD") when it cannot.
void SchreibePdf(const Dokument& dokument, const QString& pfad);

// Writes the set's files beside each other: BASIS-blaetter.pdf, BASIS-loesungen.pdf, both as
// .html too, and BASIS.csv; each through a temporary file. Returns their names in this order;
// throws std::runtime_error("Cannot create file PFAD") for the first that fails.
QStringList SchreibeSatz(const Satz& satz, const QString& basis);

// Paints every sheet on the device (a QPrinter or a QPdfWriter), calling newPage between
// them; the device's page size and margins are used as they are set. Returns the sheets.
int Male(const Dokument& dokument, QPagedPaintDevice& geraet);

// Sheet `nummer` (from 0) as an A4 image `breite` pixels wide, white, for a preview.
QImage Vorschau(const Dokument& dokument, int nummer, int breite);

} // namespace unterricht
