// Every window with a list beside a form, offscreen on a demo database: a row
// chosen with the keyboard (Down, End, a typed digit) loads as a click does, so
// does one the mouse was dragged to, and "Löschen" and "Speichern" act on the
// record the form shows, and on no other.
// A row whose record another workstation (a second connection) deleted says so
// at its click, leaves the form empty for a new record and the list as stored,
// and "Löschen" then deletes nothing.

#include "AndererArbeitsplatz.h"
#include "Darstellung.h"
#include "DemoWorktime.h"
#include "FeiertagService.h"
#include "FixtureDb.h"
#include "Inhalt.h"
#include "Meldungsboxen.h"
#include "Startobjekte.h"
#include "frmAusfallgruende.h"
#include "frmAusfallserien.h"
#include "frmFeiertage.h"
#include "frmKorrekturgruende.h"
#include "frmTaetigkeitenErfassen.h"
#include "frmTagesarbeitszeiten.h"
#include "frmWochenarbeitszeiten.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

enum Fenster { Gruende, Korrektur, Feiertage, Aktionen, Tagesmodelle, Wochenmodelle, Serien };

// The demo's reasons, remarks, actions and day and week models; two user's
// holidays next to the 18 built-in ones; two absence series in the future.
constexpr int Kirmes = 19, Schuetzenfest = 20;
constexpr int SerieA = 101, SerieB = 102;

// A window under test, as the test drives it.
struct Probe {
    std::unique_ptr<QWidget> fenster;
    QAbstractItemView *liste = nullptr;
    QPushButton *loeschen = nullptr;   // null: the window deletes nothing
    QPushButton *speichern = nullptr;  // null: the window saves no listed record
    std::function<int()> gezeigt;      // key of the record the form shows, 0 for none
    std::function<QString()> name;    // the form's name field
    bool nameGespeichert = true;       // it shows the stored name (a series its description anew)
    std::function<void(const QString &)> aendern;   // types a new name for "Speichern"
    QString tabelle, schluessel, namensspalte;
};

Probe Oeffnen(Fenster art)
{
    Probe p;
    switch (art) {
    case Gruende: {
        auto *f = new frmAusfallgruende;
        p.fenster.reset(f);
        p.liste = f->lvListe;
        p.loeschen = f->cmdDelete;
        p.speichern = f->cmdSave;
        p.gezeigt = [f] { return f->txtBezeichnung->property("Tag").toString().toInt(); };
        p.name = [f] { return f->txtBezeichnung->text(); };
        p.aendern = [f](const QString &t) {
            f->txtBezeichnung->setText(t);
            if (f->txtKuerzel->text().trimmed().isEmpty())
                f->txtKuerzel->setText(QStringLiteral("GE"));
        };
        p.tabelle = QStringLiteral("AusfallGruende");
        p.schluessel = QStringLiteral("GrundID");
        p.namensspalte = QStringLiteral("Bez");
        break;
    }
    case Korrektur: {
        auto *f = new frmKorrekturgruende;
        p.fenster.reset(f);
        p.liste = f->lstListe;
        p.loeschen = f->cmdDelete;
        p.speichern = f->cmdSave;
        p.gezeigt = [f] { return f->GrundKey(); };
        p.name = [f] { return f->txtGrund->text(); };
        p.aendern = [f](const QString &t) { f->txtGrund->setText(t); };
        p.tabelle = QStringLiteral("KorrekturBemerkungen");
        p.schluessel = QStringLiteral("BemID");
        p.namensspalte = QStringLiteral("Bem");
        break;
    }
    case Feiertage: {
        auto *f = new frmFeiertage;
        p.fenster.reset(f);
        p.liste = f->lvListe;
        p.loeschen = f->cmdDelete;
        p.speichern = f->cmdSave;
        p.gezeigt = [f] { return f->Angezeigt().id; };
        p.name = [f] { return f->txtBez->text(); };
        p.aendern = [f](const QString &t) { f->txtBez->setText(t); };
        p.tabelle = QStringLiteral("Feiertage");
        p.schluessel = QStringLiteral("FT_ID");
        p.namensspalte = QStringLiteral("FT_Bez");
        break;
    }
    case Aktionen: {
        auto *f = new frmTaetigkeitenErfassen;
        p.fenster.reset(f);
        p.liste = f->lvListe;
        p.speichern = f->cmdSave;
        p.gezeigt = [f] { return f->AktuellerSlot(); };
        p.name = [f] { return f->txtBez->text(); };
        p.aendern = [f](const QString &t) { f->txtBez->setText(t); };
        p.tabelle = QStringLiteral("Taetigkeiten");
        p.schluessel = QStringLiteral("Nr");
        p.namensspalte = QStringLiteral("Bezeichnung");
        break;
    }
    case Tagesmodelle: {
        auto *f = new frmTagesarbeitszeiten;
        p.fenster.reset(f);
        p.liste = f->lvListe;
        p.speichern = f->cmdSave;
        p.gezeigt = [f] { return f->EditKey(); };
        p.name = [f] { return f->txtBezeichnung->text(); };
        p.aendern = [f](const QString &t) { f->txtBezeichnung->setText(t); };
        p.tabelle = QStringLiteral("Tagesarbeitszeiten");
        p.schluessel = QStringLiteral("TazID");
        p.namensspalte = QStringLiteral("Bez");
        break;
    }
    case Wochenmodelle: {
        auto *f = new frmWochenarbeitszeiten;
        p.fenster.reset(f);
        p.liste = f->lvListe;
        p.speichern = f->cmdSave;
        p.gezeigt = [f] { return f->EditKey(); };
        p.name = [f] { return f->txtBezeichnung->text(); };
        p.aendern = [f](const QString &t) { f->txtBezeichnung->setText(t); };
        p.tabelle = QStringLiteral("Wochenarbeitszeiten");
        p.schluessel = QStringLiteral("WazID");
        p.namensspalte = QStringLiteral("Bez");
        break;
    }
    case Serien: {
        auto *f = new frmAusfallserien;
        p.fenster.reset(f);
        p.liste = f->lvListe;
        p.loeschen = f->cmdDelete;
        p.gezeigt = [f] { return f->AktuelleID(); };
        p.name = [f] { return f->txtBezeichnung->text(); };
        p.nameGespeichert = false;
        p.tabelle = QStringLiteral("AusfallSerien");
        p.schluessel = QStringLiteral("AsID");
        p.namensspalte = QStringLiteral("Bez");
        break;
    }
    }
    p.fenster->show();
    return p;
}

// The list's row of a record, by the key each list keeps with its rows.
QModelIndex Zeile(QAbstractItemView *liste, int key)
{
    QAbstractItemModel *m = liste->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex i = m->index(r, 0);
        if (i.data(Qt::UserRole).toInt() == key)
            return i;
    }
    return {};
}

int Schluessel(const QModelIndex &i) { return i.isValid() ? i.data(Qt::UserRole).toInt() : 0; }

void Klicke(QAbstractItemView *liste, int key)
{
    const QModelIndex i = Zeile(liste, key);
    QVERIFY2(i.isValid(), qPrintable(QString::number(key)));
    liste->scrollTo(i);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(i).center());
}

} // namespace

Q_DECLARE_METATYPE(Fenster)

class tst_listenwahl : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> fx;
    std::unique_ptr<Startobjekte> objekte;
    QStringList meldungen;
    int antwort = QMessageBox::Yes;
    modMeldungen::MsgBoxHandler alterHandler;

    clsData &db() { return fx->db(); }
    QStringList zeilen(const Probe &p)
    {
        return Inhalt(db(), QStringLiteral("select * from %1 order by %2").arg(p.tabelle, p.schluessel));
    }
    QString nameIn(const Probe &p, int key)
    {
        Recordset rs;
        if (!db().GetQueryRecordset(QStringLiteral("select %3 from %1 where %2=?").arg(p.tabelle, p.schluessel,
                                                                                          p.namensspalte),
                                    {key}, rs)
            || rs.eof())
            return QStringLiteral("<fehlt>");
        return rs.valueAt(0, 0).toString();
    }
    // The rows of the table but the one of `key`.
    QStringList andereZeilen(const Probe &p, int key)
    {
        return Inhalt(db(), QStringLiteral("select * from %1 where %2<>%3 order by %2")
                                .arg(p.tabelle, p.schluessel, QString::number(key)));
    }

private slots:
    void initTestCase() { Darstellung::Einrichten(); }
    void init()
    {
        fx = std::make_unique<FixtureDb>();
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        QString fehler;
        QVERIFY2(Fixture::ApplyDemoWorktime(db(), QDate::currentDate(), &fehler), qPrintable(fehler));
        objekte = std::make_unique<Startobjekte>(true);
        frmFeiertage::SetHeute([] { return QDate::currentDate(); });
        for (const auto &[id, name, datum] : {std::tuple{Kirmes, "Kirmes", "12.09"},
                                              std::tuple{Schuetzenfest, "Schützenfest", "05.07"}}) {
            FeiertagService::Felder f = FeiertagService::Neu();
            f.name = QString::fromUtf8(name);
            f.datum = QString::fromLatin1(datum);
            QVERIFY(FeiertagService::Speichere(*ObjFeiertage, f, QDate::currentDate().year()).gespeichert);
            QCOMPARE(f.id, id);
        }
        const QDate heute = QDate::currentDate();
        for (const auto &[id, tage] : {std::pair{SerieA, 100}, std::pair{SerieB, 200}}) {
            const QDate von = heute.addDays(tage), bis = von.addDays(20);
            QVERIFY(db().InsertRow(QStringLiteral("AusfallSerien"),
                                   {{"AsID", id},
                                    {"Bez", QStringLiteral("Serie %1").arg(id)},
                                    {"DatumVon", QDateTime(von, QTime(0, 0))},
                                    {"DatumBis", QDateTime(bis, QTime(0, 0))},
                                    {"Wochentage", QStringLiteral("0010000")},
                                    {"MitarbeiterID", 5},
                                    {"Grund", QStringLiteral("Berufsschule")},
                                    {"ZeitVon", QVariant()},
                                    {"ZeitBis", QVariant()},
                                    {"Stunden", 8},
                                    {"Feiertage", 0}}));
        }
        meldungen.clear();
        antwort = QMessageBox::Yes;
        alterHandler = Meldungsboxen::Aufzeichnen(meldungen, &antwort);
    }
    void cleanup()
    {
        modMeldungen::SetMsgBoxHandler(alterHandler);
        frmFeiertage::SetHeute({});
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join(QLatin1Char('\n'))));
        objekte.reset();
        fx.reset();
    }

    // A row clicked, then another one reached with the keyboard: the form shows the
    // row reached, and the button acts on it alone (answering "Ja" where it asks).
    void knopfWirktAufAngezeigtenDatensatz_data()
    {
        QTest::addColumn<Fenster>("art");
        QTest::addColumn<int>("geklickt");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("ziel");
        QTest::addColumn<bool>("loeschen");   // "Löschen"; else "Speichern"
        // Reasons by name: Berufsschule 3, Fortbildung 5, Krankheit 2, Sonderurlaub 4, Urlaub 1.
        QTest::newRow("Ausfallgründe, Löschen") << Gruende << 2 << int(Qt::Key_Down) << 4 << true;
        QTest::newRow("Ausfallgründe, Speichern") << Gruende << 2 << int(Qt::Key_Down) << 4 << false;
        QTest::newRow("Ausfallgründe, Ende") << Gruende << 2 << int(Qt::Key_End) << 1 << true;
        QTest::newRow("Korrekturgründe, Löschen") << Korrektur << 1 << int(Qt::Key_Down) << 2 << true;
        QTest::newRow("Korrekturgründe, Speichern") << Korrektur << 1 << int(Qt::Key_Down) << 2 << false;
        QTest::newRow("Feiertage, Löschen") << Feiertage << Kirmes << int(Qt::Key_Down) << Schuetzenfest << true;
        QTest::newRow("Feiertage, Speichern") << Feiertage << Kirmes << int(Qt::Key_Down) << Schuetzenfest << false;
        QTest::newRow("Aktionen, Speichern") << Aktionen << 6 << int(Qt::Key_Down) << 7 << false;
        QTest::newRow("Aktionen, Ende") << Aktionen << 7 << int(Qt::Key_End) << 9 << false;
        // Day models by name: Freitag kurz 3, Frühschicht 2, Normalschicht 1, Samstag Vormittag 4.
        QTest::newRow("Tagesarbeitszeiten, Speichern") << Tagesmodelle << 3 << int(Qt::Key_Down) << 2 << false;
        QTest::newRow("Tagesarbeitszeiten, Ziffer") << Tagesmodelle << 3 << int(Qt::Key_4) << 4 << false;
        // Week models by name: Frühdienst mit Samstag 2, Normalwoche 1.
        QTest::newRow("Wochenarbeitszeiten, Speichern") << Wochenmodelle << 2 << int(Qt::Key_Down) << 1 << false;
        QTest::newRow("Ausfallserien, Löschen") << Serien << SerieA << int(Qt::Key_Down) << SerieB << true;
    }
    void knopfWirktAufAngezeigtenDatensatz()
    {
        QFETCH(Fenster, art);
        QFETCH(int, geklickt);
        QFETCH(int, taste);
        QFETCH(int, ziel);
        QFETCH(bool, loeschen);
        Probe p = Oeffnen(art);
        Klicke(p.liste, geklickt);
        QCOMPARE(p.gezeigt(), geklickt);
        if (p.nameGespeichert)
            QCOMPARE(p.name(), nameIn(p, geklickt));

        if (taste == Qt::Key_4)
            QTest::keyClicks(p.liste, QStringLiteral("4"));
        else
            QTest::keyClick(p.liste, Qt::Key(taste));
        QCOMPARE(Schluessel(p.liste->currentIndex()), ziel);
        // The form shows the row the list now highlights, as a click would.
        QCOMPARE(p.gezeigt(), ziel);
        if (p.nameGespeichert)
            QCOMPARE(p.name(), nameIn(p, ziel));

        const QStringList andere = andereZeilen(p, ziel);
        meldungen.clear();
        if (loeschen) {
            QVERIFY(p.loeschen);
            QTest::mouseClick(p.loeschen, Qt::LeftButton);
            QCOMPARE(nameIn(p, ziel), QStringLiteral("<fehlt>"));   // the record shown
            QCOMPARE(zeilen(p), andere);                              // and no other
            QCOMPARE(p.gezeigt(), 0);   // the form waits for a new record
            QVERIFY(!Zeile(p.liste, ziel).isValid());
        } else {
            QVERIFY(p.speichern);
            p.aendern(QStringLiteral("Geändert"));
            QTest::mouseClick(p.speichern, Qt::LeftButton);
            QCOMPARE(nameIn(p, ziel), QStringLiteral("Geändert"));   // the record shown
            QCOMPARE(andereZeilen(p, ziel), andere);                   // and no other
            QCOMPARE(p.gezeigt(), ziel);
        }
        for (const QString &m : std::as_const(meldungen))
            QVERIFY2(!m.contains(QStringLiteral("anderen Arbeitsplatz")), qPrintable(m));
    }

    // The mouse pressed on one row and released on another, after the selection
    // followed it there: no click, yet the form shows the row the list highlights.
    void mausGezogen()
    {
        Probe p = Oeffnen(Tagesmodelle);
        const QModelIndex von = Zeile(p.liste, 3), nach = Zeile(p.liste, 2);
        QTest::mousePress(p.liste->viewport(), Qt::LeftButton, {}, p.liste->visualRect(von).center());
        QTest::mouseMove(p.liste->viewport(), p.liste->visualRect(nach).center());
        QTest::mouseRelease(p.liste->viewport(), Qt::LeftButton, {}, p.liste->visualRect(nach).center());
        QCOMPARE(Schluessel(p.liste->currentIndex()), 2);
        QTRY_COMPARE(p.gezeigt(), 2);
        QCOMPARE(p.name(), nameIn(p, 2));
    }

    // Another workstation deletes the record behind a row after the list was
    // filled, while the form shows another one: choosing the row (a click, the
    // Down arrow) says so, the list shows what is stored, the form is empty for a
    // new record, and "Löschen" deletes nothing.
    void zeileOhneDatensatz_data()
    {
        QTest::addColumn<Fenster>("art");
        QTest::addColumn<int>("vorher");   // the record the form shows first
        QTest::addColumn<int>("weg");      // the record deleted elsewhere, the row below
        QTest::addColumn<QString>("was");
        QTest::addColumn<bool>("taste");   // the row reached with the Down arrow, not clicked
        const struct {
            const char *name;
            Fenster art;
            int vorher, weg;
            const char *was;
        } faelle[] = {
            {"Ausfallgründe", Gruende, 2, 4, "Der Ausfallgrund „Sonderurlaub“"},
            {"Korrekturgründe", Korrektur, 1, 2, "Der Korrekturgrund „Falscher Auftrag gebucht“"},
            {"Feiertage", Feiertage, Kirmes, Schuetzenfest, "Der Feiertag „Schützenfest“"},
            {"Tagesarbeitszeiten", Tagesmodelle, 3, 2, "Die Tagesarbeitszeit „Frühschicht“"},
            {"Wochenarbeitszeiten", Wochenmodelle, 2, 1, "Die Wochenarbeitszeit „Normalwoche“"},
            {"Ausfallserien", Serien, SerieA, SerieB, "Die Ausfallserie „Serie 102“"},
        };
        for (const auto &f : faelle) {
            for (const bool taste : {false, true})
                QTest::addRow("%s, %s", f.name, taste ? "Pfeil nach unten" : "Klick")
                    << f.art << f.vorher << f.weg << QString::fromUtf8(f.was) << taste;
        }
    }
    void zeileOhneDatensatz()
    {
        QFETCH(Fenster, art);
        QFETCH(int, vorher);
        QFETCH(int, weg);
        QFETCH(QString, was);
        QFETCH(bool, taste);
        Probe p = Oeffnen(art);
        Klicke(p.liste, vorher);
        QCOMPARE(p.gezeigt(), vorher);
        {
            AndererArbeitsplatz anderer(fx->newConnection());
            anderer.Tut([&](clsData &d) {
                QVERIFY(d.Execute(QStringLiteral("delete from %1 where %2=?").arg(p.tabelle, p.schluessel), {weg}));
            });
        }
        QVERIFY(Zeile(p.liste, weg).isValid());   // still listed here
        const QStringList gespeichert = zeilen(p);

        meldungen.clear();
        if (taste)
            QTest::keyClick(p.liste, Qt::Key_Down);
        else
            Klicke(p.liste, weg);
        QCOMPARE(meldungen, QStringList{was + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz "
                                                             "gelöscht.")});
        // The list as stored, nothing chosen in it; the form empty, new.
        QVERIFY(!Zeile(p.liste, weg).isValid());
        QVERIFY(Zeile(p.liste, vorher).isValid());
        QVERIFY(p.liste->selectionModel()->selectedIndexes().isEmpty());
        QCOMPARE(p.gezeigt(), 0);
        QCOMPARE(p.name(), QString());

        if (p.loeschen) {
            meldungen.clear();
            QTest::mouseClick(p.loeschen, Qt::LeftButton);
            QCOMPARE(zeilen(p), gespeichert);   // nothing deleted
            QCOMPARE(meldungen, QStringList());
        }
    }
};

QTEST_MAIN(tst_listenwahl)
#include "tst_listenwahl.moc"
