#pragma once
// The terminal's nine action slots (table Taetigkeiten) and the prohibitions per
// user group (QD_GruppenAktionenVerbieten), without widgets: reading the slots,
// the checks and field rules of a slot save, the position rule for a slot without
// a button position, allowing and forbidding a group, and the button order
// (positions 1 to 9 written in one transaction).
//
// Statements carry only slot and group numbers; typed names and captions are
// bound values.

#include "AdminMeldung.h"
#include "Datenstand.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

class clsData;

namespace Taetigkeiten {

constexpr int AnzahlSlots = 9;
constexpr int LetzterFesterSlot = 5;   // slots 1-5 cannot be saved here

inline const QString Unbenutzt = QStringLiteral("<unbenutzt>");
// The user groups 1 to 4 of the prohibitions, in their order.
inline const QStringList Benutzergruppen{QStringLiteral("normaler User"), QStringLiteral("Recht für Auswertungen"),
                                         QStringLiteral("Werkstattmeister"), QStringLiteral("Admin")};
QString GruppenName(int Gruppe);
inline const QString MeldungProduktivPause =
    QStringLiteral("Eine Tätigkeit kann keine produktive Tätigkeit und glöeichzeitig eine Pausenzeit sein.");
inline const QString MeldungZusatzName = QStringLiteral("Bitte geben Sie einen Namen für das Zusatzfeld ein.");

// One row of Taetigkeiten as stored.
struct Slot {
    int nr = 0;
    bool vorhanden = false;     // false: no row for this slot
    QString bezeichnung;        // NULL reads as ""
    bool produktiv = false;
    bool pausenzeit = false;
    QString zusatz1, zusatz2;   // NULL reads as ""
    bool zusatz2Pflichtfeld = false;
    int typ = 0;
    QVariant displayNumber;     // NULL: invalid QVariant
};

// The nine slots, index 0 = slot 1. A row whose Nr is not 1-9 ends the reading
// with the common error message (false); the slots read so far stay filled.
bool LeseSlots(clsData &db, std::array<Slot, AnzahlSlots> &Slots);
// One slot; false after a database error (shown). With Stand, the slot as the
// editor shows it is taken first (StandSlot), so that a change made between the
// two reads is refused at the save rather than overwritten.
bool LeseSlot(clsData &db, int Nr, Slot &S, Datenstand *Stand = nullptr);

// The slot as the editor shows and saves it, compared at its save: name, flags,
// captions, kind and whether the row is there. Not its button position, which
// the button order sets and a save here keeps as stored.
Datenstand StandSlot(clsData &db, int Nr);
// Whether the group may clock the slot, as the "Recht" column shows it (a row
// with Verboten 1 or none).
Datenstand StandRecht(clsData &db, int Gruppe, int Nr);

// The subject of the refusals: "Die Aktion „Leerlauf“", "Die Aktion Nr. 7" for a
// slot without a name.
QString Bezeichnung(int Nr, const QString &Name);

// What the editor's fields hold for a save.
struct SlotEingabe {
    QString bezeichnung;
    bool produktiv = false;
    bool pausenzeit = false;
    bool zusatz1An = false;
    QString zusatz1;
    bool zusatz2An = false;
    QString zusatz2;
    bool zusatz2Pflichtfeld = false;
};

// The warnings of a save in their order (with the field to focus); none for a valid input.
AdminMeldung Pruefe(const SlotEingabe &E);

// The position rule for a slot without one: its own number unless a listed slot
// shows it, else the smallest number 1-9 no listed slot shows. Gezeigt holds the
// positions the list shows, 0 for none.
int PositionFuer(int Nr, const std::array<int, AnzahlSlots> &Gezeigt);

// Saves slot Nr (6-9) by the field rules: a named slot as a work action (Typ 2,
// captions trimmed, Null when empty), an emptied slot with Null texts and 0 flags.
// A missing row is created; a Null DisplayNumber is set by the position rule.
// Stand is the slot as the editor showed it (Name its name then): when another
// workstation changed, emptied or removed the slot meanwhile, nothing is written
// and veraltet says so; the editor then shows the slot as stored. After a save
// Stand holds the slot as written, read in the same transaction.
struct SpeicherErgebnis {
    bool gespeichert = false;
    AdminMeldung meldung;       // a warning: nothing written
    QString veraltet;           // the slot changed meanwhile: nothing written
    int displayNumber = 0;      // the slot's position after the save
};
SpeicherErgebnis Speichere(clsData &db, int Nr, const SlotEingabe &E, const std::array<int, AnzahlSlots> &Gezeigt,
                           Datenstand *Stand = nullptr, const QString &Name = QString());

// Groups (1-4) that may not clock slot Nr (a row with Verboten 1).
bool LeseVerbote(clsData &db, int Nr, QSet<int> &Gruppen);
// Allows: deletes the group's rows for the slot. False when the deletion failed (shown).
// Forbids: the group's row for the slot with Verboten 1 (created when missing).
// Both are refused, with nothing written and *Veraltet set, when the slot has no
// name any more (emptied or removed at another workstation; Name is its name as
// shown) or when the group's right on it is no longer as Stand holds it. After
// the write Stand holds the right as written.
bool ErlaubeGruppe(clsData &db, int Gruppe, int Nr, Datenstand *Stand = nullptr, const QString &Name = QString(),
                   QString *Veraltet = nullptr);
bool VerbieteGruppe(clsData &db, int Gruppe, int Nr, Datenstand *Stand = nullptr, const QString &Name = QString(),
                    QString *Veraltet = nullptr);

// --- button order ---
// One list row: the slot at that position. A placeholder (a position no slot
// claims) carries the position's number and is never written.
struct Position {
    QString key;
    int nr = 0;
    QString name;          // Unbenutzt for an empty name
    bool platzhalter = true;
};

class Reihenfolge {
public:
    // Reads the slots. Each slot goes to its DisplayNumber; a slot whose number is
    // Null, outside 1-9 or already taken goes to the first free position, in Nr order.
    // The order as read is kept to be compared at the save.
    bool Laden(clsData &db);
    const std::array<Position, AnzahlSlots> &Zeilen() const { return m_zeilen; }
    // Moves the row at index (0-8) one up or down: slot, name and key change rows,
    // the positions stay; false when there is no row to exchange with.
    bool Hoch(int Index);
    bool Runter(int Index);
    // Preview caption of position p (1-9) and whether its button is enabled.
    QString Beschriftung(int p, bool *Aktiv = nullptr) const;
    // Writes each listed slot's position in one transaction; on a failure
    // (shown) nothing has changed. When another workstation added, removed,
    // renamed or moved a slot since Laden, nothing is written either: false with
    // *Veraltet set; the caller loads the order as stored.
    bool Speichern(clsData &db, QString *Veraltet = nullptr);

    // The order as Laden read it: slot numbers, names and positions.
    static Datenstand Stand(clsData &db);

private:
    bool tausche(int a, int b);
    std::array<Position, AnzahlSlots> m_zeilen{};
    Datenstand m_stand;
};

inline const QString BezeichnungReihenfolge = QStringLiteral("Die Reihenfolge der Aktionen");

inline const QString MeldungReihenfolgeGespeichert = QStringLiteral(
    "Die Einstellugen wurden gespeichert.\r\nBitte starten Sie das Programm neu, um die geänderte Reihenfolge zu nutzen.");

} // namespace Taetigkeiten
