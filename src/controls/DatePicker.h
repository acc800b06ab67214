#pragma once
// The program's date entry field: a border-less text box that takes digits and
// points, optional buttons that step the date by one day, and a pick-up button
// that opens the shared month calendar (frmDatepicker) under the control, or over
// it when there is no room below. Hosts read and write the date as text.
//
// The events of the original control are signals. Their arguments are references;
// a host that changes KeyAscii in its KeyPress handler changes the character that
// reaches the text box (0 swallows it). Mouse coordinates are twips relative to the
// whole control (15 twips per pixel); Button is 1 left, 2 right, 4 middle; Shift is
// 1 Shift, 2 Ctrl, 4 Alt; KeyCode is the Windows virtual-key code.

#include <QColor>
#include <QDate>
#include <QElapsedTimer>
#include <QFont>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class QLineEdit;
class QMenu;
class QToolButton;

class DatePicker : public QWidget {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);
    ~DatePicker() override;

    QString Text() const;
    void setText(const QString &Text);
    QString Value() const { return Text(); }
    void setValue(const QString &Value) { setText(Value); }

    QFont Font() const;
    // Stores the font, gives it to the text box and reports PropertyChanged("Font").
    void setFont(const QFont &Font);

    bool PickUpButtonIsVisible() const { return m_pickUpVisible; }
    void setPickUpButtonIsVisible(bool v);
    bool PrevNextDayButtonsIsVisible() const { return m_prevNextVisible; }
    void setPrevNextDayButtonsIsVisible(bool v);
    // Handed to the calendar when it opens.
    bool WochenendeMarkieren() const { return m_wochenende; }
    void setWochenendeMarkieren(bool v) { m_wochenende = v; }
    bool FeiertageMarkieren() const { return m_feiertage; }
    void setFeiertageMarkieren(bool v) { m_feiertage = v; }
    // Read-only text box and disabled buttons.
    bool Locked() const { return m_locked; }
    void setLocked(bool v);
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor &c);

    // Writes the date as "dd.mm.yyyy" and closes the calendar (raises Change, no Click).
    void SetDate(const QDate &Datum);
    // Opens the shared calendar under (or over) the control; closes it when it is open.
    void ShowKalender();

    // Saved settings of a placed instance. Keys compare without regard to case:
    // "Datum", "ShowPrevNextButtons", "ShowPickupButtons", "ShowWochenende",
    // "ShowFeiertage", "Font", "BackColor", "Locked". Reading stops at the first value
    // that cannot be read; the settings not yet read keep their defaults.
    QVariantMap WriteProperties() const;
    void ReadProperties(const QVariantMap &Props);

    // Child controls.
    QLineEdit *txtDatum() const { return m_txtDatum; }
    QToolButton *cmdPrevDate() const { return m_cmdPrevDate; }
    QToolButton *cmdNextDate() const { return m_cmdNextDate; }
    QToolButton *cmdPickup() const { return m_cmdPickup; }
    QToolButton *image1() const { return m_image1; }
    QMenu *mnuMonate() const { return m_mnuMonate; }

    QSize sizeHint() const override;

    // Told by the calendar when it closes (a pick, a click elsewhere, the window
    // losing its activation).
    void KalenderGeschlossen();

signals:
    void Click(QWidget *Sender);
    void Change();
    void DblClick();
    void MouseUp(int &Button, int &Shift, float &x, float &y);
    void MouseDown(int &Button, int &Shift, float &x, float &y);
    void MouseMove(int &Button, int &Shift, float &x, float &y);
    void KeyUp(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyDown(int &KeyCode, int &Shift);
    // A setting the host stores changed (only "Font").
    void PropertyChanged(const QString &PropertyName);
    // The focus left the control (its text box and buttons) for another control of
    // the same window; not when the calendar or a message box takes it.
    void LostFocus();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void Layout();
    void Tagesschritt(int tage, QToolButton *sender);
    int TextKeyPress(int KeyAscii);
    void FocusChanged(QWidget *old, QWidget *now);
    void ApplyDefaults();
    void UebernimmFont(const QFont &Font);

    QLineEdit *m_txtDatum = nullptr;
    QToolButton *m_cmdPrevDate = nullptr;
    QToolButton *m_cmdNextDate = nullptr;
    QToolButton *m_cmdPickup = nullptr;
    QToolButton *m_image1 = nullptr;
    QMenu *m_mnuMonate = nullptr;

    bool m_prevNextVisible = true;
    bool m_pickUpVisible = true;
    bool m_wochenende = true;
    bool m_feiertage = true;
    bool m_locked = false;
    QColor m_backColor;
    QFont m_font;
    bool m_fontSet = false;
    bool m_inButtonRelease = false;
    // A click on the pick-up button that began while the calendar was open (or
    // closed it by taking the activation from it) only closes the calendar.
    QElapsedTimer m_kalenderZuSeit;
    bool m_kalenderZuUnterKnopf = false;
    bool m_klickSchliesst = false;
};
