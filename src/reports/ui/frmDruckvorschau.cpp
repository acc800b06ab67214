/*
 * Builds the preview window from fixed pixel positions and connects its controls to the report
 * engine it owns. The page box and its shadow are kept in twips in m_box and m_schatten and
 * converted with px and tw. The engine calls back through EnableSeitenButtons and NachRender.
 * After each render, zoomSkalieren sizes the box through Vorschaugeometrie and refreshes the
 * scroll bars, whose values then move the box and shadow inside the viewport. Resize and wheel
 * events of the viewport come in through the event filter.
 */
#include "frmDruckvorschau.h"

#include "QtDrucker.h"
#include "Vorschaugeometrie.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace {

// 15 twips per pixel is 1440 twips per inch at 96 pixels per inch; for example px(7755) = 517 and
// tw(745) = 11175.
constexpr double kTpp = 15.0;   // twips per screen pixel
int px(double twips) { return static_cast<int>(Zeichnen::Runden(twips / kTpp)); }
int tw(int pixel) { return static_cast<int>(pixel * kTpp); }

// The page as shown: the engine's page image stretched onto the box.
class Seitenbox : public QWidget {
public:
    // Holds a reference to the engine rather than a copy, so each paint shows the engine's current
    // page image.
    Seitenbox(const clsBericht &b, QWidget *parent) : QWidget(parent), m_b(b)
    {
        setAutoFillBackground(false);
        // The paint event fills every pixel with white itself, so Qt need not erase the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // Without a printer or a page image the box stays blank white.
        if (m_b.AktuellerDrucker && !m_b.Seitenbild().isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            // The image is stretched to the box, whose size follows the zoom, so smoothing keeps
            // scaled text readable.
            p.drawImage(rect(), m_b.Seitenbild());
        }
    }

private:
    const clsBericht &m_b;
};

// The toolbar icons are drawn in code: set-up gets a blue cross over the printer and print gets a
// green dot.
QIcon druckerSymbol(bool einrichten)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);              // paper
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(1, 6, 13, 6);             // body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4);             // paper out
    if (einrichten) {
        p.setPen(QPen(QColor(0, 0, 160), 2));
        p.drawLine(11, 9, 15, 15);
        p.drawLine(15, 9, 11, 15);
    } else {
        p.setPen(Qt::darkGreen);
        p.drawPoint(12, 8);
    }
    return QIcon(pm);
}

} // namespace

frmDruckvorschau::frmDruckvorschau(std::unique_ptr<BerichtSektionen> sektionen, BerichtEinstellungen einstellungen,
                                   QWidget *parent)
    : QWidget(parent), m_bericht(std::move(sektionen), einstellungen)
{
    QtDrucker::Installieren();
    setWindowTitle(QStringLiteral("Druckvorschau"));
    resize(875, 626);   // 13125 x 9390 twips

    Picture2 = new QFrame(this);
    Picture2->setGeometry(0, 4, 225, 49);
    Label1 = new QLabel(QStringLiteral("Drucker"), Picture2);
    Label1->move(4, 4);
    Label1->adjustSize();
    cbDrucker = new QComboBox(Picture2);
    cbDrucker->setGeometry(4, 20, 149, 21);
    cmdPrint = new QPushButton(Picture2);
    cmdPrint->setGeometry(160, 20, 25, 21);
    cmdPrint->setIcon(druckerSymbol(false));
    cmdPrint->setToolTip(QStringLiteral("Drucken"));
    cmdPrintSetup = new QPushButton(Picture2);
    cmdPrintSetup->setGeometry(192, 20, 25, 21);
    cmdPrintSetup->setIcon(druckerSymbol(true));
    cmdPrintSetup->setToolTip(QStringLiteral("Seite einrichten"));

    Picture1 = new QFrame(this);
    Picture1->setGeometry(232, 4, 197, 49);
    Label2 = new QLabel(QStringLiteral("Zoom"), Picture1);
    Label2->move(4, 4);
    Label2->adjustSize();
    cbZoom = new QComboBox(Picture1);
    cbZoom->setGeometry(4, 20, 101, 21);
    cmdSeite_Back = new QPushButton(QStringLiteral("<"), Picture1);
    cmdSeite_Back->setGeometry(108, 20, 21, 21);
    Label3 = new QLabel(QStringLiteral("Seite"), Picture1);
    Label3->move(132, 4);
    Label3->adjustSize();
    txtSeitenzahl = new QLineEdit(QStringLiteral("1"), Picture1);
    txtSeitenzahl->setGeometry(132, 20, 29, 21);
    // The page number is display only; the page buttons and the wheel set it.
    txtSeitenzahl->setReadOnly(true);
    txtSeitenzahl->setAlignment(Qt::AlignCenter);
    {
        QPalette pal = txtSeitenzahl->palette();
        pal.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
        txtSeitenzahl->setPalette(pal);
    }
    cmdSeite_Next = new QPushButton(QStringLiteral(">"), Picture1);
    cmdSeite_Next->setGeometry(164, 20, 21, 21);

    pctPreviewTop = new QWidget(this);
    pctPreviewTop->setGeometry(0, 56, 745, 469);
    pctPreviewTop->setAutoFillBackground(true);
    {
        QPalette pal = pctPreviewTop->palette();
        pal.setColor(QPalette::Window, QColor(128, 128, 128));   // application workspace
        pctPreviewTop->setPalette(pal);
    }
    pctPreviewBlack = new QWidget(pctPreviewTop);
    pctPreviewBlack->setAutoFillBackground(true);
    {
        QPalette pal = pctPreviewBlack->palette();
        pal.setColor(QPalette::Window, Qt::black);
        pctPreviewBlack->setPalette(pal);
    }
    pctPreviewWhite = new Seitenbox(m_bericht, pctPreviewTop);
    // From the initial twips the box sits at pixel 24, 16 with size 517 x 329, and the shadow at
    // 28, 24 with the same size.
    pctPreviewBlack->setGeometry(px(m_schatten.x()), px(m_schatten.y()), px(m_box.width()), px(m_box.height()));
    pctPreviewWhite->setGeometry(px(m_box.x()), px(m_box.y()), px(m_box.width()), px(m_box.height()));
    // The filter routes the viewport's resize and wheel events to this window.
    pctPreviewTop->installEventFilter(this);

    VScrollbar = new QScrollBar(Qt::Vertical, this);
    VScrollbar->setGeometry(752, 56, 17, 93);
    HScrollBar = new QScrollBar(Qt::Horizontal, this);
    HScrollBar->setGeometry(0, 528, 105, 17);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(17);
    // Both bars start disabled until pctPreviewTop_Resize finds that the box exceeds the viewport.
    for (QScrollBar *b : {VScrollbar, HScrollBar}) {
        b->setRange(0, 100);
        b->setEnabled(false);
    }

    // These callbacks capture this window; the destructor clears them so the engine cannot call
    // into a destroyed window.
    m_bericht.EnableSeitenButtons = [this] { EnableSeitenButtons(); };
    m_bericht.NachRender = [this] { zoomSkalieren(); };

    connect(cbDrucker, &QComboBox::currentIndexChanged, this, &frmDruckvorschau::cbDrucker_Click);
    connect(cbZoom, &QComboBox::currentIndexChanged, this, &frmDruckvorschau::cbZoom_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmDruckvorschau::cmdPrint_Click);
    connect(cmdPrintSetup, &QPushButton::clicked, this, &frmDruckvorschau::cmdPrintSetup_Click);
    connect(cmdSeite_Back, &QPushButton::clicked, this, &frmDruckvorschau::cmdSeite_Back_Click);
    connect(cmdSeite_Next, &QPushButton::clicked, this, &frmDruckvorschau::cmdSeite_Next_Click);
    connect(HScrollBar, &QScrollBar::valueChanged, this, &frmDruckvorschau::scrollen);
    connect(VScrollbar, &QScrollBar::valueChanged, this, &frmDruckvorschau::scrollen);

    // Load: page buttons, zoom list at "100 %", printer list at the program-wide printer.
    EnableSeitenButtons();
    const QPair<QString, int> zooms[] = {{QStringLiteral("400 %"), 400}, {QStringLiteral("300 %"), 300},
                                         {QStringLiteral("200 %"), 200}, {QStringLiteral("100 %"), 100},
                                         {QStringLiteral("75 %"), 75},   {QStringLiteral("50 %"), 50},
                                         {QStringLiteral("Seitenbreite"), Vorschaugeometrie::Seitenbreite},
                                         {QStringLiteral("ganze Seite"), Vorschaugeometrie::GanzeSeite}};
    // Signals are blocked while filling. Selecting "100 %" afterwards still fires cbZoom_Click,
    // which returns because m_laden is set and the window is hidden.
    cbZoom->blockSignals(true);
    cbZoom->clear();
    for (const auto &z : zooms)
        cbZoom->addItem(z.first, z.second);
    cbZoom->blockSignals(false);
    cbZoom->setCurrentIndex(3);

    cbDrucker->blockSignals(true);
    cbDrucker->clear();
    // addItem into an empty combo box selects the first entry, so the index is reset to -1 after
    // filling. The later setCurrentIndex(wahl) is then a real change and fires cbDrucker_Click.
    cbDrucker->setCurrentIndex(-1);
    const QString programmDrucker = Druckerwahl::ProgrammDrucker();
    int wahl = -1;
    if (const auto anbieter = Druckerwahl::Anbieter()) {
        for (const QString &n : anbieter->Namen()) {
            cbDrucker->addItem(n);
            // Only the first entry that matches the program-wide printer is taken.
            if (n == programmDrucker && wahl < 0)
                wahl = cbDrucker->count() - 1;
        }
    }
    cbDrucker->setCurrentIndex(-1);
    cbDrucker->blockSignals(false);
    // If the program-wide printer is not listed, nothing is selected and the engine gets no
    // printer.
    if (wahl >= 0)
        cbDrucker->setCurrentIndex(wahl);
    cmdPrint->setEnabled(bool(m_bericht.AktuellerDrucker));
    // From here on zoom choices reach the engine even while the window is hidden.
    m_laden = false;
}

frmDruckvorschau::~frmDruckvorschau()
{
    // The engine is unloaded while the callbacks are still set; they are cleared after that.
    m_bericht.Entladen();
    m_bericht.EnableSeitenButtons = nullptr;
    m_bericht.NachRender = nullptr;
}

void frmDruckvorschau::Preview()
{
    show();
    raise();
    activateWindow();
    m_bericht.SetSichtbar(true);
    // Reapplies the selected printer now that parameters and recordsets are set; it does nothing
    // without a selection.
    cbDrucker_Click();
}

void frmDruckvorschau::SetRecordset(std::shared_ptr<Recordset> MyRsx)
{
    // The window holds the shared pointer, and the engine gets only the raw pointer, which stays
    // valid while this member keeps the recordset.
    m_rsBericht = std::move(MyRsx);
    m_bericht.SetRecordset(m_rsBericht.get());
}

void frmDruckvorschau::SetRecordsetAnwesenheit(std::shared_ptr<Recordset> MyRsx)
{
    m_rsAnwesenheit = std::move(MyRsx);
    m_bericht.SetRecordsetAnwesenheit(m_rsAnwesenheit.get());
}

void frmDruckvorschau::AddParameter(const QString &Paramname, const QString &ParamValue)
{
    m_bericht.AddParameter(Paramname, ParamValue);
}

void frmDruckvorschau::AddAdoField(const QString &FeldName, const QString &Bezeichnung, int Breite,
                                   const QString &NumberFormat, int Align)
{
    m_bericht.AddAdoField(FeldName, Bezeichnung, Breite, NumberFormat, Align);
}

int frmDruckvorschau::ZoomWert() const
{
    // With no selection the zoom counts as 100.
    return cbZoom->currentIndex() >= 0 ? cbZoom->currentData().toInt() : 100;
}

QRect frmDruckvorschau::BoxTwips() const { return m_box; }

void frmDruckvorschau::EnableSeitenButtons()
{
    // Pages count from 1, so Back is off on page 1 and Next is off on the last known page.
    cmdSeite_Back->setEnabled(m_bericht.AktuelleSeite > 1);
    cmdSeite_Next->setEnabled(m_bericht.AktuelleSeite < m_bericht.AnzahlSeiten);
}

void frmDruckvorschau::cbDrucker_Click()
{
    if (cbDrucker->currentIndex() < 0)
        return;
    m_bericht.DruckerWaehlen(cbDrucker->currentText());
    // The print button follows whether the engine accepted the chosen name.
    cmdPrint->setEnabled(bool(m_bericht.AktuellerDrucker));
}

void frmDruckvorschau::cbZoom_Click()
{
    // Ignores the zoom selection made during construction.
    if (m_laden && !isVisible())
        return;
    m_bericht.ZoomGewaehlt();
}

void frmDruckvorschau::cmdPrint_Click()
{
    if (!m_bericht.AktuellerDrucker)
        return;
    m_bericht.Drucken();
}

void frmDruckvorschau::cmdPrintSetup_Click()
{
    // Only a QPrinterDrucker has a QPrinter to set up; for any other printer the button does
    // nothing.
    auto *d = dynamic_cast<QPrinterDrucker *>(m_bericht.AktuellerDrucker.get());
    if (!d)
        return;
    QPageSetupDialog dlg(&d->Printer(), this);
    // Paper and margins chosen here stay on the provider's cached printer for later prints, but
    // DokumentGeraet resets the orientation to portrait.
    dlg.exec();   // a cancel changes nothing; the window does not re-read its choice
}

void frmDruckvorschau::cmdSeite_Back_Click()
{
    if (m_bericht.AktuelleSeite < 2)
        return;
    // The text is set to the target page before the engine switches to it; page 1 has no previous
    // page.
    txtSeitenzahl->setText(QString::number(m_bericht.AktuelleSeite - 1));
    m_bericht.Seite(m_bericht.AktuelleSeite - 1);
}

void frmDruckvorschau::cmdSeite_Next_Click()
{
    if (m_bericht.AktuelleSeite >= m_bericht.AnzahlSeiten)
        return;
    txtSeitenzahl->setText(QString::number(m_bericht.AktuelleSeite + 1));
    m_bericht.Seite(m_bericht.AktuelleSeite + 1);
}

void frmDruckvorschau::zoomSkalieren()
{
    // The box size comes from the zoom, the page image size and the viewport size in twips; an
    // invalid result keeps the previous size. The box position is unchanged.
    const QSize box = Vorschaugeometrie::BoxGroesse(ZoomWert(), m_bericht.SeitenbildBreite(),
                                                    m_bericht.SeitenbildHoehe(), tw(pctPreviewTop->width()),
                                                    tw(pctPreviewTop->height()));
    if (box.isValid())
        m_box.setSize(box);
    // Box and shadow always have the same size; the scroll bars are then recomputed for the new
    // box.
    pctPreviewWhite->setGeometry(px(m_box.x()), px(m_box.y()), px(m_box.width()), px(m_box.height()));
    pctPreviewBlack->setGeometry(px(m_schatten.x()), px(m_schatten.y()), px(m_box.width()), px(m_box.height()));
    pctPreviewWhite->update();
    pctPreviewBlack->update();
    pctPreviewTop_Resize();
}

void frmDruckvorschau::pctPreviewTop_Resize()
{
    // Each axis gets its bar only when Bereich enables it; the range stays 0..100 and the value
    // goes as it is to BoxPosition. A single step of at least 1 keeps arrows and the wheel moving.
    const auto h = Vorschaugeometrie::Bereich(m_box.width(), tw(pctPreviewTop->width()));
    HScrollBar->setEnabled(h.enabled);
    if (h.enabled) {
        HScrollBar->setRange(0, 100);
        HScrollBar->setPageStep(h.largeChange);
        HScrollBar->setSingleStep(std::max(1, h.smallChange));
    }
    const auto v = Vorschaugeometrie::Bereich(m_box.height(), tw(pctPreviewTop->height()));
    VScrollbar->setEnabled(v.enabled);
    if (v.enabled) {
        VScrollbar->setRange(0, 100);
        VScrollbar->setPageStep(v.largeChange);
        VScrollbar->setSingleStep(std::max(1, v.smallChange));
    }
}

void frmDruckvorschau::scrollen()
{
    // The sender tells which bar moved, so only that axis of box and shadow changes; for example
    // box x 360 puts the shadow at 420.
    if (sender() == HScrollBar) {
        m_box.moveLeft(Vorschaugeometrie::BoxPosition(m_box.width(), tw(pctPreviewTop->width()), HScrollBar->value()));
        m_schatten.setX(m_box.x() + 60);
    } else {
        m_box.moveTop(Vorschaugeometrie::BoxPosition(m_box.height(), tw(pctPreviewTop->height()), VScrollbar->value()));
        m_schatten.setY(m_box.y() + 60);
    }
    pctPreviewWhite->move(px(m_box.x()), px(m_box.y()));
    pctPreviewBlack->move(px(m_schatten.x()), px(m_schatten.y()));
}

void frmDruckvorschau::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The layout is skipped while minimized, so the controls keep their places for the restore.
    if (isMinimized())
        return;
    // With 875 x 626 and bars and status bar 17 high: the vertical bar sits at x 858 and is 536
    // high, the horizontal bar sits at y 592 and is 858 wide, and the viewport becomes 858 x 536.
    const int W = width(), H = height();
    const int sb = StatusBar1->height();
    StatusBar1->setGeometry(0, H - sb, W, sb);
    const int vbW = VScrollbar->width();
    VScrollbar->setGeometry(W - vbW, pctPreviewTop->y(), vbW, std::max(0, H - HScrollBar->height() - pctPreviewTop->y() - sb));
    const int hbH = HScrollBar->height();
    HScrollBar->setGeometry(pctPreviewTop->x(), H - hbH - sb, std::max(0, W - vbW - pctPreviewTop->x()), hbH);
    // Resizing the viewport raises its Resize event, which the filter turns into new scroll
    // ranges.
    pctPreviewTop->resize(HScrollBar->width(), VScrollbar->height());
    // A negative zoom value redraws the current page after each resize; the fixed percentages keep
    // their box size.
    if (isVisible() && ZoomWert() < 0)
        m_bericht.DrawPreview(m_bericht.AktuelleSeite);
}

void frmDruckvorschau::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    m_bericht.SetSichtbar(true);
}

void frmDruckvorschau::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    m_bericht.SetSichtbar(false);
}

// The mouse wheel over the page or the viewport moves the page as the scroll bars
// do (the vertical wheel the vertical bar, a sideways wheel the horizontal one), by
// the desktop's lines per notch in the bar's small steps. At the bottom of a page a
// further notch down shows the next page from its top, at the top of a page a further
// notch up the previous page from its bottom; the same when the page fits the viewport
// and the bar is off.
void frmDruckvorschau::radGedreht(QWheelEvent *e)
{
    const QPoint d = e->angleDelta();
    // The dominant axis picks the bar; one notch is 120 in angleDelta.
    const bool waagerecht = std::abs(d.x()) > std::abs(d.y());
    QScrollBar *bar = waagerecht ? HScrollBar : VScrollbar;
    const int delta = -(waagerecht ? d.x() : d.y());   // > 0: down or to the right
    if (delta == 0)
        return;
    const bool vor = delta > 0;
    // A change of direction drops the carried fraction and the turn collected at the edge.
    if ((m_radSchritte > 0) != vor)
        m_radSchritte = 0;
    if ((m_radAmRand > 0) != vor)
        m_radAmRand = 0;

    const bool kannScrollen = bar->isEnabled() && (vor ? bar->value() < bar->maximum() : bar->value() > bar->minimum());
    if (kannScrollen) {
        m_radAmRand = 0;
        // For example, with 3 lines, a single step of 2 and delta 30, the first event carries 1.5
        // and moves 1; the next reaches 2.0 and moves 2. The cast truncates toward zero, so -1.5
        // moves -1 and carries -0.5.
        m_radSchritte += QApplication::wheelScrollLines() * bar->singleStep() * delta / 120.0;
        const int schritte = static_cast<int>(m_radSchritte);
        m_radSchritte -= schritte;
        if (schritte != 0)
            bar->setValue(std::clamp(bar->value() + schritte, bar->minimum(), bar->maximum()));
        return;
    }
    m_radSchritte = 0;
    // A sideways wheel at the edge never changes pages.
    if (waagerecht)
        return;
    m_radAmRand += delta;
    // A full notch must be collected at the edge, so small touch-pad movements do not flip pages.
    if (std::abs(m_radAmRand) < 120)
        return;
    m_radAmRand = 0;
    if (vor && m_bericht.AktuelleSeite < m_bericht.AnzahlSeiten) {
        cmdSeite_Next_Click();
        // setValue fires scrollen, which moves the box to that end of the new page.
        if (VScrollbar->isEnabled())
            VScrollbar->setValue(VScrollbar->minimum());
    } else if (!vor && m_bericht.AktuelleSeite > 1) {
        cmdSeite_Back_Click();
        if (VScrollbar->isEnabled())
            VScrollbar->setValue(VScrollbar->maximum());
    }
}

bool frmDruckvorschau::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is handled here and still passed on to the default filter.
    if (watched == pctPreviewTop && event->type() == QEvent::Resize)
        pctPreviewTop_Resize();
    // Wheel turns over the page and its shadow reach the viewport unhandled.
    if (watched == pctPreviewTop && event->type() == QEvent::Wheel) {
        radGedreht(static_cast<QWheelEvent *>(event));
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
