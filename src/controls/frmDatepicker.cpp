/*
 * Builds a frameless tool-window month calendar with six rows of seven day labels, a month and
 * year band, navigation buttons and a today line; the date rules live in KalenderLogik as free
 * functions. One shared window lives in s_instance. Instance creates it on demand, and Init binds
 * it to a caller, a pick-up widget and a month menu, then draws the selected month. Clicks reach
 * the window through the eventFilter installed on its labels and panels. Each navigation step
 * changes m_selected and calls DrawKalender, which recaptions and recolours the fixed labels and
 * moves the selection and today marks. Picking a day or today hands the date to the caller, and
 * losing activation hides the window through Form_Ausblenden.
 */
#include "frmDatepicker.h"

#include "DatePicker.h"
#include "DomainObjects.h"
#include "clsFeiertage.h"
#include "Objects.h"
#include "clsData.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QToolButton>

// ---------------------------------------------------------------------------
// KalenderLogik
// ---------------------------------------------------------------------------

namespace KalenderLogik {

// A value with the top bit set names a system colour by its low byte and maps to the active
// palette role listed below, with unknown indices falling back to Window. Any other value holds
// red, green and blue in its lowest three bytes, lowest byte first.
QColor OleFarbe(quint32 ole, const QPalette &palette)
{
    if (ole & 0x80000000u) {
        QPalette::ColorRole role = QPalette::Window;
        switch (ole & 0xFFu) {
        case 0: role = QPalette::Button; break;            // scroll bar
        case 1: role = QPalette::Window; break;            // desktop
        case 2: role = QPalette::Highlight; break;         // active caption
        case 3: role = QPalette::Mid; break;               // inactive caption
        case 4: role = QPalette::Window; break;            // menu bar
        case 5: role = QPalette::Base; break;              // window background
        case 6: role = QPalette::Shadow; break;            // window frame
        case 7: role = QPalette::WindowText; break;        // menu text
        case 8: role = QPalette::Text; break;              // window text
        case 9: role = QPalette::HighlightedText; break;   // caption text
        case 10: role = QPalette::Mid; break;              // active border
        case 11: role = QPalette::Mid; break;              // inactive border
        case 12: role = QPalette::Dark; break;             // application workspace
        case 13: role = QPalette::Highlight; break;
        case 14: role = QPalette::HighlightedText; break;
        case 15: role = QPalette::Button; break;           // button face
        case 16: role = QPalette::Dark; break;             // button shadow
        case 17: return palette.color(QPalette::Disabled, QPalette::Text);   // grey text
        case 18: role = QPalette::ButtonText; break;
        case 19: return palette.color(QPalette::Inactive, QPalette::HighlightedText);
        case 20: role = QPalette::Light; break;            // 3D highlight
        case 21: role = QPalette::Shadow; break;           // 3D dark shadow
        case 22: role = QPalette::Midlight; break;         // 3D light
        case 23: role = QPalette::ToolTipText; break;
        case 24: role = QPalette::ToolTipBase; break;
        default: break;
        }
        return palette.color(QPalette::Active, role);
    }
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}

// The grid always starts on a Monday and always shows at least one day of the previous month. A
// month starting on a Wednesday (wt = 3) starts two days earlier; one starting on a Monday starts
// a full week earlier.
QDate GridStart(const QDate &Datum)
{
    if (!Datum.isValid())
        return QDate();
    const QDate erster(Datum.year(), Datum.month(), 1);
    const int wt = erster.dayOfWeek();   // Monday 1 .. Sunday 7
    return wt == 1 ? erster.addDays(-7) : erster.addDays(-(wt - 1));
}

// Cells are numbered 1 to AnzahlZellen row by row, so columns 6 and 7 are Saturday and Sunday.
// Colours apply in rising priority: grey, black for the selected month, red for weekend columns
// when Wochenende is set, and blue for any date whose lookup returns a non-empty text, which also
// becomes the tooltip. An invalid selected date yields no cells.
QVector<Zelle> Zellen(const QDate &Ausgewaehlt, const QDate &Heute, bool Wochenende, bool Feiertage,
                      const FeiertagLookup &Lookup)
{
    QVector<Zelle> zellen;
    const QDate start = GridStart(Ausgewaehlt);
    if (!start.isValid())
        return zellen;
    zellen.reserve(AnzahlZellen);
    for (int n = 1; n <= AnzahlZellen; ++n) {
        const int spalte = (n - 1) % 7 + 1;
        Zelle z;
        z.Datum = start.addDays(n - 1);
        z.Caption = QString::number(z.Datum.day());
        z.Farbe = FarbeGrau;
        // Only the month number is compared; the grid spans only a few weeks, so no cell from
        // another year can share it.
        if (z.Datum.month() == Ausgewaehlt.month())
            z.Farbe = FarbeSchwarz;
        if (Wochenende && (spalte == 6 || spalte == 7))
            z.Farbe = FarbeRot;
        if (Feiertage) {
            z.ToolTip = Lookup ? Lookup(z.Datum) : QString();
            if (!z.ToolTip.isEmpty())
                z.Farbe = FarbeBlau;
        }
        z.Heute = z.Datum == Heute;
        z.Ausgewaehlt = z.Datum == Ausgewaehlt;
        zellen.append(z);
    }
    return zellen;
}

QDate MonatSchritt(const QDate &Datum, int Monate)
{
    return Datum.addMonths(Monate);   // clamps to the last day of a shorter month
}

QDate JahrSchritt(const QDate &Datum, int Jahre)
{
    return Datum.addYears(Jahre);     // 29 February becomes 28 February
}

QDate MonatWahl(const QDate &Datum, int Index)
{
    if (!Datum.isValid() || Index < 1 || Index > 12)
        return Datum;
    const QDate erster(Datum.year(), Index, 1);
    return QDate(Datum.year(), Index, qMin(Datum.day(), erster.daysInMonth()));
}

QString MonatName(int Monat)
{
    return QLocale(QLocale::German, QLocale::Germany).monthName(Monat, QLocale::LongFormat);
}

QStringList WochentagKurz()
{
    return {QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
            QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};
}

// Draws four lines that grow by one pixel each way from tip to base. For LeftArrow, column i runs
// from row 3 - i to 3 + i, giving one pixel at x = 0 and seven at x = 3 in a 4 x 7 pixmap. Any
// direction other than left, right or up draws the downward arrow.
QIcon Dreieck(Qt::ArrowType Richtung)
{
    const bool waagrecht = Richtung == Qt::LeftArrow || Richtung == Qt::RightArrow;
    QPixmap pm(waagrecht ? QSize(4, 7) : QSize(7, 4));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    for (int i = 0; i < 4; ++i) {
        // i = 0 is the tip, i = 3 the base of 7 pixels
        switch (Richtung) {
        case Qt::LeftArrow: p.drawLine(i, 3 - i, i, 3 + i); break;
        case Qt::RightArrow: p.drawLine(3 - i, 3 - i, 3 - i, 3 + i); break;
        case Qt::UpArrow: p.drawLine(3 - i, i, 3 + i, i); break;
        default: p.drawLine(3 - i, 3 - i, 3 + i, 3 - i); break;
        }
    }
    p.end();
    return QIcon(pm);
}

} // namespace KalenderLogik

// ---------------------------------------------------------------------------
// frmDatepicker
// ---------------------------------------------------------------------------

namespace {

// Converts design units to pixels at 15 units per pixel, rounding: 2625 gives 175 and 60 gives 4.
int px(double twips) { return qRound(twips / 15.0); }

// These function-local statics start empty. An empty lookup makes DrawKalender use the
// program-wide holiday object, and an empty today function makes Heute use the system date.
KalenderLogik::FeiertagLookup &lookupFunktion()
{
    static KalenderLogik::FeiertagLookup f;
    return f;
}

std::function<QDate()> &heuteFunktion()
{
    static std::function<QDate()> f;
    return f;
}

// An ellipse on a transparent ground: filled (the selected day) or outlined (today).
class Ellipse : public QWidget {
public:
    Ellipse(QWidget *parent, const QColor &farbe, bool gefuellt)
        : QWidget(parent), m_farbe(farbe), m_gefuellt(gefuellt)
    {
        // Mouse events pass through the mark, so a click on a marked day still reaches the widgets
        // underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_gefuellt) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_farbe);
            // The half-pixel inset keeps the antialiased edge inside the widget's rectangle.
            p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        } else {
            p.setPen(QPen(m_farbe, 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

private:
    QColor m_farbe;
    bool m_gefuellt;
};

// "MS Sans Serif" 8.25, the window's font. Where that face is missing, Arial comes
// closest in width; the usual fallback (DejaVu Sans) is so wide that a long month
// name pushes the year buttons onto the next-month button.
QFont schriftbild(bool fett)
{
    const QString ms = QStringLiteral("MS Sans Serif");
    QFont f(QFontDatabase::hasFamily(ms) ? ms : QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(fett);
    return f;
}

void setzeTextFarbe(QLabel *l, quint32 ole)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, KalenderLogik::OleFarbe(ole, pal));
    l->setPalette(pal);
}

} // namespace

QPointer<frmDatepicker> frmDatepicker::s_instance;

// s_instance is a QPointer, so once the window is destroyed it reads null and the next call builds
// a new window.
frmDatepicker *frmDatepicker::Instance()
{
    if (!s_instance)
        s_instance = new frmDatepicker();
    return s_instance;
}

frmDatepicker *frmDatepicker::Loaded()
{
    return s_instance;
}

void frmDatepicker::Unload()
{
    if (!s_instance)
        return;
    frmDatepicker *w = s_instance;
    // Cleared first, so that a call to Instance before the deferred deletion builds a new window
    // instead of returning this one.
    s_instance = nullptr;
    w->m_timer1.stop();
    w->Form_Ausblenden();
    // Later, since the unload may come from inside one of the window's own handlers
    // (a picked day whose Change handler closes the host window).
    w->deleteLater();
}

void frmDatepicker::SetFeiertagLookup(KalenderLogik::FeiertagLookup Lookup)
{
    lookupFunktion() = std::move(Lookup);
}

void frmDatepicker::SetHeuteFunktion(std::function<QDate()> Heute)
{
    heuteFunktion() = std::move(Heute);
}

QDate frmDatepicker::Heute()
{
    return heuteFunktion() ? heuteFunktion()() : QDate::currentDate();
}

QSize frmDatepicker::DesignGroesse()
{
    return QSize(px(2625), px(2625));
}

frmDatepicker::frmDatepicker(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmDatepicker"));
    setFont(schriftbild(false));
    resize(DesignGroesse());

    // Polls every 100 ms once the window has been activated; see Timer1_Timer.
    m_timer1.setInterval(100);
    connect(&m_timer1, &QTimer::timeout, this, &frmDatepicker::Timer1_Timer);

    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setAutoFillBackground(true);
    {
        QPalette pal = m_picture1->palette();
        pal.setColor(QPalette::Window, KalenderLogik::OleFarbe(KalenderLogik::FarbeWeiss, pal));
        pal.setColor(QPalette::WindowText, KalenderLogik::OleFarbe(KalenderLogik::SystemFensterText, pal));
        m_picture1->setPalette(pal);
    }
    // Provisional geometry; Layout at the end of the constructor stretches the panel over the
    // whole window.
    m_picture1->setGeometry(px(60), 0, px(2535), px(2595));
    m_picture1->installEventFilter(this);

    // Marks first, so that everything else lies in front of them.
    m_image3 = new Ellipse(m_picture1, QColor(192, 192, 192), true);
    m_image3->setObjectName(QStringLiteral("Image3"));
    m_image3->setGeometry(px(300), px(780), px(375), px(255));
    m_image3->hide();
    m_image2 = new Ellipse(m_picture1, QColor(255, 0, 0), false);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setGeometry(px(2040), px(2280), px(315), px(180));
    m_image2->hide();

    m_pctMonatJahr = new QWidget(m_picture1);
    m_pctMonatJahr->setObjectName(QStringLiteral("pctMonatJahr"));
    m_pctMonatJahr->setGeometry(0, 0, px(2415), px(435));
    m_pctMonatJahr->installEventFilter(this);

    // Creates an arrow button in the band. The icon size matches the pixmap that Dreieck draws for
    // that direction, and NoFocus keeps a click from moving keyboard focus onto the button.
    auto knopf = [this](const char *name, Qt::ArrowType pfeil, int l, int t, int w, int h) {
        auto *b = new QToolButton(m_pctMonatJahr);
        b->setObjectName(QLatin1String(name));
        b->setIcon(KalenderLogik::Dreieck(pfeil));
        b->setIconSize(pfeil == Qt::LeftArrow || pfeil == Qt::RightArrow ? QSize(4, 7) : QSize(7, 4));
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(px(l), px(t), px(w), px(h));
        return b;
    };
    m_cmdPrevDate = knopf("cmdPrevDate", Qt::LeftArrow, 60, 60, 315, 315);
    m_cmdNextDate = knopf("cmdNextDate", Qt::RightArrow, 2040, 60, 315, 315);
    m_cmdPrevYear = knopf("cmdPrevYear", Qt::UpArrow, 1820, 20, 195, 195);
    m_cmdNextYear = knopf("cmdNextYear", Qt::DownArrow, 1820, 220, 195, 195);
    // The year buttons appear only after a click on the year label.
    m_cmdPrevYear->hide();
    m_cmdNextYear->hide();
    connect(m_cmdPrevDate, &QToolButton::clicked, this, [this] { Schritt(-1, 0, false); });
    connect(m_cmdNextDate, &QToolButton::clicked, this, [this] { Schritt(1, 0, false); });
    // Year steps pass true so the year buttons stay visible for repeated clicks; month steps hide
    // them.
    connect(m_cmdPrevYear, &QToolButton::clicked, this, [this] { Schritt(0, -1, true); });
    connect(m_cmdNextYear, &QToolButton::clicked, this, [this] { Schritt(0, 1, true); });

    // Every label gets the window's event filter, which turns left-button releases on it into
    // clicks.
    auto label = [this](QWidget *parent, const char *name, int l, int t, bool fett) {
        auto *lbl = new QLabel(parent);
        lbl->setObjectName(QLatin1String(name));
        if (fett)
            lbl->setFont(schriftbild(true));
        lbl->move(px(l), px(t));
        lbl->installEventFilter(this);
        return lbl;
    };
    m_lblMonat = label(m_pctMonatJahr, "lblMonat", 960, 120, true);
    m_lblMonat->setAlignment(Qt::AlignCenter);
    m_lblJahr = label(m_pctMonatJahr, "lblJahr", 1700, 120, true);

    // Weekday headers and day cells, created once and only recaptioned later.
    const QStringList tage = KalenderLogik::WochentagKurz();
    // Slot 0 stays null so headers are indexed by column 1..7; m_tag and its companion vectors use
    // the same 1-based scheme.
    m_ueberschrift.fill(nullptr, 8);
    for (int i = 1; i <= 7; ++i) {
        // Header x positions step by 360 units per column: column 1 sits at 120 (8 pixels) and
        // column 7 at 2280 (152 pixels).
        QLabel *l = label(m_picture1, "lblUeberschrift", 360 * i - 240, 480, false);
        l->setObjectName(QStringLiteral("lblUeberschrift_%1").arg(i));
        l->setText(tage.at(i - 1));
        l->adjustSize();
        setzeTextFarbe(l, KalenderLogik::FarbeUeberschrift);
        m_ueberschrift[i] = l;
    }

    m_line1 = new QWidget(m_picture1);
    m_line1->setObjectName(QStringLiteral("Line1"));
    m_line1->setAutoFillBackground(true);
    m_line1->setGeometry(0, px(720), px(2820), 1);
    m_line2 = new QWidget(m_picture1);
    m_line2->setObjectName(QStringLiteral("Line2"));
    m_line2->setAutoFillBackground(true);
    m_line2->setGeometry(0, px(2160), px(2340), 1);
    for (QWidget *line : {m_line1, m_line2}) {
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, Qt::black);
        line->setPalette(pal);
    }

    m_tag.fill(nullptr, KalenderLogik::AnzahlZellen + 1);
    m_gezeichnet.fill(false, KalenderLogik::AnzahlZellen + 1);
    m_farbe.fill(KalenderLogik::FarbeSchwarz, KalenderLogik::AnzahlZellen + 1);
    // Day cells take their width and x from the headers so the columns line up. The height is
    // px(195) = 13 pixels or the font's line height, whichever is larger.
    const int zellBreite = m_ueberschrift[1]->width();
    const int zellHoehe = qMax(px(195), fontMetrics().height());
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const int n = 7 * (r - 1) + c;
            auto *l = new QLabel(m_picture1);
            l->setObjectName(QStringLiteral("lblTag_%1").arg(n));
            l->setAlignment(Qt::AlignCenter);
            l->setText(QString::number(n));
            // Row r sits at 230 r + 550 units, so row 1 is at 780, where Image3 was first placed.
            l->setGeometry(m_ueberschrift[c]->x(), px(230 * r + 550), zellBreite, zellHoehe);
            l->installEventFilter(this);
            m_tag[n] = l;
        }
    }

    m_image1 = new Ellipse(m_picture1, QColor(255, 0, 0), false);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(px(60), px(2280), px(315), px(180));

    m_lblHeute = label(m_picture1, "lblHeute", 480, 2280, true);
    m_lblHeute->setText(QStringLiteral("Heute: "));
    m_lblHeute->adjustSize();
    m_lblHeute2 = label(m_picture1, "lblHeute2", 1320, 2280, true);
    m_lblHeute2->move(m_lblHeute->x() + m_lblHeute->width(), m_lblHeute->y());
    m_lblHeute2->setText(Heute().toString(QStringLiteral("dd.MM.yyyy")));
    m_lblHeute2->adjustSize();

    // Lowered again after all labels exist, so the filled selection mark stays behind every day
    // number.
    m_image3->lower();
    Layout();
}

frmDatepicker::~frmDatepicker()
{
    // Clears the registration only while this window still holds it, so a newer instance is left
    // untouched.
    if (s_instance == this)
        s_instance = nullptr;
}

QLabel *frmDatepicker::lblTag(int n) const
{
    // Out-of-range indices, including 0, return nullptr instead of indexing the vector.
    return n >= 1 && n <= KalenderLogik::AnzahlZellen ? m_tag[n] : nullptr;
}

QLabel *frmDatepicker::lblUeberschrift(int n) const
{
    return n >= 1 && n <= 7 ? m_ueberschrift[n] : nullptr;
}

DatePicker *frmDatepicker::Caller() const
{
    return m_caller;
}

quint32 frmDatepicker::TagFarbe(int n) const
{
    return n >= 1 && n <= KalenderLogik::AnzahlZellen ? m_farbe[n] : 0;
}

void frmDatepicker::Layout()
{
    // Recomputed from the current window size: the panel, both rules and the band take the full
    // width.
    m_picture1->setGeometry(0, 0, width(), height());
    m_line1->setGeometry(0, m_line1->y(), width(), 1);
    m_line2->setGeometry(0, m_line2->y(), width(), 1);
    m_pctMonatJahr->setGeometry(0, 0, m_picture1->width(), m_pctMonatJahr->height());

    const int band = m_pctMonatJahr->height();
    // The previous-month button is centred vertically in the band and given the same margin from
    // the left; with a band of px(435) = 29 and a button of px(315) = 21, both come to 4. The
    // next-month button mirrors it from the right edge, and the year buttons sit px(20) to its
    // left.
    const int top = (band - m_cmdPrevDate->height()) / 2;
    m_cmdPrevDate->move(top, top);
    m_cmdNextDate->move(m_pctMonatJahr->width() - m_cmdNextDate->width() - m_cmdPrevDate->x(),
                        (band - m_cmdNextDate->height()) / 2);
    for (QToolButton *b : {m_cmdPrevYear, m_cmdNextYear})
        b->move(m_cmdNextDate->x() - b->width() - px(20), b->y());
}

void frmDatepicker::Init(const QDate &MyUseDate, QWidget *MyPickUpButton, QMenu *MyUseMenu,
                         DatePicker *MyCaller, bool ShowWochenende, bool ShowFeiertage)
{
    m_pickUp = MyPickUpButton;
    m_menu = MyUseMenu;
    m_caller = MyCaller;
    m_wochenende = ShowWochenende;
    m_feiertage = ShowFeiertage;
    if (m_pickUp) {
        m_pickUp->show();
        m_pickUp->raise();
    }
    // An invalid date opens the calendar on today.
    m_selected = MyUseDate.isValid() ? MyUseDate : Heute();
    Layout();
    DrawKalender();
}

void frmDatepicker::DrawKalender()
{
    // With the program-wide holiday object, the 42 lookups share one connection.
    const bool standardLookup = m_feiertage && !lookupFunktion();
    // Connect is called only when the built-in lookup will be used, and the Disconnect at the end
    // is paired with it through db.
    clsData *db = standardLookup ? ObjData : nullptr;
    if (db)
        db->Connect();

    m_lblMonat->setText(KalenderLogik::MonatName(m_selected.month()));
    m_lblMonat->adjustSize();
    m_lblJahr->setText(QString::number(m_selected.year()));
    m_lblJahr->adjustSize();
    // Month and year are centred as one group with px(60) = 4 pixels between them, then the group
    // is shifted a further 4 pixels left.
    const int w = m_lblMonat->width() + px(60) + m_lblJahr->width();
    m_lblMonat->move(m_pctMonatJahr->width() / 2 - w / 2 - px(60), m_lblMonat->y());
    m_lblJahr->move(m_lblMonat->x() + m_lblMonat->width() + px(60), m_lblJahr->y());

    KalenderLogik::FeiertagLookup lookup = lookupFunktion();
    if (!lookup) {
        lookup = [](const QDate &d) -> QString {
            return ObjFeiertage ? ObjFeiertage->IsFeiertag(d) : QString();
        };
    }
    const QDate heute = Heute();
    const QVector<KalenderLogik::Zelle> zellen =
        KalenderLogik::Zellen(m_selected, heute, m_wochenende, m_feiertage, lookup);
    // Kept so that ZelleClick can turn a cell number back into a date without rebuilding the
    // cells.
    m_gridStart = KalenderLogik::GridStart(m_selected);

    // The today mark is hidden here and shown again only when today falls inside the new grid. The
    // selection mark needs no hiding, because the selected date always lies in its own grid.
    m_image2->hide();
    for (int n = 1; n <= zellen.size(); ++n) {
        const KalenderLogik::Zelle &z = zellen.at(n - 1);
        QLabel *l = m_tag[n];
        l->setText(z.Caption);
        // Marks the cell as filled, which ZelleClick checks before accepting a click.
        m_gezeichnet[n] = true;
        l->setToolTip(z.ToolTip);
        m_farbe[n] = z.Farbe;
        setzeTextFarbe(l, z.Farbe);
        if (z.Heute)
            MarkeAufZelle(m_image2, n, -px(60), 0);
        if (z.Ausgewaehlt) {
            MarkeAufZelle(m_image3, n, -px(70), -px(30));
            m_image3->lower();
        }
    }

    if (db)
        db->Disconnect();
}

void frmDatepicker::MarkeAufZelle(QWidget *mark, int n, int dx, int dy)
{
    QLabel *l = m_tag[n];
    mark->move(l->x() + dx, l->y() + dy);
    mark->show();
}

void frmDatepicker::HideYearButtons()
{
    m_cmdPrevYear->hide();
    m_cmdNextYear->hide();
}

void frmDatepicker::Schritt(int monate, int jahre, bool jahrKnoepfeBleiben)
{
    if (!jahrKnoepfeBleiben)
        HideYearButtons();
    if (monate)
        m_selected = KalenderLogik::MonatSchritt(m_selected, monate);
    if (jahre)
        m_selected = KalenderLogik::JahrSchritt(m_selected, jahre);
    DrawKalender();
}

void frmDatepicker::MenuClick(int Index)
{
    if (Index < 1 || Index > 12)
        return;
    m_selected = KalenderLogik::MonatWahl(m_selected, Index);
    DrawKalender();
}

void frmDatepicker::ZelleClick(int n)
{
    HideYearButtons();
    // QVector::value returns false for indices outside the vector, so unknown cell numbers are
    // ignored.
    if (!m_gezeichnet.value(n))
        return;
    // Cell n is n - 1 days after the grid start, matching the order in which Zellen built the
    // cells.
    m_selected = m_gridStart.addDays(n - 1);
    MarkeAufZelle(m_image3, n, -px(70), -px(30));
    m_image3->lower();
    if (m_caller)
        m_caller->SetDate(m_selected);    // writes the text and closes the calendar
    else
        Form_Ausblenden();
}

void frmDatepicker::LblHeute2Click()
{
    HideYearButtons();
    m_selected = Heute();
    DrawKalender();
    if (m_caller)
        m_caller->SetDate(m_selected);
    else
        Form_Ausblenden();
}

void frmDatepicker::LblJahrClick()
{
    // The year label moves with every month name, so the year buttons are placed beside it at
    // click time rather than in Layout.
    const int left = m_lblJahr->x() + m_lblJahr->width() + px(60);
    m_cmdPrevYear->move(left, px(20));
    m_cmdNextYear->move(left, px(220));
    m_cmdPrevYear->show();
    m_cmdNextYear->show();
}

void frmDatepicker::LblMonatClick()
{
    HideYearButtons();
    if (m_menu)
        m_menu->popup(QCursor::pos());
}

void frmDatepicker::Form_Ausblenden()
{
    // The caller is told of the closing only while the window is visible, and the references are
    // dropped afterwards, so a second call in a row notifies no one.
    if (m_caller && isVisible())
        m_caller->KalenderGeschlossen();
    hide();
    if (m_pickUp)
        m_pickUp->hide();
    m_pickUp = nullptr;
    m_menu = nullptr;
    m_caller = nullptr;
    m_timer1.stop();
}

void frmDatepicker::Timer1_Timer()
{
    // Runs only while the window is shown. It re-enables the window if something disabled it and
    // closes the window as soon as another window becomes active.
    if (!isVisible())
        return;
    if (!isEnabled())
        setEnabled(true);
    if (QApplication::activeWindow() != this) {
        m_timer1.stop();
        Form_Ausblenden();
    }
}

bool frmDatepicker::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        // Activation starts the polling timer; deactivation closes the calendar at once.
        m_timer1.start();
        break;
    case QEvent::WindowDeactivate:
        Form_Ausblenden();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void frmDatepicker::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Layout runs on every resize so that the buttons and rules follow the new width.
    Layout();
}

bool frmDatepicker::eventFilter(QObject *watched, QEvent *e)
{
    // Only a left-button release inside the watched widget counts as a click, so pressing and then
    // dragging off a label cancels it.
    if (e->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, e);
    auto *me = static_cast<QMouseEvent *>(e);
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || me->button() != Qt::LeftButton || !w->rect().contains(me->position().toPoint()))
        return QWidget::eventFilter(watched, e);

    if (watched == m_lblJahr) {
        LblJahrClick();
    } else if (watched == m_lblMonat) {
        LblMonatClick();
    } else if (watched == m_lblHeute2) {
        LblHeute2Click();
    } else {
        // indexOf gives -1 for widgets that are not day labels, and slot 0 is null, so n >= 1
        // means a real day cell.
        const int n = m_tag.indexOf(static_cast<QLabel *>(w));
        if (n >= 1)
            ZelleClick(n);
        else
            HideYearButtons();   // "Heute: ", a header, the band, the ground
    }
    return true;   // handled here; the parents must not see it as a click of their own
}
