// Dateidialog: one open or save dialog of the window, kept for the window's life.
//
// Each dialog offers "*.txt" (or "*." and the default suffix it was given) the first time
// and, after that, the file last chosen in it; a name typed without an extension gets ".txt". Open
// dialogs accept a name that does not exist (loading it then fails); save dialogs do not ask before
// replacing a file. A name with a wildcard ("*.txt", "*") is no file: it filters the list, and the
// dialog stays open. The dialog belongs to the window and opens centred over it; the file-name
// field's completer list never stays on screen once the dialog has closed.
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

    // Offers `pfad` next time, as if it had been chosen here.
    void MerkeDatei(const QString& pfad) { letzteDatei_ = pfad; }

    void accept() override;
    void done(int ergebnis) override;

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

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Shows only the files that match `muster`, which may name a folder before it.
    void Filtere(const QString& muster);

    QString letzteDatei_;
};
