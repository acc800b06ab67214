// The program itself: quandro --folder DIR on a bare scheduling database sets up
// the schema and keeps running with its main window; a folder that does not
// exist is refused at once.

#include "Fixture.h"
#include "Versionstabelle.h"
#include "modAllgemein.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_quandro_process : public QObject {
    Q_OBJECT
private slots:
    void startsOnABareDatabase()
    {
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath(QStringLiteral("quandro.db"));
        QString err;
        QVERIFY2(Fixture::Create(file, Fixture::Mode::Bare, &err), qPrintable(err));
        modAllgemein::SetIniWert(QDir(dir.path()).filePath(QStringLiteral("settings.ini")), QStringLiteral("Allgemein"),
                                 QStringLiteral("DBQ"), QStringLiteral("quandro.db"));
        QVERIFY(!HatVersionstabelle(file));

        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QUANDRO_EXE), {QStringLiteral("--folder"), dir.path()});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(HatVersionstabelle(file), 5000);
        // Through the splash pauses into the event loop, still running.
        QVERIFY(!p.waitForFinished(4000));
        QCOMPARE(p.state(), QProcess::Running);
        p.kill();
        p.waitForFinished();
        const QString out = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(!out.contains(QStringLiteral("Fehler")), qPrintable(out));
    }

    void missingFolderIsRefused()
    {
        QProcess p;
        p.start(QStringLiteral(QUANDRO_EXE), {QStringLiteral("--folder"), QStringLiteral("/nonexistent/quandro")});
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_quandro_process)
#include "tst_quandro_process.moc"
