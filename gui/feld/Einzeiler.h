// Tells, without laying text out, that a line surely fits on one displayed line of a pane:
// the sum of its characters' advances stays below half the line's width, a margin no
// kerning or rounding of the toolkit can use up. Only printable Latin-1 characters are
// measured; a tab, a control character or anything else leaves the line to the real layout.
#pragma once

#include <QFont>
#include <QStringView>

#include <array>

class Einzeiler
{
public:
    Einzeiler(const QFont& schrift, qreal zeilenbreite);

    bool Passt(QStringView text) const { return Misst(text, false); }

    // Whether the line surely fits and holds no blank, not even a no-break space.
    bool PasstOhneBlank(QStringView text) const { return Misst(text, true); }

private:
    bool Misst(QStringView text, bool ohneBlank) const
    {
        qreal summe = 0;
        for (const QChar zeichen : text)
        {
            const char16_t code = zeichen.unicode();
            if (code >= breiten_.size() || breiten_[code] < 0 ||
                (ohneBlank && (code == u' ' || code == 0xA0)))
                return false;
            summe += breiten_[code];
            if (summe >= grenze_)
                return false;
        }
        return true;
    }

    std::array<qreal, 256> breiten_{};
    qreal grenze_;
};
