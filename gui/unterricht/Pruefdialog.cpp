#include "Pruefdialog.h"

#include "Pruefcode.h"
#include "Vergroesserung.h"
#include "Zugriffstasten.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Pruefdialog::Pruefdialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Pruefdialog"));
    setWindowTitle(QStringLiteral("Lösung prüfen"));
    E_Code = new QLineEdit(this);
    E_Code->setObjectName(QStringLiteral("E_Code"));
    E_Code->setPlaceholderText(QStringLiteral("z. B. K7F3QX"));
    M_Loesung = new QPlainTextEdit(this);
    M_Loesung->setObjectName(QStringLiteral("M_Loesung"));
    M_Loesung->setTabChangesFocus(true);
    L_Ergebnis = new QLabel(this);
    L_Ergebnis->setObjectName(QStringLiteral("L_Ergebnis"));
    L_Ergebnis->setWordWrap(true);
    B_Pruefen = new QPushButton(QStringLiteral("Prüfen"), this);
    B_Pruefen->setObjectName(QStringLiteral("B_Pruefen"));
    B_Pruefen->setDefault(true);
    B_Schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    B_Schliessen->setObjectName(QStringLiteral("B_Schliessen"));

    auto* form = new QFormLayout;
    auto* code = new QLabel(QStringLiteral("Prüfcode:"), this);
    code->setBuddy(E_Code);
    auto* loesung = new QLabel(QStringLiteral("Lösung:"), this);
    loesung->setBuddy(M_Loesung);
    form->addRow(code, E_Code);
    form->addRow(loesung, M_Loesung);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(B_Pruefen);
    knoepfe->addWidget(B_Schliessen);
    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(form);
    ganz->addWidget(L_Ergebnis);
    ganz->addLayout(knoepfe);
    resize(420, 260);
    Vergroesserung::InPixeln(this);

    connect(B_Pruefen, &QPushButton::clicked, this, &Pruefdialog::Pruefe);
    connect(B_Schliessen, &QPushButton::clicked, this, &QDialog::reject);
    Zugriffstasten::VergibFenster(this);
}

void Pruefdialog::Pruefe()
{
    const std::optional<bool> passt =
        unterricht::PruefeLoesung(E_Code->text(), M_Loesung->toPlainText());
    if (!passt)
        L_Ergebnis->setText(
            QStringLiteral("Das ist kein Prüfcode: Er hat sechs Zeichen wie K7F3QX."));
    else if (*passt)
        L_Ergebnis->setText(QStringLiteral("Richtig: Die Lösung passt zum Prüfcode."));
    else
        L_Ergebnis->setText(QStringLiteral("Falsch: Die Lösung passt nicht zum Prüfcode."));
}
