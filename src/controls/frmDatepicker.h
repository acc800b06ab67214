#pragma once
// The one drop-down month calendar shared by every DatePicker.
//
// KalenderLogik holds what the window draws (which date in which of the 42 cells,
// its colour, its tool tip, the marks) as plain functions; frmDatepicker is the
// border-less window that shows it, steps by month and year, and writes a picked
// day into the date picker it is bound to. It closes when it stops being the
// active window: at once on deactivation, and a 100 ms timer makes sure of it.

#include <QColor>
#include <QDate>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <functional>

class DatePicker;
class QLabel;
class QMenu;
class QToolButton;

namespace KalenderLogik {

// Colours written &H00BBGGRR& as the window definitions give them.
constexpr quint32 FarbeGrau = 0x00808080;         // days of the neighbouring months
constexpr quint32 FarbeSchwarz = 0x00000000;      // days of the shown month
constexpr quint32 FarbeRot = 0x000000FF;          // Saturdays and Sundays
constexpr quint32 FarbeBlau = 0x00FF0000;         // holidays
constexpr quint32 FarbeUeberschrift = 0x00A0A0A0; // weekday headers
constexpr quint32 FarbeWeiss = 0x00FFFFFF;
constexpr quint32 SystemFensterHintergrund = 0x80000005;
constexpr quint32 SystemFensterText = 0x80000008;

// A colour &H00BBGGRR& converted byte-wise; a system colour &H800000nn& becomes the
// matching role of the palette.
QColor OleFarbe(quint32 ole, const QPalette &palette);

// Name of the enabled holiday on a date, "" when there is none.
using FeiertagLookup = std::function<QString(const QDate &)>;

constexpr int AnzahlZellen = 42;

// The date in the first cell (row 1, Monday): the Monday before the first of the
// month, a whole week before it when the first is a Monday itself.
QDate GridStart(const QDate &Datum);

struct Zelle {
    QDate Datum;
    QString Caption;     // day of the month without leading zero
    quint32 Farbe = FarbeGrau;
    QString ToolTip;     // holiday name; empty when holidays are not marked
    bool Heute = false;
    bool Ausgewaehlt = false;
};

// The 42 cells for a selected date. Holidays are looked up only when Feiertage is
// on (one lookup per cell); a holiday's blue wins over the weekend's red.
QVector<Zelle> Zellen(const QDate &Ausgewaehlt, const QDate &Heute, bool Wochenende, bool Feiertage,
                      const FeiertagLookup &Lookup);

// Month and year steps keep the day, or take the last day of a shorter month.
QDate MonatSchritt(const QDate &Datum, int Monate);
QDate JahrSchritt(const QDate &Datum, int Jahre);
// The same day in month Index (1-12) of the date's year, or that month's last day.
QDate MonatWahl(const QDate &Datum, int Index);

// Long month name in the program's language (German), 1-12.
QString MonatName(int Monat);
// Weekday headers, Monday first.
QStringList WochentagKurz();

// Picture of a black triangle pointing the given way: left/right 4 x 7 pixels,
// up/down 7 x 4 pixels, on a transparent ground.
QIcon Dreieck(Qt::ArrowType Richtung);

} // namespace KalenderLogik

class frmDatepicker : public QWidget {
    Q_OBJECT
public:
    // The shared window, loaded (created, hidden) on first use.
    static frmDatepicker *Instance();
    // The loaded window, or nullptr.
    static frmDatepicker *Loaded();
    // Unloads the shared window (the next Instance() loads a new one).
    static void Unload();

    // Holiday names for the cells. An empty function (the default) asks the
    // program-wide holiday object inside one database connection.
    static void SetFeiertagLookup(KalenderLogik::FeiertagLookup Lookup);
    // Today's date for the marks and the today click; empty = the system date.
    static void SetHeuteFunktion(std::function<QDate()> Heute);
    static QDate Heute();

    // Binds the calendar to a date picker: keeps the references and flags, shows the
    // pick-up image, selects the date, lays out and draws.
    void Init(const QDate &MyUseDate, QWidget *MyPickUpButton, QMenu *MyUseMenu, DatePicker *MyCaller,
              bool ShowWochenende, bool ShowFeiertage);
    // Close step: hides the window and the pick-up image and drops the references.
    void Form_Ausblenden();
    // Shows month Index (1-12) of the selected date's year.
    void MenuClick(int Index);
    void DrawKalender();

    QDate SelectedDate() const { return m_selected; }
    QDate GridStartDatum() const { return m_gridStart; }
    DatePicker *Caller() const;
    QWidget *PickUpButton() const { return m_pickUp; }
    bool WochenendeMarkiert() const { return m_wochenende; }
    bool FeiertageMarkiert() const { return m_feiertage; }

    // Controls, 1-based as in the window definition.
    QLabel *lblTag(int n) const;
    QLabel *lblUeberschrift(int n) const;
    QLabel *lblMonat() const { return m_lblMonat; }
    QLabel *lblJahr() const { return m_lblJahr; }
    QLabel *lblHeute() const { return m_lblHeute; }
    QLabel *lblHeute2() const { return m_lblHeute2; }
    QToolButton *cmdPrevDate() const { return m_cmdPrevDate; }
    QToolButton *cmdNextDate() const { return m_cmdNextDate; }
    QToolButton *cmdPrevYear() const { return m_cmdPrevYear; }
    QToolButton *cmdNextYear() const { return m_cmdNextYear; }
    QWidget *Image2() const { return m_image2; }   // today mark
    QWidget *Image3() const { return m_image3; }   // selected-day mark
    QTimer *Timer1() { return &m_timer1; }
    // Colour of a day cell as drawn (&H00BBGGRR&).
    quint32 TagFarbe(int n) const;

    // Design size of the window, 2625 x 2625 twips.
    static QSize DesignGroesse();

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    explicit frmDatepicker(QWidget *parent = nullptr);
    ~frmDatepicker() override;

    void Layout();
    void Timer1_Timer();
    void HideYearButtons();
    void ZelleClick(int n);
    void LblHeute2Click();
    void LblJahrClick();
    void LblMonatClick();
    void Schritt(int monate, int jahre, bool jahrKnoepfeBleiben);
    void MarkeAufZelle(QWidget *mark, int n, int dx, int dy);

    QDate m_selected;
    QDate m_gridStart;
    QPointer<QWidget> m_pickUp;
    QPointer<QMenu> m_menu;
    QPointer<DatePicker> m_caller;
    bool m_wochenende = true;
    bool m_feiertage = true;

    QTimer m_timer1;
    QWidget *m_picture1 = nullptr;
    QWidget *m_pctMonatJahr = nullptr;
    QToolButton *m_cmdPrevDate = nullptr;
    QToolButton *m_cmdNextDate = nullptr;
    QToolButton *m_cmdPrevYear = nullptr;
    QToolButton *m_cmdNextYear = nullptr;
    QLabel *m_lblMonat = nullptr;
    QLabel *m_lblJahr = nullptr;
    QVector<QLabel *> m_ueberschrift;   // 1..7 (index 0 unused)
    QVector<QLabel *> m_tag;            // 1..42 (index 0 unused)
    QVector<bool> m_gezeichnet;         // a cell reacts to clicks once drawn
    QVector<quint32> m_farbe;
    QWidget *m_line1 = nullptr;
    QWidget *m_line2 = nullptr;
    QWidget *m_image1 = nullptr;
    QWidget *m_image2 = nullptr;
    QWidget *m_image3 = nullptr;
    QLabel *m_lblHeute = nullptr;
    QLabel *m_lblHeute2 = nullptr;

    static QPointer<frmDatepicker> s_instance;
};
