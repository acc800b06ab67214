// General settings: a round trip, an empty table, stored values that are no state
// of their control, a failing write that keeps nothing, and settings.ini created
// with Tablet. The dialog offscreen, open while another workstation (a second
// connection on the same file) saves the options: its OK is refused with the
// message, writes nothing and shows the stored options, and OK then saves.

#include "AdminTestSupport.h"
#include "AllgEinstellungenService.h"
#include "Darstellung.h"
#include "clsSettings.h"
#include "frmAllgEinstellungen.h"
#include "modAllgemein.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace AllgEinstellungen;

class tst_allgeinstellungen : public QObject {
    Q_OBJECT
    // This workstation's clock stands still: its change stamps are not read again by
    // time, only after its own stamps.
    TestClock clock;
    std::unique_ptr<FixtureDb> fx;

    QString ini() const { return modAllgemein::SettingsIniPath(); }
    int zeilen() { return Wert(fx->db(), QStringLiteral("select count(*) from SettingsQD")).toInt(); }
    QString gespeichert(const QString &bez)
    {
        return Wert(fx->db(), QStringLiteral("select [Value] from SettingsQD where Bez=?"), {bez}).toString();
    }
    QStringList optionen()
    {
        return Inhalt(fx->db(), QStringLiteral("select Bez, [Type], [Value] from SettingsQD order by Bez"));
    }
    QString tablet()
    {
        return modAllgemein::GetIniWert(ini(), QStringLiteral("Allgemein"), QStringLiteral("Tablet"),
                                        QStringLiteral("leer"));
    }

private slots:
    void initTestCase() { Darstellung::Einrichten(); }
    void init()
    {
        fx = std::make_unique<FixtureDb>(clockOptions(clock, Fixture::Mode::Bare));
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        for (const QString &k : Schluessel)
            QVERIFY(fx->db().Execute(QStringLiteral("delete from SettingsQD where Bez=?"), {k}));
        fx->dbUpdates()->SetNewUpdate(101);
    }
    void cleanup() { fx.reset(); }

    void leereTabelle()
    {
        const Werte w = Laden(fx->db(), ini());
        for (int v : w.optionen)
            QCOMPARE(v, 0);
        QCOMPARE(w.tablet, 0);
        const int vorher = zeilen();
        QVERIFY(Speichern(fx->db(), *fx->settings(), w, ini()).gespeichert);
        QCOMPARE(zeilen(), vorher + 9);
        QCOMPARE(Wert(fx->db(), QStringLiteral("select count(*) from SettingsQD where [Type]=1 and Bez=?"),
                      {QStringLiteral("Kurztasten")}).toInt(), 1);
    }

    void rundreise()
    {
        Werte w;
        w.optionen = {1, 0, 1, 1, 2, 1, 1, 0, 1};
        w.tablet = 1;
        QVERIFY(Speichern(fx->db(), *fx->settings(), w, ini()).gespeichert);
        QCOMPARE(gespeichert(QStringLiteral("ShowMitarbeiterListeType")), QStringLiteral("1"));
        QCOMPARE(gespeichert(QStringLiteral("IgnorSollStundenFeiertage")), QStringLiteral("2"));
        const Werte r = Laden(fx->db(), ini());
        QCOMPARE(r.optionen, w.optionen);
        QCOMPARE(r.tablet, 1);
        QVERIFY_NO_MESSAGES(*fx);
    }

    void zustaende_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("gruppe");
        QTest::addColumn<int>("zustand");
        QTest::newRow("check 1") << "1" << false << 1;
        QTest::newRow("check greyed") << "2" << false << 2;
        QTest::newRow("check 3") << "3" << false << 0;
        QTest::newRow("check negative") << "-1" << false << 0;
        QTest::newRow("check text") << "ja" << false << 0;
        QTest::newRow("check empty") << "" << false << 0;
        QTest::newRow("check 1,4") << "1,4" << false << 1;
        QTest::newRow("option 1") << "1" << true << 1;
        QTest::newRow("option 2") << "2" << true << 0;
        QTest::newRow("option text") << "x" << true << 0;
    }
    void zustaende()
    {
        QFETCH(QString, wert);
        QFETCH(bool, gruppe);
        QFETCH(int, zustand);
        QCOMPARE(Zustand(wert, gruppe), zustand);
    }

    void ungueltigeWerteLadenWeiter()
    {
        // A list type of "2" and a check box of "7" load as 0; the later options still load.
        fx->settings()->SetSetting(QStringLiteral("ShowMitarbeiterListeType"), 1, QStringLiteral("2"));
        fx->settings()->SetSetting(QStringLiteral("PausenzeitenAutomatisch"), 1, QStringLiteral("7"));
        fx->settings()->SetSetting(QStringLiteral("IgnorSollStundenFeiertage"), 1, QStringLiteral("1"));
        fx->settings()->SetSetting(QStringLiteral("WerkstattmeisterTagesjournal"), 1, QStringLiteral("nein"));
        fx->settings()->SetSetting(QStringLiteral("Kurztasten"), 1, QStringLiteral("1"));
        const Werte w = Laden(fx->db(), ini());
        QCOMPARE(w.optionen, (std::array<int, 9>{0, 0, 0, 0, 1, 0, 1, 0, 0}));
        QVERIFY_NO_MESSAGES(*fx);
    }

    void schreibfehlerStoppt()
    {
        QVERIFY(fx->db().Execute(QStringLiteral("create trigger nein before insert on SettingsQD when "
                                                "new.Bez='IgnorSollStundenFeiertage' begin select raise(abort, 'x'); end")));
        Werte w;
        w.optionen = {1, 1, 1, 1, 1, 1, 1, 1, 1};
        w.tablet = 1;
        const Ergebnis r = Speichern(fx->db(), *fx->settings(), w, ini());
        QVERIFY(!r.gespeichert);
        QVERIFY(!r.veraltet);
        QVERIFY(r.meldung.isEmpty());   // the common error message has been shown
        QVERIFY(!fx->takeMessages().isEmpty());
        // One save, one transaction: the options written before the failing one are gone too.
        QCOMPARE(zeilen(), 0);
        QCOMPARE(Wert(fx->db(), QStringLiteral("select count(*) from SettingsQD where Bez='Flexzeitkontoausblenden'")).toInt(), 0);
        QCOMPARE(modAllgemein::GetIniWert(ini(), QStringLiteral("Allgemein"), QStringLiteral("Tablet"), QStringLiteral("leer")),
                 QStringLiteral("leer"));
    }

    void iniWirdAngelegt()
    {
        QFile::remove(ini());
        QVERIFY(!QFile::exists(ini()));
        Werte w;
        w.tablet = 1;
        QVERIFY(Speichern(fx->db(), *fx->settings(), w, ini()).gespeichert);
        QVERIFY(QFile::exists(ini()));
        QCOMPARE(modAllgemein::GetIniWert(ini(), QStringLiteral("Allgemein"), QStringLiteral("Tablet"), QString()),
                 QStringLiteral("1"));
    }

    // This workstation's copy of the options still lags another workstation's save
    // (its change stamps are read again only every few seconds): the dialog opened
    // now shows the options as stored, and its OK keeps them.
    void dialogZeigtGespeicherteOptionen()
    {
        QVERIFY(Speichern(fx->db(), *fx->settings(), Werte{}, ini()).gespeichert);
        QCOMPARE(fx->settings()->GetSetting(QStringLiteral("Kurztasten")), QStringLiteral("0"));
        {
            AndererArbeitsplatz a(fx->newConnection(), QDate(2024, 3, 5));
            a.Tut([&] { QVERIFY(a.settings->SetSetting(QStringLiteral("Kurztasten"), 1, QStringLiteral("1"))); });
        }
        QCOMPARE(fx->settings()->GetSetting(QStringLiteral("Kurztasten")), QStringLiteral("0"));   // the copy
        MeldungsRekorder rek;
        frmAllgEinstellungen d;
        QVERIFY(d.optKurztasten[1]->isChecked());
        d.cmdOK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(gespeichert(QStringLiteral("Kurztasten")), QStringLiteral("1"));
        QVERIFY(rek.meldungen.isEmpty());
        QVERIFY_NO_MESSAGES(*fx);
    }

    // The dialog is open here with the stored options (all "0", or none stored); the
    // other workstation saves them through its own dialog's rules; then this one
    // ticks "Pausenzeiten automatisch stempeln" and the keypad and presses OK.
    void anderswoGespeichert_data()
    {
        QTest::addColumn<bool>("vorhanden");   // the nine rows exist when the dialog opens
        QTest::addColumn<int>("kurztasten");   // what the other workstation saves; -1: nothing
        QTest::addColumn<bool>("verweigert");
        QTest::newRow("nichts gespeichert") << true << -1 << false;
        QTest::newRow("dieselben Werte gespeichert") << true << 0 << false;
        QTest::newRow("Wert geändert") << true << 1 << true;
        QTest::newRow("Zeilen angelegt") << false << 0 << true;
    }
    void anderswoGespeichert()
    {
        QFETCH(bool, vorhanden);
        QFETCH(int, kurztasten);
        QFETCH(bool, verweigert);
        if (vorhanden)
            QVERIFY(Speichern(fx->db(), *fx->settings(), Werte{}, ini()).gespeichert);
        MeldungsRekorder rek;
        frmAllgEinstellungen d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.optKurztasten[0]->isChecked());

        if (kurztasten >= 0) {
            AndererArbeitsplatz a(fx->newConnection(), QDate(2024, 3, 5));
            a.Tut([&] {
                Datenstand stand;
                Werte w = Laden(*a.db, ini(), &stand);
                w.optionen[6] = kurztasten;
                QVERIFY(Speichern(*a.db, *a.settings, w, ini(), stand).gespeichert);
            });
            QVERIFY(!QTest::currentTestFailed());
        }
        const QStringList vorher = optionen();
        const QString tabletVorher = tablet();

        d.chkPausenzeitenAutomatisch->click();
        d.chkTastatur->click();
        d.cmdOK->click();
        if (!verweigert) {
            QVERIFY2(rek.meldungen.isEmpty(), qPrintable(rek.texte().join('\n')));
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(gespeichert(QStringLiteral("PausenzeitenAutomatisch")), QStringLiteral("1"));
            QCOMPARE(tablet(), QStringLiteral("1"));
            QVERIFY_NO_MESSAGES(*fx);
            return;
        }
        QCOMPARE(rek.texte(), QStringList{QStringLiteral(
                                  "Der Datensatz „allgemeine Einstellungen“ wurde inzwischen an einem anderen "
                                  "Arbeitsplatz geändert. Ihre Änderungen wurden nicht gespeichert; angezeigt wird "
                                  "jetzt der gespeicherte Stand.")});
        QCOMPARE(rek.meldungen.at(0).icon, QMessageBox::Warning);
        // Nothing written, neither the options nor the workstation's keypad.
        QCOMPARE(optionen(), vorher);
        QCOMPARE(tablet(), tabletVorher);
        // Still open, with the options as stored now.
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), 0);
        QCOMPARE(d.optKurztasten[1]->isChecked(), kurztasten == 1);
        QVERIFY(!d.chkPausenzeitenAutomatisch->isChecked());
        QVERIFY(!d.chkTastatur->isChecked());
        // Enter once more saves nothing: the options shown are not the user's choice.
        QTest::keyClick(&d, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), 0);
        QCOMPARE(rek.meldungen.size(), 1);
        QCOMPARE(optionen(), vorher);

        // OK again saves: the dialog compares with what it now shows, and a choice
        // made the OK the default button again.
        d.chkPausenzeitenAutomatisch->click();
        QVERIFY(d.cmdOK->isDefault());
        d.cmdOK->click();
        QCOMPARE(rek.meldungen.size(), 1);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(gespeichert(QStringLiteral("PausenzeitenAutomatisch")), QStringLiteral("1"));
        QCOMPARE(gespeichert(QStringLiteral("Kurztasten")), QString::number(kurztasten));
        QVERIFY_NO_MESSAGES(*fx);
    }
};

QTEST_MAIN(tst_allgeinstellungen)
#include "tst_allgeinstellungen.moc"
