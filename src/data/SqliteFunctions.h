#pragma once
struct sqlite3;
// Registers the Access functions on one SQLite connection (they are per connection),
// "like" without regard to letter case for umlauts too, and the collation DEUTSCH
// (German order without regard to letter case) that queries name with
// "collate Deutsch". SQLite's own NOCASE stays as SQLite defines it.
bool registerSqliteFunctions(sqlite3 *db);
// Rebuilds the text indexes once in SQLite's own order when an earlier version of
// the program had built them in its German order; False when that failed.
bool rebuildIndexesForSortOrder(sqlite3 *db);
