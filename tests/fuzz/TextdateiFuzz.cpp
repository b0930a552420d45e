// The text-file codec on arbitrary bytes, read twice: once as the bytes of a file, once as
// UTF-16 text that a pane might be handed (lone surrogates included).
//
// As a file: the loaded text holds no CR and only characters of the code page. A file read
// as Windows-1252 comes back from a save with every lone CR and lone LF turned into CR LF, so
// a file without them comes back byte for byte; one that is UTF-8 (valid, with a multi-byte
// sequence of a code-page character) is read as UTF-8. As text: what a pane keeps of it is
// one character of the code page, or '?', per character of the text, and that survives a
// save and a load unless the saved bytes happen to be such UTF-8.
#include "../Zeilenumbrueche.h"
#include "FuzzEingabe.h"
#include "Textdatei.h"
#include "Utf8.h"

#include <QSet>

namespace
{

// The 256 characters of the code page, which must be 256 distinct ones.
const QSet<char16_t>& Codeseite()
{
    static const QSet<char16_t> zeichen = []
    {
        std::string alle;
        for (int code = 0; code < 256; ++code)
            alle.push_back(static_cast<char>(code));
        QSet<char16_t> menge;
        for (const QChar z : AusWindows1252(alle))
            menge.insert(z.unicode());
        if (menge.size() != 256)
            Verstoss("the code page maps two bytes to one character");
        return menge;
    }();
    return zeichen;
}

std::string Bytes(const QByteArray& bytes)
{
    return bytes.toStdString();
}

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

void AlsDatei(const QByteArray& datei)
{
    const QString zeichen = AusWindows1252(Bytes(datei));
    if (zeichen.size() != datei.size() || NachWindows1252(zeichen) != Bytes(datei))
        Verstoss("the bytes " + Zeige(Bytes(datei)) + " do not survive the code page");

    const QString text = TextAusDatei(datei);
    for (const QChar z : text)
        if (z == u'\r' || !Codeseite().contains(z.unicode()))
            Verstoss("loading " + Zeige(Bytes(datei)) + " gave the character U+" +
                     std::to_string(z.unicode()));
    const std::string_view roh(datei.constData(), static_cast<std::size_t>(datei.size()));
    if (utf8::IstMehrbyteUtf8(roh))
    {
        if (text != TextAusUtf8(roh))
            Verstoss("the UTF-8 file " + Zeige(Bytes(datei)) + " was not read as UTF-8");
        return;
    }
    const QByteArray erwartet = Normalisiert(datei);
    const QByteArray zurueck = TextFuerDatei(text);
    if (zurueck != erwartet)
        Verstoss("loading and saving " + Zeige(Bytes(datei)) + " wrote " + Zeige(Bytes(zurueck)));
    if (TextAusDatei(erwartet) != text)
        Verstoss("the saved file " + Zeige(Bytes(erwartet)) + " loads differently");
}

void AlsText(const QString& text)
{
    // One character of the code page or '?' per character, a surrogate pair being one.
    QString erwartet;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar z = text[i];
        if (z.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        {
            erwartet.append(u'?');
            ++i;
        }
        else
            erwartet.append(Codeseite().contains(z.unicode()) ? z : QChar(u'?'));
    }
    const QString darstellbar = Darstellbar(text);
    if (darstellbar != erwartet)
        Verstoss("Darstellbar(" + Utf8(text) + ") gave " + Utf8(darstellbar));
    if (Darstellbar(darstellbar) != darstellbar)
        Verstoss("Darstellbar is not idempotent on " + Utf8(text));
    for (const QChar z : darstellbar)
        if (Windows1252Code(z.unicode()) < 0)
            Verstoss("no byte for the character U+" + std::to_string(z.unicode()));
    const std::string bytes = NachWindows1252(text);
    if (AusWindows1252(bytes) != darstellbar)
        Verstoss("the bytes of " + Utf8(text) + " read back differently");

    const QByteArray datei = TextFuerDatei(text);
    if (datei.size() != darstellbar.size() + darstellbar.count(u'\n'))
        Verstoss("saving " + Utf8(text) + " gave " + Zeige(Bytes(datei)));
    // A pane's text has no CR; without one, saving and loading gives the pane's text back.
    const std::string_view gespeichert(datei.constData(), static_cast<std::size_t>(datei.size()));
    if (!text.contains(u'\r') && !utf8::IstMehrbyteUtf8(gespeichert) &&
        TextAusDatei(datei) != darstellbar)
        Verstoss("saving and loading " + Utf8(text) + " gave " + Utf8(TextAusDatei(datei)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, std::size_t groesse)
{
    const QByteArray datei(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    AlsDatei(datei);

    QString text;
    for (std::size_t i = 0; i + 1 < groesse; i += 2)
        text.append(QChar(static_cast<char16_t>(daten[i] | (daten[i + 1] << 8))));
    AlsText(text);
    return 0;
}
