#pragma once
struct sqlite3;
// Registers the Access functions on one SQLite connection (they are per connection).
bool registerSqliteFunctions(sqlite3 *db);
// Rebuilds the text indexes once when the file's indexes were built in another
// order of the NOCASE collation than the one registered now; False when that failed.
bool rebuildIndexesForSortOrder(sqlite3 *db);
