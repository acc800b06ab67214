// The real program ends on a real desktop (Xvfb with openbox), each way a person
// ends it: "Beenden" in the menu "Programm", the frame's close box, and a start-up
// that gives up (a file that is no scheduling database, the database choice
// cancelled). Every way closes the database connection: no write-ahead log is left
// behind, and the database file alone holds the program's saves.

#include "Fixture.h"
#include "Versionstabelle.h"
#include "Xdotool.h"
#include "modAllgemein.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The database file alone, copied into a folder of its own, without its log.
bool alleinHatVersionstabelle(const QString &datei)
{
    QTemporaryDir kopie;
    const QString ziel = QDir(kopie.path()).filePath(QStringLiteral("allein.db"));
    return QFile::copy(datei, ziel) && HatVersionstabelle(ziel);
}

} // namespace

class tst_quandro_ende : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!Xdotool::Vorhanden())
            QFAIL("xdotool is missing (scripts/setup.sh installs it)");
    }

    // The start-up sets up the program's tables on a bare scheduling database (its
    // first saves), then the program is ended.
    void endeNachDemSpeichern_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Beenden") << QStringLiteral("Beenden");
        QTest::newRow("Schließfeld des Rahmens") << QStringLiteral("Schliessfeld");
    }

    void endeNachDemSpeichern()
    {
        QFETCH(QString, weg);
        QTemporaryDir dir;
        const QString datei = QDir(dir.path()).filePath(QStringLiteral("quandro.db"));
        QString err;
        QVERIFY2(Fixture::Create(datei, Fixture::Mode::Bare, &err), qPrintable(err));
        const QString ini = QDir(dir.path()).filePath(QStringLiteral("settings.ini"));
        modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("quandro.db"));
        // A first-run password is set, so the start asks for none.
        modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("AdminKennwort"),
                                 QStringLiteral("werkstatt"));

        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QUANDRO_EXE), {QStringLiteral("--folder"), dir.path()});
        QVERIFY(p.waitForStarted());
        QString haupt;
        QTRY_VERIFY_WITH_TIMEOUT(!(haupt = Xdotool::FensterMit(p.processId(), QStringLiteral("Quandro V"))).isEmpty(), 20000);
        // The set-up is saved, in the write-ahead log so far.
        QVERIFY(HatVersionstabelle(datei));
        QVERIFY(QFileInfo::exists(datei + QStringLiteral("-wal")));
        QVERIFY2(!alleinHatVersionstabelle(datei), "the saves are expected in the write-ahead log while it runs");

        QVERIFY2(Xdotool::Aktivieren(haupt), "the main window did not become active");
        if (weg == QLatin1String("Beenden")) {
            // The menu "Programm" (first in the menu bar); its first entry is "Beenden".
            const QList<QString> vorher = Xdotool::Fenster(p.processId()).keys();
            QVERIFY(Xdotool::Klicken(haupt, QPoint(25, 10)));
            QTRY_VERIFY_WITH_TIMEOUT(Xdotool::Fenster(p.processId()).keys() != vorher, 10000);
            QVERIFY(Xdotool::Tasten(haupt, {QStringLiteral("Down"), QStringLiteral("Return")}));
        } else {
            // The window manager's close: what the frame's close box sends.
            QVERIFY2(Xdotool::Tasten(haupt, {QStringLiteral("alt+F4")}), "the main window did not become active");
        }
        QVERIFY2(p.waitForFinished(20000), "the program did not end");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);

        QVERIFY2(!QFileInfo::exists(datei + QStringLiteral("-wal")), "a write-ahead log was left behind");
        QVERIFY(!QFileInfo::exists(datei + QStringLiteral("-shm")));
        QVERIFY2(alleinHatVersionstabelle(datei), "the database file alone misses the saves");
        const QString out = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(!out.contains(QStringLiteral("Fehler")), qPrintable(out));
    }

    // A file that is no scheduling database: the program says so, offers the
    // database choice, and ends when it is cancelled. The file it opened is left as
    // it was found, without a write-ahead log beside it.
    void startAufgegeben()
    {
        QTemporaryDir dir;
        const QString datei = QDir(dir.path()).filePath(QStringLiteral("fremd.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fremd"));
            db.setDatabaseName(datei);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("create table Kunden (Nr int, Name varchar(50))")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fremd"));
        modAllgemein::SetIniWert(QDir(dir.path()).filePath(QStringLiteral("settings.ini")),
                                 QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("fremd.db"));

        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QUANDRO_EXE), {QStringLiteral("--folder"), dir.path()});
        QVERIFY(p.waitForStarted());
        // Every message box (title "Quandro") is confirmed, the database choice
        // cancelled, until the program has ended.
        QSet<QString> gesehen;
        const auto antworten = [&] {
            if (p.state() == QProcess::NotRunning)
                return true;
            const QMap<QString, QString> f = Xdotool::Fenster(p.processId());
            for (auto it = f.cbegin(); it != f.cend(); ++it) {
                const bool wahl = it.value() == QStringLiteral("Datenbank wählen");
                if (!wahl && it.value() != QLatin1String("Quandro"))
                    continue;
                gesehen << it.value();
                Xdotool::Tasten(it.key(), {wahl ? QStringLiteral("Escape") : QStringLiteral("Return")});
            }
            return p.waitForFinished(100);
        };
        QTRY_VERIFY_WITH_TIMEOUT(antworten(), 30000);
        QVERIFY(gesehen.contains(QStringLiteral("Datenbank wählen")));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(!QFileInfo::exists(datei + QStringLiteral("-wal")), "a write-ahead log was left behind");
        QVERIFY(!QFileInfo::exists(datei + QStringLiteral("-shm")));
    }
};

QTEST_MAIN(tst_quandro_ende)
#include "tst_quandro_ende.moc"
