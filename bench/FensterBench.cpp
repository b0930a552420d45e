// The window on generated text, headless: loading a file into a pane, and every cipher
// command from the answered prompt until the target pane has painted its result. Each has
// its floor beside it: a plain QPlainTextEdit of the pane's size and font taking the same
// result with setPlainText and painting it, which lays out the visible lines only (what a
// plain Qt editor pays to show the text). The older floor rows (Boden) lay out every line.
//
// Two more modes run as processes of their own, so that each measures one thing:
//   gui_bench --start        prints "gezeigt" once the window has painted, then quits;
//   gui_bench --spitze=MiB   loads a file of that size, runs one command and prints the
//                            peak resident set in KiB.
#include "Dateidialog.h"
#include "Eingabe.h"
#include "Fehlerbox.h"
#include "Memo.h"
#include "Textdatei.h"
#include "Textgenerator.h"
#include "U_Chiffre.h"
#include "U_GUI.h"
#include "Zeilenpuffer.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace
{

constexpr std::size_t kMiB = 1024 * 1024;

QTemporaryDir& Ordner()
{
    static QTemporaryDir ordner;
    return ordner;
}

// Lines as file bytes, each followed by CR LF.
QByteArray Dateibytes(const std::vector<std::string>& zeilen)
{
    QByteArray bytes;
    std::size_t laenge = 0;
    for (const std::string& zeile : zeilen)
        laenge += zeile.size() + 2;
    bytes.reserve(static_cast<qsizetype>(laenge));
    for (const std::string& zeile : zeilen)
    {
        bytes.append(zeile.data(), static_cast<qsizetype>(zeile.size()));
        bytes.append("\r\n", 2);
    }
    return bytes;
}

QString Schreibe(const QString& name, const QByteArray& bytes)
{
    QString pfad = Ordner().filePath(name);
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size())
        std::abort();
    return pfad;
}

// The generated text of a size, cut at a line so that its file, CR LF included, fills 98%
// of it: a result adds a line break at each wrap, and a full pane must still take it.
std::vector<std::string> Klartextzeilen(std::size_t bytes)
{
    std::vector<std::string> zeilen = textgenerator::ErzeugeZeilen(bytes);
    std::size_t laenge = 0;
    std::size_t anzahl = 0;
    while (anzahl < zeilen.size() && laenge + zeilen[anzahl].size() + 2 <= bytes / 50 * 49)
        laenge += zeilen[anzahl++].size() + 2;
    zeilen.resize(anzahl);
    return zeilen;
}

// The generated plain text of a size as a file, written once.
const QString& Klartextdatei(std::size_t bytes)
{
    static std::map<std::size_t, QString> dateien;
    QString& pfad = dateien[bytes];
    if (pfad.isEmpty())
        pfad = Schreibe(QStringLiteral("klar%1.txt").arg(bytes), Dateibytes(Klartextzeilen(bytes)));
    return pfad;
}

// One line of the generated text's letters, without a blank or any other break, as a file.
const QString& Wortdatei(std::size_t bytes)
{
    static std::map<std::size_t, QString> dateien;
    QString& pfad = dateien[bytes];
    if (pfad.isEmpty())
    {
        std::string wort;
        for (const std::string& zeile : Klartextzeilen(2 * bytes))
            for (const char zeichen : zeile)
                if (std::isalpha(static_cast<unsigned char>(zeichen)) &&
                    wort.size() < bytes / 50 * 49)
                    wort += zeichen;
        pfad = Schreibe(QStringLiteral("wort%1.txt").arg(bytes), Dateibytes({wort}));
    }
    return pfad;
}

// A million short lines: the generated text's words, one per line.
const QString& Zeilendatei()
{
    static QString pfad;
    if (pfad.isEmpty())
    {
        std::vector<std::string> woerter;
        for (const std::string& zeile : Klartextzeilen(12 * kMiB))
        {
            std::size_t anfang = 0;
            while (anfang < zeile.size() && woerter.size() < 1000000)
            {
                std::size_t ende = zeile.find(' ', anfang);
                if (ende == std::string::npos)
                    ende = zeile.size();
                if (ende > anfang)
                    woerter.push_back(zeile.substr(anfang, ende - anfang));
                anfang = ende + 1;
            }
        }
        pfad = Schreibe(QStringLiteral("zeilen.txt"), Dateibytes(woerter));
    }
    return pfad;
}

// The RSA cipher text of the generated plain text under the default key, as a file.
const QString& RSADatei(std::size_t bytes)
{
    static std::map<std::size_t, QString> dateien;
    QString& pfad = dateien[bytes];
    if (pfad.isEmpty())
    {
        Zeilenpuffer chiffre;
        Chiffre::ChiffriereMitRSA(Zeilenpuffer(Klartextzeilen(bytes)), chiffre, 5, 299);
        pfad = Schreibe(QStringLiteral("rsa%1.txt").arg(bytes), Dateibytes(chiffre.Zeilen()));
    }
    return pfad;
}

// The last error box's text since the seam was last set; empty when there was none.
QString Fehler()
{
    const std::vector<Fehlerbox::Aufruf>& boxen = Fehlerbox::Aufrufe();
    return boxen.empty() ? QString() : boxen.back().Text;
}

// Made on first use; it goes before the application object does.
std::unique_ptr<TForm1> gFenster;

TForm1& Fenster()
{
    if (!gFenster)
    {
        Fehlerbox::SetzeJedeAntwort(Fehlerbox::Antwort::Ok);
        gFenster = std::make_unique<TForm1>();
        gFenster->show();
        QCoreApplication::processEvents();
    }
    return *gFenster;
}

// Until the pane has painted what it now holds.
void Zeige(TMemo& memo)
{
    QCoreApplication::processEvents();
    memo.viewport()->repaint();
}

void Lade(TForm1& fenster, TMemo& memo, const QString& pfad)
{
    Dateidialog::SetzeNaechsteWahl(pfad);
    (&memo == fenster.M_Klar ? fenster.MI_KlartextOeffnen : fenster.MI_ChiffretextOeffnen)
        ->trigger();
}

void Leere(TForm1& fenster)
{
    fenster.B_ClearKlartext->click();
    fenster.B_ClearCodetext->click();
    QCoreApplication::processEvents();
}

bool MeldeFehler(benchmark::State& state)
{
    if (Fehler().isEmpty())
        return false;
    state.SkipWithError(Fehler().toStdString().c_str());
    Fehlerbox::SetzeJedeAntwort(Fehlerbox::Antwort::Ok);
    return true;
}

enum class Art
{
    Text,  // ordinary lines of 60 to 80 characters
    Wort,  // one line without a blank
    Zeilen // a million short lines
};

struct Fall
{
    const char* name;
    std::size_t bytes;
    Art art;
};

const QString& Datei(const Fall& fall, bool rsaChiffre)
{
    switch (fall.art)
    {
    case Art::Wort:
        return Wortdatei(fall.bytes);
    case Art::Zeilen:
        return Zeilendatei();
    case Art::Text:
        break;
    }
    return rsaChiffre ? RSADatei(fall.bytes) : Klartextdatei(fall.bytes);
}

void Laden(benchmark::State& state, Fall fall)
{
    TForm1& fenster = Fenster();
    const QString& pfad = Datei(fall, false);
    for (auto _ : state)
    {
        state.PauseTiming();
        Leere(fenster);
        state.ResumeTiming();
        Lade(fenster, *fenster.M_Klar, pfad);
        Zeige(*fenster.M_Klar);
    }
    MeldeFehler(state);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fall.bytes));
}

// Right after a load: a key typed at the pane's start, a jump to its end and a page back,
// each painted, as a user goes on at once.
void Tippen(benchmark::State& state, Fall fall)
{
    TForm1& fenster = Fenster();
    TMemo& memo = *fenster.M_Klar;
    const auto taste = [&](int code, Qt::KeyboardModifiers umschalter, const QString& text)
    {
        QKeyEvent druck(QEvent::KeyPress, code, umschalter, text);
        QCoreApplication::sendEvent(&memo, &druck);
        QKeyEvent los(QEvent::KeyRelease, code, umschalter, text);
        QCoreApplication::sendEvent(&memo, &los);
        Zeige(memo);
    };
    for (auto _ : state)
    {
        state.PauseTiming();
        Leere(fenster);
        Lade(fenster, memo, Datei(fall, false));
        memo.setFocus();
        Zeige(memo);
        state.ResumeTiming();
        taste(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        taste(Qt::Key_End, Qt::ControlModifier, QString());
        taste(Qt::Key_PageUp, Qt::NoModifier, QString());
    }
    MeldeFehler(state);
}

// The toolkit's floor: the pane takes the text and lays out every block at its width.
void Boden(benchmark::State& state, std::size_t bytes, bool rsa)
{
    TForm1& fenster = Fenster();
    QFile datei(rsa ? RSADatei(bytes) : Klartextdatei(bytes));
    if (!datei.open(QIODevice::ReadOnly))
        std::abort();
    const QString text = QString::fromLatin1(datei.readAll()).remove(u'\r');
    TMemo& memo = *fenster.M_Code;
    for (auto _ : state)
    {
        state.PauseTiming();
        Leere(fenster);
        state.ResumeTiming();
        memo.setPlainText(text);
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(memo.document()->documentLayout());
        for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
            layout->blockBoundingRect(block);
        Zeige(memo);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

struct Kommando
{
    const char* name;
    QAction* TForm1::*aktion;
    const char* antwort;
    bool chiffrieren;
    bool rsa;
};

const Kommando kKommandos[] = {
    {"ChiffriereCaesar", &TForm1::MI_CaesarChiffre, "3", true, false},
    {"DechiffriereCaesar", &TForm1::MI_CaesarDechiffre, "3", false, false},
    {"ChiffriereSchluesselalphabet", &TForm1::MI_SchluesselwortChiffre, "Geheimnisvolle", true,
     false},
    {"DechiffriereSchluesselalphabet", &TForm1::MI_Schluesselwortdechiffre, "Geheimnisvolle", false,
     false},
    {"ChiffriereVigenere", &TForm1::MI_VigenereChiffre, "Geheimnisvolle", true, false},
    {"DechiffriereVigenere", &TForm1::MI_VigenereDechiffre, "Geheimnisvolle", false, false},
    {"ChiffriereSchleppnetz", &TForm1::MI_SchleppnetzChiffre, "Geheimnisvolle", true, false},
    {"DechiffriereSchleppnetz", &TForm1::MI_SchleppnetzDechiffre, "Geheimnisvolle", false, false},
    {"ChiffriereMitRSA", &TForm1::MI_RSAChiffre, "5,299", true, true},
    {"DechiffriereMitRSA", &TForm1::MI_RSADechiffre, "53,299", false, true},
};

// A source pane as freshly loaded from its file; the command runs through its menu item.
void LadeQuelle(TForm1& fenster, const Kommando& kommando, const Fall& fall)
{
    Leere(fenster);
    Lade(fenster, kommando.chiffrieren ? *fenster.M_Klar : *fenster.M_Code,
         Datei(fall, kommando.rsa && !kommando.chiffrieren));
    QCoreApplication::processEvents();
}

void FuehreAus(TForm1& fenster, const Kommando& kommando)
{
    EingabeTest::SetzeNaechsteAntworten({QString::fromLatin1(kommando.antwort)});
    (fenster.*kommando.aktion)->trigger();
    Zeige(kommando.chiffrieren ? *fenster.M_Code : *fenster.M_Klar);
}

void Befehl(benchmark::State& state, const Kommando& kommando, Fall fall)
{
    TForm1& fenster = Fenster();
    for (auto _ : state)
    {
        state.PauseTiming();
        LadeQuelle(fenster, kommando, fall);
        state.ResumeTiming();
        FuehreAus(fenster, kommando);
    }
    if (!MeldeFehler(state))
    {
        const TMemo& ziel = kommando.chiffrieren ? *fenster.M_Code : *fenster.M_Klar;
        if (ziel.document()->characterCount() <= 1)
            state.SkipWithError("the target pane stayed empty");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fall.bytes));
}

// A command whose result will not fit the pane, until its error box: RSA turns 8 MiB into
// some 35 MiB of numbers. Refused from the size told before the work, it costs less than
// a letter cipher on the same pane, which shows its whole result.
void Abgelehnt(benchmark::State& state, const Kommando& kommando, Fall fall)
{
    TForm1& fenster = Fenster();
    for (auto _ : state)
    {
        state.PauseTiming();
        LadeQuelle(fenster, kommando, fall);
        Fehlerbox::SetzeJedeAntwort(Fehlerbox::Antwort::Ok);
        state.ResumeTiming();
        FuehreAus(fenster, kommando);
    }
    if (Fehler() != QStringLiteral("Text exceeds memo capacity."))
        state.SkipWithError(("not refused: " + Fehler().toStdString()).c_str());
    Fehlerbox::SetzeJedeAntwort(Fehlerbox::Antwort::Ok);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fall.bytes));
}

// A plain editor with the pane's size, font and wrapping, as a window of its own.
QPlainTextEdit& Editor()
{
    static QPlainTextEdit* editor = nullptr;
    if (editor == nullptr)
    {
        TForm1& fenster = Fenster();
        editor = new QPlainTextEdit(fenster.M_Code);
        editor->setWindowFlags(Qt::Window);
        editor->setFont(fenster.font());
        editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor->resize(fenster.M_Code->size());
        editor->show();
        QCoreApplication::processEvents();
    }
    return *editor;
}

// The floor of a load (kommando null) or a command: setPlainText of what the pane shows
// afterwards, taken from one run through the window, and painting it.
void SetPlainText(benchmark::State& state, const Kommando* kommando, Fall fall)
{
    TForm1& fenster = Fenster();
    QString text;
    if (kommando == nullptr)
    {
        QFile datei(Datei(fall, false));
        if (!datei.open(QIODevice::ReadOnly))
            std::abort();
        text = TextAusDatei(datei.readAll());
    }
    else
    {
        LadeQuelle(fenster, *kommando, fall);
        FuehreAus(fenster, *kommando);
        text = (kommando->chiffrieren ? *fenster.M_Code : *fenster.M_Klar).Text();
        Leere(fenster);
        if (MeldeFehler(state))
            return;
    }
    QPlainTextEdit& editor = Editor();
    for (auto _ : state)
    {
        state.PauseTiming();
        editor.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        editor.setPlainText(text);
        QCoreApplication::processEvents();
        editor.viewport()->repaint();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fall.bytes));
}

void Registriere()
{
    auto mitEinheit = [](benchmark::internal::Benchmark* b)
    { b->Unit(benchmark::kMillisecond)->MinTime(0.2)->UseRealTime(); };
    auto registriere = [&](const std::string& name, auto&&... argumente)
    { mitEinheit(benchmark::RegisterBenchmark(("Fenster/" + name).c_str(), argumente...)); };

    const Fall faelle[] = {{"1MiB", 1 * kMiB, Art::Text},
                           {"8MiB", 8 * kMiB, Art::Text},
                           {"Wort64KiB", 64 * 1024, Art::Wort},
                           {"Wort1MiB", 1 * kMiB, Art::Wort},
                           {"Zeilen1M", 5 * kMiB, Art::Zeilen}};
    for (const Fall& fall : faelle)
    {
        const std::string suffix = std::string("/") + fall.name;
        // The plain editor lays out a line without a blank in time of its length squared.
        if (fall.art != Art::Wort || fall.bytes < kMiB)
            registriere("SetPlainText/Laden" + suffix, SetPlainText, nullptr, fall);
        registriere("Laden" + suffix, Laden, fall);
        if (fall.bytes == 8 * kMiB)
            registriere("Tippen" + suffix, Tippen, fall);
        if (fall.art == Art::Text)
        {
            registriere("Boden" + suffix, Boden, fall.bytes, false);
            // An RSA cipher text is about four times its plain text; 8 MiB would not fit.
            if (fall.bytes == kMiB)
                registriere("BodenRSA" + suffix, Boden, fall.bytes, true);
        }
        // Commands on a text of ordinary lines, and on one line of 1 MiB.
        const bool befehle = fall.art == Art::Text || (fall.art == Art::Wort && fall.bytes == kMiB);
        for (const Kommando& kommando : kKommandos)
        {
            const bool passt = !kommando.rsa || (fall.bytes == kMiB &&
                                                 (fall.art == Art::Text || kommando.chiffrieren));
            if (befehle && !passt && kommando.chiffrieren && fall.art == Art::Text)
                registriere(std::string("Abgelehnt/") + kommando.name + suffix, Abgelehnt, kommando,
                            fall);
            if (!befehle || !passt)
                continue;
            registriere(std::string("SetPlainText/") + kommando.name + suffix, SetPlainText,
                        &kommando, fall);
            registriere(kommando.name + suffix, Befehl, kommando, fall);
        }
    }
}

// Peak memory of one command on a freshly loaded pane of `mib` MiB.
int Spitze(std::size_t mib)
{
    TForm1& fenster = Fenster();
    const Kommando& kommando = kKommandos[4]; // Vigenere: a letter cipher like any other
    LadeQuelle(fenster, kommando, Fall{"", mib * kMiB, Art::Text});
    FuehreAus(fenster, kommando);
    if (!Fehler().isEmpty())
    {
        std::fprintf(stderr, "%s\n", Fehler().toUtf8().constData());
        return 1;
    }
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    std::printf("%ld\n", nutzung.ru_maxrss);
    return 0;
}

// Prints once the window has painted for the first time; the caller times the process.
int Start(QApplication& anwendung)
{
    struct Beobachter : QObject
    {
        bool eventFilter(QObject* objekt, QEvent* ereignis) override
        {
            if (ereignis->type() == QEvent::Paint && !gemeldet)
            {
                gemeldet = true;
                std::printf("gezeigt\n");
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
            return QObject::eventFilter(objekt, ereignis);
        }
        bool gemeldet = false;
    } beobachter;
    anwendung.installEventFilter(&beobachter);
    TForm1 fenster;
    fenster.show();
    return anwendung.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--start") == 0)
            return Start(anwendung);
        if (std::strncmp(argv[i], "--spitze=", 9) == 0)
        {
            const int ergebnis = Spitze(std::strtoul(argv[i] + 9, nullptr, 10));
            gFenster.reset();
            return ergebnis;
        }
    }
    Registriere();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gFenster.reset();
    return 0;
}
