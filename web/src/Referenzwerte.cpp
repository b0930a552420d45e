// Writes the letter shares and indices of coincidence of the German and English models as the
// JSON file that the page's frequency chart loads; built natively beside the models.
#include "Analyse.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using analyse::Sprache;
    // Knacken is switched on in the page once the models come as data files of their own.
    const bool knacken = argc > 1 && argv[1][0] == '1';
    std::printf("{");
    const Sprache sprachen[] = {Sprache::Deutsch, Sprache::Englisch};
    for (const Sprache sprache : sprachen)
    {
        std::printf("\"%s\":{\"anteile\":[", sprache == Sprache::Deutsch ? "de" : "en");
        const auto& anteile = analyse::Referenzanteile(sprache);
        for (std::size_t i = 0; i < anteile.size(); ++i)
            std::printf("%s%.6f", i ? "," : "", anteile[i]);
        std::printf("],\"koinzidenz\":%.6f},", analyse::Referenzkoinzidenz(sprache));
    }
    std::printf("\"knacken\":%s}\n", knacken ? "true" : "false");
    return 0;
}
