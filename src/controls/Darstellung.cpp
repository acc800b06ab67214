#include "Darstellung.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTranslator>

#include <algorithm>
#include <iterator>

namespace Darstellung {

namespace {
QTranslator *g_qtbase = nullptr;

// The logical DPI fonts are laid out with on the primary screen (Qt scales
// everything else by the device pixel ratio).
double bildschirmDpi()
{
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const double dpi = s->logicalDotsPerInchY();
        if (dpi > 0)
            return dpi;
    }
    return LogischeDpi;
}

QString familie()
{
    const QStringList familien = QFontDatabase::families();
    for (const QString &f : {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}) {
        if (familien.contains(f, Qt::CaseInsensitive))
            return f;
    }
    return QStringLiteral("Liberation Sans");   // fontconfig picks the nearest sans font
}
// A window of Qt's own (a message box, a file, colour or print dialog): its
// buttons keep the roles Qt gives them.
bool IstQtFenster(const QWidget *fenster)
{
    static const char *const klassen[] = {"QMessageBox", "QFileDialog", "QColorDialog", "QFontDialog",
                                          "QInputDialog", "QProgressDialog", "QErrorMessage", "QWizard",
                                          "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog"};
    return fenster && std::any_of(std::begin(klassen), std::end(klassen),
                                  [fenster](const char *k) { return fenster->inherits(k); });
}

bool IstEnter(const QEvent *e)
{
    const int taste = static_cast<const QKeyEvent *>(e)->key();
    return taste == Qt::Key_Return || taste == Qt::Key_Enter;
}

// Enter on a focused button presses that button, as on a Windows desktop, and
// changes no button's role. Qt presses a focused button on Enter only when it is
// auto-default, and in a dialog an auto-default button takes the dialog's default
// role whenever the focus passes it (keeping it after the focus left where the
// dialog has no default button of its own), and Qt makes the first one the default
// when the dialog shows: Enter in a field would then press a button the user never
// chose, "Löschen" or "Neu" say. So no button of the program's windows is
// auto-default: a dialog's default button is the one its window names, and Enter
// in a field presses that one or none.
// The press comes after the window's own key handling (the terminal's scan buffer
// keeps the Enter that ends a scan on its save button): a button that leaves the
// Enter unused passes it on to its parent, and there it presses the button. A
// window's Enter shortcut (its default button outside a dialog) gives way to the
// button that has the focus.
class EnterDrueckt : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
        case QEvent::FocusIn:
            // Before Qt looks at the role: a dialog picks its implicit default when
            // it shows (its buttons polished by then), a button takes the role in
            // its own focus handling.
            if (auto *b = qobject_cast<QPushButton *>(o); b && b->autoDefault() && !IstQtFenster(b->window()))
                b->setAutoDefault(false);
            return false;
        case QEvent::ShortcutOverride:
            if (IstEnter(e) && o == QApplication::focusWidget()) {
                if (auto *b = qobject_cast<QPushButton *>(o); b && !IstQtFenster(b->window()))
                    e->accept();   // the key goes to the button, not to a shortcut
            }
            return false;
        case QEvent::KeyPress: {
            if (!IstEnter(e) || !o->isWidgetType())
                return false;
            auto *b = qobject_cast<QPushButton *>(QApplication::focusWidget());
            // Only the Enter the focused button and its own handlers left unused,
            // on its way to the button's parents.
            if (!b || o == b || !static_cast<QWidget *>(o)->isAncestorOf(b))
                return false;
            e->accept();
            if (b->isEnabled() && b->isVisible())
                b->click();
            return true;
        }
        default:
            return false;
        }
    }
};
QPointer<EnterDrueckt> g_enter;

// The chosen option of the group `option` belongs to (its exclusive button group,
// else the auto-exclusive options beside it); null when none is chosen.
QAbstractButton *gewaehlteOption(const QRadioButton *option)
{
    if (QButtonGroup *g = option->group())
        return g->exclusive() ? g->checkedButton() : nullptr;
    if (!option->autoExclusive() || !option->parentWidget())
        return nullptr;
    for (QRadioButton *o : option->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        if (!o->group() && o->autoExclusive() && o->isChecked())
            return o;
    return nullptr;
}

// Tab and Shift+Tab lead into a group of options at its chosen option, as on a
// Windows desktop. Qt stops at whichever option of the group comes first in the
// Tab order, so a Space there would change the choice the user only passed by.
class TabZurWahl : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason grund = static_cast<QFocusEvent *>(e)->reason();
        if (grund != Qt::TabFocusReason && grund != Qt::BacktabFocusReason)
            return false;
        auto *option = qobject_cast<QRadioButton *>(o);
        if (!option || option->isChecked())
            return false;
        QAbstractButton *gewaehlt = gewaehlteOption(option);
        if (!gewaehlt || gewaehlt == option || !gewaehlt->isVisible() || !gewaehlt->isEnabled()
            || !(gewaehlt->focusPolicy() & Qt::TabFocus))
            return false;
        gewaehlt->setFocus(grund);
        return true;
    }
};
QPointer<TabZurWahl> g_tabZurWahl;
} // namespace

void VorDemStart()
{
    if (!QCoreApplication::instance())
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

QFont Anwendungsschrift()
{
    QFont f(familie());
    f.setStyleHint(QFont::SansSerif);
    // 8 points at 96 logical DPI, whatever DPI the screen reports.
    f.setPointSizeF(Schriftgroesse * LogischeDpi / bildschirmDpi());
    return f;
}

QString UebersetzungsOrdner() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool UebersetzungGeladen() { return g_qtbase != nullptr; }

void Einrichten()
{
    // The design fonts of the old windows are not installed here: they show in the
    // application font's family.
    const QString f = familie();
    for (const char *alt : {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma"})
        QFont::insertSubstitution(QString::fromLatin1(alt), f);
    QApplication::setFont(Anwendungsschrift());

    if (!g_enter && QCoreApplication::instance()) {
        g_enter = new EnterDrueckt(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(g_enter);
    }
    if (!g_tabZurWahl && QCoreApplication::instance()) {
        g_tabZurWahl = new TabZurWahl(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(g_tabZurWahl);
    }

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!g_qtbase && QCoreApplication::instance()) {
        auto *t = new QTranslator(QCoreApplication::instance());
        if (t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                    UebersetzungsOrdner())) {
            QCoreApplication::installTranslator(t);
            g_qtbase = t;
        } else {
            delete t;
        }
    }
}

} // namespace Darstellung
