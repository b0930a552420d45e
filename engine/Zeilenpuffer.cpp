#include "Zeilenpuffer.h"

#include <stdexcept>
#include <utility>

Zeilenpuffer::Zeilenpuffer(std::vector<std::string> zeilen) : zeilen_(std::move(zeilen)) {}

Zeilenpuffer::Zeilenpuffer(const Zeilenpuffer& andere)
    : Zeilenliste(andere), zeilen_(andere.zeilen_)
{
}

Zeilenpuffer& Zeilenpuffer::operator=(const Zeilenpuffer& andere)
{
    zeilen_ = andere.zeilen_;
    return *this;
}

int32_t Zeilenpuffer::Anzahl() const
{
    return static_cast<int32_t>(zeilen_.size());
}

std::string Zeilenpuffer::Zeile(int32_t i) const
{
    return zeilen_.at(static_cast<std::size_t>(i));
}

void Zeilenpuffer::PruefePlatz() const
{
    if (zeilen_.size() >= static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("Zeilenpuffer is full");
}

std::string Zeilenpuffer::NimmSpeicher()
{
    if (naechsterVorrat_ < vorrat_.size())
        return std::move(vorrat_[naechsterVorrat_++]);
    return {};
}

void Zeilenpuffer::Hinzufuegen(const std::string& zeile)
{
    PruefePlatz();
    // A line that fits in a string's own buffer needs no kept storage: building it in place
    // saves moving a kept string in and out (RSA adds a million such lines per MiB).
    if (zeile.size() <= Kurz() && zeilen_.size() < zeilen_.capacity())
    {
        zeilen_.emplace_back(zeile);
        if (naechsterVorrat_ < vorrat_.size())
            ++naechsterVorrat_;
        return;
    }
    if (naechsterVorrat_ < vorrat_.size() && zeilen_.size() < zeilen_.capacity())
    {
        // Neither the copy into kept storage that fits nor the append can throw here.
        std::string& frei = vorrat_[naechsterVorrat_];
        if (frei.capacity() >= zeile.size())
        {
            frei.assign(zeile);
            zeilen_.push_back(std::move(frei));
            ++naechsterVorrat_;
            return;
        }
    }
    std::string neu = NimmSpeicher();
    neu.assign(zeile);
    zeilen_.push_back(std::move(neu));
}

std::string& Zeilenpuffer::NeueZeile(std::size_t laenge)
{
    PruefePlatz();
    std::string neu = NimmSpeicher();
    neu.resize(laenge);
    zeilen_.push_back(std::move(neu));
    return zeilen_.back();
}

void Zeilenpuffer::Leeren()
{
    // Lines are taken from the kept storage in order, so a line of the same length as the
    // one that stood at its place fits without reallocation.
    vorrat_.clear();
    vorrat_.swap(zeilen_);
    naechsterVorrat_ = 0;
    zeilen_.reserve(vorrat_.size());
}
