// Aufruf: what every krypto command shares, its arguments read GNU-style and its usage errors.
//
// A command is a function from its arguments (those after its name) to the exit status. It
// names its options in a table; LiesAufruf reads them in any order, short ones clustered
// ("-cs3"), long ones with "=" or the next argument as their value; "--" ends the options,
// "-" is a word. A new command is a file with its function and one row of krypto's table.
#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using Argumente = std::span<char* const>;

// A call that does not say what to do: exit status 2, with a hint to the command's help.
class Aufruffehler : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct Option
{
    std::string_view lang; // "--schluessel", or empty
    char kurz = 0;         // 's', or 0
    // Called at each occurrence with its value ("" for a switch); may throw Aufruffehler.
    std::function<void(const std::string& wert)> bei;
    // Not empty for an option with a value: "Option -s" and this say that it is missing.
    std::string_view ohneWert = {};
};

// The words (everything that is no option) in their order; the options' `bei` in theirs.
// With `negativeZahlen` an argument like "-5" is a word, a number that a command reads.
std::vector<std::string> LiesAufruf(Argumente argumente, std::span<const Option> optionen,
                                    bool negativeZahlen = false);

// Writes all of it to the descriptor; throws std::runtime_error("Stream write error").
void SchreibeAlles(int fd, std::string_view text);
