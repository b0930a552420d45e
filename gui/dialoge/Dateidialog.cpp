#include "Dateidialog.h"

#include "Testnaht.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMetaObject>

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
    // A folder that finishes loading late asks the completer again, which would show its
    // list over a dialog that has already closed.
    for (QCompleter* ergaenzung : findChildren<QCompleter*>())
        ergaenzung->popup()->installEventFilter(this);
}

void Dateidialog::accept()
{
    const auto* feld = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (feld && (feld->text().contains(u'*') || feld->text().contains(u'?')))
    {
        Filtere(feld->text());
        return;
    }
    QFileDialog::accept();
}

void Dateidialog::done(int ergebnis)
{
    for (QCompleter* ergaenzung : findChildren<QCompleter*>())
        ergaenzung->popup()->hide();
    QFileDialog::done(ergebnis);
}

bool Dateidialog::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::Show && !isVisible())
        if (auto* liste = qobject_cast<QWidget*>(objekt))
            QMetaObject::invokeMethod(liste, &QWidget::hide, Qt::QueuedConnection);
    return QFileDialog::eventFilter(objekt, ereignis);
}

void Dateidialog::Filtere(const QString& muster)
{
    const QFileInfo angabe(muster);
    if (muster.contains(u'/'))
        setDirectory(QDir(directory()).absoluteFilePath(angabe.path()));
    // The dialog's own list model; its filter stands until another type is chosen.
    if (auto* modell = findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model")))
        modell->setNameFilters({angabe.fileName()});
    if (auto* feld = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
    {
        feld->setText(angabe.fileName());
        feld->selectAll();
    }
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
