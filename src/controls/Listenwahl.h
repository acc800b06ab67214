#pragma once
// A list (or tree) beside a form: the row the user chooses loads the record behind
// it into the form, whichever way he chooses it: a click, the arrow keys, Home,
// End, the page keys, a typed letter, and Space or Enter on the current row (a
// click on the row chosen before loads it again, and so do these two keys). The
// form then shows the row the list highlights, and the window's buttons act on the
// record the form shows, never on a row it does not show.
//
// A row becomes chosen once it is the list's current row and selected. With the
// mouse the load waits until the button is released, when the row under it is
// selected; a row the user only tabs to (current, not selected) loads nothing.
//
// While the window fills the list or sets its row itself, nothing is loaded: it
// does so inside a Stille. Nor does anything load while the load runs (it may
// fill the list anew). A row the window selects outside a Stille loads as the
// user's choice would.
//
// When the record behind the chosen row is gone (another workstation deleted it
// since the list was filled), the load calls Geloescht: the list as stored, the
// form empty for a new record, and then one message saying so, after which the
// user goes on in the list. No button then acts on an earlier record or on one
// the user did not choose.
//
//   m_wahl = new Listenwahl(this, lvListe, {[this] { lvListe_Click(); },     // loads the selected row
//                                           [this] { ListeFuellen(); },      // the list as stored
//                                           [this] { cmdNeu_Click(); }});   // the form empty, new
//   {
//       const Listenwahl::Stille still(*m_wahl);
//       ListeFuellen();
//   }
//   m_wahl->Waehlen(lvListe->indexFromItem(item));   // selects the row and loads it
//   // in the load, the record not found:
//   m_wahl->Geloescht(Datenstand::Bezeichnung(QStringLiteral("Der Ausfallgrund"), name));

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <functional>

class QAbstractItemView;
class QWidget;

class Listenwahl : public QObject {
    Q_OBJECT
public:
    struct Form {
        // Loads the record of the list's selected row into the form.
        std::function<void()> laden;
        // Fills the list as stored now (the window's caches read anew).
        std::function<void()> fuellen;
        // Empties the form for a new record and leaves no row selected.
        std::function<void()> neu;
    };

    // `fenster` is the window the form belongs to (the parent of the messages); the
    // piece lives as long as the list.
    Listenwahl(QWidget *fenster, QAbstractItemView *liste, Form form);

    // Nothing loads while one stands.
    class Stille {
    public:
        explicit Stille(Listenwahl &wahl) : m_wahl(wahl) { ++m_wahl.m_still; }
        ~Stille() { --m_wahl.m_still; }
        Stille(const Stille &) = delete;
        Stille &operator=(const Stille &) = delete;

    private:
        Listenwahl &m_wahl;
    };

    // Makes `zeile` the list's current and selected row and scrolls to it, loading
    // nothing: the window shows its record itself.
    void Markieren(const QModelIndex &zeile);
    // The same, then loads it into the form, as the user's choice would.
    void Waehlen(const QModelIndex &zeile);
    // No row current or selected, loading nothing: the form waits for a new record.
    void Leeren();

    // The record behind the chosen row is gone: the list as stored, the form for a
    // new record, then "<was> wurde inzwischen an einem anderen Arbeitsplatz
    // gelöscht." (a warning under `titel`), after which the focus waits in the list
    // and Enter presses no button until the user changes a field.
    void Geloescht(const QString &was, const QString &titel = QStringLiteral("Quandro"));

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    // The selection changed; the current row changed.
    void auswahlGeaendert();
    void aktuellGeaendert();
    // The row is chosen (current and selected): loads it, with the mouse at its release.
    void gewaehlt();
    // A click (the release of the button) on a row.
    void geklickt();
    // Loads the chosen row, when there is one.
    void laden();
    bool zeileGewaehlt() const;

    QWidget *m_fenster = nullptr;
    QPointer<QAbstractItemView> m_liste;
    Form m_form;
    int m_still = 0;
    bool m_maus = false;    // a mouse button is down in the list
    bool m_offen = false;   // the row changed under the mouse; loads at the release
    // The row a change of the selection just loaded. Qt announces a new current row
    // right after selecting it; that announcement loads it no second time.
    QPersistentModelIndex m_eben;
};
