// Pruefcode: a short code on the sheet with which a pupil checks a solution alone.
//
// A code is six characters of an alphabet without look-alikes (no 0/O, 1/I): the first
// holds how the solution is compared and a small salt, the other five 25 bits of an HMAC
// over both and the normalised solution. The HMAC's key is the program's own, so anybody
// with the program can test a guess (that is the point), but the code gives nothing of the
// solution away, and two pupils with the same solution rarely get the same code. The
// letter ciphers compare the letters A..Z only (umlauts written out, blanks and marks
// ignored); RSA compares the exact text, blanks collapsed.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace unterricht
{

enum class Vergleich
{
    Buchstaben, // A..Z after uppercasing, Ä as AE, ...; nothing else counts
    Genau,      // the text itself, runs of blanks and line breaks as one blank, ends trimmed
};

// The solution as it is compared.
std::string Vergleichsform(const QString& loesung, Vergleich vergleich);

// salz: 0..15.
QString Pruefcode(const QString& loesung, Vergleich vergleich, unsigned salz);

// The code as typed (any case, blanks and dashes ignored) in its canonical form, or nothing
// when it cannot be a code.
std::optional<QString> LiesPruefcode(const QString& eingabe);

// Whether the typed solution matches the code; nothing when the code is malformed.
std::optional<bool> PruefeLoesung(const QString& code, const QString& loesung);

} // namespace unterricht
