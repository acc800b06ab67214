#pragma once
// SIGTERM (a system shutdown, the end of a desktop session), SIGHUP (the terminal
// the program was started from went away) and SIGINT (Ctrl+C in that terminal) end
// the program as "Beenden" does: through modMeldungen::ProgrammBeenden, which
// closes the database connection, so the file alone holds every save.
//
// The signal handler itself only writes a byte into a pipe, the one thing it may
// safely do at any moment; the event loop (the main one, or that of an open dialog
// or message box) reads it and ends the program. A signal that comes while a write
// transaction is open ends the program once that transaction has ended.

namespace Signalende {

// Installs the handlers of the three signals; needs the application object. A
// signal that the program was started with ignored (nohup, a background job of a
// script) stays ignored. False when the pipe or a handler could not be set up: the
// program then runs as before, ended by such a signal without closing anything.
bool Einrichten();

} // namespace Signalende
