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

#include <QSet>
#include <QString>
#include <QVariant>
#include <array>

class clsData;

namespace Taetigkeiten {

constexpr int AnzahlSlots = 9;
constexpr int LetzterFesterSlot = 5;   // slots 1-5 cannot be saved here

inline const QString Unbenutzt = QStringLiteral("<unbenutzt>");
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
// One slot; false after a database error (shown).
bool LeseSlot(clsData &db, int Nr, Slot &S);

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
struct SpeicherErgebnis {
    bool gespeichert = false;
    AdminMeldung meldung;       // a warning: nothing written
    int displayNumber = 0;      // the slot's position after the save
};
SpeicherErgebnis Speichere(clsData &db, int Nr, const SlotEingabe &E, const std::array<int, AnzahlSlots> &Gezeigt);

// Groups (1-4) that may not clock slot Nr (a row with Verboten 1).
bool LeseVerbote(clsData &db, int Nr, QSet<int> &Gruppen);
// Allows: deletes the group's rows for the slot. False when the deletion failed (shown).
bool ErlaubeGruppe(clsData &db, int Gruppe, int Nr);
// Forbids: the group's row for the slot with Verboten 1 (created when missing).
bool VerbieteGruppe(clsData &db, int Gruppe, int Nr);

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
    bool Laden(clsData &db);
    const std::array<Position, AnzahlSlots> &Zeilen() const { return m_zeilen; }
    // Moves the row at index (0-8) one up or down: slot, name and key change rows,
    // the positions stay; false when there is no row to exchange with.
    bool Hoch(int Index);
    bool Runter(int Index);
    // Preview caption of position p (1-9) and whether its button is enabled.
    QString Beschriftung(int p, bool *Aktiv = nullptr) const;
    // Writes each listed slot's position in one transaction; on a failure
    // (shown) nothing has changed.
    bool Speichern(clsData &db) const;

private:
    bool tausche(int a, int b);
    std::array<Position, AnzahlSlots> m_zeilen{};
};

inline const QString MeldungReihenfolgeGespeichert = QStringLiteral(
    "Die Einstellugen wurden gespeichert.\r\nBitte starten Sie das Programm neu, um die geänderte Reihenfolge zu nutzen.");

} // namespace Taetigkeiten
