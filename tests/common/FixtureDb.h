#pragma once
// Test helper (header only): a program folder of its own holding settings.ini and a
// scheduling database written by the fixture (Bare or Demo), a clsData (kind 1) on it
// set as ObjData, and a recording error handler (a message while a write transaction
// is open fails the test). Optionally it runs the program's
// schema set-up and upgrades (modDBUpdates::CheckDBUpdates) and creates ObjDBUpdates
// and ObjSettings with the change-stamp areas registered as start-up does.
// The destructor deletes what it created and puts the globals back.
//
// Link: LIBS qd_fixture qd_data
//
//   FixtureDb fx;                                   // Demo, set up, objects created
//   QVERIFY2(fx.ok(), qPrintable(fx.error()));
//   ... ObjData->GetQueryRecordset(...) ...
//   QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
//
//   FixtureDb bare(Fixture::Mode::Bare, false);     // untouched scheduling database

#include "Fixture.h"
#include "Objects.h"
#include "Schreibsperre.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "clsSettings.h"
#include "modAllgemein.h"
#include "modDBUpdates.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// A workstation clock the test moves by hand (for the change stamps' 5-second re-read).
struct TestClock {
    QDateTime now;
    explicit TestClock(const QDateTime &start = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0))) : now(start) {}
    std::function<QDateTime()> fn()
    {
        return [this] { return now; };
    }
    void advance(int seconds) { now = now.addSecs(seconds); }
};

class FixtureDb {
public:
    struct Options {
        Fixture::Mode mode = Fixture::Mode::Demo;
        // Run modDBUpdates::CheckDBUpdates (first set-up and version steps).
        bool runDbUpdates = true;
        // Create ObjDBUpdates (areas 6, 5, 3, 101, 1, 2 registered) and ObjSettings.
        // Only when runDbUpdates is set.
        bool createObjects = true;
        // Demo only, after the set-up: demo passwords and rights (Fixture::DemoLogins()).
        bool demoLogins = true;
        // Written to settings.ini as Allgemein/Erstkennwort when not empty.
        QString erstkennwort;
        // Clock of ObjDBUpdates; the real clock when empty.
        clsDBUpdates::Clock clock;
    };

    FixtureDb() : FixtureDb(Options{}) {}
    explicit FixtureDb(Fixture::Mode mode, bool runDbUpdates = true)
        : FixtureDb(makeOptions(mode, runDbUpdates)) {}

    explicit FixtureDb(const Options &o)
    {
        m_oldFolder = modAllgemein::ProgramFolder();
        m_oldData = ObjData;
        m_oldDBUpdates = ObjDBUpdates;
        m_oldSettings = ObjSettings;
        m_oldHandler = modAllgemein::SetFehlerHandler(
            [this](const QString &caption, const QString &text) {
                Q_UNUSED(caption);
                MeldungOhneSperre(text);
                m_messages << text;
            });
        m_handlerInstalled = true;

        if (!m_dir.isValid()) {
            m_error = QStringLiteral("temporary folder could not be created");
            return;
        }
        modAllgemein::SetProgramFolder(m_dir.path());
        m_dbFile = QDir(m_dir.path()).filePath(QStringLiteral("quandro.db"));
        const QString ini = iniFile();
        modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"),
                                 QStringLiteral("quandro.db"));
        if (!o.erstkennwort.isEmpty())
            modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("Erstkennwort"),
                                     o.erstkennwort);

        QString err;
        if (!Fixture::Create(m_dbFile, o.mode, &err)) {
            m_error = QStringLiteral("fixture: ") + err;
            return;
        }
        m_data = std::make_unique<clsData>();
        m_data->setDatenbankArt(1);
        ObjData = m_data.get();
        ObjDBUpdates = nullptr;
        ObjSettings = nullptr;

        if (o.runDbUpdates) {
            m_checkResult = modDBUpdates::CheckDBUpdates();
            if (!m_checkResult) {
                m_error = QStringLiteral("CheckDBUpdates failed: ") + m_messages.join(QLatin1Char('\n'));
                return;
            }
            if (o.mode == Fixture::Mode::Demo && o.demoLogins && !Fixture::ApplyDemoLogins(*m_data, &err)) {
                m_error = QStringLiteral("demo logins: ") + err;
                return;
            }
            if (o.createObjects) {
                m_dbUpdates = std::make_unique<clsDBUpdates>(o.clock);
                ObjDBUpdates = m_dbUpdates.get();
                for (int area : {6, 5, 3, 101})
                    m_dbUpdates->CheckBereich(area);
                m_settings = std::make_unique<clsSettings>();
                ObjSettings = m_settings.get();
                m_dbUpdates->CheckBereich(1);
                m_dbUpdates->CheckBereich(2);
            }
        }
        if (!m_messages.isEmpty()) {
            m_error = QStringLiteral("messages during set-up: ") + m_messages.join(QLatin1Char('\n'));
            return;
        }
        m_ok = true;
    }

    ~FixtureDb()
    {
        ObjSettings = m_oldSettings;
        ObjDBUpdates = m_oldDBUpdates;
        ObjData = m_oldData;
        m_settings.reset();
        m_dbUpdates.reset();
        if (m_data)
            m_data->CloseDriverConnection();
        m_data.reset();
        if (m_handlerInstalled)
            modAllgemein::SetFehlerHandler(m_oldHandler);
        modAllgemein::SetProgramFolder(m_oldFolder);
        modAllgemein::ClearErr();
    }

    FixtureDb(const FixtureDb &) = delete;
    FixtureDb &operator=(const FixtureDb &) = delete;

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    // Result of modDBUpdates::CheckDBUpdates (false when it did not run).
    bool checkDBUpdatesResult() const { return m_checkResult; }

    QString folder() const { return m_dir.path(); }
    QString dbFile() const { return m_dbFile; }
    QString iniFile() const { return QDir(m_dir.path()).filePath(QStringLiteral("settings.ini")); }

    clsData &db() const { return *m_data; }
    clsDBUpdates *dbUpdates() const { return m_dbUpdates.get(); }
    clsSettings *settings() const { return m_settings.get(); }

    // A further clsData on the same file, as a second workstation would have it.
    std::unique_ptr<clsData> newConnection() const
    {
        auto d = std::make_unique<clsData>();
        d->setDatenbankArt(1);
        return d;
    }

    // Texts of the common error messages shown since creation (or the last clear).
    const QStringList &messages() const { return m_messages; }
    QStringList takeMessages()
    {
        QStringList m = m_messages;
        m_messages.clear();
        return m;
    }
    void clearMessages() { m_messages.clear(); }

private:
    static Options makeOptions(Fixture::Mode mode, bool runDbUpdates)
    {
        Options o;
        o.mode = mode;
        o.runDbUpdates = runDbUpdates;
        return o;
    }

    QTemporaryDir m_dir;
    QString m_dbFile;
    QString m_error;
    bool m_ok = false;
    bool m_checkResult = false;
    QStringList m_messages;
    std::unique_ptr<clsData> m_data;
    std::unique_ptr<clsDBUpdates> m_dbUpdates;
    std::unique_ptr<clsSettings> m_settings;

    QString m_oldFolder;
    clsData *m_oldData = nullptr;
    clsDBUpdates *m_oldDBUpdates = nullptr;
    clsSettings *m_oldSettings = nullptr;
    modAllgemein::FehlerHandler m_oldHandler;
    bool m_handlerInstalled = false;
};

// Options for a fixture whose ObjDBUpdates runs on the test's clock.
inline FixtureDb::Options clockOptions(TestClock &clock, Fixture::Mode mode = Fixture::Mode::Demo)
{
    FixtureDb::Options o;
    o.mode = mode;
    o.clock = clock.fn();
    return o;
}
