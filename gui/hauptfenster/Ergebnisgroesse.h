// Ergebnisgroesse: how many characters a command's result will hold, told before the work
// where that is cheap, so that a result the pane cannot show is refused at once instead of
// after seconds of computing it.
#pragma once

#include "Befehle.h"
#include "Zeilenpuffer.h"

#include <cstddef>
#include <optional>
#include <string>

// The characters of the result of `befehl` on `quelle` with the answer (Windows-1252
// bytes), each line with its line break; nothing where only the work itself tells. An
// answer the command refuses throws what the command throws, so its message stays first.
std::optional<std::size_t> Ergebniszeichen(const Chiffrierbefehl& befehl,
                                           const Zeilenpuffer& quelle, const std::string& antwort);

// Throws "Text exceeds memo capacity" when the result is known to exceed `kapazitaet`.
void PruefeErgebnisgroesse(const Chiffrierbefehl& befehl, const Zeilenpuffer& quelle,
                           const std::string& antwort, std::size_t kapazitaet);
