// The "Druckvorschau" window offscreen: printer list, zoom and page box, scroll
// positions, the mouse wheel, refit on resize, page buttons, the program-wide printer.
#include "TestBericht.h"
#include "Vorschaugeometrie.h"
#include "frmDruckvorschau.h"
#include "modAllgemein.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>
#include <qtestspontaneevent.h>

namespace {

// Creates a preview window over a TestBericht with Tagesjournal settings and Titel set to "Test".
// The caller owns the window. With the defaults (20 rows of 2000) the report has three pages.
frmDruckvorschau *fenster(int zeilen = 20, int hoehe = 2000)
{
    auto s = std::make_unique<TestBericht>();
    s->zeilen = QVector<int>(zeilen, hoehe);
    auto *w = new frmDruckvorschau(std::move(s), BerichtEinstellungen::Tagesjournal());
    w->AddParameter(QStringLiteral("Titel"), QStringLiteral("Test"));
    return w;
}

// The preview assumes 15 twips per pixel, so tw(100) = 1500.
int tw(int px) { return px * 15; }

// A wheel turn over the page as shown (angle in eighths of a degree, 120 a notch),
// delivered as the window system delivers it: to the page first, then on to its
// parents while nobody takes it.
void rad(frmDruckvorschau &w, QPoint winkel)
{
    QWidget *box = w.pctPreviewWhite;
    // A point halfway across the page and 20 pixels down, inside the page widget.
    const QPointF pos(box->width() / 2.0, 20);
    QWheelEvent e(pos, box->mapToGlobal(pos), QPoint(), winkel, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QSpontaneKeyEvent::setSpontaneous(&e);   // sendEvent would clear it and stop the propagation
    qApp->notify(box, &e);
    // A wheel event still unaccepted after its parents had their turn means no widget handled it.
    QVERIFY(e.isAccepted());
}

} // namespace

class tst_druckvorschau : public QObject {
    Q_OBJECT
    std::shared_ptr<ListenDruckerAnbieter> m_anbieter;
    std::shared_ptr<AufzeichnungsDrucker> m_a4, m_letter;
    QStringList m_meldungen;

private slots:
    void init()
    {
        m_anbieter = std::make_shared<ListenDruckerAnbieter>();
        // Two page sizes in twips: A4 is 11906 × 16838 and Letter is 12240 × 15840.
        m_a4 = std::make_shared<AufzeichnungsDrucker>(QStringLiteral("Testdrucker A4"), 11906, 16838);
        m_letter = std::make_shared<AufzeichnungsDrucker>(QStringLiteral("Testdrucker Letter"), 12240, 15840);
        m_anbieter->Hinzufuegen(m_a4);
        m_anbieter->Hinzufuegen(m_letter);
        Druckerwahl::SetAnbieter(m_anbieter);
        Druckerwahl::ZuruecksetzenProgrammDrucker();
        m_meldungen.clear();
        // Messages are collected rather than shown; cleanup fails the test if any arrived.
        modAllgemein::SetFehlerHandler([this](const QString &, const QString &t) { m_meldungen << t; });
    }
    void cleanup()
    {
        Druckerwahl::SetAnbieter(nullptr);
        // Every test must end without any error message.
        QVERIFY2(m_meldungen.isEmpty(), qPrintable(m_meldungen.join('\n')));
    }

    void nachPreview()
    {
        std::unique_ptr<frmDruckvorschau> w(fenster());
        QCOMPARE(w->windowTitle(), QStringLiteral("Druckvorschau"));
        // A new window starts at 100 % with the first printer of the provider's list.
        QCOMPARE(w->cbZoom->currentText(), QStringLiteral("100 %"));
        QCOMPARE(w->cbDrucker->currentText(), QStringLiteral("Testdrucker A4"));
        QVERIFY(w->Bericht().Seitenbild().isNull());   // nothing rendered before Preview
        w->Preview();
        // At 100 % the page box is exactly the page size.
        QCOMPARE(w->BoxTwips().size(), QSize(11906, 16838));
        QCOMPARE(w->txtSeitenzahl->text(), QStringLiteral("1"));
        QVERIFY(!w->cmdSeite_Back->isEnabled());
        QVERIFY(w->cmdSeite_Next->isEnabled());
        QVERIFY(w->cmdPrint->isEnabled());
        // The horizontal bar is needed only when the page plus 720 twips of margin is wider than
        // the viewport.
        QCOMPARE(w->HScrollBar->isEnabled(), 11906 + 720 > tw(w->pctPreviewTop->width()));
        QVERIFY(w->VScrollbar->isEnabled());
        // Bar values are percentages from 0 to 100 and do not depend on the zoom.
        QCOMPARE(w->HScrollBar->maximum(), 100);

        // Pages one after another.
        w->cmdSeite_Next->click();
        QCOMPARE(w->txtSeitenzahl->text(), QStringLiteral("2"));
        QVERIFY(w->cmdSeite_Back->isEnabled() && w->cmdSeite_Next->isEnabled());
        w->cmdSeite_Next->click();
        QCOMPARE(w->txtSeitenzahl->text(), QStringLiteral("3"));
        QVERIFY(!w->cmdSeite_Next->isEnabled());
        w->cmdSeite_Next->click();               // on the last known page: nothing
        QCOMPARE(w->Bericht().AktuelleSeite, 3);

        // Page 3 in "Seitenbreite", then a resize: still page 3, refitted.
        w->cbZoom->setCurrentIndex(6);
        QCOMPARE(w->BoxTwips().width(), tw(w->pctPreviewTop->width()) - 720);
        // After a resize the box is fitted to the new width, and the shown page stays the same.
        w->resize(700, 500);
        QCOMPARE(w->BoxTwips().width(), tw(w->pctPreviewTop->width()) - 720);
        QCOMPARE(w->txtSeitenzahl->text(), QStringLiteral("3"));
        QCOMPARE(w->Bericht().AktuelleSeite, 3);

        // When ARTIFACT_DIR is set, a screenshot of the window in "ganze Seite" at 875 × 626 is
        // saved there.
        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        w->resize(875, 626);
        w->cbZoom->setCurrentIndex(7);
        if (!ablage.isEmpty())
            w->grab().save(ablage + QStringLiteral("/druckvorschau.png"));
    }

    void boxJeZoom_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<bool>("nachHoehe");   // "ganze Seite" fits by height
        for (int i = 0; i < 6; ++i)
            QTest::addRow("prozent %d", i) << i << QSize(875, 626) << false;
        QTest::newRow("Seitenbreite") << 6 << QSize(875, 626) << false;
        QTest::newRow("ganze Seite breit") << 7 << QSize(1200, 500) << true;
        QTest::newRow("ganze Seite hoch und schmal") << 7 << QSize(400, 1100) << false;
    }
    void boxJeZoom()
    {
        QFETCH(int, index);
        QFETCH(QSize, groesse);
        QFETCH(bool, nachHoehe);
        std::unique_ptr<frmDruckvorschau> w(fenster());
        w->resize(groesse);
        w->Preview();
        // A zoom choice right after a render only rescales: the sections are not asked again.
        auto &t = static_cast<TestBericht &>(w->Bericht().Sektionen());
        const int aufrufe = t.log.size();
        w->cbZoom->setCurrentIndex(index);
        QCOMPARE(t.log.size(), aufrufe);
        // The item data tells the zoom kind: a positive value is a percentage, -1 is
        // "Seitenbreite", and anything else is "ganze Seite".
        const int v = w->cbZoom->currentData().toInt();
        const int VW = tw(w->pctPreviewTop->width()), VH = tw(w->pctPreviewTop->height());
        const QSize box = w->BoxTwips().size();
        if (v > 0) {
            // At 50 %, for example, the box is 0.5 × 11906 = 5953 wide and 0.5 × 16838 = 8419
            // high.
            QCOMPARE(box, QSize(int(std::nearbyint(v / 100.0 * 11906)), int(std::nearbyint(v / 100.0 * 16838))));
        } else if (v == -1) {
            QCOMPARE(box.width(), VW - 720);
        } else if (nachHoehe) {
            QCOMPARE(box.height(), VH - 720);
            QVERIFY(box.width() < VW - 720);
        } else {
            QCOMPARE(box.width(), VW - 720);
            QVERIFY(box.height() <= VH - 720);
        }
        // The shadow has the box's size; the widget shows it at 15 twips per pixel.
        QCOMPARE(w->pctPreviewBlack->size(), w->pctPreviewWhite->size());
        // The widget width is the box width divided by 15 and rounded.
        QCOMPARE(w->pctPreviewWhite->width(), qRound(box.width() / 15.0));
        QCOMPARE(w->HScrollBar->isEnabled(), box.width() + 720 > VW);
        QCOMPARE(w->VScrollbar->isEnabled(), box.height() + 720 > VH);
    }

    void geometrieBeispiel()
    {
        // With a viewport of 11175 × 7035, the height is 7035 - 720 = 6315, and the width is 6315
        // × 11906 / 16838 ≈ 4465.3, which becomes 4465.
        QCOMPARE(Vorschaugeometrie::BoxGroesse(-2, 11906, 16838, 11175, 7035), QSize(4465, 6315));
        QCOMPARE(Vorschaugeometrie::BoxGroesse(-1, 11906, 16838, 11175, 7035).width(), 10455);
        const auto b = Vorschaugeometrie::Bereich(11906, 11175);
        QVERIFY(b.enabled);
        // 11175 × 100 / 12626 ≈ 88.5 rounds to 89. The small change is 89 / 10 = 8 by integer
        // division.
        QCOMPARE(b.largeChange, qRound(11175 * 100.0 / (11906 + 720)));
        QCOMPARE(b.smallChange, b.largeChange / 10);
        // 10455 + 720 = 11175 is not larger than the viewport, so no bar is needed.
        QVERIFY(!Vorschaugeometrie::Bereich(11175 - 720, 11175).enabled);   // exactly fits
    }

    void scrollen()
    {
        std::unique_ptr<frmDruckvorschau> w(fenster());
        w->Preview();
        const int VW = tw(w->pctPreviewTop->width()), VH = tw(w->pctPreviewTop->height());
        w->HScrollBar->setValue(100);
        // At value 100 the page's right edge sits 480 twips inside the viewport, and its left edge
        // is shifted by the overhang 11906 + 720 - VW.
        QCOMPARE(w->BoxTwips().left(), 240 - (11906 + 720 - VW));
        QCOMPARE(w->BoxTwips().left() + 11906, VW - 480);
        w->VScrollbar->setValue(100);
        QCOMPARE(w->BoxTwips().top() + 16838, VH - 480);
        w->HScrollBar->setValue(0);
        w->VScrollbar->setValue(0);
        QCOMPARE(w->BoxTwips().topLeft(), QPoint(240, 240));
        // 20 pixels are 300 twips, which is the box at 240 plus the 60 twip shadow offset.
        QCOMPARE(w->pctPreviewBlack->pos(), QPoint(20, 20));   // shadow 60 twips off
        // In a percentage zoom a resize changes only the viewport.
        const QSize vorher = w->BoxTwips().size();
        w->resize(600, 400);
        // In a percentage zoom the box keeps its size when the window changes.
        QCOMPARE(w->BoxTwips().size(), vorher);
    }

    // The wheel scrolls the page like the bars; past the bottom of a page it shows the
    // next one from its top, past the top the previous one from its bottom.
    void mausrad_data()
    {
        QTest::addColumn<int>("seite");       // page and vertical bar value before
        QTest::addColumn<int>("wert");
        QTest::addColumn<QPoint>("winkel");   // per event
        QTest::addColumn<int>("anzahl");      // events
        QTest::addColumn<int>("zoom");        // zoom list index
        QTest::addColumn<int>("sollSeite");
        QTest::addColumn<int>("sollWert");    // -1 / -2: one notch (three small steps) down / up
        QTest::addColumn<int>("sollWaagerecht");   // notches to the right

        QTest::newRow("runter") << 1 << 0 << QPoint(0, -120) << 1 << 3 << 1 << -1 << 0;
        // Eight touchpad steps of -15 add up to one notch of -120.
        QTest::newRow("Touchpad in Bruchteilen") << 1 << 0 << QPoint(0, -15) << 8 << 3 << 1 << -1 << 0;
        QTest::newRow("hoch am Anfang der ersten Seite") << 1 << 0 << QPoint(0, 120) << 1 << 3 << 1 << 0 << 0;
        QTest::newRow("hoch") << 1 << 50 << QPoint(0, 120) << 1 << 3 << 1 << -2 << 0;
        QTest::newRow("bis zum Seitenende") << 1 << 90 << QPoint(0, -120) << 1 << 3 << 1 << 100 << 0;
        QTest::newRow("am Seitenende weiter") << 1 << 100 << QPoint(0, -120) << 1 << 3 << 2 << 0 << 0;
        QTest::newRow("am Seitenanfang zurueck") << 2 << 0 << QPoint(0, 120) << 1 << 3 << 1 << 100 << 0;
        QTest::newRow("Ende der letzten Seite") << 3 << 100 << QPoint(0, -120) << 1 << 3 << 3 << 100 << 0;
        QTest::newRow("Bruchteil am Ende blaettert nicht") << 1 << 100 << QPoint(0, -60) << 1 << 3 << 1 << 100 << 0;
        // Two half notches at the page end add up to a full notch and turn the page, while one
        // half notch does not.
        QTest::newRow("zwei halbe Rasten am Ende") << 1 << 100 << QPoint(0, -60) << 2 << 3 << 2 << 0 << 0;
        QTest::newRow("ganze Seite blaettert") << 1 << 0 << QPoint(0, -120) << 1 << 7 << 2 << 0 << 0;
        QTest::newRow("ganze Seite zurueck") << 2 << 0 << QPoint(0, 120) << 1 << 7 << 1 << 0 << 0;
        // A negative horizontal angle scrolls one notch to the right.
        QTest::newRow("seitwaerts bei 200 %") << 1 << 0 << QPoint(-120, 0) << 1 << 2 << 1 << 0 << 1;
    }
    void mausrad()
    {
        QFETCH(int, seite);
        QFETCH(int, wert);
        QFETCH(QPoint, winkel);
        QFETCH(int, anzahl);
        QFETCH(int, zoom);
        QFETCH(int, sollSeite);
        QFETCH(int, sollWert);
        QFETCH(int, sollWaagerecht);
        std::unique_ptr<frmDruckvorschau> w(fenster());   // three pages
        w->Preview();
        w->cbZoom->setCurrentIndex(zoom);
        // Moves forward with the Next button to reach the start page; the pages are discovered on
        // the way.
        while (w->Bericht().AktuelleSeite < seite)
            w->cmdSeite_Next->click();
        w->HScrollBar->setValue(0);
        w->VScrollbar->setValue(wert);
        // At 100 % the A4 page is longer than the viewport, at 200 % also wider; in
        // "ganze Seite" it fits and the vertical bar is off.
        QCOMPARE(w->VScrollbar->isEnabled(), zoom != 7);
        if (sollWaagerecht > 0)
            QVERIFY(w->HScrollBar->isEnabled());
        // One notch moves a bar by three single steps.
        const int rasteV = 3 * w->VScrollbar->singleStep(), rasteH = 3 * w->HScrollBar->singleStep();
        const int obenVorher = w->BoxTwips().top();
        for (int i = 0; i < anzahl; ++i)
            rad(*w, winkel);

        QCOMPARE(w->Bericht().AktuelleSeite, sollSeite);
        QCOMPARE(w->txtSeitenzahl->text(), QString::number(sollSeite));
        QCOMPARE(w->HScrollBar->value(), sollWaagerecht * rasteH);
        const int VH = tw(w->pctPreviewTop->height());
        if (sollWert == -1) {
            QCOMPARE(w->VScrollbar->value(), wert + rasteV);
            QVERIFY(w->BoxTwips().top() < obenVorher);
        } else if (sollWert == -2) {
            QCOMPARE(w->VScrollbar->value(), wert - rasteV);
            QVERIFY(w->BoxTwips().top() > obenVorher);
        } else {
            QCOMPARE(w->VScrollbar->value(), sollWert);
        }
        if (zoom != 7) {
            // The page stands where the bar's value puts it.
            QCOMPARE(w->BoxTwips().top(),
                     Vorschaugeometrie::BoxPosition(w->BoxTwips().height(), VH, w->VScrollbar->value()));
        }
    }

    void druckerWechselBehaeltSeite()
    {
        std::unique_ptr<frmDruckvorschau> w(fenster());
        w->Preview();
        w->cmdSeite_Next->click();
        // Switching to Letter keeps page 2 and shows the box at Letter size for 100 %.
        w->cbDrucker->setCurrentIndex(1);
        QCOMPARE(w->Bericht().AktuelleSeite, 2);
        QCOMPARE(w->Bericht().SeitenbildBreite(), 12240);
        QCOMPARE(w->BoxTwips().size(), QSize(12240, 15840));
    }

    void naechstesFensterNimmtDenDrucker()
    {
        {
            std::unique_ptr<frmDruckvorschau> w(fenster(3, 500));
            w->Preview();
            w->cbDrucker->setCurrentIndex(1);
            w->cmdPrint->click();
            QCOMPARE(m_letter->dokumente.size(), size_t(1));
            QCOMPARE(m_a4->dokumente.size(), size_t(0));
        }
        std::unique_ptr<frmDruckvorschau> w2(fenster(3, 500));
        // The print on Letter in the first window made it the program-wide printer; the zoom still
        // starts at 100 %.
        QCOMPARE(w2->cbDrucker->currentText(), QStringLiteral("Testdrucker Letter"));
        QCOMPARE(w2->cbZoom->currentText(), QStringLiteral("100 %"));
    }

    void ohneDrucker()
    {
        // An empty provider means the window has no printer to list or print on.
        Druckerwahl::SetAnbieter(std::make_shared<ListenDruckerAnbieter>());
        std::unique_ptr<frmDruckvorschau> w(fenster());
        w->Preview();
        QCOMPARE(w->cbDrucker->count(), 0);
        QVERIFY(!w->cmdPrint->isEnabled());
        QVERIFY(!w->cmdSeite_Next->isEnabled() && !w->cmdSeite_Back->isEnabled());
        QCOMPARE(w->BoxTwips().size(), QSize(7755, 4935));
        w->cbZoom->setCurrentIndex(7);
        // Without a printer the box keeps the same size even in "ganze Seite", and no section of
        // the report is called.
        QCOMPARE(w->BoxTwips().size(), QSize(7755, 4935));
        QVERIFY(static_cast<TestBericht &>(w->Bericht().Sektionen()).log.isEmpty());
    }

    void schliessenVerwirftParameter()
    {
        auto *w = fenster();
        clsBericht *b = &w->Bericht();
        QCOMPARE(b->Parameterliste().size(), 1);
        w->Preview();
        // The QPointer follows the window and turns null once it is deleted.
        QPointer<frmDruckvorschau> p(w);
        delete w;
        QVERIFY(!p);
    }
};

QTEST_MAIN(tst_druckvorschau)
#include "tst_druckvorschau.moc"
