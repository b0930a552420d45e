// A Zeilenliste for tests that records every call made on it.
#pragma once

#include "Zeilenliste.h"

#include <string>
#include <utility>
#include <vector>

class Protokollliste final : public Zeilenliste
{
public:
    explicit Protokollliste(std::string name, std::vector<std::string> zeilen = {},
                            std::vector<std::string>* protokoll = nullptr)
        : name_(std::move(name)), zeilen_(std::move(zeilen)), protokoll_(protokoll)
    {
    }

    int32_t Anzahl() const override
    {
        Notiere("Anzahl");
        return static_cast<int32_t>(zeilen_.size());
    }
    std::string Zeile(int32_t i) const override
    {
        Notiere("Zeile " + std::to_string(i));
        return zeilen_.at(static_cast<std::size_t>(i));
    }
    void Hinzufuegen(const std::string& zeile) override
    {
        Notiere("Hinzufuegen");
        zeilen_.push_back(zeile);
    }
    void Leeren() override
    {
        Notiere("Leeren");
        zeilen_.clear();
    }

    const std::vector<std::string>& Zeilen() const { return zeilen_; }

private:
    void Notiere(const std::string& aufruf) const
    {
        if (protokoll_ != nullptr)
            protokoll_->push_back(name_ + "." + aufruf);
    }

    std::string name_;
    std::vector<std::string> zeilen_;
    std::vector<std::string>* protokoll_;
};
