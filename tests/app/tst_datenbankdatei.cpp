// The database file is opened by SQLite alone. A file dialog shown on the
// database's folder (the PDF file of the print path, "Durchsuchen" of the database
// choice) lists the file with its type and icon; if it read the file for them, the
// close of that handle would drop SQLite's locks for this process, and the next
// program to open and close the file would move the write-ahead log into it and
// delete it under us: our later saves would go to a deleted file. Checked as it
// happens: after the dialog another program opens and closes the file, the log
// must still be there, and our next save must be visible to that program.
// Two terminals on one machine clocking on the file afterwards lose nothing, and
// the file stays sound.

#include "Buchungen.h"
#include "Drucker.h"
#include "Workbook.h"
#include "FixtureDb.h"
#include "Programmlauf.h"
#include "QtDrucker.h"
#include "Zeichenziel.h"
#include "clsDurchgang.h"
#include "frmDatenbankWaehlen_Access.h"
#include "modMeldungen.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <unistd.h>

namespace {

using Programmlauf::FremdGelesen;
using Programmlauf::Inode;

// Clocks "Kommt" for the login `kennwort` at the terminal's services, as a person at
// the terminal would.
bool kommt(const QString &kennwort)
{
    clsDurchgang t;
    bool ok = t.CreateButtonListe() && t.Login(kennwort) == clsDurchgang::Anmeldung::Angemeldet
        && t.TaetigkeitWaehlen(1) && t.doSave();
    t.doLogout();
    return ok;
}

// A PDF file saved there before, which the PDF dialog lists.
bool frueheresPdf(const QString &ordner)
{
    QFile f(QDir(ordner).filePath(QStringLiteral("vormonat.pdf")));
    return f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") > 0;
}

// Types a file name into the dialog and saves. The file chosen in the list before
// is let go, as typing into the name field does when it has the keyboard.
void dateiSpeichern(QFileDialog *d, const QString &datei)
{
    auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    for (QAbstractItemView *liste : d->findChildren<QAbstractItemView *>())
        liste->clearSelection();
    name->setText(datei);
    static_cast<QDialog *>(d)->accept();   // as the dialog's own button does
}

QString anwesenheiten(const QString &datei, int ma)
{
    const QStringList z = FremdGelesen(
        datei, QStringLiteral("select count(*) from QD_Anwesenheiten where MitarbeiterID=%1").arg(ma));
    return z.value(0);
}

// Prepares the folder of the database for a case: "hart" a hard link hart.pdf to
// the database file, "hartwal" one (protokoll.pdf) to its write-ahead log,
// "verweis" a symbolic link bericht.pdf to the rollback journal that does not
// exist, "unter" a sub-folder, "ordnerverweis" a link `andere`/verweis to the
// database's folder.
bool vorbereiten(const QString &ordner, const QString &andere, const QStringList &schritte)
{
    const QDir d(ordner);
    for (const QString &s : schritte) {
        bool ok = false;
        if (s == QLatin1String("hart"))
            ok = ::link(QFile::encodeName(d.filePath(QStringLiteral("quandro.db"))).constData(),
                        QFile::encodeName(d.filePath(QStringLiteral("hart.pdf"))).constData())
                == 0;
        else if (s == QLatin1String("hartwal"))
            ok = ::link(QFile::encodeName(d.filePath(QStringLiteral("quandro.db-wal"))).constData(),
                        QFile::encodeName(d.filePath(QStringLiteral("protokoll.pdf"))).constData())
                == 0;
        else if (s == QLatin1String("verweis"))
            ok = QFile::link(QStringLiteral("quandro.db-journal"), d.filePath(QStringLiteral("bericht.pdf")));
        else if (s == QLatin1String("unter"))
            ok = d.mkdir(QStringLiteral("unter"));
        else if (s == QLatin1String("ordnerverweis"))
            ok = QFile::link(ordner, QDir(andere).filePath(QStringLiteral("verweis")));
        else if (s == QLatin1String("eingehaengt"))
            ok = true;   // mounted by the test itself (Einhaengung)
        if (!ok)
            return false;
    }
    return true;
}

// The database's folder mounted a second time (a bind mount, as a share mounted
// twice shows it): the same folder under another path, with a device and inode of
// its own for each name only where the filesystem gives them. Needs the right to
// mount; ok() tells. Unmounted by the destructor.
class Einhaengung {
public:
    Einhaengung(const QString &ordner, const QString &ziel) : m_ziel(ziel)
    {
        m_ok = QDir().mkpath(ziel) && QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), ordner, ziel}) == 0;
    }
    ~Einhaengung()
    {
        if (m_ok)
            QProcess::execute(QStringLiteral("umount"), {m_ziel});
    }
    bool ok() const { return m_ok; }

private:
    QString m_ziel;
    bool m_ok = false;
};

// Prints one page on the "PDF-Datei" entry of the print path; false with the
// printer's message (empty when its file dialog was cancelled).
bool seiteAlsPdf(QString *fehler)
{
    const std::shared_ptr<ReportDrucker> drucker = Druckerwahl::Anbieter()->Drucker(QtDruckerAnbieter::PdfEintrag);
    if (!drucker)
        return false;
    if (!drucker->BeginDoc(fehler))
        return false;
    drucker->Blatt().Print(QStringLiteral("Soll - Ist Auswertung"));
    return drucker->EndDoc(fehler);
}

} // namespace

class tst_Datenbankdatei : public QObject {
    Q_OBJECT

    // Waits while a file dialog is shown modally until it lists `name` with its type
    // and icon, and ends the dialog with `ende`. The folder's files get their types
    // and icons together, those the name filter hides (the database file in the PDF
    // dialog) as well.
    // A dialog that opens elsewhere (the PDF dialog in the folder used last) is
    // taken to `ordner` first, as a person would.
    struct Dialogwaechter {
        QString ordner, name;
        std::function<void(QFileDialog *)> ende;
        QString typ;
        bool gesehen = false;
        QTimer uhr;

        Dialogwaechter(const QString &o, const QString &n, std::function<void(QFileDialog *)> e)
            : ordner(o), name(n), ende(std::move(e))
        {
            uhr.setInterval(20);
            QObject::connect(&uhr, &QTimer::timeout, [this] { pruefen(); });
            uhr.start();
        }
        void pruefen()
        {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            if (QFileInfo(d->directory().absolutePath()) != QFileInfo(ordner)) {
                d->setDirectory(ordner);
                return;
            }
            auto *liste = d->findChild<QTreeView *>(QStringLiteral("treeView"));
            if (!liste)
                return;
            const QAbstractItemModel *m = liste->model();
            const QModelIndex wurzel = liste->rootIndex();
            for (int r = 0; r < m->rowCount(wurzel); ++r) {
                if (m->index(r, 0, wurzel).data().toString() != name)
                    continue;
                typ = m->index(r, 2, wurzel).data().toString();
                if (typ.isEmpty() || m->index(r, 0, wurzel).data(Qt::DecorationRole).isNull())
                    return;
                gesehen = true;
                uhr.stop();
                ende(d);
                return;
            }
        }
    };

    // Prints a page to "PDF-Datei" as the print path does; its file dialog is taken
    // to `ordner`, where it lists the database file, and saves the file there. The
    // names in `abgelehnt` are typed and confirmed first: each must be refused with
    // the program's message, the dialog staying open.
    void pdfDateiDrucken(const QString &ordner, const QStringList &abgelehnt = {})
    {
        const QString pdf = QDir(ordner).filePath(QStringLiteral("auswertung.pdf"));
        QVERIFY(frueheresPdf(ordner));
        QStringList verweigert;
        Dialogwaechter w(ordner, QStringLiteral("vormonat.pdf"), [&](QFileDialog *d) {
            for (const QString &name : abgelehnt) {
                m_meldungen.clear();
                // Should the dialog ask itself whether to overwrite, the answer is No
                // (its question has no escape button: a reject would be ignored).
                QTimer::singleShot(2000, d, [] {
                    if (auto *frage = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                        if (QAbstractButton *nein = frage->button(QMessageBox::No))
                            nein->click();
                        else
                            frage->reject();
                    }
                });
                dateiSpeichern(d, name);
                if (d->isVisible() && m_meldungen.size() == 1
                    && m_meldungen.constFirst().contains(QStringLiteral("gehört zur Datenbank des Programms")))
                    verweigert << name;
            }
            dateiSpeichern(d, QStringLiteral("auswertung.pdf"));
        });
        const std::shared_ptr<ReportDrucker> drucker = Druckerwahl::Anbieter()->Drucker(QtDruckerAnbieter::PdfEintrag);
        QVERIFY(drucker);
        QString fehler;
        QVERIFY2(drucker->BeginDoc(&fehler), qPrintable(fehler));
        drucker->Blatt().Print(QStringLiteral("Soll - Ist Auswertung"));
        QVERIFY2(drucker->EndDoc(&fehler), qPrintable(fehler));
        QVERIFY(w.gesehen);
        QCOMPARE(verweigert, abgelehnt);
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    QStringList m_meldungen;

private slots:
    void initTestCase()
    {
        // The program's message boxes are recorded, not shown.
        modMeldungen::SetMsgBoxHandler([this](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
            m_meldungen << text;
            return int(QMessageBox::Ok);
        });
        QtDrucker::Installieren();
        Buchungen::SetUhr([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 0)); });
    }

    void cleanupTestCase()
    {
        Buchungen::SetUhr({});
        modMeldungen::SetMsgBoxHandler({});
    }

    void sperrenBleibenNachDemDialog_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("PDF-Datei speichern") << QStringLiteral("pdf");
        QTest::newRow("Datenbank wählen, Durchsuchen") << QStringLiteral("durchsuchen");
    }

    void sperrenBleibenNachDemDialog()
    {
        QFETCH(QString, weg);
        FixtureDb fx;
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        const QString datei = fx.dbFile();
        const QString name = QFileInfo(datei).fileName();
        // A save before: the connection is open and holds its locks.
        QVERIFY(kommt(QStringLiteral("1001")));
        QVERIFY(QFileInfo::exists(datei + QStringLiteral("-wal")));
        QCOMPARE(anwesenheiten(datei, Fixture::Demo::Mechaniker1), QStringLiteral("1"));

        if (weg == QLatin1String("pdf")) {
            pdfDateiDrucken(fx.folder());
            if (QTest::currentTestFailed())
                return;
        } else {
            frmDatenbankWaehlen_Access::SetFileChooser({});
            frmDatenbankWaehlen_Access dlg(fx.db());
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            QCOMPARE(dlg.txtDatei->text(), datei);
            Dialogwaechter w(fx.folder(), name, [](QFileDialog *d) { d->reject(); });
            QTest::mouseClick(dlg.cmdGetFile, Qt::LeftButton);
            QVERIFY(w.gesehen);
            dlg.reject();
        }

        // Another program opens and closes the file: we still use it, so it leaves
        // the write-ahead log where it is.
        QCOMPARE(FremdGelesen(datei, QStringLiteral("select count(*) from Team")).value(0), QStringLiteral("2"));
        QVERIFY2(QFileInfo::exists(datei + QStringLiteral("-wal")), "the write-ahead log was removed under us");
        // Our next save reaches the file the other program reads.
        QVERIFY(kommt(QStringLiteral("1002")));
        QCOMPARE(anwesenheiten(datei, Fixture::Demo::Mechaniker2), QStringLiteral("1"));
        QCOMPARE(anwesenheiten(datei, Fixture::Demo::Mechaniker1), QStringLiteral("1"));
        QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
    }

    // The PDF file cannot be saved over the database file or SQLite's files beside
    // it: writing the PDF would open, cut and close the database file.
    void pdfNichtUeberDieDatenbank()
    {
        FixtureDb fx;
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        const QString datei = fx.dbFile();
        QVERIFY(kommt(QStringLiteral("1001")));
        QVERIFY(QFileInfo::exists(datei + QStringLiteral("-shm")));
        pdfDateiDrucken(fx.folder(), {QStringLiteral("quandro.db"), QStringLiteral("quandro.db-wal"),
                                      QStringLiteral("quandro.db-shm")});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(kommt(QStringLiteral("1002")));
        QCOMPARE(anwesenheiten(datei, Fixture::Demo::Mechaniker1), QStringLiteral("1"));
        QCOMPARE(anwesenheiten(datei, Fixture::Demo::Mechaniker2), QStringLiteral("1"));
        QCOMPARE(FremdGelesen(datei, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    }

    // Two terminals on one machine clock on the file after a PDF file was saved at
    // one of them, into the database's folder: every booking of both is there, and
    // the file is sound.
    void zweiTerminalsNachDerPdfDatei()
    {
        FixtureDb fx;
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        const QString datei = fx.dbFile();
        QVERIFY(kommt(QStringLiteral("1001")));

        pdfDateiDrucken(fx.folder());
        if (QTest::currentTestFailed())
            return;

        // The other terminal clocks whole cycles (it opens and closes the file), then
        // this one clocks, then the other again.
        const auto andererTerminal = [&](const QString &kennwort) {
            QProcess p;
            p.start(QStringLiteral(TERMINAL_PEER_EXE), {fx.folder(), kennwort, QStringLiteral("10")});
            return p.waitForFinished(60000) && p.exitCode() == 0;
        };
        QVERIFY(andererTerminal(QStringLiteral("1002")));
        QVERIFY(kommt(QStringLiteral("1003")));
        QVERIFY(andererTerminal(QStringLiteral("1004")));

        const auto zahl = [&](const QString &sql) { return FremdGelesen(datei, sql).value(0); };
        QCOMPARE(zahl(QStringLiteral("select count(*) from QD_Anwesenheiten where MitarbeiterID=%1")
                          .arg(Fixture::Demo::Mechaniker1)),
                 QStringLiteral("1"));
        QCOMPARE(zahl(QStringLiteral("select count(*) from QD_Anwesenheiten where MitarbeiterID=%1")
                          .arg(Fixture::Demo::Mechaniker3)),
                 QStringLiteral("1"));
        // Ten steps of the other terminal for each (twice Kommt, order work, idle,
        // pause, Geht): two shifts, six work bookings.
        for (int ma : {Fixture::Demo::Mechaniker2, Fixture::Demo::Mechaniker4}) {
            QCOMPARE(zahl(QStringLiteral("select count(*) from QD_Anwesenheiten where MitarbeiterID=%1 "
                                         "and not Bis is null").arg(ma)),
                     QStringLiteral("2"));
            QCOMPARE(zahl(QStringLiteral("select count(*) from QD_Arbeiten where MitarbeiterID=%1").arg(ma)),
                     QStringLiteral("6"));
        }
        fx.db().Schliessen();
        QCOMPARE(FremdGelesen(datei, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
    }
    // No PDF file is saved over the database under another name: a hard link to
    // the file or to its log, the name of the rollback journal that does not exist
    // in WAL mode (SQLite would take the PDF for a journal left by a crash), a link
    // that leads there, a relative path, a folder reached through a link. A name
    // typed without an ending is checked as it would be written. The dialog
    // refuses each before it could ask whether to replace the file, and the
    // database stays whole.
    void pdfNieUeberDieDatenbank_data()
    {
        QTest::addColumn<QStringList>("vorbereitung");
        QTest::addColumn<QString>("name");   // "%A" stands for another folder
        QTest::newRow("harter Link") << QStringList{QStringLiteral("hart")} << QStringLiteral("hart.pdf");
        QTest::newRow("harter Link, ohne Endung") << QStringList{QStringLiteral("hart")} << QStringLiteral("hart");
        QTest::newRow("harter Link auf das Protokoll")
            << QStringList{QStringLiteral("hartwal")} << QStringLiteral("protokoll.pdf");
        QTest::newRow("-journal, das es nicht gibt") << QStringList{} << QStringLiteral("quandro.db-journal");
        QTest::newRow("Verweis auf das -journal, ohne Endung")
            << QStringList{QStringLiteral("verweis")} << QStringLiteral("bericht");
        QTest::newRow("relativer Pfad") << QStringList{QStringLiteral("unter")}
                                        << QStringLiteral("unter/../quandro.db-journal");
        QTest::newRow("Ordner über einen Verweis")
            << QStringList{QStringLiteral("ordnerverweis")} << QStringLiteral("%A/verweis/quandro.db-journal");
        QTest::newRow("Ordner über einen Verweis, harter Link ohne Endung")
            << QStringList{QStringLiteral("hart"), QStringLiteral("ordnerverweis")} << QStringLiteral("%A/verweis/hart");
        // On a filesystem that ignores letter case (exFAT, a Windows share) these
        // are the database and its journal.
        QTest::newRow("Großbuchstaben") << QStringList{} << QStringLiteral("QUANDRO.DB");
        QTest::newRow("-journal in Großbuchstaben") << QStringList{} << QStringLiteral("Quandro.DB-JOURNAL");
        QTest::newRow("-journal über eine zweite Einhängung des Ordners")
            << QStringList{QStringLiteral("eingehaengt")} << QStringLiteral("%A/zweite/quandro.db-journal");
    }

    void pdfNieUeberDieDatenbank()
    {
        QFETCH(QStringList, vorbereitung);
        QFETCH(QString, name);
        FixtureDb fx;
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        QTemporaryDir andere;
        QVERIFY(andere.isValid());
        const QString datei = fx.dbFile();
        QVERIFY(kommt(QStringLiteral("1001")));
        QVERIFY(QFileInfo::exists(datei + QStringLiteral("-wal")));
        QVERIFY(vorbereiten(fx.folder(), andere.path(), vorbereitung));
        const auto vorher = Inode(datei);
        name.replace(QStringLiteral("%A"), andere.path());
        std::unique_ptr<Einhaengung> zweite;
        if (vorbereitung.contains(QStringLiteral("eingehaengt"))) {
            zweite = std::make_unique<Einhaengung>(fx.folder(), QDir(andere.path()).filePath(QStringLiteral("zweite")));
            if (!zweite->ok())
                QSKIP("mounting a folder a second time needs the right to mount");
        }

        pdfDateiDrucken(fx.folder(), {name});
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(Inode(datei), vorher);
        QVERIFY2(!QFileInfo::exists(datei + QStringLiteral("-journal")), "a file was written as the journal");
        QCOMPARE(QDir(fx.folder()).entryList({QStringLiteral("*.db*"), QStringLiteral("*.DB*")}, QDir::Files),
                 (QStringList{QStringLiteral("quandro.db"), QStringLiteral("quandro.db-shm"),
                              QStringLiteral("quandro.db-wal")}));
        if (vorbereitung.contains(QStringLiteral("hart")))
            QCOMPARE(Inode(QDir(fx.folder()).filePath(QStringLiteral("hart.pdf"))), vorher);
        // The other program and our next save still find the database as it was.
        QCOMPARE(FremdGelesen(datei, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        QVERIFY(kommt(QStringLiteral("1002")));
        QCOMPARE(anwesenheiten(datei, Fixture::Demo::Mechaniker1), QStringLiteral("1"));
        QCOMPARE(anwesenheiten(datei, Fixture::Demo::Mechaniker2), QStringLiteral("1"));
        QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
    }

    // What writes a file refuses the database itself, whatever named the file: the
    // PDF file of the print path (a name that came around the dialog), a PDF
    // printer with a file of its own, a workbook. Nothing is written, the German
    // message says so, and the database stays whole.
    void schreiberNieUeberDieDatenbank_data()
    {
        QTest::addColumn<QString>("schreiber");
        QTest::addColumn<QString>("ziel");
        for (const char *schreiber : {"Druckweg", "PDF-Drucker", "Arbeitsmappe"})
            for (const char *ziel : {"quandro.db", "hart.pdf", "quandro.db-journal", "QUANDRO.DB-JOURNAL"})
                QTest::addRow("%s, %s", schreiber, ziel) << QString::fromUtf8(schreiber) << QString::fromUtf8(ziel);
    }

    void schreiberNieUeberDieDatenbank()
    {
        QFETCH(QString, schreiber);
        QFETCH(QString, ziel);
        FixtureDb fx;
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        const QString datei = fx.dbFile();
        QVERIFY(kommt(QStringLiteral("1001")));
        QVERIFY(vorbereiten(fx.folder(), QString(), {QStringLiteral("hart")}));
        const QString pfad = QDir(fx.folder()).filePath(ziel);

        QString fehler;
        bool ok = false;
        if (schreiber == QLatin1String("Druckweg")) {
            const PdfDrucker::DateiHandler alt = PdfDrucker::SetDateiHandler([&] { return pfad; });
            ok = seiteAlsPdf(&fehler);
            PdfDrucker::SetDateiHandler(alt);
        } else if (schreiber == QLatin1String("PDF-Drucker")) {
            PdfDrucker d(QStringLiteral("PDF"), QPageSize::A4, pfad);
            ok = d.BeginDoc(&fehler);
            if (ok) {
                d.Blatt().Print(QStringLiteral("Soll - Ist Auswertung"));
                ok = d.EndDoc(&fehler);
            }
        } else {
            Workbook wb;
            wb.SetText(0, 0, QStringLiteral("Dienstplan"));
            ok = wb.Save(pfad, &fehler);
        }
        QVERIFY2(!ok, "written over the database");
        QCOMPARE(fehler, QStringLiteral("Die Datei „%1“ gehört zur Datenbank des Programms und kann nicht "
                                        "überschrieben werden. Es wurde nichts gespeichert.")
                             .arg(ziel));
        QVERIFY(QFileInfo::exists(datei));
        QVERIFY(!QFileInfo::exists(datei + QStringLiteral("-journal")));
        QCOMPARE(FremdGelesen(datei, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        QVERIFY(kommt(QStringLiteral("1002")));
        QCOMPARE(anwesenheiten(datei, Fixture::Demo::Mechaniker1), QStringLiteral("1"));
        QCOMPARE(anwesenheiten(datei, Fixture::Demo::Mechaniker2), QStringLiteral("1"));
        QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
    }

    // The PDF dialog opens in the user's documents folder (the home folder when
    // there is none), not where the program was started; a name typed without an
    // ending is saved with ".pdf"; the next PDF dialog of the run opens in the
    // folder the last PDF file was saved in.
    void pdfDialogOrdnerUndEndung_data()
    {
        QTest::addColumn<bool>("dokumente");
        QTest::newRow("Dokumente-Ordner vorhanden") << true;
        QTest::newRow("ohne Dokumente-Ordner") << false;
    }

    void pdfDialogOrdnerUndEndung()
    {
        QFETCH(bool, dokumente);
        FixtureDb fx;
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        QTemporaryDir heim;
        QVERIFY(heim.isValid());
        const QByteArray altHome = qgetenv("HOME");
        const QByteArray altConfig = qgetenv("XDG_CONFIG_HOME");
        const auto zurueck = qScopeGuard([&] {
            qputenv("HOME", altHome);
            qputenv("XDG_CONFIG_HOME", altConfig);
        });
        qputenv("HOME", QFile::encodeName(heim.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(heim.path()).filePath(QStringLiteral(".config"))));
        const QString dokumentOrdner = QDir(heim.path()).filePath(QStringLiteral("Documents"));
        if (dokumente)
            QVERIFY(QDir().mkpath(dokumentOrdner));
        // The program runs in a folder of its own, not where the dialog is to open.
        const QString altOrdner = QDir::currentPath();
        QVERIFY(QDir::setCurrent(fx.folder()));
        const auto zurueckOrdner = qScopeGuard([&] { QDir::setCurrent(altOrdner); });
        QTemporaryDir ablage;
        QVERIFY(ablage.isValid());

        // Saves under `name` and notes the folder the dialog opened in.
        const auto drucken = [&](const QString &name, QString *geoeffnet) {
            QTimer uhr;
            uhr.setInterval(20);
            connect(&uhr, &QTimer::timeout, this, [&] {
                auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!d)
                    return;
                uhr.stop();
                *geoeffnet = d->directory().absolutePath();
                dateiSpeichern(d, name);
            });
            uhr.start();
            QString fehler;
            return seiteAlsPdf(&fehler) && fehler.isEmpty();
        };
        QString erst, dann;
        QVERIFY(drucken(QDir(ablage.path()).filePath(QStringLiteral("flex")), &erst));
        QVERIFY2(QFileInfo(QDir(ablage.path()).filePath(QStringLiteral("flex.pdf"))).size() > 0, "flex.pdf missing");
        QVERIFY(!QFileInfo::exists(QDir(ablage.path()).filePath(QStringLiteral("flex"))));
        QCOMPARE(erst, QFileInfo(dokumente ? dokumentOrdner : heim.path()).absoluteFilePath());

        QVERIFY(drucken(QStringLiteral("zweite"), &dann));
        QCOMPARE(dann, QFileInfo(ablage.path()).absoluteFilePath());
        QVERIFY(QFileInfo(QDir(ablage.path()).filePath(QStringLiteral("zweite.pdf"))).size() > 0);
        QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
    }
};

QTEST_MAIN(tst_Datenbankdatei)
#include "tst_datenbankdatei.moc"
