/*
 * Computes the monthly target/actual evaluation. Six queries read the activity names, the daily
 * targets, attendance, order work, other activities and absences of the month. Each result is
 * indexed once in hashes keyed by employee and day. Every selected employee from the list then
 * gets one line per day of the month and a total line. SpaltenNamen decides which of the four
 * activity columns exist, and that choice drives both the field list and the values written per
 * line.
 */
#include "SollIstAuswertung.h"

#include "Beschaeftigung.h"
#include "DomainObjects.h"
#include "Objects.h"
#include "clsData.h"
#include "clsFeiertage.h"
#include "clsMitarbeiter.h"
#include "clsSettings.h"

#include <QHash>

namespace SollIstAuswertung {

namespace {

// The employee ID goes into the upper 32 bits and the Julian day into the lower 32, giving one key
// per employee and day; ID 3 on day J gives 3·2^32 + J.
qint64 schluessel(int id, const QDate &d) { return (qint64(id) << 32) | quint32(d.toJulianDay()); }

// Only the date part counts; any time of day on the stored value is dropped.
QDate tagVon(const QVariant &v) { return v.toDateTime().date(); }

struct Abwesenheit {
    Currency stunden;
    int art = 2;   // 0 vacation, 1 flex time, 2 other
};

struct Lauf {
    clsData &db;
    // Counts every query issued, including one that fails, and the count is reported as Abfragen.
    int abfragen = 0;
    bool lese(const QString &sql, Recordset &rs)
    {
        ++abfragen;
        return db.GetQueryRecordset(sql, rs);
    }
};

} // namespace

QStringList SpaltenNamen(const Recordset &taetigkeiten)
{
    QStringList namen;
    // Nr 6 to 9 give the columns A1 to A4 in that order, so the list always holds four names.
    for (int nr = 6; nr <= 9; ++nr) {
        QString name;
        for (int r = 0; r < taetigkeiten.recordCount(); ++r) {
            // If several rows share a Nr, the last one read wins. A Nr without a row leaves the
            // name empty.
            if (taetigkeiten.valueAt(r, QStringLiteral("Nr")).toInt() == nr) {
                const QVariant v = taetigkeiten.valueAt(r, QStringLiteral("Bezeichnung"));
                name = v.isNull() ? QString() : v.toString();
            }
        }
        // These two names are never shown as activity columns, because an empty name hides the
        // column.
        if (name == QLatin1String("Leerlauf") || name == QLatin1String("Leerzeit"))
            name.clear();
        namen << name;
    }
    return namen;
}

bool Mitarbeiterliste(const QDate &heute, QVector<Eintrag> &liste)
{
    liste.clear();
    if (!ObjMitarbeiter)
        return false;
    ListEntries eintraege;
    // Returns false when there is no employee object or the listing fails, leaving the list empty.
    // Otherwise each combo entry becomes a text/ID pair in the list's order.
    if (!ObjMitarbeiter->GetMitarbeiterListeByTeam(ListKind::ComboBox, 0, heute, false, eintraege))
        return false;
    for (const ListEntry &e : eintraege)
        liste.append({e.text, e.id.toInt()});
    return true;
}

int Vorauswahl(const QVector<Eintrag> &liste, int aktuellerBenutzerID)
{
    // Returns the list position plus one, so an ID at index 2 gives 3. Returns 0 when no user ID
    // is given or the ID is not in the list.
    if (aktuellerBenutzerID == 0)
        return 0;
    for (int i = 0; i < liste.size(); ++i)
        if (liste[i].id == aktuellerBenutzerID)
            return i + 1;
    return 0;
}

bool Berechnen(int monat, int jahr, int nummer, const QString &auswahlText, const QVector<Eintrag> &liste,
               Ergebnis &aus)
{
    const QDate erster(jahr, monat, 1);
    // An invalid month such as 13 makes the date invalid and ends the run before any connection is
    // made.
    if (!erster.isValid() || !ObjData)
        return false;
    // The last day is the first of the next month minus one day, so leap years come out right.
    const QDate letzter = erster.addMonths(1).addDays(-1);
    const int tage = erster.daysInMonth();
    clsData &db = *ObjData;
    Lauf lauf{db};

    if (!db.Connect())
        return false;
    struct Freigabe {
        clsData &db;
        ~Freigabe() { db.Disconnect(); }
    } freigabe{db};

    // Holiday names of the month, and the setting, once per run.
    QVector<QString> feiertag(tage + 1);
    // The vector is indexed by day of month from 1 to tage, and slot 0 stays empty. A non-empty
    // holiday name marks a holiday.
    for (int d = 1; d <= tage; ++d)
        feiertag[d] = ObjFeiertage ? ObjFeiertage->IsFeiertag(QDate(jahr, monat, d)) : QString();
    // Targets are dropped on holidays only when the setting, trimmed, reads exactly 1. Without a
    // settings object the option stays off.
    const bool ohneSollAnFeiertagen =
        ObjSettings && ObjSettings->GetSetting(QStringLiteral("IgnorSollStundenFeiertage")).trimmed().toInt() == 1;

    Recordset taetigkeiten;
    if (!lauf.lese(QStringLiteral("select Nr, Bezeichnung from Taetigkeiten order by Nr"), taetigkeiten))
        return false;
    const QStringList spalten = SpaltenNamen(taetigkeiten);

    const QString von = db.GetSQLDatum(erster), bis = db.GetSQLDatum(letzter);
    Recordset soll, ist, auftrag, aktionen, abwesenheiten;
    const bool gelesen =
        lauf.lese(QStringLiteral("select MitarbeiterTaz.M_ID as MitarbeiterID, MitarbeiterTaz.Datum as Datum, "
                                 "sum(Tagesarbeitszeiten.Stunden) as SollStunden, Mitarbeiter.Von as Von, "
                                 "Mitarbeiter.Bis as Bis from (MitarbeiterTaz inner join Tagesarbeitszeiten on "
                                 "MitarbeiterTaz.TazID = Tagesarbeitszeiten.TazID) left join Mitarbeiter on "
                                 "MitarbeiterTaz.M_ID = Mitarbeiter.MitarbeiterID "
                                 "where MitarbeiterTaz.Datum >= %1 and MitarbeiterTaz.Datum <= %2 "
                                 "and Tagesarbeitszeiten.Stunden is not null "
                                 "group by MitarbeiterTaz.M_ID, MitarbeiterTaz.Datum, Tagesarbeitszeiten.Stunden, "
                                 "Mitarbeiter.Von, Mitarbeiter.Bis "
                                 "order by MitarbeiterTaz.M_ID, MitarbeiterTaz.Datum, Tagesarbeitszeiten.Stunden")
                      .arg(von, bis),
                  soll)
        && lauf.lese(QStringLiteral("select MitarbeiterID, Datum, sum(StundenOhnePause) as IstStunden "
                                    "from QD_Anwesenheiten where Datum >= %1 and Datum <= %2 and Status <> 9 "
                                    "and StundenOhnePause is not null group by MitarbeiterID, Datum")
                         .arg(von, bis),
                     ist)
        && lauf.lese(QStringLiteral("select MitarbeiterID, Datum, sum(Stunden) as AStunden from QD_Arbeiten "
                                    "where Datum >= %1 and Datum <= %2 and (Taetigkeit = 'Auftragsarbeit' or "
                                    "Taetigkeit = 'Auftrag komplett') and Status = 0 and Stunden is not null "
                                    "group by MitarbeiterID, Datum")
                         .arg(von, bis),
                     auftrag)
        && lauf.lese(QStringLiteral("select MitarbeiterID, Datum, Taetigkeit, sum(Stunden) as AStunden from "
                                    "QD_Arbeiten where Datum >= %1 and Datum <= %2 and Taetigkeit <> "
                                    "'Auftragsarbeit' and Taetigkeit <> 'Auftrag komplett' and Taetigkeit <> "
                                    "'Pause' and Status = 0 and Stunden is not null "
                                    "group by MitarbeiterID, Datum, Taetigkeit")
                         .arg(von, bis),
                     aktionen)
        && lauf.lese(QStringLiteral("select * from AusfallzeitenQD where DatumVon <= %1 and DatumBis >= %2")
                         .arg(bis, von),
                     abwesenheiten);
    // Set before the check so a failed run also reports its count. Because && stops at the first
    // failing query, later queries are not counted.
    aus.Abfragen = lauf.abfragen;
    if (!gelesen)
        return false;

    // Index every set once by employee and day.
    QHash<qint64, Currency> sollJeTag, istJeTag, auftragJeTag;
    // Ordered by hours: the last, the largest, counts. A plan on a day before the
    // employee's start or after his end of employment is no target: the day has
    // none, so neither holiday nor whole-day absence hours stand for one.
    for (int r = 0; r < soll.recordCount(); ++r) {
        // The columns are read by position in the select: 0 employee, 1 day, 2 target hours, 3
        // Von, 4 Bis.
        const QDate tag = tagVon(soll.valueAt(r, 1));
        if (Beschaeftigung::AmTag(soll.valueAt(r, 3), soll.valueAt(r, 4), tag))
            sollJeTag.insert(schluessel(soll.valueAt(r, 0).toInt(), tag), Currency::fromVariant(soll.valueAt(r, 2)));
    }
    // The queries already sum attendance and order work per employee and day, so each key is
    // inserted once.
    for (int r = 0; r < ist.recordCount(); ++r)
        istJeTag.insert(schluessel(ist.valueAt(r, 0).toInt(), tagVon(ist.valueAt(r, 1))),
                        Currency::fromVariant(ist.valueAt(r, 2)));
    for (int r = 0; r < auftrag.recordCount(); ++r)
        auftragJeTag.insert(schluessel(auftrag.valueAt(r, 0).toInt(), tagVon(auftrag.valueAt(r, 1))),
                            Currency::fromVariant(auftrag.valueAt(r, 2)));
    QHash<qint64, QVector<Currency>> aktionJeTag;   // per shown column
    for (int r = 0; r < aktionen.recordCount(); ++r) {
        const QString name = aktionen.valueAt(r, 2).toString();
        // Activities whose name is empty or matches no shown column are dropped.
        const int spalte = name.isEmpty() ? -1 : spalten.indexOf(name);
        if (spalte < 0)
            continue;
        auto &v = aktionJeTag[schluessel(aktionen.valueAt(r, 0).toInt(), tagVon(aktionen.valueAt(r, 1)))];
        // resize keeps the sums already collected and gives a new entry four zero slots, so the
        // later at(s) is always in range.
        v.resize(4);
        v[spalte] += Currency::fromVariant(aktionen.valueAt(r, 3));
    }
    QHash<qint64, QVector<Abwesenheit>> abwesendJeTag;
    // The absence query selects every column, so columns are found by name. A missing flag column
    // gives a negative index, and that flag is then not read.
    const int iMa = abwesenheiten.fieldIndex(QStringLiteral("MitarbeiterID"));
    const int iVon = abwesenheiten.fieldIndex(QStringLiteral("DatumVon"));
    const int iBis = abwesenheiten.fieldIndex(QStringLiteral("DatumBis"));
    const int iStd = abwesenheiten.fieldIndex(QStringLiteral("Stunden"));
    const int iUrlaub = abwesenheiten.fieldIndex(QStringLiteral("IsUrlaub"));
    const int iFlex = abwesenheiten.fieldIndex(QStringLiteral("Flexzeit"));
    for (int r = 0; r < abwesenheiten.recordCount(); ++r) {
        const int ma = abwesenheiten.valueAt(r, iMa).toInt();
        // The absence is clipped to the month, so one spanning several months adds an entry to
        // each day of this month only.
        const QDate a = std::max(erster, tagVon(abwesenheiten.valueAt(r, iVon)));
        const QDate b = std::min(letzter, tagVon(abwesenheiten.valueAt(r, iBis)));
        Abwesenheit abw;
        abw.stunden = Currency::fromVariant(abwesenheiten.valueAt(r, iStd));
        // Vacation is tested first, so a row flagged as both vacation and flex time counts as
        // vacation.
        if (iUrlaub >= 0 && abwesenheiten.valueAt(r, iUrlaub).toInt() == 1)
            abw.art = 0;
        else if (iFlex >= 0 && abwesenheiten.valueAt(r, iFlex).toInt() == 1)
            abw.art = 1;
        for (QDate d = a; d <= b; d = d.addDays(1))
            abwesendJeTag[schluessel(ma, d)].append(abw);
    }

    // The rows.
    QStringList felder = {QStringLiteral("ZeilenTyp"), QStringLiteral("Datum"), QStringLiteral("Mitarbeiter"),
                          QStringLiteral("MitarbeiterID"), QStringLiteral("SOLL"), QStringLiteral("IST"),
                          QStringLiteral("Diff"), QStringLiteral("Auftragsarbeit")};
    // gezeigt holds the indices of named columns only. For example, names for Nr 6 and 8 alone
    // give the fields A1 and A3.
    QVector<int> gezeigt;
    for (int k = 0; k < 4; ++k)
        if (!spalten[k].isEmpty()) {
            felder << QStringLiteral("A%1").arg(k + 1);
            gezeigt << k;
        }
    felder << QStringLiteral("Leerlauf") << QStringLiteral("Urlaub") << QStringLiteral("Feiertag")
           << QStringLiteral("Flexzeit") << QStringLiteral("SonstiegerAusfall") << QStringLiteral("Gesamt");
    auto zeilen = std::make_shared<Recordset>();
    zeilen->open(felder);

    // Indices into one day's values. A1 to A4 always exist in the array even when their field is
    // hidden, and ANZ is the count.
    enum { SOLL, IST, DIFF, AA, A1, A2, A3, A4, LL, UR, FT, FZ, SA, GES, ANZ };
    // Writes the values in the same order as felder and leaves out hidden activity columns, so
    // values and fields line up.
    auto zeile = [&](int typ, const QString &datum, const Eintrag &e, const Currency *w) {
        QVector<QVariant> v = {typ, datum, e.text, e.id};
        for (int f : {SOLL, IST, DIFF, AA})
            v << w[f].toDouble();
        for (int k : gezeigt)
            v << w[A1 + k].toDouble();
        for (int f : {LL, UR, FT, FZ, SA, GES})
            v << w[f].toDouble();
        zeilen->appendRow(v);
    };

    for (const Eintrag &e : liste) {
        // A nummer of 0 takes every listed employee; any other value takes only the employee with
        // that ID.
        if (nummer != 0 && nummer != e.id)
            continue;
        Currency summe[ANZ];
        for (int d = 1; d <= tage; ++d) {
            const QDate tag(jahr, monat, d);
            const qint64 k = schluessel(e.id, tag);
            Currency w[ANZ];
            // A day without a plan keeps target 0. With the setting on, a holiday also gets target
            // 0.
            if (sollJeTag.contains(k))
                w[SOLL] = (ohneSollAnFeiertagen && !feiertag[d].isEmpty()) ? Currency() : sollJeTag.value(k);
            w[IST] = istJeTag.value(k);
            w[DIFF] = w[IST] - w[SOLL];
            w[AA] = auftragJeTag.value(k);
            const auto a = aktionJeTag.constFind(k);
            for (int s = 0; s < 4; ++s)
                w[A1 + s] = (a != aktionJeTag.constEnd() && !spalten[s].isEmpty()) ? a->at(s) : Currency();
            const auto ab = abwesendJeTag.constFind(k);
            if (ab != abwesendJeTag.constEnd()) {
                for (const Abwesenheit &x : *ab) {
                    // An absence without its own hours stands for the day's target, so a whole-day
                    // vacation on an 8-hour day adds 8 to Urlaub.
                    const Currency h = x.stunden != Currency() ? x.stunden : w[SOLL];
                    w[x.art == 0 ? UR : x.art == 1 ? FZ : SA] += h;
                }
            }
            // Holiday hours equal the target, so they are 0 when the setting cleared it.
            w[FT] = feiertag[d].isEmpty() ? Currency() : w[SOLL];
            // Flex-time absence is left out of the total.
            w[GES] = w[DIFF] + w[UR] + w[SA];
            // Holiday hours count only when actual hours, vacation and other absence add up to
            // zero. With target 8 and nothing worked, GES is -8, equals -8, and becomes 0. With 3
            // hours worked, GES is -5 and no holiday hours are added.
            if (w[GES] == Currency() - w[SOLL])
                w[GES] += w[FT];
            // Idle time is actual hours minus order work and the activity columns. Hidden columns
            // hold 0 and subtract nothing.
            w[LL] = w[IST] - w[AA] - w[A1] - w[A2] - w[A3] - w[A4];
            // The total line sums each day's values, GES included, instead of recomputing them
            // from the sums.
            for (int f = 0; f < ANZ; ++f)
                summe[f] += w[f];
            zeile(0, tag.toString(QStringLiteral("dd.MM.yyyy")), e, w);
        }
        zeile(1, QStringLiteral("Gesamt"), e, summe);
    }
    // The set is positioned only when it has lines; with a nummer that matches nobody it stays
    // empty.
    if (zeilen->recordCount() > 0)
        zeilen->moveFirst();

    aus.Zeilen = zeilen;
    aus.Parameter = {{QStringLiteral("Mitarbeiter"), auswahlText},
                     {QStringLiteral("Monat"), QString::number(monat)},
                     {QStringLiteral("Jahr"), QString::number(jahr)}};
    // ShowTaetigkeit1 to 4 carry the column names, empty for hidden columns.
    for (int k = 0; k < 4; ++k)
        aus.Parameter.append({QStringLiteral("ShowTaetigkeit%1").arg(k + 1), spalten[k]});
    return true;
}

} // namespace SollIstAuswertung
