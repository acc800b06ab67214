// A terminal on another workstation, for the multi-process test:
//   terminal_peer FOLDER KENNWORT ANZAHL
// FOLDER holds settings.ini with DBQ. Logs in ANZAHL times with KENNWORT and clocks the
// cycle Kommt, Auftragsarbeit, Leerlauf, Pause, Geht on 05.03.2024, three minutes apart
// from 06:00. Exit code 0 when every save succeeded and no error was shown.
//
//   terminal_peer FOLDER KENNWORT ANZAHL wettlauf START
// Several of these clock the same employee at once: each logs in ANZAHL times and
// saves what the login allowed (Kommt when allowed, else Geht, every third time work
// instead), a moment after the login. The clock is shared by all of them: 05.03.2024
// 06:00 at START (milliseconds since the epoch), then six seconds per millisecond.
// A save refused because another terminal got there first counts as a refusal; any
// other failure, warning or error message makes the exit code 1. Prints the number
// of saves and of refusals.

#include "Buchungen.h"
#include "PeerArbeitsplatz.h"
#include "clsDurchgang.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace {
int wettlauf(const QString &kennwort, int anzahl, qint64 start, int &fehler)
{
    const QDateTime beginn(QDate(2024, 3, 5), QTime(6, 0));
    Buchungen::SetUhr([&] { return beginn.addSecs((QDateTime::currentMSecsSinceEpoch() - start) * 6); });
    clsDurchgang t;
    int gespeichert = 0, abgelehnt = 0;
    bool refusal = false;
    t.SetWarnungHandler([&](const QString &s) {
        if (s.endsWith(QLatin1String("Es wurde nichts gespeichert."))) {
            refusal = true;
            return;
        }
        std::fprintf(stderr, "%s\n", s.toUtf8().constData());
        ++fehler;
    });
    if (!t.CreateButtonListe())
        return 1;
    for (int i = 0; i < anzahl; ++i) {
        if (t.Login(kennwort) != clsDurchgang::Anmeldung::Angemeldet) {
            ++fehler;
            continue;
        }
        const int knopf = t.KommtAllowed ? 1 : (t.GehtAllowed && i % 3 != 0) ? 2 : 6;
        t.TaetigkeitWaehlen(knopf);
        QThread::usleep(500);
        refusal = false;
        if (t.doSave())
            ++gespeichert;
        else if (refusal)
            ++abgelehnt;
        else
            ++fehler;
        t.doLogout();
    }
    std::printf("%d %d\n", gespeichert, abgelehnt);
    Buchungen::SetUhr({});
    return fehler == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    PeerArbeitsplatz platz(a.at(1));
    int &errors = platz.fehler;
    if (a.size() == 6 && a.at(4) == QLatin1String("wettlauf"))
        return wettlauf(a.at(2), a.at(3).toInt(), a.at(5).toLongLong(), errors);

    QDateTime jetzt(QDate(2024, 3, 5), QTime(6, 0));
    Buchungen::SetUhr([&jetzt] { return jetzt; });
    clsDurchgang t;
    t.SetWarnungHandler([&errors](const QString &s) {
        std::fprintf(stderr, "%s\n", s.toUtf8().constData());
        ++errors;
    });
    int fehlgeschlagen = 0;
    if (!t.CreateButtonListe())
        return 1;
    const int zyklus[5] = {1, 3, 6, 5, 2};
    const int anzahl = a.at(3).toInt();
    for (int i = 0; i < anzahl; ++i) {
        jetzt = jetzt.addSecs(180);
        if (t.Login(a.at(2)) != clsDurchgang::Anmeldung::Angemeldet) {
            ++fehlgeschlagen;
            continue;
        }
        t.TaetigkeitWaehlen(zyklus[i % 5]);
        t.Zusatz1 = QStringLiteral("A%1").arg(i);
        if (!t.doSave())
            ++fehlgeschlagen;
    }
    std::printf("%d\n", fehlgeschlagen);
    Buchungen::SetUhr({});
    return fehlgeschlagen == 0 && errors == 0 ? 0 : 1;
}
