#pragma once
// The clocking terminal's working state and booking writers, without a window.
// The terminal window (frmDurchgang) shows this state and calls these members;
// tests and benchmarks drive them directly. Times come from Buchungen::Jetzt()
// (database time), the day from Buchungen::Heute() (workstation date).

#include "Buchungen.h"

#include <QString>
#include <QStringList>
#include <QVariant>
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

    // --- login and logout ----------------------------------------------------
    enum class Anmeldung {
        KeinKennwort,      // empty password: "Bitte geben Sie Ihr Mitarbeiterkennwort ein."
        Fehlgeschlagen,    // "Anmeldung fehlgeschlagen"
        Angemeldet,        // an employee is logged in
        Administrator      // first-run administrator (no employee in MitarbeiterQD yet)
    };
    // Logs in by password or badge ("P" + the password in capitals). A text that
    // matches more than one employee employed today fails. The typed text never
    // enters SQL and is never logged.
    Anmeldung Login(const QString &Passwort);
    // Whether the employee of a row with Von, Bis (of Mitarbeiter) and Kennwort (of
    // MitarbeiterQD) may log in on that day: employed then (Von and Bis as dates, an
    // empty one fails) and with a password. The login's rule, checked again by the save.
    static bool AnmeldungErlaubt(const Recordset &Mitarbeiter, const QDate &Heute);
    // The login's refusal, shown also when a save finds that the logged-in employee
    // may no longer log in.
    static QString AnmeldungFehlgeschlagenText() { return QStringLiteral("Anmeldung fehlgeschlagen"); }
    // The refusal of a clocking whose employee may no longer log in: the login's
    // refusal, and that the booking was not saved.
    static QString BuchungAbgelehntText()
    {
        return AnmeldungFehlgeschlagenText() + QStringLiteral(". Die Buchung wurde nicht gespeichert.");
    }
    // Clears the login state and sends "Durchgang_Logout"; then runs the logout
    // handler (the window resets itself and closes the other windows).
    void doLogout();
    void SetLogoutHandler(std::function<void()> h) { m_onLogout = std::move(h); }
    // Run when the first-run administrator state is entered (the main window shows
    // its settings menu).
    void SetAdministratorHandler(std::function<void()> h) { m_onAdministrator = std::move(h); }

    bool MitarbeiterAngemeldet = false;
    bool AdministratorModus = false;     // first-run state
    bool KommtAllowed = false, GehtAllowed = false, ArbeitAllowed = false;
    bool InPause = false;
    QString MitarbeiterName;             // "Nachname, Vorname"
    QString FlexzeitkontoText;           // "-02:30 Std. - -2,50 AW"
    unsigned int FlexzeitkontoFarbe = 0xFFFFFF;   // 0xRRGGBB: green above 0, red below, white at 0
    QString SchichtText;                 // "Bez (HH:MM Uhr - HH:MM Uhr)"
    QString LetzteAktionText;
    QString LetzterHinweis;              // the hint found at login
    QString Hinweis;                     // the hint shown (LetzterHinweis, else the pause hint)

    // What the employee's attendances allow, by the rule of the login: shift begin
    // (Kommt), work (Arbeit) and shift end (Geht), with the last-action text the
    // attendance gives and the hint about a missing shift end.
    struct Erlaubnis {
        bool Kommt = false, Arbeit = false, Geht = false;
        QString LetzteAktion;
        QString Hinweis;
    };
    // Reads it for MitarbeiterID on the rows as they are now; false after a database
    // error (reported; the flags then stay false).
    bool LeseErlaubnis(Erlaubnis &e);

    // Today's day model: SchichtText and PausenFenster.
    void LoadSchichtmodell();
    // Allowed kinds of action and LetzteAktionText; returns the hint ("" when none).
    QString LoadLetzteAktion();
    // Sets InPause; returns "Sie haben zur Zeit Pause+(HH:MM - HH:MM), und können daher
    // nicht stempeln." inside a pause window while automatic pauses are on, else "".
    QString GetPausenHinweis();
    // The minute refresh of the clock: pause hint, buttons and the hint line.
    void MinutenRefresh();

    static QString KontostandText(const Currency &Stand);
    static unsigned int KontostandFarbe(const QVariant &Stand);

    // --- enabling rules -----------------------------------------------------
    // Which of the buttons 1..9 may be pressed (index 0 unused).
    bool ButtonEnabled[10] = {};
    // Works out ButtonEnabled from the login state, the pause window and the
    // prohibitions of the user's group. Sends "Durchgang_EnableDisable" while nobody
    // is logged in.
    void EnableDiableControls();

    // --- choosing an action and saving ------------------------------------------
    // Chooses the action on a button: SelectedDisplayNumber, NeueTaetigkeit, SaveMode.
    // False when no action has that position (nothing else changes then).
    bool TaetigkeitWaehlen(int DisplayNumber);
    // The cancel barcode: save mode 9.
    void StornoWaehlen();
    const TaetigkeitInfo *GewaehlteTaetigkeit() const { return TaetigkeitByDisplayNumber(SelectedDisplayNumber); }
    // Whether the extra fields of the chosen action are filled as the save needs them.
    bool SaveAllowed(bool zusatz1Sichtbar, bool zusatz2Sichtbar) const;

    // The save of a clocking: before values, "Durchgang_BeforeSave", the bookings of
    // the save mode, order data, "Durchgang_TaetigkeitBegin_AfterSave", the account
    // move with its log row, "Durchgang_AfterSave" and the logout. Returns true when
    // the bookings of the save mode were written.
    //
    // What the login allowed is checked again inside the save's write transaction,
    // on the rows as they are then: a shift begin while a shift is open, a shift end
    // with none open, or work the attendances no longer allow (another terminal or
    // the journal got there first) is refused with a warning, and nothing is written.
    // The login state is then read afresh and no action is chosen any more
    // (StandNeuGeladen()). Extra fields longer than their columns are refused too.
    // So is any clocking of an employee who may no longer log in (his employment
    // ended, or his password was taken away, since the login): nothing is written and
    // he is logged out (AnmeldungAbgelaufen()); the window shows the login's refusal
    // with the word that the booking was not saved (AnmeldungAbgelaufenMeldung()).
    bool doSave();
    // Key of the last row written or closed by the last save.
    int LetzteLfdNr() const { return m_letzteLfdNr; }
    // True after a save that was refused because the bookings had changed since the
    // login: the allowed actions, texts and buttons have been read afresh.
    bool StandNeuGeladen() const { return m_standNeuGeladen; }
    // True after a save that was refused because the employee may no longer log in:
    // nothing was written and the employee has been logged out.
    bool AnmeldungAbgelaufen() const { return m_anmeldungAbgelaufen; }
    // Its message for the window (BuchungAbgelehntText); "" after any other save.
    QString AnmeldungAbgelaufenMeldung() const { return m_anmeldungAbgelaufen ? BuchungAbgelehntText() : QString(); }
    // True after a work begin refused because its order is already booked "Auftrag
    // komplett": the order number is the input to type again.
    bool AuftragKomplettAbgelehnt() const { return m_auftragKomplett; }

    // --- settings the window reads ---------------------------------------------
    static bool EinstellungEin(const QString &Bez);     // numeric and equal to 1
    static bool FlexzeitkontoAusblenden();              // Flexzeitkontoausblenden is exactly "1"
    static bool Key1to9Allowed();                       // Kurztasten not a number other than 0
    static bool ShowMitarbeiterListeAfterLogin();

    // --- messages ---------------------------------------------------------
    // Warnings for the user (the window shows a message box with the warning icon);
    // default: written to the log. One raised inside a write transaction is shown
    // once the transaction has ended.
    using Meldung = std::function<void(const QString &text)>;
    void SetWarnungHandler(Meldung h) { m_warnung = std::move(h); }
    void Warnung(const QString &text) const;

    // Keys of the continuation bookings written by the last doSaveTaetigkeitEnde.
    const QVector<int> &LetzteFortsetzungen() const { return m_fortsetzungen; }

protected:
    bool speichernNachModus(int &LfdNr, bool &saved);
    // The refusal text when the save mode's kind of action is no longer allowed by
    // the rows as they are now, "" when it is; ok false after a database error. When
    // the employee may no longer log in, the text is BuchungAbgelehntText and
    // m_anmeldungAbgelaufen is set.
    QString nichtMehrErlaubt(bool &ok);
    void standNeuLaden();
    // The allowed actions with LetzteAktionText (LoadLetzteAktion), the pause state,
    // LetzterHinweis and the hint shown, as the login reads them.
    void hinweiseLaden();
    bool m_standNeuGeladen = false;
    bool m_anmeldungAbgelaufen = false;
    bool m_auftragKomplett = false;
    QVector<TaetigkeitInfo> m_taetigkeiten;
    std::function<void()> m_onLogout, m_onAdministrator;
    int m_letzteLfdNr = 0;
    Meldung m_warnung;
    QVector<int> m_fortsetzungen;
};
