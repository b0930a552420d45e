// The running text of the forms the training texts come in besides plain text: the words
// and sentences a page shows, without its markup.
#pragma once

#include <string>

namespace generator
{

// An HTML page (UTF-8): tags, scripts, styles and preformatted blocks left out.
std::string OhneHtml(const std::string& seite);
// A manual page in roff: requests, font changes and escapes left out, one line per line.
std::string OhneRoff(const std::string& seite);

} // namespace generator
