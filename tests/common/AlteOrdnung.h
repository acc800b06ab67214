#pragma once
// Test helper (header only): how an earlier version of the program ordered SQLite's
// NOCASE, letters without case and accents ("Ö" with "O"). Registered as NOCASE on a
// connection of a test's own, it builds a file's text indexes as that version left
// them, which SQLite's own NOCASE does not know.

#include <QString>
#include <sqlite3.h>

inline int AlteDeutscheOrdnung(void *, int l1, const void *s1, int l2, const void *s2)
{
    const auto grund = [](const void *p, int n) {
        QString r;
        for (const QChar c : QString::fromUtf8(static_cast<const char *>(p), n).toLower())
            r += c.decompositionTag() == QChar::Canonical ? c.decomposition().at(0) : c;
        return r;
    };
    const int c = QString::compare(grund(s1, l1), grund(s2, l2));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Registers it as NOCASE on `h`; false when that failed.
inline bool AlteOrdnungAlsNocase(sqlite3 *h)
{
    return sqlite3_create_collation(h, "NOCASE", SQLITE_UTF8, nullptr, AlteDeutscheOrdnung) == SQLITE_OK;
}
