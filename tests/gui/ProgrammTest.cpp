// The program as the desktop starts it: its command line (through the real executable for
// --help and --version), a file given on it, its name, version and icon, and the menu
// "Hilfe".
#include "Anwendung.h"
#include "Dateidialog.h"
#include "Dateihilfen.h"
#include "Hilfe.h"
#include "Memo.h"
#include "Modal.h"
#include "Testfenster.h"
#include "U_GUI.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

class ProgrammTest : public QObject, Testfenster
{
    Q_OBJECT

private:
private Q_SLOTS:
    void initTestCase() { Anwendung::RichteEin(); }

    void init() { QVERIFY(Oeffne()); }

    void cleanup() { Schliesse(); }

    void auskunft_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<bool>("ohneBildschirm");
        QTest::addColumn<int>("ende");
        QTest::addColumn<QStringList>("ausgabe");
        QTest::addColumn<QString>("fehler");
        const QStringList hilfe{"Aufruf: ",
                                "Kryptographie [Optionen] [DATEI]",
                                "Optionen:",
                                "-h, --help     Zeigt Hilfe zu den Kommandozeilenoptionen an.",
                                "-v, --version  Zeigt Versionsinformation an.",
                                "Argumente:",
                                "DATEI          Textdatei, die in den Klartext geladen wird."};
        const QStringList version{QStringLiteral("Kryptographie %1\n").arg(Anwendung::Version())};
        QTest::newRow("--help") << QStringList{"--help"} << true << 0 << hilfe << "";
        QTest::newRow("-h after a file")
            << QStringList{"datei.txt", "-h"} << true << 0 << hilfe << "";
        QTest::newRow("--version") << QStringList{"--version"} << true << 0 << version << "";
        QTest::newRow("-v") << QStringList{"-v"} << true << 0 << version << "";
        QTest::newRow("Qt's own option first")
            << QStringList{"-platform", "offscreen", "--version"} << true << 0 << version << "";
        QTest::newRow("unknown word after one dash")
            << QStringList{"-falsch"} << true << 1 << QStringList{}
            << "Unbekannte Option 'falsch'.";
        QTest::newRow("unknown option") << QStringList{"--gibtsnicht"} << true << 1 << QStringList{}
                                        << "Unbekannte Option 'gibtsnicht'.";
        QTest::newRow("two files") << QStringList{"a.txt", "b.txt"} << true << 1 << QStringList{}
                                   << "Kryptographie: nur eine Datei kann geladen werden, nicht 2.";
    }

    // The real program, with no display to open a window on: --help and --version in German; a
    // wrong command line ends with a German message and exit code 1; Qt's own options are
    // still Qt's.
    void auskunft()
    {
        QFETCH(QStringList, argumente);
        QFETCH(bool, ohneBildschirm);
        QFETCH(int, ende);
        QFETCH(QStringList, ausgabe);
        QFETCH(QString, fehler);
        QProcess programm;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        if (ohneBildschirm)
        {
            umgebung.remove(QStringLiteral("QT_QPA_PLATFORM"));
            umgebung.remove(QStringLiteral("DISPLAY"));
            umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
        }
        // A window's platform warns on standard error without one.
        umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), ordner->path());
        programm.setProcessEnvironment(umgebung);
        programm.setWorkingDirectory(ordner->path());
        programm.start(QStringLiteral(KRYPTOGRAPHIE), argumente);
        QVERIFY(programm.waitForFinished(60000));
        const QString aus = QString::fromUtf8(programm.readAllStandardOutput());
        const QString err = QString::fromUtf8(programm.readAllStandardError());
        QCOMPARE(programm.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programm.exitCode(), ende);
        for (const QString& teil : ausgabe)
            QVERIFY2(aus.contains(teil), qPrintable(aus));
        if (ausgabe.size() == 1)
            QCOMPARE(aus, ausgabe.constFirst());
        if (!fehler.isEmpty())
            QVERIFY2(err.contains(fehler), qPrintable(err));
        else
            QCOMPARE(err, QString());
    }

    void datei_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("datei"); // relative to the folder, empty for none
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("relative") << QStringList{"text.txt"} << "text.txt";
        QTest::newRow("after --") << QStringList{"--", "-strich.txt"} << "-strich.txt";
        QTest::newRow("absolute") << QStringList{"@/unter/text.txt"} << "unter/text.txt";
    }

    // The file argument, made absolute against the folder the program starts in.
    void datei()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, datei);
        const QString vorher = QDir::currentPath();
        QVERIFY(QDir::setCurrent(ordner->path()));
        for (QString& argument : argumente)
            argument.replace(u'@', ordner->path());
        const std::optional<QString> gelesen =
            Anwendung::LiesBefehlszeile(QStringList{QStringLiteral("Kryptographie")} + argumente);
        QDir::setCurrent(vorher);
        if (datei.isEmpty())
            QVERIFY(!gelesen);
        else
            QCOMPARE(gelesen.value_or(QString()), QDir(ordner->path()).absoluteFilePath(datei));
    }

    void laden_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("loads") << true;
        QTest::newRow("missing") << false;
    }

    // A file from the command line goes into the Klartext pane as "Öffnen" > "Klartext" puts
    // it there, CR LF and Windows-1252 included; a missing one gives the same box and keeps the
    // pane. The open dialog offers it next time.
    void laden()
    {
        QFETCH(bool, vorhanden);
        const QString pfad = ordner->filePath(QStringLiteral("start.txt"));
        if (vorhanden)
            Schreibe(pfad, "Gr\xFC\xDF"
                           "e\nzwei");
        form->M_Klar->SetzeText(QStringLiteral("alt"));
        form->M_Code->SetzeText(QStringLiteral("Code"));
        form->LadeKlartext(pfad);
        const QString geladen = form->M_Klar->Text();
        const QStringList gemeldet = Boxen();
        if (vorhanden)
        {
            QCOMPARE(gemeldet, QStringList{});
            QCOMPARE(geladen, QStringLiteral("Grüße\nzwei"));
        }
        else
        {
            QCOMPARE(gemeldet, QStringList{QStringLiteral("Cannot open file ") + pfad + u'.'});
            QCOMPARE(geladen, QStringLiteral("alt"));
        }
        // The same as through the menu.
        Fehlerbox::SetzeJedeAntwort(Fehlerbox::Antwort::Ok);
        form->M_Klar->SetzeText(QStringLiteral("alt"));
        Dateidialog::SetzeNaechsteWahl(pfad);
        form->findChild<QAction*>(QStringLiteral("MI_KlartextOeffnen"))->trigger();
        QCOMPARE(form->M_Klar->Text(), geladen);
        QCOMPARE(Boxen(), gemeldet);
        QCOMPARE(form->M_Code->Text(), QStringLiteral("Code"));
        QCOMPARE(form->od_klar->LetzteDatei(), pfad);
        QCOMPARE(form->od_code->LetzteDatei(), QString());
    }

    // Name, version and icon that the desktop and the window show.
    void kennung()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Kryptographie"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(PROJEKT_VERSION));
        QCOMPARE(QGuiApplication::desktopFileName(), Anwendung::Kennung);
        for (const QIcon& symbol : {QGuiApplication::windowIcon(), form->windowIcon()})
        {
            QVERIFY(!symbol.isNull());
            for (const int groesse : {16, 48, 256})
            {
                const QImage bild = symbol.pixmap(groesse, groesse).toImage();
                QCOMPARE(bild.size(), QSize(groesse, groesse));
                // Drawn, not blank: the rounded corner is clear, the middle is not.
                QCOMPARE(qAlpha(bild.pixel(0, 0)), 0);
                QCOMPARE(qAlpha(bild.pixel(groesse / 2, groesse / 2)), 255);
            }
        }
    }

    // The manual: its own window over the main one, with every cipher's example as the engine
    // computes it, and the key rules.
    void anleitung()
    {
        // Off the screen's centre, with room for the manual around the window.
        form->move(form->screen()->availableGeometry().center() + QPoint(50, 30) -
                   form->frameGeometry().center() + form->pos());
        QCoreApplication::processEvents();
        form->findChild<QAction*>(QStringLiteral("MI_Anleitung"))->trigger();
        auto* fenster = form->findChild<QDialog*>(QStringLiteral("Anleitung"));
        QVERIFY(fenster);
        QVERIFY(fenster->isVisible());
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Anleitung"));
        QCOMPARE(fenster->parentWidget(), form.get());
        QVERIFY(!fenster->isModal());
        // Under a window manager, once it has its frame.
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        (void)QTest::qWaitFor([&] { return fenster->frameGeometry() != fenster->geometry(); },
                              1000);
        QVERIFY((fenster->frameGeometry().center() - form->frameGeometry().center())
                    .manhattanLength() <= 2);
        auto* text = fenster->findChild<QTextBrowser*>();
        QVERIFY(text);
        const QString anleitung = text->toPlainText();
        for (const char* teil : {"Klartext", "Chiffretext", "Dateien", "Windows-1252", "Cäsar",
                                 "Schlüsselwort", "Vigenère", "Schleppnetz", "RSA",
                                 // Caesar with 3, worked by hand, and back in capitals.
                                 "YHQL, YLGL, YLFL.", "VENI, VIDI, VICI.",
                                 // The keyword alphabet of the default keyword.
                                 "GEHIMNSVOLABCDFJKPQRTUWXYZ", "TREFFPUNKT AM BRUNNEN", "5,299",
                                 "53,299", "m muss mindestens 256 sein", "46341",
                                 // The menus of the other windows.
                                 "Häufigkeitsanalyse", "Knacken", "Erklären"})
            QVERIFY2(anleitung.contains(QString::fromUtf8(teil)), teil);
        // A second call shows the same window again.
        fenster->close();
        form->findChild<QAction*>(QStringLiteral("MI_Anleitung"))->trigger();
        QCOMPARE(form->findChildren<QDialog*>(QStringLiteral("Anleitung")).size(), 1);
        QVERIFY(fenster->isVisible());
    }

    // An open manual does not keep the program running once the main window is closed.
    void schliessenMitAnleitung()
    {
        form->findChild<QAction*>(QStringLiteral("MI_Anleitung"))->trigger();
        QTimer::singleShot(0, form.get(), [this] { form->close(); });
        // Only stops a broken build from hanging; a working one ends the loop at once.
        QTimer notbremse;
        notbremse.setSingleShot(true);
        connect(&notbremse, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        notbremse.start(60000);
        QCOMPARE(QApplication::exec(), 0);
    }

    // "Über Kryptographie": version, what it is, and the licence.
    void ueber()
    {
        QString text;
        BeimNaechstenDialog(this,
                            [&](QWidget* offen)
                            {
                                auto* box = qobject_cast<QMessageBox*>(offen);
                                QVERIFY(box);
                                text = box->text();
                                box->accept();
                            });
        form->findChild<QAction*>(QStringLiteral("MI_Ueber"))->trigger();
        QVERIFY2(text.startsWith(QStringLiteral("Kryptographie %1\n").arg(PROJEKT_VERSION)),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Lehrprogramm")));
        QVERIFY(text.contains(QStringLiteral("GPL-3.0-or-later")));
    }
};

QTEST_MAIN(ProgrammTest)
#include "ProgrammTest.moc"
