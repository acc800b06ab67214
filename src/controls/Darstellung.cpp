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
// Enter on a focused button presses it, as on a Windows desktop. Qt does that
// only inside dialogs (auto-default buttons); the program's windows are MDI
// children and plain widgets. The button becomes auto-default when Enter first
// reaches it, so a window's own key handling (the terminal's scan buffer) still
// sees the key first and may keep it; shortcuts (a window's default button) go
// before, as they always do.
class EnterDrueckt : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int taste = static_cast<QKeyEvent *>(e)->key();
        if (taste != Qt::Key_Return && taste != Qt::Key_Enter)
            return false;
        if (auto *b = qobject_cast<QPushButton *>(o); b && !b->autoDefault())
            b->setAutoDefault(true);
        return false;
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
