#include "Fehlerbox.h"

#include "Testnaht.h"
#include "Textdatei.h"
#include "U_Chiffre.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

namespace
{

Testnaht<Fehlerbox::Aufruf, Fehlerbox::Antwort>& Naht()
{
    static Testnaht<Fehlerbox::Aufruf, Fehlerbox::Antwort> naht;
    return naht;
}

} // namespace

QString Fehlerbox::Titel(const QString& programmdatei)
{
    QString name = QFileInfo(programmdatei).fileName();
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

QString Fehlerbox::Titel()
{
    return Titel(QCoreApplication::applicationFilePath());
}

QString Fehlerbox::Text(const QString& meldung)
{
    if (!meldung.isEmpty() && meldung.back().unicode() > u'.')
        return meldung + u'.';
    return meldung;
}

QString Fehlerbox::Meldung(const std::exception& fehler)
{
    // The engine's message may quote a NUL byte, which what() would end at.
    if (const auto* chiffreFehler = dynamic_cast<const ChiffreFehler*>(&fehler))
        return AusWindows1252(chiffreFehler->Meldung());
    return QString::fromUtf8(fehler.what());
}

void Fehlerbox::Zeige(QWidget* eltern, const QString& meldung)
{
    Antwort antwort{};
    if (Naht().Nimm({Titel(), Text(meldung), QGuiApplication::overrideCursor() != nullptr},
                    antwort))
        return;
    QMessageBox box(QMessageBox::Critical, Titel(), Text(meldung), QMessageBox::Ok, eltern);
    box.exec();
}

void Fehlerbox::SetzeNaechsteAntworten(std::deque<Antwort> antworten)
{
    Naht().SetzeNaechste(std::move(antworten));
}

void Fehlerbox::SetzeJedeAntwort(Antwort antwort)
{
    Naht().SetzeJede(antwort);
}

const std::vector<Fehlerbox::Aufruf>& Fehlerbox::Aufrufe()
{
    return Naht().Aufrufe();
}
