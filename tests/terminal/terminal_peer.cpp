// A terminal on another workstation, for the multi-process test:
//   terminal_peer FOLDER KENNWORT ANZAHL
// FOLDER holds settings.ini with DBQ. Logs in ANZAHL times with KENNWORT and clocks the
// cycle Kommt, Auftragsarbeit, Leerlauf, Pause, Geht on 05.03.2024, three minutes apart
// from 06:00. Exit code 0 when every save succeeded and no error was shown.

#include "Buchungen.h"
#include "PeerArbeitsplatz.h"
#include "clsDurchgang.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    PeerArbeitsplatz platz(a.at(1));
    int &errors = platz.fehler;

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
