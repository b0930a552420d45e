#include "Zeilenpuffer.h"

#include <stdexcept>
#include <utility>

Zeilenpuffer::Zeilenpuffer(std::vector<std::string> zeilen) : zeilen_(std::move(zeilen)) {}

int32_t Zeilenpuffer::Anzahl() const
{
    return static_cast<int32_t>(zeilen_.size());
}

std::string Zeilenpuffer::Zeile(int32_t i) const
{
    return zeilen_.at(static_cast<std::size_t>(i));
}

void Zeilenpuffer::Hinzufuegen(const std::string& zeile)
{
    if (zeilen_.size() >= static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("Zeilenpuffer is full");
    zeilen_.push_back(zeile);
}

void Zeilenpuffer::Leeren()
{
    zeilen_.clear();
}
