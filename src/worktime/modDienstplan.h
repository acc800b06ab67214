#pragma once
// Calendar weeks of the duty roster (ISO 8601: weeks run Monday to Sunday, week 1
// holds 4 January): the Monday and Sunday of a numbered week, the week list of a
// year and the week of a date. Plain functions; the list fill is in
// modDienstplanListe.h.

#include <QDate>
#include <QList>
#include <QString>

namespace modDienstplan {

// Monday and Sunday of week KW of Jahr. Never clipped to the year: week 1 may begin
// in December, a number past the last ISO week gives the following weeks, week 0 is
// the week before week 1. A week outside the years 100-9999 shows the common error
// message and gives false, Montag and Sonntag untouched.
bool GetKWDatum(int KW, int Jahr, QDate &Montag, QDate &Sonntag);

// One item of a year's week list: "KW n / yyyy - dd.mm.yyyy bis dd.mm.yyyy" with
// the first and last days clipped to the year; kw is the item data.
struct KWEintrag {
    QString text;
    int kw = 0;
};
// The weeks of a year, numbered from 1 without gaps; the last item ends on
// 31 December (one past the last full week, even where ISO counts its days as next
// year's week 1).
QList<KWEintrag> KWListe(int Jahr);

// The ISO week of a date and its week-numbering year (the year of its Thursday).
void KWVonDatum(const QDate &Datum, int &KW, int &Jahr);

} // namespace modDienstplan
