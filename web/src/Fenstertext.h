// A pane's text as the page hands it over: Windows-1252 bytes with '\n' between lines. Its
// lines are the text's lines, counted as the window counts a pane's lines: a text that ends
// in a line break has no line after it, an empty text none at all.
#pragma once

#include "Zeilenpuffer.h"

#include <string_view>

inline Zeilenpuffer Zeilen(std::string_view text)
{
    Zeilenpuffer zeilen;
    std::size_t anfang = 0;
    while (anfang < text.size())
    {
        const std::size_t ende = text.find('\n', anfang);
        if (ende == std::string_view::npos)
        {
            zeilen.HaengeAn(text.substr(anfang));
            break;
        }
        zeilen.HaengeAn(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return zeilen;
}
