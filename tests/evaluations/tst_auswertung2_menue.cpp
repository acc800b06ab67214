// "Soll - Ist Auswertung" from the main window's menu: a bad month warns and opens
// no report; "&Ok" opens "Druckvorschau" on page 1 as a child of the main frame; a
// second run replaces it.
#include "Berichtsfenster.h"
#include "SollIstTestdaten.h"
#include "frmAuswertung2.h"
#include "frmDruckvorschau.h"
#include "frmMain.h"
#include "frmPrintAuswertung2.h"
#include "Meldungsboxen.h"
#include "modMeldungen.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest>

class tst_auswertung2_menue : public QObject {
    Q_OBJECT
private slots:
    void ausDemMenue()
    {
        // The plain environment is used here with no extra rows; only the messages, the window and
        // the report count are checked.
        SollIstUmgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<AufzeichnungsDrucker>(QStringLiteral("Testdrucker A4")));
        Druckerwahl::SetAnbieter(anbieter);
        QStringList meldungen;
        Meldungsboxen::Aufzeichnen(meldungen);
        frmAuswertung2::SetHeute([] { return QDate(2024, 3, 5); });

        frmMain::RegisterProgramWindows();
        frmMain w;
        w.AktualisiereFensterBefehle();
        w.EnableDisableMenus(true);
        w.show();
        QVERIFY(w.mnuAuswertung2->isEnabled());
        w.mnuAuswertung2->trigger();
        auto *d = qobject_cast<frmAuswertung2 *>(w.FindFenster(QStringLiteral("frmAuswertung2")));
        QVERIFY(d);
        // The default month comes from the date injected above: 5 March 2024 gives "3/2024".
        QCOMPARE(d->txtMonatJahr->text(), QStringLiteral("3/2024"));

        // A two-digit year is rejected with one warning, and no report window opens.
        d->txtMonatJahr->setText(QStringLiteral("3/24"));
        d->cmdOK->click();
        QCOMPARE(meldungen, QStringList{QStringLiteral("Bitte geben Sie einen gültigen Monat ein.")});
        QVERIFY(!w.FindFenster(QStringLiteral("frmPrintAuswertung2")));

        d->txtMonatJahr->setText(QStringLiteral("2/2024"));
        d->cmdOK->click();
        QPointer<frmDruckvorschau> r = qobject_cast<frmDruckvorschau *>(w.FindFenster(QStringLiteral("frmPrintAuswertung2")));
        QVERIFY(r);
        QCOMPARE(r->windowTitle(), QStringLiteral("Druckvorschau"));
        QVERIFY(r->parentWidget() && qobject_cast<QMdiSubWindow *>(r->parentWidget()));
        QCOMPARE(r->Bericht().AktuelleSeite, 1);
        QVERIFY(r->Bericht().SeitenbildAktuell);
        QVERIFY(r->Bericht().AnzahlSeiten >= 1);

        // Running the report again replaces the preview: the old window is deleted later, so
        // posted deferred deletes are flushed before the `QPointer` is checked for null.
        d->cmdOK->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!r);
        auto *r2 = qobject_cast<frmDruckvorschau *>(w.FindFenster(QStringLiteral("frmPrintAuswertung2")));
        QVERIFY(r2);
        QCOMPARE(r2->Bericht().Parameterliste().size(), 7);
        // Counts preview windows among the MDI subwindows to confirm that the second run left
        // exactly one.
        const auto subs = w.MdiArea()->subWindowList();
        int berichte = 0;
        for (QMdiSubWindow *s : subs)
            if (qobject_cast<frmDruckvorschau *>(s->widget()))
                ++berichte;
        QCOMPARE(berichte, 1);
        QVERIFY2(meldungen.size() == 1, qPrintable(meldungen.join('|')));
        QVERIFY2(u.fx.messages().isEmpty(), qPrintable(u.fx.messages().join('\n')));

        // A report window the main window has not registered opens on its own on
        // the desktop, as a window that belongs to the frame (not in its client area).
        Berichtsfenster::Registrieren(QStringLiteral("frmEigenerBericht"), [] { return new frmPrintAuswertung2; });
        // The name is registered through `Berichtsfenster` but not by the main window. Its preview
        // is expected to become a top-level window whose parent is the main window, to be listed
        // in `EigeneFenster` and to be returned by `Offen`.
        QPointer<frmDruckvorschau> eigen = Berichtsfenster::NeuOeffnen(QStringLiteral("frmEigenerBericht"));
        QVERIFY(eigen && eigen->isWindow());
        QCOMPARE(eigen->parentWidget(), &w);
        QVERIFY(w.EigeneFenster().contains(eigen.data()));
        QCOMPARE(Berichtsfenster::Offen(QStringLiteral("frmEigenerBericht")), eigen.data());
        // Deleting it here removes it before the main window is closed.
        delete eigen;

        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            w.resize(1100, 800);
            r2->cbZoom->setCurrentIndex(7);
            d->grab().save(ablage + QStringLiteral("/frmAuswertung2.png"));
            w.grab().save(ablage + QStringLiteral("/sollist-vorschau.png"));
        }
        // Resets the static hooks set at the start of the test, so the process is left without
        // them.
        w.close();
        frmAuswertung2::SetHeute(nullptr);
        modMeldungen::SetMsgBoxHandler(nullptr);
        Druckerwahl::SetAnbieter(nullptr);
        Berichtsfenster::SetHandler(nullptr);
    }
};

QTEST_MAIN(tst_auswertung2_menue)
#include "tst_auswertung2_menue.moc"
