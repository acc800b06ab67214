#pragma once
struct sqlite3;
// Registers the Access functions on one SQLite connection (they are per connection).
bool registerSqliteFunctions(sqlite3 *db);
