#pragma once
// Change stamps: table LastUpdates holds, per data area (B_ID), when that area's data
// last changed. Writers stamp their area; caching objects compare the stamp with the
// one they saw at their load and reload when it differs (inequality only, never order).
// The table is read whole and kept in memory; it is read again at most every
// ReReadSeconds seconds, and at once after this workstation stamped an area.

#include "Recordset.h"

#include <QDateTime>
#include <functional>

class clsDBUpdates {
public:
    // Data areas (B_ID).
    static constexpr int BereichTeams = 1;
    static constexpr int BereichMitarbeiter = 2;      // employees, day plans, roster, flex-time corrections
    static constexpr int BereichAusfallzeiten = 3;
    static constexpr int BereichAusfallgruende = 5;
    static constexpr int BereichFeiertage = 6;
    static constexpr int BereichAnnehmer = 16;        // only read, never stamped by this program
    static constexpr int BereichSettings = 101;

    static constexpr int ReReadSeconds = 5;

    // The workstation's clock; tests inject their own so the re-read interval can
    // be passed without waiting.
    using Clock = std::function<QDateTime()>;

    explicit clsDBUpdates(Clock clock = {});

    // The area's stamp, or DefaultDate() when the area has no row.
    QDateTime GetLastUpdate(int UpdateBereich);
    // Stamps the area's row with the workstation's clock; False when it has no row.
    bool SetNewUpdate(int UpdateBereich);
    // Adds the area's row when it is missing; an existing row is left alone.
    void CheckBereich(int BereichID);

    void setClock(Clock clock);
    QDateTime now() const;

    // 01.01.1753 00:00:00: the answer for an area without a row.
    static QDateTime DefaultDate();

    // How often LastUpdates has been read so far (diagnostics and tests).
    int ReadCount() const { return m_readCount; }

private:
    Clock m_clock;
    Recordset m_copy;
    bool m_hasCopy = false;
    bool m_readTried = false;
    QDateTime m_readTime;
    int m_readCount = 0;
};
