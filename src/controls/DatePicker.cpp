/*
 * Builds the date entry control from a border-less text box and tool buttons, turns its children's
 * events into this control's signals, and loads and saves its settings. The constructor creates
 * the children at twip positions, connects their signals, installs the key filter and then this
 * object's event filter, and loads the shared calendar hidden; the destructor unloads it. Layout()
 * places the visible buttons from the right edge and gives the remaining width to the text box; it
 * runs after construction, on resize, on show, when a button's visibility changes and after the
 * settings are read. A click on the pick-up button opens the calendar unless the event filter
 * marked the press as one that closes it, using the open state and the time and place of the last
 * close reported through KalenderGeschlossen(). ReadProperties() restores the saved settings in a
 * fixed order and stops at the first value it cannot read.
 */
#include "DatePicker.h"

#include "KeyFilter.h"
#include "frmDatepicker.h"
#include "modCheckValues.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

namespace {

// Local twip scale: 1155 twips give qRound(77.0) = 77 pixels and 315 twips give 21.
constexpr int TwipsProPixel = 15;

// Reads a flag of the saved settings; false when the value is no flag.
bool leseFlag(const QVariant &v, bool *out)
{
    // Returns true and sets *out only when the value can be read as a flag; otherwise *out is left
    // untouched.
    if (v.typeId() == QMetaType::Bool) {
        *out = v.toBool();
        return true;
    }
    // Any nonzero integer counts as true, so -1 reads like 1.
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::UInt) {
        *out = v.toLongLong() != 0;
        return true;
    }
    // Text compares after trimming and lower-casing, so " WAHR " reads as true; "-1" is accepted
    // as true, and any other text is no flag.
    const QString s = v.toString().trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("wahr") || s == QLatin1String("1")
        || s == QLatin1String("-1")) {
        *out = true;
        return true;
    }
    if (s == QLatin1String("false") || s == QLatin1String("falsch") || s == QLatin1String("0")) {
        *out = false;
        return true;
    }
    return false;
}

// Linear search with a case-insensitive key compare, so "locked" finds "Locked"; if two keys
// differ only in case, the first in the map's key order wins. *gefunden separates a missing key
// from a stored null value.
QVariant wert(const QVariantMap &props, const QString &key, bool *gefunden)
{
    for (auto it = props.cbegin(); it != props.cend(); ++it) {
        if (it.key().compare(key, Qt::CaseInsensitive) == 0) {
            *gefunden = true;
            return it.value();
        }
    }
    *gefunden = false;
    return QVariant();
}

// Packs Qt buttons into the mask that the mouse signals carry: left 1, right 2, middle 4, so left
// and right held together give 3; other buttons are dropped.
int vbButton(Qt::MouseButtons b)
{
    int r = 0;
    if (b & Qt::LeftButton)
        r |= 1;
    if (b & Qt::RightButton)
        r |= 2;
    if (b & Qt::MiddleButton)
        r |= 4;
    return r;
}

} // namespace

DatePicker::DatePicker(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DatePicker"));
    // Resizes to the hint (141 × 23 pixels) before the children exist, so Layout() at the end of
    // the constructor works with that size.
    resize(sizeHint());

    m_txtDatum = new QLineEdit(this);
    m_txtDatum->setObjectName(QStringLiteral("txtDatum"));
    m_txtDatum->setFrame(false);
    // Starting geometry of 77 × 21 pixels, replaced by Layout() later in the constructor.
    m_txtDatum->setGeometry(0, 0, qRound(1155.0 / TwipsProPixel), qRound(315.0 / TwipsProPixel));

    // Makes one 21-pixel-square arrow button; left is in twips, so 1200, 1500 and 1800 give x =
    // 80, 100 and 120. Layout() replaces these positions.
    auto knopf = [this](const char *name, Qt::ArrowType pfeil, int left) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(KalenderLogik::Dreieck(pfeil));
        b->setIconSize(pfeil == Qt::DownArrow ? QSize(7, 4) : QSize(4, 7));
        b->setFocusPolicy(Qt::StrongFocus);
        b->setGeometry(qRound(left / 15.0), 0, 21, 21);
        return b;
    };
    m_cmdPrevDate = knopf("cmdPrevDate", Qt::LeftArrow, 1200);
    m_cmdNextDate = knopf("cmdNextDate", Qt::RightArrow, 1500);
    m_cmdPickup = knopf("cmdPickup", Qt::DownArrow, 1800);
    // image1 is a hidden copy of the pick-up arrow without focus; Layout() keeps it on the pick-up
    // button's geometry and raised above it, and it is handed to the calendar when that opens.
    m_image1 = knopf("image1", Qt::DownArrow, 2160);
    m_image1->setFocusPolicy(Qt::NoFocus);
    m_image1->hide();

    m_mnuMonate = new QMenu(this);
    m_mnuMonate->setObjectName(QStringLiteral("mnuMonate"));
    // One action per month, 1 to 12; a choice is passed only to a loaded calendar and does nothing
    // when none is loaded.
    for (int i = 1; i <= 12; ++i) {
        QAction *a = m_mnuMonate->addAction(KalenderLogik::MonatName(i));
        a->setObjectName(QStringLiteral("mnuMonat_%1").arg(i));
        connect(a, &QAction::triggered, this, [i] {
            if (frmDatepicker *k = frmDatepicker::Loaded())
                k->MenuClick(i);
        });
    }

    // textChanged also fires on setText, so SetDate and the day steps raise Change as well as
    // typing does.
    connect(m_txtDatum, &QLineEdit::textChanged, this, [this] { emit Change(); });
    connect(m_cmdPrevDate, &QToolButton::clicked, this, [this] { Tagesschritt(-1, m_cmdPrevDate); });
    connect(m_cmdNextDate, &QToolButton::clicked, this, [this] { Tagesschritt(1, m_cmdNextDate); });
    // The pick-up button either only closes the calendar, when the event filter marked the press
    // as closing, or calls ShowKalender, which itself closes a calendar that is still visible.
    connect(m_cmdPickup, &QToolButton::clicked, this, [this] {
        if (m_klickSchliesst) {
            // With a window manager the press on this button takes the activation
            // from the open calendar, which closes it; the click must not open it
            // again.
            m_klickSchliesst = false;
            if (frmDatepicker *k = frmDatepicker::Loaded(); k && k->isVisible())
                k->Form_Ausblenden();
        } else {
            ShowKalender();
        }
        // Click is raised for the pick-up button whether the click opened or closed the calendar.
        emit Click(m_cmdPickup);
    });
    // Application-wide focus tracking feeds FocusChanged, which closes the calendar and raises
    // LostFocus.
    connect(qApp, &QApplication::focusChanged, this, &DatePicker::FocusChanged);

    // The key filter goes first, so that the event filter below (installed later,
    // hence called earlier) raises KeyDown before the filter raises KeyPress.
    KeyFilter::Install(m_txtDatum, [this](int k) { return TextKeyPress(k); });
    // Mouse tracking lets moves without a held button reach the event filter, which raises
    // MouseMove for them as well.
    for (QWidget *w : {static_cast<QWidget *>(m_txtDatum), static_cast<QWidget *>(m_cmdPrevDate),
                       static_cast<QWidget *>(m_cmdNextDate), static_cast<QWidget *>(m_cmdPickup)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    // ApplyDefaults runs before Layout so that the visibility flags are set when the buttons are
    // placed.
    ApplyDefaults();
    Layout();
    frmDatepicker::Instance();   // load the shared calendar, hidden
}

DatePicker::~DatePicker()
{
    // The children go in ~QWidget, which may move the focus; this object must no
    // longer hear of it by then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Pairs with the frmDatepicker::Instance() call of the constructor.
    frmDatepicker::Unload();
}

void DatePicker::ApplyDefaults()
{
    m_txtDatum->clear();
    // The back colour is the system window-background entry resolved against the text box's
    // palette, and setBackColor applies it to both palettes.
    m_backColor = KalenderLogik::OleFarbe(KalenderLogik::SystemFensterHintergrund, m_txtDatum->palette());
    setBackColor(m_backColor);
    // Locked mirrors the text box's read-only state instead of forcing a value.
    m_locked = m_txtDatum->isReadOnly();
    m_prevNextVisible = m_pickUpVisible = m_wochenende = m_feiertage = true;
}

QSize DatePicker::sizeHint() const
{
    return QSize(qRound(2115.0 / TwipsProPixel), qRound(345.0 / TwipsProPixel));
}

QString DatePicker::Text() const
{
    return m_txtDatum->text();
}

void DatePicker::setText(const QString &Text)
{
    m_txtDatum->setText(Text);
}

QFont DatePicker::Font() const
{
    // Until setFont or the saved settings supply a font, the widget's inherited font is returned.
    return m_fontSet ? m_font : QWidget::font();
}

void DatePicker::setFont(const QFont &Font)
{
    // setFont reports PropertyChanged; UebernimmFont on its own, as ReadProperties uses it,
    // applies the same font without that signal.
    UebernimmFont(Font);
    emit PropertyChanged(QStringLiteral("Font"));
}

void DatePicker::UebernimmFont(const QFont &Font)
{
    m_font = Font;
    m_fontSet = true;
    QWidget::setFont(Font);
    m_txtDatum->setFont(Font);
}

void DatePicker::setPickUpButtonIsVisible(bool v)
{
    m_pickUpVisible = v;
    Layout();
}

void DatePicker::setPrevNextDayButtonsIsVisible(bool v)
{
    m_prevNextVisible = v;
    Layout();
}

void DatePicker::setLocked(bool v)
{
    // Locking disables all three buttons but leaves the text box enabled and only read-only.
    m_locked = v;
    m_txtDatum->setReadOnly(v);
    m_cmdPrevDate->setEnabled(!v);
    m_cmdNextDate->setEnabled(!v);
    m_cmdPickup->setEnabled(!v);
}

void DatePicker::setBackColor(const QColor &c)
{
    // Colours the text box's Base role and this widget's Window role; autoFillBackground makes the
    // window colour fill the area the children leave free.
    m_backColor = c;
    QPalette pal = m_txtDatum->palette();
    pal.setColor(QPalette::Base, c);
    m_txtDatum->setPalette(pal);
    QPalette own = palette();
    own.setColor(QPalette::Window, c);
    setPalette(own);
    setAutoFillBackground(true);
}

void DatePicker::Layout()
{
    // Buttons are placed from right to left, each H pixels square, where H is the control's
    // height. At 141 × 23 the pick-up button takes x = 118, next-day 95 and previous-day 72, so x
    // ends at 72.
    const int W = width();
    const int H = height();
    int x = W;
    if (m_pickUpVisible) {
        m_cmdPickup->setGeometry(x - H, 0, H, H);
        m_cmdPickup->show();
        x -= m_cmdPickup->width();
        // image1 follows the pick-up button's geometry and stays raised over it.
        m_image1->setGeometry(m_cmdPickup->geometry());
        m_image1->raise();
    } else {
        m_cmdPickup->hide();
    }
    if (m_prevNextVisible) {
        m_cmdNextDate->setGeometry(x - H, 0, H, H);
        m_cmdNextDate->show();
        x -= m_cmdNextDate->width();
        m_cmdPrevDate->setGeometry(x - H, 0, H, H);
        m_cmdPrevDate->show();
        x -= m_cmdPrevDate->width();
    } else {
        m_cmdNextDate->hide();
        m_cmdPrevDate->hide();
    }
    // 15 twips down, 30 twips short of the buttons; a negative width is skipped.
    const int breite = x - 30 / TwipsProPixel;
    if (breite >= 0)
        m_txtDatum->setGeometry(0, 15 / TwipsProPixel, breite, H);
}

void DatePicker::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Layout runs again for each new size, since the button sizes depend on the height.
    Layout();
}

void DatePicker::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    Layout();
}

void DatePicker::Tagesschritt(int tage, QToolButton *sender)
{
    // An unreadable date leaves the text as it is, but Click is still raised for the button;
    // QDate::addDays carries a step past the month or year end.
    const QDate d = modCheckValues::TextToDatum(m_txtDatum->text());
    if (d.isValid())
        m_txtDatum->setText(modCheckValues::DatumText(d.addDays(tage)));
    emit Click(sender);
}

int DatePicker::TextKeyPress(int KeyAscii)
{
    // Called by the key filter for each character typed into the text box. KeyPress is raised
    // first with a reference, so a handler may change the code before it is filtered. Control
    // codes below 32 (backspace 8) pass, comma becomes a point, digits pass, and anything else
    // returns 0.
    emit KeyPress(KeyAscii);
    if (KeyAscii < 32)
        return KeyAscii;
    if (KeyAscii == '.' || KeyAscii == ',')
        return '.';
    if (KeyAscii < '0' || KeyAscii > '9')
        return 0;
    return KeyAscii;
}

void DatePicker::SetDate(const QDate &Datum)
{
    m_txtDatum->setText(modCheckValues::DatumText(Datum));
    // The calendar is closed only when one is loaded; the text change alone raises Change.
    if (frmDatepicker *k = frmDatepicker::Loaded())
        k->Form_Ausblenden();
}

void DatePicker::ShowKalender()
{
    frmDatepicker *k = frmDatepicker::Instance();
    if (k->isVisible()) {
        // The full close step, so that the pick-up image of the bound control does
        // not stay in front of its pick-up button.
        k->Form_Ausblenden();
        return;
    }
    // The focus moves into the text box before the calendar opens; when the calendar then takes
    // it, FocusChanged ignores the move because the new widget is in another window.
    m_txtDatum->setFocus(Qt::OtherFocusReason);

    const QPoint oben = mapToGlobal(QPoint(0, 0));
    QScreen *bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect schirm = bildschirm ? bildschirm->geometry() : QRect();
    // The calendar opens below the control with a 60-twip (4-pixel) gap. If its bottom would pass
    // the screen's bottom, it goes directly above the control instead; without a screen the
    // rectangle is invalid and the calendar always opens below.
    int top = oben.y() + height() + 60 / TwipsProPixel;
    if (schirm.isValid() && top + k->height() > schirm.y() + schirm.height())
        top = oben.y() - k->height();
    k->move(oben.x(), top);

    // Starts at today unless the text holds a valid date.
    QDate start = frmDatepicker::Heute();
    const QDate d = modCheckValues::TextToDatum(m_txtDatum->text());
    if (d.isValid())
        start = d;
    k->Init(start, m_image1, m_mnuMonate, this, m_wochenende, m_feiertage);

    k->show();
    k->raise();
    k->activateWindow();
    k->Timer1()->start();
}

void DatePicker::KalenderGeschlossen()
{
    // Records when the calendar closed and whether the mouse was over the visible pick-up button
    // at that moment; the next press on the button reads both.
    m_kalenderZuSeit.restart();
    m_kalenderZuUnterKnopf = m_cmdPickup->isVisible()
        && m_cmdPickup->rect().contains(m_cmdPickup->mapFromGlobal(QCursor::pos()));
}

void DatePicker::FocusChanged(QWidget *old, QWidget *now)
{
    // The focus left this control for another control of the same window.
    if (!old || !now || !isAncestorOf(old) || isAncestorOf(now) || now->window() != window())
        return;
    // Moves between the text box and the buttons return early, because the new widget is still
    // inside this control.
    if (frmDatepicker *k = frmDatepicker::Loaded())
        k->Form_Ausblenden();
    emit LostFocus();
}

bool DatePicker::eventFilter(QObject *watched, QEvent *e)
{
    auto *child = qobject_cast<QWidget *>(watched);
    // Only events of direct children are handled here; all others go to the base filter.
    if (!child || child->parentWidget() != this)
        return QWidget::eventFilter(watched, e);

    if (e->type() == QEvent::MouseButtonPress && watched == m_cmdPickup
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        // Open now, or closed by this very press a moment ago (the activation
        // moved to this window before the press arrived).
        const frmDatepicker *k = frmDatepicker::Loaded();
        // The choice is made at press time, before the button's clicked handler in the constructor
        // reads m_klickSchliesst; a close counts only if it happened under the button less than
        // 500 ms before the press.
        m_klickSchliesst = (k && k->isVisible())
            || (m_kalenderZuUnterKnopf && m_kalenderZuSeit.isValid() && m_kalenderZuSeit.elapsed() < 500);
        // The close mark is used once and is cleared on every left press on the button.
        m_kalenderZuUnterKnopf = false;
    }

    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(e);
        // Positions are made relative to the whole control by adding the child's offset, then
        // converted to twips: a press at (5, 3) in the next-day button at x = 95 gives x = 1500
        // and y = 45.
        const QPointF p = me->position() + QPointF(child->pos());
        // A move reports all buttons held, while a press or release reports only the button that
        // changed.
        int button = vbButton(e->type() == QEvent::MouseMove ? me->buttons() : QFlags(me->button()));
        int shift = KeyFilter::VbShift(me->modifiers());
        float x = float(p.x() * TwipsProPixel);
        float y = float(p.y() * TwipsProPixel);
        if (e->type() == QEvent::MouseButtonPress) {
            emit MouseDown(button, shift, x, y);
        } else if (e->type() == QEvent::MouseMove) {
            emit MouseMove(button, shift, x, y);
        } else {
            bool erledigt = false;
            if ((child == m_cmdPrevDate || child == m_cmdNextDate) && !m_inButtonRelease) {
                // The button finishes its click first (moving the focus while it is
                // down would cancel the click), then the focus goes to the text.
                m_inButtonRelease = true;
                static_cast<QObject *>(child)->event(e);
                m_inButtonRelease = false;
                m_txtDatum->setFocus(Qt::OtherFocusReason);
                erledigt = true;
            }
            // MouseUp is raised for every release, ahead of the text box's Click.
            emit MouseUp(button, shift, x, y);
            // Returning true keeps the release from reaching the button again after it handled the
            // release itself above.
            if (erledigt)
                return true;
            // Click for the text box needs a left release inside its own rectangle, so a press
            // dragged out and released elsewhere raises none.
            if (child == m_txtDatum && me->button() == Qt::LeftButton
                && m_txtDatum->rect().contains(me->position().toPoint()))
                emit Click(m_txtDatum);
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (child == m_txtDatum)
            emit DblClick();
        break;
    case QEvent::KeyPress: {
        // Key events that KeyFilter::IsReplay marks are skipped, so KeyDown goes out once per key.
        if (KeyFilter::IsReplay(e))
            break;
        auto *ke = static_cast<QKeyEvent *>(e);
        int code = KeyFilter::VbKeyCode(ke->key(), ke->modifiers() & Qt::KeypadModifier);
        int shift = KeyFilter::VbShift(ke->modifiers());
        emit KeyDown(code, shift);
        if (child != m_txtDatum) {
            int ascii = KeyFilter::KeyAscii(ke);
            if (ascii)
                emit KeyPress(ascii);   // the text box raises its own through its key filter
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto *ke = static_cast<QKeyEvent *>(e);
        int code = KeyFilter::VbKeyCode(ke->key(), ke->modifiers() & Qt::KeypadModifier);
        int shift = KeyFilter::VbShift(ke->modifiers());
        emit KeyUp(code, shift);
        break;
    }
    case QEvent::FocusIn:
        // Focus entering the text box selects the whole date, so typing replaces it.
        if (child == m_txtDatum)
            m_txtDatum->selectAll();
        break;
    default:
        break;
    }
    // Apart from the day-button release above, no event is consumed here.
    return QWidget::eventFilter(watched, e);
}

QVariantMap DatePicker::WriteProperties() const
{
    QVariantMap p;
    // The date is saved as the raw text, Font as QFont::toString and BackColor as a "#rrggbb"
    // name; ReadProperties reads all of these forms back.
    p.insert(QStringLiteral("Datum"), m_txtDatum->text());
    p.insert(QStringLiteral("ShowPrevNextButtons"), m_prevNextVisible);
    p.insert(QStringLiteral("ShowPickupButtons"), m_pickUpVisible);
    p.insert(QStringLiteral("ShowWochenende"), m_wochenende);
    p.insert(QStringLiteral("ShowFeiertage"), m_feiertage);
    p.insert(QStringLiteral("Font"), Font().toString());
    p.insert(QStringLiteral("BackColor"), m_backColor.name());
    p.insert(QStringLiteral("Locked"), m_locked);
    return p;
}

void DatePicker::ReadProperties(const QVariantMap &Props)
{
    // Reads in order and stops at the first value that cannot be read.
    auto lesen = [this, &Props]() {
        bool da = false;
        QVariant v = wert(Props, QStringLiteral("Datum"), &da);
        // A missing Datum key keeps the current text.
        if (da) {
            if (!v.canConvert<QString>())
                return;
            m_txtDatum->setText(v.toString());
        }

        // The four flags as member pointers, read in this order.
        const struct {
            const char *key;
            bool DatePicker::*feld;
        } flags[] = {{"ShowPrevNextButtons", &DatePicker::m_prevNextVisible},
                     {"ShowPickupButtons", &DatePicker::m_pickUpVisible},
                     {"ShowWochenende", &DatePicker::m_wochenende},
                     {"ShowFeiertage", &DatePicker::m_feiertage}};
        for (const auto &f : flags) {
            v = wert(Props, QLatin1String(f.key), &da);
            // A flag whose key is missing is set to true, so reading resets it to its default
            // instead of keeping its current value.
            bool b = true;
            if (da && !leseFlag(v, &b))
                return;
            this->*(f.feld) = b;
        }

        v = wert(Props, QStringLiteral("Font"), &da);
        if (da) {
            QFont f;
            if (v.typeId() == QMetaType::QFont)
                f = v.value<QFont>();
            else if (!f.fromString(v.toString()))
                return;
            UebernimmFont(f);   // a restored setting is no change the host must store
        }

        v = wert(Props, QStringLiteral("BackColor"), &da);
        if (da) {
            QColor c;
            if (v.typeId() == QMetaType::QColor) {
                c = v.value<QColor>();
            } else {
                bool zahl = false;
                // A number is converted by KalenderLogik::OleFarbe against the text box's palette;
                // any other text goes to QColor, which accepts names such as "#ff0000".
                const qint64 ole = v.toLongLong(&zahl);
                c = zahl ? KalenderLogik::OleFarbe(quint32(ole), m_txtDatum->palette()) : QColor(v.toString());
            }
            // An invalid colour stops the reading, so Locked keeps its current state.
            if (!c.isValid())
                return;
            setBackColor(c);
        }

        v = wert(Props, QStringLiteral("Locked"), &da);
        if (da) {
            // Locked changes only when its key is present.
            bool b = false;
            if (!leseFlag(v, &b))
                return;
            setLocked(b);
        }
    };
    lesen();
    // Layout runs even when reading stopped early, so the flags read up to that point are applied
    // to the buttons.
    Layout();
}
