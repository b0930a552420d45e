// Eingabe: the modal input prompt through which a command asks for its parameter.
// The caller passes a caption, a prompt text (a carriage return '\r' in it starts a new line)
// and a default answer; InputBox shows a TEingabeBox, waits until it closes and hands back the
// typed answer, or nothing when the user cancelled, so that the command can stop.
#pragma once

#include <QDialog>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

// The prompt box: the prompt text wrapped above one entry field, then "OK" and "Cancel".
// Object names: "EingabeBox", label "Aufforderung", field "Antwort", buttons "OK" and "Cancel".
// A screen reader names the field by the prompt text.
class TEingabeBox : public QDialog
{
    Q_OBJECT

public:
    // Longest answer the field takes, typed or pasted.
    static constexpr int MaxLaenge = 255;

    TEingabeBox(const QString& caption, const QString& prompt, const QString& vorgabe,
                QWidget* parent = nullptr);

    // The entry field's text at this moment.
    QString Antwort() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* L_Aufforderung;
    QLineEdit* E_Antwort;
};

// Shows the modal prompt, centred over `eltern`'s window or, without one, on the screen; the
// answer after OK, nothing after Cancel, Esc or closing.
std::optional<QString> InputBox(const QString& caption, const QString& prompt,
                                const QString& vorgabe, QWidget* eltern = nullptr);

// Test seam (Testnaht.h), used only by tests of the window that do not want to drive the
// real box.
namespace EingabeTest
{
struct Aufruf
{
    QString Caption;
    QString Prompt;
    QString Vorgabe;
    bool operator==(const Aufruf&) const = default;
};

// While answers are queued, each InputBox call takes the oldest one (nothing for Cancel),
// notes its arguments and shows nothing. Setting the queue also empties the notes.
void SetzeNaechsteAntworten(std::deque<std::optional<QString>> antworten);

// The calls answered from the queue since it was last set, oldest first.
const std::vector<Aufruf>& Aufrufe();
} // namespace EingabeTest
