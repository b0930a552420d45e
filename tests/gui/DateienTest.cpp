// Files and the pane's capacity through the real window: whatever a pane holds saves and
// loads back, at the capacity too; nothing grows a pane beyond it; saving goes only onto a
// regular file or a new name and keeps the old file's mode and owner; loading never waits
// on a pipe that took the file's place.
#include "Befehle.h"
#include "Dateidialog.h"
#include "Dateihilfen.h"
#include "Eingabe.h"
#include "Ergebnisgroesse.h"
#include "Memo.h"
#include "Testfenster.h"
#include "Textdatei.h"
#include "U_Chiffre.h"
#include "U_GUI.h"
#include "Zeilenpuffer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utime.h>

namespace
{

constexpr qsizetype Voll = TMemo::Kapazitaet;

// `anzahl` lines of `zeile`, each ended by `ende`.
QByteArray Zeilen(const QByteArray& zeile, qsizetype anzahl, const QByteArray& ende = "\r\n")
{
    QByteArray bytes;
    bytes.reserve((zeile.size() + ende.size()) * anzahl);
    for (qsizetype i = 0; i < anzahl; ++i)
        bytes.append(zeile).append(ende);
    return bytes;
}

// The decimal number RSA writes for a code.
QByteArray Zahl(unsigned char code, int32_t e, int32_t m)
{
    return QByteArray::fromStdString(SchreibeGanzzahl(PotenzModulo(code, e, m)));
}

// A Klartext file of short lines whose RSA encryption with (e, m) fills a pane exactly:
// lines of ten 'a', then one line of 'c' and 'a' that makes up the rest ('c' needs one digit
// less than 'a' with the keys used here).
QByteArray KlartextFuerVolleRSAZeilen(int32_t e, int32_t m)
{
    const qsizetype kurz = Zahl('c', e, m).size() + 1;
    const qsizetype lang = Zahl('a', e, m).size() + 1;
    const qsizetype ende = Zahl(13, e, m).size() + 1;
    Q_ASSERT(lang == kurz + 1);
    const qsizetype zeile = 10 * lang + ende;
    qsizetype anzahl = Voll / zeile;
    qsizetype rest = Voll - anzahl * zeile - ende;
    while (rest < kurz * lang)
    {
        --anzahl;
        rest += zeile;
    }
    // rest = i·kurz + j·lang with j = rest mod kurz, since lang = kurz + 1.
    const qsizetype langeZeichen = rest % kurz;
    const qsizetype kurzeZeichen = (rest - langeZeichen * lang) / kurz;
    return Zeilen("aaaaaaaaaa", anzahl) + QByteArray(kurzeZeichen, 'c') +
           QByteArray(langeZeichen, 'a') + "\r\n";
}

// The number lines of RSA with (e, m) for `anzahl` lines of "abc", which decrypt with the
// matching private key.
QByteArray ChiffretextZeilen(int32_t e, int32_t m, qsizetype anzahl)
{
    QByteArray zeile;
    for (const char code : {'a', 'b', 'c', '\r'})
        zeile += Zahl(static_cast<unsigned char>(code), e, m) + "\r\n";
    QByteArray bytes;
    for (qsizetype i = 0; i < anzahl; ++i)
        bytes += zeile;
    return bytes;
}

// `zeichen` characters of short lines of words, ending in a line break when `zeichen` > 0.
QString Fuelltext(qsizetype zeichen, QChar buchstabe)
{
    QString zeile = QString(7, buchstabe) + u' ';
    zeile = zeile.repeated(6) + QString(7, buchstabe) + u'\n';
    QString text = zeile.repeated(zeichen / zeile.size());
    if (text.size() < zeichen)
        text += QString(zeichen - text.size() - 1, buchstabe) + u'\n';
    return text;
}

// The characters a pane holds for a file: a CR LF is one.
qsizetype Zeichen(const QByteArray& datei)
{
    return datei.size() - datei.count("\r\n");
}

} // namespace

class DateienTest : public QObject, Testfenster
{
    Q_OBJECT

private:
    QList<const Chiffrierbefehl*> befehlsliste;

    void Datei(const QString& name, const QString& pfad)
    {
        Dateidialog::SetzeNaechsteWahl(pfad);
        Ausloesen(name);
    }

    // Saves the pane, empties it, and loads the file back into it.
    void SpeichereUndLade(bool klar)
    {
        TMemo* memo = klar ? form->M_Klar : form->M_Code;
        const QString pfad = Pfad(QStringLiteral("zurueck.txt"));
        Datei(klar ? QStringLiteral("MI_KlartextSpeichern")
                   : QStringLiteral("MI_ChiffretextSpeichern"),
              pfad);
        memo->Zeilen().Leeren();
        Datei(klar ? QStringLiteral("MI_KlartextOeffnen") : QStringLiteral("MI_ChiffretextOeffnen"),
              pfad);
    }

    QString Art(const QString& pfad) const
    {
        struct stat info
        {
        };
        if (lstat(QFile::encodeName(pfad).constData(), &info) != 0)
            return QStringLiteral("missing");
        if (S_ISLNK(info.st_mode))
            return QStringLiteral("link");
        if (S_ISFIFO(info.st_mode))
            return QStringLiteral("fifo");
        if (S_ISCHR(info.st_mode))
            return QStringLiteral("device");
        if (S_ISREG(info.st_mode))
            return QStringLiteral("file %1 bytes").arg(info.st_size);
        return QStringLiteral("other");
    }

    // A character device of its own in the test's folder (root may make one), or, for an
    // ordinary user who cannot replace it anyway, /dev/null itself.
    QString Geraet()
    {
        QString eigenes = Pfad(QStringLiteral("geraet.txt"));
        if (mknod(QFile::encodeName(eigenes).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            return eigenes;
        if (geteuid() != 0)
            return QStringLiteral("/dev/null");
        return {};
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(Oeffne());
        QApplication::clipboard()->clear();
    }

    void cleanup()
    {
        EingabeTest::SetzeNaechsteAntworten({});
        Dateiprobe::SetzeVorDemOeffnen({});
        Schliesse();
    }

    void rundreiseAnDerKapazitaet_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QByteArray>("quelle");
        QTest::addColumn<qsizetype>("ergebnis");
        // Sixteen characters a line, a CR LF counting one: a pane full to the last character.
        const QByteArray kurz = Zeilen("abcdefghijklmno", Voll / 16);
        const struct
        {
            const char* befehl;
            const char* antwort;
        } buchstaben[] = {
            {"MI_CaesarChiffre", "3"},
            {"MI_CaesarDechiffre", "3"},
            {"MI_SchluesselwortChiffre", "Geheimnisvolle"},
            {"MI_Schluesselwortdechiffre", "Geheimnisvolle"},
            {"MI_VigenereChiffre", "Geheimnisvolle"},
            {"MI_VigenereDechiffre", "Geheimnisvolle"},
            {"MI_SchleppnetzChiffre", "Geheimnisvolle"},
            {"MI_SchleppnetzDechiffre", "Geheimnisvolle"},
        };
        for (const auto& zeile : buchstaben)
            QTest::newRow(zeile.befehl) << zeile.befehl << zeile.antwort << kurz << Voll;
        QTest::newRow("MI_RSAChiffre") << "MI_RSAChiffre"
                                       << "5,299" << KlartextFuerVolleRSAZeilen(5, 299) << Voll;
        const QByteArray zahlen = ChiffretextZeilen(5, 299, 1);
        const qsizetype anzahl = Voll / Zeichen(zahlen);
        QTest::newRow("MI_RSADechiffre")
            << "MI_RSADechiffre"
            << "53,299" << ChiffretextZeilen(5, 299, anzahl) << anzahl * 4;
    }

    // A command whose result fills the target pane to the last character: its source loads,
    // the result saves, and the file loads back as the same text.
    void rundreiseAnDerKapazitaet()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, antwort);
        QFETCH(QByteArray, quelle);
        QFETCH(qsizetype, ergebnis);
        const bool chiffrieren = !befehl.contains(QStringLiteral("echiffre"));
        TMemo* von = chiffrieren ? form->M_Klar : form->M_Code;
        TMemo* nach = chiffrieren ? form->M_Code : form->M_Klar;
        Schreibe(Pfad(QStringLiteral("quelle.txt")), quelle);
        Datei(chiffrieren ? QStringLiteral("MI_KlartextOeffnen")
                          : QStringLiteral("MI_ChiffretextOeffnen"),
              Pfad(QStringLiteral("quelle.txt")));
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(von->Text().size(), Zeichen(quelle));

        EingabeTest::SetzeNaechsteAntworten({antwort});
        Ausloesen(befehl);
        QCOMPARE(Boxen(), QStringList{});
        const QString text = nach->Text();
        QCOMPARE(text.size(), ergebnis);

        SpeichereUndLade(!chiffrieren);
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(nach->Text().size(), text.size());
        QVERIFY(nach->Text() == text);
    }

    void dateiAnDerKapazitaet_data()
    {
        QTest::addColumn<QByteArray>("ende");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR") << QByteArray("\r");
        QTest::newRow("CR LF") << QByteArray("\r\n");
    }

    // A file of exactly the capacity in characters, whatever its line ends, loads; saved
    // back with CR LF it has more bytes and still loads as the same text.
    void dateiAnDerKapazitaet()
    {
        QFETCH(QByteArray, ende);
        const QString pfad = Pfad(QStringLiteral("voll.txt"));
        Schreibe(pfad, Zeilen("abcdefghijklmno", Voll / 16, ende));
        Datei(QStringLiteral("MI_KlartextOeffnen"), pfad);
        QCOMPARE(Boxen(), QStringList{});
        const QString text = form->M_Klar->Text();
        QCOMPARE(text.size(), Voll);
        SpeichereUndLade(true);
        QCOMPARE(Boxen(), QStringList{});
        QVERIFY(form->M_Klar->Text() == text);
        // One character more is refused, and the pane keeps its text.
        Schreibe(pfad, Zeilen("abcdefghijklmno", Voll / 16, ende) + 'x');
        Datei(QStringLiteral("MI_KlartextOeffnen"), pfad);
        QCOMPARE(Boxen(), QStringList{QStringLiteral("Text exceeds memo capacity.")});
        QVERIFY(form->M_Klar->Text() == text);
    }

    // A paste that fills the pane exactly, with line breaks of every kind (a CR LF is one
    // character in the pane), saves and loads back. (Long lines of words: the toolkit
    // inserts a pasted block at a time, slowly.)
    void einfuegenAnDerKapazitaet()
    {
        const QString woerter = QStringLiteral("einfuegen ").repeated(100);
        QString text;
        for (const QString& ende :
             {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")})
            text += (woerter + ende).repeated(2000);
        const qsizetype zeichen = text.size() - text.count(QStringLiteral("\r\n"));
        text += Fuelltext(Voll - zeichen, u'z');
        QApplication::clipboard()->setText(text);
        form->M_Klar->setFocus();
        form->M_Klar->paste();
        QCOMPARE(Boxen(), QStringList{});
        const QString imPane = form->M_Klar->Text();
        QCOMPARE(imPane.size(), Voll);

        SpeichereUndLade(true);
        QCOMPARE(Boxen(), QStringList{});
        QVERIFY(form->M_Klar->Text() == imPane);
    }

    void ueberDieKapazitaet_data()
    {
        QTest::addColumn<qsizetype>("vorher");
        QTest::addColumn<bool>("alles");
        QTest::addColumn<qsizetype>("eingefuegt");
        QTest::addColumn<bool>("passt");
        QTest::newRow("fills the rest") << qsizetype(6) << false << Voll - 6 << true;
        QTest::newRow("one character more") << qsizetype(6) << false << Voll - 5 << false;
        QTest::newRow("replaces the whole text") << qsizetype(6) << true << Voll << true;
        QTest::newRow("a full pane takes nothing more") << Voll << false << qsizetype(1) << false;
        QTest::newRow("replacing all of a full pane") << Voll << true << Voll << true;
    }

    // A paste that would grow the pane beyond its capacity is refused with the capacity's
    // message and changes nothing; one that fits goes in.
    void ueberDieKapazitaet()
    {
        QFETCH(qsizetype, vorher);
        QFETCH(bool, alles);
        QFETCH(qsizetype, eingefuegt);
        QFETCH(bool, passt);
        const QString alt = Fuelltext(vorher, u'v');
        form->M_Klar->SetzeText(alt);
        QCOMPARE(form->M_Klar->Text().size(), vorher);
        form->M_Klar->setFocus();
        if (alles)
            form->M_Klar->selectAll();
        else
            form->M_Klar->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(Fuelltext(eingefuegt, u'p'));
        form->M_Klar->paste();
        if (passt)
        {
            QCOMPARE(Boxen(), QStringList{});
            QCOMPARE(form->M_Klar->Text().size(), (alles ? 0 : vorher) + eingefuegt);
            return;
        }
        QCOMPARE(Boxen(), QStringList{QStringLiteral("Text exceeds memo capacity.")});
        QVERIFY(form->M_Klar->Text() == alt);
        QVERIFY(!form->M_Klar->document()->isUndoAvailable());
    }

    void vorhersage_data()
    {
        QTest::addColumn<int>("befehl");
        QTest::addColumn<QString>("antwort");
        std::string alle;
        for (int code = 0; code < 256; ++code)
            alle.push_back(static_cast<char>(code));
        const struct
        {
            const char* name;
            const Chiffrierbefehl* befehl;
            QStringList antworten;
        } befehle[] = {
            {"Caesar",
             &Befehl::Finde(Chiffrierart::Caesar, Richtung::Chiffrieren),
             {"3", "-700", "x", ""}},
            {"Caesar back",
             &Befehl::Finde(Chiffrierart::Caesar, Richtung::Dechiffrieren),
             {"3", "$7fffffff"}},
            {"keyword",
             &Befehl::Finde(Chiffrierart::Schluesselwort, Richtung::Chiffrieren),
             {"Geheimnisvolle", ""}},
            {"keyword back",
             &Befehl::Finde(Chiffrierart::Schluesselwort, Richtung::Dechiffrieren),
             {"zz"}},
            {"Vigenere",
             &Befehl::Finde(Chiffrierart::Vigenere, Richtung::Chiffrieren),
             {"Geheimnisvolle", ""}},
            {"Vigenere back",
             &Befehl::Finde(Chiffrierart::Vigenere, Richtung::Dechiffrieren),
             {"ab"}},
            {"Schleppnetz",
             &Befehl::Finde(Chiffrierart::Schleppnetz, Richtung::Chiffrieren),
             {"Geheimnisvolle", ""}},
            {"Schleppnetz back",
             &Befehl::Finde(Chiffrierart::Schleppnetz, Richtung::Dechiffrieren),
             {"q"}},
            {"RSA",
             &Befehl::Finde(Chiffrierart::RSA, Richtung::Chiffrieren),
             {"5,299", "1783,3233", "-3,299", "5,-299", "5,0", "0,0", "5,1", "5", "5,x",
              "x7fffffff,x7fffffff", "3,-2147483648"}},
            {"RSA back",
             &Befehl::Finde(Chiffrierart::RSA, Richtung::Dechiffrieren),
             {"53,299", "5,0", "x"}},
        };
        for (qsizetype b = 0; b < qsizetype(std::size(befehle)); ++b)
            for (const QString& antwort : befehle[b].antworten)
                QTest::addRow("%s with '%s'", befehle[b].name, qPrintable(antwort))
                    << int(b) << antwort;
        befehlsliste.clear();
        for (const auto& zeile : befehle)
            befehlsliste.append(zeile.befehl);
    }

    // The size told before the work is the size of the result, on lines of every code, and
    // an answer or key that the command refuses fails the same way there. Only RSA
    // decryption tells nothing.
    void vorhersage()
    {
        QFETCH(int, befehl);
        QFETCH(QString, antwort);
        const Chiffrierbefehl& zeile = *befehlsliste[befehl];
        std::string alle;
        for (int code = 0; code < 256; ++code)
            alle.push_back(static_cast<char>(code));
        const std::string parameter = NachWindows1252(antwort);
        for (const Zeilenpuffer& quelle :
             {Zeilenpuffer(), Zeilenpuffer({alle, "", "Klartext", "187", "13", "0", "12"}),
              Zeilenpuffer({""})})
        {
            std::string fehler;
            Zeilenpuffer ergebnis;
            try
            {
                zeile.Ausfuehren(quelle, ergebnis, parameter);
            }
            catch (const std::exception& f)
            {
                fehler = f.what();
            }
            std::string vorhergesagterFehler;
            std::optional<std::size_t> zeichen;
            try
            {
                zeichen = Ergebniszeichen(zeile, quelle, parameter);
            }
            catch (const std::exception& f)
            {
                vorhergesagterFehler = f.what();
            }
            if (!vorhergesagterFehler.empty())
                QCOMPARE(vorhergesagterFehler, fehler);
            else if (zeichen)
            {
                QCOMPARE(fehler, std::string());
                QCOMPARE(*zeichen, ergebnis.Textlaenge() + std::size_t(ergebnis.Anzahl()));
            }
            else
                QVERIFY(&zeile == &Befehl::Finde(Chiffrierart::RSA, Richtung::Dechiffrieren));
        }
    }

    // A result known too large is refused before the work, with the message and the panes
    // as after the work.
    void zuGrossVorDerArbeit_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("antwort");
        QTest::newRow("RSA") << "MI_RSAChiffre"
                             << "5,1000000007";
        QTest::newRow("Caesar on wrapped lines") << "MI_CaesarChiffre"
                                                 << "3";
    }

    void zuGrossVorDerArbeit()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, antwort);
        // Wrapped lines each gain a line break in the result.
        const QString klar =
            (QStringLiteral("abcdefghi ").repeated(99) + u'\n').repeated(Voll / 1000);
        form->M_Klar->SetzeText(klar);
        form->M_Code->SetzeText(QStringLiteral("vorher"));
        QVERIFY(*Ergebniszeichen(befehl == QStringLiteral("MI_RSAChiffre")
                                     ? Befehl::Finde(Chiffrierart::RSA, Richtung::Chiffrieren)
                                     : Befehl::Finde(Chiffrierart::Caesar, Richtung::Chiffrieren),
                                 form->M_Klar->Schnappschuss(),
                                 NachWindows1252(antwort)) > std::size_t(Voll));
        EingabeTest::SetzeNaechsteAntworten({antwort});
        Ausloesen(befehl);
        QCOMPARE(Boxen(), QStringList{QStringLiteral("Text exceeds memo capacity.")});
        QCOMPARE(form->M_Code->Text(), QStringLiteral("vorher"));
        QVERIFY(form->M_Klar->Text() == klar);
    }

    // Typing into a full pane adds nothing, a line break or a tab neither; deleting makes room
    // for one key again.
    void tippenAnDerKapazitaet()
    {
        form->M_Code->SetzeText(Fuelltext(Voll, u't'));
        form->M_Code->setFocus();
        form->M_Code->moveCursor(QTextCursor::End);
        QTest::keyClicks(form->M_Code, QStringLiteral("ab"));
        QTest::keyClick(form->M_Code, Qt::Key_Return);
        QTest::keyClick(form->M_Code, Qt::Key_Return, Qt::ShiftModifier);
        // A tab as a key's text is typed too, though the Tab key moves the focus.
        QTest::sendKeyEvent(QTest::Click, form->M_Code, Qt::Key_unknown, QStringLiteral("\t"),
                            Qt::NoModifier);
        QCOMPARE(form->M_Code->Text().size(), Voll);
        QTest::keyClick(form->M_Code, Qt::Key_Backspace);
        QTest::keyClick(form->M_Code, Qt::Key_Return);
        QTest::keyClicks(form->M_Code, QStringLiteral("c"));
        QCOMPARE(form->M_Code->Text().size(), Voll);
        QVERIFY(form->M_Code->Text().endsWith(QStringLiteral("tt\n")));
        QCOMPARE(Boxen(), QStringList{});
    }

    void sonderdateien_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("ueberLink");
        QTest::addColumn<bool>("speichern");
        for (const bool speichern : {true, false})
            for (const bool link : {false, true})
                for (const char* art : {"fifo", "device"})
                    QTest::addRow("%s %s%s", speichern ? "save onto" : "load from",
                                  link ? "a link to a " : "a ", art)
                        << QString::fromLatin1(art) << link << speichern;
    }

    // A pipe, a device or a link to one is no text file: saving onto it says so and leaves
    // it as it was, loading from it says so at once.
    void sonderdateien()
    {
        QFETCH(QString, art);
        QFETCH(bool, ueberLink);
        QFETCH(bool, speichern);
        QString ziel;
        if (art == QStringLiteral("fifo"))
        {
            ziel = Pfad(QStringLiteral("fifo.txt"));
            QCOMPARE(mkfifo(QFile::encodeName(ziel).constData(), 0666), 0);
        }
        else
        {
            ziel = Geraet();
            if (ziel.isEmpty())
                QSKIP("cannot make a device node here");
        }
        QString pfad = ziel;
        if (ueberLink)
        {
            pfad = Pfad(QStringLiteral("link.txt"));
            QVERIFY(QFile::link(ziel, pfad));
        }
        const QString artVorher = Art(ziel);
        const QStringList vorher =
            QDir(ordner->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        form->M_Klar->SetzeText(QStringLiteral("Klar"));
        form->M_Code->SetzeText(QStringLiteral("Code"));
        Datei(speichern ? QStringLiteral("MI_KlartextSpeichern")
                        : QStringLiteral("MI_ChiffretextOeffnen"),
              pfad);
        QCOMPARE(Boxen(), QStringList{(speichern ? QStringLiteral("Cannot create file %1.")
                                                 : QStringLiteral("Cannot open file %1."))
                                          .arg(pfad)});
        QCOMPARE(Art(ziel), artVorher);
        if (ueberLink)
            QCOMPARE(Art(pfad), QStringLiteral("link"));
        QCOMPARE(QDir(ordner->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System),
                 vorher);
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("Klar"));
        QCOMPARE(form->M_Code->Text(), QStringLiteral("Code"));
    }

    // Saving through a link to a text file rewrites that file and keeps the link.
    void ueberLinkAufDatei()
    {
        const QString ziel = Pfad(QStringLiteral("ziel.txt"));
        const QString link = Pfad(QStringLiteral("link.txt"));
        Schreibe(ziel, "alt");
        QVERIFY(QFile::link(ziel, link));
        form->M_Klar->SetzeText(QStringLiteral("neu\n"));
        Datei(QStringLiteral("MI_KlartextSpeichern"), link);
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(Art(link), QStringLiteral("link"));
        QCOMPARE(Lies(ziel), QByteArray("neu\r\n"));
    }

    void rechte_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("fremderEigentuemer");
        QTest::newRow("owner only") << 0600 << false;
        QTest::newRow("group may read") << 0640 << false;
        QTest::newRow("everyone may write") << 0666 << false;
        QTest::newRow("another user's file") << 0646 << true;
    }

    // Saving over a file keeps its permission bits and, where the process may set it, its
    // owner and group.
    void rechte()
    {
        QFETCH(int, modus);
        QFETCH(bool, fremderEigentuemer);
        const QString pfad = Pfad(QStringLiteral("alt.txt"));
        Schreibe(pfad, "alt");
        const QByteArray name = QFile::encodeName(pfad);
        QCOMPARE(chmod(name.constData(), mode_t(modus)), 0);
        if (fremderEigentuemer)
        {
            if (geteuid() != 0)
                QSKIP("only root may give a file to another user");
            QCOMPARE(chown(name.constData(), 65534, 65534), 0);
        }
        struct stat vorher
        {
        };
        QCOMPARE(stat(name.constData(), &vorher), 0);
        form->M_Klar->SetzeText(QStringLiteral("neu"));
        Datei(QStringLiteral("MI_KlartextSpeichern"), pfad);
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(Lies(pfad), QByteArray("neu"));
        struct stat nachher
        {
        };
        QCOMPARE(stat(name.constData(), &nachher), 0);
        QCOMPARE(nachher.st_mode & 07777, vorher.st_mode & 07777);
        QCOMPARE(nachher.st_uid, vorher.st_uid);
        QCOMPARE(nachher.st_gid, vorher.st_gid);
    }

    // A new file gets the mode any program's new file gets: 0666 less the umask.
    void neueDatei()
    {
        const mode_t maske = umask(027);
        form->M_Klar->SetzeText(QStringLiteral("neu"));
        Datei(QStringLiteral("MI_KlartextSpeichern"), Pfad(QStringLiteral("neu.txt")));
        umask(maske);
        QCOMPARE(Boxen(), QStringList{});
        struct stat info
        {
        };
        QCOMPARE(stat(QFile::encodeName(Pfad(QStringLiteral("neu.txt"))).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
    }

    // A file from today's editors, in UTF-8, opens as the text it holds; it is saved in
    // Windows-1252 with CR LF, a character outside the code page as '?'.
    void utf8Datei()
    {
        const QString pfad = Pfad(QStringLiteral("utf8.txt"));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(
            "Sch\xC3\xBClerinnen gr\xC3\xBC\xC3\x9F\xC3\xA9n \xE2\x82\xAC \xF0\x9F\x98\x80\n"
            "zweite Zeile");
        datei.close();
        Datei(QStringLiteral("MI_KlartextOeffnen"), pfad);
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("Schülerinnen grüßén € ?\nzweite Zeile"));
        const QString gespeichert = Pfad(QStringLiteral("gespeichert.txt"));
        Datei(QStringLiteral("MI_KlartextSpeichern"), gespeichert);
        QFile zurueck(gespeichert);
        QVERIFY(zurueck.open(QIODevice::ReadOnly));
        QCOMPARE(zurueck.readAll(),
                 QByteArray("Sch\xFClerinnen gr\xFC\xDF\xE9n \x80 ?\r\nzweite Zeile"));
    }

    // A temporary file that a killed save left beside the file (half a day old, unlocked)
    // goes with the next save of that file; a recent one, which may be another save's, stays.
    void verwaisteTemporaereDateien()
    {
        const QString ziel = Pfad(QStringLiteral("ziel.txt"));
        const QString alt = Pfad(QStringLiteral(".ziel.txt.~Ab12Cd"));
        const QString frisch = Pfad(QStringLiteral(".ziel.txt.~Ef34Gh"));
        for (const QString& pfad : {alt, frisch})
        {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write("halb");
        }
        const qint64 damals = QDateTime::currentSecsSinceEpoch() - 13 * 3600;
        const utimbuf zeiten{damals, damals};
        QCOMPARE(utime(QFile::encodeName(alt).constData(), &zeiten), 0);
        form->M_Klar->SetzeText(QStringLiteral("neu"));
        Datei(QStringLiteral("MI_KlartextSpeichern"), ziel);
        QCOMPARE(Boxen(), QStringList{});
        QVERIFY(!QFile::exists(alt));
        QVERIFY(QFile::exists(frisch));
        QVERIFY(QFile::exists(ziel));
    }

    void vertauscht_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("a pipe") << "fifo";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a link to a pipe") << "link";
    }

    // A file that another program replaces between the check and the open (here by the
    // seam) is refused from what was opened: a pipe without a writer does not hang.
    void vertauscht()
    {
        QFETCH(QString, art);
        const QString pfad = Pfad(QStringLiteral("datei.txt"));
        Schreibe(pfad, "Inhalt");
        form->M_Klar->SetzeText(QStringLiteral("vorher"));
        int getauscht = 0;
        Dateiprobe::SetzeVorDemOeffnen(
            [&](const QString& name)
            {
                ++getauscht;
                const QByteArray n = QFile::encodeName(name);
                QCOMPARE(unlink(n.constData()), 0);
                if (art == QStringLiteral("fifo"))
                    QCOMPARE(mkfifo(n.constData(), 0666), 0);
                else if (art == QStringLiteral("folder"))
                    QVERIFY(QDir().mkdir(name));
                else
                {
                    const QString fifo = Pfad(QStringLiteral("fifo"));
                    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
                    QVERIFY(QFile::link(fifo, name));
                }
            });
        Datei(QStringLiteral("MI_KlartextOeffnen"), pfad);
        QCOMPARE(getauscht, 1);
        QCOMPARE(Boxen(), QStringList{QStringLiteral("Cannot open file %1.").arg(pfad)});
        QCOMPARE(form->M_Klar->Text(), QStringLiteral("vorher"));
    }
};

QTEST_MAIN(DateienTest)
#include "DateienTest.moc"
