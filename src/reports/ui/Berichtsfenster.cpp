/*
 * Keeps a name-to-creator table of report windows, a replaceable opening handler, and the windows
 * it opened itself. NeuOeffnen goes through the handler when one is set, otherwise through
 * NeuOeffnenEigenesFenster. That function deletes the previous own window of that name, creates a
 * new one from the table and shows it. The function-local statics are built on first use, so
 * registering and looking up work in any order during start-up.
 */
#include "Berichtsfenster.h"

#include "FormUtil.h"
#include "frmDruckvorschau.h"
#include "frmPrintAuftragsinfo.h"
#include "frmPrintAuswertung1.h"
#include "frmPrintAuswertung2.h"
#include "frmPrintAuswertung3.h"
#include "frmPrintAuswertung8.h"
#include "frmPrintTagesjournal.h"

#include <QHash>
#include <QPointer>

namespace Berichtsfenster {

namespace {
QHash<QString, Erzeuger> &erzeuger()
{
    // The six built-in report windows; Registrieren adds entries to this same table or replaces
    // them.
    static QHash<QString, Erzeuger> e{
        {QStringLiteral("frmPrintTagesjournal"), [] { return new frmPrintTagesjournal; }},
        {QStringLiteral("frmPrintAuswertung1"), [] { return new frmPrintAuswertung1; }},
        {QStringLiteral("frmPrintAuswertung2"), [] { return new frmPrintAuswertung2; }},
        {QStringLiteral("frmPrintAuswertung3"), [] { return new frmPrintAuswertung3; }},
        {QStringLiteral("frmPrintAuswertung8"), [] { return new frmPrintAuswertung8; }},
        {QStringLiteral("frmPrintAuftragsinfo"), [] { return new frmPrintAuftragsinfo; }},
    };
    return e;
}
Handler &handler()
{
    static Handler h;
    return h;
}
QHash<QString, QPointer<frmDruckvorschau>> &eigene()
{
    // QPointer entries turn null once their window is deleted, for example when WA_DeleteOnClose
    // closes it, so a stale entry reads as no window.
    static QHash<QString, QPointer<frmDruckvorschau>> f;
    return f;
}
} // namespace

QWidget *Erzeugen(const QString &name)
{
    const auto it = erzeuger().constFind(name);
    // An unknown name yields nullptr, and nothing is created.
    return it == erzeuger().constEnd() ? nullptr : (*it)();
}

bool Bekannt(const QString &name) { return erzeuger().contains(name); }

void Registrieren(const QString &name, Erzeuger e) { erzeuger().insert(name, std::move(e)); }

void SetHandler(Handler h) { handler() = std::move(h); }

frmDruckvorschau *Offen(const QString &name)
{
    // The found widget is returned only when it is a frmDruckvorschau; any other widget yields
    // nullptr.
    return qobject_cast<frmDruckvorschau *>(modAllgemein::FindForm(name));
}

frmDruckvorschau *NeuOeffnen(const QString &name)
{
    if (handler())
        return handler()(name);
    return NeuOeffnenEigenesFenster(name);
}

frmDruckvorschau *NeuOeffnenEigenesFenster(const QString &name, QWidget *besitzer)
{
    if (frmDruckvorschau *alt = eigene().value(name)) {
        // The old window's name is cleared before closing, so it no longer carries the name the
        // new window takes.
        alt->setObjectName(QString());
        alt->close();
        delete alt;
    }
    auto *w = qobject_cast<frmDruckvorschau *>(Erzeugen(name));
    // Names missing from the table give nullptr, and nothing is shown.
    if (!w)
        return nullptr;
    if (besitzer)
        w->setParent(besitzer, w->windowFlags() | Qt::Window);
    w->setObjectName(name);
    w->setAttribute(Qt::WA_DeleteOnClose);
    eigene().insert(name, w);
    w->show();
    w->raise();
    return w;
}

} // namespace Berichtsfenster
