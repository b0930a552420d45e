#include "Dateidialog.h"

namespace
{

// Set by a test to stand in for the user's next choice.
std::optional<QString>& NaechsteWahl()
{
    static std::optional<QString> wahl;
    return wahl;
}

} // namespace

Dateidialog::Dateidialog(QWidget* parent, QFileDialog::AcceptMode modus) : QFileDialog(parent)
{
    // The same dialog on every desktop, and one that tests can drive.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(modus);
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite);
    setOption(QFileDialog::HideNameFilterDetails);
    setDefaultSuffix(QStringLiteral("txt"));
    setNameFilters({QStringLiteral("Textdateien (*.txt)"), QStringLiteral("(Alle Dateien) (*)")});
    setSizeGripEnabled(true);
}

std::optional<QString> Dateidialog::Waehle()
{
    if (NaechsteWahl())
    {
        const QString wahl = *NaechsteWahl();
        NaechsteWahl().reset();
        if (wahl.isEmpty())
            return std::nullopt;
        letzteDatei_ = wahl;
        return wahl;
    }
    selectNameFilter(nameFilters().constFirst());
    selectFile(letzteDatei_.isEmpty() ? QStringLiteral("*.") + defaultSuffix() : letzteDatei_);
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return std::nullopt;
    letzteDatei_ = selectedFiles().constFirst();
    return letzteDatei_;
}

void Dateidialog::SetzeNaechsteWahl(const QString& pfad)
{
    NaechsteWahl() = pfad;
}

void Dateidialog::VergissNaechsteWahl()
{
    NaechsteWahl().reset();
}
