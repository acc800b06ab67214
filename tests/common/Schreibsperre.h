#pragma once
// Test helper (header only): no message may wait for a person while this program
// holds the database for writing; every other workstation would wait with it.
//
// AndererKannSchreiben(datei): whether another program could begin writing to the
// database file right now, without waiting.
// MeldungOhneSperre(text): fails the running test when a message is about to be
// shown while a write transaction of this program is open. The recording message
// handlers of the tests call it.

#include "Objects.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <QString>
#include <sqlite3.h>
#if __has_include(<QTest>)
#include <QTest>
#define SCHREIBSPERRE_MIT_QTEST 1
#else
#include <QDebug>
#endif

inline bool AndererKannSchreiben(const QString &datei)
{
    sqlite3 *h = nullptr;
    bool frei = false;
    if (sqlite3_open_v2(datei.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(h, 0);
        frei = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (frei)
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(h);
    return frei;
}

inline void MeldungOhneSperre(const QString &text)
{
    if (!modAllgemein::MeldungenWerdenGehalten() && !(ObjData && ObjData->InTransaction()))
        return;
    const QString verstoss = QStringLiteral("Meldung bei offener Schreibtransaktion: ") + text;
#ifdef SCHREIBSPERRE_MIT_QTEST
    QTest::qFail(qPrintable(verstoss), __FILE__, __LINE__);
#else
    qFatal("%s", qPrintable(verstoss));   // the benchmarks: no message belongs there at all
#endif
}
