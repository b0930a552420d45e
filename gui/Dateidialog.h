// Dateidialog: one open or save dialog of the window, kept for the window's life.
//
// Each dialog offers "*.txt" (or "*." and the default suffix it was given) the first time
// and, after that, the file last chosen in it; a name typed without an extension gets ".txt". Open
// dialogs accept a name that does not exist (loading it then fails); save dialogs do not ask before
// replacing a file.
#pragma once

#include <QFileDialog>

#include <deque>
#include <optional>
#include <vector>

class Dateidialog : public QFileDialog
{
    Q_OBJECT

public:
    Dateidialog(QWidget* parent, QFileDialog::AcceptMode modus);

    // Shows the dialog modally; the chosen full path, or nothing when cancelled.
    std::optional<QString> Waehle();

    // The file last chosen in this dialog; empty before the first choice.
    QString LetzteDatei() const { return letzteDatei_; }

    // Test seam (Testnaht.h): while choices are at hand, Waehle() of any dialog takes the
    // oldest without showing itself, as if the user had chosen it (nothing for Cancel), and
    // notes the dialog's name and the file it would have offered.
    struct Aufruf
    {
        QString Dialog;
        QString Angeboten;
        bool operator==(const Aufruf&) const = default;
    };
    static void SetzeNaechsteWahlen(std::deque<std::optional<QString>> wahlen);
    static const std::vector<Aufruf>& Aufrufe();
    // One choice; an empty path stands for Cancel.
    static void SetzeNaechsteWahl(const QString& pfad);

private:
    QString letzteDatei_;
};
