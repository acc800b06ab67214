// The employee state overview on a fixture day (Wednesday 13.03.2030, 10:30):
// the state texts in their order of priority, both listing modes, the window's
// list and its placement next to the terminal.

#include "DemoBuchungen.h"
#include "DemoWorktime.h"
#include "FixtureDb.h"
#include "ListFill.h"
#include "MitarbeiterUebersicht.h"
#include "frmMitarbeiterUebersicht.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QtTest>

namespace {

const QDate kHeute(2030, 3, 13);
const QDateTime kJetzt(kHeute, QTime(10, 30, 0));

QDateTime am(int tag, int h = 0, int m = 0) { return QDateTime(QDate(2030, 3, tag), QTime(h, m, 0)); }
QDateTime zeit(int h, int m) { return QDateTime(QDate(1899, 12, 30), QTime(h, m, 0)); }

// "Name=Text" per row, in list order.
using Zeilen = QStringList;

class Tag {
public:
    explicit Tag(clsData &db) : m_db(db) {}

    void mitarbeiter(int id, const char *nach, const char *vor, const QVariant &von = am(1).addYears(-10),
                     const QVariant &bis = QDateTime(QDate(2200, 1, 1), QTime(0, 0)))
    {
        ins("Mitarbeiter", {{"MitarbeiterID", id}, {"TeamID", 1}, {"Nachname", QString::fromUtf8(nach)},
                            {"Vorname", QString::fromUtf8(vor)}, {"Von", von}, {"Bis", bis}});
    }
    void anwesenheit(int id, const QDateTime &von, const QVariant &bis = QVariant(), int status = 0)
    {
        ins("QD_Anwesenheiten", {{"LfdNr", ++m_anw}, {"MitarbeiterID", id}, {"Datum", QDateTime(von.date(), {0, 0})},
                                 {"Von", von}, {"Bis", bis}, {"Status", status}});
    }
    void arbeit(int id, const QDateTime &von, const QVariant &bis, const char *taetigkeit,
                const QVariant &z1 = QVariant(), const QVariant &z2 = QVariant(), int status = 0)
    {
        ins("QD_Arbeiten", {{"LfdNr", ++m_arb}, {"MitarbeiterID", id}, {"Datum", QDateTime(von.date(), {0, 0})},
                            {"Von", von}, {"Bis", bis}, {"Taetigkeit", QString::fromUtf8(taetigkeit)},
                            {"Zusatz1", z1}, {"Zusatz2", z2}, {"Status", status}});
    }
    void ausfall(int id, int vonTag, int bisTag, double stunden, const char *grund, const QVariant &zeitVon = QVariant(),
                 const QVariant &zeitBis = QVariant())
    {
        ins("AusfallzeitenQD", {{"LfdNr", ++m_aus}, {"MitarbeiterID", id}, {"DatumVon", am(vonTag)},
                                {"DatumBis", am(bisTag)}, {"ZeitVon", zeitVon}, {"ZeitBis", zeitBis},
                                {"Stunden", stunden}, {"Grund", QString::fromUtf8(grund)}});
    }
    bool ok = true;

private:
    void ins(const char *table, const clsData::FieldValues &v)
    {
        ok = m_db.InsertRow(QString::fromLatin1(table), v) && ok;
    }
    clsData &m_db;
    int m_anw = 0, m_arb = 0, m_aus = 0;
};

// The fixture day. Ids do not follow the names, so the order must come from the query.
bool fixtureTag(clsData &db)
{
    Tag t(db);
    t.ok = db.Execute(QStringLiteral("delete * from AusfallzeitenQD"))
        && db.Execute(QStringLiteral("update Taetigkeiten set Bezeichnung='Probefahrt', Zusatz1='Kennzeichen', "
                                     "Zusatz2='Km', Typ=2 where Nr=7"));

    // Open work of today with its extra field.
    t.mitarbeiter(31, "Arndt", "Anna");
    t.anwesenheit(31, am(13, 7, 0));
    t.arbeit(31, am(13, 7, 5), QVariant(), "Auftragsarbeit", "123456");
    // Open shift of today without work; no first name.
    t.mitarbeiter(12, "Bauer", "");
    t.anwesenheit(12, am(13, 7, 10));
    // The latest work of today is closed; an older one is still open.
    t.mitarbeiter(7, "Conrad", "Carl");
    t.anwesenheit(7, am(13, 6, 50));
    t.arbeit(7, am(13, 6, 55), QVariant(), "Auftragsarbeit", "500001");
    t.arbeit(7, am(13, 7, 0), am(13, 9, 0), "Auftragsarbeit", "500002");
    // Absences: one whole day, several days, hours.
    t.mitarbeiter(20, "Dorn", "Dora");
    t.ausfall(20, 13, 13, 0, "Urlaub");
    t.mitarbeiter(3, "Eck", "Emil");
    t.ausfall(3, 11, 15, 0, "Krankheit");
    t.mitarbeiter(18, "Falk", "Fritz");
    t.ausfall(18, 13, 13, 2, "Berufsschule", zeit(10, 0), zeit(12, 0));
    // A shift left open since yesterday.
    t.mitarbeiter(5, "Gerber", "Gus");
    t.anwesenheit(5, am(12, 7, 0));
    // Employment ends today (gone once the day has begun) / begins today.
    t.mitarbeiter(9, "Hahn", "Hans", am(1).addYears(-5), am(13));
    t.mitarbeiter(14, "Imhof", "Ida", am(13), QDateTime(QDate(2200, 1, 1), QTime(0, 0)));
    // An action unknown to the action table; the work outranks the absence.
    t.mitarbeiter(2, "Jung", "Jo");
    t.anwesenheit(2, am(13, 8, 0));
    t.arbeit(2, am(13, 8, 5), QVariant(), "Sonderaktion", "x");
    t.ausfall(2, 13, 13, 0, "Urlaub");
    // The only open shift of today is cancelled.
    t.mitarbeiter(25, "Kern", "Karl");
    t.anwesenheit(25, am(13, 7, 0), am(13, 9, 0));
    t.anwesenheit(25, am(13, 9, 30), QVariant(), 9);
    // Both extra fields; the second value is missing and still appended.
    t.mitarbeiter(4, "Lang", "Lena");
    t.anwesenheit(4, am(13, 7, 0));
    t.arbeit(4, am(13, 9, 45), QVariant(), "Probefahrt", "HB-X 1");
    // Two absences; the later one gives no text outside its hours.
    t.mitarbeiter(16, "Mohr", "Max");
    t.ausfall(16, 10, 20, 0, "Urlaub");
    t.ausfall(16, 13, 13, 1, "Arzt", zeit(8, 0), zeit(9, 0));
    // Open work without a shift (mode 0 only).
    t.mitarbeiter(11, "Nagel", "Nina");
    t.arbeit(11, am(13, 10, 0), QVariant(), "Pause");
    // No start of employment.
    t.mitarbeiter(8, "Otto", "Olaf", QVariant(), QDateTime(QDate(2200, 1, 1), QTime(0, 0)));
    // Two absences that both give a text: the later start wins.
    t.mitarbeiter(27, "Peters", "Paul");
    t.ausfall(27, 12, 14, 0, "Krankheit");
    t.ausfall(27, 13, 13, 0, "Arzt");
    // A cancelled later booking leaves the open one before it.
    t.mitarbeiter(1, "Roth", "Rita");
    t.anwesenheit(1, am(13, 7, 0));
    t.arbeit(1, am(13, 8, 0), QVariant(), "Auftragsarbeit", "111");
    t.arbeit(1, am(13, 9, 0), QVariant(), "Pause", QVariant(), QVariant(), 9);
    // Yesterday's work left open does not count today.
    t.mitarbeiter(30, "Stein", "Sven");
    t.arbeit(30, am(12, 15, 0), QVariant(), "Auftragsarbeit", "999");
    return t.ok;
}

const Zeilen kModus0 = {
    "Arndt, Anna=Auftragsarbeit 123456",
    "Bauer=kommt",
    "Conrad, Carl=kommt",
    "Dorn, Dora=Ausfall am 13.03.2030 Grund: Urlaub",
    "Eck, Emil=Ausfall vom 11.03.2030 bis 15.03.2030 Grund: Krankheit",
    "Falk, Fritz=Ausfall am 13.03.2030 von 10:00 Uhr bis 12:00 Uhr Grund: Berufsschule",
    "Gerber, Gus=",
    "Imhof, Ida=",
    "Jung, Jo=Sonderaktion",
    "Kern, Karl=",
    "Lang, Lena=Probefahrt HB-X 1, ",
    "Mohr, Max=Ausfall vom 10.03.2030 bis 20.03.2030 Grund: Urlaub",
    "Nagel, Nina=Pause",
    "Peters, Paul=Ausfall am 13.03.2030 Grund: Arzt",
    "Roth, Rita=Auftragsarbeit 111",
    "Stein, Sven=",
};

const Zeilen kModus1 = {
    "Arndt, Anna=Auftragsarbeit 123456", "Bauer=kommt", "Conrad, Carl=kommt", "Jung, Jo=Sonderaktion",
    "Lang, Lena=Probefahrt HB-X 1, ", "Roth, Rita=Auftragsarbeit 111",
};

Zeilen fuellen(int modus, const QDateTime &jetzt, bool *ok = nullptr, QStringList *keys = nullptr)
{
    Zeilen z;
    MitarbeiterUebersicht s(*ObjData);
    const bool r = s.Fuellen(modus, jetzt, [&](const UebersichtZeile &zeile) {
        z << zeile.Name + QLatin1Char('=') + zeile.Taetigkeit;
        if (keys)
            *keys << zeile.Key;
    });
    if (ok)
        *ok = r;
    return z;
}

Zeilen ausListe(const QTreeWidget *lv)
{
    Zeilen z;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        z << lv->topLevelItem(i)->text(0) + QLatin1Char('=') + lv->topLevelItem(i)->text(1);
    return z;
}

FixtureDb::Options bare()
{
    FixtureDb::Options o;
    o.mode = Fixture::Mode::Bare;
    return o;
}

} // namespace

class tst_overview : public QObject {
    Q_OBJECT

private slots:
    void settingRules();
    void statesBothModes();
    void hoursAbsenceBounds_data();
    void hoursAbsenceBounds();
    void windowModes_data();
    void windowModes();
    void errorKeepsRowsAndReleasesConnection();
    void shownNextToTerminal();
    void demoDay_data();
    void demoDay();
};

void tst_overview::settingRules()
{
    using M = MitarbeiterUebersicht;
    QCOMPARE(M::ListenModus(QString()), 0);
    QCOMPARE(M::ListenModus(QStringLiteral("abc")), 0);
    QCOMPARE(M::ListenModus(QStringLiteral(" 1 ")), 1);
    QCOMPARE(M::ListenModus(QStringLiteral("1,0")), 1);
    QCOMPARE(M::ListenModus(QStringLiteral("2")), 2);
    QVERIFY(M::NachLoginAnzeigen(QStringLiteral("1")));
    QVERIFY(M::NachLoginAnzeigen(QStringLiteral("1,0")));
    QVERIFY(!M::NachLoginAnzeigen(QStringLiteral("0")));
    QVERIFY(!M::NachLoginAnzeigen(QString()));
    QVERIFY(!M::NachLoginAnzeigen(QStringLiteral("ja")));
    QCOMPARE(M::BreiteTwips(7001), 7000);
    QCOMPARE(M::BreiteTwips(7000), 6940);
    QCOMPARE(M::BreiteTwips(100), 40);
    QCOMPARE(M::BreiteTwips(60), 0);
    QCOMPARE(M::BreiteTwips(0), 0);
}

void tst_overview::statesBothModes()
{
    FixtureDb fx(bare());
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY2(fixtureTag(fx.db()), qPrintable(fx.messages().join(QLatin1Char('\n'))));

    bool ok = false;
    QStringList keys;
    QCOMPARE(fuellen(0, kJetzt, &ok, &keys), kModus0);
    QVERIFY(ok);
    QCOMPARE(keys.first(), QStringLiteral("M31"));
    QCOMPARE(fuellen(1, kJetzt, &ok), kModus1);
    QVERIFY(ok);
    QCOMPARE(fuellen(2, kJetzt, &ok), Zeilen());
    QVERIFY(ok);
    // Just after midnight Hahn, whose employment ends today, is gone already.
    QVERIFY(!fuellen(0, am(13, 0, 1)).join('|').contains(QLatin1String("Hahn")));
    QVERIFY(fuellen(0, am(12, 23, 59)).join('|').contains(QLatin1String("Hahn")));
    QCOMPARE(fx.db().ConnectCount(), 0);
    QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
}

void tst_overview::hoursAbsenceBounds_data()
{
    QTest::addColumn<QTime>("uhrzeit");
    QTest::addColumn<bool>("sichtbar");
    QTest::newRow("09:59") << QTime(9, 59, 59) << false;
    QTest::newRow("10:00") << QTime(10, 0, 0) << true;
    QTest::newRow("12:00") << QTime(12, 0, 59) << true;
    QTest::newRow("12:01") << QTime(12, 1, 0) << false;
}

void tst_overview::hoursAbsenceBounds()
{
    QFETCH(QTime, uhrzeit);
    QFETCH(bool, sichtbar);
    FixtureDb fx(bare());
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY2(fixtureTag(fx.db()), qPrintable(fx.messages().join(QLatin1Char('\n'))));
    const Zeilen z = fuellen(0, QDateTime(kHeute, uhrzeit));
    const QString falk = z.filter(QStringLiteral("Falk")).value(0);
    QCOMPARE(falk, sichtbar ? kModus0.filter(QStringLiteral("Falk")).value(0) : QStringLiteral("Falk, Fritz="));
}

void tst_overview::windowModes_data()
{
    QTest::addColumn<QString>("setting");   // "-" = no row
    QTest::addColumn<QStringList>("zeilen");
    QTest::newRow("missing") << "-" << kModus0;
    QTest::newRow("not numeric") << "alle" << kModus0;
    QTest::newRow("0") << "0" << kModus0;
    QTest::newRow("1") << "1" << kModus1;
    QTest::newRow("other number") << "3" << QStringList();
}

void tst_overview::windowModes()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, zeilen);
    FixtureDb fx(bare());
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY2(fixtureTag(fx.db()), qPrintable(fx.messages().join(QLatin1Char('\n'))));
    if (setting != QLatin1String("-"))
        QVERIFY(ObjSettings->SetSetting(QStringLiteral("ShowMitarbeiterListeType"), 0, setting));

    frmMitarbeiterUebersicht w;
    w.resize(500, 300);
    w.show();
    w.Init(kJetzt);
    w.Init(kJetzt);   // a second fill replaces the first
    QTreeWidget *lv = w.lvListe;
    QCOMPARE(lv->columnCount(), 2);
    QCOMPARE(lv->headerItem()->text(0), QStringLiteral("Mitarbeiter"));
    QCOMPARE(lv->headerItem()->text(1), QStringLiteral("aktuelle Tätigkeit"));
    QCOMPARE(ausListe(lv), zeilen);
    QVERIFY(lv->selectedItems().isEmpty());
    if (!zeilen.isEmpty()) {
        QCOMPARE(ListFill::Key(lv->topLevelItem(0)), QStringLiteral("M31"));
        // Sized to contents and header, the last column up to the right edge.
        QHeaderView *h = lv->header();
        QVERIFY(h->sectionSize(0) >= lv->fontMetrics().horizontalAdvance(QStringLiteral("Conrad, Carl")));
        QVERIFY(h->sectionSize(0) >= h->sectionSizeHint(0));
        QVERIFY(h->sectionSize(0) < 300);
        QVERIFY(h->sectionSize(0) + h->sectionSize(1) >= lv->viewport()->width());
        for (const QString &z : std::as_const(zeilen))
            QVERIFY(h->sectionSize(1) >= lv->fontMetrics().horizontalAdvance(z.section(QLatin1Char('='), 1)));
    }
    // The list fills the window after a resize.
    w.resize(640, 200);
    QCOMPARE(lv->geometry(), w.rect());
    QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
}

void tst_overview::errorKeepsRowsAndReleasesConnection()
{
    FixtureDb fx(bare());
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY2(fixtureTag(fx.db()), qPrintable(fx.messages().join(QLatin1Char('\n'))));
    QVERIFY(fx.db().Execute(QStringLiteral("drop table AusfallzeitenQD")));

    frmMitarbeiterUebersicht w;
    w.Init(kJetzt);
    // Arndt, Bauer and Conrad need no absence query; Dorn's fails.
    QCOMPARE(ausListe(w.lvListe), kModus0.mid(0, 3));
    QCOMPARE(fx.takeMessages().size(), 1);
    QCOMPARE(fx.db().ConnectCount(), 0);
}

void tst_overview::shownNextToTerminal()
{
    FixtureDb fx(bare());
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY2(fixtureTag(fx.db()), qPrintable(fx.messages().join(QLatin1Char('\n'))));
    QMdiArea mdi;
    mdi.resize(1000, 600);
    mdi.show();
    auto *terminal = new QWidget;
    auto *passwort = new QLineEdit(terminal);
    QMdiSubWindow *tsub = mdi.addSubWindow(terminal);
    tsub->setGeometry(600, 50, 300, 300);
    tsub->show();

    // Setting off: nothing opens.
    QVERIFY(!frmMitarbeiterUebersicht::ShowMitarbeiterListe(&mdi, 600, passwort));
    QVERIFY(!frmMitarbeiterUebersicht::Find(&mdi));

    QVERIFY(ObjSettings->SetSetting(QStringLiteral("ShowMitarbeiterListeAfterLogin"), 0, QStringLiteral("1")));
    frmMitarbeiterUebersicht *w = frmMitarbeiterUebersicht::ShowMitarbeiterListe(&mdi, 600, passwort);
    QVERIFY(w);
    QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    // 600 px = 9000 twips, beyond 7000: 7000 twips wide, as high as the area.
    QCOMPARE(sub->geometry(), QRect(0, 0, 467, mdi.viewport()->height()));
    QVERIFY(sub->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(w->lvListe->topLevelItemCount() > 0);   // filled as of the real clock
    QCOMPARE(terminal->focusWidget(), passwort);

    // Opened again: the same window, placed by the new edge (300 px = 4500 twips).
    QCOMPARE(frmMitarbeiterUebersicht::ShowMitarbeiterListe(&mdi, 300, passwort), w);
    QCOMPARE(sub->geometry(), QRect(0, 0, 296, mdi.viewport()->height()));
    QCOMPARE(mdi.subWindowList().size(), 2);
    // No room left of the terminal: not shown.
    QVERIFY(!frmMitarbeiterUebersicht::ShowMitarbeiterListe(&mdi, 3, passwort));

    // Closing (as the logout does) removes it.
    sub->close();
    QTRY_VERIFY(!frmMitarbeiterUebersicht::Find(&mdi));
    QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
}

// The demo made during a working day: two mechanics are clocked in on their
// orders, one of each team; before their shifts and after them nobody is.
void tst_overview::demoDay_data()
{
    QTest::addColumn<QTime>("uhrzeit");
    QTest::addColumn<QStringList>("eingestempelt");
    QTest::addColumn<int>("pausen");
    const QStringList beide{"Becker, Lukas=Auftragsarbeit 100240", "Müller, Stefan=Auftragsarbeit 100235"};
    QTest::newRow("05:00") << QTime(5, 0) << QStringList() << 0;
    QTest::newRow("10:30") << QTime(10, 30) << beide << 0;
    QTest::newRow("after the pause") << QTime(14, 0) << beide << 2;
    QTest::newRow("19:00") << QTime(19, 0) << QStringList() << 0;
}

void tst_overview::demoDay()
{
    QFETCH(QTime, uhrzeit);
    QFETCH(QStringList, eingestempelt);
    QFETCH(int, pausen);
    FixtureDb fx;
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QString fehler;
    QVERIFY2(Fixture::ApplyDemoWorktime(fx.db(), kHeute, &fehler), qPrintable(fehler));
    const QDateTime jetzt(kHeute, uhrzeit);
    QVERIFY2(Fixture::DemoHeute(fx.db(), jetzt, &fehler), qPrintable(fehler));

    QCOMPARE(fuellen(MitarbeiterUebersicht::ModusEingestempelt, jetzt), eingestempelt);
    Recordset rs;
    QVERIFY(fx.db().GetQueryRecordset(QStringLiteral("select count(*) from QD_Arbeiten where Pause=1 and Bis is not null"), rs));
    QCOMPARE(rs.value(0).toInt(), pausen);
    // Every booking began before now; only the last work of each shift runs.
    QVERIFY(fx.db().GetQueryRecordset(QStringLiteral("select count(*) from QD_Arbeiten where Von > ? or (Bis is null and Pause=1)"),
                                      {jetzt}, rs));
    QCOMPARE(rs.value(0).toInt(), 0);
    QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
}

QTEST_MAIN(tst_overview)
#include "tst_overview.moc"
