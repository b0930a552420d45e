#include "Einzeiler.h"

#include <QFontMetricsF>

Einzeiler::Einzeiler(const QFont& schrift, qreal zeilenbreite) : grenze_(zeilenbreite / 2)
{
    const QFontMetricsF masse(schrift);
    for (char16_t zeichen = 0; zeichen < breiten_.size(); ++zeichen)
    {
        const bool druckbar = (zeichen >= 0x20 && zeichen < 0x7F) || zeichen >= 0xA0;
        breiten_[zeichen] = druckbar ? masse.horizontalAdvance(QChar(zeichen)) : -1;
    }
}
