// Darstellung: a derivation of erklaerung as German HTML, for the window "Erklärung", its
// export and worksheets. QtCore only, so that it renders without a window.
//
// The pieces are HTML fragments in the subset that QTextDocument shows; Dokument and
// Schluesseldokument join them into a whole page.
#pragma once

#include "Erklaerung.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace darstellung
{

using erklaerung::Befehlserklaerung;
using erklaerung::Herleitung;
using erklaerung::Stelle;

// A number with a true minus sign.
QString Zahl(int64_t zahl);
QString Html(const QString& text);
// A character as the learner reads it: the glyph in quotes, or its name.
QString Zeichen(unsigned char code);
QString MitCode(unsigned char code);
// The letter with index 0..25.
QString Buchstabe(int32_t index);
// "Klartext Zeile 2, Zeichen 3": places count from 1 for the reader.
QString Ort(const QString& pane, Stelle stelle);
QString Absatz(const QString& text);
// A table of numbers, the row `hell` lit.
QString Tabelle(const QStringList& kopf, const std::vector<QStringList>& zeilen, int hell = -1);

bool IstRSA(const Befehlserklaerung& e);
// The pane a command read ("Klartext" or "Chiffretext"), and the one it wrote.
QString Quellname(const Befehlserklaerung& e);
QString Zielname(const Befehlserklaerung& e);

// Square-and-multiply: the table's head and rows, and the text with or without the table.
QStringList Potenzkopf();
std::vector<QStringList> Potenzzeilen(const erklaerung::Potenz& p);
QString Potenztext(const erklaerung::Potenz& p, bool mitTabelle);

// The key generation: the extended Euclid's table and the whole derivation.
QStringList Euklidkopf();
std::vector<QStringList> Euklidzeilen(const erklaerung::Schluesselherleitung& s);
QString Schluesselhtml(const erklaerung::Schluesselherleitung& s, bool mitTabelle);

// The letter ciphers.
QString Schluesseltext(const Befehlserklaerung& e, const erklaerung::Schluesselherkunft& k);
QString Buchstabenhtml(const Befehlserklaerung& e, const Herleitung& h);
QString Alphabetbauhtml(const Befehlserklaerung& e);
// The plain and the cipher alphabet, the column `hell` lit.
QString Alphabettabelle(const std::string& geheim, int hell);
// The key laid under the text: for the places given, their characters, keys and outputs.
QString Schluesselstromhtml(const Befehlserklaerung& e, const std::vector<Stelle>& stellen,
                            std::optional<Stelle> hell);
QString Tableauhtml();

// One place's derivation, with the tables inline or without (the window shows them apart).
QString Herleitungshtml(const Befehlserklaerung& e, const Herleitung& h, bool mitTabellen);
// "Letzter Befehl: <caption> — <key>".
QString Befehlstext(const QString& caption, const erklaerung::Auftrag& a);

// A whole page: the command, its tables and the derivation of each place given, in order.
QString Dokument(const Befehlserklaerung& e, const QString& caption,
                 const std::vector<Stelle>& stellen);
// A whole page of a key generation.
QString Schluesseldokument(const erklaerung::Schluesselherleitung& s);

} // namespace darstellung
