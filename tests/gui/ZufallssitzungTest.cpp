// A long random session on the real window: typing and pasting (characters outside the
// code page included), Clear, loading and saving (missing files and folders, foreign bytes,
// a disk that fills up), every cipher both ways and the key generation, with answers from
// the prompt seam and from the real prompt box, Cancel, empty, blank-padded, hex and
// 255-character answers among them.
//
// After every step: the panes hold only code-page text whose line list covers it exactly;
// every failure came through the error box with one of the program's messages; a failed or
// cancelled command changed neither pane; a successful cipher command wrote what the engine
// computes from the source pane, a saved file loads back as it was saved. The session runs
// twice: on small panes, and with a file of more than 10000 lines loaded into the pane of a
// step whenever that pane holds fewer (one step in twenty of the small session's).
//
// Every few hundred steps a large text comes in: loaded or pasted at the capacity and one
// character over it, a line of a MiB without a blank, a million short lines, a Klartext whose
// RSA encryption is about the capacity; the next few steps work on it.
//
// KRYPTO_SITZUNG_SCHRITTE sets the number of steps, KRYPTO_SITZUNG_SAAT the seed,
// KRYPTO_SITZUNG_GROSS the steps from one large text to the next.
#include "../Zeilenumbrueche.h"
#include "Befehle.h"
#include "Dateidialog.h"
#include "Dateihilfen.h"
#include "Eingabe.h"
#include "Fehlerbox.h"
#include "Memo.h"
#include "Testfenster.h"
#include "Textdatei.h"
#include "U_Chiffre.h"
#include "U_GUI.h"
#include "Zeilengruppen.h"
#include "Zeilenpuffer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{

using Antwort = std::optional<QString>;

quint64 Umgebung(const char* name, quint64 vorgabe)
{
    bool ok = false;
    const quint64 wert = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? wert : vorgabe;
}

class Zufall
{
public:
    explicit Zufall(quint64 saat) : gen_(saat) {}
    // 0 .. n-1; plain modulo, so the session is the same with every standard library.
    int Bis(int n) { return static_cast<int>(gen_() % static_cast<quint64>(n)); }
    bool Prozent(int p) { return Bis(100) < p; }
    template <class T> const T& Eins(const QList<T>& liste)
    {
        return liste[Bis(static_cast<int>(liste.size()))];
    }

private:
    std::mt19937_64 gen_;
};

// Characters a learner may type or paste: the code page, and others that it lacks
// (a surrogate pair, CJK, line and paragraph separators, a lone surrogate, a BOM).
const QStringList Zeichenvorrat = {
    QStringLiteral("a"),    QStringLiteral("Z"),    QStringLiteral("q"),    QStringLiteral(" "),
    QStringLiteral("7"),    QStringLiteral(","),    QStringLiteral("-"),    QStringLiteral("$"),
    QStringLiteral("ä"),    QStringLiteral("Ö"),    QStringLiteral("ß"),    QStringLiteral("€"),
    QStringLiteral("„"),    QStringLiteral("…"),    QStringLiteral("ÿ"),    QStringLiteral("\t"),
    QStringLiteral("😀"),    QStringLiteral("中"),   QStringLiteral("☃"),    QString(QChar(0x2028)),
    QString(QChar(0x2029)), QString(QChar(0xD800)), QString(QChar(0xFEFF)), QStringLiteral("́"),
};

QString Zufallstext(Zufall& z, int hoechstens, bool mitUmbruechen)
{
    QString text;
    const int laenge = z.Bis(hoechstens + 1);
    for (int i = 0; i < laenge; ++i)
    {
        if (mitUmbruechen && z.Prozent(8))
            text += z.Eins(QStringList{QStringLiteral("\n"), QStringLiteral("\r"),
                                       QStringLiteral("\r\n"), QString(QChar(0))});
        else if (z.Prozent(50))
            text += QChar(u'a' + z.Bis(26));
        else
            text += z.Eins(Zeichenvorrat);
    }
    return text;
}

QString Zahltext(Zufall& z)
{
    switch (z.Bis(12))
    {
    case 0:
        return QString();
    case 1:
        return QString::number(z.Bis(40) - 10);
    case 2:
        return QString(z.Bis(4), u' ') + QString::number(z.Bis(1000));
    case 3:
        return QString::number(z.Bis(1000)) + u' ';
    case 4:
        return z.Eins(QStringList{QStringLiteral("$10"), QStringLiteral("0x12B"),
                                  QStringLiteral("x7fffffff"), QStringLiteral("0X80000000"),
                                  QStringLiteral("$FFFFFFFF"), QStringLiteral("$-1"),
                                  QStringLiteral("0x"), QStringLiteral("$000000001")});
    case 5:
        return z.Eins(QStringList{QStringLiteral("2147483647"), QStringLiteral("-2147483648"),
                                  QStringLiteral("2147483648"), QStringLiteral("+7"),
                                  QStringLiteral("-0"), QStringLiteral("00000000000000013")});
    case 6:
        return QString(255, QChar(u'0' + z.Bis(10)));
    case 7:
        return QString(255, u' ');
    case 8:
        return Zufallstext(z, 12, false);
    default:
        return QString::number(z.Bis(400));
    }
}

// Key pairs: mostly working or nearly working keys, so that text comes back, some broken.
QString Paartext(Zufall& z)
{
    switch (z.Bis(8))
    {
    case 0:
        return Zahltext(z) + u',' + Zahltext(z);
    case 1:
        return Zahltext(z);
    case 2:
        return Zahltext(z) + u',' + Zahltext(z) + u',' + Zahltext(z);
    case 3:
        return z.Eins(QStringList{QStringLiteral("$10,0x12B"), QStringLiteral("5, 299"),
                                  QStringLiteral("5 ,299"), QStringLiteral("1,0"),
                                  QStringLiteral("0,0"), QStringLiteral("3,-1"),
                                  QStringLiteral("x7fffffff,x7fffffff"), QStringLiteral(",")});
    default:
        return z.Eins(QStringList{
            QStringLiteral("5,299"), QStringLiteral("53,299"), QStringLiteral("7,3233"),
            QStringLiteral("1783,3233"), QStringLiteral("17,3233"), QStringLiteral("2753,3233"),
            QStringLiteral("13,23"), QStringLiteral("61,53"), QStringLiteral("46337,46349")});
    }
}

QString Worttext(Zufall& z)
{
    switch (z.Bis(6))
    {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("Geheimnisvolle");
    case 2:
        return QString(255, QChar(u'A' + z.Bis(26)));
    default:
        return Zufallstext(z, 20, false);
    }
}

// A large text as the pane holds it: `zeichen` characters of code-page letters (with blanks
// between words when `woerter`), in lines of `kuerzeste` to `laengste` characters each
// ended by '\n' (the last one may end without).
QString GrosserText(Zufall& z, qsizetype zeichen, int kuerzeste, int laengste, bool woerter)
{
    static const QString buchstaben = QStringLiteral("abcdefghijklmnopqrstuvwxyzäöüßÄÖÜ€");
    QString text(zeichen, Qt::Uninitialized);
    QChar* schreib = text.data();
    qsizetype rest = zeichen;
    while (rest > 0)
    {
        const qsizetype zeile =
            std::min<qsizetype>(rest, kuerzeste + z.Bis(laengste - kuerzeste + 1));
        for (qsizetype i = 0; i < zeile - 1; ++i)
            *schreib++ =
                woerter && z.Prozent(15) ? QChar(u' ') : buchstaben[z.Bis(int(buchstaben.size()))];
        // The line's last character is its break, but where the text ends: a letter then.
        *schreib++ = zeile == rest && z.Prozent(50) ? QChar(u'z') : QChar(u'\n');
        rest -= zeile;
    }
    return text;
}

// The text with each line break written as CR LF, LF or CR at random, the way files and
// other programs' clipboards have them; a CR is never followed by an LF of the next break.
QString MitZufallsumbruechen(Zufall& z, const QString& text)
{
    QString aus;
    aus.reserve(text.size() + text.size() / 8);
    bool nachCR = false;
    for (const QChar zeichen : text)
    {
        if (zeichen != u'\n')
        {
            aus.append(zeichen);
            nachCR = false;
            continue;
        }
        const int art = z.Bis(nachCR ? 2 : 3);
        aus.append(art == 0   ? QStringLiteral("\r\n")
                   : art == 1 ? QStringLiteral("\r")
                              : QStringLiteral("\n"));
        nachCR = art == 1;
    }
    return aus;
}

QString AlsText(const Zeilenpuffer& zeilen)
{
    QString text;
    for (const std::string& zeile : zeilen.Zeilen())
        text += AusWindows1252(zeile) + u'\n';
    return text;
}

QString Meldung(const ChiffreFehler& fehler)
{
    return Fehlerbox::Text(AusWindows1252(fehler.Meldung()));
}

enum class Art
{
    Zahl,
    Wort,
    Paar
};

struct Chiffrierung
{
    const char* aktion;
    bool chiffrieren;
    Art art;
    // The engine call the command makes with the converted answer.
    std::function<void(const Zeilenliste&, Zeilenliste&, const std::string&)> engine;
};

// Every cipher command of the list, its answer drawn after the cipher's key form.
QList<Chiffrierung> AlleChiffrierungen()
{
    QList<Chiffrierung> alle;
    for (const Chiffrierbefehl& befehl : Befehl::Alle())
    {
        const verfahren::Beschreibung* v = befehl.Verfahren;
        const Richtung weg = befehl.Weg;
        const Art art = v->form == verfahren::Schluesselform::Ganzzahl     ? Art::Zahl
                        : v->form == verfahren::Schluesselform::Zahlenpaar ? Art::Paar
                                                                           : Art::Wort;
        alle.push_back({befehl.Objektname, weg == Richtung::Chiffrieren, art,
                        [v, weg](const Zeilenliste& q, Zeilenliste& z, const std::string& a)
                        { verfahren::Wandle(*v, weg, q, z, a); }});
    }
    return alle;
}

// Built on first use, after the texts' table that the commands copy from.
const QList<Chiffrierung>& Chiffrierungen()
{
    static const QList<Chiffrierung> alle = AlleChiffrierungen();
    return alle;
}

const Chiffrierung& Chiffrierungszeile(const char* aktion)
{
    for (const Chiffrierung& c : Chiffrierungen())
        if (qstrcmp(c.aktion, aktion) == 0)
            return c;
    throw std::logic_error(aktion);
}

// A planned answer to the real prompt box, and how the user gives it.
struct EchteAntwort
{
    Antwort text;
    bool tippen = false; // typed key by key rather than set at once
    int weg = 0;         // OK: 0 click, 1 Enter; Cancel: 0 click, 1 Esc, 2 closing the box
};

} // namespace

class ZufallssitzungTest : public QObject, Testordner
{
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    QStringList infoboxen;
    QStringList fremdeDialoge;

    // The real prompt box: planned answers, and what the field held when OK was pressed.
    std::deque<EchteAntwort> echteAntworten;
    QStringList echtGegeben;
    QTimer* bediener = nullptr;

    // What each file should load as, after a successful save into it.
    QMap<QString, QString> gespeichert;

    // Figures for the closing line.
    QMap<QString, int> zaehler;
    qsizetype groessterErfolg = 0;

    // Ordinary steps left before a large pane is cleared.
    int grossBleibt = 0;

    // The texts of the error boxes since the last NeueBoxen(); one of a foreign title counts
    // as a foreign dialog.
    QStringList Boxen()
    {
        QStringList texte;
        for (const Fehlerbox::Aufruf& box : Fehlerbox::Aufrufe())
        {
            if (box.Titel != Fehlerbox::Titel())
                fremdeDialoge.append(QStringLiteral("title ") + box.Titel);
            texte.append(box.Text);
        }
        return texte;
    }

    static void NeueBoxen() { Fehlerbox::SetzeJedeAntwort(Fehlerbox::Antwort::Ok); }

    void Ausloesen(const char* name)
    {
        QAction* eintrag = form->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(eintrag, name);
        ++zaehler[QStringLiteral("commands")];
        eintrag->trigger();
    }

    // Answers whatever modal window the command opens, from inside its event loop.
    void Bediene()
    {
        QWidget* offen = QApplication::activeModalWidget();
        if (!offen || !offen->isVisible())
            return;
        if (auto* box = qobject_cast<TEingabeBox*>(offen))
        {
            if (echteAntworten.empty())
            {
                fremdeDialoge.append(QStringLiteral("unplanned prompt ") + box->windowTitle());
                box->reject();
                return;
            }
            const EchteAntwort plan = echteAntworten.front();
            echteAntworten.pop_front();
            auto* feld = box->findChild<QLineEdit*>(QStringLiteral("Antwort"));
            if (plan.text)
            {
                if (plan.tippen)
                {
                    feld->selectAll();
                    QTest::keyClick(feld, Qt::Key_Delete);
                    for (const QChar z : *plan.text)
                        QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(z),
                                            Qt::NoModifier);
                }
                else
                    feld->setText(*plan.text);
                echtGegeben.append(feld->text());
                if (plan.weg == 0)
                    box->findChild<QPushButton*>(QStringLiteral("OK"))->click();
                else
                    QTest::keyClick(feld, Qt::Key_Return);
            }
            else if (plan.weg == 0)
                box->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
            else if (plan.weg == 1)
                QTest::keyClick(feld, Qt::Key_Escape);
            else
                box->close();
            if (box->isVisible())
            {
                fremdeDialoge.append(QStringLiteral("prompt stayed open"));
                box->reject();
            }
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(offen))
        {
            infoboxen.append(box->windowTitle() + u'|' + box->text());
            box->button(QMessageBox::Ok)->click();
            return;
        }
        fremdeDialoge.append(QString::fromLatin1(offen->metaObject()->className()));
        offen->close();
    }

    // Queues the answers: the first `ueberSeam` through the seam, the rest to the real box.
    void Plane(const QList<Antwort>& antworten, Zufall& z)
    {
        const int ueberSeam =
            z.Prozent(85) ? int(antworten.size()) : z.Bis(int(antworten.size()) + 1);
        std::deque<Antwort> seam(antworten.begin(), antworten.begin() + ueberSeam);
        EingabeTest::SetzeNaechsteAntworten(std::move(seam));
        echteAntworten.clear();
        echtGegeben.clear();
        for (qsizetype i = ueberSeam; i < antworten.size(); ++i)
        {
            EchteAntwort plan{antworten[i], false, z.Bis(antworten[i] ? 2 : 3)};
            plan.tippen = antworten[i] && antworten[i]->size() <= 20 && z.Prozent(50);
            echteAntworten.push_back(plan);
            ++zaehler[QStringLiteral("real prompts")];
        }
    }

    // The answers as the command got them: the real box keeps at most 255 characters.
    QList<Antwort> Gegeben(const QList<Antwort>& geplant, int gefragt) const
    {
        QList<Antwort> gegeben;
        const int ueberSeam = int(EingabeTest::Aufrufe().size());
        int echt = 0;
        for (int i = 0; i < gefragt; ++i)
        {
            if (i < ueberSeam || !geplant[i])
                gegeben.append(geplant[i]);
            else
                gegeben.append(echtGegeben.value(echt++));
        }
        return gegeben;
    }

    void BeendeBefehl()
    {
        EingabeTest::SetzeNaechsteAntworten({});
        echteAntworten.clear();
    }

    Antwort Zufallsantwort(Zufall& z, Art art)
    {
        if (z.Prozent(10))
            return std::nullopt;
        switch (art)
        {
        case Art::Zahl:
            return Zahltext(z);
        case Art::Wort:
            return Worttext(z);
        case Art::Paar:
            break;
        }
        return Paartext(z);
    }

    // A pane's text is code-page text without CR, and its lines cover it exactly.
    void PruefeMemo(TMemo* memo)
    {
        const QString text = memo->Text();
        QVERIFY2(text.size() <= TMemo::Kapazitaet, qPrintable(memo->objectName()));
        QVERIFY2(!text.contains(u'\r'), qPrintable(memo->objectName()));
        QCOMPARE(Darstellbar(text), text);
        const Zeilenpuffer zeilen = memo->Schnappschuss();
        QCOMPARE(memo->Zeilen().Anzahl(), zeilen.Anzahl());
        std::string zusammen;
        for (const std::string& zeile : zeilen.Zeilen())
            zusammen += zeile;
        QString ohneUmbruch = text;
        ohneUmbruch.remove(u'\n');
        QCOMPARE(AusWindows1252(zusammen), ohneUmbruch);
    }

    // Every message is one the program gives.
    void PruefeMeldungen()
    {
        static const QRegularExpression bekannt(
            QStringLiteral("^(?:'.*' is not a valid integer value\\.|Division by zero\\.|"
                           "Integer overflow\\.|The keyword must not be empty\\.|"
                           "Cannot open file .+\\.|Cannot create file .+\\.|"
                           "Stream write error\\.|Text exceeds memo capacity\\.)$"),
            QRegularExpression::DotMatchesEverythingOption);
        for (const QString& text : Boxen())
            QVERIFY2(bekannt.match(text).hasMatch(), qPrintable(text));
        QCOMPARE(fremdeDialoge, QStringList{});
    }

    void Tippen(Zufall& z, TMemo* memo)
    {
        memo->setFocus();
        const int tasten = 1 + z.Bis(12);
        for (int i = 0; i < tasten; ++i)
        {
            switch (z.Bis(10))
            {
            case 0:
                QTest::keyClick(memo, Qt::Key_Return);
                break;
            case 1:
                QTest::keyClick(memo, Qt::Key_Backspace);
                break;
            case 2:
                QTest::keyClick(memo, z.Prozent(50) ? Qt::Key_Left : Qt::Key_Up);
                break;
            case 3:
                QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
                break;
            default:
            {
                const QString zeichen = z.Eins(Zeichenvorrat);
                QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, zeichen, Qt::NoModifier);
            }
            }
        }
        ++zaehler[QStringLiteral("typing")];
    }

    // A few keys: moving, selecting, typing, breaking and joining lines, cut, copy, paste
    // and undo.
    static void Bearbeite(Zufall& z, TMemo* memo)
    {
        static const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> tasten = {
            {Qt::Key_Return, Qt::NoModifier},
            {Qt::Key_Backspace, Qt::NoModifier},
            {Qt::Key_Delete, Qt::NoModifier},
            {Qt::Key_Left, Qt::NoModifier},
            {Qt::Key_Right, Qt::NoModifier},
            {Qt::Key_Up, Qt::NoModifier},
            {Qt::Key_Down, Qt::NoModifier},
            {Qt::Key_Home, Qt::NoModifier},
            {Qt::Key_End, Qt::NoModifier},
            {Qt::Key_Down, Qt::ShiftModifier},
            {Qt::Key_Right, Qt::ShiftModifier},
            {Qt::Key_End, Qt::ShiftModifier},
            {Qt::Key_C, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},
            {Qt::Key_V, Qt::ControlModifier},
            {Qt::Key_Left, Qt::ControlModifier},
            {Qt::Key_Right, Qt::ControlModifier},
            {Qt::Key_Return, Qt::ShiftModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        };
        const int anzahl = 1 + z.Bis(8);
        for (int i = 0; i < anzahl; ++i)
        {
            if (z.Prozent(30))
            {
                QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, z.Eins(Zeichenvorrat),
                                    Qt::NoModifier);
                continue;
            }
            const auto& taste = z.Eins(tasten);
            // With no edit left to undo, Ctrl+Z would undo the command's result itself: the
            // edits stay on the result here.
            if (taste.first == Qt::Key_Z && taste.second == Qt::ControlModifier &&
                !memo->document()->isUndoAvailable())
                continue;
            QTest::keyClick(memo, taste.first, taste.second);
        }
    }

    void Einfuegen(Zufall& z, TMemo* memo)
    {
        const QString einfuegen = Zufallstext(z, 60, true);
        QApplication::clipboard()->setText(einfuegen);
        if (z.Prozent(30))
            memo->selectAll();
        const QString vorher = memo->Text();
        const QTextCursor cursor = memo->textCursor();
        const QString passend = Darstellbar(einfuegen);
        const bool passt = vorher.size() - (cursor.selectionEnd() - cursor.selectionStart()) +
                               passend.size() - passend.count(QStringLiteral("\r\n")) <=
                           TMemo::Kapazitaet;
        NeueBoxen();
        memo->paste();
        ++zaehler[QStringLiteral("pastes")];
        if (!passt)
        {
            ++zaehler[QStringLiteral("pastes refused as too large")];
            QCOMPARE(Boxen(), QStringList{QStringLiteral("Text exceeds memo capacity.")});
            QCOMPARE(memo->Text(), vorher);
            return;
        }
        QCOMPARE(Boxen(), QStringList{});
        if (memo->Text() != vorher)
            ++zaehler[QStringLiteral("pastes that changed a pane")];
    }

    // A large text, every few hundred steps: a file or a paste that fills the pane to the
    // last character or one more, a line of a MiB without a blank, a million short lines, a
    // Klartext whose RSA encryption is about the capacity. The text stays for a few ordinary
    // steps, which then meet a large pane.
    void Gross(Zufall& z, TMemo* memo)
    {
        const bool klar = memo == form->M_Klar;
        TMemo* andere = klar ? form->M_Code : form->M_Klar;
        const QString anderer = andere->Text();
        const QString vorher = memo->Text();
        const qsizetype voll = TMemo::Kapazitaet;
        const int art = z.Bis(6);
        if (art == 0 || art == 1)
        {
            // A paste at the end or over all: lines of words, long enough for the toolkit
            // to insert them fast.
            const bool alles = z.Prozent(40);
            if (alles)
                memo->selectAll();
            else
                memo->moveCursor(QTextCursor::End);
            const qsizetype rest = voll - (alles ? 0 : vorher.size());
            const qsizetype zeichen = std::max<qsizetype>(1, rest + art);
            const QString text = GrosserText(z, zeichen, 400, 2000, true);
            QApplication::clipboard()->setText(MitZufallsumbruechen(z, text));
            NeueBoxen();
            memo->paste();
            ++zaehler[QStringLiteral("large pastes")];
            QCOMPARE(andere->Text(), anderer);
            if (zeichen > rest)
            {
                QCOMPARE(Boxen(), QStringList{QStringLiteral("Text exceeds memo capacity.")});
                QVERIFY(memo->Text() == vorher);
                return;
            }
            QCOMPARE(Boxen(), QStringList{});
            QVERIFY(memo->Text() == (alles ? text : vorher + text));
            return;
        }
        // A file: full, one character too many, one long line, a million short lines, or a
        // Klartext for RSA.
        QString text;
        switch (art)
        {
        case 2:
        case 3:
            text = GrosserText(z, voll + (art - 2), 1, 300, true);
            break;
        case 4:
            text = z.Prozent(50) ? GrosserText(z, qsizetype{1} << 20, 1 << 20, 1 << 20, false)
                                 : GrosserText(z, 3'000'000, 1, 5, z.Prozent(50));
            break;
        default:
            text = GrosserText(z, 1'500'000 + z.Bis(1'000'000), 1, 80, true);
            break;
        }
        const QString pfad = Pfad(QStringLiteral("riesig.txt"));
        Schreibe(pfad, QByteArray::fromStdString(NachWindows1252(MitZufallsumbruechen(z, text))));
        TMemo* ziel = art == 5 ? form->M_Klar : memo;
        const QString zielVorher = ziel->Text();
        const QString zielAndere = (ziel == form->M_Klar ? form->M_Code : form->M_Klar)->Text();
        NeueBoxen();
        Dateidialog::SetzeNaechsteWahl(pfad);
        Ausloesen(ziel == form->M_Klar ? "MI_KlartextOeffnen" : "MI_ChiffretextOeffnen");
        ++zaehler[QStringLiteral("large files loaded")];
        QCOMPARE((ziel == form->M_Klar ? form->M_Code : form->M_Klar)->Text(), zielAndere);
        if (text.size() > voll)
        {
            QCOMPARE(Boxen(), QStringList{QStringLiteral("Text exceeds memo capacity.")});
            QVERIFY(ziel->Text() == zielVorher);
            return;
        }
        QCOMPARE(Boxen(), QStringList{});
        QVERIFY(ziel->Text() == text);
        if (art == 5)
            Chiffrieren(z, Chiffrierungszeile("MI_RSAChiffre"), QStringLiteral("5,299"));
    }

    void Leeren(TMemo* memo)
    {
        TMemo* andere = memo == form->M_Klar ? form->M_Code : form->M_Klar;
        const QString bleibt = andere->Text();
        QTest::mouseClick(memo == form->M_Klar ? form->B_ClearKlartext : form->B_ClearCodetext,
                          Qt::LeftButton);
        ++zaehler[QStringLiteral("commands")];
        QCOMPARE(memo->Text(), QString());
        QCOMPARE(andere->Text(), bleibt);
    }

    void Speichern(Zufall& z, TMemo* memo)
    {
        const bool klar = memo == form->M_Klar;
        const QString text = memo->Text();
        const QString andere = (klar ? form->M_Code : form->M_Klar)->Text();
        const qsizetype groesse = text.size() + text.count(u'\n');
        QString pfad;
        QString erwartet;
        std::optional<Dateigroessengrenze> grenze;
        switch (z.Bis(12))
        {
        case 0:
            pfad = Pfad(QStringLiteral("fehlt/x.txt"));
            erwartet = QStringLiteral("Cannot create file ") + pfad + u'.';
            ++zaehler[QStringLiteral("faults injected")];
            break;
        case 1:
            pfad = ordner->path();
            erwartet = QStringLiteral("Cannot create file ") + pfad + u'.';
            ++zaehler[QStringLiteral("faults injected")];
            break;
        case 2:
            if (groesse > 0)
            {
                pfad = Pfad(QStringLiteral("voll.txt"));
                grenze.emplace(rlim_t(z.Bis(int(groesse))));
                QVERIFY(grenze->ok());
                erwartet = QStringLiteral("Stream write error.");
                ++zaehler[QStringLiteral("faults injected")];
                break;
            }
            [[fallthrough]];
        default:
            pfad = Pfad(z.Eins(QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                           QStringLiteral("c.txt")}));
        }
        const QByteArray vorher = Lies(pfad);
        NeueBoxen();
        Dateidialog::SetzeNaechsteWahl(pfad);
        Ausloesen(klar ? "MI_KlartextSpeichern" : "MI_ChiffretextSpeichern");
        grenze.reset();
        QCOMPARE(memo->Text(), text);
        QCOMPARE((klar ? form->M_Code : form->M_Klar)->Text(), andere);
        if (erwartet.isEmpty())
        {
            QCOMPARE(Boxen(), QStringList{});
            QCOMPARE(Lies(pfad).size(), groesse);
            gespeichert[pfad] = text;
        }
        else
        {
            QVERIFY2(Boxen() == QStringList{erwartet},
                     qPrintable(pfad + u' ' + QString::number(groesse) + u' ' + text));
            QCOMPARE(Lies(pfad), vorher);
        }
    }

    void Oeffnen(Zufall& z, TMemo* memo)
    {
        const bool klar = memo == form->M_Klar;
        const QString vorher = memo->Text();
        const QString andere = (klar ? form->M_Code : form->M_Klar)->Text();
        QString pfad = Pfad(z.Eins(QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                               QStringLiteral("c.txt"), QStringLiteral("d.txt")}));
        QByteArray fremd;
        const bool fremdeBytes = z.Prozent(20);
        if (fremdeBytes)
        {
            pfad = Pfad(QStringLiteral("fremd.txt"));
            const int laenge = z.Bis(300);
            for (int i = 0; i < laenge; ++i)
                fremd.append(z.Prozent(15) ? z.Eins(QList<char>{'\r', '\n', '\0'})
                                           : char(z.Bis(256)));
            Schreibe(pfad, fremd);
        }
        const bool da = fremdeBytes || gespeichert.contains(pfad);
        if (!da)
            ++zaehler[QStringLiteral("faults injected")];
        NeueBoxen();
        Dateidialog::SetzeNaechsteWahl(pfad);
        Ausloesen(klar ? "MI_KlartextOeffnen" : "MI_ChiffretextOeffnen");
        QCOMPARE((klar ? form->M_Code : form->M_Klar)->Text(), andere);
        if (!da)
        {
            QCOMPARE(Boxen(), QStringList{QStringLiteral("Cannot open file ") + pfad + u'.'});
            QCOMPARE(memo->Text(), vorher);
            return;
        }
        QCOMPARE(Boxen(), QStringList{});
        if (!fremdeBytes)
        {
            QCOMPARE(memo->Text(), gespeichert[pfad]);
            return;
        }
        // Foreign bytes come back with every line break as CR LF and nothing else changed.
        const QString zurueck = Pfad(QStringLiteral("zurueck.txt"));
        Dateidialog::SetzeNaechsteWahl(zurueck);
        Ausloesen(klar ? "MI_KlartextSpeichern" : "MI_ChiffretextSpeichern");
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(Lies(zurueck), Normalisiert(fremd));
        gespeichert[zurueck] = memo->Text();
    }

    void Chiffrieren(Zufall& z, const Chiffrierung& befehl,
                     const std::optional<QString>& vorgegeben = std::nullopt)
    {
        TMemo* quelle = befehl.chiffrieren ? form->M_Klar : form->M_Code;
        TMemo* ziel = befehl.chiffrieren ? form->M_Code : form->M_Klar;
        const QString quelleVorher = quelle->Text();
        const QString zielVorher = ziel->Text();
        const Zeilenpuffer zeilen = quelle->Schnappschuss();

        const QList<Antwort> geplant{vorgegeben ? vorgegeben : Zufallsantwort(z, befehl.art)};
        Plane(geplant, z);
        NeueBoxen();
        Ausloesen(befehl.aktion);
        const Antwort antwort = Gegeben(geplant, 1)[0];
        BeendeBefehl();

        QCOMPARE(quelle->Text(), quelleVorher);
        if (!antwort)
        {
            ++zaehler[QStringLiteral("cancelled")];
            QCOMPARE(Boxen(), QStringList{});
            QCOMPARE(ziel->Text(), zielVorher);
            return;
        }
        Zeilenpuffer erwartet;
        try
        {
            befehl.engine(zeilen, erwartet, NachWindows1252(*antwort));
        }
        catch (const ChiffreFehler& fehler)
        {
            ++zaehler[QStringLiteral("failed")];
            QCOMPARE(Boxen(), QStringList{Meldung(fehler)});
            QCOMPARE(ziel->Text(), zielVorher);
            return;
        }
        // A result beyond the pane's capacity is refused, and the pane keeps its text.
        if (erwartet.Textlaenge() + std::size_t(erwartet.Anzahl()) > std::size_t(TMemo::Kapazitaet))
        {
            ++zaehler[QStringLiteral("results refused as too large")];
            QCOMPARE(Boxen(), QStringList{QStringLiteral("Text exceeds memo capacity.")});
            QVERIFY(ziel->Text() == zielVorher);
            return;
        }
        QCOMPARE(Boxen(), QStringList{});
        QVERIFY(ziel->Text() == AlsText(erwartet));
        groessterErfolg = std::max(groessterErfolg, ziel->Text().size());
        ++zaehler[QStringLiteral("ciphers done")];
    }

    void Schluessel(Zufall& z)
    {
        const QString klar = form->M_Klar->Text();
        const QString code = form->M_Code->Text();
        const QList<Antwort> geplant{z.Prozent(10) ? Antwort() : Antwort(Paartext(z)),
                                     Zufallsantwort(z, Art::Zahl)};
        Plane(geplant, z);
        NeueBoxen();
        infoboxen.clear();
        Ausloesen("MI_RSASchluesselgenereierung");
        const QList<Antwort> erste = Gegeben(geplant, 1);

        // What the command should have shown, worked out from the engine.
        QString fehler;
        QString info;
        bool zweiteGefragt = false;
        QList<Antwort> gegeben = erste;
        if (erste[0])
        {
            try
            {
                int32_t p = 0, q = 0;
                LiesZahlenpaar(NachWindows1252(*erste[0]), p, q);
                const int64_t schranke = (int64_t{p} - 1) * (int64_t{q} - 1);
                if (schranke < INT32_MIN || schranke > INT32_MAX)
                    throw ChiffreFehler("Integer overflow");
                zweiteGefragt = true;
                gegeben = Gegeben(geplant, 2);
                if (gegeben[1])
                {
                    const int32_t e = LiesGanzzahl(NachWindows1252(*gegeben[1]));
                    int32_t n = 0, d = 0;
                    Chiffre::ErzeugeRSASchluessel(p, q, e, n, d);
                    info =
                        QStringLiteral("öffentlicher Schlüssel: %1,%2\nprivater Schlüssel: %3,%2")
                            .arg(e)
                            .arg(n)
                            .arg(d);
                }
            }
            catch (const ChiffreFehler& f)
            {
                fehler = Meldung(f);
            }
        }
        BeendeBefehl();

        QCOMPARE(form->M_Klar->Text(), klar);
        QCOMPARE(form->M_Code->Text(), code);
        QCOMPARE(Boxen(), fehler.isEmpty() ? QStringList{} : QStringList{fehler});
        if (!erste[0] || (zweiteGefragt && !gegeben[1]))
            ++zaehler[QStringLiteral("cancelled")];
        if (!fehler.isEmpty())
            ++zaehler[QStringLiteral("failed")];
        if (info.isEmpty())
        {
            QCOMPARE(infoboxen, QStringList{});
            return;
        }
        QCOMPARE(infoboxen.size(), 1);
        ++zaehler[QStringLiteral("key pairs shown")];
        QVERIFY2(infoboxen[0].startsWith(QStringLiteral("Information|")), qPrintable(infoboxen[0]));
        QVERIFY2(infoboxen[0].contains(info), qPrintable(infoboxen[0] + u'\n' + info));
    }

    // Keeps the panes small enough for thousands of steps: a large pane is cleared.
    TMemo* Uebervoll()
    {
        if (grossBleibt > 0)
        {
            --grossBleibt;
            return nullptr;
        }
        for (TMemo* memo : {form->M_Klar, form->M_Code})
            if (memo->Text().size() > hoechstens)
                return memo;
        return nullptr;
    }

    // At most this many characters in a pane before it is cleared.
    qsizetype hoechstens = 1500;

    // The session on a large pane: a file of more than kGruppierenAb lines, mostly short
    // lines that share blocks, loaded into a pane whenever the step's pane holds fewer.
    QString grossPfad;
    QString grossText;

    void LegeGrosseDateiAn(Zufall& z)
    {
        grossPfad = Pfad(QStringLiteral("gross.txt"));
        QByteArray bytes;
        grossText.clear();
        for (int i = 0; i < kGruppierenAb + 200; ++i)
        {
            const QString zeile =
                z.Prozent(70) ? QString::number(z.Bis(100000) - 1000) +
                                    QString(z.Bis(4), QChar(u'a' + z.Bis(26)))
                              : Darstellbar(Zufallstext(z, z.Prozent(30) ? 120 : 12, false));
            grossText += zeile + u'\n';
            bytes += QByteArray::fromStdString(NachWindows1252(zeile)) + "\r\n";
        }
        Schreibe(grossPfad, bytes);
    }

    void OeffneGross(TMemo* memo)
    {
        const bool klar = memo == form->M_Klar;
        const QString andere = (klar ? form->M_Code : form->M_Klar)->Text();
        NeueBoxen();
        Dateidialog::SetzeNaechsteWahl(grossPfad);
        Ausloesen(klar ? "MI_KlartextOeffnen" : "MI_ChiffretextOeffnen");
        QCOMPARE(Boxen(), QStringList{});
        QCOMPARE(memo->Text(), grossText);
        QCOMPARE((klar ? form->M_Code : form->M_Klar)->Text(), andere);
        QVERIFY(memo->Zeilen().Anzahl() > kGruppierenAb);
        ++zaehler[QStringLiteral("large panes loaded")];
    }

private Q_SLOTS:
    void init()
    {
        gespeichert.clear();
        zaehler.clear();
        hoechstens = 1500;
        QVERIFY(LegeOrdnerAn());
        NeueBoxen();
        form = std::make_unique<TForm1>();
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        bediener = new QTimer(this);
        bediener->setInterval(0);
        connect(bediener, &QTimer::timeout, this, &ZufallssitzungTest::Bediene);
        bediener->start();
    }

    void cleanup()
    {
        delete bediener;
        bediener = nullptr;
        form.reset();
        Fehlerbox::SetzeNaechsteAntworten({});
        Dateidialog::SetzeNaechsteWahlen({});
        EingabeTest::SetzeNaechsteAntworten({});
        RaeumeOrdnerAuf();
    }

    void sitzung_data()
    {
        QTest::addColumn<bool>("gross");
        QTest::newRow("small panes") << false;
        QTest::newRow("a pane over 10000 lines") << true;
    }

    void sitzung()
    {
        QFETCH(bool, gross);
        const quint64 saat = Umgebung("KRYPTO_SITZUNG_SAAT", 20240611);
        // Each step on a large pane reads and writes some hundred thousand characters.
        const quint64 schritte =
            std::max<quint64>(1, Umgebung("KRYPTO_SITZUNG_SCHRITTE", 3000) / (gross ? 20 : 1));
        const quint64 grosserText =
            std::max<quint64>(1, Umgebung("KRYPTO_SITZUNG_GROSS", 500) / (gross ? 20 : 1));
        qInfo("random session: seed %llu, %llu steps, a large text every %llu "
              "(KRYPTO_SITZUNG_SAAT, KRYPTO_SITZUNG_SCHRITTE, KRYPTO_SITZUNG_GROSS)",
              static_cast<unsigned long long>(saat), static_cast<unsigned long long>(schritte),
              static_cast<unsigned long long>(grosserText));
        Zufall z(saat);
        qsizetype groesste = 0;
        if (gross)
        {
            LegeGrosseDateiAn(z);
            hoechstens = 4 * grossText.size();
        }

        for (quint64 schritt = 0; schritt < schritte; ++schritt)
        {
            TMemo* memo = z.Prozent(50) ? form->M_Klar : form->M_Code;
            if (schritt % grosserText == grosserText - 1)
            {
                Gross(z, memo);
                grossBleibt = 1 + z.Bis(4);
            }
            else if (TMemo* voll = Uebervoll())
                Leeren(voll);
            else if (gross && memo->Zeilen().Anzahl() <= kGruppierenAb)
                OeffneGross(memo);
            else
            {
                const int wahl = z.Bis(100);
                if (wahl < 14)
                    Tippen(z, memo);
                else if (wahl < 22)
                    Einfuegen(z, memo);
                else if (wahl < 26)
                    Leeren(memo);
                else if (wahl < 35)
                    Speichern(z, memo);
                else if (wahl < 44)
                    Oeffnen(z, memo);
                else if (wahl < 92)
                    Chiffrieren(z, z.Eins(Chiffrierungen()));
                else
                    Schluessel(z);
            }
            if (!QTest::currentTestFailed())
            {
                PruefeMemo(form->M_Klar);
                PruefeMemo(form->M_Code);
                groesste =
                    std::max({groesste, form->M_Klar->Text().size(), form->M_Code->Text().size()});
                PruefeMeldungen();
            }
            if (QTest::currentTestFailed())
            {
                qWarning("failed at step %llu of seed %llu",
                         static_cast<unsigned long long>(schritt),
                         static_cast<unsigned long long>(saat));
                return;
            }
        }

        QStringList zahlen{QStringLiteral("largest pane %1 characters").arg(groesste),
                           QStringLiteral("largest cipher result %1").arg(groessterErfolg)};
        for (auto it = zaehler.cbegin(); it != zaehler.cend(); ++it)
            zahlen.append(it.key() + u' ' + QString::number(it.value()));
        qInfo("%s", qPrintable(zahlen.join(QStringLiteral(", "))));
    }

    // A result of more than 10000 lines has runs of short lines share blocks. Random editing
    // of such a pane, by keyboard and clipboard from random places, keeps its lines those of
    // the same text in a pane with a block per line, and undoing every edit gives back the
    // result, redoing them all the newest edited text.
    void vieleZeilen()
    {
        const quint64 saat = Umgebung("KRYPTO_SITZUNG_SAAT", 20240611);
        const quint64 schritte =
            std::max<quint64>(1, Umgebung("KRYPTO_SITZUNG_SCHRITTE", 3000) / 10);
        Zufall z(saat);
        Zeilenpuffer ergebnis;
        QString text;
        for (int i = 0; i < 10200; ++i)
        {
            // Mostly short plain lines, which share blocks, among long and odd ones.
            const QString zeile =
                z.Prozent(70) ? QString::number(z.Bis(100000) - 1000) +
                                    QString(z.Bis(4), QChar(u'a' + z.Bis(26)))
                              : Darstellbar(Zufallstext(z, z.Prozent(30) ? 120 : 12, false));
            ergebnis.HaengeAn(NachWindows1252(zeile));
            text += zeile + u'\n';
        }
        TMemo* gruppiert = form->M_Klar;
        TMemo* einzeln = form->M_Code;
        einzeln->resize(gruppiert->size());
        gruppiert->ErsetzeZeilen(ergebnis);
        QCOMPARE(gruppiert->Text(), text);
        einzeln->document()->setPlainText(text);
        QVERIFY(gruppiert->document()->blockCount() * 2 < einzeln->document()->blockCount());

        for (quint64 schritt = 0; schritt < schritte && !QTest::currentTestFailed(); ++schritt)
        {
            QTextCursor cursor(gruppiert->document());
            cursor.setPosition(z.Bis(gruppiert->document()->characterCount()));
            gruppiert->setTextCursor(cursor);
            gruppiert->setFocus();
            Bearbeite(z, gruppiert);
            if (schritt % 10 == 0)
            {
                einzeln->document()->setPlainText(gruppiert->Text());
                QCOMPARE(gruppiert->Schnappschuss().Zeilen(), einzeln->Schnappschuss().Zeilen());
            }
        }

        // The random keys may end with an undo: the edited text is the newest state.
        gruppiert->setFocus();
        while (!QTest::currentTestFailed() && gruppiert->document()->isRedoAvailable())
            QTest::keyClick(gruppiert, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        const QString bearbeitet = gruppiert->Text();
        while (!QTest::currentTestFailed() && gruppiert->document()->isUndoAvailable())
            QTest::keyClick(gruppiert, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(gruppiert->Text(), text);
        while (!QTest::currentTestFailed() && gruppiert->document()->isRedoAvailable())
            QTest::keyClick(gruppiert, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(gruppiert->Text(), bearbeitet);
        if (QTest::currentTestFailed())
            qWarning("many lines: failed with seed %llu", static_cast<unsigned long long>(saat));
    }

    // Runs last: the session and the window it drove left nothing allocated behind.
    // (Always declared: moc does not see the compiler's sanitizer macro.)
    void keinLeck()
    {
#if defined(__SANITIZE_ADDRESS__)
        QCOMPARE(__lsan_do_recoverable_leak_check(), 0);
#else
        QSKIP("needs LeakSanitizer (the sanitizer build)");
#endif
    }
};

QTEST_MAIN(ZufallssitzungTest)
#include "ZufallssitzungTest.moc"
