/*
 * Builds the data for two absence views: a month grid with one row per employee and one column per
 * day, and a year grid for one employee indexed by month and day, each with five vacation
 * entitlement figures. Each build holds a connection level for its whole length, marks weekends
 * and holidays, reads entitlements from QD_Jahresurlaub, the vacation days booked in the year and
 * the absences that meet the window. It then fills each covered day cell with the reason's short
 * name, its colour and one row text per absence. Reason lookups are cached by name for one build,
 * and a failed query sets ok to false and returns the model as far as it got.
 */
#include "Ausfallansichten.h"

#include "DomainObjects.h"
#include "DomainUtil.h"
#include "Objects.h"
#include "Zahlen.h"
#include "clsAusfallgruende.h"
#include "clsData.h"
#include "clsFeiertage.h"
#include "modCheckValues.h"

#include <QDateTime>

namespace Ausfallansicht {

namespace {

const char *const kWochentage[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
const char *const kMonateKurz[12] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                     "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
const char *const kMonate[12] = {"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                                 "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// One connection level for the length of a build.
struct Verbindung {
    // The constructor connects and the destructor disconnects, so every return path of a build,
    // the early ones after a failed query included, gives the level back.
    explicit Verbindung(clsData &d) : db(d) { db.Connect(); }
    ~Verbindung() { db.Disconnect(); }
    clsData &db;
};

// The eleven fields of the row text, in their order.
const QString kFelder = QStringLiteral(
    "LfdNr, MitarbeiterID, DatumVon, ZeitVon, DatumBis, ZeitBis, Tage, Stunden, Grund, IsUrlaub, AsID");

// Digits written by hand: the views write thousands of dates per build.
void Ziffern(QString &s, int pos, int wert, int stellen)
{
    // Writes from the right and keeps only the lowest stellen digits, e.g. wert 7 with stellen 2
    // gives "07". There is no bounds check, so the caller must size s.
    for (int i = stellen - 1; i >= 0; --i) {
        s[pos + i] = QChar(char16_t(u'0' + wert % 10));
        wert /= 10;
    }
}

// A QDateTime variant is used as it is; any other type is wrapped in a Field and handed to
// clsData::GetDateValue.
QDateTime DatumZeit(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return clsData::GetDateValue(Field{true, QString(), v});
}

QString DatumsText(const QVariant &v)
{
    const QDate d = DatumZeit(v).date();
    // The year range keeps the year to four digits, so the fixed ten-character layout is exactly
    // filled; an invalid date gives an empty text.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return QString();
    // The dots at positions 2 and 5 are never overwritten, e.g. day 5, month 3 gives "05.03."
    // followed by the four-digit year.
    QString s(10, QLatin1Char('.'));
    Ziffern(s, 0, d.day(), 2);
    Ziffern(s, 3, d.month(), 2);
    Ziffern(s, 6, d.year(), 4);
    return s;
}

QString ZeitText(const QVariant &v)
{
    QTime t = DatumZeit(v).time();
    // When the value gives no valid time, its string is tried with
    // modCheckValues::KonvertiereDatumZeit; a failed conversion or a still invalid time gives an
    // empty text.
    if (!t.isValid() && !modCheckValues::KonvertiereDatumZeit(v.toString(), nullptr, &t))
        return QString();
    if (!t.isValid())
        return QString();
    // The colons at positions 2 and 5 remain, e.g. "08:30:00".
    QString s(8, QLatin1Char(':'));
    Ziffern(s, 0, t.hour(), 2);
    Ziffern(s, 3, t.minute(), 2);
    Ziffern(s, 6, t.second(), 2);
    return s;
}

QString ZahlText(const QVariant &v)
{
    // Integer types are printed as whole numbers. Other values that convert to double go through
    // Currency and Zahlen::Text, and anything else is shown as its string.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    default:
        break;
    }
    bool ok = false;
    v.toDouble(&ok);
    return ok ? Zahlen::Text(Currency::fromVariant(v)) : v.toString();
}

bool IstNull(const QVariant &v)
{
    // An invalid variant and a null one both count as null, so a missing column reads like an SQL
    // NULL.
    return !v.isValid() || v.isNull();
}

QDate Datum(const QVariant &v)
{
    return IstNull(v) ? QDate() : DatumZeit(v).date();
}

// Copies the eleven columns in kFelder order. A column the recordset lacks (index -1) becomes an
// invalid QVariant, which IstNull treats as null, so that field stays blank in the row text.
AusfallSatz Satz(const Recordset &rs, int zeile, const int (&spalte)[11])
{
    AusfallSatz a;
    QVariant *ziel[11] = {&a.LfdNr, &a.MitarbeiterID, &a.DatumVon, &a.ZeitVon, &a.DatumBis, &a.ZeitBis,
                          &a.Tage,  &a.Stunden,       &a.Grund,    &a.IsUrlaub, &a.AsID};
    for (int i = 0; i < 11; ++i)
        *ziel[i] = spalte[i] >= 0 ? rs.valueAt(zeile, spalte[i]) : QVariant();
    return a;
}

void Spalten(const Recordset &rs, int (&spalte)[11])
{
    // The indices are looked up by the names in kFelder, so that string and the ziel array in Satz
    // must keep the same order.
    const QStringList namen = kFelder.split(QStringLiteral(", "));
    for (int i = 0; i < 11; ++i)
        spalte[i] = rs.fieldIndex(namen.at(i));
}

QString FeiertagName(clsFeiertage &f, const QDate &d)
{
    return f.IsFeiertag(d);
}

} // namespace

// ---------------------------------------------------------------- tables

QString WochentagKurz(int Wochentag)
{
    // Counts 1 for Monday to 7 for Sunday, as QDate::dayOfWeek does; any other value gives an
    // empty text.
    return Wochentag >= 1 && Wochentag <= 7 ? QString::fromLatin1(kWochentage[Wochentag - 1]) : QString();
}

QString MonatKurz(int Monat)
{
    return Monat >= 1 && Monat <= 12 ? QString::fromLatin1(kMonateKurz[Monat - 1]) : QString();
}

QString MonatName(int Monat)
{
    // Read as UTF-8 because "März" is not ASCII.
    return Monat >= 1 && Monat <= 12 ? QString::fromUtf8(kMonate[Monat - 1]) : QString();
}

QString DatumMitWochentag(const QDate &Datum)
{
    if (!Datum.isValid())
        return QString();
    // For example "Mi. 05.03." followed by the year; an invalid date gives an empty text.
    return WochentagKurz(Datum.dayOfWeek()) + QStringLiteral(". ") + Datum.toString(QStringLiteral("dd.MM.yyyy"));
}

std::optional<int> JahrAusText(const QString &Text)
{
    qint64 j = 0;
    // Text that does not read as an integer, or whose value fails JahrGueltig, gives nullopt.
    if (!modCheckValues::LeseGanzzahl(Text, &j) || !JahrGueltig(int(j)))
        return std::nullopt;
    return int(j);
}

// ---------------------------------------------------------------- texts

QString ZeilenText(const AusfallSatz &a)
{
    // A null field becomes an empty text but keeps its place, so the eleven fields stay at fixed
    // positions between the Trenner separators.
    const auto t = [](const QVariant &v, QString (*form)(const QVariant &)) {
        return IstNull(v) ? QString() : form(v);
    };
    const auto text = [](const QVariant &v) { return v.toString(); };
    QStringList f;
    f << t(a.LfdNr, ZahlText) << t(a.MitarbeiterID, ZahlText) << t(a.DatumVon, DatumsText) << t(a.ZeitVon, ZeitText)
      << t(a.DatumBis, DatumsText) << t(a.ZeitBis, ZeitText) << t(a.Tage, ZahlText) << t(a.Stunden, ZahlText)
      << t(a.Grund, +text) << t(a.IsUrlaub, ZahlText) << t(a.AsID, ZahlText);
    return f.join(Trenner);
}

// A cell is a head line, an empty line and then one line per row text. The first absence writes
// KurzBez, CrLf, CrLf and its text. A later one replaces the head with "*" and appends CrLf and
// its text, giving the lines "*", "", text1, text2. The result is true from the second absence on,
// and the views colour such a cell red.
bool ZelleHinzufuegen(QString &Zelle, const QString &KurzBez, const QString &ZeilenText)
{
    bool mehrere = false;
    const qsizetype p = Zelle.indexOf(CrLf);
    if (p >= 0) {
        Zelle = QStringLiteral("*") + Zelle.mid(p);
        mehrere = true;
    } else {
        Zelle = KurzBez + CrLf;
    }
    Zelle += CrLf + ZeilenText;
    return mehrere;
}

// Drops the head line and the empty line; a cell with fewer than three lines has no rows.
QStringList Zeilen(const QString &Zelle)
{
    QStringList l = Zelle.split(CrLf);
    return l.size() > 2 ? l.mid(2) : QStringList();
}

// ---------------------------------------------------------------- month view

Fenster MonatsFenster(int Monat, int Jahr)
{
    // The window is the chosen month with its neighbours inside the same year. For month 3 it runs
    // from the first of month 2 to the last of month 4, found by adding daysInMonth minus one to
    // the first of month 4. Month 1 and month 12, and values beyond them, clamp to a two-month
    // window.
    Fenster f;
    if (Monat <= 1) {
        f.S = QDate(Jahr, 1, 1);
        f.E = QDate(Jahr, 3, 1).addDays(-1);
    } else if (Monat >= 12) {
        f.S = QDate(Jahr, 11, 1);
        f.E = QDate(Jahr, 12, 31);
    } else {
        f.S = QDate(Jahr, Monat - 1, 1);
        const QDate letzter(Jahr, Monat + 1, 1);
        f.E = letzter.addDays(letzter.daysInMonth() - 1);
    }
    return f;
}

// The three header lines of the five value columns, in the index order of Werte: entitlement of
// the year, rest from the year before, total, already planned, remaining.
std::array<std::array<QString, 3>, 5> MonatsKopfWerte(int Jahr)
{
    return {{{QStringLiteral("Urlaubs-"), QStringLiteral("anspruch"), QString::number(Jahr)},
             {QStringLiteral("Resturlaub"), QStringLiteral("aus"), QString::number(Jahr - 1)},
             {QStringLiteral("Urlaubs-"), QStringLiteral("anspruch"), QStringLiteral("gesamt")},
             {QStringLiteral("bereits"), QStringLiteral("geplant"), QString()},
             {QStringLiteral("Restl."), QStringLiteral("Urlaubs-"), QStringLiteral("anspruch")}}};
}

// Widths of the seven fixed columns. The first is always 0, and with the entitlement hidden only
// the name column keeps a width.
std::array<int, 7> MonatsBreiten(bool UrlaubsanspruchSichtbar)
{
    if (UrlaubsanspruchSichtbar)
        return {0, 2000, 900, 1000, 900, 800, 900};
    return {0, 2000, 0, 0, 0, 0, 0};
}

Ausfallansichten::Ausfallansichten(clsData &db, clsFeiertage &feiertage, clsAusfallgruende &gruende)
    : m_db(db), m_feiertage(feiertage), m_gruende(gruende)
{
}

// Uses the program-wide data, holiday and reason objects.
Ausfallansichten::Ausfallansichten() : Ausfallansichten(*ObjData, *ObjFeiertage, *ObjAusfallgruende) {}

// The cache also stores names the reason table does not know, with a default Grund, so each name
// reaches m_gruende at most once per build.
Ausfallansichten::Grund Ausfallansichten::GrundNachName(const QString &Name, QHash<QString, Grund> &bekannt)
{
    const auto it = bekannt.constFind(Name);
    if (it != bekannt.cend())
        return *it;
    Grund g;
    if (m_gruende.GetAusfallgrundByName(Name, false)) {
        g.Farbe = m_gruende.Farbe();
        g.KurzBez = m_gruende.KurzBez();
    }
    bekannt.insert(Name, g);
    return g;
}

MonatsModell Ausfallansichten::Monat(int TeamID, int Monat, int Jahr)
{
    MonatsModell m;
    // The month is clamped, but the year is only tested, and an invalid year returns without
    // columns.
    m.Monat = qBound(1, Monat, 12);
    m.Jahr = Jahr;
    m.JahrText = QString::number(Jahr);
    if (!JahrGueltig(Jahr)) {
        m.ok = false;
        return m;
    }
    m.F = MonatsFenster(m.Monat, Jahr);
    const QDate erster(Jahr, m.Monat, 1);
    const int tage = int(m.F.S.daysTo(m.F.E)) + 1;
    m.Spalten.reserve(tage);
    for (QDate d = m.F.S; d <= m.F.E; d = d.addDays(1)) {
        MonatsSpalte s;
        s.Datum = d;
        // A holiday is marked blue even on a weekend; other Saturdays and Sundays are marked red.
        if (!FeiertagName(m_feiertage, d).isEmpty())
            s.Markierung = Blau;
        else if (d.dayOfWeek() >= 6)
            s.Markierung = Rot;
        s.Kopf0 = WochentagKurz(d.dayOfWeek());
        s.Kopf1 = d.toString(QStringLiteral("dd"));
        s.Kopf2 = MonatKurz(d.month()) + CrLf + QString::number(d.month());
        if (d == erster)
            m.ScrollSpalte = 7 + int(m.Spalten.size());
        m.Spalten << s;
    }

    Verbindung verbindung(m_db);
    const QString S = m_db.GetSQLDatum(m.F.S);
    const QString E = m_db.GetSQLDatum(m.F.E);

    // 1. The employees employed at some day of the window, in name order.
    Recordset rs;
    // An employee is included when their Von to Bis range overlaps the window; TeamID 0 takes
    // every team.
    QString sql = QStringLiteral("select MitarbeiterID, Nachname, Vorname from Mitarbeiter where Von<=") + E
        + QStringLiteral(" and Bis>=") + S;
    if (TeamID != 0)
        sql += QStringLiteral(" and TeamID=") + QString::number(TeamID);
    sql += QStringLiteral(" order by Nachname collate Deutsch, Vorname collate Deutsch");
    if (!m_db.GetQueryRecordset(sql, rs)) {
        m.ok = false;
        return m;
    }
    QHash<int, int> zeileVon;
    {
        QVector<Tageszelle> leer(tage);
        for (int i = 0; i < tage; ++i)
            leer[i].Hintergrund = m.Spalten.at(i).Markierung != Schwarz ? Grau : Weiss;
        const int cId = rs.fieldIndex(QStringLiteral("MitarbeiterID"));
        const int cNach = rs.fieldIndex(QStringLiteral("Nachname"));
        const int cVor = rs.fieldIndex(QStringLiteral("Vorname"));
        m.Zeilen.reserve(rs.recordCount());
        for (int i = 0; i < rs.recordCount(); ++i) {
            MonatsZeile z;
            z.MitarbeiterID = DomainUtil::Int(rs.valueAt(i, cId));
            z.Name = DomainUtil::Text(rs.valueAt(i, cNach));
            const QString vor = DomainUtil::Text(rs.valueAt(i, cVor));
            if (!vor.isEmpty())
                z.Name += QStringLiteral(", ") + vor;
            z.Tage = leer;
            // A repeated MitarbeiterID keeps its first row, so the figures and absences of that id
            // land only there.
            if (!zeileVon.contains(z.MitarbeiterID))
                zeileVon.insert(z.MitarbeiterID, int(m.Zeilen.size()));
            m.Zeilen << z;
        }
    }

    // 2. Entitlements of Y.
    QHash<int, Currency> gesamt;
    // Rows for employees outside the grid are skipped through zeileVon.
    if (!m_db.GetQueryRecordset(QStringLiteral("select MitarbeiterID, Urlaub, ResturlaubVorjahr from QD_Jahresurlaub "
                                               "where Jahr=")
                                    + QString::number(Jahr),
                                rs)) {
        m.ok = false;
        return m;
    }
    for (int i = 0; i < rs.recordCount(); ++i) {
        const auto it = zeileVon.constFind(DomainUtil::Int(rs.valueAt(i, 0)));
        if (it == zeileVon.cend())
            continue;
        MonatsZeile &z = m.Zeilen[*it];
        const QVariant urlaub = rs.valueAt(i, 1);
        const QVariant rest = rs.valueAt(i, 2);
        if (!IstNull(urlaub))
            z.Werte[0] = Zahlen::Text(Currency::fromVariant(urlaub));
        if (!IstNull(rest))
            z.Werte[1] = Zahlen::Text(Currency::fromVariant(rest));
        // The total is read back from the texts, with a missing value counting as zero, e.g. 30 +
        // 5 = 35. The remaining value starts as the total until step 3 subtracts the planned days.
        const Currency summe = Zahlen::LesenOderNull(z.Werte[0]) + Zahlen::LesenOderNull(z.Werte[1]);
        z.Werte[2] = Zahlen::Text(summe);
        z.Werte[4] = z.Werte[2];
    }

    // 3. Vacation days booked in Y (counted in the year of their first day).
    if (!m_db.GetQueryRecordset(QStringLiteral("select MitarbeiterID, sum(Tage) as AnzTage from AusfallzeitenQD where "
                                               "IsUrlaub=1 and year(DatumVon)=")
                                    + QString::number(Jahr) + QStringLiteral(" group by MitarbeiterID"),
                                rs)) {
        m.ok = false;
        return m;
    }
    for (int i = 0; i < rs.recordCount(); ++i) {
        const auto it = zeileVon.constFind(DomainUtil::Int(rs.valueAt(i, 0)));
        if (it == zeileVon.cend())
            continue;
        MonatsZeile &z = m.Zeilen[*it];
        const QVariant anz = rs.valueAt(i, 1);
        const Currency geplant = IstNull(anz) ? Currency() : Currency::fromVariant(anz);
        if (!IstNull(anz))
            z.Werte[3] = Zahlen::Text(geplant);
        // For example 35 - 37 = -2, which is shown in red. An employee without an entitlement row
        // gets 0 minus the planned days, and an employee without booked vacation keeps the total
        // as the remaining value.
        const Currency rest = Zahlen::LesenOderNull(z.Werte[2]) - geplant;
        z.Werte[4] = Zahlen::Text(rest);
        z.RestRot = rest < Currency();
    }

    // 4. The absences that meet the window, in the order of their start.
    if (!m_db.GetQueryRecordset(QStringLiteral("select ") + kFelder
                                    + QStringLiteral(" from AusfallzeitenQD where DatumVon<=") + E
                                    + QStringLiteral(" and DatumBis>=") + S
                                    + QStringLiteral(" order by DatumVon, ZeitVon"),
                                rs)) {
        m.ok = false;
        return m;
    }
    int spalte[11];
    Spalten(rs, spalte);
    QHash<QString, Grund> gruende;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const auto it = zeileVon.constFind(DomainUtil::Int(rs.valueAt(i, spalte[1])));
        if (it == zeileVon.cend())
            continue;
        const AusfallSatz a = Satz(rs, i, spalte);
        // Each absence is clipped to the window. A null date gives an invalid QDate, and such an
        // absence is skipped.
        const QDate von = qMax(Datum(a.DatumVon), m.F.S);
        const QDate bis = qMin(Datum(a.DatumBis), m.F.E);
        if (!von.isValid() || !bis.isValid() || von > bis)
            continue;
        const Grund g = GrundNachName(DomainUtil::Text(a.Grund), gruende);
        const QString text = ZeilenText(a);
        QVector<Tageszelle> &zellen = m.Zeilen[*it].Tage;
        // k counts days from the window start. Clipping keeps it within 0 to tage - 1, the size of
        // every row's day vector.
        for (qint64 k = m.F.S.daysTo(von); k <= m.F.S.daysTo(bis); ++k) {
            Tageszelle &c = zellen[k];
            c.Ausfall = true;
            c.Hintergrund = ZelleHinzufuegen(c.Text, g.KurzBez, text) ? Rot : g.Farbe;
        }
    }
    return m;
}

// ---------------------------------------------------------------- year view

JahresModell Ausfallansichten::Jahr(int MitarbeiterID, int Jahr)
{
    JahresModell m;
    m.MitarbeiterID = MitarbeiterID;
    m.Jahr = Jahr;
    m.JahrText = QString::number(Jahr);
    m.Titel = {QStringLiteral("Urlaubsanspruch %1:").arg(Jahr), QStringLiteral("Resturlaub aus %1:").arg(Jahr - 1),
               QStringLiteral("Urlaubsanspruch gesamt:"), QStringLiteral("bereits geplant:"),
               QStringLiteral("Restl. Urlaubsanspruch:")};
    if (!JahrGueltig(Jahr)) {
        m.ok = false;
        return m;
    }
    // Cells are indexed by month and day from 1. Days that do not exist in the month, such as the
    // 30th of February, become KeinTag.
    for (int mo = 1; mo <= 12; ++mo) {
        for (int t = 1; t <= 31; ++t) {
            Jahreszelle &c = m.Zellen[mo][t];
            const QDate d(Jahr, mo, t);
            if (!d.isValid()) {
                c.art = Jahreszelle::KeinTag;
                continue;
            }
            const int wt = d.dayOfWeek();
            // Here the weekend is tested first, so a holiday that falls on a Saturday shows "Sa",
            // unlike the month view.
            if (wt == 6)
                c.Text = QStringLiteral("Sa");
            else if (wt == 7)
                c.Text = QStringLiteral("So");
            else if (!FeiertagName(m_feiertage, d).isEmpty())
                c.Text = QStringLiteral("FT");
            // Only weekends and holidays become Frei with a light grey background; working days
            // keep their default art and colour.
            if (!c.Text.isEmpty()) {
                c.art = Jahreszelle::Frei;
                c.Hintergrund = Hellgrau;
            }
        }
    }

    Verbindung verbindung(m_db);
    const QString id = QString::number(MitarbeiterID);
    const QDate anfang(Jahr, 1, 1);
    const QDate ende(Jahr, 12, 31);

    // The employee's absences that meet the year.
    Recordset rs;
    if (!m_db.GetQueryRecordset(QStringLiteral("select ") + kFelder
                                    + QStringLiteral(" from AusfallzeitenQD where MitarbeiterID=") + id
                                    + QStringLiteral(" and DatumVon<=") + m_db.GetSQLDatum(ende)
                                    + QStringLiteral(" and DatumBis>=") + m_db.GetSQLDatum(anfang)
                                    + QStringLiteral(" order by DatumVon, ZeitVon"),
                                rs)) {
        m.ok = false;
        return m;
    }
    int spalte[11];
    Spalten(rs, spalte);
    QHash<QString, Grund> gruende;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const AusfallSatz a = Satz(rs, i, spalte);
        const QDate von = qMax(Datum(a.DatumVon), anfang);
        const QDate bis = qMin(Datum(a.DatumBis), ende);
        if (!von.isValid() || !bis.isValid() || von > bis)
            continue;
        const Grund g = GrundNachName(DomainUtil::Text(a.Grund), gruende);
        const QString text = ZeilenText(a);
        // An absence overrides Frei. Since "Sa", "So" or "FT" contain no CrLf, ZelleHinzufuegen
        // replaces that text with the reason's head line.
        for (QDate x = von; x <= bis; x = x.addDays(1)) {
            Jahreszelle &c = m.Zellen[x.month()][x.day()];
            c.art = Jahreszelle::Ausfall;
            c.Hintergrund = ZelleHinzufuegen(c.Text, g.KurzBez, text) ? Rot : g.Farbe;
        }
    }

    // The entitlement row of Y.
    if (!m_db.GetQueryRecordset(QStringLiteral("select Urlaub, ResturlaubVorjahr from QD_Jahresurlaub where "
                                               "MitarbeiterID=")
                                    + id + QStringLiteral(" and Jahr=") + QString::number(Jahr),
                                rs)) {
        m.ok = false;
        return m;
    }
    // Without an entitlement row, the values at indices 0 to 2 stay empty.
    if (!rs.eof()) {
        const QVariant urlaub = rs.valueAt(0, 0);
        const QVariant rest = rs.valueAt(0, 1);
        if (!IstNull(urlaub))
            m.Werte[0] = Zahlen::Text(Currency::fromVariant(urlaub));
        if (!IstNull(rest))
            m.Werte[1] = Zahlen::Text(Currency::fromVariant(rest));
        m.Werte[2] = Zahlen::Text(Zahlen::LesenOderNull(m.Werte[0]) + Zahlen::LesenOderNull(m.Werte[1]));
        m.Werte[4] = m.Werte[2];
    }

    // Vacation days booked in Y.
    if (!m_db.GetQueryRecordset(QStringLiteral("select sum(Tage) as AnzTage from AusfallzeitenQD where MitarbeiterID=")
                                    + id + QStringLiteral(" and IsUrlaub=1 and year(DatumVon)=")
                                    + QString::number(Jahr),
                                rs)) {
        m.ok = false;
        return m;
    }
    // The sum is null when nothing is booked, so the planned value stays empty and counts as zero
    // below.
    if (!rs.eof() && !IstNull(rs.valueAt(0, 0)))
        m.Werte[3] = Zahlen::Text(Currency::fromVariant(rs.valueAt(0, 0)));
    // For example a total of 30 and 32 planned days gives -2, shown in red. Unlike the month view,
    // RestRot is set here even without an entitlement row or booked vacation.
    const Currency rest = Zahlen::LesenOderNull(m.Werte[2]) - Zahlen::LesenOderNull(m.Werte[3]);
    m.Werte[4] = Zahlen::Text(rest);
    m.RestRot = rest < Currency();
    return m;
}

} // namespace Ausfallansicht
