// Knacken: krypto's commands on the breakers of analyse/.
//
// `krypto analyse [EINGABE] [--json]` shows a text's letter statistics and the method it
// was most likely encrypted with; `krypto knacke caesar|schluesselwort|vigenere|
// schleppnetz|auto [EINGABE] [--sprache de|en|auto] [--json]` breaks it and prints the key
// and the engine's decryption of the whole input. The input is read as the window's Open
// reads a file (Windows-1252, CR LF, LF or CR ends a line); the report is in the locale's
// encoding, the JSON object in UTF-8.
#pragma once

#include "Aufruf.h"

int AnalyseBefehl(Argumente argumente);
int KnackeBefehl(Argumente argumente);
