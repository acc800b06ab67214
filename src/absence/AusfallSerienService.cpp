/*
 * Creates, deletes and reads absence series. A series is one AusfallSerien row, plus one
 * AusfallzeitenQD row carrying its AsID for each chosen day, plus matching rows in the older
 * Ausfallzeiten table when that table exists. Erstellen validates through Pruefen, picks the days
 * through Tage and skips days already covered, then writes everything in one transaction and takes
 * the Datenstand of the new series before committing. Loeschen first checks the caller's
 * Datenstand, then undoes flex-time effects, removes the absences from both tables and deletes the
 * series last. Stand summarises a series and all its absences so that another workstation's change
 * gives a different stand; Liste and the Laden overloads read series through SerieAus.
 */
#include "AusfallSerienService.h"

#include "AusfallService.h"
#include "DomainObjects.h"
#include "DomainUtil.h"
#include "Objects.h"
#include "Zahlen.h"
#include "clsAusfallgruende.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "clsFeiertage.h"
#include "modCheckValues.h"

#include <QSet>
#include <cmath>

namespace {

struct Verbindung {
    // Connects on construction and disconnects on destruction, so every early return of a method
    // holding one still closes its connection.
    explicit Verbindung(clsData &d) : db(d) { db.Connect(); }
    ~Verbindung() { db.Disconnect(); }
    clsData &db;
};

// Monday comes first, matching the weekday index dayOfWeek() - 1 used by Tage and the
// seven-character Wochentage text.
const std::array<const char *, 7> kKurz = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

QTime Zeit(const QString &text)
{
    QTime t;
    // Empty or unconvertible text gives an invalid QTime, which Erstellen then stores as null.
    if (text.trimmed().isEmpty() || !modCheckValues::KonvertiereDatumZeit(text, nullptr, &t))
        return {};
    return t;
}

// Rows of one table written with multi-row statements (a few hundred values per
// statement), all values bound.
bool ZeilenEinfuegen(clsData &db, const QString &table, const QStringList &spalten, const QList<QVariantList> &zeilen)
{
    // Rows per statement are 600 divided by the column count, with a minimum of 1. The 14
    // AusfallzeitenQD columns give 42 rows, and the 6 older-table columns give 100.
    const int proAnweisung = qMax(1, 600 / int(spalten.size()));
    QString platz = QStringLiteral("(");
    for (int i = 0; i < spalten.size(); ++i)
        platz += i ? QStringLiteral(",?") : QStringLiteral("?");
    platz += QLatin1Char(')');
    // Rows are written in chunks: 250 rows at 42 per statement take six statements, the last
    // holding 40. An empty row list writes nothing and returns true.
    for (int start = 0; start < zeilen.size(); start += proAnweisung) {
        const int ende = qMin(int(zeilen.size()), start + proAnweisung);
        QString sql = QStringLiteral("insert into ") + table + QStringLiteral(" (") + spalten.join(QLatin1Char(','))
            + QStringLiteral(") values ");
        QVariantList werte;
        for (int r = start; r < ende; ++r) {
            sql += (r > start ? QStringLiteral(",") : QString()) + platz;
            werte += zeilen.at(r);
        }
        // The first failing statement stops the loop. Chunks already written stay inside the
        // caller's transaction.
        if (!db.Execute(sql, werte))
            return false;
    }
    return true;
}

// Day numbers covered by the spans of a query (columns Von and Bis).
QSet<qint64> BelegteTage(const Recordset &rs, const QString &von, const QString &bis, const QDate &min,
                         const QDate &max)
{
    QSet<qint64> tage;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QDate a = clsData::GetDateValue(Field{true, von, rs.valueAt(i, von)}).date();
        QDate b = clsData::GetDateValue(Field{true, bis, rs.valueAt(i, bis)}).date();
        // Rows whose start or end does not read as a date add no days.
        if (!a.isValid() || !b.isValid())
            continue;
        // Spans are clipped to [min, max]. A span that ends before min then has a after b and adds
        // nothing.
        if (a < min)
            a = min;
        if (b > max)
            b = max;
        for (QDate d = a; d <= b; d = d.addDays(1))
            tage.insert(d.toJulianDay());
    }
    return tage;
}

} // namespace

AusfallSerienService::AusfallSerienService(clsData &db, clsDBUpdates &updates, clsFeiertage &feiertage,
                                           clsAusfallgruende &gruende)
    : m_db(db), m_updates(updates), m_feiertage(feiertage), m_gruende(gruende)
{
}

AusfallSerienService::AusfallSerienService()
    : AusfallSerienService(*ObjData, *ObjDBUpdates, *ObjFeiertage, *ObjAusfallgruende)
{
}

// ---------------------------------------------------------------- pure pieces

QString AusfallSerienService::BuildSerienBezeichnung(const SerienEingabe &e)
{
    QStringList tage;
    for (int i = 0; i < 7; ++i)
        if (e.Wochentage[i])
            tage << QString::fromLatin1(kKurz[i]);
    QString s = e.Von + QStringLiteral(" bis ") + e.Bis + QStringLiteral(" an jedem ") + tage.join(QLatin1Char(','));
    // The hours part is added only when Stunden reads as a number. The employee text is added only
    // when an employee is chosen, and otherwise " für " is followed by nothing.
    if (const std::optional<Currency> h = Zahlen::Lesen(e.Stunden))
        s += QStringLiteral(" (") + Zahlen::Text(*h) + QStringLiteral(" Std.)");
    s += QStringLiteral(" für ") + (e.MitarbeiterGewaehlt ? e.MitarbeiterText : QString());
    s += QStringLiteral(" Grund: ") + e.Grund.trimmed();
    return s;
}

QString AusfallSerienService::CalcAusfallStunden(const QString &ZeitVon, const QString &ZeitBis)
{
    // Both texts must be valid times, or the result is empty.
    if (!modCheckValues::IsZeitGueltig(ZeitVon) || !modCheckValues::IsZeitGueltig(ZeitBis))
        return QString();
    const QTime von = Zeit(ZeitVon);
    const QTime bis = Zeit(ZeitBis);
    // Whole minutes only. 08:00 to 12:30 gives 270 minutes, which is 4.5 hours; an end before the
    // start gives a negative value that is not rejected.
    const int minuten = (bis.hour() * 60 + bis.minute()) - (von.hour() * 60 + von.minute());
    return SqlForms::numberText(minuten / 60.0);
}

QString AusfallSerienService::WochentageText(const std::array<bool, 7> &tage)
{
    QString s;
    for (bool t : tage)
        s += t ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

std::array<bool, 7> AusfallSerienService::WochentageAusText(const QString &text)
{
    // The text is left-padded with zeros and its last seven characters are kept. "11" becomes
    // "0000011", which is Saturday and Sunday; any character other than '1' counts as an unchecked
    // day.
    const QString t = (QStringLiteral("0000000") + text).right(7);
    std::array<bool, 7> tage{};
    for (int i = 0; i < 7; ++i)
        tage[i] = t.at(i) == QLatin1Char('1');
    return tage;
}

QList<QDate> AusfallSerienService::Tage(const QDate &Von, const QDate &Bis, const std::array<bool, 7> &Wochentage,
                                        bool FeiertageIgnorieren,
                                        const std::function<QString(const QDate &)> &IsFeiertag)
{
    QList<QDate> tage;
    if (!Von.isValid() || !Bis.isValid())
        return tage;
    // Both ends are included. When Von is after Bis, the result is empty.
    for (QDate d = Von; d <= Bis; d = d.addDays(1)) {
        if (!Wochentage[d.dayOfWeek() - 1])
            continue;
        // A holiday is skipped only when skipping is requested, a holiday function is given and it
        // returns a non-blank name.
        if (FeiertageIgnorieren && IsFeiertag && !IsFeiertag(d).trimmed().isEmpty())
            continue;
        tage << d;
    }
    return tage;
}

QString AusfallSerienService::Pruefen(const SerienEingabe &e)
{
    // The checks run in this order and the first failing one's message is returned; an empty
    // result means the input passed. Empty times are accepted.
    if (!modCheckValues::IsDatumGueltig(e.Von) || !modCheckValues::IsDatumGueltig(e.Bis))
        return QStringLiteral("Bitte geben Sie den Zeitbereich ein, in dem die Ausfallzeiten eingetragen werden sollen.");
    if (std::none_of(e.Wochentage.begin(), e.Wochentage.end(), [](bool b) { return b; }))
        return QStringLiteral("Bitte wählen Sie mindestens einen Wochentag, an dem Ausfallzeiten eingetragen werden "
                              "sollen.");
    if (!e.MitarbeiterGewaehlt)
        return QStringLiteral("Bitte wählen Sie einen Mitarbeiter aus.");
    if (e.Grund.trimmed().isEmpty())
        return QStringLiteral("Bitte geben Sie einen Ausfallgrund ein.");
    if (!Zahlen::Lesen(e.Stunden))
        return QStringLiteral("Bitte geben Sie die Anzahl der Stunden ein, die der Mitarbeiter an den "
                              "entsprechenden Tagen ausfällt.");
    if (!e.ZeitVon.isEmpty() && !modCheckValues::IsZeitGueltig(e.ZeitVon))
        return QStringLiteral("Bitte füllen Sie das Feld 'Zeit von' mit einer korrekten Uhrzeit aus.");
    if (!e.ZeitBis.isEmpty() && !modCheckValues::IsZeitGueltig(e.ZeitBis))
        return QStringLiteral("Bitte füllen Sie das Feld 'Zeit bis' mit einer korrekten Uhrzeit aus.");
    return QString();
}

// ---------------------------------------------------------------- create

SerienErgebnis AusfallSerienService::Erstellen(const SerienEingabe &e)
{
    SerienErgebnis r;
    r.Meldung = Pruefen(e);
    if (!r.Meldung.isEmpty()) {
        r.status = SerienErgebnis::Abgewiesen;
        return r;
    }
    const QDate von = modCheckValues::TextToDatum(e.Von);
    const QDate bis = modCheckValues::TextToDatum(e.Bis);
    // Pruefen has already read Stunden as a number, so the optional holds a value here.
    const Currency stunden = *Zahlen::Lesen(e.Stunden);
    const QTime zeitVon = Zeit(e.ZeitVon);
    const QTime zeitBis = Zeit(e.ZeitBis);
    // An empty or invalid time is stored as a null value.
    const QVariant zv = zeitVon.isValid() ? QVariant(zeitVon) : QVariant();
    const QVariant zb = zeitBis.isValid() ? QVariant(zeitBis) : QVariant();

    Verbindung verbindung(m_db);
    // The reason's flags, looked up once; none found: 0.
    int urlaub = 0, bezahlt = 0, flexzeit = 0;
    // When no reason matches the text, all three flags stay 0.
    if (m_gruende.GetAusfallgrundByText(e.Grund)) {
        urlaub = m_gruende.Urlaub();
        bezahlt = m_gruende.Bezahlt();
        flexzeit = m_gruende.Flexzeit();
    }
    // The days and the older-table check are worked out before the transaction opens.
    const QList<QDate> tage = Tage(von, bis, e.Wochentage, e.FeiertageIgnorieren,
                                   [this](const QDate &d) { return m_feiertage.IsFeiertag(d); });
    const bool alteTabelle = m_db.TableExists(QStringLiteral("Ausfallzeiten"));

    clsData::Transaction tx(m_db);
    // On this and the later failure returns, r is returned without being set to Gespeichert; only
    // the rejected and missing-reason paths set their own status.
    if (!tx.ok())
        return r;
    // The reason chosen from the list, as the window offered it, must still be there.
    if (e.GrundID != 0) {
        QString meldung;
        const Datenstand::Befund befund = AusfallService::GrundGewaehlt(m_db, e.GrundID, e.Grund, &meldung);
        if (befund == Datenstand::Befund::Fehler)
            return r;
        if (befund != Datenstand::Befund::Gleich) {
            r.status = SerienErgebnis::GrundWeg;
            r.Meldung = meldung;
            return r;
        }
    }
    const qint64 asID = m_db.NextKey(QStringLiteral("AusfallSerien"), QStringLiteral("AsID"));
    // A key of 0 or below counts as failure.
    if (asID <= 0)
        return r;
    if (!m_db.InsertRow(QStringLiteral("AusfallSerien"), {{QStringLiteral("AsID"), asID},
                                                           {QStringLiteral("Bez"), DomainUtil::Bind(e.Bezeichnung)},
                                                           {QStringLiteral("DatumVon"), von},
                                                           {QStringLiteral("DatumBis"), bis},
                                                           {QStringLiteral("Wochentage"), WochentageText(e.Wochentage)},
                                                           {QStringLiteral("MitarbeiterID"), e.MitarbeiterID},
                                                           {QStringLiteral("Grund"), DomainUtil::Bind(e.Grund)},
                                                           {QStringLiteral("ZeitVon"), zv},
                                                           {QStringLiteral("ZeitBis"), zb},
                                                           {QStringLiteral("Stunden"), stunden.toVariant()},
                                                           {QStringLiteral("Feiertage"), e.FeiertageIgnorieren ? 1 : 0}}))
        return r;

    // With no matching days, only the series row is written and Ausfaelle stays at its initial
    // value.
    if (!tage.isEmpty()) {
        const QString ma = QString::number(e.MitarbeiterID);
        // %1 and %2 are filled with each table's start and end columns. The result selects spans
        // that start on or before the last day and end on or after the first, which are exactly
        // the spans that overlap the range.
        const QString bereich = QStringLiteral(" and %1<=") + m_db.GetSQLDatum(tage.last())
            + QStringLiteral(" and %2>=") + m_db.GetSQLDatum(tage.first());
        // The employee's absences over the range, read once.
        Recordset rs;
        if (!m_db.GetQueryRecordset(QStringLiteral("select DatumVon, DatumBis from AusfallzeitenQD where MitarbeiterID=")
                                        + ma + bereich.arg(QStringLiteral("DatumVon"), QStringLiteral("DatumBis")),
                                    rs))
            return r;
        const QSet<qint64> belegt =
            BelegteTage(rs, QStringLiteral("DatumVon"), QStringLiteral("DatumBis"), tage.first(), tage.last());
        // Keys run upward from NextKey, one per written row.
        qint64 key = m_db.NextKey(QStringLiteral("AusfallzeitenQD"), QStringLiteral("LfdNr"));
        if (key <= 0)
            return r;
        // Each day counts as 1.0 for more than 4 hours and 0.5 otherwise, so 4 hours give 0.5 and
        // 4.5 give 1.0.
        const double tageWert = stunden > Currency::fromInt(4) ? 1.0 : 0.5;
        QList<QVariantList> zeilen;
        for (const QDate &d : tage) {
            // A day already covered by any absence of the employee gets no new row.
            if (belegt.contains(d.toJulianDay()))
                continue;
            // The order of these values must match the column list of the insert below.
            zeilen << QVariantList{key++, e.MitarbeiterID, d, zv, d, zb, tageWert, stunden.toDouble(),
                                   DomainUtil::Bind(e.Grund), urlaub, bezahlt, flexzeit, 0.0, asID};
        }
        if (!ZeilenEinfuegen(m_db, QStringLiteral("AusfallzeitenQD"),
                             {QStringLiteral("LfdNr"), QStringLiteral("MitarbeiterID"), QStringLiteral("DatumVon"),
                              QStringLiteral("ZeitVon"), QStringLiteral("DatumBis"), QStringLiteral("ZeitBis"),
                              QStringLiteral("Tage"), QStringLiteral("Stunden"), QStringLiteral("Grund"),
                              QStringLiteral("IsUrlaub"), QStringLiteral("Bezahlt"), QStringLiteral("Flexzeit"),
                              QStringLiteral("FlexzeitStunden"), QStringLiteral("AsID")},
                             zeilen))
            return r;
        r.Ausfaelle = zeilen.size();

        // The older table keeps its own occupancy, read from AusfallVon and AusfallBis. A day can
        // therefore be skipped in one table and written in the other.
        if (alteTabelle) {
            Recordset alt;
            if (!m_db.GetQueryRecordset(QStringLiteral("select AusfallVon, AusfallBis from Ausfallzeiten where MitarbeiterID=")
                                            + ma + bereich.arg(QStringLiteral("AusfallVon"), QStringLiteral("AusfallBis")),
                                        alt))
                return r;
            const QSet<qint64> altBelegt =
                BelegteTage(alt, QStringLiteral("AusfallVon"), QStringLiteral("AusfallBis"), tage.first(), tage.last());
            QList<QVariantList> altZeilen;
            for (const QDate &d : tage)
                if (!altBelegt.contains(d.toJulianDay()))
                    altZeilen << QVariantList{e.MitarbeiterID, d, d, stunden.toVariant(), DomainUtil::Bind(e.Grund), asID};
            if (!ZeilenEinfuegen(m_db, QStringLiteral("Ausfallzeiten"),
                                 {QStringLiteral("MitarbeiterID"), QStringLiteral("AusfallVon"),
                                  QStringLiteral("AusfallBis"), QStringLiteral("Stunden"), QStringLiteral("Grund"),
                                  QStringLiteral("AsID")},
                                 altZeilen))
                return r;
            r.AlteZeilen = altZeilen.size();
        }
    }
    // The series as now stored is the one the window shows next.
    Datenstand stand = Stand(int(asID));
    if (!stand.Gefunden() || !tx.commit())
        return r;
    m_updates.SetNewUpdate(3);
    r.AsID = int(asID);
    r.Stand = stand;
    r.status = SerienErgebnis::Gespeichert;
    return r;
}

// ---------------------------------------------------------------- delete

bool AusfallSerienService::Loeschen(int AsID, const QDate &heute, const QDateTime &jetzt, int benutzerID)
{
    // This overload passes an empty Datenstand and name and reports only whether the result is ok.
    return Loeschen(AsID, Datenstand(), QString(), heute, jetzt, benutzerID).ok();
}

SerienErgebnis AusfallSerienService::Loeschen(int AsID, const Datenstand &Stand, const QString &Name,
                                              const QDate &heute, const QDateTime &jetzt, int benutzerID)
{
    SerienErgebnis r;
    // A non-positive id is rejected before any connection is opened.
    if (AsID <= 0)
        return r;
    Verbindung verbindung(m_db);
    const bool alteTabelle = m_db.TableExists(QStringLiteral("Ausfallzeiten"));
    clsData::Transaction tx(m_db);
    if (!tx.ok())
        return r;
    // A series changed or deleted since the window loaded it: deleting it would
    // delete what the user has not seen.
    const Datenstand::Befund befund = Stand.Pruefen(m_db);
    if (befund == Datenstand::Befund::Fehler)
        return r;
    if (befund != Datenstand::Befund::Gleich) {
        r.status = SerienErgebnis::Veraltet;
        r.Meldung = Datenstand::Meldung(befund, Datenstand::Bezeichnung(QStringLiteral("Die Ausfallserie"), Name),
                                        Datenstand::Vorgang::Loeschen);
        return r;
    }
    const QString id = QString::number(AsID);
    // Absences changed since in the absence window carry a flex-time effect: it goes
    // back as a single delete would take it back.
    Recordset rs;
    // Only rows with Flexzeit 1 or 2 are read, ordered by LfdNr.
    if (!m_db.GetQueryRecordset(QStringLiteral("select MitarbeiterID, Flexzeit, FlexzeitStunden from AusfallzeitenQD "
                                               "where AsID=")
                                    + id + QStringLiteral(" and Flexzeit in (1, 2) order by LfdNr"),
                                rs))
        return r;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const Currency h = Currency::fromVariant(rs.valueAt(i, QStringLiteral("FlexzeitStunden")));
        // Rows without flex hours need no counter-booking.
        if (h == Currency())
            continue;
        // The booked amount is 0 minus the effect that Wirkung gives for the row's flag and hours,
        // and one failed booking stops the deletion.
        const Currency zurueck =
            Currency() - AusfallService::Wirkung(DomainUtil::Int(rs.valueAt(i, QStringLiteral("Flexzeit"))), h);
        if (!AusfallService::BucheFlexzeit(m_db, DomainUtil::Int(rs.valueAt(i, QStringLiteral("MitarbeiterID"))),
                                           zurueck, zurueck, 5, heute, jetzt, benutzerID))
            return r;
    }
    Recordset alle;
    // The spans are read before the delete so that the older-table rows of each absence can still
    // be cleared afterwards.
    if (alteTabelle
        && !m_db.GetQueryRecordset(QStringLiteral("select MitarbeiterID, DatumVon, DatumBis, ZeitVon, ZeitBis from "
                                                  "AusfallzeitenQD where AsID=")
                                       + id,
                                   alle))
        return r;
    // Older-table rows that still carry the series id are removed first.
    if (alteTabelle && !m_db.Execute(QStringLiteral("delete * from Ausfallzeiten where AsID=") + id))
        return r;
    if (!m_db.Execute(QStringLiteral("delete * from AusfallzeitenQD where AsID=") + id))
        return r;
    // Absences changed since in the absence window wrote their older-table rows
    // without the series id: those go as a single delete takes them.
    for (int i = 0; alteTabelle && i < alle.recordCount(); ++i) {
        const auto f = [&](const char *n) {
            return Field{true, QString::fromLatin1(n), alle.valueAt(i, QString::fromLatin1(n))};
        };
        // Each absence's older-table rows are cleared by employee and day span. The flag passed is
        // whether both ZeitVon and ZeitBis are set.
        if (!AusfallService::AlteAusfallzeitenLeeren(m_db, DomainUtil::Int(alle.valueAt(i, QStringLiteral("MitarbeiterID"))),
                                                     !f("ZeitVon").isNull() && !f("ZeitBis").isNull(),
                                                     clsData::GetDateValue(f("DatumVon")).date(),
                                                     clsData::GetDateValue(f("DatumBis")).date()))
            return r;
    }
    // The series row goes last, after all its absences.
    if (!m_db.Execute(QStringLiteral("delete * from AusfallSerien where AsID=") + id))
        return r;
    if (!tx.commit())
        return r;
    m_updates.SetNewUpdate(3);
    r.AsID = AsID;
    r.status = SerienErgebnis::Gespeichert;
    return r;
}

// ---------------------------------------------------------------- reading

namespace {
Ausfallserie SerieAus(const Recordset &rs, int i)
{
    Ausfallserie s;
    const auto f = [&](const char *n) { return Field{true, QString::fromLatin1(n), rs.valueAt(i, QString::fromLatin1(n))}; };
    s.AsID = DomainUtil::Int(rs.valueAt(i, QStringLiteral("AsID")));
    s.Bez = DomainUtil::Text(rs.valueAt(i, QStringLiteral("Bez")));
    s.DatumVon = clsData::GetDateValue(f("DatumVon")).date();
    s.DatumBis = clsData::GetDateValue(f("DatumBis")).date();
    s.Wochentage = DomainUtil::Text(rs.valueAt(i, QStringLiteral("Wochentage")));
    s.MitarbeiterID = DomainUtil::Int(rs.valueAt(i, QStringLiteral("MitarbeiterID")));
    s.Grund = DomainUtil::Text(rs.valueAt(i, QStringLiteral("Grund")));
    // Each time is set only when its field is not null, so a series without times keeps the
    // default values.
    if (!f("ZeitVon").isNull())
        s.ZeitVon = clsData::GetDateValue(f("ZeitVon")).time();
    if (!f("ZeitBis").isNull())
        s.ZeitBis = clsData::GetDateValue(f("ZeitBis")).time();
    s.Stunden = Currency::fromVariant(rs.valueAt(i, QStringLiteral("Stunden")));
    s.Feiertage = DomainUtil::Int(rs.valueAt(i, QStringLiteral("Feiertage"))) != 0;
    return s;
}
} // namespace

bool AusfallSerienService::Liste(bool nurAktuelle, const QDate &heute, QList<Ausfallserie> &Serien)
{
    // The list is emptied first, so a failed query leaves it empty.
    Serien.clear();
    QString sql = QStringLiteral("select * from AusfallSerien");
    // With nurAktuelle, only series ending today or later are listed.
    if (nurAktuelle)
        sql += QStringLiteral(" where DatumBis>=") + m_db.GetSQLDatum(heute);
    sql += QStringLiteral(" order by DatumVon");
    Recordset rs;
    if (!m_db.GetQueryRecordset(sql, rs))
        return false;
    for (int i = 0; i < rs.recordCount(); ++i)
        Serien << SerieAus(rs, i);
    return true;
}

Datenstand AusfallSerienService::Stand(int AsID)
{
    Verbindung verbindung(m_db);
    // The series row's fields come first. When no usable stand is read, IstLeer holds and the
    // absence summary is not added.
    Datenstand stand = Datenstand::Lesen(
        m_db,
        QStringLiteral("select Bez, DatumVon, DatumBis, Wochentage, MitarbeiterID, Grund, ZeitVon, ZeitBis, Stunden, "
                       "Feiertage from AusfallSerien where AsID=?"),
        {AsID});
    // Its absences summed up in one row (hundreds of rows read one by one would slow
    // the creation, which takes the stand of the new series): their number and keys,
    // employees, first and last days and the days in between, times, days and hours,
    // reasons with their flags, flex hours. Another workstation's change, deletion
    // or addition of one of them changes that row.
    if (!stand.IstLeer()
        && !stand.Dazu(m_db,
                       QStringLiteral("select count(*) as Anzahl, min(LfdNr) as LfdVon, max(LfdNr) as LfdBis, "
                                      "sum(LfdNr) as LfdSumme, min(MitarbeiterID) as MaVon, max(MitarbeiterID) as MaBis, "
                                      "min(DatumVon) as VonMin, max(DatumVon) as VonMax, min(DatumBis) as BisMin, "
                                      "max(DatumBis) as BisMax, sum(day(DatumVon) + 32 * month(DatumVon)) as VonSumme, "
                                      "sum(day(DatumBis) + 32 * month(DatumBis)) as BisSumme, count(ZeitVon) as ZeitAnzahl, "
                                      "min(ZeitVon) as ZeitVonMin, max(ZeitVon) as ZeitVonMax, min(ZeitBis) as ZeitBisMin, "
                                      "max(ZeitBis) as ZeitBisMax, sum(Tage) as TageSumme, sum(Stunden) as StundenSumme, "
                                      "min(Grund) as GrundMin, max(Grund) as GrundMax, sum(IsUrlaub) as UrlaubSumme, "
                                      "sum(Bezahlt) as BezahltSumme, sum(Flexzeit) as FlexSumme, "
                                      "sum(FlexzeitStunden) as FlexStundenSumme from AusfallzeitenQD where AsID=?"),
                       {AsID}))
        return Datenstand();
    // When the summary query fails, an empty Datenstand is returned instead of a partial one.
    return stand;
}

bool AusfallSerienService::Laden(int AsID, Ausfallserie &s, Datenstand &Stand, bool *fehler)
{
    Verbindung verbindung(m_db);
    // The stand first: the series shown is at least as new.
    Stand = this->Stand(AsID);
    if (Stand.IstLeer()) {
        // An empty stand is reported to the caller as an error.
        if (fehler)
            *fehler = true;
        return false;
    }
    return Laden(AsID, s, fehler);
}

bool AusfallSerienService::Laden(int AsID, Ausfallserie &s, bool *fehler)
{
    // fehler starts false. A failing query sets it true, while a missing series returns false with
    // fehler still false, so callers can tell the two cases apart.
    if (fehler)
        *fehler = false;
    Recordset rs;
    if (!m_db.GetQueryRecordset(QStringLiteral("select * from AusfallSerien where AsID=") + QString::number(AsID), rs)) {
        if (fehler)
            *fehler = true;
        return false;
    }
    if (rs.recordCount() == 0)
        return false;
    // Only the first row is read; the query selects by AsID.
    s = SerieAus(rs, 0);
    return true;
}
