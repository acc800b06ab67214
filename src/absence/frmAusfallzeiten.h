#pragma once
// "Ausfallzeiten verwalten": the month view of a team and the year view of one
// employee (one visible at a time), the entry panel for one absence with its list
// of absences, the vacation entitlement of the year view's employee, a usage hint
// and the close button. Saving and deleting go through AusfallService.
//
// Guards against the window's own changes are kept as the text "0"/"1" in the
// property "Tag" of lblAnsicht (view switch) and of cbAusfall (absence list).

#include "AusfallMaus.h"
#include "Datenstand.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <array>
#include <utility>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QPlainTextEdit;
class DatePicker;
class FlexGrid;
struct AusfallErgebnis;

class frmAusfallzeiten : public QWidget {
    Q_OBJECT
public:
    explicit frmAusfallzeiten(QWidget *parent = nullptr);
    ~frmAusfallzeiten() override;

    // Shows the view Art (0 year view, 1 month view) at Datum and builds it.
    void Init(int Art, int MitarbeiterID, const QDate &Datum);
    // Rebuilds the visible view.
    void RefreshAll();

    // --- the steps the views and the panel share ---
    // The view switch (also the refresh of the visible view).
    void AnsichtWechseln();
    // The mode switch of the entry panel.
    void ModusWechseln();
    // Chooses a view or a mode as the program does (runs the switch).
    void SetAnsicht(int Index);
    void SetModus(int Index);
    void GrundClick();
    void AusfallClick();
    void CalcUrlaubstage();
    void cmdSave_Click();
    void cmdDelete_Click();
    // The builds of the two views (the Clicks of the two "Aktualisieren" buttons).
    void MonatsansichtAufbauen();
    void JahresansichtAufbauen();
    // True while the year grid shows the employee and year chosen above it; marking
    // and saving in the year view need it.
    bool JahresansichtAktuell() const;

    // Absence list: empties it, adds "<neuer Eintrag>" and chooses it (runs its
    // Click unless the list guard is set).
    void AusfallListeNeu();
    // Chooses an entry of the absence list as the program does.
    void AusfallWaehlen(int Index);
    // Chooses the first reason whose item data is GrundID (none: -1).
    void GrundWaehlenNachID(int GrundID);

    bool UrlaubsanspruchSichtbar() const { return m_urlaubsanspruchSichtbar; }
    static QString MonatsName(int Monat);

    // The mouse on the two grids (row and column under the mouse, the button).
    void FlexgridMouseDown(int Zeile, int Spalte, Qt::MouseButton Taste);
    void FlexgridMouseUp(int Zeile, int Spalte, Qt::MouseButton Taste);
    void JahresAnsichtMouseDown(int Zeile, int Spalte, Qt::MouseButton Taste);
    void JahresAnsichtMouseUp(int Zeile, int Spalte, Qt::MouseButton Taste);
    // The tool tips the grids work out from their cells.
    QString FlexgridToolTip(int Zeile, int Spalte) const;
    QString JahresAnsichtToolTip(int Zeile, int Spalte) const;

    // Build state: the year text of the last build of either view, the month of
    // the last month build, and the marking start shared by both grids.
    QString JahrText() const { return m_jahrText; }
    int BauMonat() const { return m_monat; }
    AusfallMaus::Markierung Markierungsbeginn() const { return m_markierung; }

    // --- controls (names as the window has always used them) ---
    QWidget *Picture1 = nullptr;
    QLabel *lblAnsicht = nullptr;
    std::array<QRadioButton *, 2> optAnsicht{};
    std::array<QWidget *, 2> pctAnsicht{};
    QComboBox *cbTeamListe = nullptr;
    QComboBox *cbMonat = nullptr;
    QLineEdit *txtJahr = nullptr;
    QPushButton *cmdRefresh = nullptr;
    FlexGrid *Flexgrid = nullptr;
    QComboBox *cbAuswahlMitarbeiter = nullptr;
    QLineEdit *txtAuswahlJahr = nullptr;
    QPushButton *cmdAuswahlRefresh = nullptr;
    FlexGrid *FlexGridJahresAnsicht = nullptr;
    std::array<QPushButton *, 2> cmdAusfallzeitenSerien{};

    QGroupBox *frmEingabe = nullptr;
    QComboBox *cbAusfall = nullptr;
    std::array<QRadioButton *, 2> optAusfall{};
    QComboBox *cbMitarbeiter = nullptr;
    QComboBox *cbGrund = nullptr;
    std::array<QWidget *, 2> pctArt{};
    DatePicker *txtDatum = nullptr;
    QLineEdit *txtZeitVon = nullptr;
    QLineEdit *txtZeitBis = nullptr;
    DatePicker *txtvon = nullptr;
    DatePicker *txtbis = nullptr;
    QLabel *lblUrlaubstage = nullptr;
    QComboBox *cbUrlaubsTage = nullptr;
    QLineEdit *txtUrlaubsTage = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdDelete = nullptr;

    QGroupBox *frmUrlaubsanspruch = nullptr;
    std::array<QLabel *, 5> lblUrlaubsanspruch{};
    std::array<QLabel *, 5> lblUrlaubsanspruchValue{};
    QGroupBox *frmHinweis = nullptr;
    QPlainTextEdit *lblHinweis = nullptr;
    QPushButton *cmdClose = nullptr;
    QLineEdit *txtASId = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void Laden();
    void Anordnen();
    void UntereZeile();
    void UrlaubsTageFuellen();
    void AusfallListeAktualisieren(const AusfallErgebnis &a, bool neu);
    // The absence chosen in the list turned out to be changed or gone at another
    // workstation: the visible view and the list are rebuilt from what is stored, and
    // the panel shows the absence Zeigen as stored now, or, when it is gone, the
    // first entry.
    void AusfallNeuLaden(int Zeigen);
    // One entry of the absence list: its text, the absence's key (0 for the new
    // entry) and the employee it was shown for (0: not known).
    struct ListenEintrag {
        QString Text;
        int LfdNr = 0;
        int MitarbeiterID = 0;
    };
    // The list holds these entries, none of them chosen; nothing loads.
    void ListeFuellen(const QList<ListenEintrag> &eintraege);
    // The stand of the absence the chosen entry stands for (none for the new entry).
    void StandSetzen(int LfdNr, const Datenstand &Stand);
    bool Guard(QObject *o) const;
    void SetGuard(QObject *o, bool an);
    void SerienOeffnen();
    AusfallMaus::Gitter MonatsGitter() const;
    AusfallMaus::Gitter JahresGitter() const;
    // A release on a free day: the panel prepared for a new absence.
    void NeuerAusfallAusMarkierung(const AusfallMaus::Freigabe &f, bool UrlaubstageLeeren);
    // A release on a day with absences: the list holds them, the last one chosen.
    void AusfaelleOeffnen(const AusfallMaus::Freigabe &f);
    // Another employee or year chosen above the year grid: the grid follows at once,
    // or is emptied while the year field holds no year.
    void JahresauswahlGeaendert();
    // Empties the year grid, its entitlement figures and the panel's employee.
    void JahresansichtLeeren();

    bool m_urlaubsanspruchSichtbar = true;
    bool m_zentriert = false;
    QString m_jahrText;
    int m_monat = 0;
    // The employee and year the year grid shows (0: nothing shown).
    int m_jahrMA = 0;
    int m_jahrJahr = 0;
    AusfallMaus::Markierung m_markierung;
    // The absence the panel shows as the window loaded it, compared by its save and
    // its delete; m_standLfdNr is its key (0: the panel holds a new absence).
    Datenstand m_stand;
    int m_standLfdNr = 0;
    // Depth of AusfallNeuLaden, which bounds the reloads of an entry found changed.
    int m_nachladen = 0;
};
