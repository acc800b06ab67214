#include "TeamMitarbeiterService.h"

#include "Recordset.h"
#include "clsData.h"
#include "clsMitarbeiter.h"
#include "clsTeam.h"
#include "modCheckValues.h"

namespace {
const QDateTime OhneBeginn(QDate(1753, 1, 1), QTime(0, 0));
const QDateTime OffenesEnde(QDate(2200, 1, 1), QTime(0, 0));

// A team as the team frame shows and saves it; a team marked deleted is gone.
const QString SqlTeam = QStringLiteral("select Bez, Reserve, DelKZ from Team where TeamID=? and DelKZ<>1");
// A team that may be chosen: listed, not marked deleted.
const QString SqlTeamGelistet = QStringLiteral("select TeamID from Team where TeamID=? and DelKZ<>1");
// A team by the name a list shows.
const QString SqlTeamName = QStringLiteral("select Bez from Team where TeamID=? and DelKZ<>1");

// An employee as the employee frame shows and saves it. Not the flex-time balance:
// every clocking moves it, and the frame never writes it.
const QString SqlMitarbeiter = QStringLiteral(
    "select TeamID, Nachname, Vorname, Login, Von, Bis, Typ from Mitarbeiter where MitarbeiterID=?");
const QString SqlMitarbeiterZeiten = QStringLiteral(
    "select Wochentag, Stunden from MitarbeiterZeiten where MitarbeiterID=? order by Wochentag, Stunden");
const QString SqlMitarbeiterQD = QStringLiteral(
    "select Kennwort, Rechte, Leistungsindex from MitarbeiterQD where MitarbeiterID=?");

// The refusal for a record changed or deleted meanwhile (Befund Geaendert or
// Geloescht), or the chosen team deleted meanwhile.
AdminMeldung Veraltet(Datenstand::Befund befund, const QString &was,
                      Datenstand::Vorgang vorgang = Datenstand::Vorgang::Speichern)
{
    return AdminMeldung::Warn(Datenstand::Meldung(befund, was, vorgang));
}
} // namespace

// ------------------------------------------------------------------ teams

namespace TeamService {

bool LeseZeitreserve(const QString &Text, int *Reserve)
{
    qint64 v = 0;
    if (!modCheckValues::LeseGanzzahl(Text, &v))
        return false;
    if (Reserve)
        *Reserve = static_cast<int>(v);
    return true;
}

bool LadeTeam(clsData &db, clsTeam &team, int TeamID, GeladenerDatensatz &g)
{
    // The stand first, the shown values second: a change in between makes the save
    // refuse once more, never pass over a change the frame does not show.
    const Datenstand stand = Datenstand::Lesen(db, SqlTeam, {TeamID});
    if (stand.IstLeer())
        return false;   // the read failed; the common error message has been shown
    team.Neuladen();
    if (!team.GetTeam(TeamID))
        return false;
    g.stand = stand;
    g.name = team.Bezeichnung();
    return true;
}

Ergebnis SpeichereTeam(clsTeam &team, int &TeamID, const QString &Bezeichnung, const QString &Zeitreserve,
                       const GeladenerDatensatz &g)
{
    Ergebnis r;
    int reserve = 0;
    if (!LeseZeitreserve(Zeitreserve, &reserve)) {
        r.meldung = AdminMeldung::Info(MeldungZeitreserve, QStringLiteral("txtZeitreserve"));
        return r;
    }
    team.setTeamID(TeamID);
    team.setBezeichnung(Bezeichnung);
    team.setZeitreserve(reserve);
    team.setDelKZ(0);
    const auto pruefung = [&](clsData &db) {
        if (TeamID == 0)
            return true;
        const Datenstand::Befund b = g.stand.Pruefen(db);
        if (b == Datenstand::Befund::Gleich)
            return true;
        if (b != Datenstand::Befund::Fehler) {
            r.meldung = Veraltet(b, Datenstand::Bezeichnung(QStringLiteral("Das Team"), g.name));
            r.neuLaden = true;
        }
        return false;
    };
    if (!team.SaveTeam(pruefung))
        return r;
    TeamID = team.TeamID();
    r.gespeichert = true;
    return r;
}

AdminMeldung PruefeLoeschen(clsMitarbeiter &mitarbeiter, int TeamID)
{
    if (!mitarbeiter.CheckDelTeam(TeamID))
        return AdminMeldung::Warn(MeldungTeamNichtLoeschbar);
    return {};
}

QString FrageTeamLoeschenMitName(const QString &Name)
{
    return QStringLiteral("Soll das Team „") + Name + QStringLiteral("“ wirklich gelöscht werden?");
}

GeladenerDatensatz TeamWieGelistet(int TeamID, const QString &Name)
{
    GeladenerDatensatz g;
    g.stand = Datenstand::Aus(SqlTeamName, {TeamID}, {{QVariant(Name)}});
    g.name = Name;
    return g;
}

Ergebnis LoescheTeam(clsTeam &team, int TeamID, const QString &Name, const QDate &Heute)
{
    GeladenerDatensatz g;
    g.name = Name;
    return LoescheTeam(team, TeamID, g, Heute);
}

Ergebnis LoescheTeam(clsTeam &team, int TeamID, const GeladenerDatensatz &g, const QDate &Heute)
{
    Ergebnis r;
    const auto pruefung = [&](clsData &db) {
        const QString was = Datenstand::Bezeichnung(QStringLiteral("Das Team"), g.name);
        Datenstand::Befund b = Datenstand::Verweis(db, SqlTeamGelistet, {TeamID});
        if (b == Datenstand::Befund::Gleich)
            b = g.stand.Pruefen(db);
        if (b == Datenstand::Befund::Fehler)
            return false;
        if (b != Datenstand::Befund::Gleich) {
            // Deleted, renamed or given another reserve meanwhile: deleting it would
            // delete what the user has not seen.
            r.meldung = Veraltet(b, was, Datenstand::Vorgang::Loeschen);
            r.neuLaden = true;
            return false;
        }
        // An employee of the team employed after the start of today, as stored now
        // (an employee who joined elsewhere meanwhile counts).
        Recordset rs;
        if (!db.GetQueryRecordset(QStringLiteral("select count(*) as Anzahl from Mitarbeiter where TeamID=? and Bis>?"),
                                  {TeamID, QDateTime(Heute, QTime(0, 0))}, rs))
            return false;
        if (!rs.eof() && rs.value(QStringLiteral("Anzahl")).toInt() > 0) {
            r.meldung = AdminMeldung::Warn(MeldungTeamNichtLoeschbar);
            r.neuLaden = true;
            return false;
        }
        return true;
    };
    r.gespeichert = team.LoescheTeam(TeamID, pruefung);
    return r;
}

} // namespace TeamService

// -------------------------------------------------------------- employees

namespace MitarbeiterService {

QString RechteString(int Position)
{
    if (Position < 0 || Position >= static_cast<int>(RechteListenwert.size()))
        return QString();
    if (Position == 2)
        return QStringLiteral("1101");
    return QString(RechteListenwert[Position], QLatin1Char('1'));
}

int RechtePosition(const QString &Rechte)
{
    const auto gesetzt = [&Rechte](int pos) { return Rechte.size() >= pos && Rechte.at(pos - 1) == QLatin1Char('1'); };
    if (gesetzt(4))
        return 2;
    if (gesetzt(3))
        return 3;
    if (gesetzt(2))
        return 1;
    return 0;
}

QDateTime VonAusText(const QString &Text)
{
    const QDate d = modCheckValues::TextToDatum(Text);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

QDateTime BisAusText(const QString &Text)
{
    if (modCheckValues::IsDatumGueltig(Text)) {
        const QDate d = modCheckValues::TextToDatum(Text);
        if (d.isValid())
            return QDateTime(d, QTime(23, 59, 59));
    }
    return OffenesEnde;
}

Currency StundenAusText(const QString &Text)
{
    qint64 raw = 0;
    return modCheckValues::LeseZehntausendstel(Text, &raw) ? Currency::fromRaw(raw) : Currency();
}

int LeistungsindexAusText(const QString &Text)
{
    qint64 v = 0;
    return modCheckValues::LeseGanzzahl(Text, &v) ? static_cast<int>(v) : 100;
}

QString VonText(const QDateTime &Von)
{
    if (!Von.isValid() || Von <= OhneBeginn)
        return QString();
    return Von.date().toString(QStringLiteral("dd.MM.yyyy"));
}

QString BisText(const QDateTime &Bis)
{
    if (!Bis.isValid() || Bis >= OffenesEnde)
        return QString();
    return Bis.date().toString(QStringLiteral("dd.MM.yyyy"));
}

QString StundenText(Currency Stunden)
{
    // A plain number as the regional settings write it: no trailing zeros.
    const qint64 raw = Stunden.raw();
    const qint64 betrag = raw < 0 ? -raw : raw;
    QString t = QString::number(betrag / 10000);
    QString bruch = QStringLiteral("%1").arg(betrag % 10000, 4, 10, QLatin1Char('0'));
    while (bruch.endsWith(QLatin1Char('0')))
        bruch.chop(1);
    if (!bruch.isEmpty())
        t += QLatin1Char(',') + bruch;
    return raw < 0 ? QLatin1Char('-') + t : t;
}

QString KennwortMeldung(const QString &Zeilen)
{
    const QString schluss = QStringLiteral("Bitte sorgen Sie dafür, das jeder Mitarbeiter ein eindeutiges Kennwort hat.");
    if (!Zeilen.contains(QLatin1String("\r\n")))
        return QStringLiteral("Das von Ihnen eingegebene Kennwort ist bereits vorhanden. Folgender Mitarbeiter "
                              "benutzt dieses Kennwort.\r\n\r\n")
            + Zeilen + QStringLiteral("\r\n\r\n") + schluss;
    return QStringLiteral("Das von Ihnen eingegebene Kennwort ist bereits vorhanden. Folgende Mitarbeiter "
                          "benutzen dieses Kennwort.\r\n")
        + Zeilen + QStringLiteral("\r\n\r\n") + schluss;
}

AdminMeldung Pruefe(clsMitarbeiter &mitarbeiter, int MitarbeiterID, const Eingabe &e)
{
    if (e.nachname.trimmed().isEmpty())
        return AdminMeldung::Info(QStringLiteral("Bitte geben Sie einen Nachnamen ein."), QStringLiteral("txtNachname"));
    if (e.vorname.trimmed().isEmpty())
        return AdminMeldung::Info(QStringLiteral("Bitte geben Sie einen Vornamen ein."), QStringLiteral("txtVorname"));
    if (!modCheckValues::IsDatumGueltig(e.von) || !modCheckValues::TextToDatum(e.von).isValid())
        return AdminMeldung::Info(
            QStringLiteral("Bitte geben Sie im Feld 'im Unternehmen seit' ein gültiges Datum ein."),
            QStringLiteral("txtVon"));
    if (e.teamID < 0)
        return AdminMeldung::Info(QStringLiteral("Bitte wählen Sie ein Team für den Mitarbeiter."),
                                  QStringLiteral("cbTeam"));
    if (!e.passwort.trimmed().isEmpty()) {
        const QString zeilen = mitarbeiter.CheckDoublePasswort(MitarbeiterID, e.passwort);
        if (!zeilen.isEmpty())
            return AdminMeldung::Warn(KennwortMeldung(zeilen), QStringLiteral("txtPasswort"));
    }
    return {};
}

bool Lade(clsData &db, clsMitarbeiter &mitarbeiter, int MitarbeiterID, GeladenerDatensatz &g)
{
    // The stand first, the shown values second (read afresh, whatever this
    // workstation's change stamps say): a change in between makes the save refuse
    // once more, never pass over a change the frame does not show.
    Datenstand stand = Datenstand::Lesen(db, SqlMitarbeiter, {MitarbeiterID});
    if (stand.IstLeer() || !stand.Dazu(db, SqlMitarbeiterZeiten, {MitarbeiterID})
        || !stand.Dazu(db, SqlMitarbeiterQD, {MitarbeiterID}))
        return false;   // the read failed; the common error message has been shown
    mitarbeiter.Neuladen();
    if (!mitarbeiter.GetMitarbeiter(MitarbeiterID))
        return false;
    g.stand = stand;
    g.name = mitarbeiter.Fullname();
    return true;
}

Ergebnis Speichere(clsMitarbeiter &mitarbeiter, int &MitarbeiterID, const Eingabe &e,
                   const GeladenerDatensatz &g)
{
    Ergebnis r;
    r.meldung = Pruefe(mitarbeiter, MitarbeiterID, e);
    if (r.meldung.vorhanden())
        return r;

    mitarbeiter.setMitarbeiterID(MitarbeiterID);
    mitarbeiter.setTeamID(e.teamID);
    mitarbeiter.setNachname(e.nachname);
    mitarbeiter.setVorname(e.vorname);
    mitarbeiter.setLogin(e.login);
    mitarbeiter.setVon(VonAusText(e.von));
    mitarbeiter.setBis(BisAusText(e.bis));
    for (int tag = 1; tag <= 7; ++tag)
        mitarbeiter.setStunden(tag, StundenAusText(e.stunden[tag - 1]));
    mitarbeiter.setServiceberater(e.typ);
    mitarbeiter.setPasswort(e.passwort);
    mitarbeiter.setRechteQD(RechteString(e.rechtePosition));
    mitarbeiter.setLeistungsindex(LeistungsindexAusText(e.leistungsindex));
    const auto pruefung = [&](clsData &db) {
        if (MitarbeiterID != 0) {
            const Datenstand::Befund b = g.stand.Pruefen(db);
            if (b == Datenstand::Befund::Fehler)
                return false;
            if (b != Datenstand::Befund::Gleich) {
                r.meldung = Veraltet(b, Datenstand::Bezeichnung(QStringLiteral("Der Mitarbeiter"), g.name));
                r.neuLaden = true;
                return false;
            }
        }
        const Datenstand::Befund t = Datenstand::Verweis(db, SqlTeamGelistet, {e.teamID});
        if (t == Datenstand::Befund::Fehler)
            return false;
        if (t == Datenstand::Befund::Geloescht) {
            r.meldung = AdminMeldung::Warn(
                Datenstand::MeldungVerweisGeloescht(Datenstand::Bezeichnung(QStringLiteral("Das Team"), e.team)),
                QStringLiteral("cbTeam"));
            r.neuLaden = true;
            return false;
        }
        // The check before the save went by this workstation's list; what guards
        // it is the same check on what is stored now, where another workstation
        // may have given the password to someone meanwhile.
        if (!e.passwort.trimmed().isEmpty()) {
            const std::optional<QString> zeilen =
                mitarbeiter.CheckDoublePasswortGespeichert(db, MitarbeiterID, e.passwort);
            if (!zeilen)
                return false;
            if (!zeilen->isEmpty()) {
                r.meldung = AdminMeldung::Warn(KennwortMeldung(*zeilen), QStringLiteral("txtPasswort"));
                return false;
            }
        }
        return true;
    };
    if (!mitarbeiter.SaveMitarbeiter(pruefung))
        return r;
    MitarbeiterID = mitarbeiter.MitarbeiterID();
    r.gespeichert = true;
    return r;
}

} // namespace MitarbeiterService
