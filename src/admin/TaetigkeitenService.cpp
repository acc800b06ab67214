/*
 * Reads and writes the action slots in Taetigkeiten, the groups' prohibitions in
 * QD_GruppenAktionenVerbieten and the terminal button order kept in DisplayNumber. Each write
 * connects and opens a transaction. It first compares the Datenstand taken when the window loaded
 * with the rows as stored now, and writes only on Gleich. It then reads a new Datenstand inside
 * the same transaction and hands it over only after the commit, so the next save compares against
 * what was written. Reihenfolge keeps one Position per button place: Laden fills it, Hoch and
 * Runter swap places, and Speichern writes each slot's place back.
 */
#include "TaetigkeitenService.h"

#include "clsData.h"
#include "modAllgemein.h"

#include <algorithm>

namespace Taetigkeiten {

namespace {

QString Text(const QVariant &v)
{
    // NULL and missing columns read as an empty string.
    return (!v.isValid() || v.isNull()) ? QString() : v.toString();
}

bool Flag(const QVariant &v)
{
    // Only exactly 1 counts as set; NULL, 0 and any other number are false.
    return v.isValid() && !v.isNull() && v.toInt() == 1;
}

Slot SlotAus(const Recordset &rs, int i)
{
    Slot s;
    // Marks the slot as having a table row, which Speichere uses to choose update over insert.
    s.vorhanden = true;
    s.nr = rs.valueAt(i, QStringLiteral("Nr")).toInt();
    s.bezeichnung = Text(rs.valueAt(i, QStringLiteral("Bezeichnung")));
    s.produktiv = Flag(rs.valueAt(i, QStringLiteral("Produktiv")));
    s.pausenzeit = Flag(rs.valueAt(i, QStringLiteral("Pausenzeit")));
    s.zusatz1 = Text(rs.valueAt(i, QStringLiteral("Zusatz1")));
    s.zusatz2 = Text(rs.valueAt(i, QStringLiteral("Zusatz2")));
    s.zusatz2Pflichtfeld = Flag(rs.valueAt(i, QStringLiteral("Zusatz2Pflichtfeld")));
    s.typ = rs.valueAt(i, QStringLiteral("Typ")).toInt();
    const QVariant dn = rs.valueAt(i, QStringLiteral("DisplayNumber"));
    // A NULL DisplayNumber leaves the field invalid, the sign that the slot has never been given a
    // button place.
    if (dn.isValid() && !dn.isNull())
        s.displayNumber = dn.toInt();
    return s;
}

QVariant TextOderNull(const QString &t)
{
    // An empty text is written as NULL rather than "".
    return t.isEmpty() ? QVariant() : QVariant(t);
}

} // namespace

bool LeseSlots(clsData &db, std::array<Slot, AnzahlSlots> &Slots)
{
    // Each slot is reset first and numbered 1 to AnzahlSlots, so a slot without a row keeps its
    // defaults under its own number.
    for (int i = 0; i < AnzahlSlots; ++i) {
        Slots[i] = Slot();
        Slots[i].nr = i + 1;
    }
    Recordset rs;
    if (!db.GetQueryRecordset(QStringLiteral("select * from Taetigkeiten order by Nr"), rs))
        return false;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const Slot s = SlotAus(rs, i);
        // A single row with Nr outside 1..AnzahlSlots aborts with error 35601 shown; Slots may
        // then be partly filled.
        if (s.nr < 1 || s.nr > AnzahlSlots) {
            // A slot the list has no row for.
            modAllgemein::SetErr(35601, QStringLiteral("Element nicht gefunden"));
            modAllgemein::ShowFehler(0, QString());
            return false;
        }
        // Nr counts from 1, the array from 0.
        Slots[s.nr - 1] = s;
    }
    return true;
}

bool LeseSlot(clsData &db, int Nr, Slot &S, Datenstand *Stand)
{
    // Without a row the call still succeeds, and S holds the defaults under Nr.
    S = Slot();
    S.nr = Nr;
    // With Stand the stand is read before the row, so what the editor shows is never older than
    // what its save compares.
    if (Stand) {
        *Stand = StandSlot(db, Nr);
        if (Stand->IstLeer())
            return false;   // the common error message has been shown
    }
    Recordset rs;
    if (!db.GetQueryRecordset(QStringLiteral("select * from Taetigkeiten where Nr=?"), {Nr}, rs))
        return false;
    if (!rs.eof())
        S = SlotAus(rs, 0);
    return true;
}

Datenstand StandSlot(clsData &db, int Nr)
{
    // DisplayNumber and Nr are not compared, so a change of button order alone does not make a
    // slot save stale.
    return Datenstand::Lesen(db,
                             QStringLiteral("select Bezeichnung, Produktiv, Pausenzeit, Zusatz1, Zusatz2, "
                                            "Zusatz2Pflichtfeld, Typ from Taetigkeiten where Nr=?"),
                             {Nr});
}

Datenstand StandRecht(clsData &db, int Gruppe, int Nr)
{
    // A count rather than the rows: a missing row and a row with Verboten 0 give the same stand,
    // both meaning allowed.
    return Datenstand::Lesen(db,
                             QStringLiteral("select count(*) from QD_GruppenAktionenVerbieten "
                                            "where Gruppe=? and Nr=? and Verboten=1"),
                             {Gruppe, Nr});
}

namespace {

QString aktion(int Nr, const QString &Name, const QString &Artikel)
{
    // A blank name falls back to the number: "Die Aktion Nr. 7".
    if (Name.trimmed().isEmpty())
        return Artikel + QStringLiteral(" Aktion Nr. %1").arg(Nr);
    return Datenstand::Bezeichnung(Artikel + QStringLiteral(" Aktion"), Name);
}

} // namespace

QString Bezeichnung(int Nr, const QString &Name)
{
    return aktion(Nr, Name, QStringLiteral("Die"));
}

namespace {

// Inside the write transaction: the slot the right belongs to still has a name,
// and the group's right on it is as the window shows it. False with the refusal
// in *Veraltet, or false after a read error (shown) with *Veraltet empty.
bool RechtAktuell(clsData &db, int Gruppe, int Nr, const Datenstand *Stand, const QString &Name, QString *Veraltet)
{
    // The slot counts as present only with a name that is not blank after trimming.
    const Datenstand::Befund aktionDa = Datenstand::Verweis(
        db,
        QStringLiteral("select Nr from Taetigkeiten where Nr=? and Bezeichnung is not null "
                       "and rtrim(ltrim(Bezeichnung)) <> ''"),
        {Nr});
    // A read error returns false with *Veraltet untouched, so the caller can tell it from a
    // refusal.
    if (aktionDa == Datenstand::Befund::Fehler)
        return false;
    if (aktionDa == Datenstand::Befund::Geloescht) {
        if (Veraltet)
            *Veraltet = Datenstand::MeldungVerweisGeloescht(Bezeichnung(Nr, Name));
        return false;
    }
    // Without a stand only the slot's name is checked.
    const Datenstand::Befund recht = Stand ? Stand->Pruefen(db) : Datenstand::Befund::Gleich;
    if (recht == Datenstand::Befund::Gleich)
        return true;
    // The article is "die" in lower case because the phrase follows " für ".
    if (recht != Datenstand::Befund::Fehler && Veraltet)
        *Veraltet = Datenstand::Meldung(recht, Datenstand::Bezeichnung(QStringLiteral("Die Berechtigung der Gruppe"),
                                                                       GruppenName(Gruppe))
                                                   + QStringLiteral(" für ") + aktion(Nr, Name, QStringLiteral("die")));
    return false;
}

// After the write, inside its transaction: the right as written becomes the
// window's stand once the transaction has committed.
bool neuerStand(clsData &db, int Gruppe, int Nr, Datenstand *Stand, clsData::Transaction &tx)
{
    Datenstand neu;
    if (Stand) {
        // Read before the commit, inside the transaction, so it shows exactly the state written.
        neu = StandRecht(db, Gruppe, Nr);
        if (neu.IstLeer())
            return false;
    }
    if (!tx.commit())
        return false;
    // *Stand changes only after a successful commit; a failed commit keeps the old stand.
    if (Stand)
        *Stand = neu;
    return true;
}

} // namespace

QString GruppenName(int Gruppe)
{
    // Groups count from 1: group 1 is entry 0 of Benutzergruppen.
    return Benutzergruppen.value(Gruppe - 1);
}

AdminMeldung Pruefe(const SlotEingabe &E)
{
    // The checks run in this order and the first failure wins; an action cannot be both productive
    // and break time.
    if (E.pausenzeit && E.produktiv)
        return AdminMeldung::Warn(MeldungProduktivPause);
    // An enabled extra field needs a label, and the warning names the field to focus.
    if (E.zusatz1An && E.zusatz1.trimmed().isEmpty())
        return AdminMeldung::Warn(MeldungZusatzName, QStringLiteral("txtZusatz1"));
    if (E.zusatz2An && E.zusatz2.trimmed().isEmpty())
        return AdminMeldung::Warn(MeldungZusatzName, QStringLiteral("txtZusatz2"));
    return {};
}

int PositionFuer(int Nr, const std::array<int, AnzahlSlots> &Gezeigt)
{
    const auto zeigt = [&Gezeigt](int p) { return std::find(Gezeigt.begin(), Gezeigt.end(), p) != Gezeigt.end(); };
    // A slot keeps its own number as its place when no shown slot holds it; otherwise it takes the
    // lowest free place. E.g. Nr 12, with places 1 to 3 and 12 taken, goes to 4. If every place is
    // taken, it keeps Nr.
    if (!zeigt(Nr))
        return Nr;
    for (int p = 1; p <= AnzahlSlots; ++p)
        if (!zeigt(p))
            return p;
    return Nr;
}

SpeicherErgebnis Speichere(clsData &db, int Nr, const SlotEingabe &E, const std::array<int, AnzahlSlots> &Gezeigt,
                           Datenstand *Stand, const QString &Name)
{
    SpeicherErgebnis r;
    // Fixed slots and numbers out of range return an empty result: not saved and no message.
    if (Nr <= LetzterFesterSlot || Nr > AnzahlSlots)
        return r;
    r.meldung = Pruefe(E);
    if (r.meldung.vorhanden())
        return r;

    // A blank name frees the slot: every column is reset and Typ becomes 0, while a named slot
    // gets Typ 2.
    const bool benannt = !E.bezeichnung.trimmed().isEmpty();
    clsData::FieldValues werte;
    if (benannt) {
        werte = {{QStringLiteral("Bezeichnung"), E.bezeichnung},
                 {QStringLiteral("Produktiv"), E.produktiv ? 1 : 0},
                 {QStringLiteral("Pausenzeit"), E.pausenzeit ? 1 : 0},
                 {QStringLiteral("Zusatz1"), TextOderNull(E.zusatz1.trimmed())},
                 {QStringLiteral("Zusatz2"), TextOderNull(E.zusatz2.trimmed())},
                 {QStringLiteral("Zusatz2Pflichtfeld"), E.zusatz2Pflichtfeld ? 1 : 0},
                 {QStringLiteral("Typ"), 2}};
    } else {
        werte = {{QStringLiteral("Bezeichnung"), QVariant()},
                 {QStringLiteral("Produktiv"), 0},
                 {QStringLiteral("Pausenzeit"), 0},
                 {QStringLiteral("Zusatz1"), QVariant()},
                 {QStringLiteral("Zusatz2"), QVariant()},
                 {QStringLiteral("Zusatz2Pflichtfeld"), 0},
                 {QStringLiteral("Typ"), 0}};
    }

    if (!db.Connect())
        return r;
    bool ok = false;
    {
        clsData::Transaction tx(db);
        ok = tx.ok();
        if (ok) {
            // The slot as the editor showed it: another workstation's change stays.
            const Datenstand::Befund b = Stand ? Stand->Pruefen(db) : Datenstand::Befund::Gleich;
            if (b == Datenstand::Befund::Geaendert || b == Datenstand::Befund::Geloescht)
                r.veraltet = Datenstand::Meldung(b, Bezeichnung(Nr, Name));
            ok = b == Datenstand::Befund::Gleich;
        }
        Slot alt;
        // The slot is read again inside the transaction, to choose update or insert and to keep a
        // place it already has.
        ok = ok && LeseSlot(db, Nr, alt);
        if (ok) {
            // A slot gets a button place only once; an existing DisplayNumber is neither changed
            // nor rewritten.
            r.displayNumber = alt.displayNumber.isValid() ? alt.displayNumber.toInt() : PositionFuer(Nr, Gezeigt);
            if (!alt.displayNumber.isValid())
                werte.append({QStringLiteral("DisplayNumber"), r.displayNumber});
            if (alt.vorhanden) {
                ok = db.UpdateRows(QStringLiteral("Taetigkeiten"), werte, QStringLiteral("Nr=?"), {Nr});
            } else {
                // An insert needs the key column as well.
                werte.prepend({QStringLiteral("Nr"), Nr});
                ok = db.InsertRow(QStringLiteral("Taetigkeiten"), werte);
            }
        }
        Datenstand neu;
        if (ok && Stand) {
            // The new stand covers the same columns as the window's, read before the commit.
            neu = StandSlot(db, Nr);
            ok = !neu.IstLeer();
        }
        ok = ok && tx.commit();
        if (ok && Stand)
            *Stand = neu;
    }
    db.Disconnect();
    r.gespeichert = ok;
    return r;
}

bool LeseVerbote(clsData &db, int Nr, QSet<int> &Gruppen)
{
    Gruppen.clear();
    Recordset rs;
    if (!db.GetQueryRecordset(QStringLiteral("select Gruppe, Verboten from QD_GruppenAktionenVerbieten where Nr=?"),
                              {Nr}, rs))
        return false;
    // Only rows with Verboten exactly 1 count as forbidden.
    for (int i = 0; i < rs.recordCount(); ++i)
        if (Flag(rs.valueAt(i, QStringLiteral("Verboten"))))
            Gruppen.insert(rs.valueAt(i, QStringLiteral("Gruppe")).toInt());
    return true;
}

namespace {
// Allows (a group's row removed) or forbids (its row set, made when missing) the
// action for a group, checked against the right as the window shows it.
bool SetzeRecht(clsData &db, int Gruppe, int Nr, bool Verboten, Datenstand *Stand, const QString &Name,
                QString *Veraltet)
{
    if (Veraltet)
        Veraltet->clear();
    if (!db.Connect())
        return false;
    bool ok = false;
    {
        clsData::Transaction tx(db);
        ok = tx.ok() && RechtAktuell(db, Gruppe, Nr, Stand, Name, Veraltet);
        // Allowing removes the group's row outright.
        if (ok && !Verboten) {
            ok = db.Execute(QStringLiteral("delete * from QD_GruppenAktionenVerbieten where Gruppe=%1 and Nr=%2")
                                .arg(Gruppe)
                                .arg(Nr));
        } else if (ok) {
            Recordset rs;
            ok = db.GetQueryRecordset(
                QStringLiteral("select Gruppe from QD_GruppenAktionenVerbieten where Gruppe=? and Nr=?"), {Gruppe, Nr},
                rs);
            // Forbidding inserts a row when none exists; otherwise it sets Verboten to 1 on a row
            // that may hold 0.
            if (ok && rs.eof())
                ok = db.InsertRow(QStringLiteral("QD_GruppenAktionenVerbieten"),
                                  {{QStringLiteral("Gruppe"), Gruppe}, {QStringLiteral("Nr"), Nr},
                                   {QStringLiteral("Verboten"), 1}});
            else if (ok)
                ok = db.UpdateRows(QStringLiteral("QD_GruppenAktionenVerbieten"), {{QStringLiteral("Verboten"), 1}},
                                   QStringLiteral("Gruppe=? and Nr=?"), {Gruppe, Nr});
        }
        // Reads the new stand and commits; this is skipped when anything earlier failed, so the
        // transaction is then not committed here.
        ok = ok && neuerStand(db, Gruppe, Nr, Stand, tx);
    }
    db.Disconnect();
    return ok;
}
} // namespace

bool ErlaubeGruppe(clsData &db, int Gruppe, int Nr, Datenstand *Stand, const QString &Name, QString *Veraltet)
{
    return SetzeRecht(db, Gruppe, Nr, false, Stand, Name, Veraltet);
}

bool VerbieteGruppe(clsData &db, int Gruppe, int Nr, Datenstand *Stand, const QString &Name, QString *Veraltet)
{
    return SetzeRecht(db, Gruppe, Nr, true, Stand, Name, Veraltet);
}

// ------------------------------------------------------------ button order

Datenstand Reihenfolge::Stand(clsData &db)
{
    // The same query Laden reads, so the stand covers the names and places of every slot.
    return Datenstand::Lesen(db, QStringLiteral("select Nr, Bezeichnung, DisplayNumber from Taetigkeiten order by Nr"));
}

bool Reihenfolge::Laden(clsData &db)
{
    // Every place starts as a placeholder for its own number with the Unbenutzt name; rows found
    // below replace it.
    for (int p = 1; p <= AnzahlSlots; ++p)
        m_zeilen[p - 1] = Position{QStringLiteral("T%1").arg(p), p, Unbenutzt, true};
    // The order as stored, taken before the list is read: a change in between is
    // refused at the save, never overwritten.
    m_stand = Stand(db);
    if (m_stand.IstLeer())
        return false;
    Recordset rs;
    if (!db.GetQueryRecordset(QStringLiteral("select Nr, Bezeichnung, DisplayNumber from Taetigkeiten order by Nr"), rs))
        return false;
    // Which places a row has taken so far.
    std::array<bool, AnzahlSlots> belegt{};
    QList<int> ohnePlatz;
    const auto setze = [&](int p, int i) {
        Position &z = m_zeilen[p - 1];
        z.nr = rs.valueAt(i, QStringLiteral("Nr")).toInt();
        const QString name = Text(rs.valueAt(i, QStringLiteral("Bezeichnung")));
        z.name = name.isEmpty() ? Unbenutzt : name;
        z.platzhalter = false;
        belegt[p - 1] = true;
    };
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVariant dn = rs.valueAt(i, QStringLiteral("DisplayNumber"));
        bool zahl = false;
        // A NULL or non-numeric DisplayNumber gives no place.
        const int p = (dn.isValid() && !dn.isNull()) ? dn.toInt(&zahl) : 0;
        // Rows come in Nr order, so of two rows with the same place the lower Nr keeps it and the
        // other waits in ohnePlatz.
        if (zahl && p >= 1 && p <= AnzahlSlots && !belegt[p - 1])
            setze(p, i);
        else
            ohnePlatz << i;
    }
    // Damaged positions: the first free one, in Nr order.
    for (int i : std::as_const(ohnePlatz)) {
        for (int p = 1; p <= AnzahlSlots; ++p) {
            // E.g. rows 4 and 9 both stored at place 2: row 4 keeps 2, and row 9 takes the lowest
            // place still empty after the first pass.
            if (!belegt[p - 1]) {
                setze(p, i);
                break;
            }
        }
    }
    return true;
}

bool Reihenfolge::tausche(int a, int b)
{
    // Indexes count from 0, places from 1; a swap past either end is refused, so Hoch(0) returns
    // false.
    if (a < 0 || b < 0 || a >= AnzahlSlots || b >= AnzahlSlots)
        return false;
    std::swap(m_zeilen[a], m_zeilen[b]);   // slot, name and key move; the position is the index
    return true;
}

bool Reihenfolge::Hoch(int Index) { return tausche(Index, Index - 1); }
bool Reihenfolge::Runter(int Index) { return Index + 1 < AnzahlSlots && tausche(Index, Index + 1); }

QString Reihenfolge::Beschriftung(int p, bool *Aktiv) const
{
    // A place out of range or unused gives an empty name. Place 4 named "Pause" reads "Pause (4)"
    // with *Aktiv true; an unused one reads " (4)" with *Aktiv false.
    QString name = (p >= 1 && p <= AnzahlSlots) ? m_zeilen[p - 1].name : QString();
    if (name == Unbenutzt)
        name.clear();
    if (Aktiv)
        *Aktiv = !name.isEmpty();
    return name + QStringLiteral(" (") + QString::number(p) + QLatin1Char(')');
}

bool Reihenfolge::Speichern(clsData &db, QString *Veraltet)
{
    if (Veraltet)
        Veraltet->clear();
    if (!db.Connect())
        return false;
    bool ok = false;
    {
        clsData::Transaction tx(db);
        ok = tx.ok();
        if (ok) {
            // The whole order is compared, so a name or place changed elsewhere since Laden
            // refuses the save.
            const Datenstand::Befund b = m_stand.Pruefen(db);
            if ((b == Datenstand::Befund::Geaendert || b == Datenstand::Befund::Geloescht) && Veraltet)
                *Veraltet = Datenstand::Meldung(b, Datenstand::Bezeichnung(BezeichnungReihenfolge));
            ok = b == Datenstand::Befund::Gleich;
        }
        // Stops at the first failed update.
        for (int p = 1; ok && p <= AnzahlSlots; ++p) {
            const Position &z = m_zeilen[p - 1];
            // Placeholders have no row to write.
            if (z.platzhalter)
                continue;
            // The place is the index plus one; every slot with a row is rewritten, whether it
            // moved or not.
            ok = db.UpdateRows(QStringLiteral("Taetigkeiten"), {{QStringLiteral("DisplayNumber"), p}},
                               QStringLiteral("Nr=?"), {z.nr});
        }
        Datenstand neu;
        if (ok) {
            // The fresh stand replaces m_stand only after the commit, so a second Speichern
            // compares against this save.
            neu = Stand(db);
            ok = !neu.IstLeer();
        }
        ok = ok && tx.commit();
        if (ok)
            m_stand = neu;
    }
    db.Disconnect();
    return ok;
}

} // namespace Taetigkeiten
