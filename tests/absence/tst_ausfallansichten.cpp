// The month and year views as data (Ausfallansichten) on a small database file,
// and the mouse rules (AusfallMaus) as one table over a grid of texts.

#include "AusfallMaus.h"
#include "AusfallTestumgebung.h"
#include "Ausfallansichten.h"

#include <QtTest>

using namespace AusfallTest;
using namespace Ausfallansicht;

namespace {

// A date at midnight as a QVariant, the form the DatumVon and DatumBis values take in these tests.
QVariant T(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// A stored absence (LfdNr, employee, first and last day, times or none, days, reason).
struct Abw {
    // Goes into the LfdNr column; the cell text starts with it, for example "4<|>".
    int lfdNr;
    int ma;
    QDate von, bis;
    QTime zv, zb;          // invalid: a whole-days absence
    double tage;
    QString grund;
    int urlaub;
    // Stored as AsID; when it is left Null, the row text ends in an empty field.
    QVariant asID = QVariant();
};

// Writes an AusfallzeitenQD row. Times are stored as date-times on 30 December 1899. Stunden is
// set to 2.5 whenever a start time exists, whatever the times are: 09:00–11:30 and 08:00–09:00
// both give "2,5" in the row text.
bool Speichern(clsData &db, const Abw &a)
{
    const QVariant keineZeit;
    return db.InsertRow(QStringLiteral("AusfallzeitenQD"),
                        {{QStringLiteral("LfdNr"), a.lfdNr},
                         {QStringLiteral("MitarbeiterID"), a.ma},
                         {QStringLiteral("DatumVon"), QDateTime(a.von, QTime(0, 0))},
                         {QStringLiteral("ZeitVon"), a.zv.isValid() ? QVariant(QDateTime(QDate(1899, 12, 30), a.zv)) : keineZeit},
                         {QStringLiteral("DatumBis"), QDateTime(a.bis, QTime(0, 0))},
                         {QStringLiteral("ZeitBis"), a.zb.isValid() ? QVariant(QDateTime(QDate(1899, 12, 30), a.zb)) : keineZeit},
                         {QStringLiteral("Tage"), a.tage},
                         {QStringLiteral("Stunden"), a.zv.isValid() ? 2.5 : 0.0},
                         {QStringLiteral("Grund"), a.grund},
                         {QStringLiteral("IsUrlaub"), a.urlaub},
                         {QStringLiteral("AsID"), a.asID}});
}

// Writes the year's entitlement row. urlaub and rest may be invalid QVariants, which store Null.
bool Anspruch(clsData &db, int ma, int jahr, const QVariant &urlaub, const QVariant &rest)
{
    return db.InsertRow(QStringLiteral("QD_Jahresurlaub"), {{QStringLiteral("MitarbeiterID"), ma},
                                                            {QStringLiteral("Jahr"), jahr},
                                                            {QStringLiteral("Urlaub"), urlaub},
                                                            {QStringLiteral("ResturlaubVorjahr"), rest}});
}

// Returns nullptr when the employee has no row in the view.
const MonatsZeile *ZeileVon(const MonatsModell &m, int ma)
{
    for (const MonatsZeile &z : m.Zeilen)
        if (z.MitarbeiterID == ma)
            return &z;
    return nullptr;
}

// The cell index is the number of days from the window's first day. For example, with a window
// starting 1 Jan 2025, 13 Jan gives index 12. at() asserts the index is in range.
const Tageszelle &Zelle(const MonatsModell &m, const MonatsZeile &z, const QDate &d)
{
    return z.Tage.at(int(m.F.S.daysTo(d)));
}

// ---- a grid of texts for the mouse rules: the month view of May 2010 (April to
// June) with two employees, and the year view of 2010 of the first one.
struct Testgitter {
    // Cells keyed by (row, column); a cell never set reads as an empty string through value().
    QHash<QPair<int, int>, QString> zellen;
    int zeilen = 0;
    int spalten = 0;
    // The lambda holds a pointer to zellen, so this Testgitter must outlive the Gitter it returns,
    // as tg does in maus().
    AusfallMaus::Gitter gitter() const
    {
        const auto *z = &zellen;
        return {[z](int r, int c) { return z->value({r, c}); }, zeilen, spalten, QStringLiteral("2010")};
    }
};

const Fenster kMai = MonatsFenster(5, 2010);
// The grid has 7 leading columns before the first day. kMai starts on 1 April 2010, so 3 May gives
// 7 + 32 = 39.
int Spalte(const QDate &d)
{
    return 7 + int(kMai.S.daysTo(d));
}

// Builds a record and returns its row text. Tage is set to 1, Stunden to 0 and IsUrlaub to 0 for
// every record, whatever the span.
QString Satz(int lfdNr, int ma, const QDate &von, const QDate &bis, const QTime &zv, const QTime &zb,
             const QString &grund, const QVariant &asID)
{
    AusfallSatz a;
    a.LfdNr = lfdNr;
    a.MitarbeiterID = ma;
    a.DatumVon = QDateTime(von, QTime(0, 0));
    a.DatumBis = QDateTime(bis, QTime(0, 0));
    if (zv.isValid()) {
        a.ZeitVon = QDateTime(QDate(1899, 12, 30), zv);
        a.ZeitBis = QDateTime(QDate(1899, 12, 30), zb);
    }
    a.Tage = 1;
    a.Stunden = 0;
    a.Grund = grund;
    a.IsUrlaub = 0;
    a.AsID = asID;
    return ZeilenText(a);
}

// The absences of the test grid: (day, texts added in order).
struct TestAusfall {
    QDate tag;
    int ma;
    QString code;
    QString zeile;
};

// The order matters. On 10 May the whole day #7 comes before the hours #8, and on 11 May #9 comes
// before #10. The three days 4–6 May share LfdNr 6 and series 3.
QList<TestAusfall> Testausfaelle()
{
    const QDate d3(2010, 5, 3), d4(2010, 5, 4), d10(2010, 5, 10), d11(2010, 5, 11), d13(2010, 5, 13);
    QList<TestAusfall> l;
    l << TestAusfall{d3, 7, "K", Satz(5, 7, d3, d3, QTime(8, 0), QTime(10, 30), "Krankheit", QVariant())};
    for (const QDate &d : {d4, d4.addDays(1), d4.addDays(2)})
        l << TestAusfall{d, 7, "U", Satz(6, 7, d4, d4.addDays(2), {}, {}, "Urlaub", 3)};
    l << TestAusfall{d10, 7, "U", Satz(7, 7, d10, d10, {}, {}, "Urlaub", QVariant())};
    l << TestAusfall{d10, 7, "A", Satz(8, 7, d10, d10, QTime(13, 0), QTime(15, 0), "Arzt besuch", 4)};
    l << TestAusfall{d11, 7, "U", Satz(9, 7, d11, d11, {}, {}, "Urlaub", QVariant())};
    l << TestAusfall{d11, 7, "BS", Satz(10, 7, d11, d11, {}, {}, "Berufsschule", QVariant())};
    l << TestAusfall{d13, 8, "U", Satz(11, 8, d13, d13, {}, {}, "Urlaub", QVariant())};
    return l;
}

// Five rows: weekday, day number, and month name with CRLF and month number as headers, then
// employees 7 and 8 with their ID in column 0 and name in column 1. The window is April to June,
// 30 + 31 + 30 = 91 days, so there are 98 columns.
Testgitter MonatsTestgitter()
{
    Testgitter g;
    g.zeilen = 5;
    g.spalten = 7 + int(kMai.S.daysTo(kMai.E)) + 1;
    for (QDate d = kMai.S; d <= kMai.E; d = d.addDays(1)) {
        g.zellen[{0, Spalte(d)}] = WochentagKurz(d.dayOfWeek());
        g.zellen[{1, Spalte(d)}] = d.toString(QStringLiteral("dd"));
        g.zellen[{2, Spalte(d)}] = MonatKurz(d.month()) + CrLf + QString::number(d.month());
    }
    g.zellen[{3, 0}] = QStringLiteral("7");
    g.zellen[{3, 1}] = QStringLiteral("Adler, Anna");
    g.zellen[{4, 0}] = QStringLiteral("8");
    g.zellen[{4, 1}] = QStringLiteral("Bauer, Bernd");
    // Fills a non-day column in row 3 with a number, so the tool-tip cases can show that such a
    // cell yields no tip.
    g.zellen[{3, 4}] = QStringLiteral("30");
    for (const TestAusfall &a : Testausfaelle())
        ZelleHinzufuegen(g.zellen[{a.ma == 7 ? 3 : 4, Spalte(a.tag)}], a.code, a.zeile);
    return g;
}

// Row 0 is the header and rows 1–12 are the months; column 0 holds the month name and columns 1–31
// the days. So a cell is (month, day), and only employee 7's absences appear.
Testgitter JahresTestgitter()
{
    Testgitter g;
    g.zeilen = 13;
    g.spalten = 32;
    g.zellen[{0, 0}] = QStringLiteral("2010");
    for (int t = 1; t <= 31; ++t)
        g.zellen[{0, t}] = QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0'));
    for (int m = 1; m <= 12; ++m)
        g.zellen[{m, 0}] = MonatName(m);
    for (const TestAusfall &a : Testausfaelle())
        if (a.ma == 7)
            ZelleHinzufuegen(g.zellen[{a.tag.month(), a.tag.day()}], a.code, a.zeile);
    return g;
}

// The holiday lookup handed to the tool-tip functions; only 13 May 2010 has a name.
QString Feiertag2010(const QDate &d)
{
    return d == QDate(2010, 5, 13) ? QStringLiteral("Christi Himmelfahrt") : QString();
}

// A release as one readable line.
QString Beschreibung(const AusfallMaus::Freigabe &f)
{
    using AusfallMaus::Freigabe;
    // A missing date prints as "-", which gives "neu Tage - bis -" when a release found no start.
    const auto dt = [](const std::optional<QDate> &d) { return d ? d->toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-"); };
    switch (f.art) {
    case Freigabe::Nichts:
        return QStringLiteral("nichts");
    case Freigabe::Neu:
        // A one-day release is described by Datum alone; a range by Von and Bis.
        if (f.EinTag)
            return QStringLiteral("neu Stunden %1").arg(dt(f.Datum));
        return QStringLiteral("neu Tage %1 bis %2").arg(dt(f.Von), dt(f.Bis));
    case Freigabe::Oeffnen: {
        QStringList l;
        // Each entry shows its text and LfdNr; the placeholder for a new entry has LfdNr 0.
        for (const AusfallMaus::Eintrag &e : f.Eintraege)
            l << QStringLiteral("%1 #%2").arg(e.Text).arg(e.LfdNr);
        return QStringLiteral("öffnen ") + l.join(QStringLiteral(" | ")) + QStringLiteral(" ; Serie=") + f.AsID;
    }
    }
    // Reached only for an art value outside the three handled cases.
    return QString();
}

} // namespace

class tst_ausfallansichten : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabellen();
    void jahrAusText_data();
    void jahrAusText();
    void zeilenText_data();
    void zeilenText();

    void monatsfenster_data();
    void monatsfenster();
    void markierungen();
    void mitarbeiter_data();
    void mitarbeiter();
    void tageszellen();
    void zahlen_data();
    void zahlen();
    void monatOhneMitarbeiter();
    void monatUngueltigesJahr();

    void jahresmodell();
    void jahresZahlen_data();
    void jahresZahlen();

    void maus_data();
    void maus();

private:
    // Created by init() only for tests that need the database; it stays null for the pure-rule
    // tests.
    std::unique_ptr<Umgebung> u;
    // Builds a fresh Ausfallansichten over the environment on each call; it dereferences u, so use
    // it only in tests that init() gives a database.
    Ausfallansichten ansichten() { return Ausfallansichten(u->db(), *u->feiertage, *u->gruende); }
};

void tst_ausfallansichten::init()
{
    // The pure rules need no database.
    const QByteArray f = QTest::currentTestFunction();
    // This list must name every test that runs without a database; any other test gets a new
    // Umgebung.
    if (f == "tabellen" || f == "jahrAusText" || f == "zeilenText" || f == "maus")
        return;
    u = std::make_unique<Umgebung>();
    QVERIFY2(u->ok(), qPrintable(u->error()));
    // Distinct colours per reason.
    QVERIFY(u->db().Execute(QStringLiteral("update AusfallGruende set Farbe=GrundID*1000")));
    u->fx->dbUpdates()->SetNewUpdate(5);
}

void tst_ausfallansichten::cleanup()
{
    // Fails the test if the fixture logged any message, then drops the environment so the globals
    // are restored before the next test.
    if (u && u->fx)
        QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    u.reset();
}

void tst_ausfallansichten::tabellen()
{
    // Day 1 is Monday, as in QDate::dayOfWeek, so the list runs Monday to Sunday.
    QStringList tage, kurz, lang;
    for (int i = 1; i <= 7; ++i)
        tage << WochentagKurz(i);
    for (int i = 1; i <= 12; ++i) {
        kurz << MonatKurz(i);
        lang << MonatName(i);
    }
    QCOMPARE(tage.join(' '), QStringLiteral("Mo Di Mi Do Fr Sa So"));
    QCOMPARE(kurz.join(' '), QStringLiteral("Jan Feb Mrz Apr Mai Jun Jul Aug Sep Okt Nov Dez"));
    QCOMPARE(lang.join(' '),
             QStringLiteral("Januar Februar März April Mai Juni Juli August September Oktober November Dezember"));
    QCOMPARE(DatumMitWochentag(QDate(2010, 3, 5)), QStringLiteral("Fr. 05.03.2010"));
    QCOMPARE(DatumMitWochentag(QDate(2025, 9, 7)), QStringLiteral("So. 07.09.2025"));
}

// Accepted years run from 1753 to 9999, and surrounding blanks are ignored. Out-of-range,
// negative, non-numeric, empty and overflowing texts give no year.
void tst_ausfallansichten::jahrAusText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("jahr");   // 0: no year
    QTest::newRow("2025") << "2025" << 2025;
    QTest::newRow("Blanks") << " 2024 " << 2024;
    QTest::newRow("1753") << "1753" << 1753;
    QTest::newRow("9999") << "9999" << 9999;
    QTest::newRow("1752") << "1752" << 0;
    QTest::newRow("10000") << "10000" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("-2025") << "-2025" << 0;
    QTest::newRow("abc") << "abc" << 0;
    QTest::newRow("leer") << "" << 0;
    QTest::newRow("riesig") << "99999999999999999999" << 0;
}

void tst_ausfallansichten::jahrAusText()
{
    QFETCH(QString, text);
    QFETCH(int, jahr);
    // value_or(0) turns "no year" into 0, which no accepted text can produce, since "0" itself is
    // rejected.
    QCOMPARE(JahrAusText(text).value_or(0), jahr);
}

// The eleven fields are joined by "<|>". Dates show as dd.MM.yyyy, times as hh:mm:ss, and decimals
// with a comma; Null shows as an empty field. 0.5f and 3.3f must print as "0,5" and "3,3", so
// single-precision noise is rounded away.
void tst_ausfallansichten::zeilenText_data()
{
    QTest::addColumn<QVariantList>("werte");
    QTest::addColumn<QString>("text");
    const QVariant nul;
    QTest::newRow("Stunden") << QVariantList{5, 7, T(2010, 3, 5), QDateTime(QDate(1899, 12, 30), QTime(8, 0)),
                                             T(2010, 3, 5), QDateTime(QDate(1899, 12, 30), QTime(10, 30)), 1, 2.5,
                                             "Krankheit", 0, 12}
                             << "5<|>7<|>05.03.2010<|>08:00:00<|>05.03.2010<|>10:30:00<|>1<|>2,5<|>Krankheit<|>0<|>12";
    QTest::newRow("Tage ohne Serie") << QVariantList{6, 7, T(2010, 3, 8), nul, T(2010, 3, 12), nul, 5, 0, "Urlaub", 1, nul}
                                     << "6<|>7<|>08.03.2010<|><|>12.03.2010<|><|>5<|>0<|>Urlaub<|>1<|>";
    QTest::newRow("halber Tag, Single-Rauschen") << QVariantList{8, 2, T(2025, 1, 2), nul, T(2025, 1, 2), nul,
                                                                 0.5f, 3.3f, "Urlaub", 1, 0}
                                                 << "8<|>2<|>02.01.2025<|><|>02.01.2025<|><|>0,5<|>3,3<|>Urlaub<|>1<|>0";
    QTest::newRow("alles Null") << QVariantList{nul, nul, nul, nul, nul, nul, nul, nul, nul, nul, nul}
                                << "<|><|><|><|><|><|><|><|><|><|>";
}

void tst_ausfallansichten::zeilenText()
{
    QFETCH(QVariantList, werte);
    QFETCH(QString, text);
    AusfallSatz a{werte[0], werte[1], werte[2], werte[3], werte[4], werte[5],
                  werte[6], werte[7], werte[8], werte[9], werte[10]};
    QCOMPARE(ZeilenText(a), text);
    // The field count stays 11 even when every field is empty, so readers can split by position.
    QCOMPARE(ZeilenText(a).split(Trenner).size(), 11);
}

// The window spans the month before to the month after, cut at the year's edges. There is one
// column per day, and scroll is 7 plus the days before the 1st of the month: February 2025 has 31
// January days, giving 38, and 31 + 28 + 31 = 90 columns.
void tst_ausfallansichten::monatsfenster_data()
{
    QTest::addColumn<int>("monat");
    QTest::addColumn<int>("jahr");
    QTest::addColumn<QDate>("s");
    QTest::addColumn<QDate>("e");
    QTest::addColumn<int>("spalten");
    QTest::addColumn<int>("scroll");
    QTest::newRow("Januar, Gemeinjahr") << 1 << 2025 << QDate(2025, 1, 1) << QDate(2025, 2, 28) << 59 << 7;
    QTest::newRow("Januar, Schaltjahr") << 1 << 2024 << QDate(2024, 1, 1) << QDate(2024, 2, 29) << 60 << 7;
    QTest::newRow("Februar") << 2 << 2025 << QDate(2025, 1, 1) << QDate(2025, 3, 31) << 90 << 38;
    QTest::newRow("März, Schaltjahr") << 3 << 2024 << QDate(2024, 2, 1) << QDate(2024, 4, 30) << 90 << 36;
    QTest::newRow("Mai") << 5 << 2025 << QDate(2025, 4, 1) << QDate(2025, 6, 30) << 91 << 37;
    QTest::newRow("August") << 8 << 2025 << QDate(2025, 7, 1) << QDate(2025, 9, 30) << 92 << 38;
    QTest::newRow("Dezember") << 12 << 2025 << QDate(2025, 11, 1) << QDate(2025, 12, 31) << 61 << 37;
}

void tst_ausfallansichten::monatsfenster()
{
    QFETCH(int, monat);
    QFETCH(int, jahr);
    QFETCH(QDate, s);
    QFETCH(QDate, e);
    QFETCH(int, spalten);
    QFETCH(int, scroll);
    const Fenster f = MonatsFenster(monat, jahr);
    QCOMPARE(f.S, s);
    QCOMPARE(f.E, e);
    const MonatsModell m = ansichten().Monat(0, monat, jahr);
    QVERIFY(m.ok);
    QCOMPARE(m.Spalten.size(), spalten);
    QCOMPARE(m.ScrollSpalte, scroll);
    // Spalten has no leading columns while the grid has 7, so ScrollSpalte − 7 indexes the column
    // of the month's 1st.
    QCOMPARE(m.Spalten.at(scroll - 7).Datum, QDate(jahr, monat, 1));
    QCOMPARE(m.Spalten.first().Datum, s);
    QCOMPARE(m.Spalten.last().Datum, e);
    QCOMPARE(m.JahrText, QString::number(jahr));
}

// Month 12 gives a window of November and December only, since it ends with the year.
void tst_ausfallansichten::markierungen()
{
    // November 2025: 1.11. is a Saturday and a holiday (Allerheiligen).
    const MonatsModell m = ansichten().Monat(0, 12, 2025);
    const auto spalte = [&](const QDate &d) { return m.Spalten.at(int(m.F.S.daysTo(d))); };
    const MonatsSpalte sa = spalte(QDate(2025, 11, 1));
    // The Saturday holiday comes out Blau, while the ordinary Sunday after it is Rot.
    QCOMPARE(sa.Markierung, Blau);
    QCOMPARE(sa.Kopf0, QStringLiteral("Sa"));
    QCOMPARE(sa.Kopf1, QStringLiteral("01"));
    // The third header holds the short month name, CRLF, and the month number.
    QCOMPARE(sa.Kopf2, QStringLiteral("Nov\r\n11"));
    QCOMPARE(spalte(QDate(2025, 11, 2)).Markierung, Rot);          // Sunday
    QCOMPARE(spalte(QDate(2025, 11, 3)).Markierung, Schwarz);      // Monday
    QCOMPARE(spalte(QDate(2025, 12, 25)).Markierung, Blau);        // Thursday, holiday
    QCOMPARE(spalte(QDate(2025, 12, 25)).Kopf0, QStringLiteral("Do"));
    QCOMPARE(spalte(QDate(2025, 12, 1)).Kopf2, QStringLiteral("Dez\r\n12"));
    // Weekend and holiday cells of every employee start grey, the others white.
    QVERIFY(!m.Zeilen.isEmpty());
    for (const MonatsZeile &z : m.Zeilen) {
        QCOMPARE(Zelle(m, z, QDate(2025, 11, 1)).Hintergrund, Grau);
        QCOMPARE(Zelle(m, z, QDate(2025, 11, 2)).Hintergrund, Grau);
        QCOMPARE(Zelle(m, z, QDate(2025, 11, 3)).Hintergrund, Weiss);
        QVERIFY(!Zelle(m, z, QDate(2025, 11, 3)).Ausfall);
    }
}

// Names appear as "Surname, First name"; an employee without a first name shows only the surname.
void tst_ausfallansichten::mitarbeiter_data()
{
    QTest::addColumn<int>("team");
    QTest::addColumn<QStringList>("namen");
    QTest::newRow("alle Teams") << 0
                                << QStringList{"Adler, Anna", "Bauer, Bernd", "Christ, Carla", "Dorn, Dieter", "Eck, Emil",
                                               "Geloescht, Gerd", "Ohnevorname", "Spaet, Sabine"};
    QTest::newRow("Team 1") << 1 << QStringList{"Adler, Anna", "Bauer, Bernd", "Ohnevorname"};
    QTest::newRow("Team 2") << 2 << QStringList{"Christ, Carla", "Dorn, Dieter", "Eck, Emil", "Spaet, Sabine"};
    QTest::newRow("gelöschtes Team") << 3 << QStringList{"Geloescht, Gerd"};
}

void tst_ausfallansichten::mitarbeiter()
{
    QFETCH(int, team);
    QFETCH(QStringList, namen);
    clsData &db = u->db();
    using Testdaten::Tag;
    QVERIFY(Testdaten::Team(db, 3, QStringLiteral("Alt"), 1));
    // Employed in the window of May 2025 (April to June) or not.
    QVERIFY(Testdaten::Mitarbeiter(db, 20, 3, "Geloescht", "Gerd", Tag(QDate(2020, 1, 1)), Tag(QDate(2025, 4, 1))));
    QVERIFY(Testdaten::Mitarbeiter(db, 21, 1, "Ohnevorname", QVariant(), Tag(QDate(2020, 1, 1)), Testdaten::OffenesEnde()));
    QVERIFY(Testdaten::Mitarbeiter(db, 22, 2, "Spaet", "Sabine", Tag(QDate(2025, 6, 30)), Testdaten::OffenesEnde()));
    QVERIFY(Testdaten::Mitarbeiter(db, 23, 1, "Gegangen", "Gustav", Tag(QDate(2020, 1, 1)), Tag(QDate(2025, 3, 31))));
    QVERIFY(Testdaten::Mitarbeiter(db, 24, 1, "Kommt", "Klara", Tag(QDate(2025, 7, 1)), Testdaten::OffenesEnde()));
    // Absences of employees outside the view are left out.
    QVERIFY(Speichern(db, {1, 23, QDate(2025, 3, 28), QDate(2025, 4, 4), {}, {}, 5, "Urlaub", 1}));
    QVERIFY(Speichern(db, {2, Christ, QDate(2025, 5, 6), QDate(2025, 5, 6), {}, {}, 1, "Krankheit", 0}));

    const MonatsModell m = ansichten().Monat(team, 5, 2025);
    QVERIFY(m.ok);
    QStringList ist;
    for (const MonatsZeile &z : m.Zeilen)
        ist << z.Name;
    QCOMPARE(ist, namen);
    for (const MonatsZeile &z : m.Zeilen) {
        // Every row has one cell per window day: April to June 2025 gives 91.
        QCOMPARE(z.Tage.size(), 91);
        const bool krank = z.MitarbeiterID == Christ;
        QCOMPARE(Zelle(m, z, QDate(2025, 5, 6)).Ausfall, krank);
        QVERIFY(!Zelle(m, z, QDate(2025, 4, 1)).Ausfall);
    }
}

void tst_ausfallansichten::tageszellen()
{
    clsData &db = u->db();
    // Month 1 of 2025 (January and February).
    const Abw einzeln{1, Adler, QDate(2025, 1, 13), QDate(2025, 1, 13), {}, {}, 1, "Urlaub", 1};
    // The tenth value is AsID 5, which becomes the last field of the row text.
    const Abw ganz{2, Bauer, QDate(2025, 2, 3), QDate(2025, 2, 3), {}, {}, 1, "Krankheit", 0, 5};
    const Abw stunden{3, Bauer, QDate(2025, 2, 3), QDate(2025, 2, 3), QTime(9, 0), QTime(11, 30), 0, "Berufsschule", 0};
    // The reason text matches no AusfallGruende row, so the cell gets no code and a red
    // background.
    const Abw unbekannt{4, Christ, QDate(2025, 1, 20), QDate(2025, 1, 21), {}, {}, 2, "Gibt es nicht", 0};
    // Starts before the window, so only 1 to 10 January are filled.
    const Abw rand{5, Dorn, QDate(2024, 12, 20), QDate(2025, 1, 10), {}, {}, 10, "Urlaub", 1};
    const Abw wochenende{6, Eck, QDate(2025, 1, 24), QDate(2025, 1, 27), {}, {}, 2, "Urlaub", 1};
    // Saved in an order other than the build's.
    for (const Abw &a : {stunden, einzeln, unbekannt, ganz, rand, wochenende})
        QVERIFY(Speichern(db, a));

    const MonatsModell m = ansichten().Monat(0, 1, 2025);
    QVERIFY(m.ok);
    const auto zeile = [&](int ma) { return *ZeileVon(m, ma); };

    // One absence: code, empty line, row text; its reason's colour, bold.
    const Tageszelle &a = Zelle(m, zeile(Adler), QDate(2025, 1, 13));
    QVERIFY(a.Ausfall);
    QCOMPARE(a.Hintergrund, Urlaub * 1000);
    // Cell text is the code, an empty line, and the row text, joined by CRLF.
    QCOMPARE(a.Text, QStringLiteral("U\r\n\r\n1<|>1<|>13.01.2025<|><|>13.01.2025<|><|>1<|>0<|>Urlaub<|>1<|>"));
    QVERIFY(!Zelle(m, zeile(Adler), QDate(2025, 1, 14)).Ausfall);
    QCOMPARE(Zelle(m, zeile(Adler), QDate(2025, 1, 14)).Text, QString());

    // Two on one day: red, "*", the whole day before the hours.
    const Tageszelle &b = Zelle(m, zeile(Bauer), QDate(2025, 2, 3));
    QCOMPARE(b.Hintergrund, Rot);
    const QStringList zeilen = b.Text.split(CrLf);
    QCOMPARE(zeilen.size(), 4);
    QCOMPARE(zeilen.at(0), QStringLiteral("*"));
    QCOMPARE(zeilen.at(1), QString());
    QVERIFY(zeilen.at(2).startsWith(QStringLiteral("2<|>")));
    QVERIFY(zeilen.at(2).endsWith(QStringLiteral("<|>Krankheit<|>0<|>5")));
    // The 2,5 comes from Speichern's fixed Stunden value, not from the 09:00–11:30 span.
    QCOMPARE(zeilen.at(3), QStringLiteral("3<|>2<|>03.02.2025<|>09:00:00<|>03.02.2025<|>11:30:00<|>0<|>2,5<|>Berufsschule<|>0<|>"));

    // A reason no longer known: red, no code.
    for (const QDate &d : {QDate(2025, 1, 20), QDate(2025, 1, 21)}) {
        const Tageszelle &c = Zelle(m, zeile(Christ), d);
        QCOMPARE(c.Hintergrund, Rot);
        QVERIFY(c.Text.startsWith(QStringLiteral("\r\n\r\n4<|>")));
    }

    // Clipped at the window's start: 1 to 10 January.
    for (QDate d(2025, 1, 1); d <= QDate(2025, 1, 12); d = d.addDays(1))
        QCOMPARE(Zelle(m, zeile(Dorn), d).Ausfall, d <= QDate(2025, 1, 10));
    // A clipped cell still carries the absence's real start date, 20.12.2024, in its row text.
    QVERIFY(Zelle(m, zeile(Dorn), QDate(2025, 1, 1)).Text.contains(QStringLiteral("<|>20.12.2024<|>")));

    // Over a weekend: the reason's colour replaces the grey.
    for (QDate d(2025, 1, 24); d <= QDate(2025, 1, 27); d = d.addDays(1)) {
        QCOMPARE(Zelle(m, zeile(Eck), d).Hintergrund, Urlaub * 1000);
        QVERIFY(Zelle(m, zeile(Eck), d).Text.startsWith(QStringLiteral("U\r\n")));
    }
    // Saturday 1 February has no absence and keeps the weekend grey.
    QCOMPARE(Zelle(m, zeile(Eck), QDate(2025, 2, 1)).Hintergrund, Grau);
}

// The five values are: entitlement, rest from the previous year, their sum, vacation days taken,
// and what remains. RestRot is set only when the remainder is below zero; exactly zero is not red.
// For example, 30 + 2.5 = 32.5 and 32.5 − 5.5 = 27.
void tst_ausfallansichten::zahlen_data()
{
    QTest::addColumn<QVariant>("urlaub");     // invalid: no entitlement row
    QTest::addColumn<QVariant>("rest");
    QTest::addColumn<QList<double>>("tage");  // vacation absences of the employee
    QTest::addColumn<QStringList>("werte");
    QTest::addColumn<bool>("rot");
    const QVariant ohne;
    QTest::newRow("Anspruch und Urlaub") << QVariant(30.0) << QVariant(2.5) << QList<double>{5, 0.5}
                                         << QStringList{"30", "2,5", "32,5", "5,5", "27"} << false;
    QTest::newRow("ohne Zeile, ohne Urlaub") << ohne << ohne << QList<double>{}
                                             << QStringList{"0", "0", "0", "0", "0"} << false;
    QTest::newRow("ohne Zeile, 5 Tage") << ohne << ohne << QList<double>{5}
                                        << QStringList{"0", "0", "0", "5", "-5"} << true;
    QTest::newRow("Single-Rauschen") << QVariant(double(28.3f)) << QVariant(double(0.1f)) << QList<double>{}
                                     << QStringList{"28,3", "0,1", "28,4", "0", "28,4"} << false;
    // A Null entitlement counts as 0: 0 + 3 = 3, and 3 − 1 = 2.
    QTest::newRow("Null in der Zeile") << QVariant(QMetaType(QMetaType::Double)) << QVariant(3.0) << QList<double>{1}
                                       << QStringList{"0", "3", "3", "1", "2"} << false;
    QTest::newRow("genau aufgebraucht") << QVariant(20.0) << QVariant(0.0) << QList<double>{20}
                                        << QStringList{"20", "0", "20", "20", "0"} << false;
    QTest::newRow("negativer Rest") << QVariant(10.0) << QVariant(-2.0) << QList<double>{9.5}
                                    << QStringList{"10", "-2", "8", "9,5", "-1,5"} << true;
}

void tst_ausfallansichten::zahlen()
{
    QFETCH(QVariant, urlaub);
    QFETCH(QVariant, rest);
    QFETCH(QList<double>, tage);
    QFETCH(QStringList, werte);
    QFETCH(bool, rot);
    clsData &db = u->db();
    if (urlaub.isValid())
        QVERIFY(Anspruch(db, Adler, 2025, urlaub, rest));
    // This 2024 row must not affect the 2025 figures. In the 2024 view, it gives 99 + 99 = 198.
    QVERIFY(Anspruch(db, Adler, 2024, 99, 99));   // another year counts not
    int lfd = 1;
    QDate d(2025, 2, 3);
    // One vacation per week, starting Monday 3 February 2025.
    for (double t : tage) {
        QVERIFY(Speichern(db, {lfd++, Adler, d, d, {}, {}, t, "Urlaub", 1}));
        d = d.addDays(7);
    }
    // Not counted: a sick day, another employee's vacation, a vacation of New Year
    // 2024/25 (counted in 2024), one of New Year 2025/26 (counted in 2025 only
    // when its first day lies in 2025: it does).
    QVERIFY(Speichern(db, {50, Adler, QDate(2025, 4, 7), QDate(2025, 4, 7), {}, {}, 1, "Krankheit", 0}));
    QVERIFY(Speichern(db, {51, Bauer, QDate(2025, 4, 7), QDate(2025, 4, 7), {}, {}, 1, "Urlaub", 1}));
    // This row runs from 28 December 2024 to 3 January 2025 and is counted in 2024, the year of
    // its first day.
    QVERIFY(Speichern(db, {52, Adler, QDate(2024, 12, 28), QDate(2025, 1, 3), {}, {}, 4, "Urlaub", 1}));

    // A month row of team 1 in March must carry the same five figures as the year view checked
    // below.
    const MonatsModell m = ansichten().Monat(1, 3, 2025);
    QVERIFY(m.ok);
    const MonatsZeile *z = ZeileVon(m, Adler);
    QVERIFY(z);
    QStringList ist(z->Werte.begin(), z->Werte.end());
    QCOMPARE(ist, werte);
    QCOMPARE(z->RestRot, rot);

    const JahresModell j = ansichten().Jahr(Adler, 2025);
    QVERIFY(j.ok);
    QStringList jahr(j.Werte.begin(), j.Werte.end());
    QCOMPARE(jahr, werte);
    QCOMPARE(j.RestRot, rot);

    // The year before counts the New-Year absence.
    const JahresModell vorjahr = ansichten().Jahr(Adler, 2024);
    QCOMPARE(vorjahr.Werte[3], QStringLiteral("4"));
    QCOMPARE(vorjahr.Werte[4], QStringLiteral("194"));
}

// With no employees, the view is still ok and has all 91 day columns for May 2025.
void tst_ausfallansichten::monatOhneMitarbeiter()
{
    QVERIFY(u->db().Execute(QStringLiteral("delete from Mitarbeiter")));
    const MonatsModell m = ansichten().Monat(0, 5, 2025);
    QVERIFY(m.ok);
    QVERIFY(m.Zeilen.isEmpty());
    QCOMPARE(m.Spalten.size(), 91);
}

// Years outside 1753 to 9999 make both views fail, and the month view then has no columns.
void tst_ausfallansichten::monatUngueltigesJahr()
{
    for (int jahr : {1752, 10000, 0}) {
        const MonatsModell m = ansichten().Monat(0, 5, jahr);
        QVERIFY(!m.ok);
        QVERIFY(m.Spalten.isEmpty());
        const JahresModell j = ansichten().Jahr(Adler, jahr);
        QVERIFY(!j.ok);
    }
    // The edges of the range build.
    QVERIFY(ansichten().Monat(0, 1, 1753).ok);
    QVERIFY(ansichten().Monat(0, 12, 9999).ok);
    QVERIFY(ansichten().Jahr(Adler, 9999).ok);
}

void tst_ausfallansichten::jahresmodell()
{
    clsData &db = u->db();
    // Friday 24 to Monday 27 January 2025 over a weekend; New Year 2024/25.
    QVERIFY(Speichern(db, {1, Adler, QDate(2025, 1, 24), QDate(2025, 1, 27), {}, {}, 2, "Urlaub", 1}));
    QVERIFY(Speichern(db, {2, Adler, QDate(2024, 12, 28), QDate(2025, 1, 3), {}, {}, 4, "Urlaub", 1}));
    QVERIFY(Speichern(db, {3, Adler, QDate(2025, 3, 4), QDate(2025, 3, 4), {}, {}, 1, "Krankheit", 0}));
    QVERIFY(Speichern(db, {4, Adler, QDate(2025, 3, 4), QDate(2025, 3, 4), QTime(8, 0), QTime(9, 0), 0, "Mehrarbeit", 0}));
    QVERIFY(Speichern(db, {5, Bauer, QDate(2025, 3, 6), QDate(2025, 3, 6), {}, {}, 1, "Krankheit", 0}));

    const JahresModell m = ansichten().Jahr(Adler, 2025);
    QVERIFY(m.ok);
    QCOMPARE(m.JahrText, QStringLiteral("2025"));
    QCOMPARE(m.Titel[0], QStringLiteral("Urlaubsanspruch 2025:"));
    QCOMPARE(m.Titel[1], QStringLiteral("Resturlaub aus 2024:"));
    QCOMPARE(m.Titel[4], QStringLiteral("Restl. Urlaubsanspruch:"));
    // Zellen is indexed by month and by day from 1, as Zellen[12][31] shows.
    const auto zelle = [&](int mo, int t) { return m.Zellen[mo][t]; };
    // Days that do not exist.
    for (int t : {29, 30, 31})
        QCOMPARE(zelle(2, t).art, Jahreszelle::KeinTag);
    QCOMPARE(zelle(4, 31).art, Jahreszelle::KeinTag);
    QCOMPARE(zelle(4, 30).art, Jahreszelle::Normal);
    // Weekend before holiday: 1 November 2025 is a Saturday and Allerheiligen.
    QCOMPARE(zelle(11, 1).Text, QStringLiteral("Sa"));
    QCOMPARE(zelle(11, 2).Text, QStringLiteral("So"));
    QCOMPARE(zelle(1, 6).Text, QStringLiteral("FT"));      // Monday, Heilige drei Könige
    QCOMPARE(zelle(1, 6).art, Jahreszelle::Frei);
    QCOMPARE(zelle(1, 6).Hintergrund, Hellgrau);
    QCOMPARE(zelle(1, 7).art, Jahreszelle::Normal);
    QCOMPARE(zelle(1, 7).Text, QString());
    // The New-Year absence fills 1 to 3 January (the 1st a holiday).
    for (int t = 1; t <= 3; ++t) {
        QCOMPARE(zelle(1, t).art, Jahreszelle::Ausfall);
        QVERIFY(zelle(1, t).Text.startsWith(QStringLiteral("U\r\n\r\n2<|>")));
    }
    // Over the weekend: code instead of "Sa"/"So", the reason's colour.
    for (int t = 24; t <= 27; ++t) {
        QCOMPARE(zelle(1, t).art, Jahreszelle::Ausfall);
        QCOMPARE(zelle(1, t).Hintergrund, Urlaub * 1000);
        QVERIFY(zelle(1, t).Text.startsWith(QStringLiteral("U\r\n")));
    }
    // Two on one day, only the employee's own.
    QCOMPARE(zelle(3, 4).Hintergrund, Rot);
    QCOMPARE(zelle(3, 4).Text.split(CrLf).size(), 4);
    QCOMPARE(zelle(3, 6).art, Jahreszelle::Normal);
    // The year before: only 28 to 31 December.
    const JahresModell v = ansichten().Jahr(Adler, 2024);
    QCOMPARE(v.Zellen[12][27].art, Jahreszelle::Normal);
    QCOMPARE(v.Zellen[12][28].art, Jahreszelle::Ausfall);
    QCOMPARE(v.Zellen[12][31].art, Jahreszelle::Ausfall);
    // 29 February of a leap year exists.
    QCOMPARE(v.Zellen[2][29].art, Jahreszelle::Normal);
    QCOMPARE(v.Zellen[2][30].art, Jahreszelle::KeinTag);
}

// Eck takes 5 vacation days in July. Without a row this gives 0 − 5 = −5 (red); with one it gives
// 26 + 4.25 = 30.25 and 30.25 − 5 = 25.25.
void tst_ausfallansichten::jahresZahlen_data()
{
    QTest::addColumn<bool>("zeile");
    QTest::addColumn<QStringList>("werte");
    QTest::addColumn<bool>("rot");
    QTest::newRow("ohne Anspruchszeile") << false << QStringList{"0", "0", "0", "5", "-5"} << true;
    QTest::newRow("mit Anspruchszeile") << true << QStringList{"26", "4,25", "30,25", "5", "25,25"} << false;
}

void tst_ausfallansichten::jahresZahlen()
{
    QFETCH(bool, zeile);
    QFETCH(QStringList, werte);
    QFETCH(bool, rot);
    if (zeile)
        QVERIFY(Anspruch(u->db(), Eck, 2025, 26, 4.25));
    QVERIFY(Speichern(u->db(), {1, Eck, QDate(2025, 7, 7), QDate(2025, 7, 11), {}, {}, 5, "Urlaub", 1}));
    const JahresModell m = ansichten().Jahr(Eck, 2025);
    QStringList ist(m.Werte.begin(), m.Werte.end());
    QCOMPARE(ist, werte);
    QCOMPARE(m.RestRot, rot);
}

void tst_ausfallansichten::maus_data()
{
    QTest::addColumn<QString>("ansicht");     // "M" month grid, "J" year grid
    QTest::addColumn<QString>("ereignis");    // "los" press(es) and release, "tip" a move without button
    QTest::addColumn<QList<QPoint>>("druck"); // presses before the release as (row, column)
    QTest::addColumn<QPoint>("zelle");        // (row, column) of the release or the move
    QTest::addColumn<QString>("erwartet");
    QTest::addColumn<QString>("mitarbeiter"); // month release: column 0 of the released row

    using P = QList<QPoint>;
    // Maps (row, day, month) to a month-grid cell; rows 3 and 4 are employees 7 and 8.
    const auto m = [](int zeile, int tag, int monat = 5) { return QPoint(zeile, Spalte(QDate(2010, monat, tag))); };
    const auto j = [](int monat, int tag) { return QPoint(monat, tag); };
    // The first entry offered when the press started on a free cell, with LfdNr 0.
    const QString neu = QStringLiteral("<neuer Eintrag> #0");

    // Month view: marking and releasing.
    QTest::newRow("M ein Tag") << "M" << "los" << P{m(3, 12)} << m(3, 12) << "neu Stunden 12.05.2010" << "7";
    // Dragging backwards and across rows gives sorted dates, and the employee of the release row
    // ("8").
    QTest::newRow("M rückwärts über Mitarbeiter") << "M" << "los" << P{m(3, 12)} << m(4, 8)
                                                 << "neu Tage 08.05.2010 bis 12.05.2010" << "8";
    // The range may cross a month boundary: 28 April to 2 May.
    QTest::newRow("M vorwärts über Monatsgrenze") << "M" << "los" << P{m(4, 28, 4)} << m(4, 2)
                                                 << "neu Tage 28.04.2010 bis 02.05.2010" << "8";
    // A press on an absence cell gives no start, so the release yields a new entry without dates.
    QTest::newRow("M Druck auf Ausfall, ohne Beginn") << "M" << "los" << P{m(3, 3)} << m(3, 20)
                                                     << "neu Tage - bis -" << "7";
    // An earlier press on a free cell remains the start when a later press lands on an absence.
    QTest::newRow("M Druck auf Ausfall, alter Beginn") << "M" << "los" << P{m(4, 18), m(3, 3)} << m(3, 20)
                                                      << "neu Tage 18.05.2010 bis 20.05.2010" << "7";
    // A free press released on an absence offers the new-entry placeholder first, then the
    // absence. Serie is empty because #5 has no AsID.
    QTest::newRow("M Druck frei, los auf Ausfall") << "M" << "los" << P{m(3, 12)} << m(3, 3)
                                                  << "öffnen " + neu + " | Ausfall am 03.05.2010 von 08:00 Uhr bis "
                                                     "10:30 Uhr Grund:Krankheit #5 ; Serie="
                                                  << "7";
    QTest::newRow("M ganze Tage") << "M" << "los" << P{} << m(3, 5)
                                  << "öffnen Ausfall vom 04.05.2010 bis 06.05.2010 Grund:Urlaub #6 ; Serie=3" << "7";
    // Serie shows 4, the AsID of #8; #7 has none.
    QTest::newRow("M ganzer Tag und Stunden") << "M" << "los" << P{} << m(3, 10)
                                              << "öffnen Ausfall vom 10.05.2010 bis 10.05.2010 Grund:Urlaub #7 | "
                                                 "Ausfall am 10.05.2010 von 13:00 Uhr bis 15:00 Uhr Grund:Arzt besuch "
                                                 "#8 ; Serie=4"
                                              << "7";
    // 11 May holds #9 and #10, but only #10, the one added last, is offered.
    QTest::newRow("M zwei ganze Tage") << "M" << "los" << P{} << m(3, 11)
                                       << "öffnen Ausfall vom 11.05.2010 bis 11.05.2010 Grund:Berufsschule #10 ; Serie="
                                       << "7";
    // Releases on the name column, a header row or outside the grid give nothing and no employee.
    QTest::newRow("M Namensspalte") << "M" << "los" << P{m(3, 12)} << QPoint(3, 1) << "nichts" << "";
    QTest::newRow("M Kopfzeile") << "M" << "los" << P{m(3, 12)} << QPoint(1, Spalte(QDate(2010, 5, 12)))
                                 << "nichts" << "";
    QTest::newRow("M außerhalb") << "M" << "los" << P{m(3, 12)} << QPoint(-1, -1) << "nichts" << "";

    // Month view: tool tips.
    QTest::newRow("M Tip Kopf Feiertag") << "M" << "tip" << P{} << QPoint(0, Spalte(QDate(2010, 5, 13)))
                                         << "Do. 13.05.2010 - Christi Himmelfahrt" << "";
    QTest::newRow("M Tip Kopf Monat") << "M" << "tip" << P{} << QPoint(2, Spalte(QDate(2010, 6, 1)))
                                      << "Di. 01.06.2010" << "";
    QTest::newRow("M Tip freier Feiertag") << "M" << "tip" << P{} << m(3, 13)
                                           << "Do. 13.05.2010 - Christi Himmelfahrt" << "";
    QTest::newRow("M Tip frei") << "M" << "tip" << P{} << m(3, 12) << "Mi. 12.05.2010" << "";
    QTest::newRow("M Tip Stunden") << "M" << "tip" << P{} << m(3, 3)
                                   << "Mo. 03.05.2010 - Ausfall am 03.05.2010 von 08:00 Uhr bis 10:30 Uhr Grund:Krankheit"
                                   << "";
    QTest::newRow("M Tip ganze Tage") << "M" << "tip" << P{} << m(3, 6)
                                      << "Do. 06.05.2010 - Ausfall vom 04.05.2010 bis 06.05.2010 Grund:Urlaub" << "";
    QTest::newRow("M Tip mehrere") << "M" << "tip" << P{} << m(3, 10)
                                   << "Mo. 10.05.2010 - mehrere Ausfallzeiten vorhanden" << "";
    // On a holiday with an absence, the absence text replaces the holiday name.
    QTest::newRow("M Tip Ausfall am Feiertag") << "M" << "tip" << P{} << m(4, 13)
                                               << "Do. 13.05.2010 - Ausfall vom 13.05.2010 bis 13.05.2010 Grund:Urlaub"
                                               << "";
    // Non-day cells and cells outside the grid give an empty tip.
    QTest::newRow("M Tip Name") << "M" << "tip" << P{} << QPoint(3, 1) << "" << "";
    QTest::newRow("M Tip Urlaubsspalte") << "M" << "tip" << P{} << QPoint(3, 4) << "" << "";
    QTest::newRow("M Tip Kopf Urlaubsspalte") << "M" << "tip" << P{} << QPoint(0, 2) << "" << "";
    QTest::newRow("M Tip außerhalb") << "M" << "tip" << P{} << QPoint(-1, -1) << "" << "";

    // Year view: marking and releasing.
    QTest::newRow("J rückwärts") << "J" << "los" << P{j(3, 10)} << j(3, 3) << "neu Tage 03.03.2010 bis 10.03.2010" << "";
    // In the year grid, the release takes the day from its column but the month from the pressed
    // row, giving 10 to 20 March.
    QTest::newRow("J anderer Monat, Zeile des Drucks") << "J" << "los" << P{j(3, 10)} << j(6, 20)
                                                       << "neu Tage 10.03.2010 bis 20.03.2010" << "";
    // Release in the press column gives a single day, dated in the release row's month.
    QTest::newRow("J gleiche Spalte, anderer Monat") << "J" << "los" << P{j(3, 10)} << j(6, 10)
                                                     << "neu Stunden 10.06.2010" << "";
    // A range ending on 30 February, a day that does not exist, gives no dates.
    QTest::newRow("J über einen Tag, den es nicht gibt") << "J" << "los" << P{j(2, 28)} << j(2, 30)
                                                          << "neu Tage - bis -" << "";
    QTest::newRow("J frei gedrückt, los auf Ausfall") << "J" << "los" << P{j(3, 10)} << j(5, 3)
                                                      << "öffnen " + neu + " | Ausfall am 03.05.2010 von 08:00 Uhr bis "
                                                         "10:30 Uhr Grund:Krankheit #5 ; Serie="
                                                      << "";
    // Unlike the month case with the same entries, the year release gives an empty Serie.
    QTest::newRow("J ganzer Tag und Stunden") << "J" << "los" << P{} << j(5, 10)
                                              << "öffnen Ausfall vom 10.05.2010 bis 10.05.2010 Grund:Urlaub #7 | "
                                                 "Ausfall am 10.05.2010 von 13:00 Uhr bis 15:00 Uhr Grund:Arzt besuch "
                                                 "#8 ; Serie="
                                              << "";
    QTest::newRow("J Druck auf Ausfall, ohne Beginn") << "J" << "los" << P{j(5, 4)} << j(5, 20)
                                                      << "neu Tage - bis -" << "";
    QTest::newRow("J Kopf") << "J" << "los" << P{j(3, 10)} << QPoint(0, 10) << "nichts" << "";
    QTest::newRow("J Monatsname") << "J" << "los" << P{j(3, 10)} << QPoint(3, 0) << "nichts" << "";

    // Year view: tool tips.
    QTest::newRow("J Tip frei") << "J" << "tip" << P{} << j(3, 5) << "Fr. 05.03.2010" << "";
    QTest::newRow("J Tip Feiertag") << "J" << "tip" << P{} << j(5, 13) << "Do. 13.05.2010 - Christi Himmelfahrt" << "";
    // A cell for a day that does not exist gives no tip.
    QTest::newRow("J Tip kein Tag") << "J" << "tip" << P{} << j(2, 30) << "" << "";
    QTest::newRow("J Tip Stunden") << "J" << "tip" << P{} << j(5, 3)
                                   << "Mo. 03.05.2010 - Ausfall am 03.05.2010 von 08:00 Uhr bis 10:30 Uhr Grund:Krankheit"
                                   << "";
    QTest::newRow("J Tip ganze Tage") << "J" << "tip" << P{} << j(5, 4)
                                      << "Di. 04.05.2010 - Ausfall vom 04.05.2010 bis 06.05.2010 Grund:Urlaub" << "";
    QTest::newRow("J Tip mehrere") << "J" << "tip" << P{} << j(5, 11)
                                   << "Di. 11.05.2010 - mehrere Ausfallzeiten vorhanden" << "";
    QTest::newRow("J Tip Kopf") << "J" << "tip" << P{} << QPoint(0, 5) << "" << "";
    QTest::newRow("J Tip Monatsname") << "J" << "tip" << P{} << QPoint(5, 0) << "" << "";
}

// Runs the rules against the chosen text grid. A tool-tip case returns after one comparison;
// otherwise the presses are replayed in order, then the release.
void tst_ausfallansichten::maus()
{
    QFETCH(QString, ansicht);
    QFETCH(QString, ereignis);
    QFETCH(QList<QPoint>, druck);
    QFETCH(QPoint, zelle);
    QFETCH(QString, erwartet);
    QFETCH(QString, mitarbeiter);
    const bool monat = ansicht == QLatin1String("M");
    const Testgitter tg = monat ? MonatsTestgitter() : JahresTestgitter();
    const AusfallMaus::Gitter g = tg.gitter();
    if (ereignis == QLatin1String("tip")) {
        const QString tip = monat ? AusfallMaus::Monat::Tooltip(g, zelle.x(), zelle.y(), Feiertag2010)
                                  : AusfallMaus::Jahr::Tooltip(g, zelle.x(), zelle.y(), Feiertag2010);
        QCOMPARE(tip, erwartet);
        return;
    }
    AusfallMaus::Markierung start;
    for (const QPoint &p : druck) {
        const auto neu = monat ? AusfallMaus::Monat::Druecken(g, p.x(), p.y()) : AusfallMaus::Jahr::Druecken(g, p.x(), p.y());
        // A press that returns no mark, as on an absence cell, leaves the earlier start in place.
        if (neu)
            start = *neu;
    }
    const AusfallMaus::Freigabe f = monat ? AusfallMaus::Monat::Loslassen(g, zelle.x(), zelle.y(), start)
                                          : AusfallMaus::Jahr::Loslassen(g, zelle.x(), zelle.y(), start);
    QCOMPARE(Beschreibung(f), erwartet);
    QCOMPARE(f.MitarbeiterID, mitarbeiter);
    // Every entry text reads back as the panel reads it.
    for (const AusfallMaus::Eintrag &e : f.Eintraege) {
        // The new-entry placeholder has no row text to parse; every other entry must read back as
        // an absence with a reason, ending in "Grund:" and that reason.
        if (e.LfdNr == 0)
            continue;
        const AusfallEintrag::Gelesen gl = AusfallEintrag::Lesen(e.Text);
        QVERIFY(gl.istAusfall);
        QVERIFY(gl.hatGrund);
        QVERIFY(e.Text.endsWith(QStringLiteral("Grund:") + gl.Grund));
    }
}

// Runs the tests with a QCoreApplication, without a GUI application object.
QTEST_GUILESS_MAIN(tst_ausfallansichten)
#include "tst_ausfallansichten.moc"
