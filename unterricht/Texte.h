// Texte: where a worksheet's words come from, and the one way they are written for it.
//
// The program ships short German sentences and keywords of its own (texte/, compiled in as
// a resource); a teacher may give texts instead. Every text is brought to what the ciphers
// work on by hand: capitals A..Z, umlauts and ß written out (AE, OE, UE, SS), accents
// dropped, everything else a single blank between words. Files (class lists, texts) are
// read as UTF-8 when they are valid UTF-8 and as Windows-1252 otherwise.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

namespace unterricht
{

// The shipped sentences and keywords, in the order of their files.
const QStringList& Saetze();
const QStringList& Schluesselwoerter();

// Capitals and single blanks, no blank at either end.
std::string Normalisiere(const QString& text);
// Letters only: what the check codes of the letter ciphers compare.
std::string NurBuchstaben(const QString& text);

// A file's bytes as text: UTF-8 if they are valid UTF-8, Windows-1252 otherwise; a BOM goes.
QString Dekodiere(const QByteArray& bytes);
// One name per line, blanks at the ends removed, empty lines skipped.
QStringList LiesNamensliste(const QByteArray& bytes);
// Texts separated by empty lines; the lines of one text are joined by blanks.
QStringList LiesTexte(const QByteArray& bytes);

} // namespace unterricht
