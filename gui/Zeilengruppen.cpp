#include "Zeilengruppen.h"

bool Gruppiere(QString& text, const Einzeiler& einzeiler)
{
    if (text.count(u'\n') <= kGruppierenAb)
        return false;
    bool verbunden = false;
    QChar* zeichen = text.data();
    const qsizetype laenge = text.size();
    qsizetype gruppeZeilen = 0;
    qsizetype gruppeZeichen = 0;
    bool vorherPasst = false;
    qsizetype vorherigerUmbruch = -1;
    for (qsizetype anfang = 0;;)
    {
        qsizetype ende = text.indexOf(u'\n', anfang);
        if (ende < 0)
            ende = laenge;
        const qsizetype zeile = ende - anfang;
        const bool passt = Gruppierbar(QStringView(text).mid(anfang, zeile), einzeiler);
        // The break that closes the text keeps it ending in an empty block.
        const bool amEnde = ende == laenge && zeile == 0;
        if (vorherPasst && passt && !amEnde && gruppeZeilen < kGruppeZeilen &&
            gruppeZeichen + zeile < kGruppeZeichen)
        {
            zeichen[vorherigerUmbruch] = kZeilentrenner;
            verbunden = true;
            gruppeZeilen += 1;
            gruppeZeichen += zeile + 1;
        }
        else
        {
            gruppeZeilen = 1;
            gruppeZeichen = zeile + 1;
        }
        if (ende == laenge)
            return verbunden;
        vorherPasst = passt;
        vorherigerUmbruch = ende;
        anfang = ende + 1;
    }
}

bool JederTeilPasst(QStringView text, const Einzeiler& einzeiler)
{
    return JederTeilErfuellt(text, [&](QStringView teil) { return einzeiler.Passt(teil); });
}

bool Gruppierbar(QStringView zeile, const Einzeiler& einzeiler)
{
    return !zeile.contains(u' ') && !zeile.contains(QChar(0xA0)) && einzeiler.Passt(zeile);
}

bool JederTeilGruppierbar(QStringView text, const Einzeiler& einzeiler)
{
    return JederTeilErfuellt(text, [&](QStringView teil) { return Gruppierbar(teil, einzeiler); });
}
