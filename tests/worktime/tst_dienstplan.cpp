// The roster service on a two-team fixture: who is listed, missing models, day
// plans, absence marks, holiday headers, editor lists, a week model's days, and
// the week writer behind saving and copying (one transaction).

#include "Dienstplan.h"
#include "DienstplanTestdaten.h"
#include "clsAusfallgruende.h"
#include "clsFeiertage.h"

#include <QtTest>

using namespace Dienstplandaten;

namespace {

struct Umgebung {
    TestClock clock;
    std::unique_ptr<FixtureDb> fx;
    std::unique_ptr<clsFeiertage> feiertage;
    std::unique_ptr<clsAusfallgruende> gruende;
    std::unique_ptr<DienstplanService> service;

    bool aufbauen()
    {
        fx = std::make_unique<FixtureDb>(clockOptions(clock, Fixture::Mode::Bare));
        if (!fx->ok() || !Anlegen(fx->db()))
            return false;
        feiertage = std::make_unique<clsFeiertage>(fx->db(), *fx->dbUpdates());
        gruende = std::make_unique<clsAusfallgruende>(fx->db(), *fx->dbUpdates());
        service = std::make_unique<DienstplanService>(fx->db(), feiertage.get(), gruende.get());
        return true;
    }
    ~Umgebung()
    {
        service.reset();
        gruende.reset();
        feiertage.reset();
        fx.reset();
    }
};

QList<int> ids(const DienstplanWoche &w)
{
    QList<int> l;
    for (const auto &z : w.zeilen)
        l << z.mitarbeiterID;
    return l;
}

const DienstplanZeile *zeile(const DienstplanWoche &w, int id)
{
    for (const auto &z : w.zeilen)
        if (z.mitarbeiterID == id)
            return &z;
    return nullptr;
}

QList<DienstplanEintrag> ausWoche(const DienstplanWoche &w)
{
    QList<DienstplanEintrag> l;
    for (const auto &z : w.zeilen)
        l << DienstplanEintrag{z.mitarbeiterID, z.wazID, z.tazID};
    return l;
}

} // namespace

class tst_dienstplan : public QObject {
    Q_OBJECT

private slots:
    void werGelistetWird_data()
    {
        QTest::addColumn<int>("team");
        QTest::addColumn<QList<int>>("erwartet");
        // Null surname first (reads as ""), then by surname and first name; Sunday
        // starters and Monday leavers are in; no start, no end and no team (for a
        // single team) are out.
        QTest::newRow("all teams") << 0 << QList<int>{10, 1, 3, 4, 5, 9, 2};
        QTest::newRow("Mechanik") << 1 << QList<int>{1, 4, 2};
        QTest::newRow("Karosserie") << 2 << QList<int>{10, 3, 5};
        QTest::newRow("team without employees") << 7 << QList<int>{};
    }
    void werGelistetWird()
    {
        QFETCH(int, team);
        QFETCH(QList<int>, erwartet);
        Umgebung u;
        QVERIFY(u.aufbauen());
        DienstplanWoche w;
        QVERIFY(u.service->LadeWoche(KW, Jahr, team, w));
        QCOMPARE(ids(w), erwartet);
        QCOMPARE(w.montag, Montag());
        QCOMPARE(w.sonntag, QDate(2024, 3, 31));
        QVERIFY_NO_MESSAGES(*u.fx);
    }

    void zeilenInhalt()
    {
        Umgebung u;
        QVERIFY(u.aufbauen());
        DienstplanWoche w;
        QVERIFY(u.service->LadeWoche(KW, Jahr, 0, w));
        const DienstplanZeile *adler = zeile(w, 1);
        QVERIFY(adler);
        QCOMPARE(adler->name, QStringLiteral("Adler, Anna"));
        QCOMPARE(adler->wazBez, QStringLiteral("Normalwoche"));
        QCOMPARE(adler->wazID, 1);
        QCOMPARE(adler->tazBez, (std::array<QString, 7>{"Normal", "Normal", "Normal", "Normal", "kurz", "", ""}));
        QCOMPARE(adler->tazID, (std::array<int, 7>{1, 1, 1, 1, 2, 0, 0}));
        QCOMPARE(zeile(w, 2)->name, QStringLiteral("Zimmer"));
        QCOMPARE(zeile(w, 2)->tazID[5], 2);
        QCOMPARE(zeile(w, 2)->wazID, 0);
        QCOMPARE(zeile(w, 10)->name, QStringLiteral(", Ida"));
        // Missing week model and day model keep their ids with empty names.
        const DienstplanZeile *becker = zeile(w, 3);
        QCOMPARE(becker->wazID, 77);
        QCOMPARE(becker->wazBez, QString());
        QCOMPARE(becker->tazID[0], 99);
        QCOMPARE(becker->tazBez[0], QString());
        QVERIFY_NO_MESSAGES(*u.fx);
    }

    void ausfallMarken()
    {
        Umgebung u;
        QVERIFY(u.aufbauen());
        DienstplanWoche w;
        QVERIFY(u.service->LadeWoche(KW, Jahr, 0, w));
        const DienstplanZeile *adler = zeile(w, 1);
        QCOMPARE(adler->ausfall[0].text, QString());
        // Whole days in the reason's colour.
        QCOMPARE(adler->ausfall[1].text, QStringLiteral("Ausfall vom 26.03.2024 bis 27.03.2024 Grund: Urlaub"));
        QCOMPARE(adler->ausfall[1].farbe, 0x50B000);
        QVERIFY(adler->ausfall[1].ganz);
        // A second absence on a day: joined by ", ", marked red, the later mark wins.
        QCOMPARE(adler->ausfall[2].text,
                 QStringLiteral("Ausfall vom 26.03.2024 bis 27.03.2024 Grund: Urlaub, "
                                "Ausfall am 27.03.2024 von 10:00 Uhr - 12:00 Uhr Grund: Arzt"));
        QCOMPARE(adler->ausfall[2].farbe, 255);
        QVERIFY(!adler->ausfall[2].ganz);
        const DienstplanZeile *becker = zeile(w, 3);
        // One time alone counts as whole days.
        QCOMPARE(becker->ausfall[0].text, QStringLiteral("Ausfall vom 25.03.2024 bis 25.03.2024 Grund: Urlaub"));
        QVERIFY(becker->ausfall[0].ganz);
        // A partial day in the reason's colour.
        QCOMPARE(becker->ausfall[3].text, QStringLiteral("Ausfall am 28.03.2024 von 08:00 Uhr - 10:30 Uhr Grund: Krankheit"));
        QCOMPARE(becker->ausfall[3].farbe, 0xC80000);
        QVERIFY(!becker->ausfall[3].ganz);
        // An absence reaching into the week from before.
        QCOMPARE(zeile(w, 5)->ausfall[0].farbe, 0xC80000);
        QCOMPARE(zeile(w, 5)->ausfall[1].text, QString());
        // The unknown reason alone is red.
        QCOMPARE(zeile(w, 2)->ausfall[0].text, QString());
        QVERIFY_NO_MESSAGES(*u.fx);
    }

    void feiertagsKoepfe()
    {
        Umgebung u;
        QVERIFY(u.aufbauen());
        DienstplanWoche w;
        QVERIFY(u.service->LadeWoche(KW, Jahr, 0, w));
        QCOMPARE(w.tage[0].toolTip(), QStringLiteral("25.03.2024"));
        QCOMPARE(w.tage[0].feiertag, QString());
        const QString karfreitag = u.feiertage->IsFeiertag(QDate(2024, 3, 29));
        QVERIFY(!karfreitag.isEmpty());
        QCOMPARE(w.tage[4].feiertag, karfreitag);
        QCOMPARE(w.tage[4].toolTip(), QStringLiteral("29.03.2024 - ") + karfreitag);
    }

    void editorListenUndExpansion()
    {
        Umgebung u;
        QVERIFY(u.aufbauen());
        DienstplanWoche w;
        QVERIFY(u.service->LadeWoche(KW, Jahr, 0, w));
        QStringList waz, taz;
        for (const auto &m : u.service->WazListe())
            waz << QStringLiteral("%1=%2").arg(m.bez).arg(m.id);
        for (const auto &m : u.service->TazListe())
            taz << QStringLiteral("%1=%2").arg(m.bez).arg(m.id);
        // Overlapping the week, by name without regard to case; nulls out.
        QCOMPARE(waz, (QStringList{"<< leer >>=0", "Lückenwoche=3", "Normalwoche=1"}));
        QCOMPARE(taz, (QStringList{"<< leer >>=0", "Bis Montag=6", "kurz=2", "Normal=1"}));

        std::array<QString, 7> bez;
        std::array<int, 7> id{};
        u.service->Expandiere(1, bez, id);
        QCOMPARE(id, (std::array<int, 7>{1, 1, 1, 1, 2, 0, 0}));
        QCOMPARE(bez[4], QStringLiteral("kurz"));
        // A missing day model stays empty.
        u.service->Expandiere(3, bez, id);
        QCOMPARE(id, (std::array<int, 7>{0, 1, 0, 0, 0, 0, 0}));
        u.service->Expandiere(42, bez, id);
        QCOMPARE(id, (std::array<int, 7>{}));
    }

    void speichern_data()
    {
        QTest::addColumn<int>("wazID");
        QTest::addColumn<QList<int>>("tage");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("emptied row") << 0 << QList<int>{0, 0, 0, 0, 0, 0, 0} << "14/2024:1 01.04.24:1";
        QTest::newRow("one emptied day") << 1 << QList<int>{1, 1, 0, 1, 2, 0, 0}
                                         << "13/2024:1 14/2024:1 25.03.24:1 26.03.24:1 28.03.24:1 29.03.24:2 01.04.24:1";
        QTest::newRow("no week model") << 0 << QList<int>{2, 0, 0, 0, 0, 0, 6}
                                       << "14/2024:1 25.03.24:2 31.03.24:6 01.04.24:1";
    }
    void speichern()
    {
        QFETCH(int, wazID);
        QFETCH(QList<int>, tage);
        QFETCH(QString, erwartet);
        Umgebung u;
        QVERIFY(u.aufbauen());
        QVERIFY(alterStempel(u.fx->db()));
        DienstplanWoche w;
        QVERIFY(u.service->LadeWoche(KW, Jahr, 1, w));
        const QString zimmer = plan(u.fx->db(), 2), becker = plan(u.fx->db(), 3);
        QList<DienstplanEintrag> e = ausWoche(w);
        QCOMPARE(e.first().mitarbeiterID, 1);
        e.first().wazID = wazID;
        for (int i = 0; i < 7; ++i)
            e.first().tazID[i] = tage.at(i);
        QVERIFY(u.service->Speichern(KW, Jahr, w.montag, e, u.fx->dbUpdates()));
        QCOMPARE(plan(u.fx->db(), 1), erwartet);
        // Unchanged rows are rewritten as they were; another team is untouched.
        QCOMPARE(plan(u.fx->db(), 2), zimmer);
        QCOMPARE(plan(u.fx->db(), 3), becker);
        QCOMPARE(stempel2(u.fx->db()), u.clock.now);
        QVERIFY_NO_MESSAGES(*u.fx);
    }

    // The window's save against the week as loaded writes only the changed cells
    // of the changed rows; what is stored is what the whole rewrite stores, and the
    // loaded week is the saved one afterwards, so saving it again writes nothing.
    void speichernGegenGeladeneWoche_data() { speichern_data(); }
    void speichernGegenGeladeneWoche()
    {
        QFETCH(int, wazID);
        QFETCH(QList<int>, tage);
        QFETCH(QString, erwartet);
        Umgebung u;
        QVERIFY(u.aufbauen());
        QVERIFY(alterStempel(u.fx->db()));
        DienstplanWoche w;
        QVERIFY(u.service->LadeWoche(KW, Jahr, 1, w));
        const QString zimmer = plan(u.fx->db(), 2), becker = plan(u.fx->db(), 3);
        QList<DienstplanEintrag> e = ausWoche(w);
        e.first().wazID = wazID;
        for (int i = 0; i < 7; ++i)
            e.first().tazID[i] = tage.at(i);
        QString m;
        QCOMPARE(u.service->Speichern(w, e, u.fx->dbUpdates(), m), DienstplanService::Ergebnis::Gespeichert);
        QCOMPARE(m, QString());
        QCOMPARE(plan(u.fx->db(), 1), erwartet);
        QCOMPARE(plan(u.fx->db(), 2), zimmer);
        QCOMPARE(plan(u.fx->db(), 3), becker);
        QCOMPARE(stempel2(u.fx->db()), u.clock.now);
        QCOMPARE(w.zeilen.first().wazID, wazID);
        QCOMPARE(w.zeilen.first().tazID[2], tage.at(2));
        // Nothing differs from the loaded week now: nothing is written, not even
        // a row a trigger would refuse.
        QVERIFY(u.fx->db().Execute("create trigger kaputt before insert on MitarbeiterTaz "
                                   "begin select raise(abort, 'kaputt'); end"));
        QCOMPARE(u.service->Speichern(w, e, u.fx->dbUpdates(), m), DienstplanService::Ergebnis::Gespeichert);
        QCOMPARE(plan(u.fx->db(), 1), erwartet);
        QVERIFY_NO_MESSAGES(*u.fx);
    }

    void unveraendertNeuGeschrieben()
    {
        Umgebung u;
        QVERIFY(u.aufbauen());
        QVERIFY(alterStempel(u.fx->db()));
        DienstplanWoche w;
        QVERIFY(u.service->LadeWoche(KW, Jahr, 0, w));
        QStringList vorher;
        for (int id : ids(w))
            vorher << plan(u.fx->db(), id);
        QVERIFY(u.service->Speichern(KW, Jahr, w.montag, ausWoche(w), u.fx->dbUpdates()));
        QStringList nachher;
        for (int id : ids(w))
            nachher << plan(u.fx->db(), id);
        // The missing week model (77) and day model (99) are kept.
        QCOMPARE(nachher, vorher);
        QVERIFY(nachher.at(2).contains(QStringLiteral("13/2024:77")));
        QCOMPARE(stempel2(u.fx->db()), u.clock.now);
        QCOMPARE(zeilen(u.fx->db(), "select count(*) from MitarbeiterTaz where M_ID=1 and Datum>=#2024/03/25# and Datum<=#2024/03/31#"), 5);
    }

    void kopierenAufWoche53()
    {
        Umgebung u;
        QVERIFY(u.aufbauen());
        QVERIFY(alterStempel(u.fx->db()));
        DienstplanWoche w;
        QVERIFY(u.service->LadeWoche(KW, Jahr, 1, w));
        QVERIFY(u.service->Kopieren(53, 2024, ausWoche(w), u.fx->dbUpdates()));
        // Week 53 of 2024 is 30.12.2024 to 05.01.2025 (week 1 of 2025).
        QCOMPARE(zeilen(u.fx->db(), "select count(*) from MitarbeiterWaz where M_ID=1 and KW=53 and Jahr=2024"), 1);
        QCOMPARE(zeilen(u.fx->db(), "select count(*) from MitarbeiterTaz where M_ID=1 and Datum>=#2024/12/30# and Datum<=#2025/01/05#"), 5);
        QCOMPARE(zeilen(u.fx->db(), "select TazID from MitarbeiterTaz where M_ID=1 and Datum=#2025/01/03#"), 2);
        QCOMPARE(zeilen(u.fx->db(), "select TazID from MitarbeiterTaz where M_ID=2 and Datum=#2025/01/04#"), 2);
        // The copy stamps area 2 like a save, so cached plans of the target reload.
        QCOMPARE(stempel2(u.fx->db()), u.clock.now);
        // Nothing happens without a target.
        QVERIFY(!u.service->Kopieren(0, 2024, ausWoche(w), u.fx->dbUpdates()));
        QVERIFY(!u.service->Kopieren(1, 0, ausWoche(w), u.fx->dbUpdates()));
        QVERIFY_NO_MESSAGES(*u.fx);
    }

    // A trigger refuses the third employee's day rows: nothing changes, no stamp.
    void fehlerBeimDritten_data()
    {
        QTest::addColumn<bool>("kopie");
        QTest::newRow("save") << false;
        QTest::newRow("copy") << true;
    }
    void fehlerBeimDritten()
    {
        QFETCH(bool, kopie);
        Umgebung u;
        QVERIFY(u.aufbauen());
        QVERIFY(alterStempel(u.fx->db()));
        DienstplanWoche w;
        QVERIFY(u.service->LadeWoche(KW, Jahr, 0, w));
        QCOMPARE(w.zeilen.at(2).mitarbeiterID, 3);
        QStringList vorher;
        for (int id : ids(w))
            vorher << plan(u.fx->db(), id);
        QVERIFY(u.fx->db().Execute("create trigger kaputt before insert on MitarbeiterTaz when new.M_ID = 3 "
                                   "begin select raise(abort, 'kaputt'); end"));
        QList<DienstplanEintrag> e = ausWoche(w);
        for (auto &x : e)
            x.tazID = {2, 2, 2, 2, 2, 2, 2};
        const bool ok = kopie ? u.service->Kopieren(KW, Jahr, e, u.fx->dbUpdates())
                              : u.service->Speichern(KW, Jahr, w.montag, e, u.fx->dbUpdates());
        QVERIFY(!ok);
        QCOMPARE(u.fx->takeMessages().size(), 1);
        QStringList nachher;
        for (int id : ids(w))
            nachher << plan(u.fx->db(), id);
        QCOMPARE(nachher, vorher);
        QCOMPARE(stempel2(u.fx->db()), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    }
};

QTEST_MAIN(tst_dienstplan)
#include "tst_dienstplan.moc"
