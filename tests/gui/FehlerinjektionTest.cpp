// Files that fail while a command uses them: a disk that fills part-way through a save, and
// files or folders that vanish or lose their permissions between the dialog and the load or
// save. Each failure shows its message, and the file on disk and both panes stay as they were.
#include "Dateidialog.h"
#include "Dateihilfen.h"
#include "Fehlerbox.h"
#include "Memo.h"
#include "Modal.h"
#include "Testfenster.h"
#include "U_GUI.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <sys/stat.h>

namespace
{

constexpr auto AlleDuerfenAlles = QFile::Permissions(0x7777);
constexpr auto NurLesen = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther |
                          QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

// What happens to the chosen file or its folder after the dialog has closed.
enum class Eingriff
{
    DateiEntfernt,
    DateiUnlesbar,
    OrdnerEntfernt,
    OrdnerSchreibgeschuetzt,
};

} // namespace

Q_DECLARE_METATYPE(Eingriff)

class FehlerinjektionTest : public QObject, Testfenster
{
    Q_OBJECT

private:
    // Every file below the folder with its content, to show that nothing was touched.
    QStringList Bestand() const
    {
        QStringList bestand;
        QDir wurzel(ordner->path());
        const auto eintraege = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        QStringList offen{wurzel.path()};
        while (!offen.isEmpty())
        {
            const QDir dir(offen.takeFirst());
            for (const QFileInfo& info : dir.entryInfoList(eintraege, QDir::Name))
            {
                const QString name = wurzel.relativeFilePath(info.filePath());
                if (info.isDir())
                {
                    bestand.append(name + u'/');
                    offen.append(info.filePath());
                }
                else
                    bestand.append(name + u'=' + QString::fromLatin1(Lies(info.filePath())));
            }
        }
        return bestand;
    }

private Q_SLOTS:
    void init() { QVERIFY(Oeffne()); }

    void cleanup() { Schliesse(); }

    void volleFestplatte_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<bool>("dateiDa");
        QTest::addColumn<int>("fehlend");
        QTest::addColumn<bool>("passt");
        QTest::addColumn<int>("zeilen");
        // `fehlend`: how many bytes of the file do not fit; -1 for none at all.
        QTest::newRow("nothing fits, new file") << "MI_KlartextSpeichern"
                                                << "M_Klar" << false << -1 << false << 3000;
        QTest::newRow("nothing fits, old file") << "MI_ChiffretextSpeichern"
                                                << "M_Code" << true << -1 << false << 3000;
        QTest::newRow("all but the last byte, old file") << "MI_KlartextSpeichern"
                                                         << "M_Klar" << true << 1 << false << 3000;
        QTest::newRow("all but the last byte, new file") << "MI_ChiffretextSpeichern"
                                                         << "M_Code" << false << 1 << false << 3000;
        QTest::newRow("small file, all but the last byte") << "MI_KlartextSpeichern"
                                                           << "M_Klar" << true << 1 << false << 3;
        QTest::newRow("small file, half of it") << "MI_ChiffretextSpeichern"
                                                << "M_Code" << false << 15 << false << 3;
        QTest::newRow("exactly fits") << "MI_KlartextSpeichern"
                                      << "M_Klar" << true << 0 << true << 3000;
    }

    // The disk fills part-way through a save: the old file stays whole, no new or
    // temporary file is left, and the panes keep their text. A file that just fits is saved.
    void volleFestplatte()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, memo);
        QFETCH(bool, dateiDa);
        QFETCH(int, fehlend);
        QFETCH(bool, passt);
        QFETCH(int, zeilen);
        // More than one buffer of the file device, with line breaks and characters that
        // are one byte in the file but more in the pane.
        QString text;
        QByteArray bytes;
        for (int i = 0; i < zeilen; ++i)
        {
            text += QStringLiteral("Zeile ä€\n");
            bytes += QByteArray("Zeile \xe4\x80\r\n");
        }
        const QString ziel = Pfad(QStringLiteral("ziel.txt"));
        if (dateiDa)
            Schreibe(ziel, QByteArrayLiteral("alter Inhalt\r\n"));
        TMemo* quelle = form->findChild<TMemo*>(memo);
        QVERIFY(quelle);
        quelle->SetzeText(text);
        TMemo* andere = quelle == form->M_Klar ? form->M_Code : form->M_Klar;
        andere->SetzeText(QStringLiteral("andere"));
        const QStringList vorher = Bestand();

        {
            Dateigroessengrenze grenze(fehlend < 0 ? 0 : rlim_t(bytes.size() - fehlend));
            QVERIFY(grenze.ok());
            Dateidialog::SetzeNaechsteWahl(ziel);
            Ausloesen(befehl);
        }

        QCOMPARE(quelle->Text(), text);
        QCOMPARE(andere->Text(), QStringLiteral("andere"));
        if (passt)
        {
            QCOMPARE(Boxen(), QStringList{});
            QCOMPARE(Lies(ziel), bytes);
            return;
        }
        QCOMPARE(Boxen(), QStringList{QStringLiteral("Stream write error.")});
        QCOMPARE(Bestand(), vorher);
    }

    void nachDemDialog_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<Eingriff>("eingriff");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("load a file removed")
            << "MI_KlartextOeffnen" << Eingriff::DateiEntfernt << "Cannot open file %1.";
        QTest::newRow("load a file made unreadable")
            << "MI_ChiffretextOeffnen" << Eingriff::DateiUnlesbar << "Cannot open file %1.";
        QTest::newRow("save into a folder removed")
            << "MI_KlartextSpeichern" << Eingriff::OrdnerEntfernt << "Cannot create file %1.";
        QTest::newRow("save into a folder made read-only")
            << "MI_ChiffretextSpeichern" << Eingriff::OrdnerSchreibgeschuetzt
            << "Cannot create file %1.";
    }

    // The real dialog chooses a file that is there and may be used; before the command
    // gets to it, the file or its folder goes away or becomes inaccessible. The dialog
    // opens again afterwards, offering the lost path, and cancels cleanly.
    void nachDemDialog()
    {
        QFETCH(QString, befehl);
        QFETCH(Eingriff, eingriff);
        QFETCH(QString, meldung);
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("unter")));
        // An ordinary user may reach and change everything until the change below.
        QVERIFY(QFile::setPermissions(ordner->path(), AlleDuerfenAlles));
        QVERIFY(QFile::setPermissions(Pfad(QStringLiteral("unter")), AlleDuerfenAlles));
        const QString pfad = Pfad(QStringLiteral("unter/datei.txt"));
        Schreibe(pfad, QByteArrayLiteral("Inhalt\r\n"));
        QVERIFY(QFile::setPermissions(pfad, AlleDuerfenAlles));
        form->M_Klar->SetzeText(QStringLiteral("Klar"));
        form->M_Code->SetzeText(QStringLiteral("Code"));

        std::optional<AlsGewoehnlicherNutzer> nutzer;
        BeimNaechstenDialog(
            this,
            [&](QWidget* offen)
            {
                auto* feld = offen->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(feld);
                feld->setText(pfad);
                QTest::keyClick(feld, Qt::Key_Return);
                QVERIFY(!offen->isVisible());
                switch (eingriff)
                {
                case Eingriff::DateiEntfernt:
                    QVERIFY(QFile::remove(pfad));
                    break;
                case Eingriff::DateiUnlesbar:
                    QVERIFY(QFile::setPermissions(pfad, {}));
                    break;
                case Eingriff::OrdnerEntfernt:
                    QVERIFY(QDir(Pfad(QStringLiteral("unter"))).removeRecursively());
                    break;
                case Eingriff::OrdnerSchreibgeschuetzt:
                    QVERIFY(QFile::setPermissions(Pfad(QStringLiteral("unter")), NurLesen));
                    break;
                }
                nutzer.emplace();
                QVERIFY(nutzer->ok());
            });
        Ausloesen(befehl);
        nutzer.reset();
        // Back to what it was, so the comparison below can read it.
        QFile::setPermissions(pfad, AlleDuerfenAlles);
        QFile::setPermissions(Pfad(QStringLiteral("unter")), AlleDuerfenAlles);
        QCOMPARE(Boxen(), QStringList{meldung.arg(pfad)});
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("Klar"));
        QCOMPARE(form->M_Code->Text(), QStringLiteral("Code"));
        const bool ordnerDa = eingriff != Eingriff::OrdnerEntfernt;
        const bool dateiDa = ordnerDa && eingriff != Eingriff::DateiEntfernt;
        QStringList erwartet;
        if (ordnerDa)
            erwartet.append(QStringLiteral("unter/"));
        if (dateiDa)
            erwartet.append(QStringLiteral("unter/datei.txt=Inhalt\r\n"));
        QCOMPARE(Bestand(), erwartet);

        QString angeboten;
        BeimNaechstenDialog(this,
                            [&](QWidget* offen)
                            {
                                auto* auswahl = qobject_cast<QFileDialog*>(offen);
                                QVERIFY(auswahl);
                                angeboten = auswahl->selectedFiles().value(0);
                                auswahl->reject();
                            });
        Ausloesen(befehl);
        QCOMPARE(angeboten, pfad);
        QCOMPARE(Boxen().size(), 1);
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("Klar"));
        QCOMPARE(form->M_Code->Text(), QStringLiteral("Code"));
    }

    // A named pipe has no writer and no end: loading it must not wait for either.
    void benanntePipe()
    {
        const QString pfad = Pfad(QStringLiteral("pipe.txt"));
        QCOMPARE(mkfifo(QFile::encodeName(pfad).constData(), 0666), 0);
        form->M_Klar->SetzeText(QStringLiteral("Klar"));
        Dateidialog::SetzeNaechsteWahl(pfad);
        Ausloesen(QStringLiteral("MI_KlartextOeffnen"));
        QCOMPARE(Boxen(), QStringList{QStringLiteral("Cannot open file %1.").arg(pfad)});
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("Klar"));
    }
};

QTEST_MAIN(FehlerinjektionTest)
#include "FehlerinjektionTest.moc"
