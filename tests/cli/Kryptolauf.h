// The krypto executable run as a process (KRYPTO_PFAD, set by the test's target): its exit
// status and both output streams, with the given bytes on its standard input.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct Lauf
{
    int status = -1; // -1 when it did not start, crashed or hung
    QByteArray aus;
    QByteArray fehler;
};

// KRYPTO_PRUEFLING in the environment runs another build of krypto against the same tests.
inline QString KryptoPfad()
{
    return qEnvironmentVariable("KRYPTO_PRUEFLING", QStringLiteral(KRYPTO_PFAD));
}

// Any program run so, in `ordner` when one is given.
inline Lauf Starte(const QString& programm, const QStringList& argumente,
                   const QByteArray& eingabe = {}, const QString& ordner = {})
{
    QProcess prozess;
    if (!ordner.isEmpty())
        prozess.setWorkingDirectory(ordner);
    prozess.start(programm, argumente);
    if (!prozess.waitForStarted())
        return {};
    prozess.write(eingabe);
    prozess.closeWriteChannel();
    if (!prozess.waitForFinished(120000) || prozess.exitStatus() != QProcess::NormalExit)
        return {};
    return {prozess.exitCode(), prozess.readAllStandardOutput(), prozess.readAllStandardError()};
}

inline Lauf Krypto(const QStringList& argumente, const QByteArray& eingabe = {},
                   const QString& ordner = {})
{
    return Starte(KryptoPfad(), argumente, eingabe, ordner);
}
