// Daily journal rules without a window: the day view's rows and colours, the
// shift header, the input checks, saving attendances and work bookings with their
// correction records and the flex-time move, and cancelling.

#include "Buchungen.h"
#include "FixtureDb.h"
#include "Inhalt.h"
#include "Schreibsperre.h"
#include "Tagesjournal.h"
#include "TerminalTestdaten.h"
#include "clsDMS.h"

#include <QtTest>
#include <sqlite3.h>

using namespace TT;
using namespace Tagesjournal;

namespace {
// Runs the journal's rules against a fixture database that init rebuilds before each test. Each
// rebuild holds one planned normal day for MA and a flex balance of 10, and the clock is injected.
// Tests build an Eingabe with eingabe() and pass it to Speichern through speichere(), or cancel
// through storniere() with a scripted reason callback. Both report user messages into meldungen,
// which the tests compare whole. clsDMS stubs placed in the global ObjDMS answer the save hooks.
// Some tests swap the global ObjData to a second connection to act as another workstation
// mid-operation.
constexpr int MA = Fixture::Demo::Mechaniker1;
// The journal day as typed in the dialog, passed to every save and cancel. The tests compare
// stored dates with kTag, so this text and kTag must name the same day.
const QString kTagText = QStringLiteral("05.03.2024");

// "Art|LfdNr|Status|Aktion|Von|Bis|Stunden|Zusatz|Bemerkung"
QString zeileText(const Tagesjournal::Zeile &z)
{
    // Joins all SpaltenAnzahl column texts, so an empty column shows as two adjacent bars. For
    // example, "0|1|0|kommt|07:00||||" is a kommt row with Bis, Stunden, Zusatz and Bemerkung
    // empty.
    QStringList t;
    for (int c = 0; c < SpaltenAnzahl; ++c)
        t << z.Text[c];
    return t.join(QLatin1Char('|'));
}

// A dealer-system stub whose CommandProc records each command name it is asked, taken from the
// first parameter. It answers false only for the name in neinAuf and true for every other, so one
// test can veto exactly one hook.
struct VetoDMS : clsDMS {
    QStringList befehle;
    QString neinAuf;
    QVariant CommandProc(QVariantList &p) override
    {
        // The name is recorded before the answer, so a vetoed command still appears in befehle.
        // vetoNachDemSpeichern relies on this when it counts two Durchgang_BeforeSave calls over
        // two saves.
        befehle << p.value(0).toString();
        return p.value(0).toString() != neinAuf;
    }
};

// One FlexzeitProtokoll row: the booking day, the balance and the day's hours before and after,
// and AType. The tests expect AType 1 after an attendance changes and 2 after a work booking
// changes.
struct LogRow {
    QDate Datum;
    double AlterStand = 0, AlteStunden = 0, NeuerKontostand = 0, NeueStunden = 0;
    int AType = 0;
};

// Reads every log row ordered by ModDatum, then Datum, so index 0 is the earliest logged move.
// Tests that save twice move the clock between the saves so that this order follows the saves.
QVector<LogRow> logRows(clsData &db)
{
    QVector<LogRow> rows;
    Recordset rs;
    db.GetQueryRecordset(QStringLiteral("select * from FlexzeitProtokoll order by ModDatum, Datum"), rs);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        LogRow r;
        r.Datum = clsData::GetDateValue(rs.field(QStringLiteral("Datum"))).date();
        r.AlterStand = rs.value(QStringLiteral("AlterStand")).toDouble();
        r.AlteStunden = rs.value(QStringLiteral("AlteStunden")).toDouble();
        r.NeuerKontostand = rs.value(QStringLiteral("NeuerKontostand")).toDouble();
        r.NeueStunden = rs.value(QStringLiteral("NeueStunden")).toDouble();
        r.AType = rs.value(QStringLiteral("AType")).toInt();
        rows << r;
    }
    return rows;
}

// Returns MA's flex balance, or 0 when no employee row matches, so a missing employee reads like a
// zero balance. init sets the balance to 10, so every expected value is 10 plus the moves of the
// test.
double konto(clsData &db, int ma = MA)
{
    Recordset rs;
    db.GetQueryRecordset(QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=%1").arg(ma), rs);
    return rs.eof() ? 0 : rs.value(0).toDouble();
}

} // namespace

// Qt Test calls init before and cleanup after each private slot. Each test therefore gets a new
// FixtureDb, while members such as clock and meldungen live as long as the test object.
class tst_Journalregeln : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureDb> fx;
    // Starts on 6 March 2024, the day after the journal day, so the journal day counts as past and
    // the shift-time check applies. heuteKeineSchichtpruefung moves the clock onto the journal day
    // to show the save without that check.
    TestClock clock{QDateTime(QDate(2024, 3, 6), QTime(10, 0, 0))};
    // Every message that Speichern or Storno would show. Tests compare the whole list, so an extra
    // message fails them as surely as a missing one.
    QStringList meldungen;
    QStringList beiGesperrterDatenbank;   // messages shown while the save held the database
    // Filled by LadeAktionen in init and handed to every Speichern and Storno. eingabe() also
    // looks action names up here.
    QVector<Aktion> aktionen;

    clsData &db() { return fx->db(); }

    // Builds a complete, valid entry as the dialog would fill it: MA on the journal day, a chosen
    // action, a reason, and the user name and ID. Key 0 marks a new entry. A positive key names
    // the row to correct, and after a new save Speichern writes the new row's LfdNr back into it,
    // as neueSchicht shows with Key 1.
    Eingabe eingabe(int aktionNr, const QString &von, const QString &bis, int key = 0)
    {
        Eingabe e;
        e.MitarbeiterID = MA;
        e.DatumText = kTagText;
        e.Key = key;
        e.AktionGewaehlt = true;
        e.AktionNr = aktionNr;
        // Number -1 is the attendance action with its fixed text. Any other number starts with an
        // empty name, and a loaded action with the same number overrides either.
        e.AktionText = aktionNr == -1 ? QStringLiteral("Kommt und Geht") : QString();
        for (const Aktion &a : aktionen)
            if (a.Nr == aktionNr)
                e.AktionText = a.Bezeichnung;
        e.ZeitVon = von;
        e.ZeitBis = bis;
        // A non-empty reason, because the save refuses blank or whitespace-only reasons (see the
        // "Grund leer" row of pruefungen).
        e.Bemerkung = QStringLiteral("Buchung der Geht-Zeit vergessen");
        e.BenutzerName = QStringLiteral("Hoffmann, Klaus");
        e.BenutzerID = Fixture::Demo::Werkstattmeister;
        return e;
    }
    // Runs one save and routes its messages into meldungen. For each message the callback also
    // asks AndererKannSchreiben on the database file. If another connection could not write at
    // that moment, the save held its write lock while a message was showing. The message is then
    // kept in beiGesperrterDatenbank, which cleanup requires to be empty.
    Ergebnis speichere(Eingabe &e)
    {
        Speichern s;
        s.SetAktionen(aktionen);
        s.SetMeldung([this](const QString &t) {
            meldungen << t;
            if (!AndererKannSchreiben(db().Datenbank()))
                beiGesperrterDatenbank << t;
        });
        return s.Ausfuehren(e);
    }
    // Runs one cancellation. The reason callback writes grund and returns bestaetigen, and false
    // acts like the user declining the question, as stornoAbbruch uses. Capturing grund and
    // bestaetigen by reference holds because the callback can only run inside Ausfuehren, before
    // this function returns.
    Storno::Ergebnis storniere(int key, int art, bool bestaetigen, const QString &grund = QStringLiteral("falsch"))
    {
        Storno s;
        s.SetAktionen(aktionen);
        s.SetMeldung([this](const QString &t) { meldungen << t; });
        s.SetBegruendung([&](QString &g) {
            g = grund;
            return bestaetigen;
        });
        // The user name and ID given here are the ones the tests later read from StatusModUser.
        return s.Ausfuehren(key, art, MA, kTagText, QStringLiteral("Hoffmann, Klaus"), Fixture::Demo::Werkstattmeister);
    }

private slots:
    void init()
    {
        fx = std::make_unique<FixtureDb>();
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        // After this call the tests count booking, correction and log rows from zero.
        QVERIFY(Leeren(db()));
        // The tests read this day's plan as shift "Modell 900", 07:00 to 15:30 with a pause from
        // 12:00 to 12:30. That gives 8.5 - 0.5 = 8 target hours, the figure behind every flex move
        // below.
        QVERIFY(Normaltag(db(), MA));
        // A non-zero start, so each move shows as a difference from 10: +0.5 gives 10.5, a moved
        // shift that nets out stays 10.
        QVERIFY(db().Execute(QStringLiteral("update MitarbeiterQD set Flexzeitkonto=10 where MitarbeiterID=%1").arg(MA)));
        // Saves and cancellations take their timestamps and the current day from clock, so a test
        // can move time with advance() or by setting clock.now.
        Buchungen::SetUhr(clock.fn());
        QVERIFY(LadeAktionen(aktionen));
        meldungen.clear();
        // Both lists are members that outlive each test, so they are emptied here.
        beiGesperrterDatenbank.clear();
    }
    void cleanup()
    {
        // Fails the test if any message appeared while other connections were blocked from
        // writing.
        QVERIFY2(beiGesperrterDatenbank.isEmpty(), qPrintable(beiGesperrterDatenbank.join('\n')));
        // The clock hook and ObjDMS are process-wide. The DMS stubs are locals of the tests, so
        // the global pointer is cleared before they are gone.
        Buchungen::SetUhr({});
        ObjDMS = nullptr;
        // The fixture collects database errors. Tests that provoke one check the count and clear
        // it, so anything left here is an error nobody expected.
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
        fx.reset();
    }

    // --- day view -------------------------------------------------------------

    void tagesansicht()
    {
        // Shift 1 closed with a work booking split by the pause and a cancelled one;
        // shift 2 open with a running work booking.
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(12, 0, 59), 5.0, 0, kTag, 4.5));
        // The padded order number shows trimmed in the row. Together with the Zusatz2 'Motor' set
        // below, the two join as "123456, Motor".
        QVERIFY(Arbeit(db(), 11, MA, At(7, 0), At(9, 0), QStringLiteral("Auftragsarbeit"), 0, 2.0, 0,
                       QStringLiteral(" 123456 ")));
        QVERIFY(Arbeit(db(), 12, MA, At(9, 0), At(9, 30), QStringLiteral("Pause"), 1, 0.5));
        QVERIFY(Arbeit(db(), 13, MA, At(9, 30), At(11, 0), QStringLiteral("Auftragsarbeit"), 0, 1.5, 0,
                       QStringLiteral("123456")));
        // Status 9 marks a cancelled booking: the row gets "storniert" in Bemerkung, the cancel
        // background and strike-through.
        QVERIFY(Arbeit(db(), 14, MA, At(11, 0), At(11, 30), QStringLiteral("Leerlauf"), 0, 0.5, 9));
        // An attendance without Bis: its geht row is still listed, with empty times and the
        // "Schichtende nicht gebucht" hint.
        QVERIFY(Anwesenheit(db(), 2, MA, At(13, 0), QDateTime()));
        // Open work inside the open shift: no end, no hours, and the "Tätigkeitsende nicht
        // gebucht" hint.
        QVERIFY(Arbeit(db(), 15, MA, At(13, 5), QDateTime(), QStringLiteral("Leerlauf")));
        QVERIFY(db().Execute(QStringLiteral("update QD_Arbeiten set Zusatz2='Motor' where LfdNr=11")));

        QVector<Tagesjournal::Zeile> z;
        QVERIFY(LadeZeilen(MA, kTag, z));
        QStringList ist;
        for (const Tagesjournal::Zeile &r : z)
            ist << zeileText(r);
        // Each shift's kommt row comes first, then the work inside it in start order, then its
        // geht row. The geht row has an empty status column and shows hours without pause: "4,50"
        // from 4.5, not the 5.0 Stunden. Times drop seconds (12:00:59 shows 12:00), and hours use
        // a comma with two decimals.
        const QStringList soll = {
            QStringLiteral("0|1|0|kommt|07:00||||"),
            QStringLiteral("1|11|0|Auftragsarbeit|07:00|09:00|2,00|123456, Motor|"),
            QStringLiteral("1|12|0|Pause|09:00|09:30|0,50||"),
            QStringLiteral("1|13|0|Auftragsarbeit|09:30|11:00|1,50|123456|"),
            QStringLiteral("1|14|9|Leerlauf|11:00|11:30|0,50||storniert"),
            QStringLiteral("0|1||geht||12:00|4,50||"),
            QStringLiteral("0|2|0|kommt|13:00||||"),
            QStringLiteral("1|15|0|Leerlauf|13:05||||Tätigkeitsende nicht gebucht"),
            QStringLiteral("0|2||geht|||||Schichtende nicht gebucht"),
        };
        QCOMPARE(ist, soll);
        // Colours.
        QCOMPARE(z[0].Hintergrund(), FarbeKommtGeht());
        // An ordinary work row has no background of its own: the colour comes back invalid.
        QVERIFY(!z[1].Hintergrund().isValid());
        QCOMPARE(z[4].Hintergrund(), FarbeStorniert());
        // On a cancelled row the action text stays black and struck through, while the "storniert"
        // remark is not struck.
        QCOMPARE(z[4].Textfarbe(ColAktion), QColor(Qt::black));
        QVERIFY(z[4].Durchgestrichen(ColAktion));
        QVERIFY(!z[4].Durchgestrichen(ColBemerkung));
        QCOMPARE(z[7].Textfarbe(ColBemerkung), FarbeHinweis());
        // The hint colour applies to the remark column only; the action column of the same row
        // keeps the default.
        QVERIFY(!z[7].Textfarbe(ColAktion).isValid());
        QCOMPARE(z[8].Textfarbe(ColBemerkung), FarbeHinweis());
    }

    void tagesansichtRandfaelle()
    {
        // A cancelled attendance; work after the last closed shift is listed after it.
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(12, 0), 5.0, 9, kTag, 5.0));
        // This work starts at 12:00, when the only shift ended, so it is listed after that shift's
        // geht row as the third row.
        QVERIFY(Arbeit(db(), 11, MA, At(12, 0), At(13, 0), QStringLiteral("Leerlauf"), 0, 1.0));
        QVector<Tagesjournal::Zeile> z;
        QVERIFY(LadeZeilen(MA, kTag, z));
        QCOMPARE(z.size(), 3);
        QCOMPARE(zeileText(z[0]), QStringLiteral("0|1|0|kommt|07:00||||storniert"));
        QCOMPARE(zeileText(z[1]), QStringLiteral("0|1||geht||12:00|5,00||storniert"));
        QCOMPARE(z[1].Hintergrund(), FarbeStorniert());
        QCOMPARE(zeileText(z[2]), QStringLiteral("1|11|0|Leerlauf|12:00|13:00|1,00||"));

        // A day without attendance: the placeholder, then the day's work.
        QVERIFY(Leeren(db()));
        QVERIFY(Arbeit(db(), 21, MA, At(8, 0), At(9, 0), QStringLiteral("Leerlauf"), 0, 1.0));
        QVERIFY(LadeZeilen(MA, kTag, z));
        QCOMPARE(z.size(), 2);
        // Without any attendance the view starts with one placeholder row, LfdNr 0 and
        // "kommt/geht", hinted "nicht gebucht" but still coloured like a kommt/geht row.
        QCOMPARE(zeileText(z[0]), QStringLiteral("0|0||kommt/geht|||||nicht gebucht"));
        QCOMPARE(z[0].Textfarbe(ColBemerkung), FarbeHinweis());
        QCOMPARE(z[0].Hintergrund(), FarbeKommtGeht());
        QCOMPARE(zeileText(z[1]), QStringLiteral("1|21|0|Leerlauf|08:00|09:00|1,00||"));
    }

    void schichtkopf()
    {
        // A one-day absence with times, from 08:00 to 10:00 on the journal day.
        QVERIFY(db().InsertRow(QStringLiteral("AusfallzeitenQD"),
                               {{QStringLiteral("MitarbeiterID"), MA},
                                {QStringLiteral("DatumVon"), kTag},
                                {QStringLiteral("DatumBis"), kTag},
                                {QStringLiteral("ZeitVon"), Uhr(8, 0)},
                                {QStringLiteral("ZeitBis"), Uhr(10, 0)},
                                {QStringLiteral("Stunden"), 2},
                                {QStringLiteral("Grund"), QStringLiteral("Arzt")}}));
        // A multi-day absence without times, from the day before to two days after the journal
        // day.
        QVERIFY(db().InsertRow(QStringLiteral("AusfallzeitenQD"),
                               {{QStringLiteral("MitarbeiterID"), MA},
                                {QStringLiteral("DatumVon"), kTag.addDays(-1)},
                                {QStringLiteral("DatumBis"), kTag.addDays(2)},
                                {QStringLiteral("Grund"), QStringLiteral("Urlaub")}}));
        Schichtkopf k;
        QVERIFY(LadeSchichtkopf(MA, kTag, k));
        // Shift name and times come from the plan Normaltag wrote, with " Uhr" appended to each
        // time.
        QCOMPARE(k.Schicht, QStringLiteral("Modell 900"));
        QCOMPARE(k.Von, QStringLiteral("07:00 Uhr"));
        QCOMPARE(k.Bis, QStringLiteral("15:30 Uhr"));
        QCOMPARE(k.Pausen, QStringLiteral("12:00 - 12:30 Uhr"));
        // The multi-day absence is listed first although it was inserted second. Dates use
        // two-digit years, and the lines are joined by CR LF.
        QCOMPARE(k.Ausfallzeiten, QStringLiteral("vom 04.03.24 bis 07.03.24 Grund:Urlaub\r\n"
                                                 "am 05.03.24 von 08:00 bis 10:00 Uhr Grund:Arzt"));
        // A day without plan and absence.
        QVERIFY(LadeSchichtkopf(MA, kTag.addDays(10), k));
        QCOMPARE(k.Schicht, QString());
        QCOMPARE(k.Pausen, QString());
        QCOMPARE(k.Ausfallzeiten, QString());
    }

    // --- checks -----------------------------------------------------------------

    void pruefungen_data()
    {
        // Each row changes one field of an otherwise valid order-work entry and names the single
        // message expected.
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("meldung");
        // The value is not read for this row; the test sets MitarbeiterID to 0.
        QTest::newRow("kein Mitarbeiter") << "ma" << "0" << "Bitte wählen Sie einen Mitarbeiter.";
        QTest::newRow("Datum") << "datum" << "31.02.2024" << "Bitte geben Sie ein gültiges Datum ein.";
        // 25:00 is not a time, and 24:10 below shows that hour 24 is refused as well.
        QTest::newRow("Zeit von") << "von" << "25:00" << "Bitte geben Sie eine gültige Zeit im Feld 'Zeit von' ein.";
        QTest::newRow("Zeit bis") << "bis" << "24:10" << "Bitte geben Sie eine gültige Zeit im Feld 'Zeit bis' ein.";
        // With Zeit von at 08:00, a Zeit bis of 07:59 ends before it starts.
        QTest::newRow("von nach bis") << "bis" << "07:59"
                                      << "Das Feld 'Zeit von' muss einen Wert kleiner als dem Feld 'Zeit bis' enthalten.";
        // A reason of spaces only counts as empty.
        QTest::newRow("Grund leer") << "grund" << "   "
                                    << "Bitte begründen Sie, warum Sie eine Korrektur oder einen Nachtrag vornehmen mussten.";
        // 251 characters, one over the 250 allowed; a 300-character cancel reason is cut instead
        // of refused (see stornoGrundGekuerzt).
        QTest::newRow("Grund zu lang") << "grund" << QString(251, QLatin1Char('x'))
                                       << "Der Grund der Korrektur darf höchstens 250 Zeichen lang sein.";
        // Only AktionGewaehlt is cleared; the empty value is not read.
        QTest::newRow("keine Aktion") << "aktion" << "" << "Bitte wählen Sie eine Aktion.";
        QTest::newRow("Auftragsnummer") << "zusatz1" << " " << "Bitte füllen Sie das Feld 'Auftragsnummer' aus.";
        // 51 digits, one over the 50 allowed for the visible Zusatz1.
        QTest::newRow("Zusatz zu lang") << "zusatz1" << QString(51, QLatin1Char('1'))
                                        << "Das Feld 'Auftragsnummer' darf höchstens 50 Zeichen enthalten.";
        QTest::newRow("Pflichtfeld") << "zusatz2" << "" << "Bitte füllen Sie das Feld 'Fahrzeug' aus.";
    }
    // The base entry passes every check, so exactly one message proves that the one changed field
    // was caught. The counts after the refusal show that nothing was written to bookings,
    // corrections or the log.
    void pruefungen()
    {
        QFETCH(QString, feld);
        QFETCH(QString, wert);
        QFETCH(QString, meldung);
        Eingabe e = eingabe(3, QStringLiteral("08:00"), QStringLiteral("09:00"));
        // Zusatz1 is shown with a caption, and the caption is what the messages name
        // ('Auftragsnummer').
        e.ZusatzSichtbar = e.Zusatz1Sichtbar = true;
        e.Zusatz1Caption = QStringLiteral("Auftragsnummer");
        e.Zusatz1 = QStringLiteral("123456");
        if (feld == QLatin1String("ma"))
            e.MitarbeiterID = 0;
        else if (feld == QLatin1String("datum"))
            e.DatumText = wert;
        else if (feld == QLatin1String("von"))
            e.ZeitVon = wert;
        else if (feld == QLatin1String("bis"))
            e.ZeitBis = wert;
        else if (feld == QLatin1String("grund"))
            e.Bemerkung = wert;
        else if (feld == QLatin1String("aktion"))
            e.AktionGewaehlt = false;
        else if (feld == QLatin1String("zusatz1"))
            e.Zusatz1 = wert;
        else if (feld == QLatin1String("zusatz2")) {
            e.Zusatz2Sichtbar = true;
            e.Zusatz2Caption = QStringLiteral("Fahrzeug");
            // Zusatz2 becomes visible and mandatory but is never filled, so it is empty.
            e.Zusatz2Pflicht = 1;
        }
        QCOMPARE(speichere(e), Ergebnis::Abgelehnt);
        QCOMPARE(meldungen, QStringList{meldung});
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_Arbeiten")), 0);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_Arbeiten_Korrektur")), 0);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll")), 0);
    }

    void storniertNichtKorrigierbar_data()
    {
        QTest::addColumn<int>("aktion");
        QTest::newRow("Schicht") << -1;
        QTest::newRow("Tätigkeit") << 6;
    }
    void storniertNichtKorrigierbar()
    {
        QFETCH(int, aktion);
        // The attendance and the work booking both carry LfdNr 5 and status 9. Key 5 with action
        // -1 aims at the attendance, and with action 6 at the work booking.
        QVERIFY(Anwesenheit(db(), 5, MA, At(7, 0), At(15, 0), 8.0, 9));
        QVERIFY(Arbeit(db(), 5, MA, At(8, 0), At(9, 0), QStringLiteral("Leerlauf"), 0, 1.0, 9));
        Eingabe e = eingabe(aktion, QStringLiteral("07:30"), QStringLiteral("15:00"), 5);
        // A cancelled row answers Veraltet, not Abgelehnt, and no correction record is started.
        QCOMPARE(speichere(e), Ergebnis::Veraltet);
        QCOMPARE(meldungen, QStringList{QStringLiteral(
                                "An dieser Aktion können keine Änderungen vorgenommen werden, da Sie storniert wurde.")});
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_Anwesenheiten_Korrektur")), 0);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_Arbeiten_Korrektur")), 0);
    }

    // --- attendance ----------------------------------------------------------------

    void neueSchicht()
    {
        Eingabe e = eingabe(-1, QStringLiteral("08:00"), QStringLiteral("16:30"));
        QCOMPARE(speichere(e), Ergebnis::Gespeichert);
        // The first attendance row gets LfdNr 1, and the save writes that key back into the entry.
        QCOMPARE(e.Key, 1);
        const Recordset a = TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), 1);
        QCOMPARE(clsData::GetDateValue(a.field(QStringLiteral("Von"))), At(8, 0, 0));
        // A typed end covers its whole minute, so 16:30 is stored as 16:30:59, while the start
        // stays at :00. Hours are still 16:30 - 08:00 = 8.5.
        QCOMPARE(clsData::GetDateValue(a.field(QStringLiteral("Bis"))), At(16, 30, 59));
        QVERIFY(Nah(a.value(QStringLiteral("Stunden")), 8.5));
        // No pause is booked in the shift, so StundenOhnePause equals Stunden.
        QVERIFY(Nah(a.value(QStringLiteral("StundenOhnePause")), 8.5));
        QCOMPARE(a.value(QStringLiteral("Status")).toInt(), 0);
        QCOMPARE(a.value(QStringLiteral("VonModUser")).toString(), QStringLiteral("Hoffmann, Klaus"));
        Recordset k;
        QVERIFY(db().GetQueryRecordset(QStringLiteral("select * from QD_Anwesenheiten_Korrektur"), k));
        QCOMPARE(k.recordCount(), 1);
        QCOMPARE(k.value(QStringLiteral("KorrLfdNr")).toInt(), 1);
        // For a new entry the correction record has no original times, only the corrected ones.
        QVERIFY(k.isNull(QStringLiteral("OrigVon")));
        QVERIFY(k.isNull(QStringLiteral("OrigBis")));
        QCOMPARE(clsData::GetDateValue(k.field(QStringLiteral("KorrVon"))), At(8, 0, 0));
        QCOMPARE(clsData::GetDateValue(k.field(QStringLiteral("KorrBis"))), At(16, 30, 59));
        QCOMPARE(k.value(QStringLiteral("Bemerkung")).toString(), QStringLiteral("Buchung der Geht-Zeit vergessen"));
        // Flex time: 8.5 actual against 8 target moves the balance from 10 by +0.5.
        const auto log = logRows(db());
        QCOMPARE(log.size(), 1);
        // AlteStunden 0 because the day had no attendance before the save.
        QCOMPARE(log[0].AType, 1);
        QCOMPARE(log[0].Datum, kTag);
        QCOMPARE(log[0].AlterStand, 10.0);
        QCOMPARE(log[0].AlteStunden, 0.0);
        QCOMPARE(log[0].NeueStunden, 0.5);
        QCOMPARE(log[0].NeuerKontostand, 10.5);
        QCOMPARE(konto(db()), 10.5);
    }

    // A terminal clocks while the journal saves a new entry: the journal's rules (no
    // second open shift, no overlapping work) read the day's rows in the transaction
    // that writes the entry, so nothing can slip in between the check and the write.
    // Here the other workstation writes just as the journal's write transaction
    // begins; the journal then sees that row and refuses.
    void pruefungInDerSchreibtransaktion_data()
    {
        // dazwischen holds the SQL the other workstation runs, with %1 for the employee.
        QTest::addColumn<int>("aktionNr");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("dazwischen");   // what the other workstation writes
        QTest::addColumn<QString>("meldung");
        // The shift from 07:00 to 12:00 is closed, so a new open shift at 14:00 alone would pass.
        // The terminal's open shift from 13:00 is what blocks it.
        QTest::newRow("new open shift, terminal clocks Kommt")
            << -1 << "14:00" << ""
            << "insert into QD_Anwesenheiten (LfdNr, MitarbeiterID, Datum, Von, Status) values "
               "(50, %1, '2024-03-05 00:00:00', '2024-03-05 13:00:00', 0)"
            << "Diese Schicht kann nicht gespeichert, da noch offene Schichten existieren.";
        // The work from 09:00 to 10:00 lies inside the closed shift. The terminal's booking from
        // 09:30 to 09:45 overlaps it.
        QTest::newRow("new work booking, terminal books work")
            << 6 << "09:00" << "10:00"
            << "insert into QD_Arbeiten (LfdNr, MitarbeiterID, Datum, Von, Bis, Taetigkeit, Status) values "
               "(50, %1, '2024-03-05 00:00:00', '2024-03-05 09:30:00', '2024-03-05 09:45:00', 'Leerlauf', 0)"
            << "Diese Tätigkeit kann nicht gespeichert werden, da sich die Zeit mit einer anderen Tätigkeit "
               "überschneidet.";
    }
    void pruefungInDerSchreibtransaktion()
    {
        QFETCH(int, aktionNr);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, dazwischen);
        QFETCH(QString, meldung);
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(12, 0), 5.0, 0, kTag, 5.0));

        // rc stays -1 until the hook has run, so the other write happens exactly once, on the
        // first BEGIN.
        struct Anderer {
            QByteArray sql, datei;
            int rc = -1;
        } anderer{dazwischen.arg(MA).toUtf8(), db().Datenbank().toUtf8()};
        // The trace hook is set on the handle db() holds after Connect. The test relies on the
        // save using this connection.
        QVERIFY(db().Connect());
        // With SQLITE_TRACE_STMT, SQLite passes the statement text as x when a statement starts
        // running. On the first statement beginning with "BEGIN", a separate connection to the
        // same file runs the terminal's insert before the journal's transaction has read anything.
        sqlite3_trace_v2(
            db().SqliteHandle(), SQLITE_TRACE_STMT,
            [](unsigned, void *ctx, void *, void *x) -> int {
                auto *a = static_cast<Anderer *>(ctx);
                // The prefix test is case-sensitive and fires for the first BEGIN only; every
                // other statement passes through.
                if (a->rc != -1 || !QByteArray(static_cast<const char *>(x)).startsWith("BEGIN"))
                    return 0;
                sqlite3 *h = nullptr;
                sqlite3_open_v2(a->datei.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
                // The insert's result is kept and checked after the save, so the test fails if the
                // other write never landed.
                a->rc = sqlite3_exec(h, a->sql.constData(), nullptr, nullptr, nullptr);
                sqlite3_close(h);
                return 0;
            },
            &anderer);
        Eingabe e = eingabe(aktionNr, von, bis);
        const Ergebnis r = speichere(e);
        // The hook is removed before Disconnect because its context points to the local anderer.
        sqlite3_trace_v2(db().SqliteHandle(), 0, nullptr, nullptr);
        db().Disconnect();

        // The other write succeeded, so the refusal below comes from the journal's rule check
        // inside its transaction.
        QCOMPARE(anderer.rc, int(SQLITE_OK));
        QCOMPARE(r, Ergebnis::Abgelehnt);
        QCOMPARE(meldungen, QStringList{meldung});
        // Only the other workstation's row: not two open shifts, not two overlapping
        // work bookings.
        QCOMPARE(Zaehle(db(), "select count(*) from QD_Anwesenheiten where Bis is null"), aktionNr == -1 ? 1 : 0);
        QCOMPARE(Zaehle(db(), "select count(*) from QD_Arbeiten"), aktionNr == -1 ? 0 : 1);
        QCOMPARE(Zaehle(db(), "select count(*) from FlexzeitProtokoll"), 0);
    }

    void schichtZweimalKorrigiert()
    {
        // Clocked times with seconds, 07:01:20 to 15:00:10, booked as 8.0 hours.
        QVERIFY(Anwesenheit(db(), 7, MA, At(7, 1, 20), At(15, 0, 10), 8.0, 0, kTag, 8.0));
        Eingabe e = eingabe(-1, QStringLiteral("07:00"), QStringLiteral("15:00"), 7);
        QCOMPARE(speichere(e), Ergebnis::Gespeichert);
        // The second save gets a later timestamp, so logRows lists its move after the first.
        clock.advance(60);
        Eingabe e2 = eingabe(-1, QStringLiteral("07:00"), QStringLiteral("16:00"), 7);
        e2.Bemerkung = QStringLiteral("zweite");
        QCOMPARE(speichere(e2), Ergebnis::Gespeichert);
        Recordset k;
        QVERIFY(db().GetQueryRecordset(QStringLiteral("select * from QD_Anwesenheiten_Korrektur"), k));
        // One correction record per booking. The second correction updates it: it keeps the
        // clocked originals and takes the newest corrected times and reason.
        QCOMPARE(k.recordCount(), 1);
        QCOMPARE(clsData::GetDateValue(k.field(QStringLiteral("OrigVon"))), At(7, 1, 20));
        QCOMPARE(clsData::GetDateValue(k.field(QStringLiteral("OrigBis"))), At(15, 0, 10));
        QCOMPARE(clsData::GetDateValue(k.field(QStringLiteral("KorrVon"))), At(7, 0, 0));
        QCOMPARE(clsData::GetDateValue(k.field(QStringLiteral("KorrBis"))), At(16, 0, 59));
        QCOMPARE(k.value(QStringLiteral("Bemerkung")).toString(), QStringLiteral("zweite"));
        const Recordset a = TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), 7);
        // 16:00 - 07:00 = 9.0.
        QVERIFY(Nah(a.value(QStringLiteral("Stunden")), 9.0));
        QCOMPARE(logRows(db()).size(), 2);
        // 8.0 -> 8.0 (no change), then 8.0 -> 9.0: +1 in all.
        QCOMPARE(konto(db()), 11.0);
    }

    void schichtUeberschneidung_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("meldung");
        // A shift that starts exactly when the 08:00-12:00 shift ends is accepted; touching is not
        // overlap.
        QTest::newRow("anschließend") << "12:00" << "16:00" << "";
        QTest::newRow("überlappt") << "11:59" << "16:00"
                                   << "Diese Schicht kann nicht gespeichert, da sich die Zeit mit einer anderen Schichtzeit überschneidet.";
        // An open shift from 06:00 starts before the existing one and has no end, so it is refused
        // as overlapping.
        QTest::newRow("offen davor") << "06:00" << ""
                                     << "Diese Schicht kann nicht gespeichert, da sich die Zeit mit einer anderen Schichtzeit überschneidet.";
    }
    void schichtUeberschneidung()
    {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, meldung);
        QVERIFY(Anwesenheit(db(), 1, MA, At(8, 0), At(12, 0), 4.0, 0, kTag, 4.0));
        // Also open, but cancelled: it causes neither the open-shift refusal of
        // offeneSchichtBlockiert nor an overlap with 06:00.
        QVERIFY(Anwesenheit(db(), 2, MA, At(5, 0), QDateTime(), QVariant(), 9));   // cancelled: no part
        Eingabe e = eingabe(-1, von, bis);
        QCOMPARE(speichere(e), meldung.isEmpty() ? Ergebnis::Gespeichert : Ergebnis::Abgelehnt);
        QCOMPARE(meldungen, meldung.isEmpty() ? QStringList() : QStringList{meldung});
    }

    void offeneSchichtBlockiert()
    {
        // A valid shift open since 06:00; any other new shift is refused while it stays open.
        QVERIFY(Anwesenheit(db(), 1, MA, At(6, 0), QDateTime()));
        Eingabe e = eingabe(-1, QStringLiteral("14:00"), QStringLiteral("15:00"));
        QCOMPARE(speichere(e), Ergebnis::Abgelehnt);
        QCOMPARE(meldungen.value(0), QStringLiteral("Diese Schicht kann nicht gespeichert, da noch offene Schichten existieren."));
        // Correcting the open shift itself is allowed.
        meldungen.clear();
        // Key 1 targets the open shift itself and closes it at 14:30.
        Eingabe k = eingabe(-1, QStringLiteral("06:00"), QStringLiteral("14:30"), 1);
        QCOMPARE(speichere(k), Ergebnis::Gespeichert);
    }

    void schichtVerschobenRechnetBeideTage()
    {
        const QDate vortag = kTag.addDays(-1);
        // Gives the day before the same plan as the journal day, so both days have 8 target hours.
        QVERIFY(Plan(db(), MA, vortag, 900));
        QVERIFY(Anwesenheit(db(), 3, MA, At(7, 0, 0, vortag), At(16, 0, 59, vortag), 9.0, 0, vortag, 9.0));
        // The entry carries the journal day's date, so correcting key 3 moves the shift from the
        // day before onto the journal day.
        Eingabe e = eingabe(-1, QStringLiteral("07:00"), QStringLiteral("16:00"), 3);
        QCOMPARE(speichere(e), Ergebnis::Gespeichert);
        const Recordset a = TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), 3);
        QCOMPARE(clsData::GetDateValue(a.field(QStringLiteral("Datum"))).date(), kTag);
        const auto log = logRows(db());
        // One log row for each day the shift touched, the one it left and the one it moved to.
        QCOMPARE(log.size(), 2);
        QSet<QDate> tage{log[0].Datum, log[1].Datum};
        QCOMPARE(tage, (QSet<QDate>{kTag, vortag}));
        // The day left goes from +1 to 0, the journal day from 0 to +1: the balance stays.
        QCOMPARE(konto(db()), 10.0);
    }

    // --- work bookings ------------------------------------------------------------

    void neueTaetigkeit()
    {
        // A closed shift covering 10:00 to 11:30, so the new work lies inside it.
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(15, 30, 59), 8.5, 0, kTag, 8.5));
        Eingabe e = eingabe(6, QStringLiteral("10:00"), QStringLiteral("11:30"));
        // A Zusatz1 of spaces is stored as NULL.
        e.Zusatz1 = QStringLiteral("  ");
        QCOMPARE(speichere(e), Ergebnis::Gespeichert);
        const auto rows = Arbeiten(db());
        QCOMPARE(rows.size(), 1);
        // Work bookings keep the typed minute without the :59 that attendance ends get.
        QCOMPARE(rows[0].Von, At(10, 0));
        QCOMPARE(rows[0].Bis, At(11, 30));
        QVERIFY(Nah(rows[0].Stunden, Currency::fromDouble(1.5)));
        QCOMPARE(rows[0].Status, 0);
        QCOMPARE(rows[0].Pause, 0);
        QCOMPARE(rows[0].Taetigkeit, QStringLiteral("Leerlauf"));
        QVERIFY(rows[0].Zusatz1.isNull());
        const Recordset a = TT::Zeile(db(), QStringLiteral("QD_Arbeiten"), rows[0].LfdNr);
        QCOMPARE(a.value(QStringLiteral("StatusModUser")).toString(), QStringLiteral("Hoffmann, Klaus"));
        Recordset k;
        QVERIFY(db().GetQueryRecordset(QStringLiteral("select * from QD_Arbeiten_Korrektur"), k));
        QCOMPARE(k.recordCount(), 1);
        // New work: no original values in its correction record.
        QVERIFY(k.isNull(QStringLiteral("OrigVon")));
        QVERIFY(k.isNull(QStringLiteral("OrigTaetigkeit")));
        QCOMPARE(k.value(QStringLiteral("KorrTaetigkeit")).toString(), QStringLiteral("Leerlauf"));
        const auto log = logRows(db());
        QCOMPARE(log.size(), 1);
        // AType 2: the move comes from a work booking.
        QCOMPARE(log[0].AType, 2);
    }

    void nurZusatzGeaendert()
    {
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(15, 30, 59), 8.5, 0, kTag, 8.5));
        QVERIFY(Arbeit(db(), 4, MA, At(8, 0), At(9, 0), QStringLiteral("Auftragsarbeit"), 0, 1.0, 0,
                       QStringLiteral("111111")));
        // Same action and times as the stored booking; only Zusatz1 changes.
        Eingabe e = eingabe(3, QStringLiteral("08:00"), QStringLiteral("09:00"), 4);
        e.Zusatz1 = QStringLiteral("222222");
        QCOMPARE(speichere(e), Ergebnis::Gespeichert);
        Recordset k;
        QVERIFY(db().GetQueryRecordset(QStringLiteral("select * from QD_Arbeiten_Korrektur"), k));
        QCOMPARE(k.value(QStringLiteral("OrigZusatz1")).toString(), QStringLiteral("111111"));
        QCOMPARE(k.value(QStringLiteral("KorrZusatz1")).toString(), QStringLiteral("222222"));
        // When only Zusatz1 changes, the user is recorded in KorrOtherModUser and the time columns
        // stay NULL.
        QCOMPARE(k.value(QStringLiteral("KorrOtherModUser")).toString(), QStringLiteral("Hoffmann, Klaus"));
        QVERIFY(k.isNull(QStringLiteral("KorrVon")));
        QVERIFY(k.isNull(QStringLiteral("KorrBis")));
        QCOMPARE(Arbeiten(db())[0].Zusatz1.toString(), QStringLiteral("222222"));
    }

    // Order work saved in the journal brings the order's target hours and status up to date.
    void auftragsdaten_data()
    {
        // status is the order status expected after the save, and mitDMS installs a recording
        // stub.
        QTest::addColumn<int>("aktionNr");
        QTest::addColumn<bool>("korrektur");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<bool>("mitDMS");
        QTest::addColumn<QString>("status");   // "" = the order is not touched
        QTest::newRow("Auftragsarbeit neu") << 3 << false << "11:00" << false << "In Arbeit";
        // Without an end the order still goes to "In Arbeit".
        QTest::newRow("Auftragsarbeit ohne Ende") << 3 << false << "" << false << "In Arbeit";
        QTest::newRow("Auftrag komplett korrigiert") << 4 << true << "11:00" << false << "Fertig";
        QTest::newRow("Auftragsarbeit korrigiert, DMS") << 3 << true << "11:00" << true << "In Arbeit";
        // Leerlauf with order number 4711 does not touch the order, new or corrected.
        QTest::newRow("Leerlauf") << 6 << false << "11:00" << false << "";
        QTest::newRow("Leerlauf korrigiert") << 6 << true << "11:00" << false << "";
    }
    // Setup: AWFaktor 10 and an order 4711 with AWBedarf 25 in status "offen". The test sets the
    // ini switch SETRQStatus to "ja" before the save and clears it at the end.
    void auftragsdaten()
    {
        QFETCH(int, aktionNr);
        QFETCH(bool, korrektur);
        QFETCH(QString, bis);
        QFETCH(bool, mitDMS);
        QFETCH(QString, status);
        VetoDMS dms;
        if (mitDMS)
            ObjDMS = &dms;
        QVERIFY(db().Execute(QStringLiteral("delete * from QD_AuftragsInfo where Auftragsnr='4711'")));
        QVERIFY(db().Execute(QStringLiteral("delete * from Settings where Bez='AWFaktor'")));
        QVERIFY(db().InsertRow(QStringLiteral("Settings"), {{QStringLiteral("Bez"), QStringLiteral("AWFaktor")},
                                                             {QStringLiteral("Value"), QStringLiteral("10")}}));
        QVERIFY(db().InsertRow(QStringLiteral("Arbeiten"), {{QStringLiteral("TerminID"), 4711},
                                                             {QStringLiteral("Auftragsnr"), QStringLiteral("4711")},
                                                             {QStringLiteral("AWBedarf"), 25},
                                                             {QStringLiteral("Status"), QStringLiteral("offen")}}));
        modAllgemein::SetIniWert(fx->iniFile(), QStringLiteral("Allgemein"), QStringLiteral("SETRQStatus"),
                                 QStringLiteral("ja"));
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(15, 30, 59), 8.5, 0, kTag, 8.5));
        int key = 0;
        if (korrektur) {
            // Booked on another order first; the correction moves it to 4711.
            QVERIFY(Arbeit(db(), 4, MA, At(8, 0), At(9, 0), QStringLiteral("Leerlauf"), 0, 1.0, 0,
                           QStringLiteral("0815")));
            key = 4;
        }
        Eingabe e = eingabe(aktionNr, QStringLiteral("10:00"), bis, key);
        e.Zusatz1 = QStringLiteral("4711");
        QCOMPARE(speichere(e), Ergebnis::Gespeichert);
        QCOMPARE(Arbeiten(db()).size(), 1);

        Recordset info, job;
        QVERIFY(db().GetQueryRecordset(QStringLiteral("select Soll, Garantie from QD_AuftragsInfo where Auftragsnr='4711'"),
                                       info));
        QVERIFY(db().GetQueryRecordset(QStringLiteral("select Status from Arbeiten where TerminID=4711"), job));
        if (status.isEmpty()) {
            QVERIFY(info.eof());
            QCOMPARE(job.value(0).toString(), QStringLiteral("offen"));
        } else {
            QVERIFY(!info.eof());
            // Soll = AWBedarf / AWFaktor = 25 / 10 = 2.5 hours, with Garantie 0.
            QVERIFY(Nah(info.value(0), 2.5));
            QCOMPARE(info.value(1).toInt(), 0);
            QCOMPARE(job.value(0).toString(), status);
        }
        // With the dealer system present, the save asks the before-save hook and then the
        // work-begin after-save hook, in that order.
        if (mitDMS)
            QCOMPARE(dms.befehle, (QStringList{QStringLiteral("Durchgang_BeforeSave"),
                                                QStringLiteral("TagesJournal_TaetigkeitBegin_AfterSave")}));
        // A failing QCOMPARE returns from the test early, so this cleanup runs only when every
        // check above passed.
        QVERIFY(db().Execute(QStringLiteral("delete * from Arbeiten where TerminID=4711")));
        modAllgemein::SetIniWert(fx->iniFile(), QStringLiteral("Allgemein"), QStringLiteral("SETRQStatus"), QString());
    }

    // Cancelling order work leaves the order's data alone.
    void stornoOhneAuftragsdaten()
    {
        QVERIFY(db().Execute(QStringLiteral("delete * from QD_AuftragsInfo where Auftragsnr='4711'")));
        QVERIFY(db().InsertRow(QStringLiteral("Arbeiten"), {{QStringLiteral("TerminID"), 4711},
                                                             {QStringLiteral("Auftragsnr"), QStringLiteral("4711")},
                                                             {QStringLiteral("AWBedarf"), 25}}));
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(15, 30, 59), 8.5, 0, kTag, 8.5));
        QVERIFY(Arbeit(db(), 4, MA, At(8, 0), At(9, 0), QStringLiteral("Auftragsarbeit"), 0, 1.0, 0,
                       QStringLiteral("4711")));
        // art 3 is the action of the order work. After cancelling, no QD_AuftragsInfo row exists
        // for 4711.
        QCOMPARE(storniere(4, 3, true), Storno::Ergebnis::Storniert);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_AuftragsInfo where Auftragsnr='4711'")), 0);
        QVERIFY(db().Execute(QStringLiteral("delete * from Arbeiten where TerminID=4711")));
    }

    void taetigkeitPruefungen_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<int>("tagOffset");
        QTest::addColumn<QString>("meldung");
        const QString ueber = QStringLiteral(
            "Diese Tätigkeit kann nicht gespeichert werden, da sich die Zeit mit einer anderen Tätigkeit überschneidet.");
        const QString schicht = QStringLiteral(
            "Diese Tätigkeit kann nicht gespeichert werden, da Sie außerhalb der Schichtzeit des Mitarbeiters liegt.");
        // The shift runs from 07:58:37 to 15:30:59, and work is already booked from 08:00 to
        // 10:00. A start at 10:00 touches that work without overlapping it.
        QTest::newRow("anschließend") << "10:00" << "11:00" << 0 << "";
        QTest::newRow("überschneidet") << "09:59" << "11:00" << 0 << ueber;
        // Accepted although 09:00 lies inside the 08:00-10:00 booking: an entry without an end is
        // saved here.
        QTest::newRow("ohne Ende") << "09:00" << "" << 0 << "";
        // 16:00 is after the 15:30:59 shift end, and the clock is on the following day, so the
        // shift check applies.
        QTest::newRow("außerhalb vergangen") << "16:00" << "17:00" << 0 << schicht;
        // Both overlap and lie outside the shift, yet only the shift message appears.
        QTest::newRow("beides: Schicht gewinnt") << "09:00" << "17:00" << 0 << schicht;
        // The start counts by its minute: in the minute the shift began it lies inside,
        // a minute earlier outside.
        QTest::newRow("in der Minute des Schichtbeginns") << "07:58" << "08:00" << 0 << "";
        QTest::newRow("Minute vor dem Schichtbeginn") << "07:57" << "08:00" << 0 << schicht;
    }
    void taetigkeitPruefungen()
    {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, meldung);
        // The shift starts at 07:58:37, so a typed 07:58 counts as inside and 07:57 as outside.
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 58, 37), At(15, 30, 59), 7.5, 0, kTag, 7.5));
        QVERIFY(Arbeit(db(), 4, MA, At(8, 0), At(10, 0), QStringLiteral("Leerlauf"), 0, 2.0));
        Eingabe e = eingabe(6, von, bis);
        QCOMPARE(speichere(e), meldung.isEmpty() ? Ergebnis::Gespeichert : Ergebnis::Abgelehnt);
        QCOMPARE(meldungen, meldung.isEmpty() ? QStringList() : QStringList{meldung});
    }

    // A booking clocked in the minute its shift began, of which only the order number
    // is corrected: its start, kept as "07:58", is stored at 07:58:00, before the
    // shift's 07:58:42, and the save does not refuse its own rounding.
    void ersteMinuteDerSchicht()
    {
        // Shift from 07:58:42, booking from 07:58:50, eight seconds later.
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 58, 42), At(15, 30, 59), 7.5, 0, kTag, 7.5));
        QVERIFY(Arbeit(db(), 4, MA, At(7, 58, 50), At(10, 0, 12), QStringLiteral("Auftragsarbeit"), 0, 2.0, 0,
                       QStringLiteral("100234")));
        Eingabe e = eingabe(3, QStringLiteral("07:58"), QStringLiteral("10:00"), 4);
        e.Zusatz1 = QStringLiteral("100235");
        QCOMPARE(speichere(e), Ergebnis::Gespeichert);
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        const Recordset b = TT::Zeile(db(), QStringLiteral("QD_Arbeiten"), 4);
        QCOMPARE(b.value(QStringLiteral("Zusatz1")).toString(), QStringLiteral("100235"));
        // The stored start loses its clocked seconds: 07:58:50 becomes 07:58:00, and 10:00:12
        // becomes 10:00.
        QCOMPARE(clsData::GetDateValue(b.field(QStringLiteral("Von"))), At(7, 58));
        QCOMPARE(clsData::GetDateValue(b.field(QStringLiteral("Bis"))), At(10, 0));
    }

    void heuteKeineSchichtpruefung()
    {
        // On the journal day itself no attendance is needed: work from 16:00 to 17:00 saves with
        // no shift booked at all.
        clock.now = QDateTime(kTag, QTime(18, 0));
        Eingabe e = eingabe(6, QStringLiteral("16:00"), QStringLiteral("17:00"));
        QCOMPARE(speichere(e), Ergebnis::Gespeichert);
    }

    void pauseKorrigiertAlteSchicht()
    {
        // Shift 1 holds the pause 09:00-09:30; moved to 13:00-13:30 in shift 2.
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(12, 0), 5.0, 0, kTag, 4.5));
        QVERIFY(Anwesenheit(db(), 2, MA, At(12, 30), At(16, 0), 3.5, 0, kTag, 3.5));
        QVERIFY(Arbeit(db(), 9, MA, At(9, 0), At(9, 30), QStringLiteral("Pause"), 1, 0.5));
        // Action 5 is the pause. Key 9 moves it out of shift 1 into shift 2.
        Eingabe e = eingabe(5, QStringLiteral("13:00"), QStringLiteral("13:30"), 9);
        QCOMPARE(speichere(e), Ergebnis::Gespeichert);
        // Shift 1 gets its half hour back, 4.5 -> 5.0. Shift 2 loses it, 3.5 - 0.5 = 3.0.
        QVERIFY(Nah(TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), 1).value(QStringLiteral("StundenOhnePause")), 5.0));
        QVERIFY(Nah(TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), 2).value(QStringLiteral("StundenOhnePause")), 3.0));
    }

    void vetoVorDemSpeichern()
    {
        VetoDMS dms;
        // A veto from the before-save hook refuses silently and leaves bookings, corrections, log
        // and balance untouched.
        dms.neinAuf = QStringLiteral("Durchgang_BeforeSave");
        ObjDMS = &dms;
        Eingabe e = eingabe(-1, QStringLiteral("08:00"), QStringLiteral("16:00"));
        QCOMPARE(speichere(e), Ergebnis::Abgelehnt);
        QVERIFY(meldungen.isEmpty());
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_Anwesenheiten")), 0);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_Anwesenheiten_Korrektur")), 0);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll")), 0);
        QCOMPARE(konto(db()), 10.0);
    }

    void vetoNachDemSpeichern()
    {
        VetoDMS dms;
        // The veto comes from the after-save hook, once the booking and its correction record are
        // written. The result is Veto, yet the row stays, and no flex log row is written.
        dms.neinAuf = QStringLiteral("TagesJournal_TaetigkeitBegin_AfterSave");
        ObjDMS = &dms;
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(15, 30, 59), 8.5, 0, kTag, 8.5));
        Eingabe e = eingabe(6, QStringLiteral("10:00"), QStringLiteral("11:00"));
        QCOMPARE(speichere(e), Ergebnis::Veto);
        // The key of the already written row is kept in the entry, which is why the next save
        // corrects that row.
        QCOMPARE(e.Key, 1);
        QCOMPARE(Arbeiten(db()).size(), 1);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_Arbeiten_Korrektur")), 1);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll")), 0);
        // Saving again corrects that booking instead of adding a second one.
        dms.neinAuf.clear();
        e.ZeitBis = QStringLiteral("11:30");
        QCOMPARE(speichere(e), Ergebnis::Gespeichert);
        QCOMPARE(Arbeiten(db()).size(), 1);
        // The before-save hook is asked once per save.
        QCOMPARE(dms.befehle.count(QStringLiteral("Durchgang_BeforeSave")), 2);
    }

    void fehlerRolltAllesZurueck()
    {
        // A log table that refuses rows: booking and correction record go back too.
        QVERIFY(db().Execute(QStringLiteral("create trigger kein_log before insert on FlexzeitProtokoll "
                                            "begin select raise(abort, 'gesperrt'); end")));
        Eingabe e = eingabe(-1, QStringLiteral("08:00"), QStringLiteral("16:00"));
        QCOMPARE(speichere(e), Ergebnis::Fehler);
        // The failed write reaches the fixture as exactly one database message, which is cleared
        // so cleanup does not fail.
        QCOMPARE(fx->messages().size(), 1);
        fx->clearMessages();
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_Anwesenheiten")), 0);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_Anwesenheiten_Korrektur")), 0);
        QCOMPARE(konto(db()), 10.0);
    }

    // A new entry whose save failed (here a write of the account move is refused, as a
    // full disk would refuse it) is rolled back whole, and the entry stays as typed,
    // with no key of the rolled-back row. Once the obstacle is gone, saving the same
    // entry again saves it once, without the message for a row that does not exist.
    void neuerEintragNachFehlschlag_data()
    {
        // hindernis is the trigger SQL the test installs before the first save.
        QTest::addColumn<int>("aktion");           // -1 attendance, 6 a work booking ("Leerlauf")
        QTest::addColumn<QString>("hindernis");    // a trigger that refuses a write of the save
        const QString protokoll = QStringLiteral("create trigger hindernis before insert on FlexzeitProtokoll "
                                                 "begin select raise(abort, 'voll'); end");
        // Refuses the balance update of MitarbeiterQD instead of the log insert.
        const QString kontostand = QStringLiteral("create trigger hindernis before update on MitarbeiterQD "
                                                  "begin select raise(abort, 'voll'); end");
        QTest::newRow("Schicht, Protokoll verweigert") << -1 << protokoll;
        QTest::newRow("Schicht, Konto verweigert") << -1 << kontostand;
        QTest::newRow("Tätigkeit, Protokoll verweigert") << 6 << protokoll;
        QTest::newRow("Tätigkeit, Konto verweigert") << 6 << kontostand;
    }
    void neuerEintragNachFehlschlag()
    {
        QFETCH(int, aktion);
        QFETCH(QString, hindernis);
        const bool schicht = aktion == -1;
        const QString tabelle = schicht ? QStringLiteral("QD_Anwesenheiten") : QStringLiteral("QD_Arbeiten");
        const QString korrektur = tabelle + QStringLiteral("_Korrektur");
        // Work needs a shift to lie in, so the work case books one first.
        if (!schicht)
            QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(15, 30, 59), 8.5, 0, kTag, 8.5));
        // The row count before the failed save, checked again after it and, plus one, after the
        // retry.
        const int zeilen = Zaehle(db(), QStringLiteral("select count(*) from ") + tabelle);
        QVERIFY(db().Execute(hindernis));
        Eingabe e = schicht ? eingabe(-1, QStringLiteral("08:00"), QStringLiteral("16:30"))
                            : eingabe(6, QStringLiteral("10:00"), QStringLiteral("11:30"));
        // A copy of the entry as typed, to show that the failed save changed none of these fields.
        const Eingabe getippt = e;

        QCOMPARE(speichere(e), Ergebnis::Fehler);
        QCOMPARE(fx->messages().size(), 1);
        fx->clearMessages();
        // Nothing stays, and the entry is as typed: still a new one.
        QCOMPARE(e.Key, 0);
        QCOMPARE(e.ZeitVon, getippt.ZeitVon);
        QCOMPARE(e.ZeitBis, getippt.ZeitBis);
        QCOMPARE(e.Bemerkung, getippt.Bemerkung);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from ") + tabelle), zeilen);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from ") + korrektur), 0);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll")), 0);
        QCOMPARE(konto(db()), 10.0);

        // The obstacle is gone: the same entry saves, once.
        QVERIFY(db().Execute(QStringLiteral("drop trigger hindernis")));
        QCOMPARE(speichere(e), Ergebnis::Gespeichert);
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from ") + tabelle), zeilen + 1);
        QVERIFY(e.Key > 0);
        const Recordset neu = TT::Zeile(db(), tabelle, e.Key);
        QVERIFY(!neu.eof());
        // The attendance starts at 08:00:00, the work at 10:00.
        QCOMPARE(clsData::GetDateValue(neu.field(QStringLiteral("Von"))), schicht ? At(8, 0, 0) : At(10, 0));
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from ") + korrektur), 1);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll")), 1);
    }

    // --- cancelling -------------------------------------------------------------------

    void stornoPauseDannSchicht()
    {
        // Shift Stunden 8.5, or 8.0 without the pause.
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(15, 30), 8.5, 0, kTag, 8.0));
        QVERIFY(Arbeit(db(), 9, MA, At(12, 0), At(12, 30), QStringLiteral("Pause"), 1, 0.5));
        // The shift holds valid work: refused.
        QCOMPARE(storniere(1, -1, true), Storno::Ergebnis::Abgelehnt);
        QCOMPARE(meldungen.value(0), QStringLiteral("Dieser Eintrag kann nicht storniert werden, da es gestempelte "
                                                    "Tätigkeiten innerhalb der Zeit dieses Eintrages gibt."));
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll")), 0);
        // The pause: its shift gets the half hour back, the account moves by it.
        QCOMPARE(storniere(9, 5, true, QStringLiteral("  doppelt")), Storno::Ergebnis::Storniert);
        const Recordset p = TT::Zeile(db(), QStringLiteral("QD_Arbeiten"), 9);
        QCOMPARE(p.value(QStringLiteral("Status")).toInt(), 9);
        QCOMPARE(p.value(QStringLiteral("StatusBemerkung")).toString(), QStringLiteral("  doppelt"));
        QCOMPARE(p.value(QStringLiteral("StatusModUser")).toString(), QStringLiteral("Hoffmann, Klaus"));
        // Without the pause the shift counts 8.5 hours again.
        QVERIFY(Nah(TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), 1).value(QStringLiteral("StundenOhnePause")), 8.5));
        auto log = logRows(db());
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].AType, 2);
        QCOMPARE(log[0].AlteStunden, 0.0);
        // The day's difference goes from 8.0 - 8 = 0 to 8.5 - 8 = 0.5, and the balance from 10 to
        // 10.5.
        QCOMPARE(log[0].NeueStunden, 0.5);
        QCOMPARE(konto(db()), 10.5);
        // Then the shift.
        QCOMPARE(storniere(1, -1, true), Storno::Ergebnis::Storniert);
        QCOMPARE(TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), 1).value(QStringLiteral("Status")).toInt(), 9);
        log = logRows(db());
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[1].AType, 1);
        QCOMPARE(log[1].AlteStunden, 0.5);
        // After the shift is cancelled the day logs 0 again, as a day without attendance does in
        // neueSchicht, and the balance returns to 10.
        QCOMPARE(log[1].NeueStunden, 0.0);
        QCOMPARE(konto(db()), 10.0);
        // Once cancelled, never again.
        meldungen.clear();
        // A second cancel answers Veraltet and keeps the first reason, "falsch".
        QCOMPARE(storniere(1, -1, true, QStringLiteral("neu")), Storno::Ergebnis::Veraltet);
        QCOMPARE(meldungen, QStringList{QStringLiteral("Dieser Eintrag wurde bereits storniert.")});
        QCOMPARE(TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), 1).value(QStringLiteral("StatusBemerkung")).toString(),
                 QStringLiteral("falsch"));
    }

    void stornoAbbruch()
    {
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(15, 30), 8.5, 0, kTag, 8.5));
        QVERIFY(Arbeit(db(), 9, MA, At(16, 0), At(16, 30), QStringLiteral("Leerlauf"), 0, 0.5));
        // A work booking: nothing at all.
        QCOMPARE(storniere(9, 6, false), Storno::Ergebnis::Abgebrochen);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll")), 0);
        // An attendance: the account step still logs the unchanged day.
        QCOMPARE(storniere(1, -1, false), Storno::Ergebnis::Abgebrochen);
        const auto log = logRows(db());
        QCOMPARE(log.size(), 1);
        // Both hour values are the unchanged 8.5 - 8 = 0.5, and the status stays 0.
        QCOMPARE(log[0].AlteStunden, log[0].NeueStunden);
        QCOMPARE(TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), 1).value(QStringLiteral("Status")).toInt(), 0);
        QCOMPARE(konto(db()), 10.0);
    }

    void stornoOhneAuswahl_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("ergebnis");
        // Key 0 means no booking selected: refused with the message.
        QTest::newRow("kein Eintrag") << 0 << 6 << int(Storno::Ergebnis::Abgelehnt);
        // art 0 means no action: refused with the same message.
        QTest::newRow("keine Aktion") << 9 << 0 << int(Storno::Ergebnis::Abgelehnt);
        // art -2 is neither the attendance nor a loaded action. The result is Nichts, with no
        // message.
        QTest::newRow("fremde Aktion") << 9 << -2 << int(Storno::Ergebnis::Nichts);
    }
    void stornoOhneAuswahl()
    {
        QFETCH(int, key);
        QFETCH(int, art);
        QFETCH(int, ergebnis);
        QVERIFY(Arbeit(db(), 9, MA, At(16, 0), At(16, 30), QStringLiteral("Alt"), 0, 0.5));
        QCOMPARE(int(storniere(key, art, true)), ergebnis);
        QCOMPARE(meldungen, ergebnis == int(Storno::Ergebnis::Abgelehnt)
                                ? QStringList{QStringLiteral("Sie haben keine Tätigkeit gewählt")}
                                : QStringList());
        // In every row the booking stays valid.
        QCOMPARE(Arbeiten(db())[0].Status, 0);
    }

    void stornoGrundGekuerzt()
    {
        QVERIFY(Arbeit(db(), 9, MA, At(16, 0), At(16, 30), QStringLiteral("Leerlauf"), 0, 0.5));
        // 300 characters are cut to 250, not refused as a 251-character save reason is.
        QCOMPARE(storniere(9, 6, true, QString(300, QLatin1Char('g'))), Storno::Ergebnis::Storniert);
        QCOMPARE(TT::Zeile(db(), QStringLiteral("QD_Arbeiten"), 9).value(QStringLiteral("StatusBemerkung")).toString().size(),
                 250);
    }

    // Another workstation, on a connection of its own, cancels the booking at a
    // moment the first one cannot see: while the reason is asked (cancelling), or
    // after the input checks and before the write (saving, in the dealer system's
    // before-save hook). The later step is refused with its message and writes
    // nothing: the other's cancellation record, the account and its log stay.
    void anderswoStorniertMittendrin_data()
    {
        // The booking is shift 2 or the pause.
        QTest::addColumn<bool>("schicht");     // the booking is an attendance, else a work booking
        QTest::addColumn<bool>("stornieren");  // cancel, else save a correction
        QTest::addColumn<QString>("meldung");
        const QString gesperrt =
            QStringLiteral("An dieser Aktion können keine Änderungen vorgenommen werden, da Sie storniert wurde.");
        const QString storniert = QStringLiteral("Dieser Eintrag wurde bereits storniert.");
        QTest::newRow("Schicht stornieren") << true << true << storniert;
        QTest::newRow("Tätigkeit stornieren") << false << true << storniert;
        QTest::newRow("Schicht korrigieren") << true << false << gesperrt;
        QTest::newRow("Tätigkeit korrigieren") << false << false << gesperrt;
    }
    void anderswoStorniertMittendrin()
    {
        QFETCH(bool, schicht);
        QFETCH(bool, stornieren);
        QFETCH(QString, meldung);
        // Two closed shifts, the first holding the pause from 09:00 to 09:30 (Stunden 5.0, without
        // pause 4.5).
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(12, 0, 59), 5.0, 0, kTag, 4.5));
        QVERIFY(Anwesenheit(db(), 2, MA, At(13, 0), At(15, 0, 59), 2.0, 0, kTag, 2.0));
        // The pause: its cancellation also gives shift 1 its half hour back.
        QVERIFY(Arbeit(db(), 9, MA, At(9, 0), At(9, 30), QStringLiteral("Pause"), 1, 0.5));
        // Key 2 with art -1 is the second shift, key 9 with art 5 the pause.
        const int key = schicht ? 2 : 9;
        const int art = schicht ? -1 : 5;
        const QString tabelle = schicht ? QStringLiteral("QD_Anwesenheiten") : QStringLiteral("QD_Arbeiten");

        // What the other workstation leaves; read back on the first connection.
        Recordset dort;
        double kontoDort = 0;
        int protokollDort = 0;
        QStringList meldungenDort;
        // The other workstation runs on a connection of its own: Storno uses the global ObjData,
        // which is swapped for the duration and then restored. The clock moves a minute before and
        // after, so the other's timestamps differ from the first station's. If the cancel fails,
        // the lambda returns before dort is read, and the check after the run reports it.
        const auto andererStorniert = [&] {
            std::unique_ptr<clsData> platz = fx->newConnection();
            clsData *hier = ObjData;
            ObjData = platz.get();
            Storno st;
            st.SetAktionen(aktionen);
            st.SetMeldung([&](const QString &t) { meldungenDort << t; });
            st.SetBegruendung([](QString &g) {
                g = QStringLiteral("doppelt gebucht");
                return true;
            });
            clock.now = clock.now.addSecs(60);
            const auto r = st.Ausfuehren(key, art, MA, kTagText, QStringLiteral("Berger, Thomas"),
                                         Fixture::Demo::Administrator);
            ObjData = hier;
            platz->CloseDriverConnection();
            QCOMPARE(r, Storno::Ergebnis::Storniert);
            dort = TT::Zeile(db(), tabelle, key);
            kontoDort = konto(db());
            protokollDort = Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll"));
            clock.now = clock.now.addSecs(60);
        };

        // The other cancels from inside the first station's reason callback, after its own checks.
        // The first then finds the row cancelled and answers Veraltet.
        if (stornieren) {
            Storno s;
            s.SetAktionen(aktionen);
            s.SetMeldung([this](const QString &t) { meldungen << t; });
            s.SetBegruendung([&](QString &g) {
                andererStorniert();
                g = QStringLiteral("falsch");
                return true;
            });
            QCOMPARE(s.Ausfuehren(key, art, MA, kTagText, QStringLiteral("Hoffmann, Klaus"),
                                  Fixture::Demo::Werkstattmeister),
                     Storno::Ergebnis::Veraltet);
        } else {
            // The other cancels from inside the before-save hook, after the input checks and
            // before the write.
            struct AnderswoDMS : clsDMS {
                std::function<void()> vorDemSpeichern;
                QVariant CommandProc(QVariantList &p) override
                {
                    if (p.value(0).toString() == QLatin1String("Durchgang_BeforeSave"))
                        vorDemSpeichern();
                    return true;
                }
            } dms;
            dms.vorDemSpeichern = andererStorniert;
            ObjDMS = &dms;
            Eingabe e = schicht ? eingabe(-1, QStringLiteral("13:00"), QStringLiteral("16:00"), key)
                                : eingabe(5, QStringLiteral("09:00"), QStringLiteral("09:15"), key);
            QCOMPARE(speichere(e), Ergebnis::Veraltet);
            // dms is destroyed at the closing brace, so the global pointer is cleared here.
            ObjDMS = nullptr;
        }
        QVERIFY2(!dort.eof(), "the other workstation did not cancel");
        QVERIFY2(meldungenDort.isEmpty(), qPrintable(meldungenDort.join('\n')));
        QCOMPARE(meldungen, QStringList{meldung});

        // Nothing written: the other's cancellation stands as it left it.
        const Recordset jetzt = TT::Zeile(db(), tabelle, key);
        // Every status and time column equals what the other station left, so the refused step
        // wrote nothing to the row.
        for (const char *spalte : {"Status", "StatusModUser", "StatusModDatum", "StatusBemerkung", "Von", "Bis",
                                   "VonModUser", "BisModUser", "Stunden"})
            QCOMPARE(jetzt.value(QLatin1String(spalte)), dort.value(QLatin1String(spalte)));
        QCOMPARE(jetzt.value(QStringLiteral("StatusModUser")).toString(), QStringLiteral("Berger, Thomas"));
        QCOMPARE(jetzt.value(QStringLiteral("StatusBemerkung")).toString(), QStringLiteral("doppelt gebucht"));
        QCOMPARE(konto(db()), kontoDort);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll")), protokollDort);
        // The refused step starts no correction record, and a cancellation writes none.
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_Anwesenheiten_Korrektur"))
                     + Zaehle(db(), QStringLiteral("select count(*) from QD_Arbeiten_Korrektur")),
                 0);
        // With shift 2 cancelled, shift 1 keeps 4.5. With the pause cancelled by the other, shift
        // 1 gets the half hour back: 4.5 + 0.5 = 5.0.
        QVERIFY(Nah(TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), 1).value(QStringLiteral("StundenOhnePause")),
                    schicht ? 4.5 : 5.0));
    }

    // While the reason for cancelling a shift is asked, another workstation books
    // work inside it: the cancellation is refused as it would have been before the
    // question, and writes nothing.
    void stornoSchichtMitTaetigkeitVonAnderswo()
    {
        QVERIFY(Anwesenheit(db(), 2, MA, At(13, 0), At(15, 0, 59), 2.0, 0, kTag, 2.0));
        // A snapshot of the shifts, the log and the balances as text, to show that the refused
        // cancel changed none of them.
        const auto inhalt = [this] {
            return Inhalt(db(), QStringLiteral("select * from QD_Anwesenheiten"))
                + Inhalt(db(), QStringLiteral("select * from FlexzeitProtokoll"))
                + Inhalt(db(), QStringLiteral("select * from MitarbeiterQD"));
        };
        QStringList dortNachher;
        Storno s;
        s.SetAktionen(aktionen);
        s.SetMeldung([this](const QString &t) { meldungen << t; });
        // Inside the reason callback a second connection saves work from 13:30 to 14:00 within
        // shift 2. The snapshot is taken only if that save succeeded.
        s.SetBegruendung([&](QString &g) {
            std::unique_ptr<clsData> platz = fx->newConnection();
            clsData *hier = ObjData;
            ObjData = platz.get();
            Eingabe e = eingabe(6, QStringLiteral("13:30"), QStringLiteral("14:00"));
            const Ergebnis r = speichere(e);
            ObjData = hier;
            platz->CloseDriverConnection();
            if (r == Ergebnis::Gespeichert)
                dortNachher = inhalt();
            g = QStringLiteral("falsch");
            return true;
        });
        QCOMPARE(s.Ausfuehren(2, -1, MA, kTagText, QStringLiteral("Hoffmann, Klaus"), Fixture::Demo::Werkstattmeister),
                 Storno::Ergebnis::Veraltet);
        QVERIFY2(!dortNachher.isEmpty(), "the other workstation did not book");
        QCOMPARE(meldungen, QStringList{QStringLiteral("Dieser Eintrag kann nicht storniert werden, da es gestempelte "
                                                       "Tätigkeiten innerhalb der Zeit dieses Eintrages gibt.")});
        // The tables are exactly as the other booking left them: the cancel wrote nothing.
        QCOMPARE(inhalt(), dortNachher);
        QCOMPARE(TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), 2).value(QStringLiteral("Status")).toInt(), 0);
    }

    void hilfen()
    {
        // Seconds are appended only when the text has none; "08:00:30" keeps its 30.
        QCOMPARE(AddSekunden(QStringLiteral("08:00"), QStringLiteral("59")), QStringLiteral("08:00:59"));
        QCOMPARE(AddSekunden(QStringLiteral("08:00:30"), QStringLiteral("59")), QStringLiteral("08:00:30"));
        // A single-digit hour is accepted, while a dot instead of a colon is not a time.
        QCOMPARE(ZeitAusText(QStringLiteral("8:30")), QTime(8, 30));
        QVERIFY(!ZeitAusText(QStringLiteral("8.30")).isValid());
        // Two decimals with a comma, and an empty string for a null value.
        QCOMPARE(StundenText(8.5), QStringLiteral("8,50"));
        QCOMPARE(StundenText(QVariant()), QString());
    }
};

// With Q_OBJECT declared in this .cpp, the moc output must be included at the end of the file.
QTEST_MAIN(tst_Journalregeln)
#include "tst_journalregeln.moc"
