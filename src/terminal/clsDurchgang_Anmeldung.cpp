// Login, logout, the state taken at login and the enabling rules of the terminal.

#include "clsDurchgang.h"

#include "Erstanmeldung.h"
#include "Objects.h"
#include "clsDMS.h"
#include "clsData.h"
#include "clsSettings.h"
#include "modAllgemein.h"

using namespace Buchungen;

namespace {
// Every database call in this file goes through the object ObjData points to.
clsData &db() { return *ObjData; }

// Without a settings object every setting reads as "", so EinstellungEin gives false,
// FlexzeitkontoAusblenden false and Key1to9Allowed true.
QString settingText(const QString &bez)
{
    return ObjSettings ? ObjSettings->GetSetting(bez) : QString();
}

QString datumZeit(const QDateTime &t)
{
    return t.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// Sends nothing without ObjDMS; otherwise the command name leads the argument list, e.g.
// {"Durchgang_Logout", false}.
void sendeHook(const QString &command, const QVariantList &args = {})
{
    if (!ObjDMS)
        return;
    QVariantList p{command};
    p += args;
    ObjDMS->CommandProc(p);
}
} // namespace

bool clsDurchgang::EinstellungEin(const QString &Bez)
{
    bool ok = false;
    // Leading and trailing spaces are ignored and any numeric spelling of one counts: "1", " 1 "
    // and "1.0" switch on, while "", "ja" or "2" do not.
    const double v = settingText(Bez).trimmed().toDouble(&ok);
    return ok && v == 1.0;
}

bool clsDurchgang::FlexzeitkontoAusblenden()
{
    return settingText(QStringLiteral("Flexzeitkontoausblenden")) == QLatin1String("1");
}

bool clsDurchgang::Key1to9Allowed()
{
    bool ok = false;
    const double v = settingText(QStringLiteral("Kurztasten")).trimmed().toDouble(&ok);
    // Only a readable number other than zero turns the keys off: "" and "0" give true, "2" gives
    // false.
    return !(ok && v != 0.0);
}

bool clsDurchgang::ShowMitarbeiterListeAfterLogin()
{
    return EinstellungEin(QStringLiteral("ShowMitarbeiterListeAfterLogin"));
}

QString clsDurchgang::KontostandText(const Currency &Stand)
{
    // Minutes of the balance, rounded half to even.
    const qint64 betrag = Stand.raw() < 0 ? -Stand.raw() : Stand.raw();
    // raw counts ten-thousandths of an hour, so raw*60/10000 is minutes: raw -25000 gives 1500000,
    // m 150, rest 0, shown as "-02:30 Std.".
    const qint64 zaehler = betrag * 60;
    qint64 m = zaehler / 10000;
    const qint64 rest = zaehler % 10000;
    // Halves go to the even minute: raw 250 gives m 1 with rest 5000 and becomes 2, while raw 750
    // gives m 4 with rest 5000 and stays 4.
    if (rest > 5000 || (rest == 5000 && (m % 2) == 1))
        ++m;
    // The sign comes from raw alone, so a small negative balance that rounds to zero minutes shows
    // "-00:00".
    return QStringLiteral("%1%2:%3 Std. - %4 AW")
        .arg(Stand.raw() < 0 ? QStringLiteral("-") : QString())
        .arg(m / 60, 2, 10, QLatin1Char('0'))
        .arg(m % 60, 2, 10, QLatin1Char('0'))
        .arg(Stand.format());
}

unsigned int clsDurchgang::KontostandFarbe(const QVariant &Stand)
{
    const Currency c = Currency::fromVariant(Stand);
    if (c.raw() > 0)
        return 0x007800;
    if (c.raw() < 0)
        return 0xCD0000;
    return 0xFFFFFF;
}

// Reads only the recordset's current row; Von and Bis are compared as dates, so an employee whose
// Bis is today may still log in today.
bool clsDurchgang::AnmeldungErlaubt(const Recordset &Mitarbeiter, const QDate &Heute)
{
    if (Mitarbeiter.eof())
        return false;
    const QDateTime von = clsData::GetDateValue(Mitarbeiter.field(QStringLiteral("Von")));
    const QDateTime bis = clsData::GetDateValue(Mitarbeiter.field(QStringLiteral("Bis")));
    if (!von.isValid() || !bis.isValid() || von.date() > Heute || bis.date() < Heute)
        return false;
    return !clsData::GetStringValue(Mitarbeiter.field(QStringLiteral("Kennwort"))).isEmpty();
}

clsDurchgang::Anmeldung clsDurchgang::Login(const QString &Passwort)
{
    // The login state is cleared first, so a refused login leaves nobody logged in.
    MitarbeiterAngemeldet = false;
    AdministratorModus = false;
    SelectedDisplayNumber = 0;
    SaveMode = 0;
    MitarbeiterID = 0;
    MitarbeiterName.clear();
    // An empty text returns before any database access; the buttons are switched off and the hook
    // is sent.
    if (Passwort.isEmpty()) {
        EnableDiableControls();
        return Anmeldung::KeinKennwort;
    }
    db().Connect();
    Recordset rs;
    // All employees are read and the typed text is compared in code, not in the query; a failed
    // read leaves no match, so only the administrator check below can succeed.
    const bool gelesen = db().GetQueryRecordset(
        QStringLiteral("select a.MitarbeiterID, a.Nachname, a.Vorname, a.Von, a.Bis, b.Rechte, b.Kennwort, "
                       "b.Flexzeitkonto from Mitarbeiter a inner join MitarbeiterQD b on a.MitarbeiterID=b.MitarbeiterID "
                       "order by a.MitarbeiterID"),
        rs);
    const QDate heute = Heute();
    int treffer = 0;
    int gefunden = -1;
    if (gelesen) {
        for (int i = 0; i < rs.recordCount(); ++i) {
            rs.setAbsolutePosition(i);
            if (!AnmeldungErlaubt(rs, heute))
                continue;
            const QString kennwort = clsData::GetStringValue(rs.field(QStringLiteral("Kennwort")));
            // A text starting with P is compared only as a badge: password "ab1" matches "ab1"
            // typed or "PAB1", but not "Pab1".
            const bool passt = Passwort.startsWith(QLatin1Char('P'))
                ? Passwort == QLatin1Char('P') + kennwort.toUpper()
                : Passwort == kennwort;
            if (passt) {
                // Every match is counted but only the first row is kept; two matching employees
                // give treffer 2, which fails and skips the administrator check.
                ++treffer;
                if (gefunden < 0)
                    gefunden = i;
            }
        }
    }
    LetzteAktionText.clear();
    SchichtText.clear();
    Anmeldung ergebnis = Anmeldung::Fehlgeschlagen;
    if (treffer == 1) {
        rs.setAbsolutePosition(gefunden);
        MitarbeiterID = clsData::GetIntValue(rs.field(QStringLiteral("MitarbeiterID")), 0);
        MitarbeiterName = clsData::GetStringValue(rs.field(QStringLiteral("Nachname")));
        const QString vorname = clsData::GetStringValue(rs.field(QStringLiteral("Vorname")));
        if (!vorname.isEmpty())
            MitarbeiterName += QStringLiteral(", ") + vorname;
        modAllgemein::SetAktuellerBenutzer(MitarbeiterID, MitarbeiterName,
                                           clsData::GetStringValue(rs.field(QStringLiteral("Rechte"))));
        MitarbeiterAngemeldet = true;
        // The colour is taken from the raw field value, the text from its Currency conversion.
        const QVariant stand = rs.value(QStringLiteral("Flexzeitkonto"));
        FlexzeitkontoText = KontostandText(Currency::fromVariant(stand));
        FlexzeitkontoFarbe = KontostandFarbe(stand);

        Zusatz1.clear();
        Zusatz2.clear();
        // PausenAutomatisch and PausenFenster must be set before hinweiseLaden, whose pause check
        // reads both.
        PausenAutomatisch = EinstellungEin(QStringLiteral("PausenzeitenAutomatisch"));
        PausenFenster = Buchungen::PausenFenster{};
        LoadSchichtmodell();
        hinweiseLaden();
        modAllgemein::UpdateFehlendeStundenOhnePause();
        ergebnis = Anmeldung::Angemeldet;
    } else if (treffer == 0) {
        // Reached only when no employee employed today matched; MitarbeiterAngemeldet stays false,
        // so the buttons stay off.
        if (Erstanmeldung::AdminKennwortPasst(Passwort)) {
            AdministratorModus = true;
            MitarbeiterName = QStringLiteral("Administrator");
            if (m_onAdministrator)
                m_onAdministrator();
            ergebnis = Anmeldung::Administrator;
        }
    }
    // Runs for every outcome but the empty password, which did it already.
    EnableDiableControls();
    db().Disconnect();
    return ergebnis;
}

void clsDurchgang::LoadSchichtmodell()
{
    // Cleared first, so a failed read or a day without a plan leaves no shift text and no pause
    // windows, and so no automatic pause.
    SchichtText.clear();
    PausenFenster = Buchungen::PausenFenster{};
    Tagesplan plan;
    if (!LadeTagesplan(MitarbeiterID, Heute(), plan) || !plan.gefunden)
        return;
    SchichtText = plan.Bez + QStringLiteral(" (") + plan.AVon + QStringLiteral(" Uhr - ") + plan.ABis
        + QStringLiteral(" Uhr)");
    PausenFenster = plan.Pausen;
}

// Decides by the latest attendance: none or a closed one allows Kommt and Arbeit; one opened today
// allows Arbeit, plus Geht when no older one is open; one opened earlier only gives the hint,
// unless StempelungErlaubenTrotzFehler is on and nothing older is open.
bool clsDurchgang::LeseErlaubnis(Erlaubnis &e)
{
    e = Erlaubnis{};
    const bool trotzFehler = EinstellungEin(QStringLiteral("StempelungErlaubenTrotzFehler"));
    const QDate heute = Heute();
    db().Connect();
    // Each return goes through ende, so every Connect here is matched by one Disconnect.
    const auto ende = [](bool ok) {
        db().Disconnect();
        return ok;
    };
    Recordset a;
    if (!db().GetQueryRecordset(QStringLiteral("select top 1 Von, Bis from QD_Anwesenheiten where Status<>9 and "
                                               "MitarbeiterID=%1 order by Von desc")
                                    .arg(MitarbeiterID),
                                a))
        return ende(false);
    // Open attendances that began before the given day.
    const auto offeneVor = [&](const QDate &tag, bool &fehler) {
        // On a failed read fehler is set and the result is false, so callers must test fehler
        // before trusting it.
        Recordset rs;
        fehler = !db().GetQueryRecordset(QStringLiteral("select top 1 LfdNr from QD_Anwesenheiten where Status<>9 and "
                                                        "MitarbeiterID=%1 and Bis is null and Von<%2")
                                             .arg(MitarbeiterID)
                                             .arg(db().GetSQLDatum(tag)),
                                         rs);
        return !fehler && !rs.eof();
    };
    const QString abgemeldet =
        QStringLiteral("Sie haben Sich bei Ihrem letzten Arbeitstag nicht ordnungsgemäß abgemeldet.");
    if (a.eof()) {
        e.Kommt = e.Arbeit = true;
        return ende(true);
    }
    const QDateTime von = clsData::GetDateValue(a.field(QStringLiteral("Von")));
    if (!a.isNull(QStringLiteral("Bis"))) {
        e.Kommt = e.Arbeit = true;
        e.LetzteAktion = QStringLiteral("Schichtende am ")
            + datumZeit(clsData::GetDateValue(a.field(QStringLiteral("Bis")))) + QStringLiteral(" Uhr");
        return ende(true);
    }
    e.LetzteAktion = QStringLiteral("Schichtbeginn am ") + datumZeit(von) + QStringLiteral(" Uhr");
    bool fehler = false;
    if (von.date() == heute) {
        const bool frueher = offeneVor(heute, fehler);
        if (fehler)
            return ende(false);
        e.Arbeit = true;
        if (frueher)
            e.Hinweis = abgemeldet;
        else
            e.Geht = true;
    } else {
        e.Hinweis = abgemeldet;
        if (trotzFehler) {
            const bool frueher = offeneVor(von.date(), fehler);
            if (fehler)
                return ende(false);
            if (!frueher)
                e.Kommt = e.Arbeit = true;
        }
    }
    return ende(true);
}

QString clsDurchgang::LoadLetzteAktion()
{
    Erlaubnis e;
    // Its result is ignored; after a database error all three flags stay false and no work button
    // is enabled.
    LeseErlaubnis(e);
    KommtAllowed = e.Kommt;
    ArbeitAllowed = e.Arbeit;
    GehtAllowed = e.Geht;
    LetzteAktionText = e.LetzteAktion;
    QString hinweis = e.Hinweis;
    // Only with Geht, a shift opened today and the only open one, is today's work booking looked
    // at.
    if (!GehtAllowed)
        return hinweis;
    const QDate heute = Heute();
    db().Connect();
    const auto ende = [&] {
        db().Disconnect();
        return hinweis;
    };

    // Shift opened today and the only open one: the latest work booking of today.
    Recordset w;
    // A failed read or no work booking today keeps the attendance's last-action text.
    if (!db().GetQueryRecordset(QStringLiteral("select top 1 Von, Bis, Taetigkeit, Zusatz1, Zusatz2 from QD_Arbeiten "
                                               "where MitarbeiterID=%1 and Datum=%2 and Status<>9 order by Von desc")
                                    .arg(MitarbeiterID)
                                    .arg(db().GetSQLDatum(heute)),
                                w)
        || w.eof())
        return ende();
    const QString name = clsData::GetStringValue(w.field(QStringLiteral("Taetigkeit")));
    const TaetigkeitInfo *t = nullptr;
    // Matched by name against the list CreateButtonListe read; a name not in it shows no extra
    // fields.
    for (const auto &x : m_taetigkeiten)
        if (x.Bezeichnung == name) {
            t = &x;
            break;
        }
    const bool hat1 = t && !t->Zusatz1.isEmpty();
    const bool hat2 = t && !t->Zusatz2.isEmpty();
    QString text = name;
    if (hat1 || hat2) {
        // A booking of an action with both fields becomes "Name  - z1, z2' "; with only the second
        // field it becomes "Name  - , z2' ".
        text += QStringLiteral(" ") + QStringLiteral(" - ");
        if (hat1)
            text += clsData::GetStringValue(w.field(QStringLiteral("Zusatz1")));
        if (hat2)
            text += QStringLiteral(", ") + clsData::GetStringValue(w.field(QStringLiteral("Zusatz2")));
    }
    text += QStringLiteral("' ");
    // Open work: the text names its begin; the hint is raised only when its Von falls on a day
    // other than today.
    if (w.isNull(QStringLiteral("Bis"))) {
        const QDateTime wVon = clsData::GetDateValue(w.field(QStringLiteral("Von")));
        LetzteAktionText = QStringLiteral("Beginn mit '") + text + QStringLiteral(" - ") + datumZeit(wVon)
            + QStringLiteral(" Uhr");
        if (wVon.date() != heute)
            hinweis = QStringLiteral("Sie haben Ihre letzte Arbeit nicht beendet.");
    } else {
        // Closed work: a new work booking may start.
        ArbeitAllowed = true;
        LetzteAktionText = QStringLiteral("Ende mit '") + text + QStringLiteral(" - ")
            + datumZeit(clsData::GetDateValue(w.field(QStringLiteral("Bis")))) + QStringLiteral(" Uhr");
    }
    return ende();
}

void clsDurchgang::hinweiseLaden()
{
    LetzterHinweis = LoadLetzteAktion();
    const QString pause = GetPausenHinweis();
    // The attendance hint takes precedence over the pause hint; LetzterHinweis is kept so
    // MinutenRefresh can rebuild Hinweis without reading attendances again.
    Hinweis = LetzterHinweis.isEmpty() ? pause : LetzterHinweis;
}

QString clsDurchgang::GetPausenHinweis()
{
    InPause = false;
    QString fenster;
    if (PausenAutomatisch) {
        const QString jetzt = ZeitText(Jetzt());
        for (int i = 0; i < 3; ++i) {
            // Windows are half-open and compared as texts: in 12:00-12:30, 12:00 is a pause and
            // 12:30 is not; when windows overlap, the last matching one names the text.
            if (PausenFenster.vorhanden(i) && PausenFenster.Von[i] <= jetzt && jetzt < PausenFenster.Bis[i]) {
                InPause = true;
                fenster = QStringLiteral("(") + PausenFenster.Von[i] + QStringLiteral(" - ") + PausenFenster.Bis[i]
                    + QStringLiteral(")");
            }
        }
    }
    if (!InPause)
        return QString();
    return QStringLiteral("Sie haben zur Zeit Pause+") + fenster + QStringLiteral(", und können daher nicht stempeln.");
}

void clsDurchgang::MinutenRefresh()
{
    if (!MitarbeiterAngemeldet)
        return;
    // InPause must be set before EnableDiableControls, which reads it.
    const QString pause = GetPausenHinweis();
    EnableDiableControls();
    Hinweis = LetzterHinweis.isEmpty() ? pause : LetzterHinweis;
}

void clsDurchgang::EnableDiableControls()
{
    // Logged out: all buttons off and the hook sent, once for each call.
    if (!MitarbeiterAngemeldet) {
        for (bool &b : ButtonEnabled)
            b = false;
        sendeHook(QStringLiteral("Durchgang_EnableDisable"), {false});
        return;
    }
    for (int i = 1; i <= 9; ++i) {
        const TaetigkeitInfo *t = TaetigkeitByDisplayNumber(i);
        const int typ = t ? t->Typ : 0;
        bool an = false;
        switch (typ) {
        // Typ 1 to 4 map to the allowed flags; any button is off during a pause, and a button with
        // no action or an empty name is off.
        case 1: an = KommtAllowed && !InPause; break;
        case 2:
        case 3: an = ArbeitAllowed && !InPause; break;   // end of work: like work
        case 4: an = GehtAllowed && !InPause; break;
        default: an = false; break;
        }
        ButtonEnabled[i] = an && t && !t->Bezeichnung.isEmpty();
    }
    // Group prohibitions apply after the flags and only switch buttons off; a group of 0 or less,
    // or a failed read, leaves the buttons as computed.
    const int gruppe = modAllgemein::Benutzergruppe(modAllgemein::AktuellerBenutzerRechte);
    if (gruppe <= 0)
        return;
    Recordset rs;
    if (!db().GetQueryRecordset(
            QStringLiteral("select Nr, Verboten from QD_GruppenAktionenVerbieten where Gruppe=%1").arg(gruppe), rs))
        return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (clsData::GetIntValue(rs.field(QStringLiteral("Verboten")), 0) != 1)
            continue;
        const int nr = clsData::GetIntValue(rs.field(QStringLiteral("Nr")), 0);
        for (const auto &t : m_taetigkeiten)
            if (t.Nr == nr && t.DisplayNumber >= 1 && t.DisplayNumber <= 9)
                ButtonEnabled[t.DisplayNumber] = false;
    }
}

void clsDurchgang::doLogout()
{
    MitarbeiterAngemeldet = false;
    AdministratorModus = false;
    MitarbeiterID = 0;
    MitarbeiterName.clear();
    FlexzeitkontoText.clear();
    FlexzeitkontoFarbe = 0xFFFFFF;
    LetzteAktionText.clear();
    Hinweis.clear();
    // Called after MitarbeiterAngemeldet is false, so it switches all buttons off and sends
    // "Durchgang_EnableDisable" before "Durchgang_Logout"; the allowed flags are cleared after it.
    EnableDiableControls();
    KommtAllowed = GehtAllowed = ArbeitAllowed = false;
    SchichtText.clear();
    NeueTaetigkeit.clear();
    SelectedDisplayNumber = 0;
    modAllgemein::ClearAktuellerBenutzer();
    sendeHook(QStringLiteral("Durchgang_Logout"), {false});
    if (m_onLogout)
        m_onLogout();
}

bool clsDurchgang::TaetigkeitWaehlen(int DisplayNumber)
{
    SelectedDisplayNumber = DisplayNumber;
    const TaetigkeitInfo *t = TaetigkeitByDisplayNumber(DisplayNumber);
    if (!t)
        return false;
    NeueTaetigkeit = t->Bezeichnung;
    // Typ 1 to 4 are also the save modes; Typ 0 gives save mode 0, which writes nothing.
    SaveMode = t->Typ;
    return true;
}

void clsDurchgang::StornoWaehlen()
{
    // SelectedDisplayNumber stays as it was, so GewaehlteTaetigkeit may still return the last
    // pressed action; the checks ignore its required field in mode 9.
    SaveMode = 9;
    NeueTaetigkeit = QStringLiteral("'Auftrag komplett' stornieren");
}

bool clsDurchgang::SaveAllowed(bool zusatz1Sichtbar, bool zusatz2Sichtbar) const
{
    const TaetigkeitInfo *t = GewaehlteTaetigkeit();
    const bool pflicht2 = SaveMode != 9 && t && t->Zusatz2Pflichtfeld != 0;
    // Field 1 must be filled whenever it is shown, field 2 only when it is shown and required;
    // texts are not trimmed here, so spaces pass while doSave refuses them.
    return (!zusatz1Sichtbar || !Zusatz1.isEmpty()) && (!zusatz2Sichtbar || !Zusatz2.isEmpty() || !pflicht2);
}
