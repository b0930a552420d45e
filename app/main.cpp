#include "Anwendung.h"
#include "Textdatei.h"
#include "U_GUI.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    SichereStandardstroeme();
    // --help and --version answer without a window, so they work where no display is.
    std::unique_ptr<QCoreApplication> anwendung =
        Anwendung::NurAuskunft(argc, argv) ? std::make_unique<QCoreApplication>(argc, argv)
                                           : std::make_unique<QApplication>(argc, argv);
    Anwendung::RichteEin();
    const std::optional<QString> datei = Anwendung::LiesBefehlszeile(anwendung->arguments());

    TForm1 Form1;
    Form1.show();
    if (datei)
        Form1.LadeKlartext(*datei);
    return anwendung->exec();
}
