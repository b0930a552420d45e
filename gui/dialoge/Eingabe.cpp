#include "Eingabe.h"

#include "Dialogplatz.h"
#include "Testnaht.h"
#include "Vergroesserung.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace
{
// Wide enough for the key prompts to wrap onto two readable lines.
constexpr int Breite = 350;

// The label breaks lines only at '\n'; a lone CR or a CR LF pair counts as one break.
QString MitZeilenumbruechen(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

Testnaht<EingabeTest::Aufruf, std::optional<QString>>& Naht()
{
    static Testnaht<EingabeTest::Aufruf, std::optional<QString>> naht;
    return naht;
}
} // namespace

TEingabeBox::TEingabeBox(const QString& caption, const QString& prompt, const QString& vorgabe,
                         QWidget* parent)
    : QDialog(parent), L_Aufforderung(new QLabel(this)), E_Antwort(new QLineEdit(this))
{
    setObjectName(QStringLiteral("EingabeBox"));
    setWindowTitle(caption);
    setModal(true);
    // The prompt opens in the middle of the screen, wherever the window stands.
    Dialogplatz::AufDieSchirmmitte(this);
    QFont schrift(QStringLiteral("Sans Serif"), 8);
    schrift.setStyleHint(QFont::SansSerif);
    Vergroesserung::SetzeSchrift(this, schrift);

    L_Aufforderung->setObjectName(QStringLiteral("Aufforderung"));
    // Plain text, so that a prompt such as "(e < 3120)" is never taken for markup.
    L_Aufforderung->setTextFormat(Qt::PlainText);
    L_Aufforderung->setWordWrap(true);
    L_Aufforderung->setText(MitZeilenumbruechen(prompt));

    E_Antwort->setObjectName(QStringLiteral("Antwort"));
    L_Aufforderung->setBuddy(E_Antwort);
    E_Antwort->setAccessibleName(L_Aufforderung->text().replace(u'\n', u' '));
    E_Antwort->setMaxLength(MaxLaenge);
    E_Antwort->setText(vorgabe);
    E_Antwort->selectAll();

    // Captions set by hand: standard buttons would follow the system language.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Cancel"), this);
    abbrechen->setObjectName(QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(L_Aufforderung);
    spalte->addWidget(E_Antwort);
    spalte->addLayout(knoepfe);

    // The height follows from how the prompt wraps at the fixed width.
    const int breite = static_cast<int>(std::lround(Breite * Vergroesserung::Faktor()));
    setFixedWidth(breite);
    spalte->activate();
    const int hoehe = heightForWidth(breite);
    setFixedHeight(hoehe > 0 ? hoehe : sizeHint().height());
    E_Antwort->setFocus();
}

QString TEingabeBox::Antwort() const
{
    return E_Antwort->text();
}

void TEingabeBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Dialogplatz::Zentriere(this);
}

std::optional<QString> InputBox(const QString& caption, const QString& prompt,
                                const QString& vorgabe, QWidget* eltern)
{
    if (std::optional<QString> antwort; Naht().Nimm({caption, prompt, vorgabe}, antwort))
        return antwort;

    TEingabeBox box(caption, prompt, vorgabe, eltern);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.Antwort();
}

namespace EingabeTest
{
void SetzeNaechsteAntworten(std::deque<std::optional<QString>> antworten)
{
    Naht().SetzeNaechste(std::move(antworten));
}

const std::vector<Aufruf>& Aufrufe()
{
    return Naht().Aufrufe();
}
} // namespace EingabeTest
