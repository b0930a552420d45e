#include "Unterrichtsmenue.h"

#include "Arbeitsblattdialog.h"
#include "Drucken.h"
#include "Fehlerbox.h"
#include "Pruefdialog.h"
#include "U_GUI.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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
