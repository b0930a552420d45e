#include "Krypto.h"

int main(int argc, char** argv)
{
    return Hauptprogramm(argc, argv);
}
