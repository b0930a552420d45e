// Nothing survives from one run to the next: Qt's file dialog, which keeps its folder
// history, view and sizes in a settings file of its own, writes none, and reads none back.
#include "Anwendung.h"
#include "Modal.h"
#include "Testfenster.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{
// The home folder of the run, set before the application reads where its settings go.
std::unique_ptr<QTemporaryDir> heim;

QString Konfiguration()
{
    return heim->filePath(QStringLiteral("konfiguration"));
}
} // namespace

class EinstellungenTest : public QObject, Testfenster
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Anwendung::RichteEin();
        QVERIFY(QDir().mkpath(Konfiguration()));
    }

    // A user opens a file dialog, moves to another folder and the detail view, and cancels;
    // the window closes. No settings file is left anywhere Qt would look for one.
    void keineEinstellungsdatei()
    {
        QVERIFY(Oeffne());
        bool gesehen = false;
        BeimNaechstenDialog(this,
                            [&](QWidget* offen)
                            {
                                auto* dialog = qobject_cast<QFileDialog*>(offen);
                                QVERIFY(dialog);
                                dialog->setDirectory(ordner->path());
                                dialog->setViewMode(QFileDialog::List);
                                gesehen = true;
                                dialog->reject();
                            });
        form->findChild<QAction*>(QStringLiteral("MI_KlartextOeffnen"))->trigger();
        QVERIFY(gesehen);
        Schliesse();
        QCOMPARE(
            QDir(Konfiguration()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{});
        QCOMPARE(
            QDir(heim->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("konfiguration")});
        QVERIFY(!QFileInfo::exists(
            QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()));
    }
};

int main(int argc, char* argv[])
{
    heim = std::make_unique<QTemporaryDir>();
    if (!heim->isValid())
        return 1;
    qputenv("HOME", heim->path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", Konfiguration().toLocal8Bit());
    int ergebnis = 0;
    {
        QApplication anwendung(argc, argv);
        EinstellungenTest test;
        ergebnis = QTest::qExec(&test, argc, argv);
    }
    heim.reset();
    return ergebnis;
}

#include "EinstellungenTest.moc"
