// The window as a window manager shows it, on a virtual X screen (run by x11.sh): the title
// bars read back from the X server, and every window wholly on the screen at the sizes a
// classroom's projector has.
#include "Anwendung.h"
#include "Eingabe.h"
#include "Erklaerungsfenster.h"
#include "Fehlerbox.h"
#include "Memo.h"
#include "Modal.h"
#include "Schirmlage.h"
#include "U_GUI.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

// The window's title as the X server holds it for the window manager.
QString XTitel(QWidget* fenster)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(fenster->winId()),
                 QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(5000))
        return QStringLiteral("(xprop failed)");
    // _NET_WM_NAME = "…"
    QString zeile = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype anfang = zeile.indexOf(u'"');
    if (anfang < 0 || !zeile.endsWith(u'"'))
        return zeile;
    return zeile.mid(anfang + 1, zeile.size() - anfang - 2)
        .replace(QStringLiteral("\\\""), QStringLiteral("\""));
}

using schirmlage::Fenster;

} // namespace

class X11Test : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private Q_SLOTS:
    // As the program sets itself up.
    void initTestCase() { Anwendung::RichteEin(); }

    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup()
    {
        form.reset();
        EingabeTest::SetzeNaechsteAntworten({});
    }

    void titel_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QStringList>("antworten"); // answered through the seam first
        QTest::addColumn<QString>("caption");
        const QString geheim = QStringLiteral("Geheimnisvolle");
        const QStringList keine;
        const struct
        {
            const char* eintrag;
            const char* caption;
        } prompts[] = {
            {"MI_CaesarChiffre", "Chiffrieren Cäsar-Methode"},
            {"MI_CaesarDechiffre", "Dechiffrieren Cäsar-Methode"},
            {"MI_SchluesselwortChiffre", "Chiffrieren Schlüsselwort-Methode"},
            {"MI_Schluesselwortdechiffre", "Dechiffrieren Schlüsselwort-Methode"},
            {"MI_VigenereChiffre", "Chiffrieren Vigenére-Methode"},
            {"MI_VigenereDechiffre", "Dechiffrieren Vigenére-Methode"},
            {"MI_SchleppnetzChiffre", "Chiffrieren Schleppnetz-Methode"},
            {"MI_SchleppnetzDechiffre", "Dechiffrieren Schleppnetz-Methode"},
            {"MI_RSAChiffre", "Chiffrieren RSA-Methode"},
            {"MI_RSADechiffre", "DeChiffrieren RSA-Methode"},
            {"MI_RSASchluesselgenereierung", "Schlüssel genereieren für RSA-Methode"},
        };
        for (const auto& p : prompts)
            QTest::newRow(p.caption) << p.eintrag << keine << QString::fromUtf8(p.caption);
        QTest::newRow("key generation, second prompt")
            << "MI_RSASchluesselgenereierung" << QStringList{QStringLiteral("13,23")}
            << "Schlüssel genereieren für RSA-Methode";
        QTest::newRow("Information")
            << "MI_RSASchluesselgenereierung"
            << QStringList{QStringLiteral("13,23"), QStringLiteral("5")} << "Information";
        QTest::newRow("error box")
            << "MI_CaesarChiffre" << QStringList{QStringLiteral("x")} << Fehlerbox::Titel();
        QTest::newRow("Über") << "MI_Ueber" << keine << "Über Kryptographie";
    }

    // Each prompt and box carries exactly its caption in its title bar.
    void titel()
    {
        QFETCH(QString, eintrag);
        QFETCH(QStringList, antworten);
        QFETCH(QString, caption);
        std::deque<std::optional<QString>> seam(antworten.begin(), antworten.end());
        EingabeTest::SetzeNaechsteAntworten(seam);
        QString gelesen = QStringLiteral("(no dialog)");
        BeimNaechstenDialog(this, [&](QWidget* dialog) { gelesen = XTitel(dialog); });
        QAction* aktion = form->findChild<QAction*>(eintrag);
        QVERIFY(aktion);
        aktion->trigger();
        QCOMPARE(gelesen, caption);
    }

    void fenstertitel_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("main window") << ""
                                     << ""
                                     << "Kryptographie";
        QTest::newRow("Häufigkeitsanalyse") << "MI_Haeufigkeitsanalyse"
                                            << "Haeufigkeitsfenster"
                                            << "Häufigkeitsanalyse";
        QTest::newRow("Knacken") << "MI_Knacken"
                                 << "Knackfenster"
                                 << "Knacken";
        QTest::newRow("Erklärung") << "MI_Erklaeren"
                                   << "Erklaerungsfenster"
                                   << "Erklärung";
        QTest::newRow("Anleitung") << "MI_Anleitung"
                                   << "Anleitung"
                                   << "Anleitung";
    }

    void fenstertitel()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QWidget* fenster = form.get();
        if (!eintrag.isEmpty())
        {
            form->findChild<QAction*>(eintrag)->trigger();
            fenster = Fenster(*form, qPrintable(name));
            QVERIFY(fenster);
            QVERIFY(QTest::qWaitForWindowExposed(fenster));
        }
        QCOMPARE(XTitel(fenster), caption);
    }

    // Every window wholly on the screen, frame included, the first time and the second.
    void passen()
    {
        const QRect schirm = form->screen()->availableGeometry();
        QVERIFY2(schirmlage::Ganz(form.get(), schirm),
                 qPrintable(QStringLiteral("main window ") + schirmlage::Lage(form.get(), schirm)));
        for (int mal = 1; mal <= 2; ++mal)
            for (const auto& f : schirmlage::kZusatzfenster)
            {
                form->findChild<QAction*>(QLatin1StringView(f.eintrag))->trigger();
                QWidget* w = Fenster(*form, f.name);
                QVERIFY(w);
                QVERIFY(QTest::qWaitForWindowExposed(w));
                const bool drauf = schirmlage::Ganz(w, schirm);
                QVERIFY2(drauf, qPrintable(QStringLiteral("%1 (opening %2): %3")
                                               .arg(QLatin1StringView(f.name))
                                               .arg(mal)
                                               .arg(schirmlage::Lage(w, schirm))));
                w->close();
            }
    }

    // Every control of the main window and the added windows has a German name for a
    // screen reader; a combo box is named for what it chooses, not for its value.
    void namen()
    {
        form->M_Klar->SetzeText(QStringLiteral("Heute Abend"));
        form->FuehreAus(Befehl::Finde(Chiffrierart::Caesar, Richtung::Chiffrieren),
                        QStringLiteral("3"));
        QStringList namenlos;
        std::function<void(QAccessibleInterface*, const QString&)> gehe =
            [&](QAccessibleInterface* a, const QString& pfad)
        {
            if (!a || !a->isValid())
                return;
            const QAccessible::Role rolle = a->role();
            const QString name = a->text(QAccessible::Name);
            const QString wert = a->text(QAccessible::Value);
            const QString hier =
                pfad + u'/' + QString::number(rolle, 16) + u':' + name +
                (a->object() ? u'{' + a->object()->objectName() + u'}' : QString());
            const bool fenster = a->object() && a->object()->isWidgetType() &&
                                 static_cast<QWidget*>(a->object())->isWindow();
            const bool steuer =
                rolle == QAccessible::ProgressBar || rolle == QAccessible::Table ||
                rolle == QAccessible::Chart || rolle == QAccessible::Splitter ||
                rolle == QAccessible::MenuBar || rolle == QAccessible::PopupMenu ||
                rolle == QAccessible::Button || rolle == QAccessible::PushButton ||
                rolle == QAccessible::EditableText || rolle == QAccessible::SpinBox ||
                (fenster && (rolle == QAccessible::Window || rolle == QAccessible::Dialog)) ||
                (a->object() && a->object()->inherits("QChartView"));
            // On Linux Qt reports a combo box's value where its name would be and points to
            // its label instead; the name is for the other platforms' readers.
            if (rolle == QAccessible::ComboBox && a->object() && a->object()->isWidgetType() &&
                static_cast<QWidget*>(a->object())->accessibleName().trimmed().isEmpty())
                namenlos << hier + QStringLiteral(" (combo box named by its value)");
            if (rolle == QAccessible::Client && a->object() && a->object()->isWidgetType() &&
                static_cast<QWidget*>(a->object())->isWindow())
                namenlos << hier + QStringLiteral(" (window as filler)");
            if (steuer && name.trimmed().isEmpty())
                namenlos << hier + QStringLiteral(" [") + wert + u']';
            if (rolle == QAccessible::PopupMenu || rolle == QAccessible::Table)
                return;
            for (int i = 0; i < a->childCount(); ++i)
                gehe(a->child(i), hier);
        };
        const char* fenster[][2] = {{"MI_Haeufigkeitsanalyse", "Haeufigkeitsfenster"},
                                    {"MI_Knacken", "Knackfenster"},
                                    {"MI_Erklaeren", "Erklaerungsfenster"}};
        gehe(QAccessible::queryAccessibleInterface(form.get()), QString());
        // Every menu the bar opens, submenus too.
        std::function<void(const QList<QAction*>&)> menues = [&](const QList<QAction*>& eintraege)
        {
            for (QAction* eintrag : eintraege)
                if (QMenu* menue = eintrag->menu())
                {
                    gehe(QAccessible::queryAccessibleInterface(menue), QStringLiteral("Menü"));
                    menues(menue->actions());
                }
        };
        menues(form->menuBar()->actions());
        for (const auto& f : fenster)
        {
            form->findChild<QAction*>(QLatin1StringView(f[0]))->trigger();
            QWidget* w = Fenster(*form, f[1]);
            QVERIFY(w && QTest::qWaitForWindowExposed(w));
            gehe(QAccessible::queryAccessibleInterface(w), QLatin1StringView(f[1]));
        }
        QVERIFY2(namenlos.isEmpty(), qPrintable(namenlos.join(u'\n')));
    }

    // Not a check: KRYPTO_FOTOS=<folder> X11Test fotos (under x11.sh) photographs each
    // added window with its frame, for a person to look at.
    void fotos()
    {
        const QString ordner = qEnvironmentVariable("KRYPTO_FOTOS");
        if (ordner.isEmpty())
            QSKIP("KRYPTO_FOTOS names no folder");
        form->M_Klar->SetzeText(QStringLiteral("Heute Abend treffen wir uns am Bahnhof."));
        form->FuehreAus(Befehl::Finde(Chiffrierart::Caesar, Richtung::Chiffrieren),
                        QStringLiteral("3"));
        const QString groesse = QStringLiteral("%1x%2")
                                    .arg(form->screen()->geometry().width())
                                    .arg(form->screen()->geometry().height());
        for (const auto& f : schirmlage::kZusatzfenster)
        {
            form->findChild<QAction*>(QLatin1StringView(f.eintrag))->trigger();
            QWidget* w = Fenster(*form, f.name);
            QVERIFY(w && QTest::qWaitForWindowExposed(w));
            QTest::qWait(800);
            const QRect r = w->frameGeometry();
            const QPixmap bild = w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
            QVERIFY(bild.save(ordner + u'/' + QLatin1StringView(f.name) + u'-' + groesse +
                              QStringLiteral(".png")));
            w->close();
        }
    }
};

QTEST_MAIN(X11Test)
#include "X11Test.moc"
