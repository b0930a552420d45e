// The bytes of a file as saving it again writes them: CR LF stays, a lone CR or a lone LF
// becomes CR LF. Tests compare the program's files with it.
#pragma once

#include <QByteArray>

inline QByteArray Normalisiert(const QByteArray& datei)
{
    QByteArray aus;
    for (qsizetype i = 0; i < datei.size(); ++i)
    {
        if (datei[i] == '\r' || datei[i] == '\n')
        {
            if (datei[i] == '\r' && i + 1 < datei.size() && datei[i + 1] == '\n')
                ++i;
            aus.append("\r\n");
        }
        else
            aus.append(datei[i]);
    }
    return aus;
}
