#pragma once
// "Team / Mitarbeiter verwalten": the tree of teams and their employees, the team
// frame (name, time reserve, delete) and the employee frame (names, login, weekday
// hours, employment, team, type, terminal password, rights, performance index,
// flex-time balance with its correction). A thin window over TeamService,
// MitarbeiterService and FlexzeitKorrektur; the data comes through the program's
// team and employee objects (ObjTeam, ObjMitarbeiter).

#include "TeamMitarbeiterService.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class frmFlexzeitkonto;

class frmTeamMitarbeiter : public QWidget {
    Q_OBJECT
public:
    explicit frmTeamMitarbeiter(QWidget *parent = nullptr);

    // Fill the frames (the selection rule and the saves call them).
    void ShowTeam(int TeamID);
    void ShowMitarbeiter(int MitarbeiterID, int TeamID);

    // Ids of the records the frames show (0: a new one).
    int AktuelleTeamID() const { return m_teamID; }
    int AktuelleMitarbeiterID() const { return m_mitarbeiterID; }

    // Called with the correction dialog before it is shown modally (tests answer it
    // there); empty: the dialog runs for the user.
    using DialogHook = std::function<void(frmFlexzeitkonto &)>;
    static void SetFlexzeitDialogHook(DialogHook hook);

    // --- left: the tree ---
    QGroupBox *Frame1 = nullptr;
    QCheckBox *chkShowDelMitarbeiter = nullptr;
    QTreeWidget *tvTeam = nullptr;
    QPushButton *cmdDelete = nullptr;
    // --- right: the three frames on top of each other ---
    QStackedWidget *stkFrames = nullptr;
    std::array<QGroupBox *, 3> frmFrameSet{};
    // team frame
    QLineEdit *txtTeamBezeichung = nullptr;
    QLineEdit *txtZeitreserve = nullptr;
    QPushButton *cmdTeamSave = nullptr;
    // employee frame
    QLineEdit *txtNachname = nullptr;
    QLineEdit *txtVorname = nullptr;
    QLineEdit *txtLogin = nullptr;
    std::array<QLineEdit *, 7> txtStunden{};
    QLineEdit *txtVon = nullptr;
    QLineEdit *txtBis = nullptr;
    QComboBox *cbTeam = nullptr;
    QComboBox *cbTyp = nullptr;
    QLineEdit *txtPasswort = nullptr;
    QComboBox *cbRechteQD = nullptr;
    QLineEdit *txtLeistungsindex = nullptr;
    QLineEdit *txtFlexzeitkonto = nullptr;
    QPushButton *cmdFlexzeitkonto = nullptr;
    QPushButton *cmdMitarbeiterSpeichern = nullptr;
    // --- bottom ---
    QPushButton *cmdNeuesTeam = nullptr;
    QPushButton *cmdNeuerMitarbeiter = nullptr;
    QPushButton *cmdClose = nullptr;

    // Event handlers, public so tests can drive them as clicks would.
    void chkShowDelMitarbeiter_Click();
    void cmdNeuesTeam_Click();
    void cmdTeamSave_Click();
    void cmdDelete_Click();
    void cmdNeuerMitarbeiter_Click();
    void cmdMitarbeiterSpeichern_Click();
    void cmdFlexzeitkonto_Click();
    // The selection rule: buttons and frame by the tree's selected node.
    void tvTeam_NodeClick();

private:
    void baueBaum();
    void tvTeam_Expand(QTreeWidgetItem *node);
    void fuelleTeamListe();
    void zeigeFrame(int index);
    void waehleTeamInListe(int TeamID);
    void setzeFlexzeit(const QString &text, int farbe);
    void fokus(const QString &feld);
    QTreeWidgetItem *knoten(const QString &key) const;
    void baueTeamknoten();
    // Shows the employee in the tree under its team and in the frame, as stored; one
    // not listed there (not employed today) shows as an empty new one unless
    // AuchOhneKnoten.
    void zeigeMitarbeiterImBaum(int MitarbeiterID, int TeamID, bool AuchOhneKnoten);
    // After a refusal: the teams (tree, team list) and the record as stored now.
    void zeigeGespeichertesTeam(int TeamID);
    void zeigeGespeichertenMitarbeiter();
    void zeige(const AdminMeldung &m);

    int m_teamID = 0;
    int m_mitarbeiterID = 0;
    // The team and the employee as the frames loaded them; the saves compare them
    // with what is stored then.
    GeladenerDatensatz m_team;
    GeladenerDatensatz m_mitarbeiter;
    bool m_ohneRegel = false;   // programmatic selection: the selection rule stays quiet
    QTreeWidgetItem *m_eben = nullptr;
};
