#pragma once
// The clocking terminal window: password or badge, nine action buttons, the extra
// fields, the clock and the input buffer for keyboard and barcode scanner. The
// working state and every rule live in clsDurchgang; this window shows that state
// and passes the user's input on.

#include "Eingabe.h"
#include "clsDurchgang.h"

#include <QWidget>
#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class frmDurchgang : public QWidget {
    Q_OBJECT
public:
    explicit frmDurchgang(QWidget *parent = nullptr);
    ~frmDurchgang() override;

    // What the main window provides (set by the window registration).
    struct Umgebung {
        std::function<void()> andereFensterSchliessen;        // every window but the main window and the terminal
        std::function<void()> einstellungenOhneBenutzer;      // first run: the settings menu without a login
        std::function<void(frmDurchgang *)> mitarbeiterListe; // the employee overview beside the terminal
        std::function<bool(const frmDurchgang *)> istVorne;   // the main window is in front with the terminal active
    };
    static void SetUmgebung(Umgebung u);
    // Milliseconds of a steady clock, for telling a scanner's burst in an extra field
    // from typing by hand; empty: the real clock.
    static void SetTastenUhr(std::function<qint64()> uhr);

    clsDurchgang &Dienst() { return m_dienst; }

    // Public members offered to a dealer-system implementation.
    bool AllowAutoSaveAfterTaetigkeitsSelect = false;
    bool IgnoreKeyPreview = false;
    bool Key1to9Allowed = true;
    // Also called by the action administration after each save (by name).
    Q_INVOKABLE void CreateButtonListe();
    void EnableDiableControls(bool pSetFocus);
    void SaveAllowed(bool NewValue);
    void doSave();

    // The buffer the key handlers fill and the parser empties (also for tests).
    QString EingabeBuffer;
    void EingabeAnhaengen(const QString &zeichen);
    void ParseEingabe();            // tmrEingabe's handler

    void cmdTaetigkeit_Click(int Index);
    void cmdLogin_Click();
    void doLogout();

    // --- controls ---
    QLabel *lblStep1 = nullptr, *Label2 = nullptr, *Label8 = nullptr, *lblMitarbeiter = nullptr;
    QLabel *Label1 = nullptr, *lblFlexzeitkonto = nullptr, *Label4 = nullptr, *lblSchicht = nullptr;
    QLabel *Label10 = nullptr, *lblLetzteAktion = nullptr, *lblHinweis = nullptr, *lblZeit = nullptr;
    QLabel *lblStep2 = nullptr, *Label3 = nullptr, *lblNeueTaetigkeit = nullptr, *lblStep3 = nullptr;
    QLabel *lblZusatz1 = nullptr, *lblZusatz2 = nullptr, *lblStep4 = nullptr;
    QLineEdit *txtPasswort = nullptr, *txtZusatz1 = nullptr, *txtZusatz2 = nullptr, *txtGewAktion = nullptr;
    QPushButton *cmdLogin = nullptr, *cmdLogout = nullptr, *cmdSave = nullptr;
    QPushButton *cmdTaetigkeit[10] = {};   // 1..9
    QWidget *pctStep4 = nullptr, *pctDMSSystem = nullptr, *pctZusatz = nullptr;
    QTimer *Timer1 = nullptr, *tmrEingabe = nullptr;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Timer1_Timer();
    void zeigeAnmeldung();
    // The login's refusal "Anmeldung fehlgeschlagen" (critical icon), or a text of
    // its kind (a clocking refused because the employee may no longer log in); then
    // the focus is in the password field, where the next password or badge goes.
    void anmeldungFehlgeschlagen(const QString &text = clsDurchgang::AnmeldungFehlgeschlagenText());
    void nachAbmeldung();
    // A badge read (rule of the input parser): whoever is logged in is logged out,
    // then the badge logs its holder in.
    void ausweisAnmelden(const QString &ausweis);
    // The burst of an extra field or the password field; null for any other control.
    Eingabe::Feldstoss *feldstoss(QObject *obj);
    // One of the window's buttons (login, logout, the nine actions, save).
    bool istKnopf(QObject *obj) const;
    // A key on a focused button; true when the window took it.
    bool tasteAufKnopf(QPushButton *knopf, QKeyEvent *k);
    // No action chosen: its name cleared, the extra fields hidden, saving off.
    void keineAktionGewaehlt();
    void zusatzGeaendert();
    void fokus(QWidget *w);

    clsDurchgang m_dienst;
    Eingabe::Feldstoss m_stossZusatz1, m_stossZusatz2, m_stossPasswort;
    int m_letzteMinute = -1;
    bool m_entladen = false;
};
