// The order list: default range, which orders it lists, how typed targets are
// read, the save into QD_AuftragsInfo (one transaction, refusals), and the window:
// marking, in-cell editor, guarantee check box, saves and messages, and what the
// window shows and where the focus stands around a refused save.

#include "AndererArbeitsplatz.h"
#include "AuftragsInfoDienst.h"
#include "AuftragsInfoSpeicher.h"
#include "AuftragslisteDienst.h"
#include "DatePicker.h"
#include "EchteMeldungsboxen.h"
#include "FixtureDb.h"
#include "OrdersTestdaten.h"
#include "frmAuftragsInfo.h"
#include "frmAuftragsliste.h"
#include "Darstellung.h"
#include "Meldungsboxen.h"
#include "modMeldungen.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

using namespace OrdersTestdaten;

namespace {
// Fixed "today" for every window test: 31.03.2024. The default range is therefore
// 29.02.–31.03.2024.
const QDate kHeute(2024, 3, 31);
// Unlike the order-information tests, the arguments are day, month, hour, so um(29, 2, 8) is
// 29.02.2024 08:00.
QDateTime um(int tag, int monat, int stunde) { return QDateTime(QDate(2024, monat, tag), QTime(stunde, 0)); }
} // namespace

class tst_auftragsliste : public QObject {
    Q_OBJECT
private:
    // Database shared by all test functions; init empties and refills its bookings and target rows
    // before each test.
    std::unique_ptr<FixtureDb> m_fx;
    modMeldungen::MsgBoxHandler m_alterHandler;
    QStringList m_boxen;

    // Texts of one column from top to bottom. "<null>" marks a cell without an item, so it is told
    // apart from an empty text.
    static QStringList spalte(QTableWidget *g, int s)
    {
        QStringList l;
        for (int z = 0; z < g->rowCount(); ++z)
            l << (g->item(z, s) ? g->item(z, s)->text() : QStringLiteral("<null>"));
        return l;
    }
    // Row whose order-number column (1) holds exactly nr, or -1. The comparison is exact, blanks
    // and letter case included.
    static int zeileVon(QTableWidget *g, const QString &nr)
    {
        for (int z = 0; z < g->rowCount(); ++z)
            if (g->item(z, 1) && g->item(z, 1)->text() == nr)
                return z;
        return -1;
    }
    // Centre of a cell in viewport coordinates, which is where the mouse clicks are sent.
    static QPoint mitte(QTableWidget *g, int z, int s)
    {
        return g->visualRect(g->model()->index(z, s)).center();
    }

private slots:
    void initTestCase()
    {
        Darstellung::Einrichten();
        m_fx = std::make_unique<FixtureDb>();
        QVERIFY2(m_fx->ok(), qPrintable(m_fx->error()));
    }
    void cleanupTestCase() { m_fx.reset(); }
    void init()
    {
        // The data are rebuilt before each test because tests write to QD_AuftragsInfo. The
        // trigger is dropped in case a test stopped before removing it.
        QVERIFY(ObjData->Execute(QStringLiteral("delete from QD_Arbeiten")));
        QVERIFY(ObjData->Execute(QStringLiteral("delete from QD_AuftragsInfo")));
        ObjData->Execute(QStringLiteral("drop trigger if exists info_fehler"));
        // Orders of March 2024 (the default range up to 31.03. starts on 29.02.).
        QVERIFY(Buchung(4, QStringLiteral("1001"), um(1, 3, 8), um(1, 3, 10)));
        // A second day of the same order, which must not give a second line.
        QVERIFY(Buchung(5, QStringLiteral("1001"), um(5, 3, 8), um(5, 3, 9)));           // second day: listed once
        // Only this booking of 1002 carries the trailing 9, and 1002 is never listed.
        QVERIFY(Buchung(4, QStringLiteral("1002"), um(6, 3, 8), um(6, 3, 9), QStringLiteral("Auftragsarbeit"), 9));
        QVERIFY(Buchung(4, QStringLiteral("1003"), um(28, 2, 8), um(28, 2, 9)));         // before the range
        QVERIFY(Buchung(4, QStringLiteral("1004"), um(29, 2, 8), um(29, 2, 9)));         // first day
        QVERIFY(Buchung(4, QStringLiteral("1005"), um(31, 3, 8), um(31, 3, 9)));         // last day
        // 1006 has only a completion stamp and is never listed.
        QVERIFY(Buchung(4, QStringLiteral("1006"), um(7, 3, 8), um(7, 3, 9), QStringLiteral("Auftrag komplett")));
        QVERIFY(Buchung(4, QStringLiteral("O'Brien"), um(8, 3, 8), um(8, 3, 9)));
        // A booking without an order number; the service lists no entry for it.
        QVERIFY(Buchung(4, QString(), um(9, 3, 8), um(9, 3, 9)));
        QVERIFY(Buchung(4, QStringLiteral("1007"), um(10, 3, 8), QDateTime()));          // still running
        QVERIFY(Info(QStringLiteral("1004"), QVariant(QMetaType::fromType<double>()), 1)); // row without Soll
        QVERIFY(Info(QStringLiteral("1005"), 2.5, 1));
        // 1007 is running and has a target of 0.75 without guarantee, so it is listed only under
        // "all orders".
        QVERIFY(Info(QStringLiteral("1007"), 0.75, 0));
        m_fx->clearMessages();
        m_boxen.clear();
        // The recorder returns the earlier handler, which cleanup restores.
        m_alterHandler = Meldungsboxen::Aufzeichnen(m_boxen);
    }
    void cleanup()
    {
        modMeldungen::SetMsgBoxHandler(m_alterHandler);
        // A test must take every fixture message it expects, and no connection may stay open.
        QVERIFY2(m_fx->messages().isEmpty(), qPrintable(m_fx->messages().join('\n')));
        QCOMPARE(ObjData->ConnectCount(), 0);
    }

    void standardVon_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QDate>("von");
        // One month back, ending on the last day of the shorter month: 31.03.2024 → 29.02.2024 in
        // a leap year, 31.03.2023 → 28.02.2023 and 31.05. → 30.04. 15.01.2024 crosses the year to
        // 15.12.2023.
        QTest::newRow("31. März, Schaltjahr") << QDate(2024, 3, 31) << QDate(2024, 2, 29);
        QTest::newRow("31. März") << QDate(2023, 3, 31) << QDate(2023, 2, 28);
        QTest::newRow("15. Januar") << QDate(2024, 1, 15) << QDate(2023, 12, 15);
        QTest::newRow("31. Mai") << QDate(2024, 5, 31) << QDate(2024, 4, 30);
    }
    void standardVon()
    {
        QFETCH(QDate, heute);
        QFETCH(QDate, von);
        QCOMPARE(Auftragsliste::StandardVon(heute), von);
    }

    void auftraege_data()
    {
        QTest::addColumn<bool>("nurOhneSoll");
        QTest::addColumn<QStringList>("nummern");
        // Orders without a target: 1001 (no row), 1004 (row with a null target) and the apostrophe
        // number (no row), in ascending order of number.
        QTest::newRow("nur ohne Soll") << true << QStringList{"1001", "1004", "O'Brien"};
        // "All" adds 1005 (2,50) and the running 1007 (0,75). 1002, 1003, 1006 and the booking
        // without a number stay out.
        QTest::newRow("alle") << false << QStringList{"1001", "1004", "1005", "1007", "O'Brien"};
    }
    void auftraege()
    {
        QFETCH(bool, nurOhneSoll);
        QFETCH(QStringList, nummern);
        QVector<Auftragsliste::Auftrag> liste;
        QVERIFY(Auftragsliste::LadeAuftraege(QDate(2024, 2, 29), kHeute, nurOhneSoll, liste));
        QStringList gefunden;
        for (const auto &a : liste)
            gefunden << a.auftragsnr;
        QCOMPARE(gefunden, nummern);
        for (const auto &a : liste) {
            if (a.auftragsnr == QLatin1String("1005")) {
                QCOMPARE(Auftragsliste::SollText(a.soll), QStringLiteral("2,50"));
                QVERIFY(a.garantie);
            }
            if (a.auftragsnr == QLatin1String("1004")) {
                QVERIFY(a.soll.isNull());
                QVERIFY(a.garantie);
            }
        }
    }

    void auftraegeLeererBereich()
    {
        QVector<Auftragsliste::Auftrag> liste;
        // A start date after the end date gives an empty list, and the load still succeeds.
        QVERIFY(Auftragsliste::LadeAuftraege(kHeute, QDate(2024, 3, 1), false, liste));   // first after last
        QVERIFY(liste.isEmpty());
    }

    void sollLesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("art");
        QTest::addColumn<qint64>("raw");
        const int leer = int(Auftragsliste::SollEingabe::Leer);
        const int zahl = int(Auftragsliste::SollEingabe::Zahl);
        const int falsch = int(Auftragsliste::SollEingabe::Ungueltig);
        // Raw values are hours × 10000: "2" → 20000, ",25" → 2500, "0,1234" → 1234. Comma and dot
        // both act as the decimal separator, and blanks around the text are trimmed.
        QTest::newRow("2") << "2" << zahl << qint64(20000);
        QTest::newRow("1,5") << "1,5" << zahl << qint64(15000);
        QTest::newRow("1.5") << "1.5" << zahl << qint64(15000);
        QTest::newRow(",25") << ",25" << zahl << qint64(2500);
        QTest::newRow("2,") << "2," << zahl << qint64(20000);
        QTest::newRow("Blanks") << " 3,75 " << zahl << qint64(37500);
        QTest::newRow("0,1234") << "0,1234" << zahl << qint64(1234);
        QTest::newRow("leer") << "" << leer << qint64(0);
        QTest::newRow("nur Blanks") << "   " << leer << qint64(0);
        QTest::newRow("Buchstaben") << "abc" << falsch << qint64(0);
        QTest::newRow("Zahl mit Einheit") << "2h" << falsch << qint64(0);
        // A thousands dot next to a comma, a second comma, a sign, an exponent or a unit makes the
        // text invalid.
        QTest::newRow("Tausenderpunkt") << "1.000,5" << falsch << qint64(0);
        QTest::newRow("zwei Kommas") << "1,2,3" << falsch << qint64(0);
        QTest::newRow("negativ") << "-1" << falsch << qint64(0);
        QTest::newRow("Exponent") << "1e3" << falsch << qint64(0);
        // A fifth decimal place is refused rather than rounded.
        QTest::newRow("fünf Nachkommastellen") << "0,12345" << falsch << qint64(0);
    }
    void sollLesen()
    {
        QFETCH(QString, text);
        QFETCH(int, art);
        QFETCH(qint64, raw);
        Currency wert;
        QCOMPARE(int(Auftragsliste::LeseSoll(text, wert)), art);
        // The value is checked only for valid numbers; for empty or invalid text it is not defined
        // by this test.
        if (art == int(Auftragsliste::SollEingabe::Zahl))
            QCOMPARE(wert.raw(), raw);
    }

    void speichern()
    {
        const QVector<Auftragsliste::Aenderung> aenderungen = {
            {QStringLiteral("1001"), QStringLiteral("2"), false},        // new row
            {QStringLiteral("1005"), QString(), false},                  // clears the target and the guarantee
            {QStringLiteral("O'Brien"), QStringLiteral("1,5"), true},    // apostrophe
            {QStringLiteral("2000"), QString(), true},                   // guarantee only
        };
        // All four changes go into one call; each has a number, the typed target text and the
        // guarantee flag.
        const Auftragsliste::SpeicherErgebnis e = Auftragsliste::Speichere(aenderungen);
        QVERIFY(e.gespeichert);
        // ungueltig is -1 when no change was refused.
        QCOMPARE(e.ungueltig, -1);
        QCOMPARE(InfoZeile("1001"), (QVariantList{2.0, 0}));
        // An empty target stores NULL, and a false flag clears the guarantee 1005 had.
        QVERIFY(InfoZeile("1005").value(0).isNull());
        QCOMPARE(InfoZeile("1005").value(1).toInt(), 0);
        QCOMPARE(InfoZeile("O'Brien"), (QVariantList{1.5, 1}));
        // 2000 has no booking, yet it gets a row holding only the guarantee.
        QVERIFY(InfoZeile("2000").value(0).isNull());
        QCOMPARE(InfoZeile("2000").value(1).toInt(), 1);
    }

    void speichernVerweigert()
    {
        const int vorher = InfoAnzahl();
        const QVector<Auftragsliste::Aenderung> aenderungen = {
            {QStringLiteral("1001"), QStringLiteral("2"), false},
            {QStringLiteral("1004"), QStringLiteral("zwei"), false},
        };
        const Auftragsliste::SpeicherErgebnis e = Auftragsliste::Speichere(aenderungen);
        QVERIFY(!e.gespeichert);
        // ungueltig is the index of the refused change ("zwei"). The valid change at index 0 is
        // not written either.
        QCOMPARE(e.ungueltig, 1);
        QCOMPARE(e.warnung, QStringLiteral("Bitte geben Sie für den Auftrag 1004 gültige Soll-Stunden ein."));
        QCOMPARE(InfoAnzahl(), vorher);
        QVERIFY(InfoZeile("1001").isEmpty());
    }

    void speichernFehlerSchreibtNichts()
    {
        // An SQLite trigger aborts the insert for the apostrophe number only. It makes the write
        // fail partway through the save.
        QVERIFY(ObjData->Execute(QStringLiteral(
            "create trigger info_fehler before insert on QD_AuftragsInfo when new.Auftragsnr = 'O''Brien' "
            "begin select raise(abort, 'abgelehnt'); end")));
        const QVector<Auftragsliste::Aenderung> aenderungen = {
            {QStringLiteral("1001"), QStringLiteral("2"), false},
            {QStringLiteral("O'Brien"), QStringLiteral("1"), false},
        };
        const Auftragsliste::SpeicherErgebnis e = Auftragsliste::Speichere(aenderungen);
        QVERIFY(!e.gespeichert);
        QCOMPARE(e.ungueltig, -1);
        // Exactly one error message is reported; it is taken so that cleanup passes.
        QCOMPARE(m_fx->takeMessages().size(), 1);
        QVERIFY(InfoZeile("1001").isEmpty());   // rolled back with the rest
        QVERIFY(ObjData->Execute(QStringLiteral("drop trigger info_fehler")));
    }

    // ------------------------------------------------------------ the window

    void fensterLaedt()
    {
        // "Today" is passed in, so the date boxes are filled from kHeute.
        frmAuftragsliste f(nullptr, kHeute);
        QCOMPARE(f.windowTitle(), QStringLiteral("Auftragsliste"));
        QCOMPARE(f.txtDatumVon->Text(), QStringLiteral("29.02.2024"));
        QCOMPARE(f.txtDatumBis->Text(), QStringLiteral("31.03.2024"));
        // Neither date box shows the previous-day and next-day buttons.
        QVERIFY(!f.txtDatumVon->PrevNextDayButtonsIsVisible());
        QVERIFY(!f.txtDatumBis->PrevNextDayButtonsIsVisible());
        // The default option lists only orders without a target: three orders plus the empty row
        // at the end.
        QVERIFY(f.optArt1->isChecked());
        QCOMPARE(f.FlexGrid->columnCount(), 4);
        QCOMPARE(f.FlexGrid->horizontalHeaderItem(1)->text(), QStringLiteral("Auftragsnr."));
        QCOMPARE(f.FlexGrid->horizontalHeaderItem(2)->text(), QStringLiteral("Soll-Stunden"));
        QCOMPARE(f.FlexGrid->horizontalHeaderItem(3)->text(), QStringLiteral("Garantieauftrag"));
        QCOMPARE(spalte(f.FlexGrid, 1), (QStringList{"1001", "1004", "O'Brien", ""}));
        // "a" marks a ticked guarantee; only 1004 has one.
        QCOMPARE(spalte(f.FlexGrid, 3), (QStringList{"", "a", "", ""}));
        // After loading, the current cell is row 2, column 3.
        QCOMPARE(f.FlexGrid->currentRow(), 2);
        QCOMPARE(f.FlexGrid->currentColumn(), 3);
        QVERIFY(!f.Geaendert());

        f.optArt0->setChecked(true);
        QCOMPARE(f.FlexGrid->rowCount(), 4);      // choosing an option does not reload
        f.cmdRefresh->click();
        QCOMPARE(spalte(f.FlexGrid, 1), (QStringList{"1001", "1004", "1005", "1007", "O'Brien", ""}));
        // Stored targets are shown with two decimals.
        QCOMPARE(spalte(f.FlexGrid, 2), (QStringList{"", "", "2,50", "0,75", "", ""}));
    }

    void fensterOhneAuftraege()
    {
        // All bookings are removed, so the grid holds only its empty row. Clicking its target or
        // guarantee cell opens no editor, ticks nothing and marks nothing.
        QVERIFY(ObjData->Execute(QStringLiteral("delete from QD_Arbeiten")));
        frmAuftragsliste f(nullptr, kHeute);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.FlexGrid->rowCount(), 1);
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, 0, 2));
        QVERIFY(!f.txtEingabe->isVisible());
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, 0, 3));
        QCOMPARE(f.FlexGrid->item(0, 3)->text(), QString());
        QVERIFY(!f.Geaendert());
    }

    void sollEintippenUndSpeichern()
    {
        frmAuftragsliste f(nullptr, kHeute);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const int z = zeileVon(f.FlexGrid, "1001");
        // A left click on a target cell opens the editor txtEingabe over it and makes that row
        // current.
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, z, 2));
        QVERIFY(f.txtEingabe->isVisible());
        QCOMPARE(f.FlexGrid->currentRow(), z);
        // Each key typed is written straight into the cell, and the row gets "*" in column 0.
        QTest::keyClick(f.txtEingabe, Qt::Key_2);
        QCOMPARE(f.FlexGrid->item(z, 2)->text(), QStringLiteral("2"));
        QCOMPARE(f.FlexGrid->item(z, 0)->text(), QStringLiteral("*"));
        QVERIFY(f.Geaendert());

        // Saving closes the editor, writes the marked rows, shows the confirmation and clears the
        // markers.
        f.cmdSave->click();
        QVERIFY(!f.txtEingabe->isVisible());
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Ihre Eingaben wurden gespeichert.")});
        QCOMPARE(InfoZeile("1001"), (QVariantList{2.0, 0}));
        QCOMPARE(f.FlexGrid->item(z, 0)->text(), QString());
        QCOMPARE(f.FlexGrid->item(z, 2)->text(), QStringLiteral("2"));   // not reformatted
        QCOMPARE(f.FlexGrid->item(z, 1)->text(), QStringLiteral("1001"));   // still listed until a refresh
        QVERIFY(!f.Geaendert());
    }

    // Typing into a target cell that holds a value replaces it, also when the cell
    // is opened again after typing.
    void sollUeberschreiben()
    {
        frmAuftragsliste f(nullptr, kHeute);
        f.optArt0->setChecked(true);
        f.cmdRefresh->click();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const int z = zeileVon(f.FlexGrid, "1005");
        QCOMPARE(f.FlexGrid->item(z, 2)->text(), QStringLiteral("2,50"));
        // Each pass clicks the cell again, and the typed text replaces what it holds: first "2,50"
        // becomes "3", then "3" becomes "4,5". 4.5 is saved.
        for (const char *tasten : {"3", "4,5"}) {
            QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, z, 2));
            QVERIFY(f.txtEingabe->isVisible());
            QTest::keyClicks(f.txtEingabe, QString::fromLatin1(tasten));
            QCOMPARE(f.FlexGrid->item(z, 2)->text(), QString::fromLatin1(tasten));
        }
        f.cmdSave->click();
        QCOMPARE(InfoZeile("1005").value(0).toDouble(), 4.5);
    }

    void garantieKlickUndTaste()
    {
        frmAuftragsliste f(nullptr, kHeute);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const int z = zeileVon(f.FlexGrid, "O'Brien");
        // A left click toggles the guarantee. The apostrophe order had none, so it gets "a" and
        // its row is marked.
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, z, 3));
        QCOMPARE(f.FlexGrid->item(z, 3)->text(), QStringLiteral("a"));
        QCOMPARE(f.FlexGrid->item(z, 0)->text(), QStringLiteral("*"));
        // Any character key on the guarantee column toggles the current row.
        const int z2 = zeileVon(f.FlexGrid, "1004");
        // Keyboard toggling acts on the current cell in column 3 while the grid has the focus.
        f.FlexGrid->setCurrentCell(z2, 3);
        f.FlexGrid->setFocus();
        QTest::keyClick(f.FlexGrid, Qt::Key_X);
        QCOMPARE(f.FlexGrid->item(z2, 3)->text(), QString());
        QTest::keyClick(f.FlexGrid, Qt::Key_Space);
        QCOMPARE(f.FlexGrid->item(z2, 3)->text(), QStringLiteral("a"));   // twice: as before, but marked
        QCOMPARE(f.FlexGrid->item(z2, 0)->text(), QStringLiteral("*"));
        // A right click does nothing.
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::RightButton, {}, mitte(f.FlexGrid, z, 3));
        QCOMPARE(f.FlexGrid->item(z, 3)->text(), QStringLiteral("a"));

        // Saved: the apostrophe order gets guarantee 1 with a null target, and 1004, toggled
        // twice, keeps 1.
        f.cmdSave->click();
        QCOMPARE(InfoZeile("O'Brien").value(1).toInt(), 1);
        QVERIFY(InfoZeile("O'Brien").value(0).isNull());
        QCOMPARE(InfoZeile("1004").value(1).toInt(), 1);
    }

    void keinZeichenKeinHaken_data()
    {
        // The text as X11 gives it with the key.
        QTest::addColumn<int>("taste");
        // The three columns give the key, its modifiers and the text sent with the key event.
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("text");
        QTest::newRow("Entf") << int(Qt::Key_Delete) << int(Qt::NoModifier) << QStringLiteral("\x7f");
        QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier) << QStringLiteral("s");
        QTest::newRow("Alt+Umschalt+A") << int(Qt::Key_A) << int(Qt::AltModifier | Qt::ShiftModifier) << QStringLiteral("A");
        QTest::newRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier) << QStringLiteral("1");
    }
    // Delete and a key pressed with Alt type no character: on the guarantee column
    // they tick nothing and mark no row, so a later "Speichern" writes nothing.
    void keinZeichenKeinHaken()
    {
        QFETCH(int, taste);
        QFETCH(int, mods);
        QFETCH(QString, text);
        frmAuftragsliste f(nullptr, kHeute);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const int z = zeileVon(f.FlexGrid, "1004");
        const QString vorher = f.FlexGrid->item(z, 3)->text();
        f.FlexGrid->setCurrentCell(z, 3);
        f.FlexGrid->setFocus();
        // The key event is sent with explicit text, because whether a key ticks the box depends on
        // the text that comes with it, not only on the key code.
        QTest::sendKeyEvent(QTest::Click, f.FlexGrid, Qt::Key(taste), text, Qt::KeyboardModifiers(mods));
        QCOMPARE(f.FlexGrid->item(z, 3)->text(), vorher);
        QCOMPARE(f.FlexGrid->item(z, 0)->text(), QString());
        QVERIFY(!f.Geaendert());
        // 1004's stored row is taken before the save, so the comparison after it shows that
        // nothing was written.
        const QVariantList gespeichert = InfoZeile("1004");
        f.cmdSave->click();
        QCOMPARE(InfoZeile("1004"), gespeichert);
        // A letter and Space still tick it, each once.
        QTest::keyClick(f.FlexGrid, Qt::Key_G);
        // The letter G toggles the box and marks the row; Space then toggles it back to the
        // earlier value.
        QVERIFY(f.FlexGrid->item(z, 3)->text() != vorher);
        QCOMPARE(f.FlexGrid->item(z, 0)->text(), QStringLiteral("*"));
        QTest::keyClick(f.FlexGrid, Qt::Key_Space);
        QCOMPARE(f.FlexGrid->item(z, 3)->text(), vorher);
    }

    void tabVerlaesstRaster_data()
    {
        QTest::addColumn<bool>("zurueck");
        QTest::addColumn<QString>("danach");
        // Tab leads to cmdSave, and Shift+Tab leads to cmdRefresh.
        QTest::newRow("Tab") << false << "cmdSave";
        QTest::newRow("Shift+Tab") << true << "cmdRefresh";
    }
    // Tab in the grid moves on to the next control, also from the guarantee
    // column: it is no character that ticks the box.
    void tabVerlaesstRaster()
    {
        QFETCH(bool, zurueck);
        QFETCH(QString, danach);
        frmAuftragsliste f(nullptr, kHeute);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const int z = zeileVon(f.FlexGrid, "1004");
        f.FlexGrid->setCurrentCell(z, 3);
        f.FlexGrid->setFocus();
        QCOMPARE(QApplication::focusWidget(), f.FlexGrid);
        if (zurueck)
            QTest::keyClick(f.FlexGrid, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(f.FlexGrid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), danach);
        // 1004 keeps its "a" and stays unmarked.
        QCOMPARE(f.FlexGrid->item(z, 3)->text(), QStringLiteral("a"));
        QCOMPARE(f.FlexGrid->item(z, 0)->text(), QString());
        QVERIFY(!f.Geaendert());
    }

    void ungueltigesSollVerweigert()
    {
        frmAuftragsliste f(nullptr, kHeute);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const int a = zeileVon(f.FlexGrid, "1001");
        const int b = zeileVon(f.FlexGrid, "O'Brien");
        // 1001 gets target 3, and the apostrophe order gets "drei", which is no number.
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, a, 2));
        QTest::keyClicks(f.txtEingabe, "3");
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, b, 2));
        QTest::keyClicks(f.txtEingabe, "drei");
        // The whole save is refused. The message names the order, the cursor goes to its target
        // cell, 1001 is not written and stays marked.
        f.cmdSave->click();
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Bitte geben Sie für den Auftrag O'Brien gültige Soll-Stunden ein.")});
        QCOMPARE(f.FlexGrid->currentRow(), b);
        QCOMPARE(f.FlexGrid->currentColumn(), 2);
        QVERIFY(InfoZeile("1001").isEmpty());
        QCOMPARE(f.FlexGrid->item(a, 0)->text(), QStringLiteral("*"));
        QVERIFY(f.Geaendert());

        // Cleared, the target saves empty; both rows are written.
        m_boxen.clear();
        // The editor is opened again on the refused cell. Selecting all and pressing Delete
        // empties it; an empty target is valid and saves as NULL.
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, b, 2));
        f.txtEingabe->selectAll();
        QTest::keyClick(f.txtEingabe, Qt::Key_Delete);
        QCOMPARE(f.FlexGrid->item(b, 2)->text(), QString());
        f.cmdSave->click();
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Ihre Eingaben wurden gespeichert.")});
        QCOMPARE(InfoZeile("1001").value(0).toDouble(), 3.0);
        QVERIFY(!InfoZeile("O'Brien").isEmpty());
        QVERIFY(InfoZeile("O'Brien").value(0).isNull());
    }

    // Another workstation gives an order a target or a guarantee (its own order
    // list, or a clocking that refreshes the target) while this list shows the
    // order: the save is refused with the message, nothing is written, the order
    // shows what is stored and is no longer marked; other marked orders stay
    // marked and a second save writes them.
    void anderswoGeaendert_data()
    {
        QTest::addColumn<int>("anders");          // 0 nothing, 1 list sets 1001, 2 clocking sets 1005, 3 list clears 1004's guarantee
        QTest::addColumn<QString>("auftrag");     // the order changed here
        QTest::addColumn<QString>("eingabe");     // typed target; empty: the guarantee is ticked
        QTest::addColumn<QString>("sollDanach");  // its target cell after the refusal; "-" saved
        QTest::addColumn<QString>("garantieDanach");
        // The other workstation saves target 3 for 1001 while 2 is typed here. The save is
        // refused, and the cell shows "3,00".
        QTest::newRow("target elsewhere") << 1 << "1001" << "2" << "3,00" << "";
        // A clocking sets 1005 to raw 42500, that is 4,25 at 10000 per hour, while its guarantee
        // is toggled here. After the refusal the stored "a" is back.
        QTest::newRow("clocking elsewhere") << 2 << "1005" << "" << "4,25" << "a";
        // 1004's guarantee is cleared elsewhere while 1,5 is typed here. The refusal shows the
        // stored empty target and no guarantee.
        QTest::newRow("guarantee elsewhere") << 3 << "1004" << "1,5" << "" << "";
        // A change elsewhere to 1001 does not block saving a change to 1005 here.
        QTest::newRow("another order elsewhere") << 1 << "1005" << "" << "-" << "";
        QTest::newRow("unchanged") << 0 << "1001" << "2" << "-" << "";
    }
    void anderswoGeaendert()
    {
        QFETCH(int, anders);
        QFETCH(QString, auftrag);
        QFETCH(QString, eingabe);
        QFETCH(QString, sollDanach);
        QFETCH(QString, garantieDanach);
        // A second workstation on its own connection. Its Tut runs the given changes as that
        // workstation.
        AndererArbeitsplatz anderer(m_fx->newConnection());
        frmAuftragsliste f(nullptr, kHeute);
        f.optArt0->setChecked(true);
        // The list is loaded before the other workstation acts, so the stored state it knows is
        // the one from before that change.
        f.cmdRefresh->click();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        anderer.Tut([anders](clsData &) {
            if (anders == 1)
                QVERIFY(Auftragsliste::Speichere({{QStringLiteral("1001"), QStringLiteral("3"), false}}).gespeichert);
            else if (anders == 2)
                QVERIFY(AuftragsInfoSpeicher::SetzeSoll(QStringLiteral("1005"), Currency::fromRaw(42500)));
            else if (anders == 3)
                QVERIFY(Auftragsliste::Speichere({{QStringLiteral("1004"), QString(), false}}).gespeichert);
        });
        // The whole table is read before the save, so that a refusal can be shown to write
        // nothing.
        const QString sql = QStringLiteral("select * from QD_AuftragsInfo order by Auftragsnr");
        const QStringList vorher = Inhalt(*ObjData, sql);
        // The order changed here, and O'Brien, which nobody else touched.
        const int z = zeileVon(f.FlexGrid, auftrag);
        // The apostrophe order is changed as well, to see that a refusal leaves other marked rows
        // marked.
        const int o = zeileVon(f.FlexGrid, "O'Brien");
        if (eingabe.isEmpty()) {
            QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, z, 3));
        } else {
            QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, z, 2));
            QTest::keyClicks(f.txtEingabe, eingabe);
        }
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, o, 2));
        QTest::keyClicks(f.txtEingabe, "7");
        QCOMPARE(f.FlexGrid->item(z, 0)->text(), QStringLiteral("*"));
        f.cmdSave->click();
        if (sollDanach == QStringLiteral("-")) {
            QCOMPARE(m_boxen, QStringList{QStringLiteral("Ihre Eingaben wurden gespeichert.")});
            QCOMPARE(InfoZeile("O'Brien").value(0).toDouble(), 7.0);
            QVERIFY(!f.Geaendert());
        } else {
            QCOMPARE(m_boxen, QStringList{QStringLiteral("Der Auftrag „") + auftrag
                                          + QStringLiteral("“ wurde inzwischen an einem anderen Arbeitsplatz geändert. "
                                                           "Ihre Änderungen wurden nicht gespeichert; angezeigt wird "
                                                           "jetzt der gespeicherte Stand.")});
            QCOMPARE(Inhalt(*ObjData, sql), vorher);
            QCOMPARE(f.FlexGrid->item(z, 2)->text(), sollDanach);
            QCOMPARE(f.FlexGrid->item(z, 3)->text(), garantieDanach);
            QCOMPARE(f.FlexGrid->item(z, 0)->text(), QString());
            QCOMPARE(f.FlexGrid->item(o, 0)->text(), QStringLiteral("*"));
            QVERIFY(f.Geaendert());
            // The second save writes what is still marked.
            m_boxen.clear();
            // The second save writes the rows still marked, which no longer include the refused
            // order.
            f.cmdSave->click();
            QCOMPARE(m_boxen, QStringList{QStringLiteral("Ihre Eingaben wurden gespeichert.")});
            QCOMPARE(InfoZeile("O'Brien").value(0).toDouble(), 7.0);
        }
        // Changing the order again from the same list goes through, twice.
        for (const char *neu : {"5", "6"}) {
            // After a refusal or a save the list knows the stored state again, so two more saves
            // of the same order both go through.
            m_boxen.clear();
            QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, z, 2));
            f.txtEingabe->selectAll();
            QTest::keyClicks(f.txtEingabe, QString::fromLatin1(neu));
            f.cmdSave->click();
            QCOMPARE(m_boxen, QStringList{QStringLiteral("Ihre Eingaben wurden gespeichert.")});
            QCOMPARE(InfoZeile(auftrag).value(0).toDouble(), QString::fromLatin1(neu).toDouble());
        }
    }

    // The save refused for an order another workstation gave a target meanwhile:
    // while the message stands on the screen, the grid already shows the stored
    // target without the row's marker; once the box is closed with Enter, the focus
    // is in the grid, not on "Speichern", and a second Enter saves nothing.
    void ablehnungZeigtGespeichertesVorDerMeldung()
    {
        AndererArbeitsplatz anderer(m_fx->newConnection());
        frmAuftragsliste f(nullptr, kHeute);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const int z = zeileVon(f.FlexGrid, "1001");
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, z, 2));
        QTest::keyClicks(f.txtEingabe, "2");
        QCOMPARE(f.FlexGrid->item(z, 0)->text(), QStringLiteral("*"));
        anderer.Tut([](clsData &) {
            QVERIFY(Auftragsliste::Speichere({{QStringLiteral("1001"), QStringLiteral("3"), false}}).gespeichert);
        });
        const QString sql = QStringLiteral("select * from QD_AuftragsInfo order by Auftragsnr");
        const QStringList vorher = Inhalt(*ObjData, sql);

        // Stays at this value unless the box is shown, so the comparison below fails when no box
        // appears.
        QString sollBeiMeldung = QStringLiteral("<keine Meldung>");
        QString markeBeiMeldung;
        // The callback runs while the real message box is on the screen and records the row's
        // target cell and marker at that moment.
        EchteMeldungsboxen boxen([&] {
            sollBeiMeldung = f.FlexGrid->item(z, 2)->text();
            markeBeiMeldung = f.FlexGrid->item(z, 0)->text();
        });
        f.cmdSave->setFocus();
        // The focus changes asynchronously, so the check is retried until it holds.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.cmdSave));
        QTest::keyClick(f.cmdSave, Qt::Key_Return);
        QCOMPARE(boxen.texte, QStringList{QStringLiteral("Der Auftrag „1001“ wurde inzwischen an einem anderen "
                                                         "Arbeitsplatz geändert. Ihre Änderungen wurden nicht "
                                                         "gespeichert; angezeigt wird jetzt der gespeicherte Stand.")});
        // While the box is still up, the cell already shows the stored "3,00" and no marker.
        QCOMPARE(sollBeiMeldung, QStringLiteral("3,00"));
        QCOMPARE(markeBeiMeldung, QString());
        // After the box closes, the focus is in the grid, not on Save.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.FlexGrid));

        // A second Enter reaching the grid opens no second box and writes nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(boxen.texte.size(), 1);
        QCOMPARE(Inhalt(*ObjData, sql), vorher);
        QCOMPARE(f.FlexGrid->item(z, 2)->text(), QStringLiteral("3,00"));
    }

    // A refused save of an order whose guarantee box was ticked with the mouse:
    // Enter closes the message, and a second Enter right after it reaches the grid.
    // It changes nothing: no box ticked, no row marked, and a later "Speichern"
    // writes nothing. Ticking the box on purpose and saving still saves it.
    void ablehnungZweitesEnterAendertNichts()
    {
        AndererArbeitsplatz anderer(m_fx->newConnection());
        frmAuftragsliste f(nullptr, kHeute);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const int z = zeileVon(f.FlexGrid, "1001");
        // The guarantee of 1001 is ticked with the mouse before the other workstation saves 1001.
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, z, 3));
        QCOMPARE(f.FlexGrid->item(z, 3)->text(), QStringLiteral("a"));
        anderer.Tut([](clsData &) {
            QVERIFY(Auftragsliste::Speichere({{QStringLiteral("1001"), QStringLiteral("3"), false}}).gespeichert);
        });
        const QString sql = QStringLiteral("select * from QD_AuftragsInfo order by Auftragsnr");
        const QStringList vorher = Inhalt(*ObjData, sql);
        const QString gespeichert = QStringLiteral("Ihre Eingaben wurden gespeichert.");

        EchteMeldungsboxen boxen;
        f.cmdSave->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.cmdSave));
        QTest::keyClick(f.cmdSave, Qt::Key_Return);
        QCOMPARE(boxen.texte.size(), 1);
        QVERIFY(boxen.texte.first().startsWith(QStringLiteral("Der Auftrag „1001“ wurde inzwischen")));
        // The refusal puts back the stored state: no guarantee.
        QCOMPARE(f.FlexGrid->item(z, 3)->text(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.FlexGrid));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.FlexGrid->item(z, 3)->text(), QString());
        QCOMPARE(f.FlexGrid->item(z, 0)->text(), QString());
        QVERIFY(!f.Geaendert());
        // The current cell has moved to the order-number column, so the Enter that reaches the
        // grid cannot toggle the guarantee.
        QCOMPARE(f.FlexGrid->currentRow(), z);
        QCOMPARE(f.FlexGrid->currentColumn(), int(frmAuftragsliste::SpAuftragsnr));
        // Saving with nothing marked still shows the confirmation, but the table stays as it was.
        f.cmdSave->click();
        QCOMPARE(boxen.texte.size(), 2);
        QCOMPARE(boxen.texte.last(), gespeichert);
        QCOMPARE(Inhalt(*ObjData, sql), vorher);

        // On purpose: the box ticked and saved.
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, z, 3));
        QCOMPARE(f.FlexGrid->item(z, 3)->text(), QStringLiteral("a"));
        QCOMPARE(f.FlexGrid->item(z, 0)->text(), QStringLiteral("*"));
        f.cmdSave->click();
        QCOMPARE(boxen.texte.size(), 3);
        QCOMPARE(boxen.texte.last(), gespeichert);
        // The deliberate tick is saved alongside the target of 3 written elsewhere.
        QCOMPARE(InfoZeile("1001"), (QVariantList{3.0, 1}));
    }

    // The terminal and the journal store an order number as typed: an order booked
    // under several spellings of its number (blanks around it, letter case) is one
    // line, with the target the order information shows, and a target saved on that
    // line is the one the order information and its printout show. The save's check
    // for a target changed elsewhere meanwhile covers every spelling's target row.
    void einAuftragEineZeile_data()
    {
        QTest::addColumn<QStringList>("gebucht");   // the booked spellings
        QTest::addColumn<QStringList>("ziele");     // target rows "number=Soll"
        QTest::addColumn<QString>("nummer");        // the line's number, letter case aside
        QTest::addColumn<QString>("soll");          // its target as listed
        QTest::addColumn<QString>("anderswo");      // a target saved elsewhere after the load, "" none
        // Two spellings of 100235 and one target row give one line with 2,80.
        QTest::newRow("mit und ohne Leerzeichen") << QStringList{"100235", "100235 "} << QStringList{"100235=2.8"}
                                                  << "100235" << "2,80" << "";
        // Only padded spellings are booked; the line's number equals 100235 after trimming.
        QTest::newRow("nur mit Leerzeichen gebucht") << QStringList{"100235 ", " 100235  "}
                                                     << QStringList{"100235=2.8"} << "100235" << "2,80" << "";
        QTest::newRow("Soll mit Leerzeichen gespeichert") << QStringList{" 100235", "100235"}
                                                          << QStringList{"100235 =2.5"} << "100235" << "2,50" << "";
        // Two target rows differ only by blanks; the row without blanks wins with 4,00.
        QTest::newRow("Soll mit und ohne Leerzeichen") << QStringList{"100235 "} << QStringList{" 100235=9", "100235=4"}
                                                       << "100235" << "4,00" << "";
        // Three letter-case variants without a target give one line with an empty target, which
        // also appears in the list of orders without a target.
        QTest::newRow("Groß und klein") << QStringList{"ab12", "AB12 ", "Ab12"} << QStringList{} << "AB12" << ""
                                        << "";
        // After the load, another workstation saves 4 under the trimmed number, so the save here
        // is refused.
        QTest::newRow("anderswo geändert") << QStringList{"100235", "100235 "} << QStringList{"100235=2.8"}
                                           << "100235" << "2,80" << "4";
        // The stored target row is "100235 ", while the other workstation saves under "100235".
        // The check still catches the change.
        QTest::newRow("anderswo ohne Leerzeichen gespeichert") << QStringList{"100235 "} << QStringList{"100235 =2.5"}
                                                               << "100235" << "2,50" << "4";
    }
    void einAuftragEineZeile()
    {
        QFETCH(QStringList, gebucht);
        QFETCH(QStringList, ziele);
        QFETCH(QString, nummer);
        QFETCH(QString, soll);
        QFETCH(QString, anderswo);
        for (const QString &nr : std::as_const(gebucht))
            QVERIFY(Buchung(5, nr, um(20, 3, 8), um(20, 3, 9)));
        for (const QString &z : std::as_const(ziele))
            QVERIFY(Info(z.section(QLatin1Char('='), 0, 0), z.section(QLatin1Char('='), 1).toDouble(), 0));
        // Indexes of the entries that equal nummer once trimmed, with letter case ignored.
        const auto zeilenDesAuftrags = [&nummer](const QStringList &nummern) {
            QList<int> l;
            for (int i = 0; i < nummern.size(); ++i)
                if (nummern.at(i).trimmed().compare(nummer, Qt::CaseInsensitive) == 0)
                    l << i;
            return l;
        };

        // The service: one order, listed without a target only when it has none.
        for (const bool nurOhneSoll : {false, true}) {
            QVector<Auftragsliste::Auftrag> liste;
            QVERIFY(Auftragsliste::LadeAuftraege(QDate(2024, 2, 29), kHeute, nurOhneSoll, liste));
            QStringList nummern;
            for (const auto &a : std::as_const(liste))
                nummern << a.auftragsnr;
            const QList<int> treffer = zeilenDesAuftrags(nummern);
            // Exactly one line per order. The list of orders without a target has none when the
            // order has a target.
            QCOMPARE(treffer.size(), nurOhneSoll && !soll.isEmpty() ? 0 : 1);
            if (!treffer.isEmpty()) {
                QCOMPARE(nummern.at(treffer.first()).compare(nummer, Qt::CaseInsensitive), 0);
                QCOMPARE(Auftragsliste::SollText(liste.at(treffer.first()).soll), soll);
            }
        }

        // The window: the target typed on that one line and saved.
        frmAuftragsliste f(nullptr, kHeute);
        f.optArt0->setChecked(true);
        f.cmdRefresh->click();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QList<int> treffer = zeilenDesAuftrags(spalte(f.FlexGrid, 1));
        QCOMPARE(treffer.size(), 1);
        const int z = treffer.first();
        QCOMPARE(f.FlexGrid->item(z, 2)->text(), soll);
        if (!anderswo.isEmpty()) {
            AndererArbeitsplatz anderer(m_fx->newConnection());
            anderer.Tut([&](clsData &) {
                QVERIFY(Auftragsliste::Speichere({{nummer, anderswo, false}}).gespeichert);
            });
        }
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, z, 2));
        f.txtEingabe->selectAll();
        QTest::keyClicks(f.txtEingabe, "3,5");
        f.cmdSave->click();
        if (!anderswo.isEmpty()) {
            // Refused: the line shows what was saved elsewhere, and saving again
            // from it goes through.
            QCOMPARE(m_boxen.size(), 1);
            QVERIFY2(m_boxen.first().contains(QStringLiteral("wurde inzwischen an einem anderen Arbeitsplatz geändert")),
                     qPrintable(m_boxen.first()));
            // The refused line shows what was saved elsewhere, "4" as "4,00", and the order
            // information shows the same.
            QCOMPARE(f.FlexGrid->item(z, 2)->text(), anderswo + QStringLiteral(",00"));
            QCOMPARE(f.FlexGrid->item(z, 0)->text(), QString());
            AuftragsInfo::Anzeige a;
            QVERIFY(AuftragsInfo::Lade(nummer, a));
            QCOMPARE(a.soll, anderswo + QStringLiteral(",00"));
            m_boxen.clear();
            QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, z, 2));
            f.txtEingabe->selectAll();
            QTest::keyClicks(f.txtEingabe, "3,5");
            f.cmdSave->click();
        }
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Ihre Eingaben wurden gespeichert.")});

        // What the order information shows, by any spelling, and hands to its printout.
        QStringList gesucht = gebucht;
        // A lower-case spelling is added, so the lookup is also tested in another letter case.
        gesucht << nummer.toLower();
        for (const QString &nr : std::as_const(gesucht)) {
            AuftragsInfo::Anzeige a;
            QVERIFY(AuftragsInfo::Lade(nr, a));
            QCOMPARE(a.soll, QStringLiteral("3,50"));
            AuftragsInfo::Druck d;
            QVERIFY(AuftragsInfo::DruckDaten(a, d));
            QCOMPARE(d.parameter.value(2), qMakePair(QStringLiteral("SOLLGesamt"), QStringLiteral("3,50")));
        }
        // The order information window, typed as booked, and its printout.
        QList<AuftragsInfo::Druck> gedruckt;
        frmAuftragsInfo::Druckweg weg;
        weg.vorhanden = [] { return true; };
        weg.uebergeben = [&gedruckt](const AuftragsInfo::Druck &d) { gedruckt << d; };
        frmAuftragsInfo info(nullptr, weg);
        // The last booked spelling, typed with its blanks.
        info.txtAuftragsnr->setText(gebucht.last());
        info.cmdRefresh->click();
        QCOMPARE(info.lblSoll->text(), QStringLiteral("3,50"));
        info.cmdPrint->click();
        QCOMPARE(gedruckt.size(), 1);
        QCOMPARE(gedruckt.first().parameter.value(2).second, QStringLiteral("3,50"));
        // Stored under the number without blanks.
        QCOMPARE(InfoZeile(nummer).value(0).toDouble(), 3.5);
    }

    void speichernOhneAenderung()
    {
        frmAuftragsliste f(nullptr, kHeute);
        // Saving with nothing marked still confirms, and the row count stays the same.
        const int vorher = InfoAnzahl();
        f.cmdSave->click();
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Ihre Eingaben wurden gespeichert.")});
        QCOMPARE(InfoAnzahl(), vorher);
    }

    void scrollenVersteckt()
    {
        // Forty orders, "3000" to "3039": i is padded to three digits with zeros after "3". That
        // gives enough rows to scroll.
        for (int i = 0; i < 40; ++i)
            QVERIFY(Buchung(4, QStringLiteral("3%1").arg(i, 3, 10, QLatin1Char('0')), um(12, 3, 8), um(12, 3, 9)));
        frmAuftragsliste f(nullptr, kHeute);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, 0, 2));
        QTest::keyClicks(f.txtEingabe, "4");
        // Scrolling to the bottom hides the editor. The typed "4" stays in the cell, and the row
        // stays marked.
        f.FlexGrid->verticalScrollBar()->setValue(f.FlexGrid->verticalScrollBar()->maximum());
        QVERIFY(!f.txtEingabe->isVisible());
        QCOMPARE(f.FlexGrid->item(0, 2)->text(), QStringLiteral("4"));
        QCOMPARE(f.FlexGrid->item(0, 0)->text(), QStringLiteral("*"));
    }

    void ungueltigeDaten_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("meldung");
        // 31.02.2024 does not exist. An empty end date is invalid too. When both are invalid, only
        // the 'Datum von' message appears.
        QTest::newRow("von") << "31.02.2024" << "31.03.2024"
                             << "Bitte geben Sie ein gültiges Datum im Feld 'Datum von' ein.";
        QTest::newRow("bis") << "01.03.2024" << "" << "Bitte geben Sie ein gültiges Datum im Feld 'Datum bis' ein.";
        QTest::newRow("beide") << "x" << "y" << "Bitte geben Sie ein gültiges Datum im Feld 'Datum von' ein.";
    }
    void ungueltigeDaten()
    {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, meldung);
        frmAuftragsliste f(nullptr, kHeute);
        f.txtDatumVon->setText(von);
        f.txtDatumBis->setText(bis);
        f.cmdRefresh->click();
        QCOMPARE(m_boxen, QStringList{meldung});
        QCOMPARE(f.FlexGrid->rowCount(), 4);   // unchanged
    }

    void aktualisierenVerwirftMarkierungen()
    {
        frmAuftragsliste f(nullptr, kHeute);
        // Marks row 0 directly, without typing.
        f.MarkZeileGeaendert(0);
        QVERIFY(f.Geaendert());
        // "1.3.24" is read as 01.03.2024, so 1004 from 29.02. drops out of the list.
        f.txtDatumVon->setText(QStringLiteral("1.3.24"));
        f.cmdRefresh->click();
        QVERIFY(!f.Geaendert());
        // Orders without a target: 1001, the apostrophe order and the empty row. No marker is
        // left.
        QCOMPARE(spalte(f.FlexGrid, 1), (QStringList{"1001", "O'Brien", ""}));
        QCOMPARE(spalte(f.FlexGrid, 0), (QStringList{"", "", ""}));
    }

    // An order chosen far down the list stays the current row after "Aktualisieren"
    // and its row lies in the grid's viewport; one that is no longer listed leaves
    // nothing chosen and the list at its top.
    void aktualisierenBehaeltAuftrag_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("unverändert") << "" << true;
        QTest::newRow("neuer Auftrag davor") << "neu" << true;
        QTest::newRow("alle Aufträge") << "alle" << true;
        QTest::newRow("Auftrag nicht mehr gelistet") << "weg" << false;
    }
    void aktualisierenBehaeltAuftrag()
    {
        QFETCH(QString, aenderung);
        QFETCH(bool, bleibt);
        for (int i = 0; i < 40; ++i)
            QVERIFY(Buchung(4, QStringLiteral("3%1").arg(i, 3, 10, QLatin1Char('0')), um(12, 3, 8), um(12, 3, 9)));
        // 3035 lies past row 30, so it starts out of view and has to be scrolled to.
        const QString gewaehlt = QStringLiteral("3035");
        frmAuftragsliste f(nullptr, kHeute);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTableWidget *g = f.FlexGrid;
        // A row counts as visible when its order-number cell lies fully inside the viewport;
        // negative rows never count.
        const auto sichtbar = [g](int z) {
            return z >= 0 && g->viewport()->rect().contains(g->visualRect(g->model()->index(z, frmAuftragsliste::SpAuftragsnr)));
        };
        // Scroll down to the order and click it.
        int z = zeileVon(g, gewaehlt);
        QVERIFY(z > 30);
        g->scrollToItem(g->item(z, frmAuftragsliste::SpAuftragsnr), QAbstractItemView::PositionAtCenter);
        QTRY_VERIFY(sichtbar(z));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte(g, z, frmAuftragsliste::SpAuftragsnr));
        QCOMPARE(g->currentRow(), z);
        // The row's y position before the refresh, for the unchanged case.
        const int yVorher = g->visualRect(g->model()->index(z, frmAuftragsliste::SpAuftragsnr)).y();

        // "neu" books 2000, which comes before 3035 in the list. "alle" lists orders with a target
        // too. "weg" sets Status 9 on the booking whose Zusatz1 is 3035, after which 3035 is no
        // longer listed.
        if (aenderung == QLatin1String("neu"))
            QVERIFY(Buchung(4, QStringLiteral("2000"), um(13, 3, 8), um(13, 3, 9)));
        else if (aenderung == QLatin1String("alle"))
            f.optArt0->setChecked(true);
        else if (aenderung == QLatin1String("weg"))
            QVERIFY(ObjData->Execute(QStringLiteral("update QD_Arbeiten set Status=9 where Zusatz1='3035'")));
        // The refresh is triggered by a real mouse click on the button.
        QTest::mouseClick(f.cmdRefresh, Qt::LeftButton);
        QVERIFY(m_boxen.isEmpty());

        if (bleibt) {
            z = zeileVon(g, gewaehlt);
            QVERIFY(z > 30);
            // The chosen order is current again, in the order-number column, selected and in view.
            QCOMPARE(g->currentRow(), z);
            QCOMPARE(g->currentColumn(), int(frmAuftragsliste::SpAuftragsnr));
            QVERIFY(g->selectionModel()->isSelected(g->model()->index(z, frmAuftragsliste::SpAuftragsnr)));
            QVERIFY2(sichtbar(z), qPrintable(QStringLiteral("row %1 not in view").arg(z)));
            // An unchanged list does not move at all.
            if (aenderung.isEmpty())
                QCOMPARE(g->visualRect(g->model()->index(z, frmAuftragsliste::SpAuftragsnr)).y(), yVorher);
        } else {
            // When the order is gone, there is no current row, nothing is selected and the list is
            // scrolled to the top.
            QCOMPARE(zeileVon(g, gewaehlt), -1);
            QCOMPARE(g->currentRow(), -1);
            QVERIFY(g->selectedItems().isEmpty());
            QCOMPARE(g->verticalScrollBar()->value(), 0);
            QVERIFY(sichtbar(0));
        }
    }

    void bildschirmfoto()
    {
        frmAuftragsliste f(nullptr, kHeute);
        f.optArt0->setChecked(true);
        f.cmdRefresh->click();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // For the screenshot, the editor is opened on row 0 with "1,5" typed, then the guarantee
        // of row 4 is clicked.
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, 0, 2));
        QTest::keyClicks(f.txtEingabe, "1,5");
        QTest::mouseClick(f.FlexGrid->viewport(), Qt::LeftButton, {}, mitte(f.FlexGrid, 4, 3));
        const QString ordner = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        QVERIFY(f.grab().save(QDir(ordner).filePath(QStringLiteral("frmAuftragsliste.png"))));
    }
};

QTEST_MAIN(tst_auftragsliste)
#include "tst_auftragsliste.moc"
