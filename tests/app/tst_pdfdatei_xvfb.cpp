// The real program (quandro --folder DIR) on a demo database, on an X server with
// openbox, driven by real key strokes (xdotool): an administrator logs in, opens
// the punch-times evaluation, and prints its preview to "PDF-Datei". In the PDF
// dialog a name is typed that leads to the database: a hard link to the database
// file, or the rollback journal's name, which does not exist in WAL mode. The program refuses each with its own message before the
// dialog could ask whether to replace a file, and after the program has ended the
// database file is whole. A screenshot of the refusal in ARTIFACT_DIR.

#include "Xdotool.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What another program finds in the file: the first column of each row.
QStringList fremdGelesen(const QString &datei, const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral(FREMDER_LESER_EXE), {datei, sql});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {QStringLiteral("Fehler: ") + QString::fromUtf8(p.readAllStandardError())};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The device and inode of a file ({0, 0} when there is none).
QPair<quint64, quint64> inode(const QString &datei)
{
    struct stat st {};
    if (::stat(QFile::encodeName(datei).constData(), &st) != 0)
        return {0, 0};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

// The visible windows of `pid` titled exactly `titel`.
QStringList fensterMitTitel(qint64 pid, const QString &titel)
{
    QStringList ids;
    const QMap<QString, QString> f = Xdotool::Fenster(pid);
    for (auto it = f.cbegin(); it != f.cend(); ++it)
        if (it.value() == titel)
            ids << it.key();
    return ids;
}

bool foto(const QString &name)
{
    const QPixmap bild = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString ordner = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
    QDir().mkpath(ordner);
    const QString pfad = QDir(ordner).filePath(name + QStringLiteral(".png"));
    QFile::remove(pfad);
    return bild.save(pfad);
}

} // namespace

class tst_pdfdatei_xvfb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        if (!Xdotool::Vorhanden())
            QFAIL("xdotool is missing (scripts/setup.sh installs it)");
    }

    void pdfNichtUeberDieDatenbank_data()
    {
        QTest::addColumn<QString>("name");   // typed into the PDF dialog, in the database's folder
        QTest::addColumn<QString>("datei");  // the name the program refuses
        QTest::newRow("harter Link") << QStringLiteral("hart.pdf") << QStringLiteral("hart.pdf");
        QTest::newRow("-journal, das es nicht gibt")
            << QStringLiteral("quandro.db-journal") << QStringLiteral("quandro.db-journal");
    }

    void pdfNichtUeberDieDatenbank()
    {
        QFETCH(QString, name);
        QFETCH(QString, datei);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString db = dir.filePath(QStringLiteral("quandro.db"));
        const QString hart = dir.filePath(QStringLiteral("hart.pdf"));
        {
            QProcess fixture;
            fixture.setProcessChannelMode(QProcess::MergedChannels);
            fixture.start(QStringLiteral(FIXTURE_EXE), {QStringLiteral("--demo"), QStringLiteral("--ini"), db});
            QVERIFY(fixture.waitForFinished(120000));
            QVERIFY2(fixture.exitCode() == 0, fixture.readAll().constData());
        }
        QCOMPARE(::link(QFile::encodeName(db).constData(), QFile::encodeName(hart).constData()), 0);
        const auto datenbank = inode(db);
        // A home of its own: the PDF dialog opens there.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("heim")));

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("heim")));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QUANDRO_EXE), {QStringLiteral("--folder"), dir.path()});
        QVERIFY(p.waitForStarted());
        auto beenden = qScopeGuard([&] {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished();
            }
        });
        QString haupt;
        QTRY_VERIFY_WITH_TIMEOUT(!(haupt = Xdotool::FensterMit(p.processId(), QStringLiteral("Quandro V"))).isEmpty(),
                                 30000);

        // The administrator logs in at the terminal (the keyboard is at its password
        // field); then "Auswertungen" (third in the menu bar once an administrator is
        // logged in), its first entry "Stempelzeiten eines Mitarbeiters", Ok; in the
        // preview the print button beside the printer list, which shows "PDF-Datei"
        // on a workstation without printer queues.
        QVERIFY2(Xdotool::Tippen(haupt, QStringLiteral("admin")), "the main window did not become active");
        QVERIFY(Xdotool::Tasten(haupt, {QStringLiteral("Return")}));
        QVERIFY(Xdotool::Tasten(haupt, {QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Right"),
                                        QStringLiteral("Down"), QStringLiteral("Return")}));
        QVERIFY(Xdotool::Tasten(haupt, {QStringLiteral("Return")}));
        QVERIFY(Xdotool::Tasten(haupt, {QStringLiteral("Tab"), QStringLiteral("space")}));
        QStringList dialog;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(dialog = fensterMitTitel(p.processId(), QStringLiteral("PDF-Datei speichern"))).isEmpty(), 30000);

        QVERIFY(Xdotool::Tippen(dialog.constFirst(), QDir(dir.path()).filePath(name)));
        QVERIFY(Xdotool::Tasten(dialog.constFirst(), {QStringLiteral("Return")}));
        // Either the program's refusal comes (title "Quandro"), or the dialog asks
        // whether to replace the file (a second window of its title), or it takes
        // the name and closes.
        QStringList meldung, fenster;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(meldung = fensterMitTitel(p.processId(), QStringLiteral("Quandro"))).isEmpty()
                || (fenster = fensterMitTitel(p.processId(), QStringLiteral("PDF-Datei speichern"))).size() != 1,
            20000);
        QVERIFY2(fenster.size() < 2, "the dialog asked whether to replace the database file");
        QVERIFY2(!meldung.isEmpty(), "the dialog took the name without a refusal");
        QVERIFY(foto(QStringLiteral("pdfdatei-verweigert-") + QString(QTest::currentDataTag()).section(',', 0, 0)
                         .replace(QLatin1Char(' '), QLatin1Char('-'))));
        QVERIFY(Xdotool::Tasten(meldung.constFirst(), {QStringLiteral("Return")}));
        QTRY_VERIFY_WITH_TIMEOUT(fensterMitTitel(p.processId(), QStringLiteral("Quandro")).isEmpty(), 10000);
        // The dialog is still there; cancelled, nothing is printed.
        QCOMPARE(fensterMitTitel(p.processId(), QStringLiteral("PDF-Datei speichern")), dialog);
        QVERIFY(Xdotool::Tasten(dialog.constFirst(), {QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(fensterMitTitel(p.processId(), QStringLiteral("PDF-Datei speichern")).isEmpty(),
                                 10000);

        // The program is ended with the frame's close; the database file alone is whole.
        QVERIFY(Xdotool::Tasten(haupt, {QStringLiteral("alt+F4")}));
        QVERIFY2(p.waitForFinished(30000), "the program did not end");
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(!QFileInfo::exists(dir.filePath(datei)) || datei == QLatin1String("hart.pdf"),
                 "a file was written under the database's name");
        QCOMPARE(inode(hart), datenbank);
        QCOMPARE(fremdGelesen(db, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        QCOMPARE(fremdGelesen(db, QStringLiteral("select count(*) from Mitarbeiter")).value(0), QStringLiteral("8"));
        QVERIFY(!QFileInfo::exists(db + QStringLiteral("-journal")));
    }
};

QTEST_MAIN(tst_pdfdatei_xvfb)
#include "tst_pdfdatei_xvfb.moc"
