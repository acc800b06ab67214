// Another program reading the database file, as a backup script or a database
// browser would: opens the file with SQLite, runs one query, prints the first
// column of every row (one a line) and closes the file again.
//   fremder_leser DATEI SQL
// Exit code 0 when the query ran.

#include <sqlite3.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", db ? sqlite3_errmsg(db) : "open failed");
        sqlite3_close(db);
        return 1;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, argv[2], -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char *t = sqlite3_column_text(st, 0);
        std::printf("%s\n", t ? reinterpret_cast<const char *>(t) : "");
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rc == SQLITE_DONE ? 0 : 1;
}
