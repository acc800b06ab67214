/*
 * Builds the controls the model windows share and runs the sequence after a save. Sizes are
 * written in twips and divided by Twips to get pixels. ErzeugeKnopfleiste returns a new layout
 * with no parent, which the caller places in its own layout, and connects only the close button.
 * NachDemSpeichern refills the list before it looks up the saved key.
 */
#include "ArbeitszeitFenster.h"
#include "FormUtil.h"

#include "DatePicker.h"
#include "ListFill.h"
#include "modMeldungen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QTreeWidget>

namespace ArbeitszeitFenster {

namespace {
// Twips per pixel at 96 dpi (1440 twips per inch); with integer division 870 twips become 58
// pixels and 1215 become 81.
constexpr int Twips = 15;
}

DatePicker *Datumsfeld(QWidget *parent, const QString &name)
{
    auto *d = new DatePicker(parent);
    d->setObjectName(name);
    d->setPrevNextDayButtonsIsVisible(false);
    d->setFixedSize(d->sizeHint());
    return d;
}

QLineEdit *Nummernfeld(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFixedWidth(870 / Twips);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    e->setPalette(pal);
    return e;
}

Knopfleiste ErzeugeKnopfleiste(QWidget *fenster)
{
    Knopfleiste k;
    k.layout = new QHBoxLayout;
    k.neu = new QPushButton(QStringLiteral("&Neu"), fenster);
    k.speichern = new QPushButton(QStringLiteral("&Speichern"), fenster);
    k.schliessen = new QPushButton(QStringLiteral("S&chließen"), fenster);
    for (QPushButton *b : {k.neu, k.speichern, k.schliessen})
        b->setMinimumWidth(1215 / Twips);
    k.layout->addWidget(k.neu);
    k.layout->addStretch();
    k.layout->addWidget(k.speichern);
    k.layout->addWidget(k.schliessen);
    // The window is the connection's context object, so the connection goes away with the window
    // and the captured pointer is never used after it.
    QObject::connect(k.schliessen, &QPushButton::clicked, fenster, [fenster] { FormUtil::FensterSchliessen(fenster); });
    return k;
}

void NachDemSpeichern(QWidget *fenster, QTreeWidget *liste, const std::function<void()> &fuelleListe,
                      const QString &meldung, const QString &schluessel, const std::function<void()> &neu)
{
    // Refilled first, so the key lookup below searches the list as it is after the save.
    fuelleListe();
    modMeldungen::MsgBox(QMessageBox::Information, meldung, QMessageBox::Ok, QMessageBox::NoButton, fenster);
    if (QTreeWidgetItem *item = ListFill::FindByKey(liste, schluessel)) {
        liste->setCurrentItem(item);
        item->setSelected(true);
    } else {
        // The refreshed list has no item with that key, so the input is reset instead of keeping
        // the saved record's fields beside an unrelated selection.
        neu();
    }
}

} // namespace ArbeitszeitFenster
