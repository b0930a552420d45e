// Saves a text the way the window does: Schreibprobe <file> <text>, a '\n' in the text being
// a line break. The scripts beside it watch it through strace.
#include "Textdatei.h"

#include <QString>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fputs("usage: Schreibprobe <file> <text>\n", stderr);
        return 2;
    }
    try
    {
        SchreibeTextdatei(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    }
    catch (const std::exception& fehler)
    {
        std::fprintf(stderr, "%s\n", fehler.what());
        return 1;
    }
    return 0;
}
