#include "Texte.h"

#include "Textdatei.h"

#include <QFile>
#include <QStringConverter>

namespace
{

QStringList LiesListe(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    QStringList zeilen;
    for (const QString& zeile : QString::fromUtf8(datei.readAll()).split(u'\n'))
    {
        const QString text = zeile.trimmed();
        if (!text.isEmpty() && !text.startsWith(u'#'))
            zeilen.append(text);
    }
    return zeilen;
}

} // namespace

namespace unterricht
{

const QStringList& Saetze()
{
    static const QStringList saetze = []
    { return LiesListe(QStringLiteral(":/unterricht/saetze.txt")); }();
    return saetze;
}

const QStringList& Schluesselwoerter()
{
    static const QStringList woerter = []
    { return LiesListe(QStringLiteral(":/unterricht/schluesselwoerter.txt")); }();
    return woerter;
}

std::string Normalisiere(const QString& text)
{
    std::string ergebnis;
    bool luecke = false;
    auto buchstabe = [&](char c)
    {
        if (luecke && !ergebnis.empty())
            ergebnis.push_back(' ');
        luecke = false;
        ergebnis.push_back(c);
    };
    for (const QChar zeichen : text)
    {
        const char16_t code = zeichen.toUpper().unicode();
        switch (code)
        {
        case u'Ä':
            buchstabe('A'), buchstabe('E');
            continue;
        case u'Ö':
            buchstabe('O'), buchstabe('E');
            continue;
        case u'Ü':
            buchstabe('U'), buchstabe('E');
            continue;
        case u'ß':
        case u'ẞ':
            buchstabe('S'), buchstabe('S');
            continue;
        default:
            break;
        }
        // An accented letter keeps its base letter.
        const QString zerlegt = QString(QChar(code)).normalized(QString::NormalizationForm_D);
        const char16_t basis = zerlegt.isEmpty() ? code : zerlegt[0].unicode();
        if (basis >= u'A' && basis <= u'Z')
            buchstabe(static_cast<char>(basis));
        else if (basis >= u'a' && basis <= u'z')
            buchstabe(static_cast<char>(basis - 32));
        else
            luecke = true; // digits and marks part words; they are not written
    }
    return ergebnis;
}

std::string NurBuchstaben(const QString& text)
{
    std::string ergebnis;
    for (const char c : Normalisiere(text))
        if (c != ' ')
            ergebnis.push_back(c);
    return ergebnis;
}

QString Dekodiere(const QByteArray& bytes)
{
    QByteArray inhalt = bytes;
    if (inhalt.startsWith("\xEF\xBB\xBF"))
        inhalt.remove(0, 3);
    auto utf8 = QStringDecoder(QStringDecoder::Utf8);
    QString text = utf8.decode(inhalt);
    if (!utf8.hasError())
        return text;
    return AusWindows1252(
        std::string_view(inhalt.constData(), static_cast<std::size_t>(inhalt.size())));
}

QStringList LiesNamensliste(const QByteArray& bytes)
{
    QStringList namen;
    for (QString zeile : Dekodiere(bytes).split(u'\n'))
    {
        zeile = zeile.trimmed();
        if (!zeile.isEmpty())
            namen.append(zeile);
    }
    return namen;
}

QStringList LiesTexte(const QByteArray& bytes)
{
    QStringList texte;
    QString aktuell;
    auto schliesse = [&]
    {
        if (!aktuell.trimmed().isEmpty())
            texte.append(aktuell.simplified());
        aktuell.clear();
    };
    for (const QString& zeile : Dekodiere(bytes).split(u'\n'))
    {
        if (zeile.trimmed().isEmpty())
            schliesse();
        else
            aktuell.append(zeile).append(u' ');
    }
    schliesse();
    return texte;
}

} // namespace unterricht
