#pragma once
// Shared bits of the domain tests: a workstation clock the test moves by hand, and
// a second workstation (its own clsData and change-stamp object) on the same file.

#include "FixtureDb.h"
#include "clsDBUpdates.h"
#include "clsData.h"

#include <QDateTime>
#include <memory>

// Fixture database set up as start-up does, with ObjDBUpdates on a clock of the
// domain tests' day.
inline FixtureDb::Options fixtureOptions(TestClock &clock, Fixture::Mode mode = Fixture::Mode::Demo)
{
    return clockOptions(clock, mode);
}

// Another workstation on the same database: its own connection, its own stamp copy
// and its own clock (set apart from the first so its stamps always differ).
struct OtherWorkstation {
    TestClock clock;
    std::unique_ptr<clsData> db;
    std::unique_ptr<clsDBUpdates> updates;

    explicit OtherWorkstation(const FixtureDb &fx)
    {
        clock.now = QDateTime(QDate(2024, 6, 3), QTime(9, 30, 0));
        db = fx.newConnection();
        updates = std::make_unique<clsDBUpdates>(clock.fn());
    }
    ~OtherWorkstation()
    {
        updates.reset();
        if (db)
            db->CloseDriverConnection();
    }
};

#define QVERIFY_NO_MESSAGES(fx) QVERIFY2((fx).messages().isEmpty(), qPrintable((fx).messages().join(QLatin1Char('\n'))))
