#include "Unterrichtsmenue.h"

#include "Arbeitsblattdialog.h"
#include "Drucken.h"
#include "Fehlerbox.h"
#include "Pruefdialog.h"
#include "U_GUI.h"
#include "Vergroesserung.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <functional>

Unterrichtsmenue::Unterrichtsmenue(TForm1& fenster) : QObject(&fenster), fenster_(fenster)
{
    setObjectName(QStringLiteral("Unterricht"));
    MI_Unterricht = fenster.MainMenu1->addMenu(QStringLiteral("Unterricht"));
    MI_Unterricht->setObjectName(QStringLiteral("MI_Unterricht"));
    auto eintrag = [this](const QString& text, const char* name)
    {
        QAction* aktion = MI_Unterricht->addAction(text);
        aktion->setObjectName(QLatin1StringView(name));
        return aktion;
    };
    MI_Arbeitsblaetter =
        eintrag(QStringLiteral("Arbeitsblätter erstellen …"), "MI_Arbeitsblaetter");
    MI_LoesungPruefen = eintrag(QStringLiteral("Lösung prüfen …"), "MI_LoesungPruefen");
    MI_Unterricht->addSeparator()->setObjectName(QStringLiteral("N_Unterricht"));
    MI_Drucken = eintrag(QStringLiteral("Drucken …"), "MI_Drucken");

    MI_Unterricht->addSeparator()->setObjectName(QStringLiteral("N_Groesse"));
    struct Stufe
    {
        QString text;
        const char* name;
        QAction* Unterrichtsmenue::*glied;
        QList<QKeySequence> tasten;
        std::function<void()> handlung;
    };
    const Stufe stufen[] = {
        {QStringLiteral("Größer"),
         "MI_Groesser",
         &Unterrichtsmenue::MI_Groesser,
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         [this] { Vergroesserung::Groesser(&fenster_); }},
        {QStringLiteral("Kleiner"),
         "MI_Kleiner",
         &Unterrichtsmenue::MI_Kleiner,
         {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
         [] { Vergroesserung::Kleiner(); }},
        {QStringLiteral("Normale Größe"),
         "MI_NormaleGroesse",
         &Unterrichtsmenue::MI_NormaleGroesse,
         {QKeySequence(Qt::CTRL | Qt::Key_0)},
         [] { Vergroesserung::Normal(); }},
    };
    for (const Stufe& stufe : stufen)
    {
        QAction* aktion =
            eintrag(stufe.text + u'\t' + stufe.tasten.front().toString(QKeySequence::NativeText),
                    stufe.name);
        this->*stufe.glied = aktion;
        connect(aktion, &QAction::triggered, this,
                [this, handlung = stufe.handlung] { Sicher(&fenster_, handlung); });
        for (const QKeySequence& taste : stufe.tasten)
        {
            // Also in the windows the program adds, none of which is modal.
            auto* kuerzel = new QShortcut(taste, &fenster_);
            kuerzel->setContext(Qt::ApplicationShortcut);
            connect(kuerzel, &QShortcut::activated, aktion, &QAction::trigger);
        }
    }

    connect(MI_Arbeitsblaetter, &QAction::triggered, this,
            [this]
            {
                Sicher(&fenster_,
                       [&]
                       {
                           if (!arbeitsblaetter_)
                               arbeitsblaetter_ = new Arbeitsblattdialog(&fenster_);
                           arbeitsblaetter_->exec();
                       });
            });
    connect(MI_LoesungPruefen, &QAction::triggered, this,
            [this]
            {
                Sicher(&fenster_,
                       [&]
                       {
                           Pruefdialog dialog(&fenster_);
                           dialog.exec();
                       });
            });
    connect(MI_Drucken, &QAction::triggered, this,
            [this] { Sicher(&fenster_, [&] { Drucken::Drucke(fenster_); }); });
}
