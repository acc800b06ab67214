// General settings without the dialog: a round trip, an empty table, stored values
// that are no state of their control, a failing write that stops before Tablet,
// and settings.ini created with Tablet.

#include "AdminTestSupport.h"
#include "AllgEinstellungenService.h"
#include "clsSettings.h"
#include "modAllgemein.h"

#include <QFile>
#include <QtTest>

using namespace AllgEinstellungen;

class tst_allgeinstellungen : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> fx;

    QString ini() const { return modAllgemein::SettingsIniPath(); }
    int zeilen() { return Wert(fx->db(), QStringLiteral("select count(*) from SettingsQD")).toInt(); }
    QString gespeichert(const QString &bez)
    {
        return Wert(fx->db(), QStringLiteral("select [Value] from SettingsQD where Bez=?"), {bez}).toString();
    }

private slots:
    void init()
    {
        fx = std::make_unique<FixtureDb>(Fixture::Mode::Bare);
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        for (const QString &k : Schluessel)
            QVERIFY(fx->db().Execute(QStringLiteral("delete from SettingsQD where Bez=?"), {k}));
        fx->dbUpdates()->SetNewUpdate(101);
    }
    void cleanup() { fx.reset(); }

    void leereTabelle()
    {
        const Werte w = Laden(*fx->settings(), ini());
        for (int v : w.optionen)
            QCOMPARE(v, 0);
        QCOMPARE(w.tablet, 0);
        const int vorher = zeilen();
        QVERIFY(Speichern(*fx->settings(), w, ini()));
        QCOMPARE(zeilen(), vorher + 9);
        QCOMPARE(Wert(fx->db(), QStringLiteral("select count(*) from SettingsQD where [Type]=1 and Bez=?"),
                      {QStringLiteral("Kurztasten")}).toInt(), 1);
    }

    void rundreise()
    {
        Werte w;
        w.optionen = {1, 0, 1, 1, 2, 1, 1, 0, 1};
        w.tablet = 1;
        QVERIFY(Speichern(*fx->settings(), w, ini()));
        QCOMPARE(gespeichert(QStringLiteral("ShowMitarbeiterListeType")), QStringLiteral("1"));
        QCOMPARE(gespeichert(QStringLiteral("IgnorSollStundenFeiertage")), QStringLiteral("2"));
        const Werte r = Laden(*fx->settings(), ini());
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
        const Werte w = Laden(*fx->settings(), ini());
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
        QVERIFY(!Speichern(*fx->settings(), w, ini()));
        QVERIFY(!fx->takeMessages().isEmpty());
        QCOMPARE(gespeichert(QStringLiteral("ShowMitarbeiterListeType")), QStringLiteral("1"));   // written before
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
        QVERIFY(Speichern(*fx->settings(), w, ini()));
        QVERIFY(QFile::exists(ini()));
        QCOMPARE(modAllgemein::GetIniWert(ini(), QStringLiteral("Allgemein"), QStringLiteral("Tablet"), QString()),
                 QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(tst_allgeinstellungen)
#include "tst_allgeinstellungen.moc"
