// Week models: checks, weekday rows (placeholders get none), re-saving, one
// transaction for the model and its weekdays, loading and the list fill.

#include "ArbeitszeitListen.h"
#include "ListFill.h"
#include "Wochenarbeitszeiten.h"
#include "WorktimeTestSupport.h"

#include <QTreeWidget>
#include <QtTest>

namespace {

// taz holds one TazID per weekday, with index 0 to 6 as stored in Waz_Taz.Wochentag. 0 is the
// placeholder, so {} means no model on any day.
WazEingabe eingabe(const QString &bez, std::array<int, 7> taz, const QString &gVon = "01.01.2024",
                   const QString &gBis = QString())
{
    WazEingabe e;
    e.Bezeichnung = bez;
    e.TazID = taz;
    e.GVon = gVon;
    e.GBis = gBis;
    return e;
}

// Renders the weekday rows of one week model as "Wochentag:TazID" in weekday order. It returns an
// empty string when there are no rows and "?" when the query fails.
QString tage(clsData &db, int wazID)
{
    Recordset rs;
    if (!db.GetQueryRecordset(QStringLiteral("select Wochentag, TazID from Waz_Taz where WazID=%1 order by Wochentag").arg(wazID), rs))
        return QStringLiteral("?");
    QStringList l;
    for (int r = 0; r < rs.recordCount(); ++r)
        l << QStringLiteral("%1:%2").arg(rs.valueAt(r, 0).toInt()).arg(rs.valueAt(r, 1).toInt());
    return l.join(QLatin1Char(' '));
}

} // namespace

class tst_wochenarbeitszeiten : public QObject {
    Q_OBJECT

private slots:
    void pruefung_data()
    {
        QTest::addColumn<WazEingabe>("e");
        QTest::addColumn<QString>("meldung");
        // A name made only of blanks counts as empty.
        QTest::newRow("name empty") << eingabe(" ", {}) << "Bitte geben Sie eine Bezeichnung ein.";
        QTest::newRow("name 51") << eingabe(QString(51, 'W'), {}) << "Die Bezeichnung darf höchstens 50 Zeichen lang sein.";
        QTest::newRow("from missing") << eingabe("Woche", {}, "")
                                      << "Bitte geben Sie ein, ab wann diese Wochenarbeitszeit gültig ist.";
        QTest::newRow("from no date") << eingabe("Woche", {}, "1.13.2024")
                                      << "Bitte geben Sie ein, ab wann diese Wochenarbeitszeit gültig ist.";
        QTest::newRow("to no date") << eingabe("Woche", {}, "01.01.2024", "morgen")
                                    << "Bitte geben Sie ein gültiges Datum im Feld 'Gültig bis' ein.";
    }
    void pruefung()
    {
        QFETCH(WazEingabe, e);
        QFETCH(QString, meldung);
        TestClock clock;
        FixtureDb fx(clockOptions(clock));
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        WochenarbeitszeitService service(fx.db());
        int key = 0;
        QString m;
        const auto r = service.Speichern(e, key, m);
        if (meldung.isEmpty()) {
            QCOMPARE(r, WochenarbeitszeitService::Ergebnis::Gespeichert);
            return;
        }
        QCOMPARE(r, WochenarbeitszeitService::Ergebnis::Eingabefehler);
        QCOMPARE(m, meldung);
        QCOMPARE(key, 0);
        // A refused input writes nothing to either table.
        QCOMPARE(zeilen(fx.db(), "select count(*) from Wochenarbeitszeiten"), 0);
        QCOMPARE(zeilen(fx.db(), "select count(*) from Waz_Taz"), 0);
        QVERIFY_NO_MESSAGES(fx);
    }

    void speichernUndNeuSchreiben()
    {
        TestClock clock;
        FixtureDb fx(clockOptions(clock));
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        WochenarbeitszeitService service(fx.db());
        int key = 0;
        QString m;
        QCOMPARE(service.Speichern(eingabe(" Normalwoche ", {1, 1, 1, 1, 2, 0, 0}), key, m),
                 WochenarbeitszeitService::Ergebnis::Gespeichert);
        QCOMPARE(key, 1);
        // Weekdays 5 and 6 hold the placeholder 0 and get no row, so only five rows exist.
        QCOMPARE(tage(fx.db(), 1), QStringLiteral("0:1 1:1 2:1 3:1 4:2"));
        QCOMPARE(gespeichert(fx.db(), "select Bez from Wochenarbeitszeiten where WazID=1"), QStringLiteral("Normalwoche"));
        QCOMPARE(gespeichert(fx.db(), "select Bis from Wochenarbeitszeiten where WazID=1"),
                 QStringLiteral("2200-01-01 00:00:00"));
        // Saving again rewrites the weekdays: Friday back to the placeholder loses its row.
        QCOMPARE(service.Speichern(eingabe("Normalwoche", {1, 1, 1, 3, 0, 0, 0}, "01.01.2024", "31.12.2024"), key, m),
                 WochenarbeitszeitService::Ergebnis::Gespeichert);
        QCOMPARE(key, 1);
        QCOMPARE(tage(fx.db(), 1), QStringLiteral("0:1 1:1 2:1 3:3"));
        QCOMPARE(gespeichert(fx.db(), "select Bis from Wochenarbeitszeiten where WazID=1"),
                 QStringLiteral("2024-12-31 00:00:00"));
        // All weekdays on the placeholder: no rows at all.
        int zwei = 0;
        QCOMPARE(service.Speichern(eingabe("Frei", {}), zwei, m), WochenarbeitszeitService::Ergebnis::Gespeichert);
        QCOMPARE(zwei, 2);
        QCOMPARE(tage(fx.db(), 2), QString());
        // Four rows remain, all belonging to model 1. The second save replaced its five old rows
        // instead of adding to them, and model 2 has none.
        QCOMPARE(zeilen(fx.db(), "select count(*) from Waz_Taz"), 4);

        WazEingabe l;
        QVERIFY(service.Laden(1, l));
        QCOMPARE(l.Bezeichnung, QStringLiteral("Normalwoche"));
        QCOMPARE(l.GVon, QStringLiteral("01.01.2024"));
        QCOMPARE(l.GBis, QStringLiteral("31.12.2024"));
        // Weekdays without a row load back as 0, so the array matches the one that was saved.
        QCOMPARE(l.TazID, (std::array<int, 7>{1, 1, 1, 3, 0, 0, 0}));
        QVERIFY(service.Laden(2, l));
        QCOMPARE(l.GBis, QString());
        // Laden returns false for an id that has no model.
        QVERIFY(!service.Laden(9, l));
        QVERIFY_NO_MESSAGES(fx);
    }

    // A trigger fails the third weekday row: the old model and its weekdays stay
    // whole, and a new model's key stays 0.
    void fehlerMittendrin()
    {
        TestClock clock;
        FixtureDb fx(clockOptions(clock));
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        WochenarbeitszeitService service(fx.db());
        int key = 0;
        QString m;
        QCOMPARE(service.Speichern(eingabe("Alt", {1, 1, 1, 1, 1, 0, 0}), key, m),
                 WochenarbeitszeitService::Ergebnis::Gespeichert);
        // The trigger aborts any insert of weekday 2. Since rows are written per weekday, the save
        // fails at the third weekday row.
        QVERIFY(fx.db().Execute("create trigger kaputt before insert on Waz_Taz when new.Wochentag = 2 "
                                "begin select raise(abort, 'kaputt'); end"));
        // Re-saving model 1 fails partway through. The checks below show that the new name, the
        // new start date and the rewritten weekdays were all undone together.
        QCOMPARE(service.Speichern(eingabe("Neu", {2, 2, 2, 2, 2, 2, 2}, "01.06.2024"), key, m),
                 WochenarbeitszeitService::Ergebnis::Fehler);
        // takeMessages hands over the one error message and empties the list, so the final
        // QVERIFY_NO_MESSAGES sees nothing left over.
        QCOMPARE(fx.takeMessages().size(), 1);
        QCOMPARE(key, 1);
        QCOMPARE(gespeichert(fx.db(), "select Bez from Wochenarbeitszeiten where WazID=1"), QStringLiteral("Alt"));
        QCOMPARE(gespeichert(fx.db(), "select Von from Wochenarbeitszeiten where WazID=1"),
                 QStringLiteral("2024-01-01 00:00:00"));
        QCOMPARE(tage(fx.db(), 1), QStringLiteral("0:1 1:1 2:1 3:1 4:1"));

        int neu = 0;
        QCOMPARE(service.Speichern(eingabe("Ganz neu", {3, 3, 3, 0, 0, 0, 0}), neu, m),
                 WochenarbeitszeitService::Ergebnis::Fehler);
        QCOMPARE(fx.takeMessages().size(), 1);
        // A new model that fails leaves its key at 0 and no model row behind. Wochenarbeitszeiten
        // still holds only model 1.
        QCOMPARE(neu, 0);
        QCOMPARE(zeilen(fx.db(), "select count(*) from Wochenarbeitszeiten"), 1);
        QVERIFY(fx.db().Execute("drop trigger kaputt"));
        QCOMPARE(service.Speichern(eingabe("Ganz neu", {3, 3, 3, 0, 0, 0, 0}), neu, m),
                 WochenarbeitszeitService::Ergebnis::Gespeichert);
        // Once the trigger is dropped the same input saves, and the new model gets 2.
        QCOMPARE(neu, 2);
        QVERIFY_NO_MESSAGES(fx);
    }

    void verschwundeneZeile()
    {
        TestClock clock;
        FixtureDb fx(clockOptions(clock));
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        WochenarbeitszeitService service(fx.db());
        int key = 5;
        QString m;
        // Key 5 names no model. Speichern reports one "Fehler 3021 - " message and writes no
        // weekday rows.
        QCOMPARE(service.Speichern(eingabe("Weg", {1, 0, 0, 0, 0, 0, 0}), key, m),
                 WochenarbeitszeitService::Ergebnis::Fehler);
        QCOMPARE(fx.messages().size(), 1);
        QVERIFY(fx.messages().first().startsWith(QStringLiteral("Fehler 3021 - ")));
        QCOMPARE(zeilen(fx.db(), "select count(*) from Waz_Taz"), 0);
    }

    void liste()
    {
        TestClock clock;
        FixtureDb fx(clockOptions(clock));
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        WochenarbeitszeitService service(fx.db());
        QString m;
        int a = 0, b = 0, c = 0;
        QCOMPARE(service.Speichern(eingabe("Sommer", {}, "01.06.2024"), a, m), WochenarbeitszeitService::Ergebnis::Gespeichert);
        QCOMPARE(service.Speichern(eingabe("normal", {}, "01.01.2024"), b, m), WochenarbeitszeitService::Ergebnis::Gespeichert);
        QCOMPARE(service.Speichern(eingabe("Alt", {}, "01.01.2020", "31.12.2023"), c, m),
                 WochenarbeitszeitService::Ergebnis::Gespeichert);
        QTreeWidget lv;
        lv.setHeaderLabels({"Lfd.-Nr.", "Bezeichnung"});
        // Without showAll, only "normal" (key W2) is valid on 05.03.2024. "Sommer" starts in June,
        // and "Alt" ended in 2023.
        QVERIFY(modWochenarbeitszeiten::FillWazListe(&lv, false, true, QDate(2024, 3, 5), &fx.db()));
        QCOMPARE(lv.topLevelItemCount(), 1);
        QCOMPARE(ListFill::Key(lv.topLevelItem(0)), QStringLiteral("W2"));
        // The second fill replaces the single earlier item and lists all three models, sorted by
        // name.
        QVERIFY(modWochenarbeitszeiten::FillWazListe(&lv, true, true, QDate(2024, 3, 5), &fx.db()));
        QCOMPARE(lv.topLevelItemCount(), 3);
        QStringList namen;
        for (int i = 0; i < 3; ++i)
            namen << lv.topLevelItem(i)->text(1);
        QCOMPARE(namen, (QStringList{"Alt", "normal", "Sommer"}));
        // Both the expired "Alt" and the not-yet-valid "Sommer" are drawn in blue, while the
        // current "normal" is not.
        QCOMPARE(lv.topLevelItem(0)->foreground(0).color(), QColor(0, 0, 255));
        QCOMPARE(lv.topLevelItem(0)->foreground(1).color(), QColor(0, 0, 255));
        QVERIFY(lv.topLevelItem(1)->foreground(1).color() != QColor(0, 0, 255));
        QCOMPARE(lv.topLevelItem(2)->foreground(1).color(), QColor(0, 0, 255));
        // The tag is the model's WazID: "Sommer" was saved first and got id 1.
        QCOMPARE(ListFill::Tag(lv.topLevelItem(2)).toInt(), 1);
        QVERIFY(lv.selectedItems().isEmpty());
        QVERIFY_NO_MESSAGES(fx);
    }
};

QTEST_MAIN(tst_wochenarbeitszeiten)
#include "tst_wochenarbeitszeiten.moc"
