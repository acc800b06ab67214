/*
 * Builds the overview window with its one list, fills it on Init through MitarbeiterUebersicht
 * with one row per line it reports, and keeps the list covering the whole window.
 * ShowMitarbeiterListe is the entry from outside: it checks the setting, reuses the overview found
 * in the MDI area or adds a frameless one, sizes and shows it, fills it and returns the focus.
 * Sizes written in twips become pixels through tw.
 */
#include "frmMitarbeiterUebersicht.h"

#include "ListFill.h"
#include "MitarbeiterUebersicht.h"
#include "Objects.h"
#include "clsSettings.h"
#include "modListViewEx.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

namespace {
// Rounds twips divided by 15 to the nearest pixel, halves up: 5310 gives (10620 + 15) / 30 = 354,
// 2280 gives 152, 7 gives 0 and 8 gives 1.
constexpr int tw(int twips) { return (twips * 2 + 15) / 30; }   // 15 twips per pixel

const QString kName = QStringLiteral("frmMitarbeiterUebersicht");
} // namespace

frmMitarbeiterUebersicht::frmMitarbeiterUebersicht(QWidget *parent) : QWidget(parent)
{
    setObjectName(kName);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xC0, 0xC0));   // &H00C0C0FF&
    setPalette(p);
    resize(tw(5310), tw(2280));

    lvListe = new QTreeWidget(this);
    lvListe->setObjectName(QStringLiteral("lvListe"));
    lvListe->setRootIsDecorated(false);
    lvListe->setItemsExpandable(false);
    lvListe->setUniformRowHeights(true);
    lvListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvListe->setSelectionMode(QAbstractItemView::SingleSelection);
    lvListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows keep the order in which Fuellen delivers them.
    lvListe->setSortingEnabled(false);
    lvListe->setAutoFillBackground(true);
    QPalette lp = lvListe->palette();
    const QColor hintergrund(0x80, 0x80, 0xFF);   // &H00FF8080&
    const QColor schrift(0xFF, 0xFF, 0xFF);       // &H00FFFFFF&
    lp.setColor(QPalette::Base, hintergrund);
    lp.setColor(QPalette::AlternateBase, hintergrund);
    lp.setColor(QPalette::Window, hintergrund);
    lp.setColor(QPalette::Text, schrift);
    lvListe->setPalette(lp);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    lvListe->setFont(f);
    // Covers the initial size only; resizeEvent keeps the list covering every later size.
    lvListe->setGeometry(rect());
}

void frmMitarbeiterUebersicht::Init() { Init(QDateTime::currentDateTime()); }

void frmMitarbeiterUebersicht::Init(const QDateTime &jetzt)
{
    // 1. Both columns anew, at their default widths, and no rows.
    lvListe->clear();
    // Dropping all columns first discards headers and widths left from an earlier Init, so each
    // call starts from the same two columns.
    lvListe->setColumnCount(0);
    lvListe->setHeaderLabels({QStringLiteral("Mitarbeiter"), QStringLiteral("aktuelle Tätigkeit")});
    QHeaderView *header = lvListe->header();
    for (int i = 0; i < header->count(); ++i)
        header->resizeSection(i, header->defaultSectionSize());

    // Without a database object the list keeps its headers and no rows; without settings the
    // listing mode is taken from an empty text.
    if (ObjData) {
        const int modus = MitarbeiterUebersicht::ListenModus(
            ObjSettings ? ObjSettings->GetSetting(QStringLiteral("ShowMitarbeiterListeType")) : QString());
        MitarbeiterUebersicht service(*ObjData);
        // Rows join as they are read; after an error the rows so far stay.
        service.Fuellen(modus, jetzt, [this](const UebersichtZeile &z) {
            auto *item = new QTreeWidgetItem(lvListe, {z.Name, z.Taetigkeit});
            // Keeps the row's key on column 0 under ListFill::KeyRole, beside the two shown texts.
            item->setData(0, ListFill::KeyRole, z.Key);
        });
    }

    lvListe->clearSelection();
    // After filling no row is current or selected, so no employee shows highlighted.
    lvListe->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    modListViewEx::AutoSizeSpalten(lvListe, modListViewEx::LVSCW_AUTOSIZE_USEHEADER);
}

void frmMitarbeiterUebersicht::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    lvListe->setGeometry(0, 0, width(), height());
    modListViewEx::AutoSizeSpalten(lvListe, modListViewEx::LVSCW_AUTOSIZE_USEHEADER);
}

frmMitarbeiterUebersicht *frmMitarbeiterUebersicht::Find(QMdiArea *mdi)
{
    if (!mdi)
        return nullptr;
    const QList<QMdiSubWindow *> kinder = mdi->subWindowList();
    for (QMdiSubWindow *sub : kinder) {
        if (auto *w = qobject_cast<frmMitarbeiterUebersicht *>(sub->widget()))
            return w;
    }
    return nullptr;
}

frmMitarbeiterUebersicht *frmMitarbeiterUebersicht::ShowMitarbeiterListe(QMdiArea *mdi, int terminalLinksPx,
                                                                          QWidget *fokus)
{
    if (!mdi || !ObjSettings)
        return nullptr;
    if (!MitarbeiterUebersicht::NachLoginAnzeigen(
            ObjSettings->GetSetting(QStringLiteral("ShowMitarbeiterListeAfterLogin"))))
        return nullptr;
    // The terminal's left edge goes in as twips (pixels times 15) and the width comes back as
    // pixels: an edge at 300 px is passed as 4500 twips.
    const int breite = tw(MitarbeiterUebersicht::BreiteTwips(terminalLinksPx * 15));
    if (breite <= 0)
        return nullptr;   // no room left of the terminal

    frmMitarbeiterUebersicht *w = Find(mdi);
    QMdiSubWindow *sub = nullptr;
    if (w) {
        // An existing overview's subwindow is its parent widget; when that is not a QMdiSubWindow
        // the call returns nullptr below.
        sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    } else {
        w = new frmMitarbeiterUebersicht;
        w->setAttribute(Qt::WA_DeleteOnClose);
        // A new overview gets a frameless subwindow; both delete themselves on close, and deleting
        // the overview closes its subwindow as well, so neither is left behind alone.
        sub = mdi->addSubWindow(w, Qt::FramelessWindowHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(w, &QObject::destroyed, sub, [sub] { sub->close(); });
    }
    if (!sub)
        return nullptr;
    sub->setGeometry(0, 0, breite, mdi->viewport()->height());
    sub->show();
    w->show();
    sub->raise();
    // Lets the shown window paint before the fill, which reads the database, without handling user
    // input in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    w->Init();
    // The focus goes back to the caller's widget, so the overview does not keep it after a login.
    if (fokus) {
        fokus->activateWindow();
        fokus->setFocus(Qt::OtherFocusReason);
    }
    return w;
}
