// Aufgaben: krypto's commands for the classroom, on the library unterricht/.
//
// `krypto aufgaben (--klasse DATEI | --anzahl N) AUFGABE...` writes a set of worksheets, a
// different one for every pupil (two PDFs, two HTML files and a CSV); `krypto pruefe CODE
// [LÖSUNG|-]` tells a pupil whether a solution matches a sheet's check code. Both read their
// arguments with LiesAufruf and throw what krypto reports (Aufruffehler for a wrong call);
// pruefe returns 0 when the solution matches and 1 when it does not.
#pragma once

#include "Aufruf.h"

int AufgabenBefehl(Argumente argumente);
int PruefeBefehl(Argumente argumente);
