// A second program on the same database, for the cross-process tests:
//   schema_peer FOLDER set KEY VALUE | get KEY | stamp AREA | lastupdate AREA | feiertage STARTDATEI
// FOLDER holds settings.ini with DBQ. Prints results on stdout; exit code 0 on success.
// "feiertage" waits until STARTDATEI exists, then creates the holiday object as the
// start-up does (which creates its table when missing), so that several programs
// started at once reach that step together.

#include "PeerArbeitsplatz.h"
#include "clsFeiertage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    PeerArbeitsplatz platz(a.at(1));
    clsDBUpdates &stamps = platz.stamps();
    clsSettings &settings = platz.settings();

    const QString cmd = a.at(2);
    bool ok = false;
    if (cmd == QLatin1String("set") && a.size() == 5) {
        ok = settings.SetSetting(a.at(3), 1, a.at(4));
    } else if (cmd == QLatin1String("get")) {
        std::printf("%s\n", settings.GetSetting(a.at(3)).toUtf8().constData());
        ok = true;
    } else if (cmd == QLatin1String("stamp")) {
        ok = stamps.SetNewUpdate(a.at(3).toInt());
    } else if (cmd == QLatin1String("lastupdate")) {
        std::printf("%s\n", stamps.GetLastUpdate(a.at(3).toInt()).toString(Qt::ISODate).toUtf8().constData());
        ok = true;
    } else if (cmd == QLatin1String("feiertage")) {
        QElapsedTimer warten;
        warten.start();
        while (!QFileInfo::exists(a.at(3)) && warten.elapsed() < 20000)
            QThread::usleep(200);
        clsFeiertage feiertage(platz.db(), stamps);
        ok = !feiertage.IsFeiertag(QDate(2024, 3, 31)).isEmpty();
    }
    return ok && platz.fehler == 0 ? 0 : 1;
}
