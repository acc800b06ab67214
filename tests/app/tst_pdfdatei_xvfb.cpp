// The real program (quandro --folder DIR) on a demo database, on an X server with
// openbox, driven by real key strokes (xdotool): an administrator logs in, opens
// the punch-times evaluation, and prints its preview to "PDF-Datei". In the PDF
// dialog a name is typed that leads to the database: a hard link to the database
// file, the rollback journal's name (which does not exist in WAL mode), either in
// capitals (as a filesystem that ignores letter case finds them), or the journal
// through a second mount of the program folder. The program refuses each with its
// own message before the dialog could ask whether to replace a file, and after the
// program has ended the database file is whole. A screenshot of the refusal in
// ARTIFACT_DIR.

#include "Programmlauf.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using Programmlauf::FremdGelesen;
using Programmlauf::Inode;

const QString kDialog = QStringLiteral("PDF-Datei speichern");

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
        // On a filesystem that ignores letter case (exFAT, a Windows share) these are
        // the database and its journal.
        QTest::newRow("Großbuchstaben") << QStringLiteral("QUANDRO.DB") << QStringLiteral("QUANDRO.DB");
        QTest::newRow("-journal in Großbuchstaben")
            << QStringLiteral("Quandro.DB-JOURNAL") << QStringLiteral("Quandro.DB-JOURNAL");
        // The program folder mounted a second time, as a share mounted twice is.
        QTest::newRow("-journal über eine zweite Einhängung")
            << QStringLiteral("%M/quandro.db-journal") << QStringLiteral("quandro.db-journal");
    }

    void pdfNichtUeberDieDatenbank()
    {
        QFETCH(QString, name);
        QFETCH(QString, datei);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString db = dir.filePath(QStringLiteral("quandro.db"));
        const QString hart = dir.filePath(QStringLiteral("hart.pdf"));
        QString err;
        QVERIFY2(Programmlauf::DemoDatenbank(db, &err), qPrintable(err));
        QCOMPARE(::link(QFile::encodeName(db).constData(), QFile::encodeName(hart).constData()), 0);
        const auto datenbank = Inode(db);
        // A home of its own: the PDF dialog opens there.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("heim")));
        QTemporaryDir zweite;
        struct Einhaengung {
            QString ziel;
            bool ok = false;
            ~Einhaengung()
            {
                if (ok)
                    QProcess::execute(QStringLiteral("umount"), {ziel});
            }
        } einhaengung{zweite.path()};
        if (name.startsWith(QLatin1String("%M"))) {
            einhaengung.ok = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), dir.path(),
                                                                         zweite.path()})
                == 0;
            if (!einhaengung.ok)
                QSKIP("mounting a folder a second time needs the right to mount");
            name.replace(QStringLiteral("%M"), zweite.path());
        }

        QProcess p;
        Programmlauf::Aufraeumen aufraeumen{p};
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("heim")));
        p.setProcessEnvironment(env);
        QVERIFY(Programmlauf::Starten(p, dir.path()));
        const QString haupt = Programmlauf::FensterAbwarten(p, Programmlauf::kHauptfenster, 30000);
        QVERIFY2(!haupt.isEmpty(), "the main window did not come");

        // The administrator logs in at the terminal (the keyboard is at its password
        // field); then "Auswertungen" (third in the menu bar once an administrator is
        // logged in), its first entry "Stempelzeiten eines Mitarbeiters", Ok; in the
        // preview the print button beside the printer list, which shows "PDF-Datei"
        // on a workstation without printer queues.
        QVERIFY2(Programmlauf::Anmelden(haupt, QStringLiteral("admin")), "the main window did not become active");
        QVERIFY(Programmlauf::Menuepunkt(haupt, 3, 1));
        QVERIFY(Xdotool::Tasten(haupt, {QStringLiteral("Return")}));
        QVERIFY(Xdotool::Tasten(haupt, {QStringLiteral("Tab"), QStringLiteral("space")}));
        QStringList dialog;
        QTRY_VERIFY_WITH_TIMEOUT(!(dialog = Xdotool::FensterMitTitel(p.processId(), kDialog)).isEmpty(), 30000);

        QVERIFY(Xdotool::Tippen(dialog.constFirst(), QDir(dir.path()).filePath(name)));   // an absolute name stays
        QVERIFY(Xdotool::Tasten(dialog.constFirst(), {QStringLiteral("Return")}));
        // Either the program's refusal comes (title "Quandro"), or the dialog asks
        // whether to replace the file (a second window of its title), or it takes
        // the name and closes.
        QString meldung;
        QStringList fenster;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(meldung = Programmlauf::Meldung(p.processId())).isEmpty()
                || (fenster = Xdotool::FensterMitTitel(p.processId(), kDialog)).size() != 1,
            20000);
        QVERIFY2(fenster.size() < 2, "the dialog asked whether to replace the database file");
        QVERIFY2(!meldung.isEmpty(), "the dialog took the name without a refusal");
        QVERIFY(Programmlauf::Bildschirmfoto(QStringLiteral("pdfdatei-verweigert-")
                                             + QString(QTest::currentDataTag()).section(',', 0, 0)
                                                   .replace(QLatin1Char(' '), QLatin1Char('-'))));
        QVERIFY(Xdotool::Tasten(meldung, {QStringLiteral("Return")}));
        QTRY_VERIFY_WITH_TIMEOUT(Xdotool::FensterMitTitel(p.processId(), Programmlauf::kMeldung).isEmpty(), 10000);
        // The dialog is still there; cancelled, nothing is printed.
        QCOMPARE(Xdotool::FensterMitTitel(p.processId(), kDialog), dialog);
        QVERIFY(Xdotool::Tasten(dialog.constFirst(), {QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(Xdotool::FensterMitTitel(p.processId(), kDialog).isEmpty(), 10000);

        // The program is ended with the frame's close; the database file alone is whole.
        QVERIFY(Xdotool::Tasten(haupt, {QStringLiteral("alt+F4")}));
        QVERIFY2(p.waitForFinished(30000), "the program did not end");
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(!QFileInfo::exists(dir.filePath(datei)) || datei == QLatin1String("hart.pdf"),
                 "a file was written under the database's name");
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.db*")}, QDir::Files), QStringList{QStringLiteral("quandro.db")});
        QCOMPARE(Inode(hart), datenbank);
        QCOMPARE(FremdGelesen(db, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        QCOMPARE(FremdGelesen(db, QStringLiteral("select count(*) from Mitarbeiter")).value(0), QStringLiteral("8"));
        QVERIFY(!QFileInfo::exists(db + QStringLiteral("-journal")));
    }
};

QTEST_MAIN(tst_pdfdatei_xvfb)
#include "tst_pdfdatei_xvfb.moc"
