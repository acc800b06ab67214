#include "modMeldungen.h"

#include "Objects.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <QApplication>
#include <QDebug>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace modMeldungen {
namespace {
MsgBoxHandler g_msgBox;
EndeHandler g_ende;
bool g_endeAngefordert = false;
QString g_letzterTitel;

// A short text makes a narrow box whose frame has no room for its title beside the
// window manager's icon and buttons: the box is made wide enough for both.
void TitelPlatz(QMessageBox &box)
{
    QFont f = QApplication::font();
    f.setBold(true);
    const int breite = QFontMetrics(f).horizontalAdvance(box.windowTitle()) * 3 / 2 + 160;
    if (auto *g = qobject_cast<QGridLayout *>(box.layout()))
        g->addItem(new QSpacerItem(breite, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), g->rowCount(), 0, 1,
                   g->columnCount());
}

int realMsgBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
               QMessageBox::StandardButton defaultButton, QWidget *parent, const QString &caption)
{
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(icon, caption.isEmpty() ? modAllgemein::AppTitle : caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    TitelPlatz(box);
    return box.exec();
}
} // namespace

int MsgBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton defaultButton, QWidget *parent, const QString &caption)
{
    g_letzterTitel = caption.isEmpty() ? modAllgemein::AppTitle : caption;
    const auto zeigen = [=, parent = QPointer<QWidget>(parent)] {
        if (g_msgBox)
            return g_msgBox(icon, text, buttons);
        return realMsgBox(icon, text, buttons, defaultButton, parent, caption);
    };
    if (modAllgemein::MeldungenWerdenGehalten()) {
        if (buttons == QMessageBox::Ok || buttons == QMessageBox::NoButton) {
            // A notice asks nothing: it is shown once the write transaction has ended.
            modAllgemein::Melden([zeigen] { zeigen(); });
            return QMessageBox::Ok;
        }
        // A question cannot wait for its answer; the code that asks it inside a write
        // transaction is at fault, and every other workstation waits meanwhile.
        qWarning().noquote() << "Frage während einer offenen Schreibtransaktion:" << text;
    }
    return zeigen();
}

QString LetzterMsgBoxTitel() { return g_letzterTitel; }

MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler h)
{
    MsgBoxHandler old = std::move(g_msgBox);
    g_msgBox = std::move(h);
    return old;
}

void ShowFehlerBox(const QString &caption, const QString &text)
{
    if (g_msgBox) {
        g_msgBox(QMessageBox::Critical, text, QMessageBox::Ok);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption.isEmpty() ? modAllgemein::AppTitle : caption, text,
                    QMessageBox::Ok, QApplication::activeWindow());
    TitelPlatz(box);
    box.exec();
}

void DatenbankBeenden(Anlass anlass)
{
    QString meldung;
    if (!ObjData || ObjData->Beenden(&meldung))
        return;
    std::fprintf(stderr, "%s\n", meldung.toLocal8Bit().constData());
    std::fflush(stderr);
    if (anlass == Anlass::Benutzer && QApplication::instance())
        MsgBox(QMessageBox::Warning, meldung, QMessageBox::Ok);
}

void ProgrammBeenden(Anlass anlass)
{
    g_endeAngefordert = true;
    if (g_ende) {
        g_ende();
        return;
    }
    // The immediate end: no closing handlers, no destructors. The database
    // connection is closed first, so that SQLite moves the write-ahead log into the
    // file and the file alone holds every save; then buffered console output.
    DatenbankBeenden(anlass);
    std::fflush(nullptr);
    std::_Exit(0);
}

EndeHandler SetEndeHandler(EndeHandler h)
{
    EndeHandler old = std::move(g_ende);
    g_ende = std::move(h);
    return old;
}

bool EndeAngefordert() { return g_endeAngefordert; }
void ResetEndeAngefordert() { g_endeAngefordert = false; }

} // namespace modMeldungen
