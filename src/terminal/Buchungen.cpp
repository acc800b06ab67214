/*
 * Books attendance, pause and flexitime data and computes the hours they yield. The Buchungen part
 * provides a replaceable clock, minute and hour arithmetic on "HH:mm" times, reading of an
 * employee's day plan, writing of pause bookings, row locking and the flexitime account update.
 * The modAllgemein part builds on it to compute hours without pause for attendance rows, the
 * target and actual hours of a flexitime day, and automatic pauses taken from the day plan. Hours
 * are Currency values whose raw integer holds ten-thousandths of an hour, as StundenAusMinuten
 * shows. Spans within a day are compared as "HH:mm" texts, which sort correctly because both
 * fields are zero-padded.
 */
#include "Buchungen.h"

#include "Beschaeftigung.h"
#include "Objects.h"
#include "clsData.h"
#include "clsSettings.h"
#include "modAllgemein.h"
#include "modCheckValues.h"

#include <QVariant>
#include <cmath>

namespace Buchungen {

namespace {
Uhr &uhr()
{
    // One clock serves the whole process; an empty Uhr means real time is used.
    static Uhr u;
    return u;
}

QDateTime ohneMillis(const QDateTime &t)
{
    // Keeps the seconds but drops the milliseconds.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

clsData &db() { return *ObjData; }

} // namespace

void SetUhr(Uhr u) { uhr() = std::move(u); }

QDateTime Jetzt()
{
    // A set clock takes precedence. Otherwise the database's GetNow is used when a database object
    // exists, and local time only when there is none.
    if (uhr())
        return ohneMillis(uhr()());
    if (ObjData)
        return ObjData->GetNow();
    return ohneMillis(QDateTime::currentDateTime());
}

QDateTime ArbeitsplatzJetzt()
{
    // Unlike Jetzt, this never asks the database, so it gives the workstation's own time.
    if (uhr())
        return ohneMillis(uhr()());
    return ohneMillis(QDateTime::currentDateTime());
}

QDate Heute() { return ArbeitsplatzJetzt().date(); }

qint64 MinutenZwischen(const QDateTime &Von, const QDateTime &Bis)
{
    if (!Von.isValid() || !Bis.isValid())
        return 0;
    // Seconds are ignored and each whole day counts 1440 minutes. Example: 23:50 on one day to
    // 00:10 on the next is 1440 + (10 - 1430) = 20. An invalid end gives 0.
    const qint64 tage = Von.date().daysTo(Bis.date());
    const int mVon = Von.time().hour() * 60 + Von.time().minute();
    const int mBis = Bis.time().hour() * 60 + Bis.time().minute();
    return tage * 1440 + (mBis - mVon);
}

Currency StundenAusMinuten(qint64 Minuten)
{
    // Rounded half away from zero, in integers.
    const qint64 zaehler = Minuten * 10000;
    // Minutes times 10000, divided by 60, gives ten-thousandths of an hour; half the divisor is
    // added or subtracted before the truncating division. Example: 1 minute gives (10000 + 30) /
    // 60 = 167, that is 0.0167 h, and -1 minute gives -167.
    const qint64 q = zaehler >= 0 ? (zaehler + 30) / 60 : (zaehler - 30) / 60;
    return Currency::fromRaw(q);
}

QString ZeitText(const QDateTime &t)
{
    if (!t.isValid())
        return QString(QLatin1String(""));
    return t.time().toString(QStringLiteral("HH:mm"));
}

QDateTime DatumMitZeit(const QDate &Datum, const QString &hhmm)
{
    // A text that does not parse as HH:mm gives an invalid QDateTime, which callers check for.
    const QTime t = QTime::fromString(hhmm, QStringLiteral("HH:mm"));
    if (!t.isValid())
        return {};
    return QDateTime(Datum, t);
}

bool PausenAutomatischEin()
{
    if (!ObjSettings)
        return false;
    bool ok = false;
    const double v = ObjSettings->GetSetting(QStringLiteral("PausenzeitenAutomatisch")).trimmed().toDouble(&ok);
    // The setting is parsed as a number and rounded, so "1" switches automatic pauses on, while
    // "0" or a non-numeric text leaves them off. Without a settings object they are off.
    return ok && std::llround(v) == 1;
}

bool LadeTagesplan(int MitarbeiterID, const QDate &Datum, Tagesplan &Plan)
{
    // The plan is reset first, so a failed or empty look-up leaves gefunden false. False is
    // returned only when the query itself fails.
    Plan = Tagesplan{};
    Recordset rs;
    if (!db().GetQueryRecordset(QStringLiteral("select b.*, m.Von as MaVon, m.Bis as MaBis from (Tagesarbeitszeiten b "
                                               "inner join MitarbeiterTaz a on b.TazID=a.TazID) left join Mitarbeiter m "
                                               "on m.MitarbeiterID=a.M_ID where a.M_ID=%1 and a.Datum=%2 order by b.TazID")
                                    .arg(MitarbeiterID)
                                    .arg(db().GetSQLDatum(Datum)),
                                rs))
        return false;
    // Only the first row, the one with the lowest TazID, is read.
    if (rs.eof())
        return true;
    const auto zeit = [&rs](const char *spalte) {
        return ZeitText(clsData::GetDateValue(rs.field(QLatin1String(spalte))));
    };
    Plan.gefunden = true;
    Plan.TazID = clsData::GetIntValue(rs.field(QStringLiteral("TazID")), 0);
    Plan.Bez = clsData::GetStringValue(rs.field(QStringLiteral("Bez")));
    Plan.AVon = zeit("AVon");
    Plan.ABis = zeit("ABis");
    const char *von[3] = {"P1Von", "P2Von", "P3Von"};
    const char *bis[3] = {"P1Bis", "P2Bis", "P3Bis"};
    for (int i = 0; i < 3; ++i) {
        const QString v = zeit(von[i]);
        const QString b = zeit(bis[i]);
        // A break is kept only when both of its ends are set; a half-filled break leaves its slot
        // empty.
        if (!v.isEmpty() && !b.isEmpty()) {
            Plan.Pausen.Von[i] = v;
            Plan.Pausen.Bis[i] = b;
        }
    }
    Plan.FlexzeitKontoStundenIgnorieren =
        clsData::GetIntValue(rs.field(QStringLiteral("FlexzeitKontoStundenIgnorieren")), 0);
    // MaVon and MaBis come from a left join, so an employee without a Mitarbeiter row passes null
    // values to Beschaeftigung::AmTag.
    Plan.Beschaeftigt = Beschaeftigung::AmTag(rs.value(QStringLiteral("MaVon")), rs.value(QStringLiteral("MaBis")), Datum);
    return true;
}

QString PausenTaetigkeit(bool *ok)
{
    Recordset rs;
    const bool gelesen = db().GetQueryRecordset(
        QStringLiteral("select top 1 Bezeichnung from Taetigkeiten where Pausenzeit=1 order by Nr"), rs);
    // ok reports only whether the query ran; when no activity is marked as a pause, the result is
    // an empty text with ok true.
    if (ok)
        *ok = gelesen;
    if (!gelesen || rs.eof())
        return QString(QLatin1String(""));
    return clsData::GetStringValue(rs.field(0));
}

int SchreibePausenBuchung(int MitarbeiterID, const QDate &Datum, const QString &VonText, const QString &BisText,
                          const QString &PausenName)
{
    const QDateTime von = DatumMitZeit(Datum, VonText);
    const QDateTime bis = DatumMitZeit(Datum, BisText);
    // Both times are placed on Datum. An unreadable time reports error 13, writes nothing and
    // returns 0.
    if (!von.isValid() || !bis.isValid()) {
        modAllgemein::SetErr(13, QStringLiteral("Typen unverträglich"));
        modAllgemein::ShowFehler(0, QString());
        return 0;
    }
    db().Connect();
    const QDateTime jetzt = Jetzt();
    const QString user = modAllgemein::AktuellerBenutzerName;
    int key = 0;
    {
        clsData::Transaction tx(db());
        // The key is drawn and the row inserted within one transaction. A key of zero or less, a
        // failed insert or a failed commit all return 0; otherwise the new LfdNr is returned.
        if (tx.ok()) {
            const qint64 neu = db().NextKey(QStringLiteral("QD_Arbeiten"), QStringLiteral("LfdNr"));
            if (neu > 0
                && db().InsertRow(QStringLiteral("QD_Arbeiten"),
                                  {{QStringLiteral("LfdNr"), neu},
                                   {QStringLiteral("MitarbeiterID"), MitarbeiterID},
                                   {QStringLiteral("Datum"), Datum},
                                   {QStringLiteral("Von"), von},
                                   {QStringLiteral("Bis"), bis},
                                   {QStringLiteral("Produktiv"), 0},
                                   {QStringLiteral("Pause"), 1},
                                   {QStringLiteral("Stunden"), StundenAusMinuten(MinutenZwischen(von, bis)).toVariant()},
                                   {QStringLiteral("Taetigkeit"), PausenName.isNull() ? QString(QLatin1String("")) : PausenName},
                                   {QStringLiteral("VonModUser"), user},
                                   {QStringLiteral("VonModDatum"), jetzt},
                                   {QStringLiteral("BisModUser"), user},
                                   {QStringLiteral("BisModDatum"), jetzt},
                                   {QStringLiteral("Status"), 0},
                                   {QStringLiteral("StatusModUser"), user},
                                   {QStringLiteral("StatusModDatum"), jetzt}})
                && tx.commit())
                key = static_cast<int>(neu);
        }
    }
    db().Disconnect();
    return key;
}

QString ZusatzZuLang(const QString &Zusatz1, const QString &Caption1, const QString &Zusatz2, const QString &Caption2)
{
    const auto text = [](const QString &caption, const char *ersatz) {
        return QStringLiteral("Das Feld '%1' darf höchstens %2 Zeichen enthalten.")
            .arg(caption.isEmpty() ? QString::fromUtf8(ersatz) : caption)
            .arg(MaxZusatz);
    };
    // Zusatz 1 is checked first, so only one message comes back even when both fields are too
    // long. An empty caption falls back to the fixed field name.
    if (Zusatz1.size() > MaxZusatz)
        return text(Caption1, "Zusatz 1");
    if (Zusatz2.size() > MaxZusatz)
        return text(Caption2, "Zusatz 2");
    return QString();
}

bool SperreMitarbeiter(int MitarbeiterID, Recordset *Anmeldung)
{
    // The UPDLOCK, HOLDLOCK hints are added only when DatenbankArt is 2, the SQL Server case.
    // There they keep the employee row locked until the enclosing transaction ends, so concurrent
    // bookings for one employee wait for each other.
    const QString sperre = db().DatenbankArt() == 2 ? QStringLiteral(" with (UPDLOCK, HOLDLOCK)") : QString();
    if (!Anmeldung) {
        // With neither a recordset nor a lock hint there is nothing to do, so the call succeeds
        // without a query.
        if (sperre.isEmpty())
            return true;
        Recordset rs;
        return db().GetQueryRecordset(
            QStringLiteral("select MitarbeiterID from MitarbeiterQD%1 where MitarbeiterID=%2").arg(sperre).arg(MitarbeiterID),
            rs);
    }
    // The lock holds the MitarbeiterQD row whether or not Mitarbeiter still has one.
    return db().GetQueryRecordset(QStringLiteral("select b.MitarbeiterID, a.Von, a.Bis, b.Kennwort from MitarbeiterQD b%1 "
                                                 "left join Mitarbeiter a on a.MitarbeiterID=b.MitarbeiterID "
                                                 "where b.MitarbeiterID=%2")
                                      .arg(sperre)
                                      .arg(MitarbeiterID),
                                  *Anmeldung);
}

bool BucheFlexzeit(int MitarbeiterID, const QDate &Datum, const FlexzeitWerte &Vorher, const FlexzeitWerte &Nachher,
                   int AType, int ModUser, bool Protokoll, Currency *NeuerKontostand)
{
    db().Connect();
    bool ok = false;
    {
        clsData::Transaction tx(db());
        if (tx.ok()) {
            // Only the change in the day's difference is added, so rebooking a day replaces its
            // old contribution. Example: account 10, old difference 1.5 and new difference 2.0
            // give 10.5. A Null account is set to the new difference itself.
            const Currency delta = Nachher.Differenz - Vorher.Differenz;
            ok = db().Execute(QStringLiteral("update MitarbeiterQD set Flexzeitkonto=%1 where MitarbeiterID=?")
                                  .arg(db().GetSQLBetrag(QStringLiteral(
                                      "case when Flexzeitkonto is null then ? else Flexzeitkonto+? end"))),
                              {Nachher.Differenz.toVariant(), delta.toVariant(), MitarbeiterID});
            Currency neu = Nachher.Kontostand;
            // When no MitarbeiterQD row was updated, the caller's Nachher.Kontostand is kept as
            // the new balance.
            if (ok && db().RowsAffected() > 0) {
                Recordset rs;
                ok = db().GetQueryRecordset(
                    QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=%1").arg(MitarbeiterID), rs);
                if (ok && !rs.eof())
                    neu = Currency::fromVariant(rs.value(0));
            }
            // The protocol row goes into the same transaction as the account update, so it is kept
            // only when that update commits.
            if (ok && Protokoll)
                ok = db().InsertRow(QStringLiteral("FlexzeitProtokoll"),
                                    {{QStringLiteral("MitarbeiterID"), MitarbeiterID},
                                     {QStringLiteral("Datum"), Datum},
                                     {QStringLiteral("AlterStand"), Vorher.Kontostand.toVariant()},
                                     {QStringLiteral("AlteStunden"), Vorher.Differenz.toVariant()},
                                     {QStringLiteral("NeuerKontostand"), neu.toVariant()},
                                     {QStringLiteral("NeueStunden"), Nachher.Differenz.toVariant()},
                                     {QStringLiteral("SollStunden"), Nachher.SollStunden.toVariant()},
                                     {QStringLiteral("IstStunden"), Nachher.IstStunden.toVariant()},
                                     {QStringLiteral("AType"), AType},
                                     {QStringLiteral("ModDatum"), Jetzt()},
                                     {QStringLiteral("ModUser"), ModUser}});
            if (ok)
                ok = tx.commit();
            // NeuerKontostand is written only after a successful commit.
            if (ok && NeuerKontostand)
                *NeuerKontostand = neu;
        }
    }
    db().Disconnect();
    return ok;
}

bool SuchindizesAnlegen()
{
    struct Index {
        const char *name, *tabelle, *spalten;
    };
    static const Index indizes[] = {
        {"QD_Anwesenheiten_MA_Datum", "QD_Anwesenheiten", "MitarbeiterID, Datum"},
        {"QD_Anwesenheiten_MA_Von", "QD_Anwesenheiten", "MitarbeiterID, Von"},
        {"QD_Anwesenheiten_SOP", "QD_Anwesenheiten", "StundenOhnePause"},
        {"QD_Arbeiten_MA_Datum", "QD_Arbeiten", "MitarbeiterID, Datum"},
        {"QD_Arbeiten_Zusatz1", "QD_Arbeiten", "Zusatz1"},
    };
    db().Connect();
    bool ok = true;
    // A failing index does not stop the loop. Every statement still runs, and the result is false
    // if any of them failed.
    for (const Index &i : indizes) {
        const QString create = QStringLiteral("create index %1 on %2(%3)")
                                   .arg(QLatin1String(i.name), QLatin1String(i.tabelle), QLatin1String(i.spalten));
        // On SQL Server the index is first looked up in sys.indexes before the create runs; the
        // other database uses the create index if not exists form.
        if (db().DatenbankArt() == 2)
            ok = db().Execute(QStringLiteral("if not exists (select * from sys.indexes where name='%1') ")
                                  .arg(QLatin1String(i.name))
                              + create)
                && ok;
        else
            ok = db().Execute(QStringLiteral("create index if not exists %1 on %2(%3)")
                                  .arg(QLatin1String(i.name), QLatin1String(i.tabelle), QLatin1String(i.spalten)))
                && ok;
    }
    db().Disconnect();
    return ok;
}

} // namespace Buchungen

namespace modAllgemein {

using namespace Buchungen;

namespace {
clsData &db() { return *ObjData; }

// Hours without pause of the span S..E on the day Tag. ok false after a failure.
Currency stundenOhnePause(int MitarbeiterID, const QDate &Tag, const QDateTime &S, const QDateTime &E, bool &ok)
{
    // ok stays false on every early return, so callers can tell a zero result from a failure.
    ok = false;
    if (!S.isValid() || !E.isValid()) {
        SetErr(94, QStringLiteral("Unzulässige Verwendung von Null"));
        ShowFehler(0, QString());
        return {};
    }
    Recordset rs;
    if (!db().GetQueryRecordset(QStringLiteral("select Von, Bis from QD_Arbeiten where MitarbeiterID=%1 and Datum=%2 "
                                               "and Pause=1 and Status<>9")
                                    .arg(MitarbeiterID)
                                    .arg(db().GetSQLDatum(Tag)),
                                rs))
        return {};
    const qint64 spanne = MinutenZwischen(S, E);
    const QString sText = ZeitText(S), eText = ZeitText(E);
    qint64 pause = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.isNull(QStringLiteral("Bis")) || rs.isNull(QStringLiteral("Von")))
            continue;
        const QDateTime von = clsData::GetDateValue(rs.field(QStringLiteral("Von")));
        const QDateTime bis = clsData::GetDateValue(rs.field(QStringLiteral("Bis")));
        // Only pauses lying wholly inside S..E by time of day are subtracted. Example: 08:00–16:00
        // is 480 minutes, and a pause from 12:00 to 12:30 removes 30, leaving 450 minutes or 7.5
        // hours.
        if (ZeitText(von) >= sText && ZeitText(bis) <= eText)
            pause += MinutenZwischen(von, bis);
    }
    qint64 netto = spanne - pause;
    // More pause than span clamps the result to zero instead of giving negative hours.
    if (netto < 0)
        netto = 0;
    ok = true;
    return StundenAusMinuten(netto);
}

// Stores the hours without pause of one attendance row (already read).
void speichereStundenOhnePause(const Recordset &rs)
{
    bool ok = false;
    const int lfdNr = clsData::GetIntValue(rs.field(QStringLiteral("LfdNr")), 0);
    const Currency h = stundenOhnePause(clsData::GetIntValue(rs.field(QStringLiteral("MitarbeiterID")), 0),
                                        clsData::GetDateValue(rs.field(QStringLiteral("Datum"))).date(),
                                        clsData::GetDateValue(rs.field(QStringLiteral("Von"))),
                                        clsData::GetDateValue(rs.field(QStringLiteral("Bis"))), ok);
    // When the computation fails, the row keeps its old value.
    if (!ok)
        return;
    db().UpdateRows(QStringLiteral("QD_Anwesenheiten"), {{QStringLiteral("StundenOhnePause"), h.toVariant()}},
                    QStringLiteral("LfdNr=?"), {lfdNr});
}
} // namespace

bool GetFlexzeitTag(int MitarbeiterID, const QDate &Datum, Currency &Kontostand, Currency &Differenz,
                    Currency &SollStunden, Currency &IstStunden)
{
    db().Connect();
    const auto fehler = [] {
        db().Disconnect();
        return false;
    };
    Recordset rs;
    if (!db().GetQueryRecordset(
            QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=%1").arg(MitarbeiterID), rs))
        return fehler();
    // Without a MitarbeiterQD row, Kontostand keeps whatever the caller passed in.
    if (!rs.eof())
        Kontostand = Currency::fromVariant(rs.value(0));

    Tagesplan plan;
    if (!LadeTagesplan(MitarbeiterID, Datum, plan))
        return fehler();
    // A plan before the employee's start or after his end of employment sets no target.
    Currency soll;
    if (plan.Beschaeftigt && modCheckValues::IsZeitGueltig(plan.AVon) && modCheckValues::IsZeitGueltig(plan.ABis)
        && plan.FlexzeitKontoStundenIgnorieren == 0) {
        // Both ends are placed on one fixed day, so only the times of day count.
        const QDate tag(1899, 12, 30);
        qint64 minuten = MinutenZwischen(DatumMitZeit(tag, plan.AVon), DatumMitZeit(tag, plan.ABis));
        for (int i = 0; i < 3; ++i) {
            if (plan.Pausen.vorhanden(i))
                minuten -= MinutenZwischen(DatumMitZeit(tag, plan.Pausen.Von[i]), DatumMitZeit(tag, plan.Pausen.Bis[i]));
        }
        // Example: 07:00–16:00 with one break from 12:00 to 12:45 is 540 - 45 = 495 minutes, which
        // is 8.25 hours.
        soll = StundenAusMinuten(minuten);
    }

    Currency ist;
    Recordset anw;
    if (!db().GetQueryRecordset(QStringLiteral("select Von, Bis, Stunden from QD_Anwesenheiten where MitarbeiterID=%1 "
                                               "and Datum=%2 and Status<>9")
                                    .arg(MitarbeiterID)
                                    .arg(db().GetSQLDatum(Datum)),
                                anw))
        return fehler();
    Recordset pausen;
    bool pausenGelesen = false;
    for (anw.moveFirst(); !anw.eof(); anw.moveNext()) {
        // Open attendance rows (no Bis) add nothing. A closed row with Null Stunden aborts with
        // error 94.
        if (anw.isNull(QStringLiteral("Bis")))
            continue;
        if (anw.isNull(QStringLiteral("Stunden"))) {
            SetErr(94, QStringLiteral("Unzulässige Verwendung von Null"));
            ShowFehler(0, QString());
            return fehler();
        }
        ist += Currency::fromVariant(anw.value(QStringLiteral("Stunden")));
        // Pause bookings here are those whose activity is marked Pausenzeit. They are read once,
        // on the first closed attendance row, and rewound for each later row.
        if (!pausenGelesen) {
            if (!db().GetQueryRecordset(QStringLiteral("select a.Von, a.Bis, a.Stunden from QD_Arbeiten a inner join "
                                                       "Taetigkeiten b on b.Bezeichnung=a.Taetigkeit where "
                                                       "a.MitarbeiterID=%1 and a.Datum=%2 and a.Status<>9 and "
                                                       "b.Pausenzeit=1")
                                            .arg(MitarbeiterID)
                                            .arg(db().GetSQLDatum(Datum)),
                                        pausen))
                return fehler();
            pausenGelesen = true;
        }
        const QString aVon = ZeitText(clsData::GetDateValue(anw.field(QStringLiteral("Von"))));
        const QString aBis = ZeitText(clsData::GetDateValue(anw.field(QStringLiteral("Bis"))));
        for (pausen.moveFirst(); !pausen.eof(); pausen.moveNext()) {
            if (pausen.isNull(QStringLiteral("Bis")))
                continue;
            const QString pVon = ZeitText(clsData::GetDateValue(pausen.field(QStringLiteral("Von"))));
            const QString pBis = ZeitText(clsData::GetDateValue(pausen.field(QStringLiteral("Bis"))));
            // A pause lying wholly inside the attendance span, by time of day, subtracts its
            // stored Stunden.
            if (pVon >= aVon && pBis <= aBis) {
                if (pausen.isNull(QStringLiteral("Stunden"))) {
                    SetErr(94, QStringLiteral("Unzulässige Verwendung von Null"));
                    ShowFehler(0, QString());
                    return fehler();
                }
                ist -= Currency::fromVariant(pausen.value(QStringLiteral("Stunden")));
            }
        }
    }
    db().Disconnect();
    // A day with zero actual hours gets no difference, so an absent day does not count its target
    // against the account. Example: a target of 8 and an actual of 7.5 give -0.5.
    Differenz = ist.raw() != 0 ? ist - soll : Currency();
    SollStunden = soll;
    IstStunden = ist;
    return true;
}

bool GetFlexzeitTag(int MitarbeiterID, const QDate &Datum, Buchungen::FlexzeitWerte &Werte)
{
    return GetFlexzeitTag(MitarbeiterID, Datum, Werte.Kontostand, Werte.Differenz, Werte.SollStunden, Werte.IstStunden);
}

Currency CalcStundenOhnePause(int MitarbeiterID, const QDateTime &Von, const QDateTime &Bis)
{
    db().Connect();
    bool ok = false;
    const Currency h = stundenOhnePause(MitarbeiterID, Von.date(), Von, Bis, ok);
    db().Disconnect();
    // A failed computation gives zero hours.
    return ok ? h : Currency();
}

void UpdateStundenOhnePause(int LfdNr)
{
    if (LfdNr <= 0)
        return;
    db().Connect();
    Recordset rs;
    // Only a row that is not Status 9 and already has an end is recomputed.
    if (db().GetQueryRecordset(
            QStringLiteral("select * from QD_Anwesenheiten where Status<>9 and LfdNr=%1").arg(LfdNr), rs)
        && !rs.eof() && !rs.isNull(QStringLiteral("Bis")))
        speichereStundenOhnePause(rs);
    db().Disconnect();
}

void UpdateStundenOhnePauseByZeit(int MitarbeiterID, const QDate &Datum, const QDateTime &Von, const QDateTime &Bis)
{
    db().Connect();
    Recordset rs;
    int gefunden = 0;
    if (db().GetQueryRecordset(QStringLiteral("select LfdNr, Von, Bis from QD_Anwesenheiten where MitarbeiterID=%1 "
                                              "and Datum=%2 and not Bis is null and Status<>9 order by LfdNr")
                                   .arg(MitarbeiterID)
                                   .arg(db().GetSQLDatum(Datum)),
                               rs)) {
        const QString vonText = ZeitText(Von), bisText = ZeitText(Bis);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // Takes the first closed row, by LfdNr, whose span contains Von..Bis by time of day,
            // and recomputes it through UpdateStundenOhnePause.
            if (ZeitText(clsData::GetDateValue(rs.field(QStringLiteral("Von")))) <= vonText
                && ZeitText(clsData::GetDateValue(rs.field(QStringLiteral("Bis")))) >= bisText) {
                gefunden = clsData::GetIntValue(rs.field(QStringLiteral("LfdNr")), 0);
                break;
            }
        }
    }
    if (gefunden > 0)
        UpdateStundenOhnePause(gefunden);
    db().Disconnect();
}

void UpdateFehlendeStundenOhnePause()
{
    db().Connect();
    Recordset rs;
    // The closed row without the value that has the lowest key: an open shift or a
    // row without start can never be filled and must not hold back the rows after it.
    // The keys are compared here, so the look-up can use an index on the value.
    if (db().GetQueryRecordset(QStringLiteral("select LfdNr from QD_Anwesenheiten where StundenOhnePause is null "
                                              "and not Bis is null and not Von is null"),
                               rs)
        && !rs.eof()) {
        qint64 kleinster = -1;
        // Each call fills at most one row, the one with the lowest LfdNr.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const qint64 k = rs.value(0).toLongLong();
            if (kleinster < 0 || k < kleinster)
                kleinster = k;
        }
        Recordset zeile;
        if (db().GetQueryRecordset(QStringLiteral("select * from QD_Anwesenheiten where LfdNr=%1").arg(kleinster), zeile)
            && !zeile.eof())
            speichereStundenOhnePause(zeile);
    }
    db().Disconnect();
}

void SaveAutomatischePausen(int LfdNr)
{
    if (LfdNr <= 0)
        return;
    db().Connect();
    const auto ende = [] { db().Disconnect(); };
    // Nothing happens unless PausenzeitenAutomatisch is on and the attendance row exists, is not
    // Status 9 and is closed.
    if (!PausenAutomatischEin())
        return ende();
    Recordset anw;
    if (!db().GetQueryRecordset(
            QStringLiteral("select MitarbeiterID, Datum, Von, Bis from QD_Anwesenheiten where LfdNr=%1 and Status<>9")
                .arg(LfdNr),
            anw)
        || anw.eof() || anw.isNull(QStringLiteral("Bis")))
        return ende();
    const int ma = clsData::GetIntValue(anw.field(QStringLiteral("MitarbeiterID")), 0);
    const QDate tag = clsData::GetDateValue(anw.field(QStringLiteral("Datum"))).date();
    const QString aVon = ZeitText(clsData::GetDateValue(anw.field(QStringLiteral("Von"))));
    const QString aBis = ZeitText(clsData::GetDateValue(anw.field(QStringLiteral("Bis"))));
    Tagesplan plan;
    if (!LadeTagesplan(ma, tag, plan))
        return ende();
    for (int i = 0; i < 3; ++i) {
        if (!plan.Pausen.vorhanden(i))
            continue;
        const QString fVon = plan.Pausen.Von[i], fBis = plan.Pausen.Bis[i];
        // A planned break is booked only when it lies wholly inside the attendance span, for
        // example a break from 12:00 to 12:30 within attendance from 07:00 to 16:00.
        if (!(aVon <= fVon && aBis >= fBis))
            continue;
        Recordset arb;
        // The bookings are read afresh for each break, so a pause booked for an earlier break is
        // already seen.
        if (!db().GetQueryRecordset(QStringLiteral("select Von, Bis from QD_Arbeiten where MitarbeiterID=%1 and Datum=%2")
                                        .arg(ma)
                                        .arg(db().GetSQLDatum(tag)),
                                    arb))
            return ende();
        bool ueberlappt = false;
        for (arb.moveFirst(); !arb.eof() && !ueberlappt; arb.moveNext()) {
            const QString bVon = ZeitText(clsData::GetDateValue(arb.field(QStringLiteral("Von"))));
            // A booking still running counts as running to the end of the day.
            const QString bBis = arb.isNull(QStringLiteral("Bis"))
                ? QStringLiteral("23:59")
                : ZeitText(clsData::GetDateValue(arb.field(QStringLiteral("Bis"))));
            // Spans that only touch do not overlap. For a booking 11:00–12:00 and a break
            // 12:00–12:30, "12:00" > "12:00" is false, so the break is booked.
            ueberlappt = bBis > fVon && bVon < fBis;
        }
        if (!ueberlappt)
            SavePausenBuchung(ma, tag, fVon, fBis);
    }
    ende();
}

void SavePausenBuchung(int MitarbeiterID, const QDate &Datum, const QString &VonText, const QString &BisText)
{
    db().Connect();
    bool ok = false;
    const QString name = PausenTaetigkeit(&ok);
    // A failed look-up of the pause activity writes nothing. When no activity is marked as a
    // pause, the booking is written with an empty Taetigkeit.
    if (ok)
        SchreibePausenBuchung(MitarbeiterID, Datum, VonText, BisText, name);
    db().Disconnect();
}

} // namespace modAllgemein
