// A named pipe or a character device to save onto, which a save must leave what it is.
#pragma once

#include <QFile>
#include <QString>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// Makes the node at `pfad` and returns the path to use: a device of the test's own where it
// may make one (root), so that a save which replaced it would not take a real one with it;
// else /dev/null.
inline QString LegeKnotenAn(const QString& pfad, bool geraet)
{
    const QByteArray name = QFile::encodeName(pfad);
    if (!geraet)
        return ::mkfifo(name.constData(), 0600) == 0 ? pfad : QString();
    return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0
               ? pfad
               : QStringLiteral("/dev/null");
}
