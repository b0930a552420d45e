#include "Anwendung.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QSvgRenderer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

QString Anwendung::Version()
{
    return QStringLiteral(KRYPTO_VERSION);
}

bool Anwendung::LadeUebersetzungen()
{
    // Kept for the application's life; a second call adds nothing.
    static QTranslator* qt = nullptr;
    if (qt)
        return true;
    auto* uebersetzung = new QTranslator(QCoreApplication::instance());
    if (!uebersetzung->load(QStringLiteral("qtbase_de"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    {
        delete uebersetzung;
        return false;
    }
    QCoreApplication::installTranslator(uebersetzung);
    qt = uebersetzung;
    return true;
}

QIcon Anwendung::Symbol()
{
    // Rendered here rather than through Qt's SVG icon plugin, which is a package of its own.
    QSvgRenderer zeichner(QStringLiteral(":/kryptographie.svg"));
    QIcon symbol;
    for (const int groesse : {16, 22, 24, 32, 48, 64, 128, 256})
    {
        QPixmap bild(groesse, groesse);
        bild.fill(Qt::transparent);
        QPainter maler(&bild);
        zeichner.render(&maler);
        maler.end();
        symbol.addPixmap(bild);
    }
    return symbol;
}

void Anwendung::RichteEin()
{
    // Qt's file dialog would keep its folder history, view and sizes in a settings file of
    // its own and read them back next run; the program keeps nothing between runs. Under a
    // path that is no folder and cannot become one, Qt finds no such file and writes none.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    QCoreApplication::setApplicationName(QStringLiteral("Kryptographie"));
    QCoreApplication::setApplicationVersion(Version());
    LadeUebersetzungen();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    {
        // No display name: Qt would append it to every title bar on X11 ("Information —
        // Kryptographie"), and the captions are exactly the commands'.
        QGuiApplication::setDesktopFileName(Kennung);
        QGuiApplication::setWindowIcon(Symbol());
    }
}

namespace
{

void BereiteVor(QCommandLineParser& zerleger)
{
    zerleger.setApplicationDescription(
        QStringLiteral("Kryptographie: ein Lehrprogramm für klassische Chiffren (Cäsar, "
                       "Schlüsselwort, Vigenère, Schleppnetz) und ein kleines RSA."));
    // "-platform" is one option, as Qt reads its own, not the letters p, l, a, ...
    zerleger.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    zerleger.addHelpOption();
    zerleger.addVersionOption();
    zerleger.addPositionalArgument(QStringLiteral("DATEI"),
                                   QStringLiteral("Textdatei, die in den Klartext geladen wird."),
                                   QStringLiteral("[DATEI]"));
}

// The options that QGuiApplication and QApplication take out of the arguments themselves.
bool IstQtOption(const QString& name)
{
    static const QStringList namen{
        QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
        QStringLiteral("reverse"),       QStringLiteral("session"),
        QStringLiteral("display"),       QStringLiteral("geometry"),
        QStringLiteral("style"),         QStringLiteral("stylesheet"),
        QStringLiteral("widgetcount"),   QStringLiteral("nograb"),
        QStringLiteral("dograb"),        QStringLiteral("name"),
        QStringLiteral("title"),         QStringLiteral("visual")};
    return namen.contains(name);
}

} // namespace

bool Anwendung::NurAuskunft(int argc, const char* const* argv)
{
    QStringList argumente;
    for (int i = 0; i < argc; ++i)
        argumente.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser zerleger;
    BereiteVor(zerleger);
    const bool gelesen = zerleger.parse(argumente);
    // With Qt's own options only the window's application can read the rest.
    for (const QString& name : zerleger.unknownOptionNames())
        if (IstQtOption(name))
            return false;
    return !gelesen || zerleger.isSet(QStringLiteral("help")) ||
           zerleger.isSet(QStringLiteral("help-all")) ||
           zerleger.isSet(QStringLiteral("version")) || zerleger.positionalArguments().size() > 1;
}

std::optional<QString> Anwendung::LiesBefehlszeile(const QStringList& argumente)
{
    QCommandLineParser zerleger;
    BereiteVor(zerleger);
    zerleger.process(argumente);
    const QStringList dateien = zerleger.positionalArguments();
    if (dateien.size() > 1)
    {
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(QStringLiteral("Kryptographie: nur eine Datei kann geladen "
                                                   "werden, nicht %1.")
                                        .arg(dateien.size())));
        std::exit(1);
    }
    if (dateien.isEmpty())
        return std::nullopt;
    return QFileInfo(dateien.constFirst()).absoluteFilePath();
}
