#include "Signalende.h"

#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Signalende {

namespace {
// Written by the signal handler, read by the event loop.
int g_lesen = -1;
int g_schreiben = -1;

// Runs inside the signal handler: only async-signal-safe calls, nothing of Qt or
// SQLite. A full pipe already holds an unread request, so a failed write loses
// nothing.
void signalGekommen(int)
{
    const int errnoVorher = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_schreiben, &byte, 1);
    errno = errnoVorher;
}

// Runs in the event loop.
void beenden()
{
    char puffer[32];
    while (::read(g_lesen, puffer, sizeof puffer) > 0) {
    }
    // A save under way is finished first (committed or rolled back), then the
    // program ends as "Beenden" ends it.
    modAllgemein::Melden([] { modMeldungen::ProgrammBeenden(modMeldungen::Anlass::Signal); });
}
} // namespace

bool Einrichten()
{
    if (g_lesen >= 0)
        return true;
    if (!QCoreApplication::instance())
        return false;
    int fd[2];
    if (::pipe2(fd, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    g_lesen = fd[0];
    g_schreiben = fd[1];
    auto *melder = new QSocketNotifier(g_lesen, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(melder, &QSocketNotifier::activated, melder, [] { beenden(); });

    struct sigaction aktion = {};
    aktion.sa_handler = &signalGekommen;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    bool ok = true;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction bisher = {};
        if (::sigaction(signal, nullptr, &bisher) == 0 && bisher.sa_handler == SIG_IGN)
            continue;
        ok = ::sigaction(signal, &aktion, nullptr) == 0 && ok;
    }
    return ok;
}

} // namespace Signalende
