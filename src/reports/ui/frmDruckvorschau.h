#pragma once
// "Druckvorschau": the print preview window of every report. It carries one report
// engine (clsBericht) with the report's sections, shows the composed page at the
// chosen zoom in a viewport with a shadow, scrolled by its bars and the mouse wheel,
// pages forward as pages become known, offers the installed printers (with
// "PDF-Datei" last) and the page set-up, and prints every page. A report window is this window with its report's sections
// and engine setting (frmPrintTagesjournal, ...).
//
// Callers use it in this order: open it anew (Berichtsfenster::NeuOeffnen),
// AddParameter per parameter, SetRecordset (and SetRecordsetAnwesenheit), Preview.

#include "clsBericht.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QWheelEvent;

class frmDruckvorschau : public QWidget {
    Q_OBJECT
public:
    frmDruckvorschau(std::unique_ptr<BerichtSektionen> sektionen, BerichtEinstellungen einstellungen,
                     QWidget *parent = nullptr);
    ~frmDruckvorschau() override;

    // --- public members of a report window ---
    void Preview();
    // The window keeps the recordset alive; the caller may keep its pointer too.
    void SetRecordset(std::shared_ptr<Recordset> MyRsx);
    void SetRecordsetAnwesenheit(std::shared_ptr<Recordset> MyRsx);
    // A repeated key (letter case ignored) raises BerichtFehler 457 to the caller.
    void AddParameter(const QString &Paramname, const QString &ParamValue);
    void AddAdoField(const QString &FeldName, const QString &Bezeichnung, int Breite, const QString &NumberFormat,
                     int Align);
    void DrawPreview(int Seite) { m_bericht.DrawPreview(Seite); }

    clsBericht &Bericht() { return m_bericht; }
    std::shared_ptr<Recordset> Recordset_() const { return m_rsBericht; }
    std::shared_ptr<Recordset> RecordsetAnwesenheit() const { return m_rsAnwesenheit; }
    int ZoomWert() const;

    // --- controls ---
    QFrame *Picture2 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *cbDrucker = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdPrintSetup = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *cbZoom = nullptr;
    QPushButton *cmdSeite_Back = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtSeitenzahl = nullptr;
    QPushButton *cmdSeite_Next = nullptr;
    QWidget *pctPreviewTop = nullptr;
    QWidget *pctPreviewWhite = nullptr;
    QWidget *pctPreviewBlack = nullptr;
    QScrollBar *VScrollbar = nullptr;
    QScrollBar *HScrollBar = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    // The box and shadow geometry in twips (tests).
    QRect BoxTwips() const;

    void cbDrucker_Click();
    void cbZoom_Click();
    void cmdPrint_Click();
    void cmdPrintSetup_Click();
    void cmdSeite_Back_Click();
    void cmdSeite_Next_Click();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EnableSeitenButtons();
    void zoomSkalieren();
    void pctPreviewTop_Resize();
    void scrollen();
    void radGedreht(QWheelEvent *e);

    clsBericht m_bericht;
    std::shared_ptr<Recordset> m_rsBericht, m_rsAnwesenheit;
    QRect m_box{360, 240, 7755, 4935};        // twips, within the viewport
    QPoint m_schatten{420, 360};
    bool m_laden = true;
    // The mouse wheel: scroll steps not yet taken (touch pads send fractions of a
    // notch), and the turn collected at the top or bottom of a page towards paging.
    double m_radSchritte = 0;
    int m_radAmRand = 0;
};
