#include "Zeilenpuffer.h"

#include "U_Chiffre.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{

constexpr std::size_t kMaxZeilen = static_cast<std::size_t>(std::numeric_limits<int32_t>::max());

[[noreturn]] void Voll()
{
    throw ChiffreFehler("Out of memory");
}

} // namespace

Zeilenpuffer::Zeilenpuffer(Grenze grenze) : hoechstens_(std::min(grenze.bytes, kHoechstensBytes)) {}

Zeilenpuffer::Zeilenpuffer(const std::vector<std::string>& zeilen)
{
    std::size_t bytes = 0;
    for (const std::string& zeile : zeilen)
        bytes += zeile.size();
    if (bytes > kHoechstensBytes || zeilen.size() > kMaxZeilen)
        Voll();
    text_ = std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(bytes, 1));
    kapazitaet_ = bytes;
    enden_.reserve(zeilen.size());
    for (const std::string& zeile : zeilen)
        HaengeAn(zeile);
}

Zeilenpuffer::Zeilenpuffer(const Zeilenpuffer& andere)
    : Zeilenliste(andere), groesse_(andere.groesse_), kapazitaet_(andere.groesse_),
      hoechstens_(andere.hoechstens_), enden_(andere.enden_)
{
    if (groesse_ > 0)
    {
        text_ = std::make_unique_for_overwrite<char[]>(groesse_);
        std::memcpy(text_.get(), andere.text_.get(), groesse_);
    }
}

Zeilenpuffer& Zeilenpuffer::operator=(const Zeilenpuffer& andere)
{
    if (this != &andere)
    {
        Zeilenpuffer kopie(andere);
        *this = std::move(kopie);
    }
    return *this;
}

Zeilenpuffer::Zeilenpuffer(Zeilenpuffer&& andere) noexcept
    : Zeilenliste(andere), text_(std::move(andere.text_)),
      groesse_(std::exchange(andere.groesse_, 0)),
      kapazitaet_(std::exchange(andere.kapazitaet_, 0)), hoechstens_(andere.hoechstens_),
      enden_(std::move(andere.enden_))
{
    andere.enden_.clear();
}

Zeilenpuffer& Zeilenpuffer::operator=(Zeilenpuffer&& andere) noexcept
{
    text_ = std::move(andere.text_);
    groesse_ = std::exchange(andere.groesse_, 0);
    kapazitaet_ = std::exchange(andere.kapazitaet_, 0);
    hoechstens_ = andere.hoechstens_;
    enden_ = std::move(andere.enden_);
    andere.enden_.clear();
    return *this;
}

int32_t Zeilenpuffer::Anzahl() const
{
    return static_cast<int32_t>(enden_.size());
}

std::string Zeilenpuffer::Zeile(int32_t i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= enden_.size())
        throw std::out_of_range("Zeilenpuffer has no line " + std::to_string(i));
    return std::string(Sicht(static_cast<std::size_t>(i)));
}

void Zeilenpuffer::Leeren()
{
    groesse_ = 0;
    enden_.clear();
}

void Zeilenpuffer::Reserviere(std::size_t bytes, std::size_t zeilen)
{
    if (zeilen > kMaxZeilen - enden_.size() || bytes > hoechstens_ - groesse_)
        Voll();
    if (zeilen > enden_.capacity() - enden_.size())
        enden_.reserve(std::min(
            kMaxZeilen, std::max({enden_.size() + zeilen, 2 * enden_.size(), std::size_t{64}})));
    if (bytes <= kapazitaet_ - groesse_ && text_)
        return;
    const std::size_t noetig = groesse_ + bytes;
    // Never beyond the bound, so the fast path of HaengeAn stays within it too.
    const std::size_t neu =
        std::min(std::max({noetig, 2 * kapazitaet_, std::size_t{4096}}), hoechstens_);
    auto text = std::make_unique_for_overwrite<char[]>(neu);
    if (groesse_ > 0)
        std::memcpy(text.get(), text_.get(), groesse_);
    text_ = std::move(text);
    kapazitaet_ = neu;
}

void Zeilenpuffer::HaengeAnMitWachstum(std::string_view zeile)
{
    // The line may lie in this buffer's own storage, which growing frees.
    std::string kopie;
    const std::less<const char*> vor;
    if (!vor(zeile.data(), text_.get()) && vor(zeile.data(), text_.get() + kapazitaet_))
    {
        kopie.assign(zeile);
        zeile = kopie;
    }
    Reserviere(zeile.size());
    if (!zeile.empty())
        std::memcpy(text_.get() + groesse_, zeile.data(), zeile.size());
    groesse_ += zeile.size();
    enden_.push_back(static_cast<uint32_t>(groesse_));
}

void Zeilenpuffer::HaengeZeilenAn(std::string_view text, std::span<const uint32_t> enden)
{
    // As for one line, the text may lie in this buffer's own storage.
    std::string kopie;
    const std::less<const char*> vor;
    if (!vor(text.data(), text_.get()) && vor(text.data(), text_.get() + kapazitaet_))
    {
        kopie.assign(text);
        text = kopie;
    }
    Reserviere(text.size(), enden.size());
    if (!text.empty())
        std::memcpy(text_.get() + groesse_, text.data(), text.size());
    const std::size_t erste = enden_.size();
    enden_.resize(erste + enden.size());
    for (std::size_t k = 0; k < enden.size(); ++k)
        enden_[erste + k] = static_cast<uint32_t>(groesse_ + enden[k]);
    groesse_ += text.size();
}

char* Zeilenpuffer::NeueZeile(std::size_t laenge)
{
    if (laenge > kapazitaet_ - groesse_ || enden_.size() == enden_.capacity())
        Reserviere(laenge);
    char* neu = text_.get() + groesse_;
    groesse_ += laenge;
    enden_.push_back(static_cast<uint32_t>(groesse_));
    return neu;
}

void Zeilenpuffer::EntferneLetzte()
{
    if (enden_.empty())
        throw std::out_of_range("Zeilenpuffer has no line to remove");
    enden_.pop_back();
    groesse_ = enden_.empty() ? 0 : enden_.back();
}

std::vector<std::string> Zeilenpuffer::Zeilen() const
{
    std::vector<std::string> zeilen;
    zeilen.reserve(enden_.size());
    for (std::size_t i = 0; i < enden_.size(); ++i)
        zeilen.emplace_back(Sicht(i));
    return zeilen;
}
