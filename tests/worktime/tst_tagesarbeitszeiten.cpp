// Day models: the checks in their order with nothing written, the net hours, the
// stored forms, keys and the vanished row, the change stamp, and the list fills.

#include "ArbeitszeitListen.h"
#include "ListFill.h"
#include "Tagesarbeitszeiten.h"
#include "WorktimeTestSupport.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

TazEingabe eingabe(const QString &bez, const QString &von, const QString &bis, const QString &gVon = "01.01.2024",
                   const QString &gBis = QString())
{
    TazEingabe e;
    e.Bezeichnung = bez;
    e.AVon = von;
    e.ABis = bis;
    e.GVon = gVon;
    e.GBis = gBis;
    return e;
}

// Sets pause slot i. The tests use slots 0 to 2, which are stored as the columns P1 to P3.
void pause(TazEingabe &e, int i, const QString &von, const QString &bis)
{
    e.PVon[i] = von;
    e.PBis[i] = bis;
}

// Inserts a model directly: id, name, validity.
bool modell(clsData &db, int id, const QString &bez, const QDate &von, const QDate &bis, const QTime &a = QTime(8, 0),
            const QTime &b = QTime(16, 0))
{
    return db.InsertRow(QStringLiteral("Tagesarbeitszeiten"),
                        {{"TazID", id},
                         {"Bez", bez},
                         {"AVon", QDateTime(QDate(1899, 12, 30), a)},
                         {"ABis", QDateTime(QDate(1899, 12, 30), b)},
                         {"GVon", von.isValid() ? QVariant(QDateTime(von, QTime(0, 0))) : QVariant()},
                         {"GBis", bis.isValid() ? QVariant(QDateTime(bis, QTime(0, 0))) : QVariant()},
                         {"Stunden", 8.0},
                         {"FlexzeitKontoStundenIgnorieren", 0}});
}

} // namespace

class tst_tagesarbeitszeiten : public QObject {
    Q_OBJECT

private slots:
    void pruefung_data();
    void pruefung();
    void nettoStunden_data();
    void nettoStunden();
    void gespeicherteFormen();
    void schluessel();
    void verschwundeneZeile();
    void stempelNurBeimSpeichern();
    void liste_data();
    void liste();
    void listeFarbenUndSchluessel();
    void comboErsterEintrag();
};

void tst_tagesarbeitszeiten::pruefung_data()
{
    QTest::addColumn<TazEingabe>("e");
    QTest::addColumn<QString>("meldung");

    // Each row breaks exactly one rule. The expected text is the first message in the checking
    // order, so rows with two faults show which check runs first.
    QTest::newRow("name empty") << eingabe("", "08:00", "16:00") << "Bitte geben Sie eine Bezeichnung ein.";
    QTest::newRow("name blanks") << eingabe("   ", "08:00", "16:00") << "Bitte geben Sie eine Bezeichnung ein.";
    QTest::newRow("name 51") << eingabe(QString(51, 'x'), "08:00", "16:00")
                             << "Die Bezeichnung darf höchstens 50 Zeichen lang sein.";
    QTest::newRow("start missing") << eingabe("Früh", "", "16:00")
                                   << "Bitte geben Sie eine gültige Zeit im Feld 'Arbeitsbegin' ein.";
    // "0800" is refused: the start must be written as a time with a colon.
    QTest::newRow("start no time") << eingabe("Früh", "0800", "16:00")
                                   << "Bitte geben Sie eine gültige Zeit im Feld 'Arbeitsbegin' ein.";
    QTest::newRow("start 25:00") << eingabe("Früh", "25:00", "16:00")
                                 << "Bitte geben Sie eine gültige Zeit im Feld 'Arbeitsbegin' ein.";
    QTest::newRow("end no time") << eingabe("Früh", "08:00", "x")
                                 << "Bitte geben Sie eine gültige Zeit im Feld 'Arbeitsende' ein.";
    // A shift that crosses midnight counts as a start after the end, so night shifts are refused.
    QTest::newRow("across midnight") << eingabe("Nacht", "22:00", "06:00")
                                     << "Der Arbeitsbegin sollte von dem Arbeitsende liegen.";
    {
        TazEingabe e = eingabe("Früh", "08:00", "16:00");
        // A pause that has a start but no end is refused as a whole.
        pause(e, 0, "12:00", "");
        QTest::newRow("pause start only") << e << "Sie haben Pausenzeiten eingegeben, die ungültige Zeiten enthalten.";
    }
    {
        TazEingabe e = eingabe("Früh", "08:00", "16:00");
        pause(e, 1, "1230", "13:00");
        QTest::newRow("pause start no time") << e
                                             << "Sie haben Pausenzeiten eingegeben, die ungültige Zeiten enthalten.";
    }
    {
        // An end that is no time is refused even without a start: the pause must not
        // silently disappear.
        TazEingabe e = eingabe("Früh", "08:00", "16:00");
        pause(e, 1, "", "1230");
        QTest::newRow("pause end only, no time") << e
                                                 << "Sie haben Pausenzeiten eingegeben, die ungültige Zeiten enthalten.";
    }
    {
        TazEingabe e = eingabe("Früh", "08:00", "16:00");
        pause(e, 2, "12:30", "12:00");
        QTest::newRow("pause reversed") << e << "Der Pausenanfang darf nicht hinter dem Pausenende liegen.";
    }
    {
        TazEingabe e = eingabe("Früh", "08:00", "16:00");
        pause(e, 0, "07:30", "08:00");
        QTest::newRow("pause before work")
            << e << "Die Pausenzeiten dürfen nicht außerhalb der Arbeitszeiten liegen.";
    }
    {
        TazEingabe e = eingabe("Früh", "08:00", "16:00");
        pause(e, 0, "15:45", "16:15");
        QTest::newRow("pause after work") << e << "Die Pausenzeiten dürfen nicht außerhalb der Arbeitszeiten liegen.";
    }
    {
        // The pause check comes before the validity check.
        TazEingabe e = eingabe("Früh", "08:00", "16:00", "");
        pause(e, 0, "12:30", "12:00");
        QTest::newRow("pause before validity") << e << "Der Pausenanfang darf nicht hinter dem Pausenende liegen.";
    }
    QTest::newRow("valid from missing") << eingabe("Früh", "08:00", "16:00", "")
                                        << "Bitte geben Sie ein, ab wann diese Tagesarbeitszeit gültig ist.";
    // 31.02.2024 does not exist, so it counts the same as a missing "Gültig von".
    QTest::newRow("valid from no date") << eingabe("Früh", "08:00", "16:00", "31.02.2024")
                                        << "Bitte geben Sie ein, ab wann diese Tagesarbeitszeit gültig ist.";
    QTest::newRow("valid to no date") << eingabe("Früh", "08:00", "16:00", "01.01.2024", "32.13.")
                                      << "Bitte geben Sie ein gültiges Datum im Feld 'Gültig bis' ein.";
}

void tst_tagesarbeitszeiten::pruefung()
{
    QFETCH(TazEingabe, e);
    QFETCH(QString, meldung);
    TestClock clock;
    FixtureDb fx(clockOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(alterStempel(fx.db()));
    TagesarbeitszeitService service(fx.db(), fx.dbUpdates());
    int key = 0;
    QString m;
    QCOMPARE(service.Speichern(e, key, m), TagesarbeitszeitService::Ergebnis::Eingabefehler);
    QCOMPARE(m, meldung);
    QCOMPARE(key, 0);
    QCOMPARE(zeilen(fx.db(), "select count(*) from Tagesarbeitszeiten"), 0);
    QCOMPARE(stempel2(fx.db()), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    QVERIFY_NO_MESSAGES(fx);
}

void tst_tagesarbeitszeiten::nettoStunden_data()
{
    QTest::addColumn<TazEingabe>("e");
    // raw is in units of 1/10000 hour: 8.5 h is 85000. Results are rounded. For example, 20
    // minutes is 3333.33, so 3333.
    QTest::addColumn<qint64>("raw");
    QTest::newRow("no pause") << eingabe("A", "08:00", "16:30") << qint64(85000);
    QTest::newRow("equal start and end") << eingabe("A", "08:00", "08:00") << qint64(0);
    {
        TazEingabe e = eingabe("A", "08:00", "16:30");
        pause(e, 0, "12:00", "12:30");
        QTest::newRow("one pause") << e << qint64(80000);
        pause(e, 1, "12:15", "12:45");
        // Overlapping pauses are each subtracted in full: 8.5 h - 0.5 h - 0.5 h = 7.5 h, that is
        // 75000.
        QTest::newRow("overlap counted twice") << e << qint64(75000);
    }
    {
        TazEingabe e = eingabe("A", "08:00", "09:00");
        pause(e, 0, "08:00", "09:00");
        pause(e, 1, "08:00", "09:00");
        // Two hours of pauses in a one-hour day would give -1 h. The result is held at 0 instead.
        QTest::newRow("never below 0") << e << qint64(0);
    }
    {
        TazEingabe e = eingabe("A", "08:00", "16:00");
        pause(e, 0, "", "12:30");
        // A valid end without a start passes the check but is left out of the hours, so 8 h
        // remains.
        QTest::newRow("end only ignored") << e << qint64(80000);
    }
    // Only minutes count. 08:00:59 to 08:01:00 is taken as 1 minute, which is 1/60 h = 166.67,
    // rounded to 167.
    QTest::newRow("seconds ignored") << eingabe("A", "08:00:59", "08:01:00") << qint64(167);
    QTest::newRow("20 minutes") << eingabe("A", "08:00", "08:20") << qint64(3333);
    {
        TazEingabe e = eingabe("A", "00:00", "08:00");
        pause(e, 0, "00:00", "00:15");
        QTest::newRow("pause from midnight") << e << qint64(77500);
    }
}

void tst_tagesarbeitszeiten::nettoStunden()
{
    QFETCH(TazEingabe, e);
    QFETCH(qint64, raw);
    TazWerte w;
    // Pruefe returns an empty string when the input passes and fills w with the values it
    // computed.
    QCOMPARE(modTagesarbeitszeiten::Pruefe(e, w), QString());
    QCOMPARE(w.Stunden.raw(), raw);
}

void tst_tagesarbeitszeiten::gespeicherteFormen()
{
    TestClock clock;
    FixtureDb fx(clockOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    TagesarbeitszeitService service(fx.db(), fx.dbUpdates());

    TazEingabe e = eingabe("  Früh mit Sekunden ", "00:00", "16:30:15", "01.02.2024");
    pause(e, 0, "00:00", "00:15");
    pause(e, 1, "12:00:30", "12:30");
    pause(e, 2, "", "13:00");
    e.Flexzeit = true;
    int key = 0;
    QString m;
    QCOMPARE(service.Speichern(e, key, m), TagesarbeitszeitService::Ergebnis::Gespeichert);
    QCOMPARE(key, 1);
    auto spalte = [&](const char *c) {
        return gespeichert(fx.db(), QStringLiteral("select %1 from Tagesarbeitszeiten where TazID=1").arg(c));
    };
    // The name is stored with its surrounding blanks removed.
    QCOMPARE(spalte("Bez"), QStringLiteral("Früh mit Sekunden"));
    QCOMPARE(spalte("AVon"), QStringLiteral("1899-12-30 00:00:00"));
    QCOMPARE(spalte("ABis"), QStringLiteral("1899-12-30 16:30:15"));
    // A pause time of 00:00 is the "no time" mark and is stored Null; its minutes count.
    QCOMPARE(spalte("P1Von"), QStringLiteral("NULL"));
    QCOMPARE(spalte("P1Bis"), QStringLiteral("1899-12-30 00:15:00"));
    QCOMPARE(spalte("P2Von"), QStringLiteral("1899-12-30 12:00:30"));
    QCOMPARE(spalte("P2Bis"), QStringLiteral("1899-12-30 12:30:00"));
    QCOMPARE(spalte("P3Von"), QStringLiteral("NULL"));
    QCOMPARE(spalte("P3Bis"), QStringLiteral("NULL"));
    QCOMPARE(spalte("GVon"), QStringLiteral("2024-02-01 00:00:00"));
    QCOMPARE(spalte("GBis"), QStringLiteral("2200-01-01 00:00:00"));
    QCOMPARE(spalte("FlexzeitKontoStundenIgnorieren"), QStringLiteral("1"));
    // 16:30 - 00:00 = 990 minutes, pauses 15 + 30.
    QCOMPARE(wert(fx.db(), "select Stunden from Tagesarbeitszeiten where TazID=1").toDouble(), 945.0 / 60.0);

    // Loaded back: times "HH:MM", the open end empty.
    TazEingabe l;
    QVERIFY(service.Laden(1, l));
    QCOMPARE(l.Bezeichnung, QStringLiteral("Früh mit Sekunden"));
    QCOMPARE(l.AVon, QStringLiteral("00:00"));
    QCOMPARE(l.ABis, QStringLiteral("16:30"));
    // The Null start of pause 1 loads back as an empty field, not as "00:00".
    QCOMPARE(l.PVon[0], QString());
    QCOMPARE(l.PBis[0], QStringLiteral("00:15"));
    QCOMPARE(l.PVon[1], QStringLiteral("12:00"));
    QCOMPARE(l.GVon, QStringLiteral("01.02.2024"));
    QCOMPARE(l.GBis, QString());
    QVERIFY(l.Flexzeit);

    // A "Gültig bis" before "Gültig von" is stored as typed.
    TazEingabe r = eingabe("Rückwärts", "08:00", "09:00", "01.03.2024", "01.02.2024");
    int key2 = 0;
    QCOMPARE(service.Speichern(r, key2, m), TagesarbeitszeitService::Ergebnis::Gespeichert);
    QCOMPARE(gespeichert(fx.db(), "select GBis from Tagesarbeitszeiten where TazID=2"),
             QStringLiteral("2024-02-01 00:00:00"));
    QVERIFY_NO_MESSAGES(fx);
}

void tst_tagesarbeitszeiten::schluessel()
{
    TestClock clock;
    FixtureDb fx(clockOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    TagesarbeitszeitService service(fx.db(), fx.dbUpdates());
    QString m;
    int key = 0;
    QCOMPARE(service.Speichern(eingabe("Früh", "06:00", "14:00"), key, m), TagesarbeitszeitService::Ergebnis::Gespeichert);
    // With key 0, Speichern inserts a new row and writes the new id back into key.
    QCOMPARE(key, 1);
    // Saving again with the key updates the same row.
    QCOMPARE(service.Speichern(eingabe("Frühschicht", "06:00", "14:30"), key, m),
             TagesarbeitszeitService::Ergebnis::Gespeichert);
    QCOMPARE(key, 1);
    QCOMPARE(zeilen(fx.db(), "select count(*) from Tagesarbeitszeiten"), 1);
    QCOMPARE(gespeichert(fx.db(), "select Bez from Tagesarbeitszeiten where TazID=1"), QStringLiteral("Frühschicht"));
    int neu = 0;
    // Row 7 is inserted directly. The next new model then gets 8, one past the highest id present.
    QVERIFY(modell(fx.db(), 7, "Sieben", QDate(2024, 1, 1), QDate(2200, 1, 1)));
    QCOMPARE(service.Speichern(eingabe("Spät", "12:00", "20:00"), neu, m), TagesarbeitszeitService::Ergebnis::Gespeichert);
    QCOMPARE(neu, 8);
    QVERIFY_NO_MESSAGES(fx);
}

void tst_tagesarbeitszeiten::verschwundeneZeile()
{
    TestClock clock;
    FixtureDb fx(clockOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(modell(fx.db(), 3, "Weg", QDate(2024, 1, 1), QDate(2200, 1, 1)));
    TagesarbeitszeitService service(fx.db(), fx.dbUpdates());
    TazEingabe e;
    // Laden succeeds while the row exists and fails once it has been deleted behind the service's
    // back.
    QVERIFY(service.Laden(3, e));
    QVERIFY(fx.db().Execute("delete from Tagesarbeitszeiten where TazID=3"));
    QVERIFY(!service.Laden(3, e));
    QVERIFY(alterStempel(fx.db()));
    int key = 3;
    QString m;
    // Saving under a key whose row is gone does not recreate the row. The result is Fehler, the
    // key stays 3, one message starting "Fehler 3021 - " is reported, and the stamp stays old.
    QCOMPARE(service.Speichern(eingabe("Weg", "08:00", "16:00"), key, m), TagesarbeitszeitService::Ergebnis::Fehler);
    QCOMPARE(key, 3);
    QCOMPARE(zeilen(fx.db(), "select count(*) from Tagesarbeitszeiten"), 0);
    QCOMPARE(fx.messages().size(), 1);
    QVERIFY(fx.messages().first().startsWith(QStringLiteral("Fehler 3021 - ")));
    QCOMPARE(stempel2(fx.db()), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
}

void tst_tagesarbeitszeiten::stempelNurBeimSpeichern()
{
    TestClock clock;
    FixtureDb fx(clockOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(alterStempel(fx.db()));
    TagesarbeitszeitService service(fx.db(), fx.dbUpdates());
    QTreeWidget lv;
    lv.setColumnCount(4);
    QVERIFY(modTagesarbeitszeiten::FillTazListe(&lv, true, true, QString(), QString(), QDate(2024, 3, 5), &fx.db()));
    TazEingabe e;
    // Filling the list and loading (here of an id not present, result unchecked) must both leave
    // the stamp untouched. Only a successful save sets it, to clock.now.
    service.Laden(1, e);
    QCOMPARE(stempel2(fx.db()), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    int key = 0;
    QString m;
    QCOMPARE(service.Speichern(eingabe("Früh", "06:00", "14:00"), key, m), TagesarbeitszeitService::Ergebnis::Gespeichert);
    QCOMPARE(stempel2(fx.db()), clock.now);
    QVERIFY_NO_MESSAGES(fx);
}

void tst_tagesarbeitszeiten::liste_data()
{
    QTest::addColumn<bool>("showAll");
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");
    QTest::addColumn<QStringList>("namen");
    // Today is 05.03.2024.
    QTest::newRow("valid today") << false << "" << "" << QStringList{"ab März", "aktuell"};
    QTest::newRow("valid today ignores dates") << false << "15.02.2024" << "15.03.2024"
                                               << QStringList{"ab März", "aktuell"};
    QTest::newRow("all") << true << "" << "" << QStringList{"ab März", "aktuell", "alt", "Januar-Februar", "ohne Ende"};
    // With the range 15.02 to 15.03, "ab März" is not listed, although it starts inside the range.
    QTest::newRow("range") << true << "15.02.2024" << "15.03.2024" << QStringList{"aktuell", "Januar-Februar"};
    // If either range field is empty or not a date, the range is dropped and every model is
    // listed.
    QTest::newRow("range one empty") << true << "15.02.2024" << ""
                                     << QStringList{"ab März", "aktuell", "alt", "Januar-Februar", "ohne Ende"};
    QTest::newRow("range invalid date") << true << "15.02.2024" << "31.02.2024"
                                        << QStringList{"ab März", "aktuell", "alt", "Januar-Februar", "ohne Ende"};
    QTest::newRow("range in March") << true << "02.03.2024" << "01.01.2200" << QStringList{"ab März", "aktuell"};
}

void tst_tagesarbeitszeiten::liste()
{
    QFETCH(bool, showAll);
    QFETCH(QString, von);
    QFETCH(QString, bis);
    QFETCH(QStringList, namen);
    TestClock clock;
    FixtureDb fx(clockOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsData &db = fx.db();
    QVERIFY(modell(db, 1, "Januar-Februar", QDate(2024, 1, 1), QDate(2024, 2, 28)));
    QVERIFY(modell(db, 2, "ab März", QDate(2024, 3, 1), QDate(2024, 12, 31)));
    QVERIFY(modell(db, 3, "alt", QDate(2020, 1, 1), QDate(2023, 12, 31)));
    QVERIFY(modell(db, 4, "aktuell", QDate(2023, 1, 1), QDate(2200, 1, 1)));
    QVERIFY(modell(db, 5, "ohne Ende", QDate(2024, 1, 1), QDate()));

    QListWidget box;
    box.addItem(QStringLiteral("bleibt"));
    QVERIFY(modTagesarbeitszeiten::FillTazListe(&box, showAll, false, von, bis, QDate(2024, 3, 5), &db));
    QStringList texte;
    for (int i = 1; i < box.count(); ++i)
        texte << box.item(i)->text();
    QCOMPARE(box.item(0)->text(), QStringLiteral("bleibt"));
    QCOMPARE(texte, namen);
    QVERIFY_NO_MESSAGES(fx);
}

void tst_tagesarbeitszeiten::listeFarbenUndSchluessel()
{
    TestClock clock;
    FixtureDb fx(clockOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsData &db = fx.db();
    QVERIFY(modell(db, 4, "aktuell", QDate(2023, 1, 1), QDate(2200, 1, 1), QTime(7, 30), QTime(16, 15)));
    QVERIFY(modell(db, 9, "morgen", QDate(2024, 3, 6), QDate(2200, 1, 1)));
    QTreeWidget lv;
    lv.setHeaderLabels({"Lfd.-Nr.", "Bezeichnung", "A.-Zeit von", "A.-Zeit Bis"});
    lv.addTopLevelItem(new QTreeWidgetItem(QStringList{"weg"}));
    QVERIFY(modTagesarbeitszeiten::FillTazListe(&lv, true, true, QString(), QString(), QDate(2024, 3, 5), &db));
    QCOMPARE(lv.topLevelItemCount(), 2);
    QTreeWidgetItem *a = lv.topLevelItem(0);
    // Each item carries the key "T" plus the id, and the id itself as its tag. Columns hold the
    // id, the name and the work times as HH:MM.
    QCOMPARE(ListFill::Key(a), QStringLiteral("T4"));
    QCOMPARE(ListFill::Tag(a).toInt(), 4);
    QCOMPARE(a->text(0), QStringLiteral("4"));
    QCOMPARE(a->text(1), QStringLiteral("aktuell"));
    QCOMPARE(a->text(2), QStringLiteral("07:30"));
    QCOMPARE(a->text(3), QStringLiteral("16:15"));
    QVERIFY(a->foreground(1).color() != QColor(0, 0, 255));
    QTreeWidgetItem *m = lv.topLevelItem(1);
    QCOMPARE(ListFill::Key(m), QStringLiteral("T9"));
    // A model that starts after the given day (06.03 against 05.03) is drawn in blue in all four
    // columns. A model valid today is not.
    for (int c = 0; c < 4; ++c)
        QCOMPARE(m->foreground(c).color(), QColor(0, 0, 255));
    // The fill selects nothing in the tree and sizes column 1 to a width above 0.
    QVERIFY(lv.selectedItems().isEmpty());
    QVERIFY(lv.columnWidth(1) > 0);

    // Only today's models: the one of tomorrow is missing.
    QVERIFY(modTagesarbeitszeiten::FillTazListe(&lv, false, true, QString(), QString(), QDate(2024, 3, 5), &db));
    QCOMPARE(lv.topLevelItemCount(), 1);
    QVERIFY_NO_MESSAGES(fx);
}

void tst_tagesarbeitszeiten::comboErsterEintrag()
{
    TestClock clock;
    FixtureDb fx(clockOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsData &db = fx.db();
    QVERIFY(modell(db, 4, "Früh", QDate(2023, 1, 1), QDate(2200, 1, 1)));
    QVERIFY(modell(db, 5, "Spät", QDate(2023, 1, 1), QDate(2200, 1, 1)));
    QComboBox box;
    QVERIFY(modTagesarbeitszeiten::FillTazListe(&box, false, true, QString(), QString(), QDate(2024, 3, 5), &db));
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.currentData().toInt(), 4);
    QComboBox editierbar;
    editierbar.setEditable(true);
    QVERIFY(modTagesarbeitszeiten::FillTazListe(&editierbar, false, true, QString(), QString(), QDate(2024, 3, 5), &db));
    QCOMPARE(editierbar.currentIndex(), -1);
    // An empty table: nothing selected, still filled.
    QVERIFY(db.Execute("delete from Tagesarbeitszeiten"));
    QVERIFY(modTagesarbeitszeiten::FillTazListe(&box, false, true, QString(), QString(), QDate(2024, 3, 5), &db));
    // Refilling from an empty table removes the two earlier entries and leaves nothing selected.
    // The call still returns true.
    QCOMPARE(box.count(), 0);
    QVERIFY_NO_MESSAGES(fx);
}

QTEST_MAIN(tst_tagesarbeitszeiten)
#include "tst_tagesarbeitszeiten.moc"
