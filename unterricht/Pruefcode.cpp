#include "Pruefcode.h"

#include "Texte.h"

#include <QMessageAuthenticationCode>

namespace
{

// 32 symbols, five bits each; without O and 0, I and 1, which a pupil would mix up.
constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

int Wert(QChar zeichen)
{
    const char16_t c = zeichen.toUpper().unicode();
    for (int i = 0; i < 32; ++i)
        if (static_cast<unsigned char>(kAlphabet[i]) == c)
            return i;
    return -1;
}

QByteArray Mac(const std::string& form, unsigned kopf)
{
    // The program's key: codes made by any copy of the program check in any other.
    static const QByteArray schluessel = QByteArrayLiteral("Kryptographie/Unterricht/Pruefcode/1");
    QByteArray nachricht;
    nachricht.append(static_cast<char>(kopf));
    nachricht.append(form.data(), static_cast<qsizetype>(form.size()));
    return QMessageAuthenticationCode::hash(nachricht, schluessel, QCryptographicHash::Sha256);
}

QString Code(const std::string& form, unsigned kopf)
{
    const QByteArray mac = Mac(form, kopf);
    uint32_t bits = (static_cast<uint32_t>(static_cast<unsigned char>(mac[0])) << 24) |
                    (static_cast<uint32_t>(static_cast<unsigned char>(mac[1])) << 16) |
                    (static_cast<uint32_t>(static_cast<unsigned char>(mac[2])) << 8) |
                    static_cast<uint32_t>(static_cast<unsigned char>(mac[3]));
    QString code(1, QChar::fromLatin1(kAlphabet[kopf]));
    for (int i = 0; i < 5; ++i)
    {
        code.append(QChar::fromLatin1(kAlphabet[bits >> 27]));
        bits <<= 5;
    }
    return code;
}

} // namespace

namespace unterricht
{

std::string Vergleichsform(const QString& loesung, Vergleich vergleich)
{
    if (vergleich == Vergleich::Buchstaben)
        return NurBuchstaben(loesung);
    return loesung.simplified().toStdString();
}

QString Pruefcode(const QString& loesung, Vergleich vergleich, unsigned salz)
{
    // The head: the bit of the comparison and four bits of salt.
    const unsigned kopf = (vergleich == Vergleich::Genau ? 16u : 0u) | (salz & 15u);
    return Code(Vergleichsform(loesung, vergleich), kopf);
}

std::optional<QString> LiesPruefcode(const QString& eingabe)
{
    QString code;
    for (const QChar zeichen : eingabe)
    {
        if (zeichen.isSpace() || zeichen == u'-')
            continue;
        const int wert = Wert(zeichen);
        if (wert < 0)
            return std::nullopt;
        code.append(QChar::fromLatin1(kAlphabet[wert]));
    }
    if (code.size() != 6)
        return std::nullopt;
    return code;
}

std::optional<bool> PruefeLoesung(const QString& code, const QString& loesung)
{
    const std::optional<QString> gelesen = LiesPruefcode(code);
    if (!gelesen)
        return std::nullopt;
    const auto kopf = static_cast<unsigned>(Wert((*gelesen)[0]));
    const Vergleich vergleich = kopf >= 16 ? Vergleich::Genau : Vergleich::Buchstaben;
    return Code(Vergleichsform(loesung, vergleich), kopf) == *gelesen;
}

} // namespace unterricht
