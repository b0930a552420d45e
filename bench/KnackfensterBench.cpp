// The Knacken window on a whole Chiffretext pane, as a user waits for it: the file opened
// through the menu, the window opened through the menu, "Knacken" with the method
// recognised, until the result is on show. With --abbrechen: "Knacken", 0.05 s later
// "Abbrechen" (a whole break of a large pane takes longer: "lief 1" says the run was still
// going), timing until the window stops waiting and until the breaker's thread has ended
// (the window waits for it when it goes). Prints "sekunden" (and "faden") and the result
// line of the window.
//
// Usage: knackfenster_bench DATEI [--abbrechen]
#include "Dateidialog.h"
#include "Fehlerbox.h"
#include "Knackfenster.h"
#include "U_GUI.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fputs("usage: knackfenster_bench DATEI [--abbrechen]\n", stderr);
        return 2;
    }
    const bool abbrechen = argc > 2 && std::strcmp(argv[2], "--abbrechen") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    Fehlerbox::SetzeJedeAntwort(Fehlerbox::Antwort::Ok);
    auto form = std::make_unique<TForm1>();
    form->show();
    QCoreApplication::processEvents();
    Dateidialog::SetzeNaechsteWahl(QString::fromLocal8Bit(argv[1]));
    form->MI_ChiffretextOeffnen->trigger();
    QCoreApplication::processEvents();
    form->MI_Knacken->trigger();
    QCoreApplication::processEvents();
    auto* fenster = form->findChild<TKnackfenster*>(QStringLiteral("Knackfenster"));
    if (fenster == nullptr)
    {
        std::fputs("no Knacken window\n", stderr);
        return 1;
    }
    fenster->CB_Methode->setCurrentIndex(0); // recognise the method
    QEventLoop schleife;
    QObject::connect(fenster, &TKnackfenster::Fertig, &schleife, &QEventLoop::quit);
    QElapsedTimer uhr;
    uhr.start();
    fenster->B_Knacken->click();
    if (abbrechen)
    {
        QTimer::singleShot(50, &schleife, &QEventLoop::quit);
        schleife.exec();
        const bool lief = fenster->Laeuft();
        uhr.restart();
        fenster->B_Abbrechen->click();
        const double warten = static_cast<double>(uhr.nsecsElapsed()) * 1e-9;
        const bool wartetNoch = fenster->Laeuft();
        const std::string zeile = fenster->L_Ergebnis->text().toStdString();
        uhr.restart();
        delete fenster; // waits for the breaker's thread
        const double faden = static_cast<double>(uhr.nsecsElapsed()) * 1e-9;
        std::printf("sekunden %.3f\nfaden %.3f\nlief %d\nwartet %d\n%s\n", warten, faden,
                    lief ? 1 : 0, wartetNoch ? 1 : 0, zeile.c_str());
        return 0;
    }
    if (fenster->Laeuft())
        schleife.exec();
    const double sekunden = static_cast<double>(uhr.nsecsElapsed()) * 1e-9;
    std::printf("sekunden %.3f\n%s\n", sekunden, fenster->L_Ergebnis->text().toStdString().c_str());
    return 0;
}
