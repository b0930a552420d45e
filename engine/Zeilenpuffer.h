// Zeilenpuffer: a plain in-memory Zeilenliste.
//
// Tests feed the engine through it, and the window lets an operation write into one so
// that a pane is only replaced once the operation has succeeded.
#pragma once

#include "Zeilenliste.h"

#include <string>
#include <vector>

class Zeilenpuffer final : public Zeilenliste
{
public:
    Zeilenpuffer() = default;
    explicit Zeilenpuffer(std::vector<std::string> zeilen);

    int32_t Anzahl() const override;
    std::string Zeile(int32_t i) const override;
    void Hinzufuegen(const std::string& zeile) override;
    void Leeren() override;

    // Direct access for the owner; the engine only uses the four calls above.
    const std::vector<std::string>& Zeilen() const { return zeilen_; }
    std::vector<std::string>& Zeilen() { return zeilen_; }

private:
    std::vector<std::string> zeilen_;
};
