#pragma once
// The daily journal: one employee's day (shift header and the grid of
// attendances with their work bookings), the input frame to add and correct
// bookings with a reason, cancelling, and the buttons to the duty roster, the
// absences and the printed journal. Rules and database work live in Tagesjournal.

#include "Tagesjournal.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class DatePicker;
class FlexGrid;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTagesJournal : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmTagesJournal");

    explicit frmTagesJournal(QWidget *parent = nullptr);
    ~frmTagesJournal() override;

    // Fills the employee list by the user's rights, selects the employee, sets the
    // date and builds the day view; empties the entry when the employee or the day
    // is another than the journal showed.
    void Init(int MitarbeiterID, const QDate &Datum);
    void SaveAllowed(bool NewValue);
    // Rebuilds the grid; without OnlyFlexgrid the shift header too.
    void doRefresh(bool OnlyFlexgrid);

    // --- links to windows of other areas (set by the window list) ---
    // Opens the duty roster at a date / the absences' year view of an employee.
    std::function<void(const QDate &)> DienstplanOeffnen;
    std::function<void(int MitarbeiterID, const QDate &)> AusfallzeitenOeffnen;
    // Hands the shown day to the printed journal.
    std::function<void(frmTagesJournal *)> Drucken;
    // Enables the three buttons by what is linked (after setting the functions).
    void AktualisiereVerknuepfungen();

    // The day shown: employee id (0 none), name as listed, date (null when the
    // picker holds no date), and the shift header's captions.
    int GewaehlterMitarbeiter() const;
    QString GewaehlterMitarbeiterName() const;
    QDate GewaehlterTag() const;
    Tagesjournal::Schichtkopf Kopf() const;

    // --- controls (names as the program has always used them) ---
    QComboBox *cbMitarbeiter = nullptr;
    DatePicker *txtDatumAuswahl = nullptr;
    QPushButton *cmdFarblegende = nullptr;
    QFrame *pctFarblegende = nullptr;
    QLabel *pctLegende[4] = {};
    QLabel *lblSchicht = nullptr, *lblVon = nullptr, *lblBis = nullptr, *lblPausen = nullptr,
           *lblAusfallzeiten = nullptr;
    FlexGrid *FlexGrid1 = nullptr;
    QGroupBox *fraEingabe = nullptr;
    QLineEdit *txtZeitVon = nullptr, *txtZeitBis = nullptr;
    QComboBox *txtBemerkung = nullptr;
    QComboBox *cbTaetigkeit = nullptr;
    QWidget *pctDMSSystem = nullptr, *pctZusatz = nullptr;
    QLabel *lblZusatz1 = nullptr, *lblZusatz2 = nullptr;
    QLineEdit *txtZusatz1 = nullptr, *txtZusatz2 = nullptr;
    QPushButton *cmdSave = nullptr;
    QWidget *pctButtonleiste = nullptr;
    QPushButton *cmdNeu = nullptr, *cmdStorno = nullptr, *cmdDiensplan = nullptr, *cmdAusfallzeiten = nullptr,
                *cmdPrint = nullptr, *cmdClose = nullptr;

    // The input frame's key (its Tag): LfdNr of the loaded booking, 0 = new entry.
    int EingabeKey() const { return m_eingabeKey; }
    int Zusatz2Pflicht() const { return m_zusatz2Tag; }
    // Loads the booking shown in a grid row into the input frame.
    void LoadEintrag(int row);
    void ResetEingabe();

    // Handlers of the buttons (also called by tests).
    void cmdNeu_Click();
    void cmdSave_Click();
    void cmdStorno_Click();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void formLoad();
    void cbTaetigkeit_Click();
    void cbMitarbeiter_Click();
    void setzeZusatzSichtbar(bool z1, bool z2);
    // Selects a loaded booking's action and locks the choice.
    void zeigeAktion(const QString &text);
    // The entry as a refused save left it (Ergebnis::Geaendert): the fields the user
    // typed and the stored values elsewhere (the journal's day too), and the stored
    // booking to compare with.
    void zeigeEingabe(const Tagesjournal::Eingabe &e);
    // Sets the journal's date without building the day view, which the caller does;
    // the entry stays as it is.
    void stelleTagEin(const QString &datum);
    // The control of a field of the entry (its start for the locked action and for a
    // hidden extra field).
    QWidget *eingabeFeld(Tagesjournal::Feld f) const;
    bool darfBearbeiten() const;
    void melde(const QString &text) const;

    QVector<Tagesjournal::Aktion> m_aktionen;
    Tagesjournal::Schichtkopf m_kopf;
    QVector<Tagesjournal::Zeile> m_zeilen;   // the rows the grid shows; none when the day could not be read
    Tagesjournal::Buchungsstand m_geladen;   // the booking in the input frame as it was shown
    Tagesjournal::Getippt m_eigene;          // the fields the user typed since it was loaded
    int m_eingabeKey = 0;
    int m_zusatz2Tag = 0;
    int m_comboTag = 0;
    int m_letzterMitarbeiter = 0;
    bool m_platziert = false;
    bool m_zusatz1Sichtbar = false, m_zusatz2Sichtbar = false;
};
