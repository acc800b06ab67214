// A second program on the same database, for the cross-process tests:
//   schema_peer FOLDER set KEY VALUE | get KEY | stamp AREA | lastupdate AREA
// FOLDER holds settings.ini with DBQ. Prints results on stdout; exit code 0 on success.

#include "PeerArbeitsplatz.h"

#include <QCoreApplication>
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
    }
    return ok && platz.fehler == 0 ? 0 : 1;
}
