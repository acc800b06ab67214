#include "FormUtil.h"

#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace modAllgemein {

QWidget *FindForm(const QString &formName)
{
    const QWidgetList all = QApplication::allWidgets();
    for (QWidget *w : all) {
        if (w->objectName() != formName)
            continue;
        if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w->parentWidget()) || qobject_cast<QMdiSubWindow *>(w))
            return w;
    }
    return nullptr;
}

bool IsFormLoaded(const QString &formName) { return FindForm(formName) != nullptr; }

} // namespace modAllgemein

namespace FormUtil {

namespace {
// Brings a minimised modal window back at once (see ModaleFensterSichtbarHalten).
class ModalWaechter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::WindowStateChange || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (!w->isWindow() || !w->isMinimized() || (w->windowFlags() & Qt::WindowMinimizeButtonHint)
            || (!w->isModal() && w != QApplication::activeModalWidget()))
            return false;
        QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] {
            if (!p || !p->isMinimized())
                return;
            p->setWindowState(p->windowState() & ~Qt::WindowMinimized);
            p->show();
            p->raise();
            p->activateWindow();
        });
        return false;
    }
};
} // namespace

namespace {
// Enter and Escape in a pop-up (a combo's opened list) belong to the pop-up: the
// list takes the entry or closes, and no shortcut of the window below presses a
// button with it. The pop-up is a window of its own, yet a child of the combo, so
// a shortcut of the window that holds the combo would match first.
class PopupBehaeltTasten : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::ShortcutOverride || !o->isWidgetType())
            return false;
        const int taste = static_cast<QKeyEvent *>(e)->key();
        if (taste != Qt::Key_Escape && taste != Qt::Key_Return && taste != Qt::Key_Enter)
            return false;
        if (static_cast<QWidget *>(o)->window()->windowType() != Qt::Popup)
            return false;
        // Accepted, the key goes to the pop-up; it still sees this event itself
        // (the combo's list takes its entry on it).
        e->accept();
        return false;
    }
};

void PopupsBehaltenIhreTasten()
{
    static QPointer<PopupBehaeltTasten> filter;
    if (filter || !qApp)
        return;
    filter = new PopupBehaeltTasten(qApp);
    qApp->installEventFilter(filter);
}
} // namespace

void ModaleFensterSichtbarHalten()
{
    static QPointer<ModalWaechter> waechter;
    if (waechter || !qApp)
        return;
    waechter = new ModalWaechter(qApp);
    qApp->installEventFilter(waechter);
}

int BreiteFuerTitel(const QWidget *dialog, int mindestens)
{
    QFont titel = QApplication::font();
    titel.setBold(true);
    // Icon, three frame buttons and the frame's margins beside the title.
    constexpr int rahmen = 160;
    return std::max(mindestens, QFontMetrics(titel).horizontalAdvance(dialog->windowTitle()) + rahmen);
}

void FensterSchliessen(QWidget *form)
{
    if (!form)
        return;
    // The MDI frame asks its content first (its closing handling may refuse)
    // and goes with it.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()); sub && sub->widget() == form) {
        sub->close();
        return;
    }
    // A window shown modally inside a host dialog made for it: the host goes.
    if (QWidget *host = form->parentWidget(); host && host->isWindow() && host->property(HuelleFuer).value<QObject *>() == form) {
        host->close();
        return;
    }
    form->close();
}

void Standardknoepfe(QWidget *form, QPushButton *ok, QPushButton *abbruch)
{
    PopupsBehaltenIhreTasten();
    auto drueck = [](QPushButton *b) {
        if (b && b->isVisible() && b->isEnabled())
            b->click();
    };
    if (ok) {
        ok->setDefault(true);
        for (const int taste : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
            auto *s = new QShortcut(QKeySequence(taste), form);
            s->setContext(Qt::WidgetWithChildrenShortcut);
            QObject::connect(s, &QShortcut::activated, ok, [ok, drueck] { drueck(ok); });
        }
    }
    if (abbruch) {
        auto *s = new QShortcut(QKeySequence(Qt::Key_Escape), form);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(s, &QShortcut::activated, abbruch, [abbruch, drueck] { drueck(abbruch); });
    }
}

namespace {
// The window `w` lies in: a window of its own or the content of an MDI child.
QWidget *FensterVon(QWidget *w)
{
    while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

bool NimmtFokus(QWidget *w, const QWidget *fenster)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w->isEnabled() && w->isVisibleTo(fenster->window()) && (w->focusPolicy() & Qt::TabFocus)
        && !qobject_cast<QPushButton *>(w);
}

// While a window stands after a refusal: Enter presses none of its buttons. It keeps
// the roles its buttons (and its Enter shortcuts) had and gives them back as soon as
// the user changes one of its fields; then it goes. A child of the window.
class EnterSperre : public QObject {
public:
    // The window's lock, made when it has none.
    static EnterSperre *Von(QWidget *fenster)
    {
        for (QObject *o : fenster->children())
            if (auto *s = dynamic_cast<EnterSperre *>(o))
                return s;
        return new EnterSperre(fenster);
    }

    void Sperren()
    {
        // Buttons and fields of this window, not of a window of its own inside it.
        for (QPushButton *b : m_fenster->findChildren<QPushButton *>()) {
            if (FensterVon(b) != m_fenster)
                continue;
            if (std::none_of(m_knoepfe.cbegin(), m_knoepfe.cend(), [b](const Knopf &k) { return k.knopf == b; }))
                m_knoepfe.append({b, b->isDefault()});
        }
        // No button of the program is auto-default (Darstellung), so the default
        // role is all there is to take away.
        for (const Knopf &k : std::as_const(m_knoepfe))
            if (k.knopf)
                k.knopf->setDefault(false);
        for (QShortcut *s : m_fenster->findChildren<QShortcut *>()) {
            auto *besitzer = qobject_cast<QWidget *>(s->parent());
            if (!besitzer || FensterVon(besitzer) != m_fenster || !IstEnter(*s))
                continue;
            if (std::none_of(m_kurzwahlen.cbegin(), m_kurzwahlen.cend(),
                             [s](const Kurzwahl &k) { return k.kurzwahl == s; }))
                m_kurzwahlen.append({s, s->isEnabled()});
            s->setEnabled(false);
        }
        // What counts as the user's change of a field.
        for (QLineEdit *e : m_fenster->findChildren<QLineEdit *>())
            if (FensterVon(e) == m_fenster)
                connect(e, &QLineEdit::textEdited, this, &EnterSperre::Eingabe, Qt::UniqueConnection);
        for (QComboBox *c : m_fenster->findChildren<QComboBox *>())
            if (FensterVon(c) == m_fenster)
                connect(c, &QComboBox::activated, this, &EnterSperre::Eingabe, Qt::UniqueConnection);
        for (QAbstractButton *b : m_fenster->findChildren<QAbstractButton *>())
            if (!qobject_cast<QPushButton *>(b) && FensterVon(b) == m_fenster)
                connect(b, &QAbstractButton::clicked, this, &EnterSperre::Eingabe, Qt::UniqueConnection);
    }

private:
    explicit EnterSperre(QWidget *fenster) : QObject(fenster), m_fenster(fenster) {}

    static bool IstEnter(const QShortcut &s)
    {
        const QList<QKeySequence> tasten = s.keys();
        return std::any_of(tasten.cbegin(), tasten.cend(), [](const QKeySequence &k) {
            return k.count() == 1 && k[0].keyboardModifiers() == Qt::NoModifier
                && (k[0].key() == Qt::Key_Return || k[0].key() == Qt::Key_Enter);
        });
    }

    void Eingabe()
    {
        if (!parent())
            return;   // given back already, and on its way out
        // Gone from the window at once, so that a refusal right after finds none.
        setParent(nullptr);
        for (const Knopf &k : std::as_const(m_knoepfe))
            if (k.knopf)
                k.knopf->setDefault(k.standard);
        for (const Kurzwahl &k : std::as_const(m_kurzwahlen))
            if (k.kurzwahl)
                k.kurzwahl->setEnabled(k.an);
        deleteLater();
    }

    struct Knopf {
        QPointer<QPushButton> knopf;
        bool standard;
    };
    struct Kurzwahl {
        QPointer<QShortcut> kurzwahl;
        bool an;
    };
    QPointer<QWidget> m_fenster;
    QList<Knopf> m_knoepfe;
    QList<Kurzwahl> m_kurzwahlen;
};
} // namespace

void FokusNachAblehnung(QWidget *weiter)
{
    QWidget *fenster = FensterVon(weiter);
    if (!fenster)
        return;
    QWidget *w = weiter;
    do {
        if (fenster->isAncestorOf(w) && NimmtFokus(w, fenster)) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
        w = w->nextInFocusChain();
    } while (w && w != weiter);
    EnterSperre::Von(fenster)->Sperren();
}

void AblehnungMelden(QWidget *fenster, const QString &meldung, QWidget *weiter, const QString &titel)
{
    modMeldungen::MsgBox(QMessageBox::Warning, meldung, QMessageBox::Ok, QMessageBox::NoButton, fenster, titel);
    FokusNachAblehnung(weiter);
}

bool Aufrufen(QObject *fenster, const char *methode)
{
    if (!fenster)
        return false;
    if (QMetaObject::invokeMethod(fenster, methode, Qt::DirectConnection))
        return true;
    // Run-time error 438 as the program has always numbered it.
    modAllgemein::ShowFehler(438, QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht (%1.%2)")
                                      .arg(fenster->objectName(), QString::fromLatin1(methode)));
    return false;
}

QString Woertlich(const QString &text)
{
    QString t = text;
    return t.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace FormUtil
