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
#include "FixtureDb.h"
#include "QtDrucker.h"
#include "Zeichenziel.h"
#include "clsDurchgang.h"
#include "frmDatenbankWaehlen_Access.h"
#include "modMeldungen.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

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

// Types a file name into the dialog and saves.
void dateiSpeichern(QFileDialog *d, const QString &datei)
{
    auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(datei);
    static_cast<QDialog *>(d)->accept();   // as the dialog's own button does
}

QString anwesenheiten(const QString &datei, int ma)
{
    const QStringList z = fremdGelesen(
        datei, QStringLiteral("select count(*) from QD_Anwesenheiten where MitarbeiterID=%1").arg(ma));
    return z.value(0);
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
                // Should the dialog ask itself whether to overwrite, the answer is No.
                QTimer::singleShot(2000, d, [] {
                    if (auto *frage = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                        frage->reject();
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
        QCOMPARE(fremdGelesen(datei, QStringLiteral("select count(*) from Team")).value(0), QStringLiteral("2"));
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
        QCOMPARE(fremdGelesen(datei, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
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

        const auto zahl = [&](const QString &sql) { return fremdGelesen(datei, sql).value(0); };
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
        QCOMPARE(fremdGelesen(datei, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
    }
};

QTEST_MAIN(tst_Datenbankdatei)
#include "tst_datenbankdatei.moc"
