/*
 * Books the terminal's clock-ins and clock-outs: shift start and end in QD_Anwesenheiten, work
 * bookings and their end in QD_Arbeiten, pause bookings, and the cancel of an "Auftrag komplett"
 * booking. CreateButtonListe loads the actions once into m_taetigkeiten, and the lookups and save
 * routines read that list. Each save opens the connection with Connect and closes it with
 * Disconnect, writes inside a clsData::Transaction, and takes its times from Buchungen::Jetzt()
 * and Heute(). Ending a work booking can split it around passed pause windows; the keys of the
 * later pieces are kept in m_fortsetzungen.
 */
#include "clsDurchgang.h"

#include "Objects.h"
#include "clsDMS.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <QDebug>

using namespace Buchungen;

namespace {
clsData &db() { return *ObjData; }

// Table names used by the inserts, updates and NextKey calls; the SQL texts spell the names out.
const QString kArbeiten = QStringLiteral("QD_Arbeiten");
const QString kAnwesenheiten = QStringLiteral("QD_Anwesenheiten");

QVariant textWert(const QString &s)
{
    const QVariant v = clsData::SetStringValue(s);
    return v;
}
} // namespace

clsDurchgang::clsDurchgang() = default;
clsDurchgang::~clsDurchgang() = default;

// Hands the message to modAllgemein::Melden; the deferred call goes to the window's m_warnung when
// one is set, else to qWarning.
void clsDurchgang::Warnung(const QString &text) const
{
    modAllgemein::Melden([this, text] {
        if (m_warnung)
            m_warnung(text);
        else
            qWarning().noquote() << text;
    });
}

// Reads every action ordered by Nr, so each lookup below returns the first match by Nr. The member
// list is replaced only after the whole read succeeded; a failed query keeps the previous list and
// returns false.
bool clsDurchgang::CreateButtonListe()
{
    Recordset rs;
    if (!db().GetQueryRecordset(QStringLiteral("select * from Taetigkeiten order by Nr"), rs))
        return false;
    QVector<TaetigkeitInfo> liste;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        TaetigkeitInfo t;
        t.Nr = clsData::GetIntValue(rs.field(QStringLiteral("Nr")), 0);
        t.Bezeichnung = clsData::GetStringValue(rs.field(QStringLiteral("Bezeichnung")));
        t.Typ = clsData::GetIntValue(rs.field(QStringLiteral("Typ")), 0);
        t.Produktiv = clsData::GetIntValue(rs.field(QStringLiteral("Produktiv")), 0);
        t.Pausenzeit = clsData::GetIntValue(rs.field(QStringLiteral("Pausenzeit")), 0);
        t.Zusatz1 = clsData::GetStringValue(rs.field(QStringLiteral("Zusatz1")));
        t.Zusatz2 = clsData::GetStringValue(rs.field(QStringLiteral("Zusatz2")));
        t.Zusatz2Pflichtfeld = clsData::GetIntValue(rs.field(QStringLiteral("Zusatz2Pflichtfeld")), 0);
        t.DisplayNumber = clsData::GetIntValue(rs.field(QStringLiteral("DisplayNumber")), 0);
        liste << t;
    }
    m_taetigkeiten = liste;
    return true;
}

// Returns a pointer into m_taetigkeiten, or nullptr when no action has that display number; the
// next CreateButtonListe replaces the list, so the pointer must not be kept past it.
const TaetigkeitInfo *clsDurchgang::TaetigkeitByDisplayNumber(int DisplayNumber) const
{
    for (const auto &t : m_taetigkeiten)
        if (t.DisplayNumber == DisplayNumber)
            return &t;
    return nullptr;
}

// Matches the name without regard to case; the first action by Nr wins.
const TaetigkeitInfo *clsDurchgang::TaetigkeitByName(const QString &Bezeichnung) const
{
    for (const auto &t : m_taetigkeiten)
        if (t.Bezeichnung.compare(Bezeichnung, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The first action by Nr whose Pausenzeit is 1, the same rule as Buchungen::PausenTaetigkeit;
// nullptr when none is marked.
const TaetigkeitInfo *clsDurchgang::PausenTaetigkeit() const
{
    for (const auto &t : m_taetigkeiten)
        if (t.Pausenzeit == 1)
            return &t;
    return nullptr;
}

// Inserts an open attendance (Bis empty, Status 0) dated today under the next key. LfdNr receives
// the key only on success; on failure it keeps what the caller passed.
bool clsDurchgang::doSaveSchichtBeginn(int &LfdNr)
{
    db().Connect();
    // Taken once so that Von and VonModDatum hold the same instant.
    const QDateTime jetzt = Jetzt();
    const QString user = modAllgemein::AktuellerBenutzerName;
    bool ok = false;
    qint64 neu = 0;
    {
        clsData::Transaction tx(db());
        if (tx.ok()) {
            neu = db().NextKey(kAnwesenheiten, QStringLiteral("LfdNr"));
            // NextKey and the insert share the transaction, so the key is only taken when the row
            // can be written; a key of 0 or less stops the chain before the insert.
            ok = neu > 0
                && db().InsertRow(kAnwesenheiten, {{QStringLiteral("LfdNr"), neu},
                                                   {QStringLiteral("MitarbeiterID"), MitarbeiterID},
                                                   {QStringLiteral("Datum"), Heute()},
                                                   {QStringLiteral("Von"), jetzt},
                                                   {QStringLiteral("VonModUser"), user},
                                                   {QStringLiteral("VonModDatum"), jetzt},
                                                   {QStringLiteral("Status"), 0}})
                && tx.commit();
        }
    }
    db().Disconnect();
    if (ok)
        LfdNr = static_cast<int>(neu);
    return ok;
}

// Closes the first open, uncancelled attendance of today at Jetzt(). Stunden counts minute marks,
// so a shift from 07:59:55 to 16:00:05 gives 481 minutes and 8.0167 hours. With no open attendance
// it still returns true and leaves LfdNr at 0.
bool clsDurchgang::doSaveSchichtEnde(int &LfdNr)
{
    LfdNr = 0;
    db().Connect();
    const QDateTime jetzt = Jetzt();
    bool ok = false;
    {
        clsData::Transaction tx(db());
        Recordset rs;
        if (tx.ok()
            && db().GetQueryRecordset(QStringLiteral("select LfdNr, MitarbeiterID, Von from QD_Anwesenheiten where "
                                                     "MitarbeiterID=%1 and Status<>9 and Datum=%2 and Bis is null "
                                                     "order by LfdNr")
                                          .arg(MitarbeiterID)
                                          .arg(db().GetSQLDatum(Heute())),
                                      rs)) {
            // Nothing to close: the read-only transaction is committed and counts as success.
            if (rs.eof()) {
                ok = tx.commit();
            } else {
                const int key = clsData::GetIntValue(rs.field(QStringLiteral("LfdNr")), 0);
                const QDateTime von = clsData::GetDateValue(rs.field(QStringLiteral("Von")));
                const Currency stunden = StundenAusMinuten(MinutenZwischen(von, jetzt));
                // Subtracts the pause bookings that already lie inside the span; the pauses booked
                // after the commit are taken in by the recompute below.
                const Currency ohnePause = modAllgemein::CalcStundenOhnePause(
                    clsData::GetIntValue(rs.field(QStringLiteral("MitarbeiterID")), 0), von, jetzt);
                const QString user = modAllgemein::AktuellerBenutzerName;
                ok = db().UpdateRows(kAnwesenheiten,
                                     {{QStringLiteral("Bis"), jetzt},
                                      {QStringLiteral("Stunden"), stunden.toVariant()},
                                      {QStringLiteral("StundenOhnePause"), ohnePause.toVariant()},
                                      {QStringLiteral("BisModUser"), user},
                                      {QStringLiteral("BisModDatum"), jetzt}},
                                     QStringLiteral("LfdNr=?"), {key})
                    && tx.commit();
                if (ok)
                    LfdNr = key;
            }
        }
    }
    // Order matters: the automatic pauses are booked first, so that UpdateStundenOhnePause
    // subtracts them from the closed shift.
    if (ok) {
        modAllgemein::SaveAutomatischePausen(LfdNr);
        modAllgemein::UpdateStundenOhnePause(LfdNr);
    }
    db().Disconnect();
    return ok;
}

// Starts a work booking for the action chosen by SelectedDisplayNumber. When no action has that
// number, it is stored with Produktiv 0, Pause 0 and an empty Taetigkeit.
bool clsDurchgang::doSaveTaetigkeit(int &LfdNr)
{
    int produktiv = 0, pause = 0;
    QString name, caption1, caption2;
    if (const TaetigkeitInfo *t = TaetigkeitByDisplayNumber(SelectedDisplayNumber)) {
        produktiv = t->Produktiv;
        pause = t->Pausenzeit;
        name = t->Bezeichnung;
        caption1 = t->Zusatz1;
        caption2 = t->Zusatz2;
    }
    // Both extra fields are stored; neither may be longer than its column.
    const QString zuLang = ZusatzZuLang(Zusatz1, caption1, Zusatz2, caption2);
    // Refused before connecting; the message names the fields by the action's captions, or by
    // "Zusatz 1" and "Zusatz 2" when a caption is empty.
    if (!zuLang.isEmpty()) {
        Warnung(zuLang);
        return false;
    }
    db().Connect();
    const QDateTime jetzt = Jetzt();
    const QString user = modAllgemein::AktuellerBenutzerName;
    bool ok = false;
    qint64 neu = 0;
    {
        clsData::Transaction tx(db());
        if (tx.ok()) {
            neu = db().NextKey(kArbeiten, QStringLiteral("LfdNr"));
            // Status and its change columns are set together with Von, so a new booking starts out
            // as valid.
            ok = neu > 0
                && db().InsertRow(kArbeiten, {{QStringLiteral("LfdNr"), neu},
                                              {QStringLiteral("MitarbeiterID"), MitarbeiterID},
                                              {QStringLiteral("Datum"), Heute()},
                                              {QStringLiteral("Von"), jetzt},
                                              {QStringLiteral("Zusatz1"), textWert(Zusatz1)},
                                              {QStringLiteral("Zusatz2"), textWert(Zusatz2)},
                                              {QStringLiteral("Produktiv"), produktiv},
                                              {QStringLiteral("Pause"), pause},
                                              {QStringLiteral("Taetigkeit"), textWert(name)},
                                              {QStringLiteral("VonModUser"), user},
                                              {QStringLiteral("VonModDatum"), jetzt},
                                              {QStringLiteral("Status"), 0},
                                              {QStringLiteral("StatusModUser"), user},
                                              {QStringLiteral("StatusModDatum"), jetzt}})
                && tx.commit();
        }
    }
    db().Disconnect();
    if (ok)
        LfdNr = static_cast<int>(neu);
    return ok;
}

// Ends the first open work booking of today at Jetzt(). LfdNr receives that booking's key; when
// none is open it returns true with LfdNr unchanged. With automatic pauses on and a pause action
// defined, each pause window that has fully passed since the booking began cuts it into pieces.
// Example: started 07:30, now 13:00, window 12:00 to 12:30: the booking ends at 12:00, a pause
// booking 12:00 to 12:30 is written, and a copy starting 12:30 ends at 13:00.
bool clsDurchgang::doSaveTaetigkeitEnde(int &LfdNr)
{
    m_fortsetzungen.clear();
    db().Connect();
    const QDateTime jetzt = Jetzt();
    const QDate heute = Heute();
    const QString user = modAllgemein::AktuellerBenutzerName;
    // Every failure path disconnects before returning false; pieces already written stay written.
    const auto fehler = [] {
        db().Disconnect();
        return false;
    };

    Recordset rs;
    if (!db().GetQueryRecordset(QStringLiteral("select * from QD_Arbeiten where MitarbeiterID=%1 and Datum=%2 and "
                                               "Bis is null and Status<>9 order by LfdNr")
                                    .arg(MitarbeiterID)
                                    .arg(db().GetSQLDatum(heute)),
                                rs))
        return fehler();
    if (rs.eof()) {
        db().Disconnect();
        return true;
    }
    const int gefunden = clsData::GetIntValue(rs.field(QStringLiteral("LfdNr")), 0);
    LfdNr = gefunden;
    int aktuell = gefunden;
    QDateTime aktuellVon = clsData::GetDateValue(rs.field(QStringLiteral("Von")));
    const QString startText = ZeitText(aktuellVon);
    const QString jetztText = ZeitText(jetzt);

    // Ends one piece at Bis; a piece never ends before its own start.
    const auto beende = [&](int key, const QDateTime &von, QDateTime bis) {
        if (von.isValid() && bis < von)
            bis = von;
        return db().UpdateRows(kArbeiten,
                               {{QStringLiteral("Bis"), bis},
                                {QStringLiteral("Stunden"), StundenAusMinuten(MinutenZwischen(von, bis)).toVariant()},
                                {QStringLiteral("BisModUser"), user},
                                {QStringLiteral("BisModDatum"), jetzt}},
                               QStringLiteral("LfdNr=?"), {key});
    };
    // A window touches the booking when it starts before now and ends after the booking's start.
    // The test compares "HH:MM" texts, which sort like times because both parts have two digits.
    const auto beruehrt = [&](int i) {
        return PausenFenster.vorhanden(i) && PausenFenster.Von[i] < jetztText && PausenFenster.Bis[i] > startText;
    };

    bool teilen = false;
    // Only a quick test on whether any window could apply; the loop below does the splitting.
    if (PausenAutomatisch && PausenTaetigkeit()) {
        for (int i = 0; i < 3; ++i)
            teilen = teilen || beruehrt(i);
    }
    if (teilen) {
        const QVariant taetigkeit = rs.value(QStringLiteral("Taetigkeit"));
        const int produktiv = clsData::GetIntValue(rs.field(QStringLiteral("Produktiv")), 0);
        const QVariant zusatz1 = rs.value(QStringLiteral("Zusatz1"));
        const QVariant zusatz2 = rs.value(QStringLiteral("Zusatz2"));
        for (int i = 0; i < 3; ++i) {
            // A window still running at the end is skipped: the booking simply ends now, and no
            // pause is cut. Example: now 12:20, window 12:00 to 12:30.
            if (!beruehrt(i) || PausenFenster.Bis[i] > jetztText)
                continue;
            // The windows are placed on the date of now, the same day as the booking.
            const QDateTime fensterVon = DatumMitZeit(jetzt.date(), PausenFenster.Von[i]);
            const QDateTime fensterBis = DatumMitZeit(jetzt.date(), PausenFenster.Bis[i]);
            if (!beende(aktuell, aktuellVon, fensterVon))
                return fehler();
            // The pause is written outside the piece's transaction; doSavePausenBuchung clips it
            // to the attendances of the day.
            doSavePausenBuchung(MitarbeiterID, heute, PausenFenster.Von[i], PausenFenster.Bis[i]);
            qint64 neu = 0;
            {
                clsData::Transaction tx(db());
                if (!tx.ok())
                    return fehler();
                neu = db().NextKey(kArbeiten, QStringLiteral("LfdNr"));
                // The copy takes over the action, productivity and extra fields of the first
                // booking read, and starts at the window's end.
                if (neu <= 0
                    || !db().InsertRow(kArbeiten, {{QStringLiteral("LfdNr"), neu},
                                                   {QStringLiteral("MitarbeiterID"), MitarbeiterID},
                                                   {QStringLiteral("Datum"), heute},
                                                   {QStringLiteral("Von"), fensterBis},
                                                   {QStringLiteral("Zusatz1"), zusatz1},
                                                   {QStringLiteral("Zusatz2"), zusatz2},
                                                   {QStringLiteral("Produktiv"), produktiv},
                                                   {QStringLiteral("Pause"), 0},
                                                   {QStringLiteral("Taetigkeit"), taetigkeit},
                                                   {QStringLiteral("VonModUser"), user},
                                                   {QStringLiteral("VonModDatum"), jetzt},
                                                   {QStringLiteral("Status"), 0},
                                                   {QStringLiteral("StatusModUser"), user},
                                                   {QStringLiteral("StatusModDatum"), jetzt}})
                    || !tx.commit())
                    return fehler();
            }
            // The new piece becomes the one to end, either at the next passed window or at now.
            aktuell = static_cast<int>(neu);
            aktuellVon = fensterBis;
            m_fortsetzungen << aktuell;
            // The document system, when present, gets the first booking's key and the new piece's
            // key.
            if (ObjDMS) {
                QVariantList p{QStringLiteral("CopyDataFromLfdNr"), gefunden, aktuell};
                ObjDMS->CommandProc(p);
            }
        }
    }
    if (!beende(aktuell, aktuellVon, jetzt))
        return fehler();
    db().Disconnect();
    return true;
}

// Narrows the window to the attendances of the day that overlap it and writes it under the pause
// action's name, which is empty when no action is marked as pause. An open attendance counts as
// lasting to 23:59. Example: window 12:00 to 12:30 and attendance 12:10 to 16:00 give 12:10 to
// 12:30. When no attendance overlaps, the window is written as passed; when the read fails,
// nothing is written.
void clsDurchgang::doSavePausenBuchung(int MitarbeiterID, const QDate &Datum, const QString &VonText,
                                       const QString &BisText)
{
    const TaetigkeitInfo *p = PausenTaetigkeit();
    const QString name = p ? p->Bezeichnung : QString(QLatin1String(""));
    db().Connect();
    QString von = VonText, bis = BisText;
    Recordset rs;
    if (db().GetQueryRecordset(QStringLiteral("select Von, Bis from QD_Anwesenheiten where MitarbeiterID=%1 and "
                                              "Datum=%2 order by Von, LfdNr")
                                   .arg(MitarbeiterID)
                                   .arg(db().GetSQLDatum(Datum)),
                               rs)) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString rVon = ZeitText(clsData::GetDateValue(rs.field(QStringLiteral("Von"))));
            const QString rBis = rs.isNull(QStringLiteral("Bis"))
                ? QStringLiteral("23:59")
                : ZeitText(clsData::GetDateValue(rs.field(QStringLiteral("Bis"))));
            // Each overlapping attendance narrows the window in turn, so several overlaps can
            // shrink it further.
            if (rBis > von && rVon < bis) {
                if (von < rVon)
                    von = rVon;
                if (bis > rBis)
                    bis = rBis;
            }
        }
        SchreibePausenBuchung(MitarbeiterID, Datum, von, bis, name);
    }
    db().Disconnect();
}

// Sets the first uncancelled "Auftrag komplett" booking whose Zusatz1 is the order number to
// Status 9, which the queries here leave out from then on. The remark comes from the AKSB entry of
// the settings file. Returns true only when a row was cancelled; the warning is given only when
// none was found, not after a database error.
bool clsDurchgang::doAuftragKomplettStornieren(const QString &Auftragsnr)
{
    const QString bemerkung = modAllgemein::GetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"),
                                                       QStringLiteral("AKSB"),
                                                       QStringLiteral("angefallene Nacharbeiten"));
    db().Connect();
    const QDateTime jetzt = Jetzt();
    bool storniert = false;
    bool fehler = false;
    {
        clsData::Transaction tx(db());
        Recordset rs;
        // The order number is passed as a parameter, not written into the SQL text.
        if (!tx.ok()
            || !db().GetQueryRecordset(QStringLiteral("select LfdNr from QD_Arbeiten where Zusatz1=? and "
                                                      "Taetigkeit='Auftrag komplett' and Status<>9 order by LfdNr"),
                                       {Auftragsnr}, rs)) {
            fehler = true;
        } else if (!rs.eof()) {
            const int key = clsData::GetIntValue(rs.field(0), 0);
            storniert = db().UpdateRows(kArbeiten,
                                        {{QStringLiteral("Status"), 9},
                                         {QStringLiteral("StatusModUser"), modAllgemein::AktuellerBenutzerName},
                                         {QStringLiteral("StatusModDatum"), jetzt},
                                         {QStringLiteral("StatusBemerkung"), bemerkung}},
                                        QStringLiteral("LfdNr=?"), {key})
                && tx.commit();
            fehler = !storniert;
        } else {
            // No booking found: the read-only transaction is closed, and the warning follows after
            // disconnecting.
            tx.commit();
        }
    }
    db().Disconnect();
    if (fehler)
        return false;
    if (!storniert)
        Warnung(QStringLiteral("Für den Auftrag '") + Auftragsnr
                + QStringLiteral("' wurde keine 'Auftrag komplett'-Stempelung gefunden."));
    return storniert;
}

// True when today holds an uncancelled work booking without Bis; false too when the query fails.
bool clsDurchgang::IsTaetigkeitOffen()
{
    Recordset rs;
    return db().GetQueryRecordset(QStringLiteral("select top 1 LfdNr from QD_Arbeiten where MitarbeiterID=%1 and "
                                                 "Datum=%2 and Bis is null and Status<>9")
                                      .arg(MitarbeiterID)
                                      .arg(db().GetSQLDatum(Heute())),
                                  rs)
        && !rs.eof();
}

// True when today holds an uncancelled attendance without Bis, the row doSaveSchichtEnde would
// close; false too when the query fails.
bool clsDurchgang::IsSchichtBeginnExists()
{
    Recordset rs;
    return db().GetQueryRecordset(QStringLiteral("select top 1 LfdNr from QD_Anwesenheiten where MitarbeiterID=%1 "
                                                 "and Status<>9 and Datum=%2 and Bis is null")
                                      .arg(MitarbeiterID)
                                      .arg(db().GetSQLDatum(Heute())),
                                  rs)
        && !rs.eof();
}
