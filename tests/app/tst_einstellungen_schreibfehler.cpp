// Every window that stores a setting in settings.ini, when settings.ini cannot be
// written (a folder of that name, or a program folder below a regular file): the
// window says so in German, naming the file by its full path, stays open, and
// nothing is stored anywhere, neither in the database nor in the database object.
// The database choice asks for no restart and does not end the program.

#include "Erstanmeldung.h"
#include "FixtureDb.h"
#include "Meldungsboxen.h"
#include "Recordset.h"
#include "clsData.h"
#include "clsSettings.h"
#include "frmAdminKennwort.h"
#include "frmAllgEinstellungen.h"
#include "frmDatenbankWaehlen_Access.h"
#include "frmDatenbankWaehlen_SQLServer.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// What the windows say, spelt out here, so that a changed wording shows.
QString nichtGeschrieben(const QString &ini)
{
    return QStringLiteral("Die Einstellungsdatei „") + ini
        + QStringLiteral("“ konnte nicht geschrieben werden. Die Einstellungen wurden nicht gespeichert.");
}

} // namespace

class tst_einstellungen_schreibfehler : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureDb> fx;
    QStringList boxen;
    modMeldungen::MsgBoxHandler alterHandler;
    int enden = 0;

    // The SettingsQD rows as they stand.
    QStringList einstellungen()
    {
        QStringList zeilen;
        Recordset rs;
        if (!fx->db().GetQueryRecordset(QStringLiteral("select Bez, [Value] from SettingsQD order by Bez"), rs))
            return {QStringLiteral("<nicht lesbar>")};
        for (int i = 0; i < rs.recordCount(); ++i)
            zeilen << rs.valueAt(i, QStringLiteral("Bez")).toString() + QLatin1Char('=')
                    + rs.valueAt(i, QStringLiteral("Value")).toString();
        return zeilen;
    }

    // Makes settings.ini unwritable the given way; returns its path as the program
    // sees it.
    QString unbeschreibbar(const QString &art)
    {
        const QDir d(fx->folder());
        if (art == QLatin1String("Ordner")) {
            QFile::remove(fx->iniFile());
            d.mkdir(QStringLiteral("settings.ini"));
        } else {
            QFile f(d.filePath(QStringLiteral("programm")));
            f.open(QIODevice::WriteOnly);
            modAllgemein::SetProgramFolder(d.filePath(QStringLiteral("programm/ordner")));
        }
        return modAllgemein::SettingsIniPath();
    }

private slots:
    void init()
    {
        // A scheduling database without employees, set up by the program.
        fx = std::make_unique<FixtureDb>(Fixture::Mode::Bare);
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        boxen.clear();
        alterHandler = Meldungsboxen::Aufzeichnen(boxen);
        enden = 0;
        modMeldungen::SetEndeHandler([this] { ++enden; });
        modMeldungen::ResetEndeAngefordert();
        frmDatenbankWaehlen_SQLServer::SetDatenbankLeser(
            [](const QString &, bool, const QString &, const QString &, int, bool *ok) {
                *ok = true;
                return QStringList{QStringLiteral("master"), QStringLiteral("Planung")};
            });
    }
    void cleanup()
    {
        frmDatenbankWaehlen_SQLServer::SetDatenbankLeser({});
        modMeldungen::SetEndeHandler({});
        modMeldungen::ResetEndeAngefordert();
        modMeldungen::SetMsgBoxHandler(alterHandler);
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
        fx.reset();
    }

    void fensterBleibtOffen_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("art");
        for (const char *fenster : {"Datenbank wählen", "Datenbankeinstellungen", "Erste Anmeldung",
                                    "allgemeine Einstellungen"}) {
            QTest::addRow("%s, settings.ini is a folder", fenster) << QString::fromUtf8(fenster) << "Ordner";
            QTest::addRow("%s, program folder below a file", fenster) << QString::fromUtf8(fenster) << "unter Datei";
        }
    }
    void fensterBleibtOffen()
    {
        QFETCH(QString, fenster);
        QFETCH(QString, art);
        const QStringList zeilenVorher = einstellungen();

        std::unique_ptr<QDialog> dlg;
        QPushButton *ok = nullptr;
        // The database object the database dialogs work on, and what it holds.
        clsData server;
        clsData &db = fenster == QLatin1String("Datenbankeinstellungen") ? server : fx->db();
        if (&db == &server) {
            server.setDatenbankArt(2);
            server.setServerName(QStringLiteral("alt"));
            server.setDatenbank(QStringLiteral("Alt"));
        }
        const QStringList werteVorher{db.Datenbank(), db.ServerName(), db.UserName(), db.Passwort()};

        const QString ini = unbeschreibbar(art);
        QVERIFY(!QFileInfo(ini).isFile());
        if (fenster == QStringLiteral("Datenbank wählen")) {
            auto *a = new frmDatenbankWaehlen_Access(db);
            a->txtDatei->setText(fx->dbFile());   // an existing file: the choice itself is good
            ok = a->cmdOK;
            dlg.reset(a);
        } else if (fenster == QLatin1String("Datenbankeinstellungen")) {
            auto *s = new frmDatenbankWaehlen_SQLServer(db);
            s->txtServername->setText(QStringLiteral("srv"));
            s->optVerbindungsart[1]->click();
            s->txtLogin->setText(QStringLiteral("planer"));
            s->txtPasswort->setText(QStringLiteral("geheim"));
            s->cbDatenbank->setEditText(QStringLiteral("Planung"));
            ok = s->cmdOK;
            dlg.reset(s);
        } else if (fenster == QLatin1String("Erste Anmeldung")) {
            auto *k = new frmAdminKennwort;
            k->txtKennwort->setText(QStringLiteral("Werkstatt1"));
            k->txtWiederholung->setText(QStringLiteral("Werkstatt1"));
            ok = k->cmdOK;
            dlg.reset(k);
        } else {
            auto *e = new frmAllgEinstellungen;
            e->chkTastatur->setChecked(true);
            e->chkPausenzeitenAutomatisch->setChecked(true);
            e->optKurztasten[1]->setChecked(true);
            ok = e->cmdOK;
            dlg.reset(e);
        }
        QCOMPARE(dlg->windowTitle(), fenster);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        ok->click();

        QCOMPARE(boxen, QStringList{nichtGeschrieben(ini)});
        QVERIFY(QFileInfo(ini).isAbsolute());
        QVERIFY2(dlg->isVisible(), "the window closed although nothing was stored");
        QCOMPARE(dlg->result(), 0);
        QCOMPARE(enden, 0);
        QVERIFY(!modMeldungen::EndeAngefordert());

        // Nothing stored anywhere.
        QVERIFY(!QFileInfo(ini).isFile());
        QCOMPARE((QStringList{db.Datenbank(), db.ServerName(), db.UserName(), db.Passwort()}), werteVorher);
        QCOMPARE(einstellungen(), zeilenVorher);
        QCOMPARE(Erstanmeldung::AdminKennwort(), QString());
    }
};

QTEST_MAIN(tst_einstellungen_schreibfehler)
#include "tst_einstellungen_schreibfehler.moc"
