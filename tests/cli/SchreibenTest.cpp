// krypto writes a file as the window saves one: only onto a plain file the user may write or
// a new name, keeping mode and owner, through a temporary file that no signal leaves behind;
// a pipe or device named as AUSGABE is written to; closed standard streams are no success.
#include "Kryptolauf.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

extern char** environ;

namespace
{

QByteArray Lies(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArrayLiteral("<fehlt>");
}

bool Schreibe(const QString& pfad, const QByteArray& bytes)
{
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(bytes) == bytes.size();
}

QStringList Eintraege(const QString& ordner)
{
    QStringList liste = QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System);
    liste.sort();
    return liste;
}

Lauf Shell(const QString& skript, const QByteArray& eingabe = {}, const QString& ordner = {},
           const QString& shell = QStringLiteral("/bin/sh"))
{
    return Starte(shell, {QStringLiteral("-c"), skript, KryptoPfad()}, eingabe, ordner);
}

// The call as the unprivileged user `nobody` when the tests run as root, else as the user
// they run as; empty when that cannot be arranged.
QStringList AlsNutzer(const QStringList& argumente)
{
    if (::geteuid() != 0)
        return QStringList{KryptoPfad()} + argumente;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty() || !::getpwnam("nobody"))
        return {};
    return QStringList{setpriv, QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                       QStringLiteral("--clear-groups"), KryptoPfad()} +
           argumente;
}

Lauf Starte(const QStringList& befehl, const QByteArray& eingabe, const QString& ordner)
{
    return Starte(befehl.first(), befehl.mid(1), eingabe, ordner);
}

// A folder that `nobody` may write in, as the tests' own temporary folder is not.
struct OffenerOrdner
{
    QTemporaryDir ordner;
    OffenerOrdner() { QFile::setPermissions(ordner.path(), QFileDevice::Permissions(0x7777)); }
    QString Pfad(const QString& name) const { return ordner.filePath(name); }
};

// krypto started with the default action for every signal (whatever the test inherited),
// its standard input a pipe held open by the test.
struct Laufender
{
    pid_t pid = -1;
    int eingabe = -1;
    explicit Laufender(const QStringList& argumente, const QString& ordner)
    {
        int rohr[2];
        if (::pipe(rohr) != 0)
            return;
        std::vector<std::string> texte = {KryptoPfad().toStdString()};
        for (const QString& argument : argumente)
            texte.push_back(argument.toStdString());
        std::vector<char*> argv;
        argv.reserve(texte.size() + 1);
        for (std::string& text : texte)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_adddup2(&aktionen, rohr[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&aktionen, rohr[1]);
        posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attribute;
        posix_spawnattr_init(&attribute);
        sigset_t standard;
        sigemptyset(&standard);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
            sigaddset(&standard, signal);
        posix_spawnattr_setsigdefault(&attribute, &standard);
        sigset_t keine;
        sigemptyset(&keine);
        posix_spawnattr_setsigmask(&attribute, &keine);
        posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        const QByteArray alterOrdner = QDir::currentPath().toLocal8Bit();
        const QByteArray neuerOrdner = ordner.toLocal8Bit();
        if (::chdir(neuerOrdner.constData()) == 0)
        {
            if (::posix_spawn(&pid, argv[0], &aktionen, &attribute, argv.data(), environ) != 0)
                pid = -1;
            if (::chdir(alterOrdner.constData()) != 0)
                pid = -1;
        }
        posix_spawn_file_actions_destroy(&aktionen);
        posix_spawnattr_destroy(&attribute);
        ::close(rohr[0]);
        eingabe = rohr[1];
    }
    ~Laufender()
    {
        if (eingabe >= 0)
            ::close(eingabe);
        if (pid > 0)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // The signal that ended it, or -1.
    int Ende()
    {
        int status = 0;
        const pid_t fertig = ::waitpid(pid, &status, 0);
        pid = -1;
        return fertig > 0 && WIFSIGNALED(status) ? WTERMSIG(status) : -1;
    }
};

} // namespace

class SchreibenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A file the user may not write is refused as the window refuses it, the file kept as
    // it was: read-only of their own, or another's in a folder they may write.
    void nichtBeschreibbar_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("fremd");
        QTest::newRow("eigene, nur lesbar") << 0444 << false;
        QTest::newRow("fremde, im offenen Ordner") << 0644 << true;
    }
    void nichtBeschreibbar()
    {
        QFETCH(int, modus);
        QFETCH(bool, fremd);
        const QStringList aufruf =
            AlsNutzer({QStringLiteral("caesar"), QStringLiteral("-c"), QStringLiteral("-s1"),
                       QStringLiteral("-"), QStringLiteral("alt.txt")});
        if (aufruf.isEmpty())
            QSKIP("setpriv or the user nobody is missing: no unprivileged user to run krypto as");
        if (fremd && ::geteuid() != 0)
            QSKIP("a file of another user can only be made as root");
        OffenerOrdner ordner;
        const QString alt = ordner.Pfad(QStringLiteral("alt.txt"));
        QVERIFY(Schreibe(alt, "alt"));
        if (::geteuid() == 0 && !fremd)
        {
            const passwd* nobody = ::getpwnam("nobody");
            QCOMPARE(::chown(QFile::encodeName(alt).constData(), nobody->pw_uid, nobody->pw_gid),
                     0);
        }
        QCOMPARE(::chmod(QFile::encodeName(alt).constData(), static_cast<mode_t>(modus)), 0);
        const Lauf lauf = Starte(aufruf, "abc", ordner.ordner.path());
        QCOMPARE(lauf.status, 1);
        QCOMPARE(QString::fromUtf8(lauf.fehler),
                 QStringLiteral("krypto: Cannot create file ") + alt + u'\n');
        QCOMPARE(Lies(alt), QByteArrayLiteral("alt"));
        QCOMPARE(Eintraege(ordner.ordner.path()), QStringList{QStringLiteral("alt.txt")});
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(alt).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, static_cast<mode_t>(modus));
    }

    // Root rewriting another user's file keeps its owner, group and mode.
    void besitzerBleibt()
    {
        if (::geteuid() != 0)
            QSKIP("only root can write another user's file");
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody)
            QSKIP("no user nobody");
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("fremd.txt"));
        QVERIFY(Schreibe(datei, "alt"));
        const QByteArray name = QFile::encodeName(datei);
        QCOMPARE(::chown(name.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        const Lauf lauf = Krypto({QStringLiteral("caesar"), QStringLiteral("-c"),
                                  QStringLiteral("-s1"), QStringLiteral("-"), datei},
                                 "abc");
        QCOMPARE(lauf.status, 0);
        QCOMPARE(Lies(datei), QByteArrayLiteral("BCD\r\n"));
        struct stat info
        {
        };
        QCOMPARE(::stat(name.constData(), &info), 0);
        QCOMPARE(info.st_uid, nobody->pw_uid);
        QCOMPARE(info.st_gid, nobody->pw_gid);
        QCOMPARE(info.st_mode & 07777, mode_t{0640});
    }

    // A signal ends krypto as it would without a handler, and its temporary file goes with
    // it; the old file stays whole, and another's temporary file is not touched.
    void signalRaeumtAuf_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT") << int{SIGINT};
        QTest::newRow("SIGTERM") << int{SIGTERM};
        QTest::newRow("SIGHUP") << int{SIGHUP};
        QTest::newRow("SIGPIPE") << int{SIGPIPE};
    }
    void signalRaeumtAuf()
    {
        QFETCH(int, signal);
        QTemporaryDir ordner;
        QVERIFY(Schreibe(ordner.filePath(QStringLiteral("aus.txt")), "alt"));
        const QString fremd = ordner.filePath(QStringLiteral(".aus.txt.~fremd1"));
        QVERIFY(Schreibe(fremd, "eines anderen"));
        Laufender krypto({QStringLiteral("caesar"), QStringLiteral("-c"), QStringLiteral("-s1"),
                          QStringLiteral("-"), QStringLiteral("aus.txt")},
                         ordner.path());
        QVERIFY(krypto.pid > 0);
        const QByteArray block(1 << 20, 'a');
        QCOMPARE(::write(krypto.eingabe, block.constData(), static_cast<std::size_t>(block.size())),
                 block.size());
        QElapsedTimer uhr;
        uhr.start();
        while (Eintraege(ordner.path()).size() < 3 && uhr.elapsed() < 20000)
            QThread::msleep(10);
        QCOMPARE(Eintraege(ordner.path()).size(), 3);
        QCOMPARE(::kill(krypto.pid, signal), 0);
        QCOMPARE(krypto.Ende(), signal);
        QCOMPARE(Eintraege(ordner.path()),
                 (QStringList{QStringLiteral(".aus.txt.~fremd1"), QStringLiteral("aus.txt")}));
        QCOMPARE(Lies(ordner.filePath(QStringLiteral("aus.txt"))), QByteArrayLiteral("alt"));
    }

    // A save killed outright leaves its temporary file; the next save of that file removes
    // it once it is old, but never one in use (locked), a recent one, another's, or a name
    // of another pattern.
    void verwaisteTemporaere()
    {
        QTemporaryDir ordner;
        const auto pfad = [&](const char* name)
        { return ordner.filePath(QString::fromLatin1(name)); };
        const QDateTime alt = QDateTime::currentDateTime().addSecs(-13 * 3600);
        const auto altern = [&](const QString& name)
        {
            const utimbuf zeiten{alt.toSecsSinceEpoch(), alt.toSecsSinceEpoch()};
            return ::utime(QFile::encodeName(name).constData(), &zeiten) == 0;
        };
        QStringList bleiben = {QStringLiteral(".aus.txt.~frisch"),
                               QStringLiteral(".aus.txt.~gesprt"),
                               QStringLiteral(".aus.txt.~zulang7"),
                               QStringLiteral(".ein.txt.~anders"), QStringLiteral("aus.txt")};
        for (const char* name : {".aus.txt.~verwst", ".aus.txt.~gesprt", ".aus.txt.~zulang7",
                                 ".ein.txt.~anders", ".aus.txt.~frisch"})
            QVERIFY(Schreibe(pfad(name), "rest"));
        for (const char* name :
             {".aus.txt.~verwst", ".aus.txt.~gesprt", ".aus.txt.~zulang7", ".ein.txt.~anders"})
            QVERIFY(altern(pfad(name)));
        if (::geteuid() == 0 && ::getpwnam("nobody"))
        {
            QVERIFY(Schreibe(pfad(".aus.txt.~nobody"), "rest"));
            QVERIFY(altern(pfad(".aus.txt.~nobody")));
            const passwd* nobody = ::getpwnam("nobody");
            QCOMPARE(::chown(QFile::encodeName(pfad(".aus.txt.~nobody")).constData(),
                             nobody->pw_uid, nobody->pw_gid),
                     0);
            bleiben.append(QStringLiteral(".aus.txt.~nobody"));
        }
        const int gesperrt =
            ::open(QFile::encodeName(pfad(".aus.txt.~gesprt")).constData(), O_RDONLY);
        QVERIFY(gesperrt >= 0);
        QCOMPARE(::flock(gesperrt, LOCK_EX), 0);
        const Lauf lauf =
            Krypto({QStringLiteral("caesar"), QStringLiteral("-c"), QStringLiteral("-s1"),
                    QStringLiteral("-"), QStringLiteral("aus.txt")},
                   "abc", ordner.path());
        ::close(gesperrt);
        QCOMPARE(lauf.status, 0);
        bleiben.sort();
        QCOMPARE(Eintraege(ordner.path()), bleiben);
        QCOMPARE(Lies(pfad("aus.txt")), QByteArrayLiteral("BCD\r\n"));
    }

    // A closed standard stream lends its descriptor to no file: reading a closed input and
    // writing to a closed output are errors before any file is touched.
    void geschlosseneStroeme_data()
    {
        QTest::addColumn<QString>("skript");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("fehler");
        QTest::addColumn<QByteArray>("datei");
        const QByteArray kein = "<fehlt>";
        QTest::newRow("Ausgabe zu, AUSGABE eine Datei")
            << QStringLiteral("\"$0\" caesar -c -s 1 - o.txt >&-") << 0 << QByteArray()
            << QByteArray("BCD\r\n");
        QTest::newRow("Eingabe zu, EINGABE -")
            << QStringLiteral("\"$0\" caesar -c -s 1 - o.txt <&-") << 1
            << QByteArray("krypto: Stream read error\n") << kein;
        QTest::newRow("Eingabe zu, ohne EINGABE")
            << QStringLiteral("\"$0\" caesar -c -s 1 <&-") << 1
            << QByteArray("krypto: Stream read error\n") << kein;
        QTest::newRow("Ausgabe zu, auf die Standardausgabe")
            << QStringLiteral("\"$0\" caesar -c -s 1 >&-") << 1
            << QByteArray("krypto: Stream write error\n") << kein;
        QTest::newRow("Fehlerausgabe zu") << QStringLiteral("\"$0\" caesar -c -s 1 - o.txt 2>&-")
                                          << 0 << QByteArray() << QByteArray("BCD\r\n");
        QTest::newRow("analyse, Eingabe zu") << QStringLiteral("\"$0\" analyse <&-") << 1
                                             << QByteArray("krypto: Stream read error\n") << kein;
    }
    void geschlosseneStroeme()
    {
        QFETCH(QString, skript);
        QFETCH(int, status);
        QFETCH(QByteArray, fehler);
        QFETCH(QByteArray, datei);
        QTemporaryDir ordner;
        const Lauf lauf = Shell(skript, "abc", ordner.path());
        QCOMPARE(lauf.status, status);
        QCOMPARE(lauf.fehler, fehler);
        QCOMPARE(Lies(ordner.filePath(QStringLiteral("o.txt"))), datei);
        if (datei == "<fehlt>")
            QCOMPARE(Eintraege(ordner.path()), QStringList{});
    }

    // Standard output and pipes named as AUSGABE are written to, as the manual says.
    void ausgabeAlsStrom_data()
    {
        QTest::addColumn<QString>("shell");
        QTest::addColumn<QString>("skript");
        QTest::addColumn<QByteArray>("aus");
        QTest::addColumn<QByteArray>("datei");
        const QString sh = QStringLiteral("/bin/sh");
        QTest::newRow("/dev/stdout") << sh << QStringLiteral("\"$0\" caesar -c -s 1 - /dev/stdout")
                                     << QByteArray("BCD\r\n") << QByteArray("<fehlt>");
        QTest::newRow("/proc/self/fd/1")
            << sh << QStringLiteral("\"$0\" caesar -c -s 1 - /proc/self/fd/1")
            << QByteArray("BCD\r\n") << QByteArray("<fehlt>");
        QTest::newRow("eine andere Pipe")
            << sh << QStringLiteral("{ \"$0\" caesar -c -s 1 - /dev/fd/3 3>&1 >/dev/null; } | cat")
            << QByteArray("BCD\r\n") << QByteArray("<fehlt>");
        QTest::newRow("/dev/stdout in eine Datei angehängt")
            << sh
            << QStringLiteral("echo alt > o.txt; \"$0\" caesar -c -s 1 - /dev/stdout >> o.txt")
            << QByteArray() << QByteArray("alt\nBCD\r\n");
        QTest::newRow(">(…)") << QStringLiteral("/bin/bash")
                              << QStringLiteral("\"$0\" caesar -c -s 1 - >(cat > o.txt); wait $!")
                              << QByteArray() << QByteArray("BCD\r\n");
    }
    void ausgabeAlsStrom()
    {
        QFETCH(QString, shell);
        QFETCH(QString, skript);
        QFETCH(QByteArray, aus);
        QFETCH(QByteArray, datei);
        QTemporaryDir ordner;
        const Lauf lauf = Shell(skript, "abc", ordner.path(), shell);
        QCOMPARE(lauf.fehler, QByteArray());
        QCOMPARE(lauf.status, 0);
        QCOMPARE(lauf.aus, aus);
        QCOMPARE(Lies(ordner.filePath(QStringLiteral("o.txt"))), datei);
    }

    // A pipe or a device is written to; a folder is no file to create.
    void nurDateienErsetzt()
    {
        QTemporaryDir ordner;
        const QString rohr = ordner.filePath(QStringLiteral("rohr"));
        QCOMPARE(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
        QFile leser(rohr);
        Lauf lauf;
        QThread* faden = QThread::create(
            [&]
            {
                lauf = Krypto({QStringLiteral("caesar"), QStringLiteral("-c"),
                               QStringLiteral("-s1"), QStringLiteral("-"), rohr},
                              "abc");
            });
        faden->start();
        QVERIFY(leser.open(QIODevice::ReadOnly));
        const QByteArray gelesen = leser.readAll();
        faden->wait();
        delete faden;
        QCOMPARE(lauf.status, 0);
        QCOMPARE(gelesen, QByteArrayLiteral("BCD\r\n"));
        QVERIFY(QFileInfo(rohr).exists() && !QFileInfo(rohr).isFile());

        lauf = Krypto({QStringLiteral("caesar"), QStringLiteral("-c"), QStringLiteral("-s1"),
                       QStringLiteral("-"), ordner.path()},
                      "abc");
        QCOMPARE(lauf.status, 1);
        QCOMPARE(QString::fromUtf8(lauf.fehler),
                 QStringLiteral("krypto: Cannot create file ") + ordner.path() + u'\n');
    }
};

QTEST_GUILESS_MAIN(SchreibenTest)
#include "SchreibenTest.moc"
