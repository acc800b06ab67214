// A second workstation saving one employee's roster week again and again, for the
// cross-process test:  dienstplan_peer FOLDER COUNT TAZID
// FOLDER holds settings.ini with DBQ. Exit code 0 when every save succeeded.

#include "Dienstplan.h"
#include "PeerArbeitsplatz.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    PeerArbeitsplatz platz(a.at(1), false);
    clsData &db = platz.db();
    clsDBUpdates &stamps = platz.stamps();
    DienstplanService service(db, nullptr, nullptr);
    const int n = a.at(2).toInt();
    const int taz = a.at(3).toInt();
    int ok = 0;
    for (int i = 0; i < n; ++i) {
        DienstplanEintrag e;
        e.mitarbeiterID = 1;
        e.wazID = 1;
        e.tazID = {taz, taz, taz, taz, taz, 0, i % 2 ? taz : 0};
        if (service.Speichern(13, 2024, QDate(2024, 3, 25), {e}, &stamps))
            ++ok;
    }
    db.CloseDriverConnection();
    std::printf("%d\n", ok);
    return ok == n && platz.fehler == 0 ? 0 : 1;
}
