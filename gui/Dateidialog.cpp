#include "Dateidialog.h"

#include "Testnaht.h"

namespace
{

Testnaht<Dateidialog::Aufruf, std::optional<QString>>& Naht()
{
    static Testnaht<Dateidialog::Aufruf, std::optional<QString>> naht;
    return naht;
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
    const QString angeboten =
        letzteDatei_.isEmpty() ? QStringLiteral("*.") + defaultSuffix() : letzteDatei_;
    if (std::optional<QString> wahl; Naht().Nimm({objectName(), angeboten}, wahl))
    {
        if (wahl)
            letzteDatei_ = *wahl;
        return wahl;
    }
    selectNameFilter(nameFilters().constFirst());
    selectFile(angeboten);
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return std::nullopt;
    letzteDatei_ = selectedFiles().constFirst();
    return letzteDatei_;
}

void Dateidialog::SetzeNaechsteWahlen(std::deque<std::optional<QString>> wahlen)
{
    Naht().SetzeNaechste(std::move(wahlen));
}

const std::vector<Dateidialog::Aufruf>& Dateidialog::Aufrufe()
{
    return Naht().Aufrufe();
}

void Dateidialog::SetzeNaechsteWahl(const QString& pfad)
{
    SetzeNaechsteWahlen({pfad.isEmpty() ? std::nullopt : std::optional<QString>(pfad)});
}
