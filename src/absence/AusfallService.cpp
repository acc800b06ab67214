/*
 * Records, changes and deletes an employee's absence in AusfallzeitenQD, either a range of days or
 * a span of hours on one day. It mirrors the absence in the older day table Ausfallzeiten when
 * that table exists, and books the reason's flex-time effect to the employee's account with a log
 * row. Speichern runs Pruefen, then reads the reason's flags and the day capacities before it
 * opens a write transaction. Inside that transaction it checks the window's stand, the chosen
 * reason and overlaps, then writes the row, rebuilds the older rows and moves the account by the
 * difference of the old and new effects. Loeschen uses the same stand check and takes the stored
 * effect back. AusfallEintrag writes and parses the list line of an absence, and StandWieGezeigt
 * and Name use it to compare what the window shows with what is stored.
 */
#include "AusfallService.h"

#include "DomainObjects.h"
#include "DomainUtil.h"
#include "Objects.h"
#include "clsAusfallgruende.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "clsFeiertage.h"
#include "clsMitarbeiter.h"
#include "modCheckValues.h"

namespace {

// Separates the two lines of the overlap refusal.
const QString kCrLf = QStringLiteral("\r\n");
// Stands for a day's combined reason text once it would exceed 80 characters. GrundAnhaengen
// returns it unchanged from then on, so later reasons no longer appear.
const QString kMehrere = QStringLiteral("mehrere Ausfallgründe");

// One connection level for the length of a step.
struct Verbindung {
    // Connect in the constructor and Disconnect in the destructor pair the two calls on every
    // return path of a step, the early error returns included.
    explicit Verbindung(clsData &d) : db(d) { db.Connect(); }
    ~Verbindung() { db.Disconnect(); }
    clsData &db;
};

// Drops the seconds of a parsed time, so a parsed 08:30:45 becomes 08:30. Text that does not parse
// gives an invalid QTime.
QTime ZeitAusText(const QString &text)
{
    QTime t;
    if (!modCheckValues::KonvertiereDatumZeit(text, nullptr, &t))
        return {};
    return QTime(t.hour(), t.minute());
}

// A refusal of an input check, carrying the message and the icon the caller shows.
AusfallErgebnis Abweisung(const QString &text, AusfallErgebnis::Symbol symbol)
{
    AusfallErgebnis r;
    r.status = AusfallErgebnis::Abgewiesen;
    r.Meldung = text;
    r.symbol = symbol;
    return r;
}

// A database failure result; it carries no message text.
AusfallErgebnis FehlerErgebnis()
{
    AusfallErgebnis r;
    r.status = AusfallErgebnis::Fehler;
    return r;
}

// Turns a stored time into zero-padded 24-hour "HH:mm". Such strings sort the same as the times
// they stand for ("09:15" < "10:00"), so the overlap test can compare them as text.
QString HHMM(const QVariant &v)
{
    const QDateTime dt = clsData::GetDateValue(Field{true, QString(), v});
    return dt.time().toString(QStringLiteral("HH:mm"));
}

// A stored absence as the delete and the change read it.
struct GespeicherterAusfall {
    int MitarbeiterID = 0;
    QDate DatumVon, DatumBis;
    // Set only when both ZeitVon and ZeitBis are non-null; a row with one null time is read as a
    // day absence.
    bool StundenAusfall = false;
    QTime ZeitVon, ZeitBis;
    // The reason's flex mode stored with the absence: 1 debits the account and 2 credits it (see
    // Wirkung). FlexzeitStunden holds the hours that effect was computed from.
    int Flexzeit = 0;
    Currency FlexzeitStunden;
    QString Grund;
};

// Reads one absence; false when it is gone or on an error (fehler set).
bool LeseAusfall(clsData &db, int LfdNr, GespeicherterAusfall &a, bool &fehler)
{
    // Cleared first, so that "false with fehler unset" means the row is gone and "false with
    // fehler set" means the query failed.
    fehler = false;
    Recordset rs;
    if (!db.GetQueryRecordset(QStringLiteral("select * from AusfallzeitenQD where LfdNr=") + QString::number(LfdNr),
                              rs)) {
        fehler = true;
        return false;
    }
    // No row is not an error: the absence was deleted, and fehler stays false.
    if (rs.eof())
        return false;
    a.MitarbeiterID = clsData::GetIntValue(rs.field(QStringLiteral("MitarbeiterID")), 0);
    a.DatumVon = clsData::GetDateValue(rs.field(QStringLiteral("DatumVon"))).date();
    a.DatumBis = clsData::GetDateValue(rs.field(QStringLiteral("DatumBis"))).date();
    const Field zv = rs.field(QStringLiteral("ZeitVon"));
    const Field zb = rs.field(QStringLiteral("ZeitBis"));
    // Both times must be present for an hourly absence; their dates are ignored and only the time
    // parts are kept.
    a.StundenAusfall = !zv.isNull() && !zb.isNull();
    if (a.StundenAusfall) {
        a.ZeitVon = clsData::GetDateValue(zv).time();
        a.ZeitBis = clsData::GetDateValue(zb).time();
    }
    a.Flexzeit = clsData::GetIntValue(rs.field(QStringLiteral("Flexzeit")), 0);
    a.FlexzeitStunden = Currency::fromVariant(rs.value(QStringLiteral("FlexzeitStunden")));
    a.Grund = clsData::GetStringValue(rs.field(QStringLiteral("Grund")));
    return true;
}

// What the panel shows of an absence and the save writes: the stand's query.
const QString kStandSql = QStringLiteral(
    "select MitarbeiterID, DatumVon, ZeitVon, DatumBis, ZeitBis, Tage, Stunden, Grund, IsUrlaub, Bezahlt, Flexzeit, "
    "FlexzeitStunden from AusfallzeitenQD where LfdNr=?");

// The refusal used when the stand the window loaded no longer matches what is stored; it always
// shows the warning icon.
AusfallErgebnis Veraltet(const QString &meldung)
{
    AusfallErgebnis r;
    r.status = AusfallErgebnis::Veraltet;
    r.Meldung = meldung;
    r.symbol = AusfallErgebnis::Warnung;
    return r;
}

// A stored absence as the caller sees it (its status still to be set).
AusfallErgebnis AlsErgebnis(int LfdNr, const GespeicherterAusfall &g)
{
    // Copies the stored absence into a result. The status stays at its default, so each caller
    // sets it.
    AusfallErgebnis a;
    a.LfdNr = LfdNr;
    a.MitarbeiterID = g.MitarbeiterID;
    a.StundenAusfall = g.StundenAusfall;
    a.DatumVon = g.DatumVon;
    a.DatumBis = g.DatumBis;
    a.ZeitVon = g.ZeitVon;
    a.ZeitBis = g.ZeitBis;
    a.Grund = g.Grund;
    return a;
}

} // namespace

AusfallService::AusfallService(clsData &db, clsDBUpdates &updates, clsMitarbeiter &mitarbeiter,
                               clsFeiertage &feiertage, clsAusfallgruende &gruende)
    : m_db(db), m_updates(updates), m_mitarbeiter(mitarbeiter), m_feiertage(feiertage), m_gruende(gruende)
{
}

// Delegates to the main constructor with the program-wide objects, which must exist by then.
AusfallService::AusfallService()
    : AusfallService(*ObjData, *ObjDBUpdates, *ObjMitarbeiter, *ObjFeiertage, *ObjAusfallgruende)
{
}

// Asks whether the Ausfallgruende row GrundID still has Bez equal to Grund. A rename fills Meldung
// with the current name (jetzt) and a deletion with the deleted text; Gleich and Fehler leave
// Meldung untouched. Meldung is dereferenced in those two cases, so it must not be null.
Datenstand::Befund AusfallService::GrundGewaehlt(clsData &db, int GrundID, const QString &Grund, QString *Meldung)
{
    QString jetzt;
    const Datenstand::Befund befund =
        Datenstand::VerweisMitName(db, QStringLiteral("Ausfallgruende"), QStringLiteral("GrundID"), GrundID,
                                   QStringLiteral("Bez"), DomainUtil::Bind(Grund), &jetzt);
    const QString was = Datenstand::Bezeichnung(QStringLiteral("Der Ausfallgrund"), Grund);
    if (befund == Datenstand::Befund::Geaendert)
        *Meldung = Datenstand::MeldungVerweisUmbenannt(was, jetzt);
    else if (befund == Datenstand::Befund::Geloescht)
        *Meldung = Datenstand::MeldungVerweisGeloescht(was);
    return befund;
}

// ---------------------------------------------------------------- pure pieces

Currency AusfallService::Wirkung(int Flexzeit, Currency Stunden)
{
    // Mode 1 gives the negative hours and mode 2 the positive hours; any other mode gives zero.
    // For example, mode 1 with 8 hours gives -8.
    if (Flexzeit == 1)
        return Currency() - Stunden;
    if (Flexzeit == 2)
        return Stunden;
    return Currency();
}

Currency AusfallService::StundenAusZeiten(const QTime &Von, const QTime &Bis)
{
    // Minutes since midnight: 08:30 gives 510 and 12:45 gives 765, so (765 - 510) / 60 = 4.25
    // hours. A Bis earlier than Von gives a negative value, which Pruefen refuses for input.
    const int von = Von.hour() * 60 + Von.minute();
    const int bis = Bis.hour() * 60 + Bis.minute();
    return Currency::fromDouble((bis - von) / 60.0);
}

int AusfallService::Arbeitstage(const QDate &Von, const QDate &Bis, const FeiertagFunktion &IsFeiertag)
{
    int n = 0;
    // Either date invalid gives 0. A Bis before Von also gives 0, because the loop never runs.
    if (!Von.isValid() || !Bis.isValid())
        return 0;
    // Counts Monday to Friday (dayOfWeek 1–5) that the callback does not name as a holiday;
    // without a callback every weekday counts. Friday to the following Monday with no holiday
    // gives 2.
    for (QDate d = Von; d <= Bis; d = d.addDays(1)) {
        if (d.dayOfWeek() <= 5 && (!IsFeiertag || IsFeiertag(d).isEmpty()))
            ++n;
    }
    return n;
}

QString AusfallService::GrundAnhaengen(const QString &Text, const QString &Grund)
{
    // Once the text has collapsed to the marker, no further reason is added.
    if (Text == kMehrere)
        return Text;
    QString t = Text;
    // A reason is appended only when the text does not already contain it as a case-sensitive
    // substring. "Arzt" then "Schule" gives "Arzt, Schule", and a second "Arzt" adds nothing. A
    // reason contained inside a longer one also adds nothing.
    if (!t.contains(Grund, Qt::CaseSensitive)) {
        if (!t.isEmpty())
            t += QStringLiteral(", ");
        t += Grund;
    }
    // Past 80 characters the whole list is replaced by the marker rather than cut.
    if (t.size() > 80)
        t = kMehrere;
    return t;
}

// 0 means the span is at most 4 hours, and Speichern turns that into half a vacation day; 1 means
// a whole day. 08:00–12:00 is exactly 4 hours and gives 0, while 08:00–12:30 gives 1. Either time
// invalid gives 1.
int AusfallService::UrlaubstageStundenIndex(const QString &ZeitVon, const QString &ZeitBis)
{
    if (!modCheckValues::IsZeitGueltig(ZeitVon) || !modCheckValues::IsZeitGueltig(ZeitBis))
        return 1;
    const Currency h = StundenAusZeiten(ZeitAusText(ZeitVon), ZeitAusText(ZeitBis));
    return h > Currency::fromInt(4) ? 1 : 0;
}

QString AusfallService::UrlaubstageTage(const QString &Von, const QString &Bis, const FeiertagFunktion &IsFeiertag)
{
    // An empty text rather than 0 when either date is invalid, so the field stays blank while
    // typing.
    if (!modCheckValues::IsDatumGueltig(Von) || !modCheckValues::IsDatumGueltig(Bis))
        return QString();
    return QString::number(Arbeitstage(modCheckValues::TextToDatum(Von), modCheckValues::TextToDatum(Bis), IsFeiertag));
}

// ---------------------------------------------------------------- entry texts

QString AusfallEintrag::Stunden(const QDate &Datum, const QTime &Von, const QTime &Bis, const QString &Grund)
{
    // "Grund:" is followed directly by the reason with no blank. Lesen depends on these fixed
    // words and blanks, so any change here must be matched there.
    return QStringLiteral("Ausfall am ") + Datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" von ")
        + Von.toString(QStringLiteral("HH:mm")) + QStringLiteral(" Uhr bis ") + Bis.toString(QStringLiteral("HH:mm"))
        + QStringLiteral(" Uhr Grund:") + Grund;
}

QString AusfallEintrag::Tage(const QDate &Von, const QDate &Bis, const QString &Grund)
{
    return QStringLiteral("Ausfall vom ") + Von.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ")
        + Bis.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" Grund:") + Grund;
}

QString AusfallEintrag::Text(const AusfallErgebnis &a)
{
    return a.StundenAusfall ? Stunden(a.DatumVon, a.ZeitVon, a.ZeitBis, a.Grund) : Tage(a.DatumVon, a.DatumBis, a.Grund);
}

AusfallEintrag::Gelesen AusfallEintrag::Lesen(const QString &Text)
{
    Gelesen g;
    // Text that does not start with "Ausfall" gives istAusfall false and every other field empty.
    if (!Text.startsWith(QStringLiteral("Ausfall")))
        return g;
    g.istAusfall = true;
    // Drops "Ausfall " (8 characters), leaving either "vom …" or "am …".
    QString r = Text.mid(8);
    // "from k": the rest from its k-th character; "take": up to the first blank;
    // "past": after the first blank.
    const auto from = [&r](int k) { r = r.mid(k - 1); };
    const auto take = [&r]() {
        const qsizetype p = r.indexOf(QLatin1Char(' '));
        return p < 0 ? r : r.left(p);
    };
    const auto past = [&r]() {
        const qsizetype p = r.indexOf(QLatin1Char(' '));
        r = p < 0 ? QString() : r.mid(p + 1);
    };
    // "vom <Von> bis <Bis> Grund:x": from(5) skips "vom ", take gets Von, past leaves "bis <Bis>
    // Grund:x", from(5) skips "bis ", take gets Bis, and past leaves "Grund:x".
    if (r.startsWith(QStringLiteral("vom"))) {
        g.tage = true;
        from(5);
        g.Von = take();
        past();
        from(5);
        g.Bis = take();
        past();
    } else {
        // "am <Datum> von <Von> Uhr bis <Bis> Uhr Grund:x": from(4) skips "am " and take gets
        // Datum. Then from(5) skips "von ", from(9) skips "Uhr bis " and the last from(5) skips
        // "Uhr ", each after a past. That leaves "Grund:x".
        from(4);
        g.Datum = take();
        past();
        from(5);
        g.ZeitVon = take();
        past();
        from(9);
        g.ZeitBis = take();
        past();
        from(5);
    }
    // The reason is the whole rest after "Grund:", so blanks inside a reason survive. A rest
    // without that prefix leaves hatGrund false.
    if (r.startsWith(QStringLiteral("Grund:"))) {
        g.hatGrund = true;
        g.Grund = r.mid(6);
    }
    return g;
}

// ---------------------------------------------------------------- input tests

std::optional<AusfallErgebnis> AusfallService::Pruefen(const AusfallEingabe &e) const
{
    using modCheckValues::IsDatumGueltig;
    using modCheckValues::IsZeitGueltig;
    // The first failing check wins. A missing entry uses the information icon; an invalid value
    // uses the warning icon.
    const auto I = AusfallErgebnis::Information;
    const auto W = AusfallErgebnis::Warnung;
    if (e.Grund.isEmpty())
        return Abweisung(QStringLiteral("Bitte geben Sie einen Ausfallgrund ein."), I);
    if (!e.MitarbeiterGewaehlt)
        return Abweisung(QStringLiteral("Bitte wählen Sie einen Mitarbeiter ein."), I);
    if (e.Art == AusfallEingabe::Stunden) {
        if (!IsDatumGueltig(e.Datum))
            return Abweisung(QStringLiteral("Bitte füllen Sie das Feld 'Datum' mit einem korrekten Datum aus."), W);
        if (!IsZeitGueltig(e.ZeitVon))
            return Abweisung(QStringLiteral("Bitte füllen Sie das Feld 'Zeit von' mit einer korrekten Uhrzeit aus."), W);
        if (!IsZeitGueltig(e.ZeitBis))
            return Abweisung(QStringLiteral("Bitte füllen Sie das Feld 'Zeit bis' mit einer korrekten Uhrzeit aus."), W);
        // Equal times pass, so a zero-hour absence is accepted.
        if (ZeitAusText(e.ZeitBis) < ZeitAusText(e.ZeitVon))
            return Abweisung(QStringLiteral("Die 'Zeit bis' darf nicht vor der 'Zeit von' liegen."), W);
    } else {
        if (!IsDatumGueltig(e.Von))
            return Abweisung(QStringLiteral("Bitte füllen Sie das Feld 'Von' mit einem korrekten Datum aus."), W);
        if (!IsDatumGueltig(e.Bis))
            return Abweisung(QStringLiteral("Bitte füllen Sie das Feld 'Bis' mit einem korrekten Datum aus."), W);
        const QDate von = modCheckValues::TextToDatum(e.Von);
        const QDate bis = modCheckValues::TextToDatum(e.Bis);
        // The year is tested before the order, so a backwards range across a year change gets the
        // year message.
        if (von.year() != bis.year())
            return Abweisung(QStringLiteral("Ein Ausfall darf keinen Jahreswechsel enthalten."), W);
        if (bis < von)
            return Abweisung(QStringLiteral("Das Datum 'Bis' darf nicht vor dem Datum 'Von' liegen."), W);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- save

AusfallErgebnis AusfallService::Speichern(const AusfallEingabe &e, const QDate &heute, const QDateTime &jetzt,
                                         int benutzerID)
{
    // A refused input returns before any connection or transaction is opened.
    if (auto abgewiesen = Pruefen(e))
        return *abgewiesen;

    Verbindung verbindung(m_db);

    // The reason's flags; a reason that cannot be found counts as none.
    int urlaub = 0, bezahlt = 0, flexzeit = 0;
    // If the reason cannot be read, all three flags stay 0: no vacation, unpaid and no flex
    // effect.
    if (m_gruende.GetAusfallgrund(e.GrundID, false)) {
        urlaub = m_gruende.Urlaub();
        bezahlt = m_gruende.Bezahlt();
        flexzeit = m_gruende.Flexzeit();
    }

    AusfallErgebnis a;
    a.MitarbeiterID = e.MitarbeiterID;
    a.Grund = e.Grund;
    a.StundenAusfall = e.Art == AusfallEingabe::Stunden;
    double tage = 0;
    Currency stunden;
    Currency flexStunden;
    const auto feiertag = [this](const QDate &d) { return m_feiertage.IsFeiertag(d); };

    if (a.StundenAusfall) {
        a.DatumVon = a.DatumBis = modCheckValues::TextToDatum(e.Datum);
        a.ZeitVon = ZeitAusText(e.ZeitVon);
        a.ZeitBis = ZeitAusText(e.ZeitBis);
        stunden = StundenAusZeiten(a.ZeitVon, a.ZeitBis);
        // The employee's capacity for that day; a failed read ends the save as Fehler before
        // anything is written.
        const std::optional<Currency> kapazitaet = m_mitarbeiter.GetKapagesamt(0, a.DatumVon, e.MitarbeiterID, true, false);
        if (!kapazitaet)
            return FehlerErgebnis();
        // Hours are capped at a positive capacity: a 10-hour span with capacity 8 stores 8. A
        // capacity of 0 or less leaves the hours uncapped.
        if (*kapazitaet > Currency() && stunden > *kapazitaet)
            stunden = *kapazitaet;
        flexStunden = stunden;
        // A vacation reason takes the window's choice (index 0 gives half a day). Other reasons
        // give a whole day above 4 hours, so 4.25 hours gives 1.0 and 4.0 gives 0.5.
        if (urlaub == 1)
            tage = e.UrlaubsTageIndex == 0 ? 0.5 : 1.0;
        else
            tage = stunden > Currency::fromInt(4) ? 1.0 : 0.5;
    } else {
        a.DatumVon = modCheckValues::TextToDatum(e.Von);
        a.DatumBis = modCheckValues::TextToDatum(e.Bis);
        // Days count only weekdays that are not holidays. With flex mode 1, the planned capacity
        // of every day in the range is summed into the flex hours, and any failed read aborts.
        // With other modes a day absence keeps flex hours at 0, so its effect is zero.
        for (QDate d = a.DatumVon; d <= a.DatumBis; d = d.addDays(1)) {
            if (d.dayOfWeek() <= 5 && feiertag(d).isEmpty())
                tage += 1;
            if (flexzeit == 1) {
                const std::optional<Currency> plan = m_mitarbeiter.GetKapagesamt(0, d, e.MitarbeiterID, true, true);
                if (!plan)
                    return FehlerErgebnis();
                flexStunden += *plan;
            }
        }
    }

    // The remaining checks and all writes run in this one transaction, which is committed at the
    // end.
    clsData::Transaction tx(m_db);
    if (!tx.ok())
        return FehlerErgebnis();

    // A change of an absence another workstation changed since the window loaded it
    // would undo that change unseen: refused. One deleted meanwhile is reported
    // below as the missing row it is.
    if (e.LfdNr != 0) {
        // A stand found deleted (Geloescht) passes here and is caught when the stored row is read
        // further down.
        const Datenstand::Befund befund = e.Stand.Pruefen(m_db);
        if (befund == Datenstand::Befund::Fehler)
            return FehlerErgebnis();
        if (befund == Datenstand::Befund::Geaendert)
            return Veraltet(Datenstand::Meldung(befund, Datenstand::Bezeichnung(QStringLiteral("Die Ausfallzeit"),
                                                                                Name(e.Anzeige))));
    }
    // The reason the absence names, as the window offered it, must still be there.
    if (e.GrundAusListe) {
        QString meldung;
        const Datenstand::Befund befund = GrundGewaehlt(m_db, e.GrundID, e.Grund, &meldung);
        if (befund == Datenstand::Befund::Fehler)
            return FehlerErgebnis();
        // Both a renamed and a deleted reason refuse with GrundWeg and the message GrundGewaehlt
        // built.
        if (befund != Datenstand::Befund::Gleich) {
            AusfallErgebnis r = Abweisung(meldung, AusfallErgebnis::Warnung);
            r.status = AusfallErgebnis::GrundWeg;
            return r;
        }
    }

    // Overlap with another absence of the employee (the changed row excluded).
    const QString kandidaten = QStringLiteral(" from AusfallzeitenQD where MitarbeiterID=")
        + QString::number(e.MitarbeiterID) + QStringLiteral(" and LfdNr<>") + QString::number(e.LfdNr)
        + QStringLiteral(" and DatumVon<=") + m_db.GetSQLDatum(a.DatumBis) + QStringLiteral(" and DatumBis>=")
        + m_db.GetSQLDatum(a.DatumVon);
    // Candidates are the employee's other rows whose date range overlaps the new one. A new
    // absence has LfdNr 0, which excludes nothing because stored keys come from NextKey and are
    // positive.
    bool konflikt = false;
    Recordset rs;
    if (a.StundenAusfall) {
        if (!m_db.GetQueryRecordset(QStringLiteral("select ZeitVon, ZeitBis") + kandidaten, rs))
            return FehlerErgebnis();
        const QString neuVon = a.ZeitVon.toString(QStringLiteral("HH:mm"));
        const QString neuBis = a.ZeitBis.toString(QStringLiteral("HH:mm"));
        for (int i = 0; i < rs.recordCount() && !konflikt; ++i) {
            const QVariant zv = rs.valueAt(i, QStringLiteral("ZeitVon"));
            const QVariant zb = rs.valueAt(i, QStringLiteral("ZeitBis"));
            // A day absence on that date always collides with an hourly one. Two time spans
            // collide when each starts before the other ends, so 08:00–10:00 and 10:00–12:00 do
            // not collide.
            if (zv.isNull() || zb.isNull())
                konflikt = true;
            else if (HHMM(zv) < neuBis && HHMM(zb) > neuVon)
                konflikt = true;
        }
    } else {
        // For a day absence, any overlapping row collides, whether it is a day or an hourly
        // absence.
        if (!m_db.GetQueryRecordset(QStringLiteral("select count(*) as Anzahl") + kandidaten, rs))
            return FehlerErgebnis();
        konflikt = !rs.eof() && clsData::GetIntValue(rs.field(QStringLiteral("Anzahl")), 0) > 0;
    }
    if (konflikt)
        return Abweisung(QStringLiteral("Die Ausfallzeit konnte nicht gespeichert werden.") + kCrLf
                             + QStringLiteral("Bitte stellen Sie sicher, das der Mitarbeiter im gewählten Zeitraum "
                                              "keine andere Ausfallzeit hat."),
                         AusfallErgebnis::Information);

    // The stored absence of a change.
    std::optional<GespeicherterAusfall> alt;
    // The stored row of a change is read inside the transaction. Its values clear the older day
    // rows at the former place and take back the flex effect that was booked before.
    if (e.LfdNr != 0) {
        GespeicherterAusfall g;
        bool fehler = false;
        if (!LeseAusfall(m_db, e.LfdNr, g, fehler)) {
            if (fehler)
                return FehlerErgebnis();
            // Deleted at another workstation meanwhile: the message comes once the
            // transaction has ended, and the caller learns that the absence is gone.
            DomainUtil::ShowKeinAktuellerDatensatz();
            // NichtGefunden with the key lets the caller drop the entry of the vanished absence.
            AusfallErgebnis weg;
            weg.status = AusfallErgebnis::NichtGefunden;
            weg.LfdNr = e.LfdNr;
            return weg;
        }
        alt = g;
    }

    // Day absences store null times and 0 hours. FlexzeitStunden is stored so that a later change
    // or delete can reverse exactly the effect booked now.
    const clsData::FieldValues werte = {
        {QStringLiteral("MitarbeiterID"), e.MitarbeiterID},
        {QStringLiteral("DatumVon"), a.DatumVon},
        {QStringLiteral("ZeitVon"), a.StundenAusfall ? QVariant(a.ZeitVon) : QVariant()},
        {QStringLiteral("DatumBis"), a.DatumBis},
        {QStringLiteral("ZeitBis"), a.StundenAusfall ? QVariant(a.ZeitBis) : QVariant()},
        {QStringLiteral("Tage"), tage},
        {QStringLiteral("Stunden"), a.StundenAusfall ? stunden.toDouble() : 0.0},
        {QStringLiteral("Grund"), DomainUtil::Bind(e.Grund)},
        {QStringLiteral("IsUrlaub"), urlaub},
        {QStringLiteral("Bezahlt"), bezahlt},
        {QStringLiteral("Flexzeit"), flexzeit},
        {QStringLiteral("FlexzeitStunden"), flexStunden.toVariant()},
    };
    // A change updates the row in place and keeps its LfdNr.
    if (alt) {
        a.LfdNr = e.LfdNr;
        if (!m_db.UpdateRows(QStringLiteral("AusfallzeitenQD"), werte, QStringLiteral("LfdNr=?"), {e.LfdNr}))
            return FehlerErgebnis();
    } else {
        // A key of 0 or less from NextKey is treated as a failure.
        const qint64 key = m_db.NextKey(QStringLiteral("AusfallzeitenQD"), QStringLiteral("LfdNr"));
        if (key <= 0)
            return FehlerErgebnis();
        a.LfdNr = static_cast<int>(key);
        clsData::FieldValues zeile = werte;
        zeile.prepend({QStringLiteral("LfdNr"), a.LfdNr});
        if (!m_db.InsertRow(QStringLiteral("AusfallzeitenQD"), zeile))
            return FehlerErgebnis();
    }

    // The older day table: the former place of a changed absence first, then the new.
    if (m_db.TableExists(QStringLiteral("Ausfallzeiten"))) {
        if (alt && !ClearAlteAusfallzeiten(alt->MitarbeiterID, alt->StundenAusfall, alt->DatumVon, alt->DatumBis))
            return FehlerErgebnis();
        if (!UpdateAlteAusfallzeiten(e.MitarbeiterID, a.StundenAusfall, a.DatumVon, a.DatumBis, e.Grund))
            return FehlerErgebnis();
    }

    // Flex-time account: the stored effect is taken back, the new one applied.
    const Currency neueWirkung = Wirkung(flexzeit, flexStunden);
    // The effect booked when the absence was stored, or zero for a new one.
    const Currency alteWirkung = alt ? Wirkung(alt->Flexzeit, alt->FlexzeitStunden) : Currency();
    const bool neuMitWirkung = flexzeit == 1 || flexzeit == 2;
    const bool altMitWirkung = alt && (alt->Flexzeit == 1 || alt->Flexzeit == 2);
    // A crediting reason (mode 2) logs on the absence's first day; all other bookings log on
    // today.
    const QDate logDatumNeu = flexzeit == 2 ? a.DatumVon : heute;
    // Passed on so that an account still null can be set to the new effect.
    const std::optional<Currency> nullWertNeu =
        neuMitWirkung ? std::optional<Currency>(neueWirkung) : std::nullopt;
    // When the employee changes, the old employee gets the old effect reversed (AType 5) and the
    // new employee gets the full new effect (AType 4). A mode-1 absence of 8 hours thus returns +8
    // to the old employee.
    if (alt && alt->MitarbeiterID != e.MitarbeiterID) {
        if (altMitWirkung
            && !UpdateFlexzeitkonto(alt->MitarbeiterID, Currency() - alteWirkung,
                                    std::optional<Currency>(Currency() - alteWirkung), 5, heute, jetzt, benutzerID))
            return FehlerErgebnis();
        if (neuMitWirkung
            && !UpdateFlexzeitkonto(e.MitarbeiterID, neueWirkung, nullWertNeu, 4, logDatumNeu, jetzt, benutzerID))
            return FehlerErgebnis();
    } else if (neuMitWirkung || altMitWirkung) {
        if (!UpdateFlexzeitkonto(e.MitarbeiterID, neueWirkung - alteWirkung, nullWertNeu, 4,
                                 neuMitWirkung ? logDatumNeu : heute, jetzt, benutzerID))
            return FehlerErgebnis();
    }

    // The absence as now stored is what the window shows next.
    a.Stand = Stand(a.LfdNr);
    if (!a.Stand.Gefunden())
        return FehlerErgebnis();
    if (!tx.commit())
        return FehlerErgebnis();
    // Area 3 is stamped only after a successful commit.
    m_updates.SetNewUpdate(3);
    a.status = AusfallErgebnis::Gespeichert;
    return a;
}

// ---------------------------------------------------------------- delete

AusfallErgebnis AusfallService::Loeschen(int LfdNr, const QDate &heute, const QDateTime &jetzt, int benutzerID)
{
    // Passes an empty stand and no display text to the full delete.
    return Loeschen(LfdNr, Datenstand(), QString(), heute, jetzt, benutzerID);
}

AusfallErgebnis AusfallService::Loeschen(int LfdNr, const Datenstand &Stand, const QString &Anzeige,
                                         const QDate &heute, const QDateTime &jetzt, int benutzerID)
{
    AusfallErgebnis a;
    // Returned as is for key 0 and for a row that is already gone, so nothing happens and no area
    // is stamped.
    a.status = AusfallErgebnis::NichtGefunden;
    if (LfdNr == 0)
        return a;
    Verbindung verbindung(m_db);
    clsData::Transaction tx(m_db);
    if (!tx.ok())
        return FehlerErgebnis();
    // Deleting what another workstation changed meanwhile would delete something the
    // user has not seen: refused. Gone meanwhile: nothing to delete (below).
    const Datenstand::Befund befund = Stand.Pruefen(m_db);
    if (befund == Datenstand::Befund::Fehler)
        return FehlerErgebnis();
    if (befund == Datenstand::Befund::Geaendert)
        return Veraltet(
            Datenstand::Meldung(befund, Datenstand::Bezeichnung(QStringLiteral("Die Ausfallzeit"), Name(Anzeige)),
                                Datenstand::Vorgang::Loeschen));
    GespeicherterAusfall g;
    bool fehler = false;
    if (!LeseAusfall(m_db, LfdNr, g, fehler))
        return fehler ? FehlerErgebnis() : a;
    // The result carries the deleted absence so the caller can identify the entry to remove.
    a = AlsErgebnis(LfdNr, g);

    if (!m_db.Execute(QStringLiteral("delete * from AusfallzeitenQD where LfdNr=") + QString::number(LfdNr)))
        return FehlerErgebnis();
    if (m_db.TableExists(QStringLiteral("Ausfallzeiten"))
        && !ClearAlteAusfallzeiten(g.MitarbeiterID, g.StundenAusfall, g.DatumVon, g.DatumBis))
        return FehlerErgebnis();

    // The inverse of the stored effect: mode 1 with 8 hours stored gives +8. Other modes give
    // zero.
    const Currency zurueck = Currency() - Wirkung(g.Flexzeit, g.FlexzeitStunden);
    const bool mitWirkung = g.Flexzeit == 1 || g.Flexzeit == 2;
    // Called on every delete. For a reason without effect the amount is 0 and no value is given
    // for a null account.
    if (!UpdateFlexzeitkonto(g.MitarbeiterID, zurueck, mitWirkung ? std::optional<Currency>(zurueck) : std::nullopt,
                             5, heute, jetzt, benutzerID))
        return FehlerErgebnis();

    if (!tx.commit())
        return FehlerErgebnis();
    m_updates.SetNewUpdate(3);
    a.status = AusfallErgebnis::Gespeichert;
    return a;
}

// ---------------------------------------------------------------- stored absences

Datenstand AusfallService::Stand(int LfdNr)
{
    // Reads the columns of kStandSql for this row; the save later compares them against the stored
    // row.
    return Datenstand::Lesen(m_db, kStandSql, {LfdNr});
}

Datenstand::Befund AusfallService::StandWieGezeigt(int LfdNr, const QString &Eintrag, int MitarbeiterID,
                                                   Datenstand &Stand)
{
    Verbindung verbindung(m_db);
    // The stand first: what is read after it is at least as new, so a change in
    // between makes the save refuse rather than pass unseen.
    Stand = this->Stand(LfdNr);
    // An empty stand is reported as a read error.
    if (Stand.IstLeer())
        return Datenstand::Befund::Fehler;
    GespeicherterAusfall g;
    bool fehler = false;
    if (!LeseAusfall(m_db, LfdNr, g, fehler))
        return fehler ? Datenstand::Befund::Fehler : Datenstand::Befund::Geloescht;
    const AusfallErgebnis gespeichert = AlsErgebnis(LfdNr, g);
    // The stored row is rendered through AusfallEintrag::Text and compared with the window's
    // entry, so any change in dates, times or reason counts. An employee ID of 0 skips the
    // employee test.
    if (AusfallEintrag::Text(gespeichert) != Eintrag || (MitarbeiterID != 0 && g.MitarbeiterID != MitarbeiterID))
        return Datenstand::Befund::Geaendert;
    return Datenstand::Befund::Gleich;
}

// Builds a short name from an entry text, such as "<Von> bis <Bis>, <Grund>" or "<Datum>, <Von>
// bis <Bis> Uhr, <Grund>". The reason part is omitted when empty, and text that is not an entry
// gives "".
QString AusfallService::Name(const QString &Eintrag)
{
    const AusfallEintrag::Gelesen g = AusfallEintrag::Lesen(Eintrag);
    if (!g.istAusfall)
        return QString();
    const QString grund = g.hatGrund && !g.Grund.isEmpty() ? QStringLiteral(", ") + g.Grund : QString();
    if (g.tage)
        return g.Von + QStringLiteral(" bis ") + g.Bis + grund;
    return g.Datum + QStringLiteral(", ") + g.ZeitVon + QStringLiteral(" bis ") + g.ZeitBis + QStringLiteral(" Uhr")
        + grund;
}

bool AusfallService::Lesen(const QList<int> &LfdNr, QList<AusfallErgebnis> &Gespeicherte)
{
    // Cleared first, so after a read error the list holds only the absences read before it.
    Gespeicherte.clear();
    Verbindung verbindung(m_db);
    for (const int key : LfdNr) {
        GespeicherterAusfall g;
        bool fehler = false;
        if (!LeseAusfall(m_db, key, g, fehler)) {
            if (fehler)
                return false;
            // A key whose row is gone is skipped without error.
            continue;
        }
        AusfallErgebnis a = AlsErgebnis(key, g);
        a.status = AusfallErgebnis::Gespeichert;
        Gespeicherte << a;
    }
    return true;
}

// ---------------------------------------------------------------- older day table

bool AusfallService::UpdateAlteAusfallzeiten(int MitarbeiterID, bool StundenAusfall, const QDate &Von,
                                             const QDate &Bis, const QString &Grund)
{
    Verbindung verbindung(m_db);
    const QString ma = QString::number(MitarbeiterID);
    // Hourly: the older rows covering that day are replaced by one row whose hours and reasons
    // combine every absence starting that day. That row is written even when the sum is 0.
    if (StundenAusfall) {
        if (!m_db.Execute(QStringLiteral("delete * from Ausfallzeiten where MitarbeiterID=") + ma
                          + QStringLiteral(" and AusfallVon<=") + m_db.GetSQLDatum(Von)
                          + QStringLiteral(" and AusfallBis>=") + m_db.GetSQLDatum(Von)))
            return false;
        Recordset rs;
        // This runs after the new row was written to AusfallzeitenQD, so the sum includes it. Day
        // absences starting that day add 0 hours but do add their reason.
        if (!m_db.GetQueryRecordset(QStringLiteral("select Stunden, Grund from AusfallzeitenQD where MitarbeiterID=")
                                        + ma + QStringLiteral(" and DatumVon=") + m_db.GetSQLDatum(Von)
                                        + QStringLiteral(" order by DatumVon, ZeitVon"),
                                    rs))
            return false;
        Currency summe;
        QString text;
        for (int i = 0; i < rs.recordCount(); ++i) {
            summe += Currency::fromVariant(rs.valueAt(i, QStringLiteral("Stunden")));
            text = GrundAnhaengen(text, DomainUtil::Text(rs.valueAt(i, QStringLiteral("Grund"))));
        }
        return m_db.InsertRow(QStringLiteral("Ausfallzeiten"), {{QStringLiteral("MitarbeiterID"), MitarbeiterID},
                                                                {QStringLiteral("AusfallVon"), Von},
                                                                {QStringLiteral("AusfallBis"), Von},
                                                                {QStringLiteral("Stunden"), summe.toVariant()},
                                                                {QStringLiteral("Grund"), DomainUtil::Bind(text)}});
    }
    // Day absence: every older row of the employee overlapping the range is removed, and one row
    // for the whole range is inserted with 0 hours.
    if (!m_db.Execute(QStringLiteral("delete * from Ausfallzeiten where MitarbeiterID=") + ma
                      + QStringLiteral(" and AusfallVon<=") + m_db.GetSQLDatum(Bis)
                      + QStringLiteral(" and AusfallBis>=") + m_db.GetSQLDatum(Von)))
        return false;
    return m_db.InsertRow(QStringLiteral("Ausfallzeiten"), {{QStringLiteral("MitarbeiterID"), MitarbeiterID},
                                                            {QStringLiteral("AusfallVon"), Von},
                                                            {QStringLiteral("AusfallBis"), Bis},
                                                            {QStringLiteral("Stunden"), 0},
                                                            {QStringLiteral("Grund"), DomainUtil::Bind(Grund)}});
}

// Removes the older row matching exactly Von and Bis; for hourly absences that means the single
// day Von.
bool AusfallService::AlteAusfallzeitenLeeren(clsData &m_db, int MitarbeiterID, bool StundenAusfall, const QDate &Von,
                                             const QDate &Bis)
{
    Verbindung verbindung(m_db);
    const QString ma = QString::number(MitarbeiterID);
    const QDate bis = StundenAusfall ? Von : Bis;
    if (!m_db.Execute(QStringLiteral("delete * from Ausfallzeiten where MitarbeiterID=") + ma
                      + QStringLiteral(" and AusfallVon=") + m_db.GetSQLDatum(Von) + QStringLiteral(" and AusfallBis=")
                      + m_db.GetSQLDatum(bis)))
        return false;
    // Day absences need no rebuild.
    if (!StundenAusfall)
        return true;
    // Rebuilds the day row from the hourly absences of that day still in AusfallzeitenQD. Their
    // hours are summed and their reasons joined as in GrundAnhaengen.
    Recordset rs;
    if (!m_db.GetQueryRecordset(QStringLiteral("select Stunden, Grund from AusfallzeitenQD where MitarbeiterID=") + ma
                                    + QStringLiteral(" and DatumVon=") + m_db.GetSQLDatum(Von)
                                    + QStringLiteral(" order by DatumVon, ZeitVon"),
                                rs))
        return false;
    Currency summe;
    QString text;
    for (int i = 0; i < rs.recordCount(); ++i) {
        summe += Currency::fromVariant(rs.valueAt(i, QStringLiteral("Stunden")));
        text = GrundAnhaengen(text, DomainUtil::Text(rs.valueAt(i, QStringLiteral("Grund"))));
    }
    // No row is written when the remaining hours sum to 0 or less.
    if (summe <= Currency())
        return true;
    return m_db.InsertRow(QStringLiteral("Ausfallzeiten"), {{QStringLiteral("MitarbeiterID"), MitarbeiterID},
                                                            {QStringLiteral("AusfallVon"), Von},
                                                            {QStringLiteral("AusfallBis"), Von},
                                                            {QStringLiteral("Stunden"), summe.toVariant()},
                                                            {QStringLiteral("Grund"), DomainUtil::Bind(text)}});
}

// ---------------------------------------------------------------- flex-time account

bool AusfallService::BucheFlexzeit(clsData &m_db, int MitarbeiterID, Currency Betrag, std::optional<Currency> NullWert,
                                   int AType, const QDate &LogDatum, const QDateTime &jetzt, int benutzerID)
{
    // Every call ends in a log row. When the employee row is missing, nothing is moved and both
    // balances are logged as 0.
    Verbindung verbindung(m_db);
    const QString ma = QString::number(MitarbeiterID);
    Recordset rs;
    if (!m_db.GetQueryRecordset(QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=") + ma, rs))
        return false;
    QVariant alterStand = 0.0;
    QVariant neuerStand = 0.0;
    if (!rs.eof()) {
        // A null account is set to NullWert only while it is still null, and the log shows old 0
        // and new NullWert. Without NullWert the account stays null and the log's new balance is
        // null.
        if (rs.isNull(QStringLiteral("Flexzeitkonto"))) {
            if (NullWert) {
                if (!m_db.Execute(QStringLiteral("update MitarbeiterQD set Flexzeitkonto=? where MitarbeiterID=")
                                      + ma + QStringLiteral(" and Flexzeitkonto is null"),
                                  {NullWert->toVariant()}))
                    return false;
                neuerStand = NullWert->toVariant();
            } else {
                neuerStand = QVariant();
            }
        } else {
            // One relative move; the balances for the log are read inside the same
            // write transaction, so nobody else moves the account in between.
            if (!m_db.Execute(QStringLiteral("update MitarbeiterQD set Flexzeitkonto=%1 where MitarbeiterID=")
                                      .arg(m_db.GetSQLBetrag(QStringLiteral("Flexzeitkonto+?")))
                                  + ma,
                              {Betrag.toVariant()}))
                return false;
            Recordset nach;
            if (!m_db.GetQueryRecordset(QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=") + ma,
                                        nach))
                return false;
            const Currency neu = Currency::fromVariant(nach.value(QStringLiteral("Flexzeitkonto")));
            neuerStand = neu.toVariant();
            // The old balance is derived from the re-read one: a new balance of 4.5 after -8 logs
            // an old balance of 12.5.
            alterStand = (neu - Betrag).toVariant();
        }
    }
    // The log keeps the booking type, the log date, the moment of the change and the user. The
    // hour columns are left null.
    return m_db.InsertRow(QStringLiteral("FlexzeitProtokoll"), {{QStringLiteral("MitarbeiterID"), MitarbeiterID},
                                                                {QStringLiteral("Datum"), LogDatum},
                                                                {QStringLiteral("AlterStand"), alterStand},
                                                                {QStringLiteral("AlteStunden"), QVariant()},
                                                                {QStringLiteral("NeuerKontostand"), neuerStand},
                                                                {QStringLiteral("NeueStunden"), QVariant()},
                                                                {QStringLiteral("SollStunden"), QVariant()},
                                                                {QStringLiteral("IstStunden"), QVariant()},
                                                                {QStringLiteral("AType"), AType},
                                                                {QStringLiteral("ModDatum"), jetzt},
                                                                {QStringLiteral("ModUser"), benutzerID}});
}
