// Arbeitsblattdialog: "Unterricht" › "Arbeitsblätter erstellen …", the choices of `krypto
// aufgaben` in a window.
//
// The teacher picks a class list or a count, adds task kinds (cipher, what to do, hints),
// and may set title, date, seed and own texts. "Vorschau" draws the set on a worker thread
// (the breaking checks can take seconds) and shows the first pupil's first page; "Speichern
// …" asks for a file name and writes the same five files as krypto beside it, drawing the
// set first if the choices changed since. Failures end in the error box; the dialog stays.
#pragma once

#include "Aufgabensatz.h"

#include <QDialog>
#include <QFutureWatcher>

#include <optional>

class Dateidialog;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

class Arbeitsblattdialog : public QDialog
{
    Q_OBJECT

public:
    explicit Arbeitsblattdialog(QWidget* parent);
    ~Arbeitsblattdialog() override;

    QRadioButton* RB_Klasse;
    QLineEdit* E_Klasse;
    QPushButton* B_Klasse;
    QRadioButton* RB_Anzahl;
    QSpinBox* SB_Anzahl;
    QComboBox* CB_Verfahren;
    QComboBox* CB_Art;
    QCheckBox* CK_Methode;
    QCheckBox* CK_Laenge;
    QCheckBox* CK_Wort;
    QPushButton* B_Hinzufuegen;
    QPushButton* B_Entfernen;
    QListWidget* L_Aufgaben;
    QLineEdit* E_Titel;
    QDateEdit* DE_Datum;
    QSpinBox* SB_Saat;
    QLineEdit* E_Texte;
    QPushButton* B_Texte;
    QLabel* L_Vorschau;
    QLabel* L_Status;
    QPushButton* B_Vorschau;
    QPushButton* B_Speichern;
    QPushButton* B_Schliessen;
    Dateidialog* sd_blaetter;
    Dateidialog* od_klasse;
    Dateidialog* od_texte;

    // The choices as a set's settings; throws unterricht::Eingabefehler or the file's error.
    unterricht::Einstellungen Einstellungen() const;
    // Whether a set is being drawn on the worker thread.
    bool Arbeitet() const;
    // The set last drawn, for the settings it was drawn with.
    const std::optional<unterricht::Satz>& Satz() const { return satz_; }

Q_SIGNALS:
    // After a set has been drawn (or drawing it failed).
    void Fertig();

private:
    void Hinzufuegen();
    void Erstelle(bool danachSpeichern);
    void Angekommen();
    void Speichere();
    void ZeigeVorschau();

    QFutureWatcher<unterricht::Satz> arbeit_;
    std::optional<unterricht::Satz> satz_;
    bool speichernDanach_ = false;
    bool arbeitet_ = false;
};
