/*
 * Keeps the list of stored correction reasons and an input frame to add, change or delete one. The
 * constructor builds the widgets, hands the list to a Listenwahl with three callbacks (row
 * handler, reload, new entry) and fills the list from Korrekturgruende::Laden. Choosing a row
 * reads that reason again together with its Datenstand. From then on m_key, m_stand and
 * m_angezeigt describe what the frame shows, and save and delete pass them to Korrekturgruende so
 * that a change made elsewhere in between is refused. After a refusal, zeigeVeraltet reloads the
 * list, empties the frame and chooses the refused key again before the message shows.
 */
#include "frmKorrekturgruende.h"
#include "FormUtil.h"

#include "JournalFenster.h"
#include "Korrekturgruende.h"
#include "Listenwahl.h"
#include "Objects.h"
#include "clsData.h"
#include "modMeldungen.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
using JournalFenster::px;
}

frmKorrekturgruende::frmKorrekturgruende(QWidget *parent) : QWidget(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Korrekturgründe verwalten"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *lbl = new QLabel(QStringLiteral("Korrekturgründe"), this);
    lbl->move(px(120), px(60));
    lstListe = new QListWidget(this);
    lstListe->setObjectName(QStringLiteral("lstListe"));
    lstListe->setGeometry(px(120), px(300), px(4410), px(2400));
    fraEingabe = new QGroupBox(QStringLiteral("neuen Korrekturgrund erfassen"), this);
    fraEingabe->setGeometry(px(120), px(2760), px(4395), px(1035));
    txtGrund = new QLineEdit(fraEingabe);
    txtGrund->setObjectName(QStringLiteral("txtGrund"));
    txtGrund->setGeometry(px(120), px(300), px(4155), px(300));
    cmdNeu = new QPushButton(QStringLiteral("&Neu"), fraEingabe);
    cmdNeu->setGeometry(px(120), px(660), px(795), px(315));
    cmdDelete = new QPushButton(QStringLiteral("&Löschen"), fraEingabe);
    cmdDelete->setGeometry(px(1380), px(660), px(1215), px(315));
    cmdSave = new QPushButton(QStringLiteral("&Speichern"), fraEingabe);
    cmdSave->setGeometry(px(3060), px(660), px(1215), px(315));
    // Below the input frame, clear of its border; the window ends below the button.
    cmdClose = new QPushButton(QStringLiteral("S&chließen"), this);
    // QRect::bottom() is the last pixel row of the frame, so +1 gives the first row below it; the
    // button then starts a px(105) gap under that row.
    cmdClose->setGeometry(px(3300), fraEingabe->geometry().bottom() + 1 + px(105), px(1215), px(315));
    // The height is computed the same way and ends px(120) below the close button, so the window
    // follows the frame's real size.
    setFixedSize(px(4650) - 8, cmdClose->geometry().bottom() + 1 + px(120));

    // The three callbacks are, in order, the row handler, the reload and the new-entry action;
    // Listenwahl decides when each one runs.
    m_wahl = new Listenwahl(this, lstListe,
                            {[this] { lstListe_Click(); }, [this] { LoadKorrekturgruende(); },
                             [this] { cmdNeu_Click(); }});
    connect(cmdNeu, &QPushButton::clicked, this, &frmKorrekturgruende::cmdNeu_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmKorrekturgruende::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmKorrekturgruende::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });

    LoadKorrekturgruende();
}

void frmKorrekturgruende::LoadKorrekturgruende()
{
    QVector<QPair<int, QString>> liste;
    // The reasons are read first and the list is cleared afterwards, so after a failed read the
    // list is still emptied and stays empty.
    const bool ok = Korrekturgruende::Laden(liste);
    // The Stille guard is held across the clear and the refill and is released when the function
    // returns.
    const Listenwahl::Stille still(*m_wahl);
    lstListe->clear();
    if (!ok)
        return;
    for (const auto &e : liste) {
        auto *it = new QListWidgetItem(e.second, lstListe);
        // The key travels in Qt::UserRole; lstListe_Click and waehle read it back with toInt().
        it->setData(Qt::UserRole, e.first);
    }
}

void frmKorrekturgruende::lstListe_Click()
{
    QListWidgetItem *it = lstListe->currentItem();
    // A current item that is not selected, for example after the selection was cleared, is not
    // loaded.
    if (!it || !it->isSelected())
        return;
    const int key = it->data(Qt::UserRole).toInt();
    // The remark as stored now; its stand is taken first, so a change made at
    // another workstation after this is refused at the save, never overwritten.
    QString text = it->text();
    bool vorhanden = false;
    Datenstand stand;
    // A failed read leaves both the frame and the row as they were.
    if (!Korrekturgruende::Lese(key, text, vorhanden, stand))
        return;
    if (!vorhanden) {
        // Deleted elsewhere since the list was filled: the list as stored, an empty
        // new remark, and why.
        m_wahl->Geloescht(Korrekturgruende::Bezeichnung(text));
        return;
    }
    // The row and the frame both take the stored text, so the list and the frame agree even when
    // the text was changed elsewhere.
    it->setText(text);
    txtGrund->setText(text);
    m_key = key;
    m_stand = stand;
    // m_stand and m_angezeigt together are what a later save or delete compares the stored reason
    // with.
    m_angezeigt = text;
    fraEingabe->setTitle(QStringLiteral("Korrekturgrund bearbeiten"));
}

void frmKorrekturgruende::cmdNeu_Click()
{
    txtGrund->clear();
    // Key 0 marks a new reason; an empty Datenstand and an empty text mean there is nothing to
    // compare with.
    m_key = 0;
    m_stand = Datenstand();
    m_angezeigt.clear();
    m_wahl->Leeren();
    fraEingabe->setTitle(QStringLiteral("neuen Korrekturgrund erfassen"));
    txtGrund->setFocus();
}

void frmKorrekturgruende::cmdSave_Click()
{
    QString meldung;
    // Speichern works on a copy, so m_key only changes after a successful save; for a new reason,
    // the new key comes back through the copy.
    int key = m_key;
    const auto r = Korrekturgruende::Speichern(key, txtGrund->text(), &meldung, &m_stand, m_angezeigt);
    // Both results go through zeigeVeraltet with the key as it was before the save, and the user
    // continues in the text box.
    if (r == Korrekturgruende::Ergebnis::Veraltet || r == Korrekturgruende::Ergebnis::Fehlt) {
        zeigeVeraltet(meldung, m_key, txtGrund);
        return;
    }
    // Abgelehnt only informs; the frame keeps the typed text so it can be corrected.
    if (r == Korrekturgruende::Ergebnis::Abgelehnt) {
        modMeldungen::MsgBox(QMessageBox::Information, meldung, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // On Fehler the frame stays unchanged and no message is shown here.
    if (r == Korrekturgruende::Ergebnis::Fehler)
        return;
    m_key = key;
    LoadKorrekturgruende();
    // After the reload, the saved row is chosen again by its key, for example the new key of a
    // reason that was just added.
    waehle(m_key);
}

void frmKorrekturgruende::waehle(int key)
{
    // A linear search by stored key; if no row carries the key, for example after the reason was
    // deleted, nothing is chosen.
    for (int i = 0; i < lstListe->count(); ++i) {
        if (lstListe->item(i)->data(Qt::UserRole).toInt() == key) {
            m_wahl->Waehlen(lstListe->indexFromItem(lstListe->item(i)));
            return;
        }
    }
}

void frmKorrekturgruende::zeigeVeraltet(const QString &meldung, int key, QWidget *weiter)
{
    // The remarks as stored now, the one refused chosen while it is there, then why.
    LoadKorrekturgruende();
    // The frame is emptied before the row is chosen, so when the refused key is gone the frame
    // stays on a new reason.
    cmdNeu_Click();
    waehle(key);
    FormUtil::AblehnungMelden(this, meldung, weiter);
}

void frmKorrekturgruende::cmdDelete_Click()
{
    // The remark the frame shows, compared as it shows it; none while a new one is entered.
    const int key = m_key;
    // Key 0 means the frame shows a new reason, which has nothing to delete.
    if (key == 0)
        return;
    if (modMeldungen::MsgBox(QMessageBox::Question, QStringLiteral("Wollen Sie diesen Korrekturgrund wirklich löschen?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, this)
        != QMessageBox::Yes)
        return;
    QString meldung;
    // Loeschen failing with a message is a refusal; failing without a message falls through to the
    // reload, the same as a success.
    if (!Korrekturgruende::Loeschen(key, &m_stand, m_angezeigt, &meldung) && !meldung.isEmpty()) {
        zeigeVeraltet(meldung, key, lstListe);
        return;
    }
    LoadKorrekturgruende();
    // After deleting, the frame goes back to a new reason.
    cmdNeu_Click();
}
