#pragma once
// The one frame window of the program: an MDI area hosting every other window,
// the menu bar, the toolbar strip with its four quick buttons and the support
// picture, the optional on-screen keypad, the status bar with the logged-in
// employee's name and the background picture. It shows and hides the menus and
// buttons that need rights by the login state.

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QUrl>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolButton;
class QWidget;
class Tablet;
class ctlBackPic;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // --- windows the main window opens ---
    // How a registered window is shown.
    enum class Anzeige {
        Kind,                 // child of the frame, shown modeless and brought to the front
        KindOhneVordergrund,  // child of the frame, shown modeless, not brought to the front
        Modal,                // own dialog, shown modally and unloaded when it returns
    };
    struct Fenster {
        Fenster(std::function<QWidget *()> erzeugen = {}, Anzeige anzeige = Anzeige::Kind,
                std::function<void(QWidget *)> vorDemZeigen = {}, Qt::WindowFlags rahmen = {})
            : erzeugen(std::move(erzeugen)), anzeige(anzeige), vorDemZeigen(std::move(vorDemZeigen)), rahmen(rahmen)
        {
        }
        std::function<QWidget *()> erzeugen;          // creates the window (first use)
        Anzeige anzeige;
        std::function<void(QWidget *)> vorDemZeigen;   // e.g. the daily journal's Init, on every opening
        Qt::WindowFlags rahmen;                        // flags of the child's MDI frame (e.g. a tool window)
    };
    // Registers the window with the given name; the commands that open it are
    // enabled when the main window loads. Unregistered windows' commands stay in
    // the menus, disabled.
    static void RegisterFenster(const QString &name, Fenster fenster);
    static void UnregisterAllFenster();
    static bool IsFensterRegistered(const QString &name);
    // The names of every registered window, sorted.
    static QStringList RegistrierteFenster();
    // Registers every window of the program that exists today (Fensterliste.cpp).
    static void RegisterProgramWindows();

    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The one instance while it exists (other windows read its inner size, its
    // image list and its dealer-system menu entry).
    static frmMain *Instance();

    // Opens or raises the clocking terminal; centres it in the client area when it
    // is not loaded yet.
    void ShowDurchgang();
    // Shows and hides the menus and buttons that need rights, for the login state.
    void EnableDisableMenus(bool AllowSettingsWithoutUser);
    // After a login or logout: panel 1 of the status bar and the menus.
    void LoginGeaendert();

    // Opens a registered window as its registration says (single instance).
    QWidget *ShowFenster(const QString &name);
    // The loaded window of that name (exact letter case), or nullptr.
    QWidget *FindFenster(const QString &name) const;
    bool IsFormLoaded(const QString &name) const { return FindFenster(name) != nullptr; }

    // A window of the program that stands on the desktop by itself (the order
    // information's print preview) is created with the frame as its parent
    // (Qt::Window): it belongs to the frame, closes with it and at logout, and keeps
    // no program running that the frame has left. These are they.
    QList<QWidget *> EigeneFenster() const;
    // Closes the frame's windows, each through its own closing handling: every
    // child in the client area but the one named `ausser` (the terminal at logout),
    // then every window of its own on the desktop. False when one refused.
    bool AlleFensterSchliessen(const QString &ausser = QString());

    // The free client area between toolbar strip, keypad and status bar (pixels).
    QSize InnerSize() const;
    QMdiArea *MdiArea() const { return m_mdi; }
    // Shared 16 x 16 pictures "imgHaus", "imgGruppe", "imgPerson".
    QIcon imgList(const QString &key) const { return m_imgList.value(key); }

    // Caption for a version text "major.minor[.x].revision".
    static QString CaptionFuerVersion(const QString &version);
    // True when a Tablet value of settings.ini asks for the keypad.
    static bool TabletAnzeigen(const QString &value);
    // Where the documentation file and the support page are.
    static QString DokuDatei();
    static QUrl SupportAdresse();
    // How the documentation file and the support page are opened (tests); the
    // desktop's own programs when empty. False when nothing could open it.
    static void SetOeffner(std::function<bool(const QUrl &)> oeffnen);

    // --- controls (names as the program has always used them) ---
    QMenu *mnuDatei = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuExtAppProgramm0 = nullptr;
    QMenu *mnuErfassung = nullptr;
    QAction *mnuErfTaetigkeiten = nullptr;
    QAction *mnuExtAppErfassung0 = nullptr;
    QMenu *mnuAuswertungen = nullptr;
    QAction *mnuAuswertung1 = nullptr;
    QAction *mnuAuswertung2 = nullptr;
    QAction *mnuAuswertung3 = nullptr;
    QAction *mnuAuswertung4 = nullptr;
    QAction *mnuExtAppAuswertungen0 = nullptr;
    QMenu *mnuSettings = nullptr;
    QAction *mnuSelectDB = nullptr;
    QAction *mnuSettingsTrenn1 = nullptr;
    QAction *mnuAllgEinstellungen = nullptr;
    QAction *mnuMitarbeiterVerwalten = nullptr;
    QAction *mnuTaetigkeitenErfassen = nullptr;
    QAction *mnuAktionsReihenfolge = nullptr;
    QAction *mnuAusfallgruende = nullptr;
    QAction *mnuAusfallzeiten = nullptr;
    QMenu *mnuDienstplanallg = nullptr;
    QAction *mnuTagesZeitenVerwalten = nullptr;
    QAction *mnuWochenZeitenVerwalten = nullptr;
    QAction *mnuDienstplan = nullptr;
    QAction *mnuOffeneBuchungen = nullptr;
    QAction *mnuTagesjournal = nullptr;
    QAction *mnuUrlaubstage = nullptr;
    QAction *mnuKorrekturgruende = nullptr;
    QAction *mnuFeiertage = nullptr;
    QAction *mnuBarcodes = nullptr;
    QAction *mnuVeltaroSchnittstelle = nullptr;
    QAction *mnuExtAppEinstellungen0 = nullptr;
    QAction *mnuDoku = nullptr;

    QWidget *pctAdminFunktionen = nullptr;
    QToolButton *cmdTagesjournal = nullptr;
    QToolButton *cmdAuftragsinfo = nullptr;
    QToolButton *cmdOffeneBuchungen = nullptr;
    QToolButton *cmdOffeneAuftraege = nullptr;
    QLabel *imgSupport = nullptr;
    Tablet *pctMinitastatur = nullptr;
    QLabel *StatusBar1Panel1 = nullptr;
    ctlBackPic *ctlBackPic1 = nullptr;

    // Enables the commands whose windows are registered (run at load; tests that
    // register windows later run it again).
    void AktualisiereFensterBefehle();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void baueMenues();
    void baueToolbar();
    void mnuExit_Click();
    void mnuDoku_Click();
    void imgSupport_Click();
    void mnuVeltaroSchnittstelle_Click();
    void mnuSelectDB_Click();
    void verbindeFenster(QAction *action, const QString &name);
    void verbindeFenster(QToolButton *button, const QString &name);
    void platziereSupport();
    QMdiSubWindow *findeKind(const QString &name) const;
    QMdiSubWindow *erzeugeKind(const QString &name, const Fenster &f);
    // Keeps a child inside the free client area; one larger than the area goes
    // to its origin and, when resizable, takes the area's size.
    void inDenClientbereich(QMdiSubWindow *sub) const;
    // A child leaves the client area (its close went through, or it is deleted),
    // or it is minimised. When it was the current one, the child the user had
    // active just before it becomes active again, with the focus where it was in
    // it, and nothing else moves; whichever window it was opened from plays no
    // part. The area's own choice (the next one in creation order, so mostly the
    // terminal) would raise that one over every window still open; after a
    // minimise the area keeps the minimised child active, its title bar holding the
    // focus, so that typed keys reach no window. When another child stays the
    // current one, nothing changes at all.
    void kindGeht(QObject *kind);
    // A child's window state changed: minimised while current, it goes as above.
    void kindZustand(Qt::WindowStates alt, Qt::WindowStates neu);

    QMdiArea *m_mdi = nullptr;
    // The child activated last, the current one while it is there; only compared.
    const QObject *m_zuletztAktiv = nullptr;
    QHash<QString, QIcon> m_imgList;
    // Commands that open registered windows, enabled when their window exists.
    QList<QPair<QObject *, QString>> m_fensterBefehle;
};
