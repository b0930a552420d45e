// Where the breakers' language models come from.
//
// The build writes them into one data file, sprachmodell.bin, and installs it in
// share/kryptographie/ beside bin/; the build tree has the same layout. The first breaker
// that needs a model loads the file (once, whichever thread comes first; a failed attempt
// is tried again next time): from KRYPTO_SPRACHMODELL when that environment variable is
// set, else from ../share/kryptographie/ next to the running program. The ciphers and the
// letter statistics never need it. A program without a file system (the browser edition)
// hands the file's bytes over with LadeModell before the first break.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace analyse
{

// The model file is missing, damaged, of another format or of other training texts; what()
// says which, and where.
class ModellFehler : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Takes the bytes of a model file as the models to use; throws ModellFehler when they are
// none of this program. False (and the bytes unused) when a model was already loaded.
bool LadeModell(std::vector<unsigned char> bytes);

// The file the first break will load: KRYPTO_SPRACHMODELL, or the one beside the program;
// empty where the program's place is unknown.
std::string Modellpfad();

} // namespace analyse
