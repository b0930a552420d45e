// Writes the benchmarks' sample text as a text file of the window's format (Windows-1252,
// CR LF after every line) of about the given size: `textdatei_erzeugen BYTES DATEI`.
#include "Textgenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fputs("Aufruf: textdatei_erzeugen BYTES DATEI\n", stderr);
        return 2;
    }
    const std::size_t bytes = std::strtoull(argv[1], nullptr, 10);
    std::FILE* datei = std::fopen(argv[2], "wb");
    if (!datei)
        return 1;
    std::string text;
    for (const std::string& zeile : textgenerator::ErzeugeZeilen(bytes))
        text.append(zeile).append("\r\n");
    const bool ok = std::fwrite(text.data(), 1, text.size(), datei) == text.size();
    return std::fclose(datei) == 0 && ok ? 0 : 1;
}
