#include "modDienstplan.h"

#include "modAllgemein.h"
#include "modCheckValues.h"

namespace modDienstplan {

namespace {

// Monday of week KW (unclipped), or an invalid date when it lies outside the
// years 100-9999 (or the arithmetic would overflow).
QDate montagVon(qint64 KW, int Jahr)
{
    if (Jahr < 100 || Jahr > 9999)
        return {};
    QDate tag(Jahr, 1, 1);
    if (tag.dayOfWeek() > 4)
        tag = tag.addDays(7);
    // Far beyond the calendar's range either way: no date.
    if (KW < -600000 || KW > 600000)
        return {};
    tag = tag.addDays((KW - 1) * 7);
    tag = tag.addDays(1 - tag.dayOfWeek());
    return tag;
}

bool imBereich(const QDate &d)
{
    return d.isValid() && d.year() >= 100 && d.year() <= 9999;
}

} // namespace

bool GetKWDatum(int KW, int Jahr, QDate &Montag, QDate &Sonntag)
{
    const QDate mo = montagVon(KW, Jahr);
    const QDate so = mo.isValid() ? mo.addDays(6) : QDate();
    if (!imBereich(mo) || !imBereich(so)) {
        // Overflow of the date arithmetic, as the conversion reports it.
        modAllgemein::SetErr(6, QStringLiteral("Überlauf"));
        modAllgemein::ShowFehler(0, QString());
        modAllgemein::ClearErr();
        return false;
    }
    Montag = mo;
    Sonntag = so;
    return true;
}

QList<KWEintrag> KWListe(int Jahr)
{
    QList<KWEintrag> liste;
    const QDate erster(Jahr, 1, 1);
    const QDate letzter(Jahr, 12, 31);
    for (int n = 1; n <= 60; ++n) {
        const QDate mo = montagVon(n, Jahr);
        if (!mo.isValid())
            break;
        const QDate so = mo.addDays(6);
        QDate von = mo < erster ? erster : mo;
        QDate bis = so;
        bool letzte = false;
        if (so > letzter) {
            bis = letzter;
            letzte = true;
        }
        if (von.year() != Jahr)
            break;
        KWEintrag e;
        e.kw = n;
        e.text = QStringLiteral("KW %1 / %2 - %3 bis %4")
                     .arg(n)
                     .arg(Jahr)
                     .arg(modCheckValues::DatumText(von), modCheckValues::DatumText(bis));
        liste << e;
        if (letzte)
            break;
    }
    return liste;
}

void KWVonDatum(const QDate &Datum, int &KW, int &Jahr)
{
    int jahr = 0;
    KW = Datum.weekNumber(&jahr);
    Jahr = jahr;
}

} // namespace modDienstplan
