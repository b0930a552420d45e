// The menu "Unterricht" through the real window: its place on the menu bar, the worksheet
// dialog from choosing to the saved files (the same set the library draws from the same
// choices), checking a solution, and printing to a PDF file through the print dialog.
#include "Arbeitsblattdialog.h"
#include "Blaetter.h"
#include "Drucken.h"
#include "Memo.h"
#include "Modal.h"
#include "Pruefcode.h"
#include "Pruefdialog.h"
#include "Testfenster.h"
#include "Zugriffstasten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace
{

QByteArray Lies(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

QString PdfText(const QString& pfad)
{
    QProcess prozess;
    prozess.start(QStringLiteral("pdftotext"), {pfad, QStringLiteral("-")});
    if (!prozess.waitForFinished(60000))
        return {};
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

void Waehle(QComboBox* liste, const QString& daten)
{
    const int stelle = liste->findData(daten);
    QVERIFY2(stelle >= 0, qPrintable(daten));
    liste->setCurrentIndex(stelle);
}

} // namespace

class UnterrichtTest : public QObject, private Testfenster
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(Oeffne()); }
    void cleanup() { Schliesse(); }

    void menueNachErklaerungVorHilfe()
    {
        QStringList menues;
        for (QAction* eintrag : form->MainMenu1->actions())
            menues << Zugriffstasten::OhneMarke(eintrag->text());
        const qsizetype unterricht = menues.indexOf(QStringLiteral("Unterricht"));
        QCOMPARE(menues.indexOf(QStringLiteral("Erklärung")) + 1, unterricht);
        QCOMPARE(menues.indexOf(QStringLiteral("Hilfe")), unterricht + 1);
        QStringList eintraege;
        for (QAction* eintrag : form->findChild<QMenu*>(QStringLiteral("MI_Unterricht"))->actions())
            if (!eintrag->isSeparator())
                eintraege << Zugriffstasten::OhneMarke(eintrag->text());
        QCOMPARE(eintraege,
                 (QStringList{
                     QStringLiteral("Arbeitsblätter erstellen …"),
                     QStringLiteral("Lösung prüfen …"), QStringLiteral("Drucken …"),
                     QStringLiteral("Größer\t") +
                         QKeySequence(Qt::CTRL | Qt::Key_Plus).toString(QKeySequence::NativeText),
                     QStringLiteral("Kleiner\t") +
                         QKeySequence(Qt::CTRL | Qt::Key_Minus).toString(QKeySequence::NativeText),
                     QStringLiteral("Normale Größe\t") +
                         QKeySequence(Qt::CTRL | Qt::Key_0).toString(QKeySequence::NativeText)}));
    }

    void arbeitsblaetterAusDemDialog()
    {
        const QString basis = Pfad(QStringLiteral("klasse"));
        Dateidialog::SetzeNaechsteWahl(basis + QStringLiteral(".pdf"));
        bool gesehen = false;
        std::optional<unterricht::Einstellungen> gewaehlt;
        BeimNaechstenDialog(
            this,
            [&](QWidget* fenster)
            {
                auto* dialog = qobject_cast<Arbeitsblattdialog*>(fenster);
                QVERIFY(dialog);
                gesehen = true;
                dialog->RB_Anzahl->setChecked(true);
                dialog->SB_Anzahl->setValue(3);
                dialog->SB_Saat->setValue(77);
                dialog->DE_Datum->setDate(QDate(2026, 12, 24));
                Waehle(dialog->CB_Verfahren, QStringLiteral("vigenere"));
                Waehle(dialog->CB_Art, QStringLiteral("knacken"));
                dialog->CK_Methode->setChecked(true);
                QTest::mouseClick(dialog->B_Hinzufuegen, Qt::LeftButton);
                Waehle(dialog->CB_Verfahren, QStringLiteral("rsa"));
                Waehle(dialog->CB_Art, QStringLiteral("schluessel"));
                QTest::mouseClick(dialog->B_Hinzufuegen, Qt::LeftButton);
                QCOMPARE(dialog->L_Aufgaben->count(), 2);

                QTest::mouseClick(dialog->B_Vorschau, Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(!dialog->Arbeitet(), 60000);
                QVERIFY(dialog->Satz().has_value());
                QVERIFY(!dialog->L_Vorschau->pixmap().isNull());
                // scripts/bildschirmfotos-unterricht.sh keeps the dialog as the teacher sees it.
                if (const QString fotos = qEnvironmentVariable("KRYPTO_FOTOS"); !fotos.isEmpty())
                    QVERIFY(dialog->grab().save(fotos + QStringLiteral("/arbeitsblattdialog.png")));
                QTest::mouseClick(dialog->B_Speichern, Qt::LeftButton);
                QVERIFY2(dialog->L_Status->text().startsWith(QStringLiteral("Gespeichert:")),
                         qPrintable(dialog->L_Status->text()));
                gewaehlt = dialog->Einstellungen();
                dialog->reject();
            });
        Ausloesen(QStringLiteral("MI_Arbeitsblaetter"));
        QVERIFY(gesehen);
        QCOMPARE(Boxen(), QStringList());
        // The files are those of the same choices through the library, as krypto writes them.
        QVERIFY(gewaehlt);
        const unterricht::Satz satz = unterricht::ErzeugeSatz(*gewaehlt);
        QCOMPARE(Lies(basis + QStringLiteral(".csv")), unterricht::AlsCsv(satz));
        QCOMPARE(Lies(basis + QStringLiteral("-loesungen.html")),
                 unterricht::AlsHtml(unterricht::Loesungsblaetter(satz)));
        QVERIFY(
            PdfText(basis + QStringLiteral("-blaetter.pdf")).contains(QStringLiteral("Blatt 3")));
    }

    void ohneAufgabenEineFehlermeldung()
    {
        BeimNaechstenDialog(this,
                            [&](QWidget* fenster)
                            {
                                auto* dialog = qobject_cast<Arbeitsblattdialog*>(fenster);
                                QVERIFY(dialog);
                                QTest::mouseClick(dialog->B_Vorschau, Qt::LeftButton);
                                // The dialog stays for the teacher to add tasks.
                                QVERIFY(dialog->isVisible());
                                QVERIFY(!dialog->Satz());
                            });
        Ausloesen(QStringLiteral("MI_Arbeitsblaetter"));
        QCOMPARE(Boxen(),
                 QStringList{QStringLiteral("Es fehlen die Aufgaben: wählen und »Hinzufügen«.")});
    }

    void loesungPruefen()
    {
        const QString code = unterricht::Pruefcode(QStringLiteral("DER SCHATZ LIEGT IM BACH"),
                                                   unterricht::Vergleich::Buchstaben, 5);
        struct Fall
        {
            QString code;
            QString loesung;
            QString antwort;
        };
        const Fall faelle[] = {
            {code, QStringLiteral("der Schatz liegt im Bach"), QStringLiteral("Richtig")},
            {code, QStringLiteral("der Schatz liegt im Buch"), QStringLiteral("Falsch")},
            {QStringLiteral("12"), QStringLiteral("egal"), QStringLiteral("Das ist kein Prüfcode")},
        };
        for (const Fall& fall : faelle)
        {
            QString antwort;
            BeimNaechstenDialog(this,
                                [&](QWidget* fenster)
                                {
                                    auto* dialog = qobject_cast<Pruefdialog*>(fenster);
                                    QVERIFY(dialog);
                                    QTest::keyClicks(dialog->E_Code, fall.code);
                                    dialog->M_Loesung->setPlainText(fall.loesung);
                                    QTest::mouseClick(dialog->B_Pruefen, Qt::LeftButton);
                                    antwort = dialog->L_Ergebnis->text();
                                });
            Ausloesen(QStringLiteral("MI_LoesungPruefen"));
            QVERIFY2(antwort.startsWith(fall.antwort), qPrintable(antwort));
            QVERIFY(!antwort.contains(QStringLiteral("SCHATZ")));
        }
    }

    void druckenInEinePdfDatei_data()
    {
        QTest::addColumn<QString>("was");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Klartext") << QStringLiteral("Klartext")
                                  << QStringLiteral("Morgen am Brunnen");
        QTest::newRow("Chiffretext") << QStringLiteral("Chiffretext") << QStringLiteral("QEFKIR");
        QTest::newRow("Diagramm") << QStringLiteral("Häufigkeitsdiagramm") << QString();
    }

    void druckenInEinePdfDatei()
    {
        QFETCH(QString, was);
        QFETCH(QString, erwartet);
        form->M_Klar->setPlainText(QStringLiteral("Morgen am Brunnen"));
        form->M_Code->setPlainText(QStringLiteral("QEFKIR"));
        if (was == u"Häufigkeitsdiagramm")
            Ausloesen(QStringLiteral("MI_Haeufigkeitsanalyse"));
        const QString pdf = Pfad(QStringLiteral("druck.pdf"));
        Drucken::SetzeNaechsteDatei(pdf);
        bool gedruckt = false;
        BeimNaechstenDialog(this,
                            [&](QWidget* fenster)
                            {
                                auto* liste =
                                    fenster->findChild<QComboBox*>(QStringLiteral("CB_Was"));
                                QVERIFY(liste);
                                const int stelle = liste->findText(was);
                                QVERIFY2(stelle >= 0, qPrintable(was));
                                liste->setCurrentIndex(stelle);
                                BeimNaechstenDialog(this,
                                                    [&](QWidget* druck)
                                                    {
                                                        auto* dialog =
                                                            qobject_cast<QPrintDialog*>(druck);
                                                        QVERIFY(dialog);
                                                        gedruckt = true;
                                                        dialog->accept();
                                                    });
                                qobject_cast<QDialog*>(fenster)->accept();
                            });
        Ausloesen(QStringLiteral("MI_Drucken"));
        QTRY_VERIFY(gedruckt);
        QCOMPARE(Boxen(), QStringList());
        QVERIFY(Lies(pdf).startsWith("%PDF"));
        if (!erwartet.isEmpty())
            QVERIFY2(PdfText(pdf).contains(erwartet), qPrintable(PdfText(pdf)));
    }
};

QTEST_MAIN(UnterrichtTest)
#include "UnterrichtTest.moc"
