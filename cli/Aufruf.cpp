#include "Aufruf.h"

#include <cerrno>

#include <unistd.h>

std::vector<std::string> LiesAufruf(Argumente argumente, std::span<const Option> optionen,
                                    bool negativeZahlen)
{
    std::vector<std::string> worte;
    bool nurWorte = false;
    for (std::size_t i = 0; i < argumente.size(); ++i)
    {
        const std::string_view arg = argumente[i];
        const auto naechster = [&](std::string_view name, const Option& option) -> std::string
        {
            if (i + 1 >= argumente.size())
                throw Aufruffehler("Option " + std::string(name) + std::string(option.ohneWert));
            return argumente[++i];
        };
        if (nurWorte || arg == "-" || !arg.starts_with('-') ||
            (negativeZahlen && arg[1] >= '0' && arg[1] <= '9'))
            worte.emplace_back(arg);
        else if (arg == "--")
            nurWorte = true;
        else if (arg.starts_with("--"))
        {
            const std::size_t gleich = arg.find('=');
            const std::string_view name = arg.substr(0, gleich);
            const Option* gefunden = nullptr;
            for (const Option& option : optionen)
                if (!option.lang.empty() && option.lang == name)
                    gefunden = &option;
            if (!gefunden)
                throw Aufruffehler("unbekannte Option " + std::string(name));
            if (gefunden->ohneWert.empty())
            {
                if (gleich != std::string_view::npos)
                    throw Aufruffehler("Option " + std::string(name) + " nimmt keinen Wert");
                gefunden->bei({});
            }
            else
                gefunden->bei(gleich == std::string_view::npos
                                  ? naechster(name, *gefunden)
                                  : std::string(arg.substr(gleich + 1)));
        }
        else
        {
            for (std::size_t k = 1; k < arg.size(); ++k)
            {
                const Option* gefunden = nullptr;
                for (const Option& option : optionen)
                    if (option.kurz != 0 && option.kurz == arg[k])
                        gefunden = &option;
                if (!gefunden)
                    throw Aufruffehler(std::string("unbekannte Option -") + arg[k]);
                if (gefunden->ohneWert.empty())
                {
                    gefunden->bei({});
                    continue;
                }
                gefunden->bei(k + 1 < arg.size() ? std::string(arg.substr(k + 1))
                                                 : naechster(std::string("-") + arg[k], *gefunden));
                break;
            }
        }
    }
    return worte;
}

void SchreibeAlles(int fd, std::string_view text)
{
    while (!text.empty())
    {
        const ssize_t geschrieben = ::write(fd, text.data(), text.size());
        if (geschrieben < 0 && errno == EINTR)
            continue;
        if (geschrieben <= 0)
            throw std::runtime_error("Stream write error");
        text.remove_prefix(static_cast<std::size_t>(geschrieben));
    }
}
