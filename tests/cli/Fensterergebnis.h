// What the window makes of a file: opened as its Open reads it, one engine call through the
// command's row of the table, the target pane saved as Save writes it. Without a window, so
// that the tests of krypto can hold it against every byte krypto writes.
#pragma once

#include "Befehle.h"
#include "Textdatei.h"
#include "Zeilenpuffer.h"

#include <QByteArray>
#include <QStringList>

#include <string>

inline std::string Fensterergebnis(const Chiffrierbefehl& befehl, const std::string& datei,
                                   const std::string& schluessel)
{
    QStringList zeilen =
        TextAusDatei(QByteArray(datei.data(), static_cast<qsizetype>(datei.size()))).split(u'\n');
    // A text that ends with a line break has no line after it, an empty text none at all.
    if (zeilen.last().isEmpty())
        zeilen.removeLast();
    Zeilenpuffer quelle;
    for (const QString& zeile : zeilen)
        quelle.HaengeAn(NachWindows1252(zeile));
    Zeilenpuffer ziel;
    befehl.Ausfuehren(quelle, ziel, schluessel);
    // The pane takes a code 10 within a line (RSA decryption's) as a line break, and Save
    // writes every line break as CR LF.
    std::string ergebnis;
    for (const std::string& zeile : ziel.Zeilen())
    {
        for (const char zeichen : zeile)
            if (zeichen == '\n')
                ergebnis += "\r\n";
            else
                ergebnis += zeichen;
        ergebnis += "\r\n";
    }
    return ergebnis;
}
