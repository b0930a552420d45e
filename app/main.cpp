#include "U_GUI.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication anwendung(argc, argv);
    TForm1 Form1;
    Form1.show();
    return anwendung.exec();
}
