#include "Listenwahl.h"

#include "Datenstand.h"
#include "FormUtil.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

Listenwahl::Listenwahl(QWidget *fenster, QAbstractItemView *liste, Form form)
    : QObject(liste), m_fenster(fenster), m_liste(liste), m_form(std::move(form))
{
    // The keyboard changes the current row and its selection together. A press of
    // the mouse changes the current row first and the selection after it, and the
    // button may still move to another row: what the mouse chooses loads when it is
    // released.
    connect(liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Listenwahl::auswahlGeaendert);
    connect(liste->selectionModel(), &QItemSelectionModel::currentChanged, this, &Listenwahl::aktuellGeaendert);
    if (auto *baum = qobject_cast<QTreeWidget *>(liste))
        connect(baum, &QTreeWidget::itemClicked, this, &Listenwahl::geklickt);
    else if (auto *l = qobject_cast<QListWidget *>(liste))
        connect(l, &QListWidget::itemClicked, this, &Listenwahl::geklickt);
    else
        connect(liste, &QAbstractItemView::clicked, this, &Listenwahl::geklickt);
    liste->installEventFilter(this);
    liste->viewport()->installEventFilter(this);
}

bool Listenwahl::zeileGewaehlt() const
{
    if (!m_liste || !m_liste->selectionModel())
        return false;
    const QModelIndex aktuell = m_liste->currentIndex();
    return aktuell.isValid() && m_liste->selectionModel()->isSelected(aktuell);
}

void Listenwahl::laden()
{
    if (m_still > 0 || !m_form.laden)
        return;
    m_offen = false;
    // The load may fill the list anew and select its row: that loads nothing more.
    const Stille still(*this);
    m_form.laden();
}

void Listenwahl::auswahlGeaendert()
{
    if (m_still > 0)
        return;
    m_eben = QPersistentModelIndex();
    if (!zeileGewaehlt())
        return;
    const QPersistentModelIndex zeile = m_liste->currentIndex();
    gewaehlt();
    if (!m_maus)
        m_eben = zeile;
}

void Listenwahl::aktuellGeaendert()
{
    if (m_still > 0)
        return;
    // A new current row with its selection (the keyboard, a row set by the window):
    // Qt selects it before it announces it, and the selection's change loaded it.
    const bool schonGeladen = m_eben.isValid() && m_eben == m_liste->currentIndex();
    m_eben = QPersistentModelIndex();
    if (schonGeladen || !zeileGewaehlt())
        return;
    gewaehlt();
}

void Listenwahl::gewaehlt()
{
    if (m_maus) {
        m_offen = true;
        return;
    }
    laden();
}

void Listenwahl::geklickt()
{
    m_offen = false;
    laden();
}

bool Listenwahl::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (!m_liste)
        return false;
    if (objekt == m_liste->viewport()) {
        switch (ereignis->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_maus = true;
            m_offen = false;
            break;
        case QEvent::MouseButtonRelease:
            m_maus = false;
            if (m_offen) {
                // The release clicks the row under the button (and loads it); when it
                // is released elsewhere, the row it moved to loads once it is over.
                QTimer::singleShot(0, this, [this] {
                    if (m_offen && zeileGewaehlt())
                        laden();
                    m_offen = false;
                });
            }
            break;
        default:
            break;
        }
        return false;
    }
    if (objekt == m_liste && ereignis->type() == QEvent::KeyPress) {
        m_maus = false;
        const int taste = static_cast<QKeyEvent *>(ereignis)->key();
        if (taste != Qt::Key_Space && taste != Qt::Key_Return && taste != Qt::Key_Enter)
            return false;
        // A key that clicks the current row: loads it, chosen or chosen again. The
        // key goes on to the list as before.
        const QModelIndex aktuell = m_liste->currentIndex();
        if (!aktuell.isValid() || m_still > 0)
            return false;
        if (!zeileGewaehlt()) {
            const Stille still(*this);
            m_liste->selectionModel()->select(aktuell, QItemSelectionModel::ClearAndSelect
                                                           | QItemSelectionModel::Rows);
        }
        laden();
    }
    return false;
}

void Listenwahl::Markieren(const QModelIndex &zeile)
{
    if (!m_liste || !zeile.isValid())
        return;
    const Stille still(*this);
    m_liste->selectionModel()->setCurrentIndex(zeile, QItemSelectionModel::ClearAndSelect
                                                          | QItemSelectionModel::Rows);
    m_liste->scrollTo(zeile);
}

void Listenwahl::Leeren()
{
    if (!m_liste)
        return;
    const Stille still(*this);
    m_liste->selectionModel()->clear();
}

void Listenwahl::Waehlen(const QModelIndex &zeile)
{
    if (!m_liste || !zeile.isValid())
        return;
    Markieren(zeile);
    // Loads also when the window asks from inside a load of its own.
    const Stille still(*this);
    m_offen = false;
    if (m_form.laden)
        m_form.laden();
}

void Listenwahl::Geloescht(const QString &was, const QString &titel)
{
    {
        const Stille still(*this);
        if (m_form.fuellen)
            m_form.fuellen();
        if (m_form.neu)
            m_form.neu();
    }
    FormUtil::AblehnungMelden(m_fenster, Datenstand::MeldungAuswahlGeloescht(was), m_liste, titel);
}
