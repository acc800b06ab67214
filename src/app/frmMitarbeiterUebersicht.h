#pragma once
// The employee state overview: a border-less child window of the main frame with
// one list, a row per employee with the name and the current state. Filled by
// Init as a snapshot; it never refreshes by itself.

#include <QDateTime>
#include <QWidget>

class QMdiArea;
class QTreeWidget;

class frmMitarbeiterUebersicht : public QWidget {
    Q_OBJECT
public:
    explicit frmMitarbeiterUebersicht(QWidget *parent = nullptr);

    // Rebuilds the columns and rows from the database, with the listing mode of the
    // shared setting ShowMitarbeiterListeType, as of the workstation's clock.
    void Init();
    // The same as of the given moment (tests).
    void Init(const QDateTime &jetzt);

    // What the clocking terminal runs after every successful login: when the shared
    // setting ShowMitarbeiterListeAfterLogin is 1, creates the overview in the MDI
    // area when missing, places it at the area's top left corner (7000 twips wide
    // when the terminal's left edge lies further right, else that edge minus 60
    // twips; as high as the area), shows it in front, lets it paint, fills it and
    // gives the focus back to fokus. Returns the overview, or nullptr when it is
    // not shown (setting off, or no room left of the terminal).
    static frmMitarbeiterUebersicht *ShowMitarbeiterListe(QMdiArea *mdi, int terminalLinksPx,
                                                          QWidget *fokus = nullptr);
    // The open overview of that MDI area, or nullptr.
    static frmMitarbeiterUebersicht *Find(QMdiArea *mdi);

    QTreeWidget *lvListe = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
