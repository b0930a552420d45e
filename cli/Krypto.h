// Krypto: the command line program krypto, every cipher of the window on files and pipes.
//
// `krypto BEFEHL [OPTION]... [EINGABE [AUSGABE]]`: the command names one row of a table
// (name, one line for the overview, the function that runs it), so a new command is one row
// and its function. Messages go to standard error prefixed "krypto: "; the exit status is 0
// on success, 1 when the work fails and 2 when the call itself is wrong.
#pragma once

int Hauptprogramm(int argc, char** argv);
