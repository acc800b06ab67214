#include "Startup.h"

#include "DatenbankDialoge.h"
#include "DomainObjects.h"
#include "Erstanmeldung.h"
#include "Fehlertexte.h"
#include "Objects.h"
#include "clsAusfallgruende.h"
#include "clsAusfallzeiten.h"
#include "clsDBUpdates.h"
#include "clsDMS.h"
#include "clsData.h"
#include "clsFeiertage.h"
#include "clsMitarbeiter.h"
#include "clsSettings.h"
#include "clsTeam.h"
#include "frmAdminKennwort.h"
#include "frmInit.h"
#include "frmMain.h"
#include "modAllgemein.h"
#include "modDBUpdates.h"
#include "modMeldungen.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace modAllgemein {

namespace {
frmInit *g_splash = nullptr;
std::function<void(const QString &)> g_beobachter;

const QString kAllgemein = QStringLiteral("Allgemein");

qint64 echteUhr() { return QDateTime::currentMSecsSinceEpoch(); }

void echtesWarten(qint64 ms)
{
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(int(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The splash pauses: each ends one second after a start recorded to the nearest
// whole second, so it lasts between half a second and one and a half seconds,
// and nothing when the work since the start took longer. Measured on the
// milliseconds since the epoch, a pause is not disturbed by midnight.
class Pausenuhr {
public:
    Pausenuhr(std::function<qint64()> jetzt, std::function<void(qint64)> warten)
        : m_jetzt(std::move(jetzt)), m_warten(std::move(warten)) {}
    void RecordStart() { m_start = ((m_jetzt() + 500) / 1000) * 1000; }
    void Pause()
    {
        for (qint64 rest = m_start + 1000 - m_jetzt(); rest > 0; rest = m_start + 1000 - m_jetzt())
            m_warten(rest);
    }

private:
    std::function<qint64()> m_jetzt;
    std::function<void(qint64)> m_warten;
    qint64 m_start = 0;
};

void schliesseSplash()
{
    if (g_splash) {
        g_splash->close();
        delete g_splash;
        g_splash = nullptr;
    }
}

// The dealer-system object of the workstation's DMS kind. The program knows one
// kind, "VELTARO" in any letter case; its implementation plugs in through
// StartOptionen::erzeugeVeltaro until it is part of the program.
clsDMS *ErzeugeDMSObjekt(const QString &dmsArt, const StartOptionen &o)
{
    if (dmsArt.toUpper() == QLatin1String("VELTARO") && o.erzeugeVeltaro)
        return o.erzeugeVeltaro();
    return nullptr;
}
} // namespace

frmInit *Splash() { return g_splash; }

void ShowInitStatus(const QString &text)
{
    if (g_splash)
        g_splash->lblMsg->setText(text);
    if (g_beobachter)
        g_beobachter(text);
    QCoreApplication::processEvents();
}

void InstallHandlers()
{
    SetFehlerHandler([](const QString &caption, const QString &text) {
        modMeldungen::ShowFehlerBox(caption, text);
    });
    clsData::SetSettingsDialogHandler([](clsData &db) {
        frmMain *hauptfenster = frmMain::Instance();
        DatenbankDialoge::ShowSettings(db, hauptfenster && hauptfenster->isVisible() ? hauptfenster : nullptr);
    });
    SetLoginChangedHandler([] {
        if (frmMain *hauptfenster = frmMain::Instance())
            hauptfenster->LoginGeaendert();
    });
}

frmMain *Main(const StartOptionen &o)
{
    InstallHandlers();
    modMeldungen::ResetEndeAngefordert();
    g_beobachter = o.statusBeobachter;
    Pausenuhr uhr(o.jetztMs ? o.jetztMs : std::function<qint64()>(echteUhr),
                  o.warten ? o.warten : std::function<void(qint64)>(echtesWarten));
    const QString ini = SettingsIniPath();

    // 1.-2. Start, splash.
    uhr.RecordStart();
    g_splash = new frmInit;
    g_splash->show();
    QCoreApplication::processEvents();
    ShowInitStatus(QStringLiteral("Module werden geladen"));

    // 3.-4. The database object of the configured kind.
    ObjDMS = nullptr;
    const QString datenbankart = GetIniWert(ini, kAllgemein, QStringLiteral("Datenbankart"), QString());
    ObjData = new clsData;
    ObjData->setDatenbankArt(datenbankart == QLatin1String("SQL-Server") ? 2 : 1);

    // 5.-6. The program's tables, or the choice of another database and the end.
    ShowInitStatus(QStringLiteral("Datenbank-Updates werden ausgeführt"));
    bool verbunden = false;
    if (!ObjData->PasswortFehler().isEmpty()) {
        // The stored SQL Server password cannot be read by this user account: say
        // why, instead of a refused login.
        schliesseSplash();
        modMeldungen::MsgBox(QMessageBox::Warning,
                             QStringLiteral("Das gespeicherte Kennwort für den SQL Server kann nicht gelesen werden. "
                                            "Bitte geben Sie es in den Datenbankeinstellungen neu ein.\n\n")
                                 + ObjData->PasswortFehler(),
                             QMessageBox::Ok);
    } else {
        // A database without the scheduling application's employees is none this
        // program can work on (an empty or foreign file): like a failed connection.
        // The data layer tells it before it writes anything to the file.
        switch (ObjData->ConnectPlanungsdatenbank()) {
        case clsData::Planungsdatenbank::Offen:
            verbunden = true;
            break;
        case clsData::Planungsdatenbank::Fremd:
            schliesseSplash();
            modMeldungen::MsgBox(QMessageBox::Warning, Fehlertexte::KeinePlanungsdatenbank(ObjData->Datenbank()),
                                 QMessageBox::Ok);
            break;
        case clsData::Planungsdatenbank::Fehler:
            // Any message has been shown; a settings.ini that names no database
            // file gets a note saying which file was read.
            if (ObjData->DatenbankArt() == 1 && ObjData->Datenbank().isEmpty() && QFileInfo::exists(ini)) {
                schliesseSplash();
                modMeldungen::MsgBox(QMessageBox::Warning,
                                     QStringLiteral("Die Einstellungsdatei „%1“ nennt keine Datenbankdatei.")
                                         .arg(QDir::toNativeSeparators(QFileInfo(ini).absoluteFilePath())),
                                     QMessageBox::Ok);
            }
            break;
        }
    }
    if (verbunden) {
        // This connection level stays until the end of start-up.
        modDBUpdates::CheckDBUpdates();
    } else {
        // The splash must not cover the database dialog.
        schliesseSplash();
        ObjData->ShowSettings();
        if (!modMeldungen::EndeAngefordert()) {
            modMeldungen::MsgBox(QMessageBox::Information, QStringLiteral("Bitte starten Sie das Programm neu."),
                                 QMessageBox::Ok);
            modMeldungen::ProgrammBeenden();
        }
        schliesseSplash();
        g_beobachter = nullptr;
        return nullptr;
    }

    // 7.-12. The service objects in their order, with their change-stamp areas.
    ShowInitStatus(QStringLiteral("Module werden geladen"));
    ObjDBUpdates = new clsDBUpdates;
    for (int bereich : {6, 5, 3, 101})
        ObjDBUpdates->CheckBereich(bereich);
    ObjSettings = new clsSettings;
    ObjFeiertage = new clsFeiertage;
    ObjTeam = new clsTeam;
    ObjDBUpdates->CheckBereich(1);
    ObjMitarbeiter = new clsMitarbeiter;
    ObjDBUpdates->CheckBereich(2);
    ObjAusfallgruende = new clsAusfallgruende;
    ObjAusfallzeiten = new clsAusfallzeiten;

    // 13. The dealer-system object.
    ShowInitStatus(QStringLiteral("Init Schnittstelle DMSSystem"));
    ObjDMS = ErzeugeDMSObjekt(GetIniWert(ini, kAllgemein, QStringLiteral("DMSArt"), QString()), o);

    // 14. The main window, loaded but not shown.
    frmMain::RegisterProgramWindows();
    auto *hauptfenster = new frmMain;

    // 15.-17. The splash pauses.
    uhr.Pause();
    uhr.RecordStart();
    ShowInitStatus(QStringLiteral("searching Barcodereader"));
    uhr.Pause();
    uhr.RecordStart();
    ShowInitStatus(QStringLiteral("Init Application"));
    uhr.Pause();

    // 18.-19. The main window with nobody logged in, and the terminal in it.
    schliesseSplash();
    g_beobachter = nullptr;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        hauptfenster->setGeometry(screen->availableGeometry());
    hauptfenster->showMaximized();
    ClearAktuellerBenutzer();
    hauptfenster->ShowDurchgang();

    // 20. Give up the start-up's connection level.
    ObjData->Disconnect();

    // A database without employee records on a workstation without a first-run
    // administrator password: nobody could log in, so ask for that password now,
    // with the terminal ready behind the question.
    if (o.frageAdminKennwort && Erstanmeldung::FrageNoetig())
        o.frageAdminKennwort(hauptfenster);
    return hauptfenster;
}

void FrageAdminKennwort(QWidget *parent)
{
    frmAdminKennwort::Fragen(parent);
}

void ResetProgrammObjekte()
{
    delete ObjDMS;
    ObjDMS = nullptr;
    delete ObjAusfallzeiten;
    ObjAusfallzeiten = nullptr;
    delete ObjAusfallgruende;
    ObjAusfallgruende = nullptr;
    delete ObjMitarbeiter;
    ObjMitarbeiter = nullptr;
    delete ObjTeam;
    ObjTeam = nullptr;
    delete ObjFeiertage;
    ObjFeiertage = nullptr;
    delete ObjSettings;
    ObjSettings = nullptr;
    delete ObjDBUpdates;
    ObjDBUpdates = nullptr;
    delete ObjData;
    ObjData = nullptr;
}

} // namespace modAllgemein
