// The order information's "&Drucken" from the main window: the printout window
// opens on the desktop (not inside the main frame) with the order's parameters and
// bookings, replaces an earlier one, and prints to PDF.
#include "Berichtsfenster.h"
#include "Darstellung.h"
#include "FehlerFaenger.h"
#include "FixtureDb.h"
#include "OrdersTestdaten.h"
#include "PdfText.h"
#include "frmAuftragsInfo.h"
#include "frmDruckvorschau.h"
#include "frmMain.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace OrdersTestdaten;

namespace {
// Builds a timestamp in March 2024 from day, hour and minute.
QDateTime um(int tag, int stunde, int minute = 0) { return QDateTime(QDate(2024, 3, tag), QTime(stunde, minute)); }
} // namespace

class tst_auftragsinfo_druck : public QObject {
    Q_OBJECT
private slots:
    void druckenAusDemFenster()
    {
        Darstellung::Einrichten();
        // The fixture is local to this single test and is destroyed at its end, after the handlers
        // are reset below.
        FixtureDb fx;
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        QVERIFY(ObjData->Execute(QStringLiteral("delete from QD_Arbeiten")));
        QVERIFY(ObjData->Execute(QStringLiteral("delete from QD_AuftragsInfo")));
        // Order 5001 here has three bookings and no completion stamp. The printout therefore shows
        // 1.5 + 0.5 = 2,00 booked hours and "Auftrag komplett: Nein".
        QVERIFY(Buchung(4, QStringLiteral("5001"), um(4, 8), um(4, 9, 30)));
        QVERIFY(Buchung(5, QStringLiteral("5001"), um(5, 7), QDateTime()));
        QVERIFY(Buchung(6, QStringLiteral("5001"), um(3, 13), um(3, 13, 30)));
        QVERIFY(Info(QStringLiteral("5001"), 0.5, 1));
        // The rule is built directly, switched on with factor 12. The 08:00–09:30 booking gives
        // 1.5 × 12 = "18,0" in the printout.
        AuftragsInfo::SetAWRegelQuelle([] {
            AuftragsInfo::AWRegel r;
            r.gelesen = r.an = true;
            r.faktor = Currency::fromInt(12);
            r.format = QStringLiteral("0.0");
            return r;
        });
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("auftrag.pdf"));
        // A printer provider with a single PDF printer writing to the temporary file. Printing
        // from the preview then produces a PDF that PdfBlaetter reads back.
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<PdfDrucker>(QStringLiteral("PDF A4"), QPageSize::A4, datei));
        Druckerwahl::SetAnbieter(anbieter);
        QStringList boxen;
        // Collects error messages during the test; the end of the test requires it to be empty.
        FehlerFaenger faenger;
        const QStringList &fehler = faenger.meldungen;
        // Every message box is recorded and answered with Ok, so no box blocks the test.
        modMeldungen::SetMsgBoxHandler([&](QMessageBox::Icon, const QString &t, QMessageBox::StandardButtons) {
            boxen << t;
            return int(QMessageBox::Ok);
        });

        // The window types are registered first so that ShowFenster can open "frmAuftragsInfo" by
        // name.
        frmMain::RegisterProgramWindows();
        frmMain w;
        w.AktualisiereFensterBefehle();
        w.EnableDisableMenus(true);
        w.show();
        auto *info = qobject_cast<frmAuftragsInfo *>(w.ShowFenster(QStringLiteral("frmAuftragsInfo")));
        QVERIFY(info);
        QVERIFY(info->cmdPrint->isEnabled());
        // Printing before any refresh only shows the message and opens no preview.
        info->cmdPrint->click();
        QCOMPARE(boxen, QStringList{QStringLiteral("Bitte öffnen Sie zuerst einen Auftrag.")});
        QVERIFY(!Berichtsfenster::Offen(QStringLiteral("frmPrintAuftragsinfo")));

        info->txtAuftragsnr->setText(QStringLiteral("5001"));
        info->cmdRefresh->click();
        info->cmdPrint->click();
        QPointer<frmDruckvorschau> r = Berichtsfenster::Offen(QStringLiteral("frmPrintAuftragsinfo"));
        QVERIFY(r);
        // A window of its own on the desktop that belongs to the frame (it closes
        // with the frame and at logout).
        QVERIFY(r->isWindow());
        // The preview is a top-level window whose parent is the frame, and it is not hosted in any
        // MDI subwindow.
        QCOMPARE(r->parentWidget(), &w);
        QVERIFY(w.EigeneFenster().contains(r.data()));
        for (QMdiSubWindow *sub : w.MdiArea()->subWindowList())
            QVERIFY(sub->widget() != r.data());
        QCOMPARE(r->windowTitle(), QStringLiteral("Druckvorschau"));
        // The preview opens at the desktop's top-left corner.
        QCOMPARE(r->pos(), QPoint(0, 0));
        QCOMPARE(r->Bericht().Parameterliste().size(), 10);
        QCOMPARE(r->Bericht().Parameter("Auftragsnummer"), QStringLiteral("5001"));
        QCOMPARE(r->Bericht().Parameter("UseAW"), QStringLiteral("1"));
        QCOMPARE(r->Bericht().RsBericht->recordCount(), 3);
        QVERIFY(r->Bericht().SeitenbildAktuell);
        // The report has no summary records.
        QCOMPARE(r->Bericht().RsSummen.recordCount(), 0);

        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            r->resize(1100, 800);
            r->cbZoom->setCurrentIndex(6);   // "Seitenbreite"
            r->grab().save(ablage + QStringLiteral("/auftragsinfo-vorschau.png"));
        }

        // Printing from the preview writes the PDF, and exactly one page is expected.
        r->cmdPrint->click();
        const QStringList blaetter = PdfBlaetter(datei);
        QCOMPARE(blaetter.size(), 1);
        const QString text = blaetter.first();
        for (const char *t : {"Informationen zum Auftrag", "Auftragsnr.: 5001", "Garantieauftrag: Ja",
                              "Summe der gebuchten IST-Stunden: 2,00", "SOLL-Stunden: 0,50", "Auftrag komplett: Nein",
                              "04.03.2024 08:00:00", "04.03.2024 09:30:00", "05.03.2024 07:00:00", "18,0"})
            QVERIFY2(text.contains(QString::fromUtf8(t)), t);
        // The 03.03. booking is printed before the 04.03. one, so detail rows are in order of
        // start.
        QVERIFY(text.indexOf("03.03.2024 13:00:00") < text.indexOf("04.03.2024 08:00:00"));

        // A second request replaces the window.
        info->cmdPrint->click();
        // Processing deferred deletions lets the replaced preview be destroyed, which clears the
        // QPointer r.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!r);
        QVERIFY(Berichtsfenster::Offen(QStringLiteral("frmPrintAuftragsinfo")));
        // The second print adds no box; only the first message from before the refresh was shown.
        QCOMPARE(boxen.size(), 1);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join('\n')));

        // The preview is deleted before the frame closes. The message handler, AW source, printer
        // provider and report-window handler are all reset so nothing set here outlives the test.
        delete Berichtsfenster::Offen(QStringLiteral("frmPrintAuftragsinfo"));
        w.close();
        modMeldungen::SetMsgBoxHandler(nullptr);
        AuftragsInfo::SetAWRegelQuelle(nullptr);
        Druckerwahl::SetAnbieter(nullptr);
        Berichtsfenster::SetHandler(nullptr);
    }
};

QTEST_MAIN(tst_auftragsinfo_druck)
#include "tst_auftragsinfo_druck.moc"
