/*
 * Shared building blocks of the evaluation dialogs: pixel-placed labels and date boxes, the
 * employee combo box with its preselection, the month selection whose buttons step the month text,
 * and the hand-off of parameters and rows to a freshly opened report window.
 */
#include "Auswertungsdialog.h"

#include "Berichtsfenster.h"
#include "DatePicker.h"
#include "Monatstext.h"
#include "SollIstAuswertung.h"
#include "frmDruckvorschau.h"
#include "modAllgemein.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Auswertungsdialog {

QLabel *Beschriftung(const QString &text, QWidget *parent, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    // Sizes the label to its text, so callers give only the position.
    l->adjustSize();
    return l;
}

DatePicker *Datumsfeld(QWidget *parent, int x, int y, int breite)
{
    auto *d = new DatePicker(parent);
    d->setPrevNextDayButtonsIsVisible(false);
    d->setGeometry(x, y, breite, 21);
    return d;
}

void Mitarbeiterliste(QComboBox *liste, const QDate &tag, const QString &ersterEintrag)
{
    // With a first entry every employee index shifts by one: the logged-in employee at ma[2] is
    // selected as entry 3.
    const bool mitErstem = !ersterEintrag.isEmpty();
    if (mitErstem)
        liste->addItem(ersterEintrag, 0);
    QVector<SollIstAuswertung::Eintrag> ma;
    // Errors are reported inside the call; the combo box gets whatever entries ma holds
    // afterwards.
    SollIstAuswertung::Mitarbeiterliste(tag, ma);
    for (const auto &e : ma)
        liste->addItem(e.text, e.id);
    // -1 leaves an empty list without a selection.
    int wahl = liste->count() > 0 ? 0 : -1;
    for (int i = 0; i < ma.size(); ++i) {
        if (ma[i].id == modAllgemein::AktuellerBenutzerID) {
            wahl = i + (mitErstem ? 1 : 0);
            break;
        }
    }
    liste->setCurrentIndex(wahl);
}

Monatsauswahl MonatsauswahlAnlegen(QWidget *parent, int x, int yLabel, int yFeld, int xWeiter, const QDate &heute)
{
    Monatsauswahl m;
    m.Label2 = Beschriftung(QStringLiteral("Monat"), parent, x, yLabel);
    m.cmdZurueck = new QPushButton(QStringLiteral("<"), parent);
    m.cmdZurueck->setObjectName(QStringLiteral("cmdZurück"));
    m.cmdZurueck->setGeometry(x, yFeld, 21, 19);
    m.txtMonatJahr = new QLineEdit(parent);
    m.txtMonatJahr->setGeometry(x + 20, yFeld, 53, 19);
    m.txtMonatJahr->setAlignment(Qt::AlignCenter);
    m.cmdWeiter = new QPushButton(QStringLiteral(">"), parent);
    m.cmdWeiter->setGeometry(xWeiter, yFeld, 21, 19);
    m.txtMonatJahr->setText(Monatstext::Text(heute));
    QLineEdit *text = m.txtMonatJahr;
    // With the parent as context both connections end with the dialog; each click moves the month
    // shown by one.
    QObject::connect(m.cmdZurueck, &QPushButton::clicked, parent,
                     [text] { text->setText(Monatstext::Schritt(text->text(), -1)); });
    QObject::connect(m.cmdWeiter, &QPushButton::clicked, parent,
                     [text] { text->setText(Monatstext::Schritt(text->text(), 1)); });
    return m;
}

void BerichtZeigen(const QString &fenster, const QVector<QPair<QString, QString>> &parameter,
                   std::shared_ptr<Recordset> zeilen)
{
    frmDruckvorschau *w = Berichtsfenster::NeuOeffnen(fenster);
    if (!w)
        return;
    // A repeated parameter key makes AddParameter throw; after the message the new window keeps no
    // rows and shows no preview.
    try {
        for (const auto &p : parameter)
            w->AddParameter(p.first, p.second);
    } catch (const BerichtFehler &f) {
        modAllgemein::ShowFehler(f.Nummer, f.Text);
        return;
    }
    w->SetRecordset(std::move(zeilen));
    w->Preview();
}

} // namespace Auswertungsdialog
