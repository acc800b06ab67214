// The report engine with a test report: page discovery, the room for rows, the
// footer settings of the reports, printing, printers and failures.
#include "FixtureDb.h"
#include "TestBericht.h"
#include "clsBericht.h"
#include "modAllgemein.h"

#include <QtTest>

namespace {

// Builds one report over a TestBericht with the given row heights: a recordset with one row per
// height, the parameter Titel set to "T", and a recording printer named "A4" in a list provider
// that is installed program-wide. The destructor uninstalls the provider again.
struct Aufbau {
    TestBericht *t = nullptr;
    std::unique_ptr<clsBericht> b;
    std::shared_ptr<ListenDruckerAnbieter> anbieter = std::make_shared<ListenDruckerAnbieter>();
    std::shared_ptr<AufzeichnungsDrucker> drucker = std::make_shared<AufzeichnungsDrucker>(QStringLiteral("A4"));
    Recordset rs;
    // Counts the calls of EnableSeitenButtons, which fire when a page is discovered and when the
    // page changes.
    int entdeckt = 0;

    explicit Aufbau(const BerichtEinstellungen &e, QVector<int> zeilen = {})
    {
        auto s = std::make_unique<TestBericht>();
        // The raw pointer is taken before the TestBericht moves into clsBericht, so it stays valid
        // only as long as b owns it.
        t = s.get();
        t->zeilen = zeilen;
        b = std::make_unique<clsBericht>(std::move(s), e);
        b->AddParameter(QStringLiteral("Titel"), QStringLiteral("T"));
        rs.open({QStringLiteral("Nr")});
        // One recordset row per row height, holding its index, so the recordset length matches
        // zeilen.
        for (int i = 0; i < zeilen.size(); ++i)
            rs.appendRow({i});
        b->SetRecordset(&rs);
        // The lambda captures this, so the callback writes into this Aufbau and must not outlive
        // it.
        b->EnableSeitenButtons = [this] { ++entdeckt; };
        anbieter->Hinzufuegen(drucker);
        Druckerwahl::SetAnbieter(anbieter);
        // Clears any program-wide printer left behind by an earlier test, so every test starts
        // from the same printer choice.
        Druckerwahl::ZuruecksetzenProgrammDrucker();
        b->SetSichtbar(true);
    }
    // Without this the next test would still see this fixture's printer and provider.
    ~Aufbau() { Druckerwahl::SetAnbieter(nullptr); }
    // QVERIFY returns only from this helper, so a failure is recorded but the calling test keeps
    // running.
    void waehlen() { QVERIFY(b->DruckerWaehlen(QStringLiteral("A4"))); }
    QStringList blattTexte(int dok, int blatt) const { return drucker->dokumente.at(dok).at(blatt)->textListe(); }
    double textY(int dok, int blatt, const QString &text) const
    {
        for (const auto &e : drucker->dokumente.at(dok).at(blatt)->texte())
            if (e.text == text)
                return e.y;
        // -1 when the text is not on the sheet; otherwise the y of the first matching entry.
        return -1;
    }
};

// reihe(5, 300) gives five rows of 300 twips each.
QVector<int> reihe(int n, int h) { return QVector<int>(n, h); }

} // namespace

class tst_berichtengine : public QObject {
    Q_OBJECT
    QStringList m_meldungen;
    // The handler that was active before init; cleanup puts it back.
    modAllgemein::FehlerHandler m_alt;

private slots:
    void init()
    {
        m_meldungen.clear();
        // Only the message text, the second argument, is collected, so tests can compare exact
        // messages.
        m_alt = modAllgemein::SetFehlerHandler([this](const QString &, const QString &t) { m_meldungen << t; });
    }
    void cleanup() { modAllgemein::SetFehlerHandler(m_alt); }

    void eineSeite()
    {
        Aufbau a(BerichtEinstellungen::Tagesjournal(), reihe(5, 300));
        a.waehlen();
        QCOMPARE(a.b->AnzahlSeiten, 1);
        QVERIFY(a.b->SeitenbildAktuell);
        // Five rows of 300 (1500 twips) fit on one page, so no second page is discovered and the
        // callback never fires.
        QCOMPARE(a.entdeckt, 0);
        // 11906 / 15 ≈ 793.7 rounds to 794, and 16838 / 15 ≈ 1122.5 rounds to 1123.
        QCOMPARE(a.b->Seitenbild().size(), QSize(794, 1123));   // A4 at 15 twips per pixel
        QVERIFY(m_meldungen.isEmpty());
    }

    void dreiSeitenEineNachDerAnderen()
    {
        // 15318 twips of room per preview page (16838 - 1000 - 500 - 20): 7 rows of 2000.
        Aufbau a(BerichtEinstellungen::Tagesjournal(), reihe(20, 2000));
        a.waehlen();
        QCOMPARE(a.t->max1.last(), 15318);
        // Only the page after the composed one is known: 7 rows of 2000 are 14000 ≤ 15318, and an
        // eighth would reach 16000, so page 2 exists but page 3 is not yet known.
        QCOMPARE(a.b->AnzahlSeiten, 2);
        QVERIFY(!a.b->Seite(3));                 // not known yet
        // Composing page 2 (rows 7 to 13) reveals page 3, which holds the last six rows.
        QVERIFY(a.b->Seite(2));
        QCOMPARE(a.b->AnzahlSeiten, 3);
        QVERIFY(a.b->Seite(3));
        QCOMPARE(a.b->AnzahlSeiten, 3);
        QVERIFY(a.b->Seite(1));
        QCOMPARE(a.b->AnzahlSeiten, 3);
        QCOMPARE(a.entdeckt, 2 + 3);             // discoveries plus page changes
        // A zoom choice on a composed page does not run the sections again.
        const int aufrufe = a.t->log.size();
        a.b->ZoomGewaehlt();
        QCOMPARE(a.t->log.size(), aufrufe);
        // The zoom marks the page image stale but leaves the composed page as it is.
        QVERIFY(!a.b->SeitenbildAktuell);
    }

    void zeileBisGenauMaxHeight1_data()
    {
        QTest::addColumn<int>("zweite");
        QTest::addColumn<int>("seiten");
        // 10000 + 5318 = 15318 is exactly the room, so the limit is inclusive. At 5319 the second
        // row overshoots by one twip and moves to page 2.
        QTest::newRow("endet genau auf MaxHeight1") << 5318 << 1;
        QTest::newRow("ein Twip mehr") << 5319 << 2;
    }
    void zeileBisGenauMaxHeight1()
    {
        QFETCH(int, zweite);
        QFETCH(int, seiten);
        Aufbau a(BerichtEinstellungen::Tagesjournal(), {10000, zweite});
        a.waehlen();
        QCOMPARE(a.b->AnzahlSeiten, seiten);
    }

    // Report footer in the preview, per setting.
    void vorschauFuss_data()
    {
        QTest::addColumn<int>("art");           // 0 Auswertung, 1 Auftragsinfo, 2 Tagesjournal, 3 SollIst
        QTest::addColumn<QString>("reihenfolge");
        QTest::addColumn<bool>("gezeigt");
        // The expected order is the log of the section calls. Only Auswertung shows the footer in
        // the preview; Auftragsinfo and Tagesjournal call BF before D1, while SollIst calls it
        // after.
        QTest::newRow("Auswertung") << 0 << "BK SK SF D1 BF? BF" << true;
        QTest::newRow("Auftragsinfo") << 1 << "BK SK SF BF D1" << false;
        QTest::newRow("Tagesjournal") << 2 << "BK SK SF BF D1" << false;
        QTest::newRow("SollIst") << 3 << "BK SK SF D1 BF" << false;
    }
    void vorschauFuss()
    {
        QFETCH(int, art);
        QFETCH(QString, reihenfolge);
        QFETCH(bool, gezeigt);
        const BerichtEinstellungen e[] = {BerichtEinstellungen::Auswertung(), BerichtEinstellungen::Auftragsinfo(),
                                          BerichtEinstellungen::Tagesjournal(), BerichtEinstellungen::SollIst()};
        Aufbau a(e[art], reihe(3, 500));
        // Three rows of 500 plus a footer of 800 fit easily, so every setting stays on one page.
        a.t->berichtFuss = 800;
        a.waehlen();
        QCOMPARE(a.t->log.join(QLatin1Char(' ')), reihenfolge);
        QCOMPARE(a.b->BerichtsfussGezeigt, gezeigt);
        QCOMPARE(a.b->AnzahlSeiten, 1);
    }

    void auswertungFussAufNeueSeite()
    {
        // Rows fill page 1 to 15000 of 15318; a footer of 800 does not fit below them.
        Aufbau a(BerichtEinstellungen::Auswertung(), reihe(30, 500));
        a.t->absolut = true;
        a.t->berichtFuss = 800;
        a.waehlen();
        // 15000 + 800 = 15800 exceeds 15318, so the footer alone creates page 2.
        QCOMPARE(a.b->AnzahlSeiten, 2);
        QVERIFY(!a.b->BerichtsfussGezeigt);
        QVERIFY(a.b->Seite(2));
        QCOMPARE(a.b->AnzahlSeiten, 2);
        QVERIFY(a.b->BerichtsfussGezeigt);
        // Page 2 carries only the footer and no detail rows.
        QCOMPARE(a.b->HoeheDetails, 0);
        QVERIFY(a.b->Seite(1));
        QVERIFY(!a.b->BerichtsfussGezeigt);     // shown again: no footer on page 1
        QCOMPARE(a.b->AnzahlSeiten, 2);

        // On paper too: 28 rows end at 15000 (absolute, within 16838 - 1500); a footer of
        // 1500 would reach into the page footer band, so it goes on a sheet of its own
        // below the page header.
        a.t->zeilen = reihe(28, 500);
        a.t->berichtFuss = 1500;
        QVERIFY(a.b->Drucken());
        // 28 rows of 500 below the 1000 header end at 15000, and 15000 + 1500 = 16500 > 15338, so
        // the footer moves to a second sheet.
        QCOMPARE(a.drucker->dokumente.at(0).size(), size_t(2));
        const auto &dok = a.drucker->dokumente.at(0);
        QVERIFY(dok.size() >= 2);
        QVERIFY(!a.blattTexte(0, 0).contains(QStringLiteral("Berichtsfuss")));
        const int letztes = int(dok.size()) - 1;
        QCOMPARE(a.textY(0, letztes, QStringLiteral("Berichtsfuss")), 1000.0);
        // The footer sheet holds no detail rows.
        QVERIFY(!a.blattTexte(0, letztes).join(' ').contains(QStringLiteral("Zeile")));
    }

    // The last printed sheet, per setting.
    void letztesBlatt_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<double>("fussY");
        QTest::addColumn<double>("seitenfussY");
        // 3 rows of 500 below a 1000 header: rows end at 2500. Footers: page 500, report 800.
        QTest::newRow("Auswertung") << 0 << 2500.0 << 3300.0;
        // On the last sheet the 800 footer ends at the sheet bottom: 16338 - 800 + 500 = 16038,
        // and 16038 + 800 = 16838. The page footer moves up directly above it: 15538 + 500 =
        // 16038.
        QTest::newRow("Auftragsinfo") << 1 << 16338.0 - 800 + 500 << 16838.0 - 500 - 800;
        QTest::newRow("Tagesjournal") << 2 << 16338.0 - 800 + 500 << 16838.0 - 500 - 800;
    }
    void letztesBlatt()
    {
        QFETCH(int, art);
        QFETCH(double, fussY);
        QFETCH(double, seitenfussY);
        const BerichtEinstellungen e[] = {BerichtEinstellungen::Auswertung(), BerichtEinstellungen::Auftragsinfo(),
                                          BerichtEinstellungen::Tagesjournal()};
        Aufbau a(e[art], reihe(3, 500));
        // Only Auswertung runs with absolut, matching its footer placement directly below the
        // rows.
        a.t->absolut = art == 0;
        a.t->berichtFuss = 800;
        a.waehlen();
        QVERIFY(a.b->Drucken());
        QCOMPARE(a.drucker->dokumente.size(), size_t(1));
        QCOMPARE(a.drucker->dokumente[0].size(), size_t(1));
        QCOMPARE(a.textY(0, 0, QStringLiteral("Berichtsfuss")), fussY);
        QCOMPARE(a.textY(0, 0, QStringLiteral("Seitenfuss")), seitenfussY);
        // In every setting the first row starts right below the 1000 twip header.
        QCOMPARE(a.textY(0, 0, QStringLiteral("Zeile 0")), 1000.0);
    }

    void zurueckspulenJeBlatt_data()
    {
        QTest::addColumn<bool>("jedesBlatt");
        QTest::newRow("einmal (Tagesjournal)") << false;
        QTest::newRow("jedes Blatt (Auftragsinfo)") << true;
    }
    void zurueckspulenJeBlatt()
    {
        QFETCH(bool, jedesBlatt);
        Aufbau a(jedesBlatt ? BerichtEinstellungen::Auftragsinfo() : BerichtEinstellungen::Tagesjournal(),
                 reihe(20, 2000));
        a.waehlen();
        // Drops the positions logged while the printer was chosen, so only those of the print are
        // checked.
        a.t->positionenBeiDetails.clear();
        QVERIFY(a.b->Drucken());
        const auto &pos = a.t->positionenBeiDetails;
        QVERIFY(pos.size() >= 3);
        // Auftragsinfo logs 0 again for the second sheet, while Tagesjournal's second position has
        // moved past the start.
        QCOMPARE(pos[0], 0);
        if (jedesBlatt)
            QCOMPARE(pos[1], 0);
        else
            QVERIFY(pos[1] > 0);
    }

    void druckAlleSeitenAbSeiteEins()
    {
        // 20 rows of 2000: the preview finds 3 pages (7 rows each); on paper the room
        // is 16838 - 1500 = 15338 below a 1000 header, also 7 rows.
        Aufbau a(BerichtEinstellungen::Tagesjournal(), reihe(20, 2000));
        a.waehlen();
        QVERIFY(a.b->Seite(2));
        QVERIFY(a.b->Drucken());
        QCOMPARE(a.drucker->dokumente.size(), size_t(1));
        const auto &dok = a.drucker->dokumente[0];
        // 15338 / 2000 ≈ 7.7 gives 7 rows per sheet, so 20 rows make 7 + 7 + 6 on three sheets.
        QCOMPARE(dok.size(), size_t(3));
        QStringList alle;
        for (size_t i = 0; i < dok.size(); ++i) {
            // "Kopf T" is the header text built from the Titel parameter; it stands at y 100 on
            // every sheet.
            QCOMPARE(a.textY(0, int(i), QStringLiteral("Kopf T")), 100.0);
            for (const QString &s : a.blattTexte(0, int(i)))
                if (s.startsWith(QStringLiteral("Zeile")))
                    alle << s;
        }
        QCOMPARE(alle.size(), 20);
        QCOMPARE(alle.first(), QStringLiteral("Zeile 0"));
        // removeDuplicates returns how many entries it removed, so 0 means each row was printed
        // once.
        QCOMPARE(alle.removeDuplicates(), 0);
        QCOMPARE(a.b->AktuelleSeite, 2);        // the preview keeps its page
        QCOMPARE(a.b->AnzahlSeiten, 3);
        // After the printer is chosen and a print is made, A4 is the program-wide printer, even
        // though Aufbau reset it.
        QCOMPARE(Druckerwahl::ProgrammDrucker(), QStringLiteral("A4"));
        // A second print gives the same sheets.
        QVERIFY(a.b->Drucken());
        QCOMPARE(a.drucker->dokumente.size(), size_t(2));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(a.blattTexte(1, i), a.blattTexte(0, i));
        QVERIFY(m_meldungen.isEmpty());
    }

    void ohneDruckerNichtsUndVerbindungZurueck()
    {
        FixtureDb fx(Fixture::Mode::Bare, false);
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        Aufbau a(BerichtEinstellungen::Tagesjournal(), reihe(3, 500));
        // An empty provider means no printer at all. Aufbau's destructor still clears the provider
        // at the end.
        Druckerwahl::SetAnbieter(std::make_shared<ListenDruckerAnbieter>());   // no printer at all
        QVERIFY(!a.b->DruckerWaehlen(QStringLiteral("A4")));
        a.b->DrawPreview(1);
        a.b->ZoomGewaehlt();
        // ObjData is the database object of the fixture; a count of 0 means no connection is left
        // open.
        QCOMPARE(ObjData->ConnectCount(), 0);
        QVERIFY(a.t->log.isEmpty());
        QVERIFY(a.b->Seitenbild().isNull());
        QVERIFY(!a.b->Drucken());
        // Without a printer the page count keeps its starting value of 1.
        QCOMPARE(a.b->AnzahlSeiten, 1);
        // With a printer the render takes the connection and gives it back.
        Druckerwahl::SetAnbieter(a.anbieter);
        QVERIFY(a.b->DruckerWaehlen(QStringLiteral("A4")));
        QCOMPARE(ObjData->ConnectCount(), 0);
        // Forces a failure while the header is rendered, and marks the image stale so that
        // DrawPreview composes again.
        a.t->fehlerImKopf = true;
        a.b->SeitenbildAktuell = false;
        a.b->DrawPreview(1);
        QCOMPARE(ObjData->ConnectCount(), 0);
        QVERIFY(!a.b->SeitenbildAktuell);       // a failed composition stays stale
        // The failed render reports exactly one message to the fixture.
        QCOMPARE(fx.messages().size(), 1);
    }

    void fehlerhafteZeileEineMeldung()
    {
        Aufbau a(BerichtEinstellungen::Tagesjournal(), reihe(20, 2000));
        a.t->fehlerZeile = 3;
        a.waehlen();
        QCOMPARE(m_meldungen, QStringList{QStringLiteral("Fehler 3265 - Feld fehlt")});
        // Even though 20 rows of 2000 would need three pages, the failing row stops composition,
        // so no further page is discovered.
        QCOMPARE(a.b->AnzahlSeiten, 1);          // the page counts as complete
        QVERIFY(a.b->SeitenbildAktuell);
        // A print aborts its document after one message.
        m_meldungen.clear();
        QVERIFY(!a.b->Drucken());
        QCOMPARE(m_meldungen.size(), 1);
        // The printer records one aborted document and keeps none.
        QCOMPARE(a.drucker->abgebrochen, 1);
        QCOMPARE(a.drucker->dokumente.size(), size_t(0));
    }

    void druckerfehler_data()
    {
        QTest::addColumn<int>("wo");   // 0 begin, 1 new page, 2 end
        QTest::newRow("Beginn") << 0;
        QTest::newRow("neue Seite") << 1;
        QTest::newRow("Ende") << 2;
    }
    void druckerfehler()
    {
        QFETCH(int, wo);
        Aufbau a(BerichtEinstellungen::Tagesjournal(), reihe(20, 2000));
        a.waehlen();
        a.drucker->fehlerBeimBeginn = wo == 0;
        // A failure at the start, at a new page or at the end each gives the same single message
        // and no document.
        a.drucker->fehlerBeiNewPage = wo == 1 ? 1 : 0;
        a.drucker->fehlerBeimEnde = wo == 2;
        QVERIFY(!a.b->Drucken());
        QCOMPARE(m_meldungen, QStringList{QStringLiteral("Fehler 482 - Der Drucker ist nicht bereit.")});
        QCOMPARE(a.drucker->dokumente.size(), size_t(0));
        // The window stays usable: the next print works.
        a.drucker->fehlerBeimBeginn = false;
        a.drucker->fehlerBeiNewPage = 0;
        a.drucker->fehlerBeimEnde = false;
        QVERIFY(a.b->Drucken());
        QCOMPARE(a.drucker->dokumente.size(), size_t(1));
    }

    void parameterOhneGrossKlein()
    {
        Aufbau a(BerichtEinstellungen::Tagesjournal());
        // The lookup ignores case: "TITEL" finds the value stored under "Titel".
        QCOMPARE(a.b->Parameter(QStringLiteral("TITEL")), QStringLiteral("T"));
        bool doppelt = false;
        try {
            // A name that differs only in case counts as a duplicate and raises error 457.
            a.b->AddParameter(QStringLiteral("titel"), QStringLiteral("x"));
        } catch (const BerichtFehler &e) {
            doppelt = e.Nummer == 457;
        }
        QVERIFY(doppelt);
        bool fehlt = false;
        try {
            // An unknown name raises error 5 instead of returning an empty value.
            a.b->Parameter(QStringLiteral("Gibtsnicht"));
        } catch (const BerichtFehler &e) {
            fehlt = e.Nummer == 5;
        }
        QVERIFY(fehlt);
        a.b->Entladen();
        QVERIFY(a.b->Parameterliste().isEmpty());
        // After Entladen the same name can be added again; an exception here would fail the test.
        a.b->AddParameter(QStringLiteral("Titel"), QStringLiteral("neu"));
    }

    void pdfDruck()
    {
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("t.pdf"));
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        // The printer writes a Letter-size PDF into the temporary directory.
        anbieter->Hinzufuegen(std::make_shared<PdfDrucker>(QStringLiteral("Letter"), QPageSize::Letter, datei));
        Druckerwahl::SetAnbieter(anbieter);
        auto s = std::make_unique<TestBericht>();
        s->zeilen = reihe(20, 2000);
        clsBericht b(std::move(s), BerichtEinstellungen::Tagesjournal());
        b.AddParameter(QStringLiteral("Titel"), QStringLiteral("T"));
        b.SetSichtbar(true);
        QVERIFY(b.DruckerWaehlen(QStringLiteral("Letter")));
        // 12240 × 15840 twips is 8.5 × 11 inches at 1440 twips per inch.
        QCOMPARE(b.SeitenbildBreite(), 12240);
        QCOMPARE(b.SeitenbildHoehe(), 15840);
        QVERIFY(b.Drucken());
        // A file larger than 1000 bytes shows that pages were actually written.
        QVERIFY(QFileInfo(datei).size() > 1000);
        // Without an Aufbau, this test must clear the provider itself.
        Druckerwahl::SetAnbieter(nullptr);
    }
};

QTEST_MAIN(tst_berichtengine)
#include "tst_berichtengine.moc"
