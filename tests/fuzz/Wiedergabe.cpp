// The main of a fuzz target in the ordinary builds, where there is no libFuzzer: every file
// of the given folders (or the given files) goes once through the target, in name order,
// so that the committed seed corpus runs inside ctest under every compiler and sanitizer.
// The target aborts when a property fails, which fails the test.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, std::size_t groesse);

int main(int argc, char* argv[])
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> eingaben;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path ort(argv[i]);
        if (std::filesystem::is_directory(ort))
        {
            for (const auto& eintrag : std::filesystem::directory_iterator(ort))
                if (eintrag.is_regular_file())
                    eingaben.push_back(eintrag.path());
        }
        else
            eingaben.push_back(ort);
    }
    std::sort(eingaben.begin(), eingaben.end());
    if (eingaben.empty())
    {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    for (const auto& eingabe : eingaben)
    {
        std::ifstream datei(eingabe, std::ios::binary);
        if (!datei)
        {
            std::fprintf(stderr, "cannot read %s\n", eingabe.c_str());
            return 1;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(datei),
                                      std::istreambuf_iterator<char>()};
        std::printf("%s\n", eingabe.filename().c_str());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu inputs replayed\n", eingaben.size());
    return 0;
}
