#pragma once
// Placing the controls of the journal's windows at their design positions, given
// in twips (15 to a pixel).

#include "DatePicker.h"

#include <QComboBox>
#include <QLabel>
#include <QString>

namespace JournalFenster {

constexpr int px(int twips) { return (twips + 7) / 15; }

// A caption at (x, y), as wide and high as its text.
inline QLabel *Beschriftung(QWidget *parent, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(px(x), px(y));
    l->adjustSize();
    return l;
}

// The employee list under its caption "Mitarbeiter" at (x, y); the list 240 twips
// below the caption.
inline QComboBox *Mitarbeiterliste(QWidget *parent, int x, int y, int breite, int hoehe)
{
    Beschriftung(parent, QStringLiteral("Mitarbeiter"), x, y);
    auto *c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("cbMitarbeiter"));
    c->setGeometry(px(x), px(y + 240), px(breite), px(hoehe));
    return c;
}

// A date field without the buttons for the day before and after, under its caption.
inline DatePicker *Datumsfeld(QWidget *parent, const QString &name, const QString &caption, int x, int y, int breite,
                              int hoehe)
{
    Beschriftung(parent, caption, x, y);
    auto *d = new DatePicker(parent);
    d->setObjectName(name);
    d->setPrevNextDayButtonsIsVisible(false);
    d->setGeometry(px(x), px(y + 240), px(breite), px(hoehe));
    return d;
}

} // namespace JournalFenster
