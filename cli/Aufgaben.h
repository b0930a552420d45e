// Aufgaben: krypto's commands for the classroom, on the library unterricht/.
//
// `krypto aufgaben (--klasse DATEI | --anzahl N) AUFGABE...` writes a set of worksheets, a
// different one for every pupil (two PDFs, two HTML files and a CSV); `krypto pruefe CODE
// [LÖSUNG|-]` tells a pupil whether a solution matches a sheet's check code. Each command
// reads its own arguments, reports its own failures ("krypto: " on standard error) and
// returns the exit status: 0 done (pruefe: the solution matches), 1 failed (pruefe: it does
// not), 2 the call is wrong.
#pragma once

#include <span>

int AufgabenBefehl(std::span<char* const> argumente);
int PruefeBefehl(std::span<char* const> argumente);
