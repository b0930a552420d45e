// The cipher commands and the RSA key generation through the real window: menu items, the real
// prompt box typed into, the panes, the error box and the information box.
#include "Befehle.h"
#include "../Referenzmodell.h"
#include "Dateidialog.h"
#include "Eingabe.h"
#include "Fehlerbox.h"
#include "Memo.h"
#include "Modal.h"
#include "Testfenster.h"
#include "U_GUI.h"
#include "Zugriffstasten.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <functional>
#include <memory>

namespace
{

// One user action on one modal dialog.
using Schritt = std::function<void(QWidget*)>;

// What a dialog showed: "Eingabe|caption|prompt|field" or "Information|caption|text|icon".
QStringList gesehen;

QLineEdit* Feld(QWidget* box)
{
    return box->findChild<QLineEdit*>(QStringLiteral("Antwort"));
}

// Types text key by key, as a keyboard would, umlauts included.
void Tippe(QLineEdit* feld, const QString& text)
{
    for (const QChar zeichen : text)
        QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(zeichen), Qt::NoModifier);
}

// Notes the prompt box as it opened; false when the dialog is no prompt box.
bool NotierePrompt(QWidget* dialog)
{
    auto* box = qobject_cast<TEingabeBox*>(dialog);
    if (!box || !Feld(box) || !box->findChild<QLabel*>(QStringLiteral("Aufforderung")))
    {
        gesehen.append(QStringLiteral("kein Prompt: ") + dialog->metaObject()->className());
        return false;
    }
    gesehen.append(QStringList{QStringLiteral("Eingabe"), box->windowTitle(),
                               box->findChild<QLabel*>(QStringLiteral("Aufforderung"))->text(),
                               Feld(box)->text()}
                       .join(u'|'));
    return true;
}

// Answers the prompt: a null text takes the default with Enter, an empty one clears the
// field (all of it is selected) and presses Enter, any other text is typed over the default.
Schritt Antwort(const QString& text)
{
    return [text](QWidget* dialog)
    {
        if (!NotierePrompt(dialog))
            return;
        QLineEdit* feld = Feld(dialog);
        QCOMPARE(feld->selectedText(), feld->text());
        if (text.isEmpty() && !text.isNull())
            QTest::keyClick(feld, Qt::Key_Backspace);
        else if (!text.isNull())
            Tippe(feld, text);
        if (!text.isNull())
            QCOMPARE(feld->text(), text.left(TEingabeBox::MaxLaenge));
        QTest::keyClick(feld, Qt::Key_Return);
    };
}

enum class Abbruch
{
    Esc,
    CancelKnopf,
    Schliessen,
};

// Leaves the prompt without OK, after typing something else into it.
Schritt Abbrechen(Abbruch art)
{
    return [art](QWidget* dialog)
    {
        if (!NotierePrompt(dialog))
            return;
        Tippe(Feld(dialog), QStringLiteral("7,7"));
        switch (art)
        {
        case Abbruch::Esc:
            QTest::keyClick(Feld(dialog), Qt::Key_Escape);
            break;
        case Abbruch::CancelKnopf:
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")),
                              Qt::LeftButton);
            break;
        case Abbruch::Schliessen:
            dialog->close();
            break;
        }
    };
}

// Reads the information box and presses its OK.
Schritt Bestaetigen()
{
    return [](QWidget* dialog)
    {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box)
        {
            gesehen.append(QStringLiteral("keine Box: ") + dialog->metaObject()->className());
            return;
        }
        QStringList knoepfe;
        for (const QAbstractButton* knopf : box->buttons())
            knoepfe.append(knopf->text());
        gesehen.append(QStringList{box->objectName(), box->windowTitle(), box->text(),
                                   box->icon() == QMessageBox::Information
                                       ? QStringLiteral("Info-Symbol")
                                       : QStringLiteral("anderes Symbol"),
                                   knoepfe.join(u',')}
                           .join(u'|'));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    };
}

// Answers the next dialogs in turn; any dialog beyond them is noted and closed.
void Bediene(QObject* kontext, QList<Schritt> schritte)
{
    if (schritte.isEmpty())
    {
        BeimNaechstenDialog(kontext,
                            [kontext](QWidget* dialog)
                            {
                                gesehen.append(QStringLiteral("unerwartet: ") +
                                               dialog->windowTitle());
                                Bediene(kontext, {});
                            });
        return;
    }
    const Schritt erster = schritte.takeFirst();
    BeimNaechstenDialog(kontext,
                        [kontext, erster, schritte](QWidget* dialog)
                        {
                            Bediene(kontext, schritte);
                            erster(dialog);
                        });
}

QString Prompt(const QString& caption, const QString& text, const QString& feld)
{
    return QStringList{QStringLiteral("Eingabe"), caption, text, feld}.join(u'|');
}

QString Information(const QString& text)
{
    return QStringList{QStringLiteral("Information"), QStringLiteral("Information"), text,
                       QStringLiteral("Info-Symbol"), QStringLiteral("OK")}
        .join(u'|');
}

// base^exponent mod modulus for non-negative numbers, by repeated squaring.
int64_t Potenz(int64_t basis, int64_t exponent, int64_t modul)
{
    int64_t ergebnis = 1 % modul;
    basis %= modul;
    for (; exponent > 0; exponent >>= 1)
    {
        if (exponent & 1)
            ergebnis = ergebnis * basis % modul;
        basis = basis * basis % modul;
    }
    return ergebnis;
}

// The Windows-1252 code of a pane character: '€' is 0x80, the rest is Latin-1 here.
int Code(QChar zeichen)
{
    return zeichen == u'€' ? 0x80 : zeichen.unicode();
}

// The RSA cipher text of the lines: one number per character code, then the line-end marker.
QString RSAText(const QStringList& zeilen, int64_t e, int64_t m)
{
    QString text;
    for (const QString& zeile : zeilen)
    {
        for (const QChar zeichen : zeile)
            text += QString::number(Potenz(Code(zeichen), e, m)) + u'\n';
        text += QString::number(Potenz(13, e, m)) + u'\n';
    }
    return text;
}

// Only 'a' to 'z' become capitals; umlauts and 'ß' stay.
QString Gross(QString text)
{
    for (QChar& zeichen : text)
        if (zeichen >= u'a' && zeichen <= u'z')
            zeichen = QChar(zeichen.unicode() - 32);
    return text;
}

// The letter ciphers for keys of letters only, one key state across all lines, as the
// reference model gives them (Caesar with the default shift 3).
enum class Verfahren
{
    Caesar,
    Schluesselwort,
    Vigenere,
    Schleppnetz,
};

QString Verschluesselt(Verfahren verfahren, const QStringList& zeilen, const QString& wort)
{
    referenz::Zeilen bytes;
    for (const QString& zeile : zeilen)
    {
        std::string code;
        for (const QChar zeichen : zeile)
            code.push_back(zeichen.unicode() > 0xFF && zeichen != u'€'
                               ? '?'
                               : static_cast<char>(Code(zeichen)));
        bytes.push_back(code);
    }
    const std::string schluessel = wort.toStdString();
    referenz::Zeilen aus;
    switch (verfahren)
    {
    case Verfahren::Caesar:
        aus = referenz::Caesar(bytes, 3, true);
        break;
    case Verfahren::Schluesselwort:
        aus = referenz::Schluesselwort(bytes, schluessel, true);
        break;
    case Verfahren::Vigenere:
        aus = referenz::Vigenere(bytes, schluessel, true);
        break;
    case Verfahren::Schleppnetz:
        aus = referenz::Schleppnetz(bytes, schluessel, true);
        break;
    }
    // Only letters change, into capitals; every other character stays as the pane has it.
    QString text;
    for (qsizetype i = 0; i < zeilen.size(); ++i)
    {
        const std::string& zeile = aus[static_cast<std::size_t>(i)];
        for (qsizetype j = 0; j < zeilen[i].size(); ++j)
        {
            const char neu = zeile[static_cast<std::size_t>(j)];
            text += neu >= 'A' && neu <= 'Z' ? QChar(neu) : zeilen[i][j];
        }
        text += u'\n';
    }
    return text;
}

// Pane text as Windows-1252 file bytes with CR LF breaks.
QByteArray AlsDatei(const QString& text)
{
    QByteArray bytes;
    for (const QChar zeichen : text)
    {
        if (zeichen == u'\n')
            bytes += "\r\n";
        else
            bytes += char(Code(zeichen));
    }
    return bytes;
}

const QString Heute = QStringLiteral("Hallo Welt");
const QString Zurueck = QStringLiteral("HALLO WELT\n");

const QString PrivaterPrompt =
    QStringLiteral("Geben Sie mit Komma getrennt den privaten\nSchlüssel ein (d,m):");
const QString SchluesselCaption = QStringLiteral("Schlüssel genereieren für RSA-Methode");
const QString PrimzahlPrompt =
    QStringLiteral("Geben Sie mit Komma getrennt zwei Primzahlen (p,q) an:");

QString ExponentPrompt(int schranke)
{
    return QStringLiteral("Wählen Sie eine Primzahl als öffentlichen\nSchlüssel (e < %1)")
        .arg(schranke);
}

QString Schluessel(const QString& oeffentlich, const QString& privat)
{
    return QStringLiteral("Die Schlüssel für das RSA-Verfahren lauten:\n\n"
                          "öffentlicher Schlüssel: ") +
           oeffentlich + QStringLiteral("\nprivater Schlüssel: ") + privat;
}

QString Warnung(const QString& grund)
{
    return QStringLiteral("\n\nAchtung: Diese Schlüssel geben nicht jedes Zeichen zurück, denn ") +
           grund;
}

// The submenu each command item sits in.
QString MenueVon(const QString& eintrag)
{
    static const QHash<QString, QString> menues{
        {QStringLiteral("MI_CaesarChiffre"), QStringLiteral("MI_Caesar")},
        {QStringLiteral("MI_CaesarDechiffre"), QStringLiteral("MI_Caesar")},
        {QStringLiteral("MI_SchluesselwortChiffre"), QStringLiteral("MI_Schluesselwort")},
        {QStringLiteral("MI_Schluesselwortdechiffre"), QStringLiteral("MI_Schluesselwort")},
        {QStringLiteral("MI_VigenereChiffre"), QStringLiteral("MI_Vigenere")},
        {QStringLiteral("MI_VigenereDechiffre"), QStringLiteral("MI_Vigenere")},
        {QStringLiteral("MI_SchleppnetzChiffre"), QStringLiteral("MI_Schleppnetz")},
        {QStringLiteral("MI_SchleppnetzDechiffre"), QStringLiteral("MI_Schleppnetz")},
        {QStringLiteral("MI_RSAChiffre"), QStringLiteral("MI_RSA")},
        {QStringLiteral("MI_RSADechiffre"), QStringLiteral("MI_RSA")},
        {QStringLiteral("MI_RSASchluesselgenereierung"), QStringLiteral("MI_RSA")},
    };
    return menues.value(eintrag);
}

} // namespace

class BefehleTest : public QObject, Testfenster
{
    Q_OBJECT

private:
    // Triggers a command item as a click on it would, answering its dialogs with `schritte`.
    void Waehle(const QString& name, const QList<Schritt>& schritte)
    {
        auto* eintrag = form->findChild<QAction*>(name);
        QVERIFY2(eintrag, qPrintable(name));
        QVERIFY(eintrag->isEnabled() && eintrag->isVisible());
        auto* menue = form->findChild<QMenu*>(MenueVon(name));
        QVERIFY2(menue && menue->actions().contains(eintrag), qPrintable(name));
        QObject kontext;
        Bediene(&kontext, schritte);
        eintrag->trigger();
    }

    void Panes(const QString& klar, const QString& code)
    {
        form->M_Klar->SetzeText(klar);
        form->M_Code->SetzeText(code);
    }

private Q_SLOTS:
    void init()
    {
        gesehen.clear();
        EingabeTest::SetzeNaechsteAntworten({});
        QVERIFY(Oeffne());
    }

    void cleanup() { Schliesse(); }

    // The numbers that the expected cipher texts below rest on, worked out by hand.
    void handgerechnet()
    {
        QCOMPARE(Potenz(65, 5, 299), 195);
        QCOMPARE(Potenz(66, 5, 299), 79);
        QCOMPARE(Potenz(13, 5, 299), 234);
        QCOMPARE(Potenz(65, 3, 391), 143);
        QCOMPARE(Potenz(66, 3, 391), 111);
        QCOMPARE(Potenz(13, 3, 391), 242);
        QCOMPARE(5 * 53 % ((13 - 1) * (23 - 1)), 1);
        QCOMPARE(3 * 235 % ((17 - 1) * (23 - 1)), 1);
        QCOMPARE(Verschluesselt(Verfahren::Caesar, {Heute}, {}), QStringLiteral("KDOOR ZHOW\n"));
        QCOMPARE(
            Verschluesselt(Verfahren::Schluesselwort, {Heute}, QStringLiteral("Geheimnisvolle")),
            QStringLiteral("VGBBF WMBR\n"));
        QCOMPARE(Verschluesselt(Verfahren::Vigenere, {Heute}, QStringLiteral("b")),
                 QStringLiteral("IBMMP XFMU\n"));
        QCOMPARE(Verschluesselt(Verfahren::Schleppnetz, {Heute}, QStringLiteral("B")),
                 QStringLiteral("IHLWZ WAPE\n"));
    }

    void prompts_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("vorgabe");
        QTest::addColumn<int>("zeilen");
        const QString verschiebung = QStringLiteral("Verschiebung um wie viel Zeichen:");
        const QString wort = QStringLiteral("Das Schlüsselwort lautet:");
        const QString geheim = QStringLiteral("Geheimnisvolle");
        QTest::newRow("CaeserChiffrieren")
            << "MI_CaesarChiffre"
            << "Chiffrieren Cäsar-Methode" << verschiebung << "3" << 1;
        QTest::newRow("CaeserDeChiffrieren")
            << "MI_CaesarDechiffre"
            << "Dechiffrieren Cäsar-Methode" << verschiebung << "3" << 1;
        QTest::newRow("SchluesselwortChiffrieren")
            << "MI_SchluesselwortChiffre"
            << "Chiffrieren Schlüsselwort-Methode" << wort << geheim << 1;
        QTest::newRow("SchluesselwortDeChiffrieren")
            << "MI_Schluesselwortdechiffre"
            << "Dechiffrieren Schlüsselwort-Methode" << wort << geheim << 1;
        QTest::newRow("VigenereChiffrieren")
            << "MI_VigenereChiffre"
            << "Chiffrieren Vigenére-Methode" << wort << geheim << 1;
        QTest::newRow("VigenereDeChiffrieren")
            << "MI_VigenereDechiffre"
            << "Dechiffrieren Vigenére-Methode" << wort << geheim << 1;
        QTest::newRow("SchleppnetzChiffrieren")
            << "MI_SchleppnetzChiffre"
            << "Chiffrieren Schleppnetz-Methode" << wort << geheim << 1;
        QTest::newRow("SchleppnetzDeChiffrieren")
            << "MI_SchleppnetzDechiffre"
            << "Dechiffrieren Schleppnetz-Methode" << wort << geheim << 1;
        QTest::newRow("RSAChiffrieren")
            << "MI_RSAChiffre"
            << "Chiffrieren RSA-Methode"
            << "Geben Sie mit Komma getrennt den öffentlichen Schlüssel ein (e,m):"
            << "5,299" << 1;
        QTest::newRow("RSADeChiffrieren")
            << "MI_RSADechiffre"
            << "DeChiffrieren RSA-Methode" << PrivaterPrompt << "53,299" << 2;
        QTest::newRow("MI_RSASchluesselgenereierungClick")
            << "MI_RSASchluesselgenereierung" << SchluesselCaption << PrimzahlPrompt << "13,23"
            << 1;
    }

    // Each command's prompt: the real box, modal and centred over the window, its caption, text (a
    // carriage return showing as a second line), the default all selected, OK the default button.
    void prompts()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, vorgabe);
        QFETCH(int, zeilen);
        Panes(QStringLiteral("Klar"), QStringLiteral("Code"));
        bool modal = false, zentriert = false, okVorgabe = false, hoch = false;
        int laenge = 0;
        QString markiert;
        Schritt ansehen = [&](QWidget* dialog)
        {
            const QLabel* label = dialog->findChild<QLabel*>(QStringLiteral("Aufforderung"));
            const auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OK"));
            const auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("Cancel"));
            QVERIFY(label && ok && cancel && Feld(dialog));
            modal = dialog->isModal() && QApplication::activeModalWidget() == dialog;
            const QPoint mitte = form->frameGeometry().center();
            zentriert = dialog->parentWidget() == form.get() &&
                        (dialog->frameGeometry().center() - mitte).manhattanLength() <= 2;
            okVorgabe = ok->isDefault() && ok->text() == QStringLiteral("OK") &&
                        cancel->text() == QStringLiteral("Cancel");
            hoch = label->wordWrap() &&
                   label->contentsRect().height() >= zeilen * label->fontMetrics().lineSpacing();
            laenge = Feld(dialog)->maxLength();
            markiert = Feld(dialog)->selectedText();
            Abbrechen(Abbruch::Esc)(dialog);
        };
        Waehle(eintrag, {ansehen});
        QCOMPARE(gesehen, QStringList{Prompt(caption, text, vorgabe)});
        QVERIFY(modal);
        QVERIFY(zentriert);
        QVERIFY(okVorgabe);
        QVERIFY(hoch);
        QCOMPARE(laenge, 255);
        QCOMPARE(markiert, vorgabe);
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("Klar"));
        QCOMPARE(form->M_Code->Text(), QStringLiteral("Code"));
        QCOMPARE(Boxen(), QStringList{});
    }

    void befehle_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("antwort"); // null: Enter on the default
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ergebnis");
        const QString vorgabe;
        QTest::newRow("Caesar, default")
            << "MI_CaesarChiffre" << vorgabe << Heute << "KDOOR ZHOW\n";
        QTest::newRow("Caesar, typed") << "MI_CaesarChiffre"
                                       << "10" << Heute << "RKVVY GOVD\n";
        QTest::newRow("Caesar, negative after a blank") << "MI_CaesarChiffre"
                                                        << " -1"
                                                        << "Hallo"
                                                        << "GZKKN\n";
        QTest::newRow("Caesar back, default")
            << "MI_CaesarDechiffre" << vorgabe << "KDOOR ZHOW" << Zurueck;
        QTest::newRow("Caesar back, typed") << "MI_CaesarDechiffre"
                                            << "10"
                                            << "RKVVY GOVD" << Zurueck;
        QTest::newRow("keyword, default")
            << "MI_SchluesselwortChiffre" << vorgabe << Heute << "VGBBF WMBR\n";
        QTest::newRow("keyword, typed") << "MI_SchluesselwortChiffre"
                                        << "Zebra" << Heute << "FZJJM VAJS\n";
        QTest::newRow("keyword, empty") << "MI_SchluesselwortChiffre"
                                        << "" << Heute << Zurueck;
        QTest::newRow("keyword back, default")
            << "MI_Schluesselwortdechiffre" << vorgabe << "VGBBF WMBR" << Zurueck;
        QTest::newRow("keyword back, typed in lower case") << "MI_Schluesselwortdechiffre"
                                                           << "zebra"
                                                           << "FZJJM VAJS" << Zurueck;
        QTest::newRow("Vigenere, default")
            << "MI_VigenereChiffre" << vorgabe << Heute << "NESPW JMDO\n";
        QTest::newRow("Vigenere, typed") << "MI_VigenereChiffre"
                                         << "b" << Heute << "IBMMP XFMU\n";
        QTest::newRow("Vigenere back, default")
            << "MI_VigenereDechiffre" << vorgabe << "NESPW JMDO" << Zurueck;
        QTest::newRow("Vigenere back, typed") << "MI_VigenereDechiffre"
                                              << "B"
                                              << "IBMMP XFMU" << Zurueck;
        QTest::newRow("Schleppnetz, default")
            << "MI_SchleppnetzChiffre" << vorgabe << Heute << "NESPW JMDO\n";
        QTest::newRow("Schleppnetz, typed") << "MI_SchleppnetzChiffre"
                                            << "B" << Heute << "IHLWZ WAPE\n";
        QTest::newRow("Schleppnetz back, default")
            << "MI_SchleppnetzDechiffre" << vorgabe << "NESPW JMDO" << Zurueck;
        QTest::newRow("Schleppnetz back, typed") << "MI_SchleppnetzDechiffre"
                                                 << "b"
                                                 << "IHLWZ WAPE" << Zurueck;
        QTest::newRow("RSA, default") << "MI_RSAChiffre" << vorgabe << "AB"
                                      << "195\n79\n234\n";
        QTest::newRow("RSA, typed") << "MI_RSAChiffre"
                                    << "3,391"
                                    << "AB"
                                    << "143\n111\n242\n";
        QTest::newRow("RSA, blank after the comma") << "MI_RSAChiffre"
                                                    << "5, 299"
                                                    << "A\n\nB"
                                                    << "195\n234\n234\n79\n234\n";
        QTest::newRow("RSA back, default") << "MI_RSADechiffre" << vorgabe << "195\n79\n234"
                                           << "AB\n";
        QTest::newRow("RSA back, typed") << "MI_RSADechiffre"
                                         << "235,391"
                                         << "143\n111\n242\n"
                                         << "AB\n";
        QTest::newRow("empty Klartext empties the Chiffretext")
            << "MI_VigenereChiffre" << vorgabe << ""
            << "";
        QTest::newRow("empty Chiffretext empties the Klartext")
            << "MI_RSADechiffre" << vorgabe << ""
            << "";
    }

    // Encryption reads the Klartext pane and rewrites the Chiffretext pane, decryption the
    // other way; the result's lines each end with a line break, the source stays.
    void befehle()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, antwort);
        QFETCH(QString, quelle);
        QFETCH(QString, ergebnis);
        const bool chiffrieren = !eintrag.contains(QStringLiteral("echiffre"));
        TMemo* von = chiffrieren ? form->M_Klar : form->M_Code;
        TMemo* nach = chiffrieren ? form->M_Code : form->M_Klar;
        von->SetzeText(quelle);
        nach->SetzeText(QStringLiteral("alter Text\nzwei Zeilen"));
        Waehle(eintrag, {Antwort(antwort)});
        QCOMPARE(gesehen.size(), 1);
        QVERIFY2(gesehen[0].startsWith(QStringLiteral("Eingabe|")), qPrintable(gesehen[0]));
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(nach->Text(), ergebnis);
        QCOMPARE(von->Text(), quelle);
    }

    void fehler_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("klar");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("meldung");
        const QString vorgabe;
        const QString klar = QStringLiteral("Klar\ntext");
        const QString code = QStringLiteral("195\n234\n");
        QTest::newRow("empty shift") << "MI_CaesarChiffre"
                                     << "" << klar << code << "'' is not a valid integer value.";
        QTest::newRow("blank-padded shift") << "MI_CaesarDechiffre"
                                            << " 3 " << klar << "KDOOR"
                                            << "' 3 ' is not a valid integer value.";
        QTest::newRow("shift as a word")
            << "MI_CaesarChiffre"
            << "fünf" << klar << code << "'fünf' is not a valid integer value.";
        QTest::newRow("empty key pair") << "MI_RSAChiffre"
                                        << "" << klar << code << "'' is not a valid integer value.";
        QTest::newRow("blank-padded key pair")
            << "MI_RSAChiffre"
            << " 5 ,299" << klar << code << "' 5 ' is not a valid integer value.";
        QTest::newRow("blank at the end")
            << "MI_RSAChiffre"
            << "5,299 " << klar << code << "'299 ' is not a valid integer value.";
        QTest::newRow("two commas")
            << "MI_RSADechiffre"
            << "5,2,9" << klar << code << "'2,9' is not a valid integer value.";
        QTest::newRow("no comma") << "MI_RSADechiffre"
                                  << "53299" << klar << code << "'' is not a valid integer value.";
        QTest::newRow("both parts bad, the first named")
            << "MI_RSAChiffre"
            << "x,y" << klar << code << "'x' is not a valid integer value.";
        QTest::newRow("bad line after a whole line")
            << "MI_RSADechiffre" << vorgabe << klar << "195\n234\n1 2\n234"
            << "'1 2' is not a valid integer value.";
        QTest::newRow("empty line in the Chiffretext")
            << "MI_RSADechiffre" << vorgabe << klar << "195\n\n234"
            << "'' is not a valid integer value.";
        QTest::newRow("modulus zero") << "MI_RSAChiffre"
                                      << "5,0" << klar << code << "Division by zero.";
        QTest::newRow("empty Vigenere keyword")
            << "MI_VigenereChiffre"
            << "" << klar << code << "The keyword must not be empty.";
        QTest::newRow("empty Vigenere keyword back") << "MI_VigenereDechiffre"
                                                     << "" << klar << "NESPW"
                                                     << "The keyword must not be empty.";
        QTest::newRow("empty Schleppnetz keyword")
            << "MI_SchleppnetzChiffre"
            << "" << klar << code << "The keyword must not be empty.";
        QTest::newRow("empty Schleppnetz keyword back") << "MI_SchleppnetzDechiffre"
                                                        << "" << klar << "NESPW"
                                                        << "The keyword must not be empty.";
    }

    // A failed command shows its message once and leaves both panes as they were.
    void fehler()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, antwort);
        QFETCH(QString, klar);
        QFETCH(QString, code);
        QFETCH(QString, meldung);
        Panes(klar, code);
        Waehle(eintrag, {Antwort(antwort)});
        QCOMPARE(gesehen.size(), 1);
        QCOMPARE(Boxen(), QStringList{meldung});
        QCOMPARE(form->M_Klar->Text(), klar);
        QCOMPARE(form->M_Code->Text(), code);
    }

    void abbrechen_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<Abbruch>("art");
        QTest::addColumn<bool>("zweiterPrompt");
        for (const auto& [name, art] :
             {std::pair{"Esc", Abbruch::Esc}, std::pair{"Cancel", Abbruch::CancelKnopf},
              std::pair{"closed", Abbruch::Schliessen}})
        {
            QTest::addRow("encryption, %s", name) << "MI_CaesarChiffre" << art << false;
            QTest::addRow("decryption, %s", name) << "MI_RSADechiffre" << art << false;
            QTest::addRow("empty keyword would fail, %s", name)
                << "MI_VigenereDechiffre" << art << false;
            QTest::addRow("key generation, first prompt, %s", name)
                << "MI_RSASchluesselgenereierung" << art << false;
            QTest::addRow("key generation, second prompt, %s", name)
                << "MI_RSASchluesselgenereierung" << art << true;
        }
    }

    // Cancel, Esc or closing a prompt abandons the command: no further prompt, no box, both
    // panes as they were.
    void abbrechen()
    {
        QFETCH(QString, eintrag);
        QFETCH(Abbruch, art);
        QFETCH(bool, zweiterPrompt);
        Panes(QStringLiteral("Klar"), QStringLiteral("Code"));
        QList<Schritt> schritte{Abbrechen(art)};
        if (zweiterPrompt)
            schritte.prepend(Antwort(QString()));
        Waehle(eintrag, schritte);
        QCOMPARE(gesehen.size(), zweiterPrompt ? 2 : 1);
        for (const QString& dialog : gesehen)
            QVERIFY2(dialog.startsWith(QStringLiteral("Eingabe|")), qPrintable(dialog));
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("Klar"));
        QCOMPARE(form->M_Code->Text(), QStringLiteral("Code"));
    }

    // Every use of a command offers the fixed default again, not the last answer.
    void vorgabeJedesMal()
    {
        Panes(Heute, QString());
        Waehle(QStringLiteral("MI_CaesarChiffre"), {Antwort(QStringLiteral("7"))});
        Waehle(QStringLiteral("MI_CaesarChiffre"), {Abbrechen(Abbruch::Esc)});
        QCOMPARE(gesehen.size(), 2);
        QVERIFY2(gesehen[1].endsWith(QStringLiteral("|3")), qPrintable(gesehen[1]));
        QCOMPARE(form->M_Code->Text(), QStringLiteral("OHSSV DLSA\n"));
    }

    void hoechstens255_data()
    {
        QTest::addColumn<bool>("einfuegen");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }

    // The 256th character never reaches the command: 255 zeros and a "3" is shift 0.
    void hoechstens255()
    {
        QFETCH(bool, einfuegen);
        const QString lang = QString(255, u'0') + u'3';
        Panes(Heute, QString());
        int feldlaenge = 0;
        Schritt eingeben = [&](QWidget* dialog)
        {
            if (!NotierePrompt(dialog))
                return;
            if (einfuegen)
            {
                QGuiApplication::clipboard()->setText(lang);
                QTest::keyClick(Feld(dialog), Qt::Key_V, Qt::ControlModifier);
            }
            else
                Tippe(Feld(dialog), lang);
            feldlaenge = int(Feld(dialog)->text().size());
            QTest::keyClick(Feld(dialog), Qt::Key_Return);
        };
        Waehle(QStringLiteral("MI_CaesarChiffre"), {eingeben});
        QCOMPARE(feldlaenge, 255);
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(form->M_Code->Text(), Zurueck);
    }

    void menueWeg_data()
    {
        QTest::addColumn<QStringList>("weg");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Caesar") << QStringList{"Symmetrisch", "Monoalphabetisch", "Cäsar",
                                               "Chiffrieren"}
                                << "Chiffrieren Cäsar-Methode";
        QTest::newRow("Schluesselwort")
            << QStringList{"Symmetrisch", "Monoalphabetisch", "Schlüsselwort", "Dechiffrieren"}
            << "Dechiffrieren Schlüsselwort-Methode";
        QTest::newRow("Vigenere") << QStringList{"Symmetrisch", "Polyalphabetisch", "Vigenére",
                                                 "Chiffrieren"}
                                  << "Chiffrieren Vigenére-Methode";
        QTest::newRow("Schleppnetz")
            << QStringList{"Symmetrisch", "Polyalphabetisch", "Schleppnetz", "Dechiffrieren"}
            << "Dechiffrieren Schleppnetz-Methode";
        QTest::newRow("RSA") << QStringList{"Asymmetrisch", "RSA", "Dechiffrieren"}
                             << "DeChiffrieren RSA-Methode";
        QTest::newRow("key generation")
            << QStringList{"Asymmetrisch", "RSA", "Schlüssel generieren"} << SchluesselCaption;
    }

    // Through the menus as a user goes: click the menu bar, then arrow keys down to each
    // caption, Right into a submenu and Return on the command; its prompt opens.
    void menueWeg()
    {
        QFETCH(QStringList, weg);
        QFETCH(QString, caption);
        QMenuBar* leiste = form->menuBar();
        QAction* oben = nullptr;
        for (QAction* eintrag : leiste->actions())
            if (Zugriffstasten::OhneMarke(eintrag->text()) == weg.front())
                oben = eintrag;
        QVERIFY(oben);
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(oben).center());
        QObject kontext;
        Bediene(&kontext, {Abbrechen(Abbruch::Esc)});
        for (qsizetype stufe = 1; stufe < weg.size(); ++stufe)
        {
            auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY2(menue, qPrintable(weg[stufe]));
            for (int schritt = 0; schritt <= menue->actions().size(); ++schritt)
            {
                if (menue->activeAction() &&
                    Zugriffstasten::OhneMarke(menue->activeAction()->text()) == weg[stufe])
                    break;
                QTest::keyClick(menue, Qt::Key_Down);
            }
            QVERIFY(menue->activeAction());
            QCOMPARE(Zugriffstasten::OhneMarke(menue->activeAction()->text()), weg[stufe]);
            QTest::keyClick(menue, stufe + 1 < weg.size() ? Qt::Key_Right : Qt::Key_Return);
        }
        QCOMPARE(gesehen.size(), 1);
        QVERIFY2(gesehen[0].startsWith(QStringLiteral("Eingabe|") + caption + u'|'),
                 qPrintable(gesehen[0]));
        QVERIFY(!QApplication::activePopupWidget());
    }

    void schluessel_data()
    {
        QTest::addColumn<QString>("primzahlen"); // null: Enter on the default
        QTest::addColumn<QString>("exponent");
        QTest::addColumn<int>("schranke");
        QTest::addColumn<QString>("meldung");
        const QString vorgabe;
        QTest::newRow("defaults") << vorgabe << vorgabe << 264
                                  << Schluessel(QStringLiteral("5,299"), QStringLiteral("53,299"));
        QTest::newRow("typed, a plus sign and blanks dropped")
            << "13,23"
            << "  +7" << 264 << Schluessel(QStringLiteral("7,299"), QStringLiteral("151,299"));
        QTest::newRow("exponent above the bound")
            << "13,23"
            << "269" << 264 << Schluessel(QStringLiteral("269,299"), QStringLiteral("53,299"));
        QTest::newRow("not prime, but the key works")
            << "15,23" << vorgabe << 308
            << Schluessel(QStringLiteral("5,345"), QStringLiteral("185,345"));
        QTest::newRow("p = 1") << "1,23" << vorgabe << 0
                               << Schluessel(QStringLiteral("5,23"), QStringLiteral("1,23")) +
                                      Warnung(
                                          QStringLiteral("p und q sind nicht beide Primzahlen."));
        QTest::newRow("not prime")
            << "25,23" << vorgabe << 528
            << Schluessel(QStringLiteral("5,575"), QStringLiteral("317,575")) +
                   Warnung(QStringLiteral("p und q sind nicht beide Primzahlen."));
        QTest::newRow("p = q") << "17,17" << vorgabe << 256
                               << Schluessel(QStringLiteral("5,289"), QStringLiteral("205,289")) +
                                      Warnung(QStringLiteral("p und q sind gleich."));
        QTest::newRow("common factor")
            << "13,23"
            << "3" << 264
            << Schluessel(QStringLiteral("3,299"), QStringLiteral("1,299")) +
                   Warnung(QStringLiteral("e hat einen gemeinsamen Teiler mit (p - 1)·(q - 1)."));
        QTest::newRow("small modulus")
            << "7,11"
            << "7" << 60
            << Schluessel(QStringLiteral("7,77"), QStringLiteral("43,77")) +
                   Warnung(QStringLiteral("n = p·q ist nicht größer als 255."));
        QTest::newRow("negative exponent")
            << "13,23"
            << "-5" << 264
            << Schluessel(QStringLiteral("-5,299"), QStringLiteral("53,299")) +
                   Warnung(QStringLiteral("e muss größer als 0 sein."));
    }

    // Two prompts, the second naming the bound on two lines, then the information box with
    // the derived pairs and, for a key that cannot work, why not; the panes stay.
    void schluessel()
    {
        QFETCH(QString, primzahlen);
        QFETCH(QString, exponent);
        QFETCH(int, schranke);
        QFETCH(QString, meldung);
        Panes(QStringLiteral("Klar"), QStringLiteral("Code"));
        Waehle(QStringLiteral("MI_RSASchluesselgenereierung"),
               {Antwort(primzahlen), Antwort(exponent), Bestaetigen()});
        QCOMPARE(
            gesehen,
            (QStringList{Prompt(SchluesselCaption, PrimzahlPrompt, QStringLiteral("13,23")),
                         Prompt(SchluesselCaption, ExponentPrompt(schranke), QStringLiteral("5")),
                         Information(meldung)}));
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("Klar"));
        QCOMPARE(form->M_Code->Text(), QStringLiteral("Code"));
    }

    // The message itself breaks its lines with single carriage returns.
    void meldungMitWagenruecklauf()
    {
        QCOMPARE(Schluesselerzeugung::Meldung(5, 299, 53, RSASchluesselMangel::Keiner),
                 QStringLiteral("Die Schlüssel für das RSA-Verfahren lauten:\r\r"
                                "öffentlicher Schlüssel: 5,299\rprivater Schlüssel: 53,299"));
        QCOMPARE(Schluesselerzeugung::Meldung(5, 289, 205, RSASchluesselMangel::GleichePrimzahlen),
                 QStringLiteral("Die Schlüssel für das RSA-Verfahren lauten:\r\r"
                                "öffentlicher Schlüssel: 5,289\rprivater Schlüssel: 205,289\r\r"
                                "Achtung: Diese Schlüssel geben nicht jedes Zeichen zurück, denn "
                                "p und q sind gleich."));
        QCOMPARE(Schluesselerzeugung::ExponentPrompt(-3),
                 QStringLiteral("Wählen Sie eine Primzahl als öffentlichen\rSchlüssel (e < -3)"));
    }

    void schluesselFehler_data()
    {
        QTest::addColumn<QString>("primzahlen");
        QTest::addColumn<QString>("exponent");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("no comma") << "1323" << QString() << "'' is not a valid integer value.";
        QTest::newRow("p fails before q")
            << "p,q" << QString() << "'p' is not a valid integer value.";
        QTest::newRow("q") << "13, 2 3" << QString() << "' 2 3' is not a valid integer value.";
        QTest::newRow("empty exponent") << "13,23"
                                        << ""
                                        << "'' is not a valid integer value.";
        QTest::newRow("exponent with a blank after it") << "13,23"
                                                        << "5 "
                                                        << "'5 ' is not a valid integer value.";
        // No key can be derived beyond 32 bits, so the bound is not even offered.
        QTest::newRow("bound beyond 32 bits")
            << "100000,100000" << QString() << "Integer overflow.";
        QTest::newRow("modulus beyond 32 bits") << "46341,46341"
                                                << "5"
                                                << "Integer overflow.";
    }

    // A bad answer ends key generation with its message: no later prompt, no box.
    void schluesselFehler()
    {
        QFETCH(QString, primzahlen);
        QFETCH(QString, exponent);
        QFETCH(QString, meldung);
        Panes(QStringLiteral("Klar"), QStringLiteral("Code"));
        QList<Schritt> schritte{Antwort(primzahlen)};
        if (!exponent.isNull())
            schritte.append(Antwort(exponent));
        Waehle(QStringLiteral("MI_RSASchluesselgenereierung"), schritte);
        QCOMPARE(gesehen.size(), schritte.size());
        for (const QString& dialog : gesehen)
            QVERIFY2(dialog.startsWith(QStringLiteral("Eingabe|")), qPrintable(dialog));
        QCOMPARE(Boxen(), QStringList{meldung});
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("Klar"));
        QCOMPARE(form->M_Code->Text(), QStringLiteral("Code"));
    }

    // Accepting every default of key generation gives exactly the pairs the RSA prompts offer.
    void beispielschluessel()
    {
        QCOMPARE(Vorgabe::Verschiebung, QStringLiteral("3"));
        QCOMPARE(Vorgabe::Schluesselwort, QStringLiteral("Geheimnisvolle"));
        Waehle(QStringLiteral("MI_RSAChiffre"), {Abbrechen(Abbruch::Esc)});
        Waehle(QStringLiteral("MI_RSADechiffre"), {Abbrechen(Abbruch::Esc)});
        Waehle(QStringLiteral("MI_RSASchluesselgenereierung"),
               {Antwort(QString()), Antwort(QString()), Bestaetigen()});
        QCOMPARE(gesehen.size(), 5);
        const QString oeffentlich = gesehen[0].section(u'|', 3);
        const QString privat = gesehen[1].section(u'|', 3);
        QCOMPARE(oeffentlich, QStringLiteral("5,299"));
        QCOMPARE(privat, QStringLiteral("53,299"));
        QCOMPARE(gesehen[4], Information(Schluessel(oeffentlich, privat)));
    }

    void rundreise_data()
    {
        QTest::addColumn<QString>("hin");
        QTest::addColumn<QString>("zurueck");
        QTest::addColumn<int>("verfahren"); // -1 for RSA
        QTest::addColumn<int>("wiederholungen");
        QTest::newRow("Caesar") << "MI_CaesarChiffre"
                                << "MI_CaesarDechiffre" << int(Verfahren::Caesar) << 1;
        QTest::newRow("Schluesselwort")
            << "MI_SchluesselwortChiffre"
            << "MI_Schluesselwortdechiffre" << int(Verfahren::Schluesselwort) << 1;
        QTest::newRow("Vigenere") << "MI_VigenereChiffre"
                                  << "MI_VigenereDechiffre" << int(Verfahren::Vigenere) << 1;
        QTest::newRow("Schleppnetz")
            << "MI_SchleppnetzChiffre"
            << "MI_SchleppnetzDechiffre" << int(Verfahren::Schleppnetz) << 1;
        QTest::newRow("RSA") << "MI_RSAChiffre"
                             << "MI_RSADechiffre" << -1 << 1;
        // Past 10000 lines a pane joins runs of lines into one block each.
        QTest::newRow("Schleppnetz, 10400 lines")
            << "MI_SchleppnetzChiffre"
            << "MI_SchleppnetzDechiffre" << int(Verfahren::Schleppnetz) << 2600;
        QTest::newRow("RSA, 10400 lines") << "MI_RSAChiffre"
                                          << "MI_RSADechiffre" << -1 << 2600;
    }

    // As a new user: load a German text from a file, encrypt it with the defaults, save the
    // Chiffretext, clear the Klartext and decrypt: capitals back, or exactly for RSA.
    void rundreise()
    {
        QFETCH(QString, hin);
        QFETCH(QString, zurueck);
        QFETCH(int, verfahren);
        QFETCH(int, wiederholungen);
        QStringList zeilen;
        for (int i = 0; i < wiederholungen; ++i)
            zeilen << QStringLiteral("Grüße aus Köln!") << QStringLiteral("Ärger über Öl & Maß")
                   << QString() << QStringLiteral("Zeile 4: 1234 €, zz");
        const QString text = zeilen.join(u'\n') + u'\n';
        {
            QFile datei(Pfad(QStringLiteral("brief.txt")));
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(AlsDatei(text));
        }
        Dateidialog::SetzeNaechsteWahl(Pfad(QStringLiteral("brief.txt")));
        form->MI_KlartextOeffnen->trigger();
        QCOMPARE(form->M_Klar->Text(), text);

        Waehle(hin, {Antwort(QString())});
        const QString chiffre = verfahren < 0 ? RSAText(zeilen, 5, 299)
                                              : Verschluesselt(Verfahren(verfahren), zeilen,
                                                               QStringLiteral("Geheimnisvolle"));
        QCOMPARE(form->M_Code->Text(), chiffre);
        Dateidialog::SetzeNaechsteWahl(Pfad(QStringLiteral("geheim.txt")));
        form->MI_ChiffretextSpeichern->trigger();
        QFile gespeichert(Pfad(QStringLiteral("geheim.txt")));
        QVERIFY(gespeichert.open(QIODevice::ReadOnly));
        QCOMPARE(gespeichert.readAll(), AlsDatei(chiffre));

        QTest::mouseClick(form->B_ClearKlartext, Qt::LeftButton);
        QCOMPARE(form->M_Klar->Text(), QString());
        Waehle(zurueck, {Antwort(QString())});
        QCOMPARE(form->M_Klar->Text(), verfahren < 0 ? text : Gross(text));
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(gesehen.size(), 2);
    }

    // A result too large for the pane is refused whole, and both panes keep their text.
    void zuGrossFuerDenPane()
    {
        const QString zeile = QStringLiteral("abcdefghi");
        const QString klar = QStringList(100000, zeile).join(u'\n');
        form->M_Klar->SetzeText(klar);
        form->M_Code->SetzeText(QStringLiteral("vorher"));
        const int64_t modul = 1000000007;
        const qsizetype ergebnis = RSAText({zeile}, 5, modul).size() * 100000;
        QVERIFY(ergebnis > TMemo::Kapazitaet);
        Waehle(QStringLiteral("MI_RSAChiffre"), {Antwort(QStringLiteral("5,%1").arg(modul))});
        QCOMPARE(Boxen(), QStringList{QStringLiteral("Text exceeds memo capacity.")});
        QCOMPARE(form->M_Code->Text(), QStringLiteral("vorher"));
        QCOMPARE(form->M_Klar->Text().size(), klar.size());
    }

    // Each row is found by its item's name and by its cipher and direction, and its item sits
    // in the submenu the row names; the key generation is no row.
    void tabelle()
    {
        QCOMPARE(Befehl::Alle().size(), std::size_t{10});
        for (const Chiffrierbefehl& befehl : Befehl::Alle())
        {
            const QString name = QString::fromLatin1(befehl.Objektname);
            QCOMPARE(Befehl::Finde(name), &befehl);
            QCOMPARE(&Befehl::Finde(befehl.Art, befehl.Weg), &befehl);
            QCOMPARE(QString::fromLatin1(befehl.Untermenue), MenueVon(name));
            auto* eintrag = form->findChild<QAction*>(name);
            QVERIFY2(eintrag, befehl.Objektname);
            QVERIFY(form->findChild<QMenu*>(MenueVon(name))->actions().contains(eintrag));
        }
        QCOMPARE(Befehl::Finde(QStringLiteral("MI_RSASchluesselgenereierung")), nullptr);
        QCOMPARE(Befehl::Finde(QStringLiteral("MI_KlartextOeffnen")), nullptr);
    }

    void befehlMitAntwort_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("antwort");
        QTest::newRow("Caesar") << "MI_CaesarChiffre"
                                << "5";
        QTest::newRow("Caesar back") << "MI_CaesarDechiffre"
                                     << "-2";
        QTest::newRow("keyword") << "MI_SchluesselwortChiffre"
                                 << "Zebra";
        QTest::newRow("keyword back") << "MI_Schluesselwortdechiffre"
                                      << "Zebra";
        QTest::newRow("Vigenere") << "MI_VigenereChiffre"
                                  << "Öl";
        QTest::newRow("Vigenere back") << "MI_VigenereDechiffre"
                                       << "Öl";
        QTest::newRow("Schleppnetz") << "MI_SchleppnetzChiffre"
                                     << "Netz";
        QTest::newRow("Schleppnetz back") << "MI_SchleppnetzDechiffre"
                                          << "Netz";
        QTest::newRow("RSA") << "MI_RSAChiffre"
                             << "3,391";
        QTest::newRow("RSA back") << "MI_RSADechiffre"
                                  << "235,391";
    }

    // A row run with an answer gives what its menu item gives when that answer is typed, shows
    // no prompt, and both ways report the row and the answer once the pane is replaced.
    void befehlMitAntwort()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, antwort);
        const Chiffrierbefehl* befehl = Befehl::Finde(eintrag);
        QVERIFY(befehl);
        const bool chiffrieren = befehl->Weg == Richtung::Chiffrieren;
        const QString klar = QStringLiteral("Heute ist Äpfeltag\n\nzweite Zeile, 1 €");
        const QString code = QStringLiteral("143\n111\n242\n143");
        QList<QPair<const Chiffrierbefehl*, QString>> gemeldet;
        connect(form.get(), &TForm1::BefehlAusgefuehrt, this,
                [&](const Chiffrierbefehl& b, const QString& a) {
                    gemeldet.append({&b, a});
                });

        Panes(klar, code);
        Waehle(eintrag, {Antwort(antwort)});
        const QString ueberMenue = (chiffrieren ? form->M_Code : form->M_Klar)->Text();
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(gemeldet, (QList<QPair<const Chiffrierbefehl*, QString>>{{befehl, antwort}}));

        Panes(klar, code);
        gesehen.clear();
        QObject kontext;
        Bediene(&kontext, {});
        form->FuehreAus(*befehl, antwort);
        QCOMPARE(gesehen, QStringList{});
        QCOMPARE((chiffrieren ? form->M_Code : form->M_Klar)->Text(), ueberMenue);
        QCOMPARE((chiffrieren ? form->M_Klar : form->M_Code)->Text(), chiffrieren ? klar : code);
        QCOMPARE(gemeldet.size(), 2);
        QCOMPARE(gemeldet.last(), (QPair<const Chiffrierbefehl*, QString>{befehl, antwort}));
    }

    // A bad answer throws out of the runner with both panes as they were and nothing reported.
    void befehlMitAntwortScheitert()
    {
        int gemeldet = 0;
        connect(form.get(), &TForm1::BefehlAusgefuehrt, this, [&] { ++gemeldet; });
        Panes(QStringLiteral("abc"), QStringLiteral("vorher"));
        QVERIFY_THROWS_EXCEPTION(
            ChiffreFehler, form->FuehreAus(Befehl::Finde(Chiffrierart::RSA, Richtung::Chiffrieren),
                                           QStringLiteral("5,0")));
        QVERIFY_THROWS_EXCEPTION(
            ChiffreFehler,
            form->FuehreAus(Befehl::Finde(Chiffrierart::Vigenere, Richtung::Dechiffrieren), {}));
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("abc"));
        QCOMPARE(form->M_Code->Text(), QStringLiteral("vorher"));
        QCOMPARE(gemeldet, 0);
    }
};

QTEST_MAIN(BefehleTest)
#include "BefehleTest.moc"
