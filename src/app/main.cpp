// quandro: the program's entry point.
//
//   quandro [--folder DIR]
//
// The program folder (settings.ini, the documentation file) is the executable's
// folder unless --folder names another.

#include "Darstellung.h"
#include "Objects.h"
#include "Signalende.h"
#include "Startup.h"
#include "clsData.h"
#include "frmMain.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    Darstellung::VorDemStart();
    QApplication app(argc, argv);
    // From here on SIGTERM, SIGHUP and SIGINT end the program as "Beenden" does,
    // during start-up and its dialogs too.
    Signalende::Einrichten();
    Darstellung::Einrichten();
    QApplication::setApplicationName(QStringLiteral("Quandro"));
    QApplication::setApplicationVersion(QStringLiteral(QUANDRO_VERSION));

    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--folder") && i + 1 < args.size()) {
            const QString folder = args.at(++i);
            if (!QFileInfo(folder).isDir()) {
                std::fprintf(stderr, "quandro: no such folder: %s\n", folder.toLocal8Bit().constData());
                return 2;
            }
            modAllgemein::SetProgramFolder(folder);
        } else if (args.at(i) == QLatin1String("--help") || args.at(i) == QLatin1String("-h")) {
            std::printf("usage: quandro [--folder DIR]\n");
            return 0;
        } else {
            std::fprintf(stderr, "usage: quandro [--folder DIR]\n");
            return 2;
        }
    }

    // However the program ends from here on (a start-up that gives up included),
    // its database connection is closed, so the file alone holds every save.
    struct DatenbankSchliessen {
        ~DatenbankSchliessen() { modMeldungen::DatenbankBeenden(modMeldungen::Anlass::Benutzer); }
    } schliessen;

    frmMain *hauptfenster = nullptr;
    try {
        modAllgemein::StartOptionen optionen;
        optionen.erzeugeVeltaro = &modAllgemein::ErzeugeVeltaro;
        optionen.frageAdminKennwort = &modAllgemein::FrageAdminKennwort;
        hauptfenster = modAllgemein::Main(optionen);
    } catch (...) {
        // A failure that no routine handles ends the program.
        std::fprintf(stderr, "quandro: start-up failed\n");
        return 1;
    }
    if (!hauptfenster)
        return 0;
    const int rc = QApplication::exec();
    delete hauptfenster;
    modMeldungen::DatenbankBeenden(modMeldungen::Anlass::Benutzer);
    modAllgemein::ResetProgrammObjekte();
    return rc;
}
