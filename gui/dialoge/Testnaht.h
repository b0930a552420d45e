// Testnaht: the one shape of the window's test seams, for the prompt (Eingabe), the file
// dialogs (Dateidialog) and the error box (Fehlerbox), after KeePassXC's
// MessageBox::setNextAnswer.
//
// A test queues the answers of the next calls (SetzeNaechste), or one answer for every call
// until the seam is set again (SetzeJede). While an answer is at hand, a call takes it instead
// of showing its dialog and notes what it was called with (Aufrufe); once none is, the real
// dialog shows. Setting the seam empties the notes. Only tests set a seam.
#pragma once

#include <deque>
#include <optional>
#include <utility>
#include <vector>

template <class Aufruf, class Antwort> class Testnaht
{
public:
    void SetzeNaechste(std::deque<Antwort> antworten)
    {
        naechste_ = std::move(antworten);
        jede_.reset();
        aufrufe_.clear();
    }

    void SetzeJede(Antwort antwort)
    {
        naechste_.clear();
        jede_ = std::move(antwort);
        aufrufe_.clear();
    }

    // True when an answer for this call is at hand, which goes to `antwort`, and the call is
    // noted; false when the real dialog is to show.
    bool Nimm(Aufruf aufruf, Antwort& antwort)
    {
        if (naechste_.empty() && !jede_)
            return false;
        aufrufe_.push_back(std::move(aufruf));
        if (naechste_.empty())
            antwort = *jede_;
        else
        {
            antwort = std::move(naechste_.front());
            naechste_.pop_front();
        }
        return true;
    }

    // The calls answered since the seam was last set, oldest first.
    const std::vector<Aufruf>& Aufrufe() const { return aufrufe_; }

private:
    std::deque<Antwort> naechste_;
    std::optional<Antwort> jede_;
    std::vector<Aufruf> aufrufe_;
};
