// Files for the tests of the window: reading and writing them directly, and the conditions
// under which writing them fails.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

inline QByteArray Lies(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return datei.readAll();
}

inline void Schreibe(const QString& pfad, const QByteArray& bytes)
{
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(bytes), bytes.size());
}

// Root may write any file: a read-only file is only read-only for an ordinary user. Root
// stays the saved user, so the destructor can switch back.
class AlsGewoehnlicherNutzer
{
public:
    AlsGewoehnlicherNutzer() : root_(geteuid() == 0)
    {
        if (root_)
            ok_ = setresgid(65534, 65534, 0) == 0 && setresuid(65534, 65534, 0) == 0;
    }
    ~AlsGewoehnlicherNutzer()
    {
        if (root_)
            ok_ = setresuid(0, 0, 0) == 0 && setresgid(0, 0, 0) == 0;
    }
    AlsGewoehnlicherNutzer(const AlsGewoehnlicherNutzer&) = delete;
    AlsGewoehnlicherNutzer& operator=(const AlsGewoehnlicherNutzer&) = delete;
    bool ok() const { return ok_; }

private:
    bool root_;
    bool ok_ = true;
};

// A full disk, as the process sees it: no file grows beyond `bytes` while this lives, and a
// write beyond fails with EFBIG instead of raising SIGXFSZ.
class Dateigroessengrenze
{
public:
    explicit Dateigroessengrenze(rlim_t bytes)
    {
        ok_ = getrlimit(RLIMIT_FSIZE, &vorher_) == 0;
        signalVorher_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = vorher_;
        grenze.rlim_cur = bytes;
        ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &grenze) == 0;
    }
    ~Dateigroessengrenze()
    {
        setrlimit(RLIMIT_FSIZE, &vorher_);
        std::signal(SIGXFSZ, signalVorher_);
    }
    Dateigroessengrenze(const Dateigroessengrenze&) = delete;
    Dateigroessengrenze& operator=(const Dateigroessengrenze&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit vorher_{};
    void (*signalVorher_)(int) = SIG_DFL;
    bool ok_ = false;
};
