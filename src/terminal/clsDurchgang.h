#pragma once
// The clocking terminal's working state and booking writers, without a window.
// The terminal window (frmDurchgang) shows this state and calls these members;
// tests and benchmarks drive them directly. Times come from Buchungen::Jetzt()
// (database time), the day from Buchungen::Heute() (workstation date).

#include "Buchungen.h"

#include <QString>
#include <QVector>
#include <functional>

// One row of table Taetigkeiten as the terminal reads it.
struct TaetigkeitInfo {
    int Nr = 0;
    QString Bezeichnung;
    int Typ = 0;                 // 0 empty slot, 1 shift begin, 2 work, 3 end of work, 4 shift end
    int Produktiv = 0;
    int Pausenzeit = 0;          // 1 = the pause action
    QString Zusatz1, Zusatz2;    // captions of the extra fields; "" = not used
    int Zusatz2Pflichtfeld = 0;  // 1 = the second field must be filled
    int DisplayNumber = 0;       // button position 1..9
};

class clsDurchgang {
public:
    clsDurchgang();
    virtual ~clsDurchgang();

    // --- state ------------------------------------------------------------
    int MitarbeiterID = 0;              // logged-in employee, 0 = nobody
    int SelectedDisplayNumber = 0;      // position of the chosen action, 0 = none
    int SaveMode = 0;                   // 0 nothing, 1 shift begin, 2 work, 3 end work, 4 shift end, 9 cancel
    QString NeueTaetigkeit;             // name of the chosen action (or the cancel text)
    QString Zusatz1, Zusatz2;           // texts of the extra fields
    bool PausenAutomatisch = false;     // PausenzeitenAutomatisch read at login
    Buchungen::PausenFenster PausenFenster;  // today's pause windows, read at login

    // Actions in Nr order (read by CreateButtonListe).
    const QVector<TaetigkeitInfo> &Taetigkeiten() const { return m_taetigkeiten; }
    // Reads Taetigkeiten afresh; false after a database error (reported).
    bool CreateButtonListe();
    const TaetigkeitInfo *TaetigkeitByDisplayNumber(int DisplayNumber) const;
    const TaetigkeitInfo *TaetigkeitByName(const QString &Bezeichnung) const;
    // The first action by Nr whose Pausenzeit is 1.
    const TaetigkeitInfo *PausenTaetigkeit() const;

    // --- booking writers (today, the logged-in employee) --------------------
    // Each opens its own nested connection level; new keys are taken inside a write
    // transaction. Failures show the common error message and give false.
    bool doSaveSchichtBeginn(int &LfdNr);
    bool doSaveSchichtEnde(int &LfdNr);
    bool doSaveTaetigkeit(int &LfdNr);
    // Ends today's open work booking at now; with automatic pauses on, cuts every
    // pause window that passed while it ran out of it (pause booking plus
    // continuation booking per window). LfdNr: the booking found open.
    bool doSaveTaetigkeitEnde(int &LfdNr);
    bool doAuftragKomplettStornieren(const QString &Auftragsnr);
    bool IsTaetigkeitOffen();
    bool IsSchichtBeginnExists();
    // Writes the pause booking for a window narrowed to the day's attendances.
    void doSavePausenBuchung(int MitarbeiterID, const QDate &Datum, const QString &VonText, const QString &BisText);

    // --- messages ---------------------------------------------------------
    // Warnings for the user (the window shows a message box with the warning icon);
    // default: written to the log.
    using Meldung = std::function<void(const QString &text)>;
    void SetWarnungHandler(Meldung h) { m_warnung = std::move(h); }
    void Warnung(const QString &text) const;

    // Keys of the continuation bookings written by the last doSaveTaetigkeitEnde.
    const QVector<int> &LetzteFortsetzungen() const { return m_fortsetzungen; }

protected:
    QVector<TaetigkeitInfo> m_taetigkeiten;
    Meldung m_warnung;
    QVector<int> m_fortsetzungen;
};
