// Counts for the character model (../src/Zeichenmodell.h) and its smoothed tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace generator
{

class Zeichenzaehler
{
public:
    Zeichenzaehler();
    // A text's code points; '%' lines (between the sayings of a fortune file) and empty
    // lines are left out, as a text pasted for the breakers holds none.
    void Fuege(const std::vector<uint32_t>& punkte);
    // The section's bytes, kZeichenLaenge of them.
    std::vector<unsigned char> Tabellen() const;

private:
    void FuegeZeile(const std::string& zeile);
    std::vector<uint32_t> quad_, fall_;
    std::vector<double> bytes_;
    std::string davor_; // the last three bytes of the stream
    // Per word bucket, how often a sentence it begins ends in each mark; the sentence now.
    std::vector<double> satz_;
    std::string satzwort_;
    bool satzanfang_ = true;
};

} // namespace generator
