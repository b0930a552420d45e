// Blaetter: a set's sheets as documents: the pupils' pages, the teacher's solutions, a CSV.
//
// A document is a list of pages, a page a list of pieces of HTML that must not be cut: a
// task's heading with its instructions, one line of ciphertext with the line to write
// under it, a table. The same pieces make the HTML file (one after another, a page break
// before every pupil) and the PDF, whose pages Druck lays out piece by piece, so that a
// piece that does not fit goes whole onto the next page. The HTML sticks to what Qt's rich
// text understands, and is black on white.
#pragma once

#include "Aufgabensatz.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace unterricht
{

struct Baustein
{
    QString html;
    // Goes onto the same page as the piece after it (a heading before its first line).
    bool mitNaechstem = false;
    // Points of space above it, left out at the top of a page (a piece's own first margin
    // is lost in its layout).
    int abstand = 0;
};

struct Seite
{
    // Repeated at the top when the pupil's tasks run onto a further page.
    QString fortsetzung;
    std::vector<Baustein> bausteine;
};

struct Dokument
{
    QString titel;
    QString fusszeile; // small, at the foot of every page
    std::vector<Seite> seiten;
};

// The style both the HTML file and the PDF use.
QString Stilvorlage();

Dokument Arbeitsblaetter(const Satz& satz);
Dokument Loesungsblaetter(const Satz& satz);
// The whole document as one HTML file (UTF-8).
QByteArray AlsHtml(const Dokument& dokument);
// Name;Nr;Aufgabe;Schlüssel;Prüfcode;Klartext;Chiffretext, UTF-8 with BOM, ';' as spreadsheets
// in German settings expect; RSA numbers separated by blanks.
QByteArray AlsCsv(const Satz& satz);

} // namespace unterricht
