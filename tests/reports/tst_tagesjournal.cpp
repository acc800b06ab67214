// The printed daily journal: the hand-over service on a fixture day, the rows and
// their drawing on the recording surface, a day of several pages as PDF, the
// hand-over into the "Druckvorschau" window, and struck-through values as they
// look on the previewed page and on the printed sheet.
#include "Berichtsfenster.h"
#include "Durchgestrichen.h"
#include "FixtureDb.h"
#include "JournalTag.h"
#include "PdfText.h"
#include "TagesjournalBericht.h"
#include "TagesjournalDruck.h"
#include "TagesjournalUebergabe.h"
#include "frmDruckvorschau.h"

#include <QComboBox>
#include <QProcess>
#include <QtTest>

using E = AufzeichnungsZiel::Eintrag;
using Z = TagesjournalBericht::Zeile;

namespace {

// Header data for the journal print: employee, shift name, shift start and end, breaks, and the
// absence text, which defaults to a null string.
TagesjournalDruck::Kopf kopf(const QString &ausfall = QString())
{
    return {QStringLiteral("Müller, Stefan"), QStringLiteral("Frühschicht"), QStringLiteral("07:00 Uhr"),
            QStringLiteral("16:00 Uhr"), QStringLiteral("12:00 - 12:30 Uhr"), ausfall};
}

// Builds a clsBericht with TagesjournalBericht sections and keeps a raw pointer s to those
// sections, which b owns after the move. The parameters come from TagesjournalDruck::Parameter,
// and the attendance (an) and work (ar) bookings of employee ma are read into members handed to b
// by address.
struct Bericht {
    std::unique_ptr<clsBericht> b;
    TagesjournalBericht *s = nullptr;
    Recordset an, ar;
    Bericht(int ma, const QString &ausfall = QString())
    {
        auto t = std::make_unique<TagesjournalBericht>();
        s = t.get();
        b = std::make_unique<clsBericht>(std::move(t), BerichtEinstellungen::Tagesjournal());
        for (const auto &p : TagesjournalDruck::Parameter(JournalTag::Tag, kopf(ausfall)))
            b->AddParameter(p.first, p.second);
        TagesjournalDruck::LeseBuchungen(ma, JournalTag::Tag, an, ar);
        b->SetRecordsetAnwesenheit(&an);
        b->SetRecordset(&ar);
    }
};

// nth counts down on each exact text match, so nth 0 returns the first match and nth 1 the second.
// Returns nullptr when there are fewer matches.
const E *finde(const AufzeichnungsZiel &t, const QString &text, int nth = 0)
{
    for (const E &e : t.eintraege)
        if (e.art == E::Text && e.text == text && nth-- == 0)
            return &e;
    return nullptr;
}

// Returns the first text entry starting with anfang, or nullptr.
const E *beginnt(const AufzeichnungsZiel &t, const QString &anfang)
{
    for (const E &e : t.eintraege)
        if (e.art == E::Text && e.text.startsWith(anfang))
            return &e;
    return nullptr;
}

} // namespace

class tst_tagesjournal : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> fx;

private slots:
    void init()
    {
        // Each test gets a new fixture database; the test stops if it fails to open.
        // JournalTag::Anlegen then fills in the fixture day.
        fx = std::make_unique<FixtureDb>();
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        QVERIFY(JournalTag::Anlegen());
    }
    void cleanup()
    {
        // The test fails if the fixture collected any messages during it.
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
        fx.reset();
    }

    void uebergabeDaten()
    {
        // The parameters come back as an ordered list of key and value pairs. The date is the
        // first value, written as day.month.year.
        const auto p = TagesjournalDruck::Parameter(JournalTag::Tag, kopf(QStringLiteral("Urlaub")));
        QStringList schluessel, werte;
        for (const auto &x : p) {
            schluessel << x.first;
            werte << x.second;
        }
        QCOMPARE(schluessel, (QStringList{"Datum", "Mitarbeiter", "SchichtBez", "SchichtVon", "SchichtBis",
                                          "SchichtPausen", "Ausfallzeiten"}));
        QCOMPARE(werte.first(), QStringLiteral("05.03.2024"));

        Recordset an, ar;
        // LeseBuchungen must leave no connection open, shown by a connect count of 0.
        QVERIFY(TagesjournalDruck::LeseBuchungen(JournalTag::Mitarbeiter, JournalTag::Tag, an, ar));
        QCOMPARE(ObjData->ConnectCount(), 0);
        QCOMPARE(an.fieldNames(),
                 (QStringList{"LfdNr", "Datum", "Von", "Bis", "Stunden", "StundenOhnePause", "VonModUser",
                              "VonModDatum", "BisModUser", "BisModDatum", "OrigVon", "OrigVonModUser",
                              "OrigVonModDatum", "OrigBis", "OrigBisModUser", "OrigBisModDatum", "KorrVon",
                              "KorrVonModUser", "KorrVonModDatum", "KorrBis", "KorrBisModUser", "KorrBisModDatum",
                              "Bemerkung", "Status", "StatusModUser", "StatusModDatum", "StatusBemerkung"}));
        QCOMPARE(ar.fieldNames(),
                 (QStringList{"LfdNr", "Datum", "Von", "Bis", "Stunden", "VonModUser", "VonModDatum", "BisModUser",
                              "BisModDatum", "Taetigkeit", "Zusatz1", "Zusatz2", "OrigVon", "OrigVonModUser",
                              "OrigVonModDatum", "OrigBis", "OrigBisModUser", "OrigBisModDatum", "KorrVon",
                              "KorrVonModUser", "KorrVonModDatum", "KorrBis", "KorrBisModUser", "KorrBisModDatum",
                              "Bemerkung", "Status", "StatusModUser", "StatusModDatum", "StatusBemerkung"}));
        QCOMPARE(an.recordCount(), 3);           // the cancelled attendance included
        QCOMPARE(ar.recordCount(), 4);           // the cancelled work booking included
        QCOMPARE(ar.valueAt(1, "Status").toInt(), 9);
        QVERIFY(ar.valueAt(0, "OrigVon").isNull());   // no correction record: Null
        QCOMPARE(ar.valueAt(2, "Bemerkung").toString(), QStringLiteral("Nachtrag"));
        QCOMPARE(an.valueAt(2, "Von").toDateTime(), JournalTag::t(14, 30));
    }

    void zeilenDesTages()
    {
        Bericht b(JournalTag::Mitarbeiter);
        // Each row is flattened to kind, action, from, corrected from, to, corrected to, hours,
        // status and correction note. In this data kommt rows have kind 0, activities 1 and geht
        // rows 2.
        const QVector<Z> z = b.s->Zeilen();
        QStringList ist;
        for (const Z &r : z)
            ist << QStringList{QString::number(r.Art), r.Aktion, r.Von, r.VonKorrigiert, r.Bis, r.BisKorrigiert,
                               r.Stunden, QString::number(r.Status), r.Korrektur}
                       .join(QLatin1Char('|'));
        // A correction note names who, when and why. Cancelled rows carry status 9 (work) or -9
        // (attendance) and a "Storniert:" note. An attendance without an end gets a geht row with
        // the note "keine Schichtende gebucht".
        const QStringList soll = {
            "0|kommt|07:58|08:00||||0|Hoffmann, Klaus, 05.03.2024 15:00:00 Grund: Uhr falsch",
            "1|Auftragsarbeit|08:00||09:30||1,50|0|",
            "1|Pause|09:30||10:00||0,50|9|Storniert: Hoffmann, Klaus, 05.03.2024 16:00:00 Grund: falsch gebucht",
            "1|Auftragsarbeit|10:00||11:45|12:00|2,00|0|Berger, Thomas, 05.03.2024 15:30:00 Grund: Nachtrag",
            "2|geht|||12:00||4,00|0|",
            "0|kommt|13:00|||||-9|Storniert: Hoffmann, Klaus, 05.03.2024 16:05:00 Grund: doppelt",
            "2|geht|||14:00||1,00|-9|Storniert: Hoffmann, Klaus, 05.03.2024 16:05:00 Grund: doppelt",
            "0|kommt|14:30|||||0|",
            "1|Leerlauf|14:30|||||0|",
            "2|geht||||||0|keine Schichtende gebucht",
        };
        QCOMPARE(ist, soll);
        // Zusatz1 stands alone or is joined to Zusatz2 with ", ", as row 3 shows.
        QCOMPARE(z[1].Zusatz, QStringLiteral("4711"));
        QCOMPARE(z[3].Zusatz, QStringLiteral("4712, ") + JournalTag::LangeNotiz);
        QCOMPARE(z[8].Zusatz, QStringLiteral("Halle 2"));
    }

    void ohneAnwesenheit()
    {
        Bericht b(JournalTag::OhneAnwesenheit);
        // The surface is A4 in twips: 11906 by 16838 is 210 by 297 mm at 1440 twips per inch.
        AufzeichnungsZiel t(11906, 16838, true);
        int y = 0, used = 0;
        b.s->DrawSeitenKopf(t, y, used);
        // Clearing the header entries leaves only what the details draw for the checks below.
        t.eintraege.clear();
        bool komplett = false, gez = false;
        int u = 0;
        b.s->DrawDetails(t, y, u, 15000, 15000, 1, komplett, gez);
        QVERIFY(komplett);
        // Without attendance the details draw a single "kommt/geht / nicht gebucht" row of 230.
        QCOMPARE(t.textListe(), (QStringList{"kommt/geht", "nicht gebucht"}));
        const auto l = t.linien();
        QCOMPARE(l.size(), 8);
        QVERIFY(!l.last().dotted);             // a solid line under it
        QCOMPARE(u, 230);
    }

    void zeichnenAufDerAufzeichnung()
    {
        Bericht b(JournalTag::Mitarbeiter, QStringLiteral("Urlaub 08:00 - 12:00"));
        AufzeichnungsZiel t(11906, 16838, true);
        int y = 0, kopfHoehe = 0;
        b.s->DrawSeitenKopf(t, y, kopfHoehe);
        // The page header begins by clearing the surface.
        QCOMPARE(t.eintraege.first().art, E::Leeren);
        const E *titel = finde(t, QStringLiteral("Tagesjournal"));
        QVERIFY(titel);
        QCOMPARE(titel->size, 18.0);
        QVERIFY(!titel->bold);
        // "Tagesjournal" has 12 characters of 180 twips at size 18, so it starts at 5953 - 1080 =
        // 4873.
        QCOMPARE(titel->x, 5953.0 - 12 * 180 / 2.0);     // centred between 1000 and W - 1000
        QVERIFY(finde(t, QStringLiteral("Müller, Stefan"))->bold);
        QVERIFY(!finde(t, QStringLiteral("Mitarbeiter: "))->bold);
        QCOMPARE(finde(t, QStringLiteral("Müller, Stefan"))->x, 2350.0);
        QCOMPARE(finde(t, QStringLiteral("Datum: "))->x, 6150.0);
        QCOMPARE(finde(t, QStringLiteral("05.03.2024"))->x, 7150.0);
        QVERIFY(finde(t, QStringLiteral("Autohaus: ")));
        QVERIFY(finde(t, QStringLiteral("ggf. Korrektur (von, wann, Grund)"))->bold);
        QCOMPARE(finde(t, QStringLiteral("Stunden"))->x, 3850.0);

        // A two-line absence text makes the box one line taller.
        Bericht b2(JournalTag::Mitarbeiter, QStringLiteral("Urlaub 08:00 - 12:00\r\nArzt 13:00 - 14:00"));
        AufzeichnungsZiel t2(11906, 16838, true);
        int kopf2 = 0;
        b2.s->DrawSeitenKopf(t2, y, kopf2);
        QCOMPARE(kopf2 - kopfHoehe, 230);
        QVERIFY(finde(t2, QStringLiteral("Arzt 13:00 - 14:00")));

        t.eintraege.clear();
        bool komplett = false, gez = false;
        int used = 0, start = kopfHoehe;
        // The details start below the header, with the page height less the header and a 500
        // margin as the first limit. Both flags come back true for this day, and the start y is
        // left unchanged.
        b.s->DrawDetails(t, start, used, 16838 - kopfHoehe - 500, 0, 1, komplett, gez);
        QVERIFY(komplett && gez);
        QCOMPARE(start, kopfHoehe);

        // Corrected start: the old value struck through, the new one below it.
        const E *alt = finde(t, QStringLiteral("07:58"));
        const E *neu = finde(t, QStringLiteral("08:00"));
        QVERIFY(alt && alt->strike && neu && !neu->strike);
        // The corrected start sits one row of 230 below the struck original, which opens the
        // details at the header's bottom.
        QCOMPARE(neu->y - alt->y, 230.0);
        QCOMPARE(alt->y, double(kopfHoehe));
        // A cancelled work booking: action, times, hours struck; the note not.
        QVERIFY(finde(t, QStringLiteral("Pause"))->strike);
        // The second "09:30" is the cancelled Pause's start; the first is the end of the preceding
        // work booking.
        QVERIFY(finde(t, QStringLiteral("09:30"), 1)->strike);
        QVERIFY(finde(t, QStringLiteral("0,50"))->strike);
        QVERIFY(beginnt(t, QStringLiteral("Storniert: Hoffmann, Klaus, ")));
        QVERIFY(!beginnt(t, QStringLiteral("Storniert: Hoffmann, Klaus, "))->strike);
        // The cancelled attendance: start and end rows struck, notes not.
        QVERIFY(finde(t, QStringLiteral("13:00"))->strike);
        // kommt occurrences in order: the first shift, the cancelled attendance, then the open
        // shift at 14:30.
        QVERIFY(finde(t, QStringLiteral("kommt"), 1)->strike);
        QVERIFY(finde(t, QStringLiteral("geht"), 1)->strike);
        QVERIFY(!finde(t, QStringLiteral("kommt"), 2)->strike);
        QVERIFY(finde(t, QStringLiteral("keine Schichtende gebucht")));
        // Notes wrap within the last column: 32 characters of 100 twips in 11906 - 8700.
        for (const E &e : t.texte())
            if (e.x == 7550)
                QVERIFY2(e.text.size() <= 32, qPrintable(e.text));
        // The long note wraps in the Zusatz column (27 characters of 100 twips in 2740).
        const E *z1 = finde(t, QStringLiteral("4712, Bremsen vorne links "));
        QVERIFY2(z1, qPrintable(t.textListe().join('|')));
        QCOMPARE(z1->x, 4750.0);
        // Any text starting at or right of the Zusatz column ends within the right margin at
        // 10906.
        for (const E &e : t.texte())
            QVERIFY2(e.x + e.text.size() * 100 <= 11906 - 1000 || e.x < 4750, qPrintable(e.text));

        // Lines: dotted under start and work rows, solid under end rows.
        int gepunktet = 0, durchgezogen = 0;
        // Only full-width horizontal lines are counted. The day's ten rows give seven dotted lines
        // under kommt and activity rows and three solid ones under its three geht rows.
        for (const E &e : t.linien())
            if (e.y == e.y2 && e.x == 1000 && e.x2 == 11906 - 1000)
                (e.dotted ? gepunktet : durchgezogen)++;
        QCOMPARE(gepunktet, 7);
        QCOMPARE(durchgezogen, 3);
        // After drawing, the surface's dotted-line and strikethrough state is switched off again.
        QVERIFY(!t.Gepunktet && !t.FontStrikethru);
    }

    void vieleSeitenAlsPdf()
    {
        // One shift with 80 work bookings of which every tenth carries a long note.
        const QDate tag = JournalTag::Tag;
        // The day is cut down to attendance 1 with no work bookings or corrections before the 80
        // bookings are added.
        QVERIFY(ObjData->Execute(QStringLiteral("delete * from QD_Arbeiten")));
        QVERIFY(ObjData->Execute(QStringLiteral("delete * from QD_Arbeiten_Korrektur")));
        QVERIFY(ObjData->Execute(QStringLiteral("delete * from QD_Anwesenheiten where LfdNr > 1")));
        for (int i = 0; i < 80; ++i) {
            // Bookings start every 3 minutes from 08:00 and last 2 minutes each. They are numbered
            // A000 to A079, and every tenth has the long note.
            const QDateTime von(tag, QTime(8, 0).addSecs(i * 180));
            QVERIFY(JournalTag::arbeit(100 + i, JournalTag::Mitarbeiter, von, von.addSecs(120), 0.03,
                                       QStringLiteral("Auftragsarbeit"), QStringLiteral("A%1").arg(i, 3, 10, QChar('0')),
                                       i % 10 == 0 ? QVariant(JournalTag::LangeNotiz) : QVariant()));
        }
        // With the end of attendance 1 cleared, the shift has no end, so "keine Schichtende
        // gebucht" must appear exactly once.
        QVERIFY(ObjData->Execute(QStringLiteral("update QD_Anwesenheiten set Bis = null where LfdNr = 1")));
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("journal.pdf"));
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<PdfDrucker>(QStringLiteral("PDF A4"), QPageSize::A4, datei));
        auto aufz = std::make_shared<AufzeichnungsDrucker>(QStringLiteral("Aufzeichnung"));
        anbieter->Hinzufuegen(aufz);
        Druckerwahl::SetAnbieter(anbieter);

        Bericht b(JournalTag::Mitarbeiter);
        b.b->SetSichtbar(true);
        // The preview on the PDF printer counts two pages. The report is then printed to the PDF
        // file and again to the recording printer.
        QVERIFY(b.b->DruckerWaehlen(QStringLiteral("PDF A4")));
        QCOMPARE(b.b->AnzahlSeiten, 2);
        QVERIFY(b.b->Drucken());
        QVERIFY(b.b->DruckerWaehlen(QStringLiteral("Aufzeichnung")));
        QVERIFY(b.b->Drucken());
        Druckerwahl::SetAnbieter(nullptr);

        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            QFile::remove(ablage + QStringLiteral("/tagesjournal.pdf"));
            QFile::copy(datei, ablage + QStringLiteral("/tagesjournal.pdf"));
        }
        QProcess p;
        // pdftotext with -layout writes the text to standard output. Its form feeds mark the sheet
        // ends, so their count is the number of sheets, and at least three are expected.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        const int blaetter = text.count(QLatin1Char('\f'));
        QVERIFY2(blaetter >= 3, qPrintable(QString::number(blaetter)));
        // The title must appear on every sheet, and each order number exactly once, so no booking
        // is lost or repeated across sheet breaks.
        QCOMPARE(text.count(QStringLiteral("Tagesjournal")), blaetter);
        for (int i = 0; i < 80; ++i) {
            const QString nr = QStringLiteral("A%1").arg(i, 3, 10, QChar('0'));
            QCOMPARE(text.count(nr), 1);
        }
        QCOMPARE(text.count(QStringLiteral("keine Schichtende gebucht")), 1);

        // The same print recorded: every row below the page header of its sheet.
        QCOMPARE(aufz->dokumente.size(), size_t(1));
        // The recorded print must have as many sheets as the PDF.
        QCOMPARE(int(aufz->dokumente[0].size()), blaetter);
        int zeilen = 0;
        for (const auto &blatt : aufz->dokumente[0]) {
            double kopfUnten = 0;
            // The header's bottom is the first horizontal line from x 1000 lying below the
            // "Aktion" heading. Each booking text, all starting with "A0", must lie between it and
            // 500 twips above the page bottom.
            for (const E &e : blatt->linien())
                if (e.y == e.y2 && e.x == 1000 && kopfUnten == 0 && finde(*blatt, QStringLiteral("Aktion"))
                    && e.y > finde(*blatt, QStringLiteral("Aktion"))->y)
                    kopfUnten = e.y;
            QVERIFY(kopfUnten > 0);
            for (const E &e : blatt->texte()) {
                if (e.text.startsWith(QStringLiteral("A0"))) {
                    ++zeilen;
                    QVERIFY(e.y >= kopfUnten);
                    QVERIFY(e.y < 16838 - 500);
                }
            }
        }
        QCOMPARE(zeilen, 80);
    }

    // Struck-through values (a corrected start, a cancelled work booking, a cancelled
    // attendance) stay readable in the preview: one thin line through the glyphs, not
    // a filled bar; the printed sheet shows the same and keeps the texts.
    void durchgestrichenLesbar_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("100 %") << 100;
        QTest::newRow("200 %") << 200;
        QTest::newRow("400 %") << 400;
    }
    void durchgestrichenLesbar()
    {
        QFETCH(int, zoom);
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("journal.pdf"));
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<PdfDrucker>(QStringLiteral("PDF A4"), QPageSize::A4, datei));
        Druckerwahl::SetAnbieter(anbieter);
        // The program printer choice is reset so the window picks up the PDF printer just
        // installed.
        Druckerwahl::ZuruecksetzenProgrammDrucker();

        // A separate report measures the expected header height and detail texts for the
        // employee's day.
        Bericht messbericht(JournalTag::Mitarbeiter);
        const Durchgestrichen::Seite s = Durchgestrichen::Messen(*messbericht.s);
        std::unique_ptr<frmDruckvorschau> w(
            TagesjournalUebergabe::Drucken(JournalTag::Mitarbeiter, JournalTag::Tag, kopf()));
        QVERIFY(w);
        // The window must not delete itself on close, because the unique_ptr owns it.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // The zoom is chosen by the combo box entry whose data is the percentage.
        w->cbZoom->setCurrentIndex(w->cbZoom->findData(zoom));
        QCOMPARE(w->ZoomWert(), zoom);
        QCOMPARE(w->Bericht().HoeheSeitenKopf, s.kopfHoehe);
        const QImage seite = w->pctPreviewWhite->grab().toImage();
        // Ratio of the grabbed preview width to the page image width, which must match the zoom
        // within 1 %.
        const double faktor = double(seite.width()) / w->Bericht().Seitenbild().width();
        QVERIFY(std::abs(faktor - zoom / 100.0) < 0.01);
        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty())
            seite.save(ablage + QStringLiteral("/tagesjournal-vorschau-%1.png").arg(zoom));
        // The corrected start and end, the cancelled work booking, the cancelled attendance.
        Durchgestrichen::Lesbar(s.details, seite, 1, Durchgestrichen::DetailsOben(s.kopfHoehe), faktor,
                                QStringLiteral("Vorschau %1 %").arg(zoom), 10);
        if (QTest::currentTestFailed())
            return;

        // The same page printed: the texts are kept, and at 96 dpi the struck texts
        // look as they do in the preview.
        w->cmdPrint->click();
        const QStringList blaetter = PdfBlaetter(datei);
        QCOMPARE(blaetter.size(), 1);
        for (const auto &t : s.details)
            if (t.strike)
                QVERIFY2(blaetter[0].contains(t.text), qPrintable(t.text));
        const QImage blatt = Durchgestrichen::Blatt96(datei);
        QVERIFY(!blatt.isNull());
        if (!ablage.isEmpty() && zoom == 100)
            blatt.save(ablage + QStringLiteral("/tagesjournal-blatt.png"));
        // The PDF rendered at 96 dpi uses 15 twips per pixel for the header offset and a scale of
        // 1.
        Durchgestrichen::Lesbar(s.details, blatt, 0, s.kopfHoehe / 15.0, 1.0, QStringLiteral("Blatt"), 10);
        w.reset();
        Druckerwahl::SetAnbieter(nullptr);
    }

    void uebergabeInsFenster()
    {
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        // Only a recording printer is on offer, so the window's printing writes no file.
        anbieter->Hinzufuegen(std::make_shared<AufzeichnungsDrucker>(QStringLiteral("A4")));
        Druckerwahl::SetAnbieter(anbieter);
        Druckerwahl::ZuruecksetzenProgrammDrucker();

        QPointer<frmDruckvorschau> w =
            TagesjournalUebergabe::Drucken(JournalTag::Mitarbeiter, JournalTag::Tag, kopf(QStringLiteral("Urlaub")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Druckvorschau"));
        QVERIFY(w->isVisible());
        // The window is registered as the open "frmPrintTagesjournal" report window.
        QCOMPARE(Berichtsfenster::Offen(QStringLiteral("frmPrintTagesjournal")), w.data());
        const auto &par = w->Bericht().Parameterliste();
        // The window keeps the seven parameters in order, with the employee at index 1 and the
        // absence text at index 6. Its recordsets hold the same 3 and 4 bookings as read directly.
        QCOMPARE(par.size(), 7);
        QCOMPARE(par[1].second, QStringLiteral("Müller, Stefan"));
        QCOMPARE(par[6].second, QStringLiteral("Urlaub"));
        QCOMPARE(w->RecordsetAnwesenheit()->recordCount(), 3);
        QCOMPARE(w->Recordset_()->recordCount(), 4);
        // Opening the window renders page 1 right away.
        QVERIFY(w->Bericht().SeitenbildAktuell);      // page 1 rendered
        QCOMPARE(w->Bericht().AktuelleSeite, 1);

        // Printing another day replaces the window and its parameters.
        QPointer<frmDruckvorschau> w2 =
            TagesjournalUebergabe::Drucken(JournalTag::OhneAnwesenheit, JournalTag::Tag, kopf());
        QVERIFY(w2 && w2 != w);
        // Processing deferred deletions destroys the replaced window, which clears the QPointer w.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
        QCOMPARE(w2->Bericht().Parameterliste().size(), 7);
        // The employee without attendance has no attendance records, and no connection is left
        // open.
        QCOMPARE(w2->RecordsetAnwesenheit()->recordCount(), 0);
        QCOMPARE(ObjData->ConnectCount(), 0);

        // Nothing happens without an employee.
        QVERIFY(!TagesjournalUebergabe::Drucken(0, JournalTag::Tag, kopf()));
        // w2 is deleted by hand so no window outlives the test.
        delete w2;
        Druckerwahl::SetAnbieter(nullptr);
    }
};

QTEST_MAIN(tst_tagesjournal)
#include "tst_tagesjournal.moc"
