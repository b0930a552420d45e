// The window as a window manager shows it, on a virtual X screen (run by x11.sh): the title
// bars read back from the X server, and every window wholly on the screen at the sizes a
// classroom's projector has.
#include "Anwendung.h"
#include "Eingabe.h"
#include "Erklaerungsfenster.h"
#include "Fehlerbox.h"
#include "Modal.h"
#include "U_GUI.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>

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
    const QString zeile = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype anfang = zeile.indexOf(u'"');
    if (anfang < 0 || !zeile.endsWith(u'"'))
        return zeile;
    return zeile.mid(anfang + 1, zeile.size() - anfang - 2)
        .replace(QStringLiteral("\\\""), QStringLiteral("\""));
}

QWidget* Fenster(TForm1& form, const char* name)
{
    if (QLatin1StringView(name) == QLatin1StringView("Erklaerungsfenster"))
        return form.Erklaerung;
    for (QWidget* w : form.findChildren<QWidget*>(QLatin1StringView(name)))
        if (w->isWindow())
            return w;
    return nullptr;
}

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
        auto ganz = [&](QWidget* fenster)
        {
            (void)QTest::qWaitFor([&] { return fenster->frameGeometry() != fenster->geometry(); },
                                  1000);
            // The window manager's answer to a move comes back a moment later.
            QTest::qWait(200);
            return schirm.contains(fenster->frameGeometry());
        };
        QVERIFY2(ganz(form.get()), qPrintable(QStringLiteral("main window %1,%2 %3x%4 on %5x%6")
                                                  .arg(form->frameGeometry().x())
                                                  .arg(form->frameGeometry().y())
                                                  .arg(form->frameGeometry().width())
                                                  .arg(form->frameGeometry().height())
                                                  .arg(schirm.width())
                                                  .arg(schirm.height())));
        const struct
        {
            const char* eintrag;
            const char* name;
        } fenster[] = {{"MI_Haeufigkeitsanalyse", "Haeufigkeitsfenster"},
                       {"MI_Knacken", "Knackfenster"},
                       {"MI_Erklaeren", "Erklaerungsfenster"},
                       {"MI_Anleitung", "Anleitung"}};
        for (int mal = 1; mal <= 2; ++mal)
            for (const auto& f : fenster)
            {
                form->findChild<QAction*>(QLatin1StringView(f.eintrag))->trigger();
                QWidget* w = Fenster(*form, f.name);
                QVERIFY(w);
                QVERIFY(QTest::qWaitForWindowExposed(w));
                const bool drauf = ganz(w);
                const QRect r = w->frameGeometry();
                QVERIFY2(drauf, qPrintable(QStringLiteral("%1 (opening %2): %3,%4 %5x%6 on %7x%8")
                                               .arg(QLatin1StringView(f.name))
                                               .arg(mal)
                                               .arg(r.x())
                                               .arg(r.y())
                                               .arg(r.width())
                                               .arg(r.height())
                                               .arg(schirm.width())
                                               .arg(schirm.height())));
                w->close();
            }
    }
};

QTEST_MAIN(X11Test)
#include "X11Test.moc"
