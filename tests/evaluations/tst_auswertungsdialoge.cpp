// The evaluation dialogs from the main window's menu: "Stempelzeiten eines
// Mitarbeiters" in full (opens once and comes to the front again, defaults from the
// workstation's date, warnings open no report, "&Ok" opens "Druckvorschau" with the
// month's punch times, a failing query shows the common error message and leaves
// the dialog open), and for every dialog with an employee list: an empty list warns
// before a bad date, and a failing query opens no report.
#include "Berichtsfenster.h"
#include "DatePicker.h"
#include "FehlerFaenger.h"
#include "SollIstTestdaten.h"
#include "frmAuswertung1.h"
#include "frmAuswertung3.h"
#include "frmAuswertung4.h"
#include "frmDruckvorschau.h"
#include "frmMain.h"
#include "modAllgemein.h"
#include "Meldungsboxen.h"
#include "modMeldungen.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

namespace {

// Test world for the evaluation dialogs: the SollIst fixture fx, the texts of message boxes in
// meldungen, the caught error texts in fehler, and a shown main window w with its evaluation menus
// enabled.
struct Umgebung : SollIstUmgebung {
    QStringList meldungen;
    FehlerFaenger faenger;
    // Binds to the catcher's own list so tests read caught errors under this name; faenger is
    // declared first and so exists before the reference is bound.
    QStringList &fehler = faenger.meldungen;
    std::unique_ptr<frmMain> w;
    // The employee the tests work with, and the "Nachname, Vorname" text the dialogs' lists show
    // for it; both stay 0 and empty when the fixture fails.
    int ma = 0;
    QString maText;
    Umgebung()
    {
        // With a failed fixture nothing else is built and w stays null; each test checks fx.ok()
        // first, and the destructor copes with a null w.
        if (!fx.ok())
            return;
        Recordset rs;
        ObjData->GetQueryRecordset(
            QStringLiteral("select MitarbeiterID, Nachname, Vorname from Mitarbeiter order by Nachname, Vorname"), rs);
        rs.moveFirst();
        rs.moveNext();   // not the first entry: the preselection shows
        ma = rs.value(QStringLiteral("MitarbeiterID")).toInt();
        maText = rs.value(QStringLiteral("Nachname")).toString() + QStringLiteral(", ")
                 + rs.value(QStringLiteral("Vorname")).toString();
        // The printer list holds one printer and is installed before the main window exists, so
        // every window built afterwards sees it.
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<AufzeichnungsDrucker>(QStringLiteral("Testdrucker A4")));
        Druckerwahl::SetAnbieter(anbieter);
        // From here message boxes are recorded into meldungen, which the tests compare against the
        // expected warning texts.
        Meldungsboxen::Aufzeichnen(meldungen);
        // Window types are registered before the main window is built; then its window commands
        // are refreshed and the menus enabled, which the tests check with isEnabled before
        // triggering.
        frmMain::RegisterProgramWindows();
        w = std::make_unique<frmMain>();
        w->AktualisiereFensterBefehle();
        w->EnableDisableMenus(true);
        w->show();
    }
    // Static hooks outlive the test object, so each one is put back (current user, the three
    // dialogs' date sources, message box handler, printer provider, report handler), letting the
    // next test function start from the defaults.
    ~Umgebung()
    {
        if (w)
            w->close();
        w.reset();
        modAllgemein::AktuellerBenutzerID = 0;
        frmAuswertung1::SetHeute(nullptr);
        frmAuswertung3::SetHeute(nullptr);
        frmAuswertung4::SetHeute(nullptr);
        modMeldungen::SetMsgBoxHandler(nullptr);
        Druckerwahl::SetAnbieter(nullptr);
        Berichtsfenster::SetHandler(nullptr);
    }
    // Triggers the menu entry and looks the window up by object name; the result is null if no
    // such window exists or it is not an F.
    template <typename F>
    F *oeffnen(QAction *a, const QString &name)
    {
        a->trigger();
        return qobject_cast<F *>(w->FindFenster(name));
    }
    // The menu entry of the evaluation dialog `nummer` (1 to 4).
    QAction *eintrag(int nummer) const
    {
        // Slot 0 is empty so that nummer indexes the array directly; values outside 1 to 4 are out
        // of range.
        QAction *const eintraege[] = {nullptr, w->mnuAuswertung1, w->mnuAuswertung2, w->mnuAuswertung3,
                                      w->mnuAuswertung4};
        return eintraege[nummer];
    }
    bool offen(const QString &name) const { return w->FindFenster(name) != nullptr; }
    QMdiSubWindow *aktiv() const { return w->MdiArea()->activeSubWindow(); }
};

} // namespace

class tst_auswertungsdialoge : public QObject {
    Q_OBJECT
private slots:
    void stempelzeiten()
    {
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        // One day of data for the chosen employee: plan 8, attendance 8.5 and one hour of the
        // activity "Leerlauf".
        const QDate tag(2024, 2, 12);
        QVERIFY(u.plan(u.ma, tag, 8));
        QVERIFY(u.anwesenheit(u.ma, tag, 8.5));
        QVERIFY(u.arbeit(u.ma, tag, QStringLiteral("Leerlauf"), 1));
        // With today fixed at 5 March 2024 the dialog defaults to 3/2024, and one step back gives
        // 2/2024, the month holding the test day.
        frmAuswertung1::SetHeute([] { return QDate(2024, 3, 5); });
        // The current user is the chosen employee, whom the list is expected to preselect.
        modAllgemein::AktuellerBenutzerID = u.ma;

        QVERIFY(u.w->mnuAuswertung1->isEnabled());
        auto *d = u.oeffnen<frmAuswertung1>(u.w->mnuAuswertung1, QStringLiteral("frmAuswertung1"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Stempelzeiten eines Mitarbeiters"));
        QCOMPARE(d->txtMonatJahr->text(), QStringLiteral("3/2024"));
        QCOMPARE(d->cbMitarbeiter->currentData().toInt(), u.ma);
        QCOMPARE(d->cbMitarbeiter->currentText(), u.maText);
        QVERIFY(d->cbMitarbeiter->findText(QStringLiteral("<alle Mitarbeiter>")) < 0);
        d->cmdZurueck->click();
        QCOMPARE(d->txtMonatJahr->text(), QStringLiteral("2/2024"));

        // Another window in front; the menu brings the one dialog back.
        u.w->mnuAuswertung4->trigger();
        // Another subwindow is active now, so the next checks show the menu raised the dialog
        // rather than finding it already in front.
        QVERIFY(u.aktiv()->widget() != d);
        QCOMPARE(u.oeffnen<frmAuswertung1>(u.w->mnuAuswertung1, QStringLiteral("frmAuswertung1")), d);
        QCOMPARE(u.aktiv()->widget(), d);
        // The month set by "Zurück" survives, so the existing dialog was raised, not rebuilt.
        QCOMPARE(d->txtMonatJahr->text(), QStringLiteral("2/2024"));
        // Counts dialogs of this class among all subwindows; a second copy opened by the menu
        // would give 2.
        int dialoge = 0;
        for (QMdiSubWindow *s : u.w->MdiArea()->subWindowList())
            if (qobject_cast<frmAuswertung1 *>(s->widget()))
                ++dialoge;
        QCOMPARE(dialoge, 1);

        // Month 13 fails the check: exactly one warning, and no preview window opens.
        d->txtMonatJahr->setText(QStringLiteral("13/2024"));
        d->cmdOK->click();
        QCOMPARE(u.meldungen, QStringList{QStringLiteral("Bitte geben Sie einen gültigen Monat ein.")});
        QVERIFY(!u.offen(QStringLiteral("frmPrintAuswertung1")));

        d->txtMonatJahr->setText(QStringLiteral("2/2024"));
        d->cmdOK->click();
        auto *r = qobject_cast<frmDruckvorschau *>(u.w->FindFenster(QStringLiteral("frmPrintAuswertung1")));
        QVERIFY(r);
        QCOMPARE(r->windowTitle(), QStringLiteral("Druckvorschau"));
        QVERIFY(qobject_cast<QMdiSubWindow *>(r->parentWidget()));
        // February 2024 has 29 days, so the month 2/2024 spans 01.02.2024 to 29.02.2024.
        QCOMPARE(r->Bericht().Parameter("DatumVon"), QStringLiteral("01.02.2024"));
        QCOMPARE(r->Bericht().Parameter("DatumBis"), QStringLiteral("29.02.2024"));
        QCOMPARE(r->Bericht().Parameter("Mitarbeiter"), u.maText);
        QCOMPARE(r->Bericht().RsBericht->recordCount(), 5);   // header, kommt, activity, geht, separator
        QVERIFY(r->Bericht().SeitenbildAktuell);
        QVERIFY(r->Bericht().BerichtsfussGezeigt);
        QCOMPARE(r->Bericht().RsSummen.recordCount(), 4);     // Leerlauf, Soll, Ist, Differenz
        // Still only the month warning from before; the valid run added no message and no error.
        QCOMPARE(u.meldungen.size(), 1);
        QVERIFY(u.fehler.isEmpty());

        // Screenshots are written only when ARTIFACT_DIR is set; otherwise this block does
        // nothing.
        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            d->parentWidget()->grab().save(ablage + QStringLiteral("/frmAuswertung1.png"));
            u.w->resize(1100, 800);
            r->cbZoom->setCurrentIndex(6);   // "Seitenbreite"
            u.w->grab().save(ablage + QStringLiteral("/stempelzeiten-vorschau.png"));
        }

        // A failing query: the common error message, no new report, the dialog open.
        QPointer<frmDruckvorschau> alt = r;
        // Renaming the attendance table makes the report's query fail; it is renamed back below
        // for the rest of the test.
        QVERIFY(ObjData->Execute(QStringLiteral("alter table QD_Anwesenheiten rename to QD_Anwesenheiten_weg")));
        d->cmdOK->click();
        QCOMPARE(u.fehler.size(), 1);
        QVERIFY(u.fehler.first().startsWith(QStringLiteral("Fehler ")));
        QVERIFY(alt);
        QCOMPARE(u.w->FindFenster(QStringLiteral("frmPrintAuswertung1")), alt.data());
        QCOMPARE(u.w->FindFenster(QStringLiteral("frmAuswertung1")), d);
        QVERIFY(d->isVisible());
        QVERIFY(ObjData->Execute(QStringLiteral("alter table QD_Anwesenheiten_weg rename to QD_Anwesenheiten")));

        d->cmdCancel->click();
        // Deferred deletions are processed here, before the check that the dialog is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!u.offen(QStringLiteral("frmAuswertung1")));
    }

    // Each dialog opens once; its menu entry brings it to the front again, keeping
    // what was typed.
    void einmalUndVorne_data()
    {
        // Dialog 2 is no row here: its menu entry serves as the other window brought to the front.
        QTest::addColumn<int>("nummer");
        QTest::newRow("Stempelzeiten") << 1;
        QTest::newRow("Ausfallzeiten") << 3;
        QTest::newRow("Flexzeitkonto") << 4;
    }
    void einmalUndVorne()
    {
        QFETCH(int, nummer);
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        const QString name = QStringLiteral("frmAuswertung%1").arg(nummer);
        QVERIFY(u.eintrag(nummer)->isEnabled());
        u.eintrag(nummer)->trigger();
        QWidget *d = u.w->FindFenster(name);
        QVERIFY(d);
        // The first combo box in the dialog; it needs a second entry so that index 1 can be chosen
        // and checked again after raising.
        auto *liste = d->findChild<QComboBox *>();
        QVERIFY(liste && liste->count() > 1);
        liste->setCurrentIndex(1);
        u.w->mnuAuswertung2->trigger();
        QVERIFY(u.aktiv()->widget() != d);
        u.eintrag(nummer)->trigger();
        QCOMPARE(u.w->FindFenster(name), d);
        QCOMPARE(u.aktiv()->widget(), d);
        QCOMPARE(liste->currentIndex(), 1);
        int anzahl = 0;
        for (QMdiSubWindow *s : u.w->MdiArea()->subWindowList())
            if (s->widget() && s->widget()->objectName() == name)
                ++anzahl;
        QCOMPARE(anzahl, 1);
    }

    // As in every dialog: Enter on the list or in a field presses "&Ok", Escape
    // "&Abbruch", which closes the dialog alone.
    void enterUndEscape_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("feld");   // object class of the field that has the focus
        QTest::newRow("Stempelzeiten, Liste") << 1 << "QComboBox";
        QTest::newRow("Stempelzeiten, Monat") << 1 << "QLineEdit";
        QTest::newRow("Soll - Ist, Monat") << 2 << "QLineEdit";
        QTest::newRow("Ausfallzeiten, Liste") << 3 << "QComboBox";
        QTest::newRow("Flexzeitkonto, Datum") << 4 << "QLineEdit";
    }
    void enterUndEscape()
    {
        QFETCH(int, nummer);
        QFETCH(QString, feld);
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        const QString name = QStringLiteral("frmAuswertung%1").arg(nummer);
        u.eintrag(nummer)->trigger();
        QWidget *d = u.w->FindFenster(name);
        QVERIFY(d);
        // Key clicks reach the focused widget only while its window is active, so the main window
        // is activated and awaited first.
        u.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(u.w.get()));
        QWidget *fokus = nullptr;
        // The first visible child of the class named in the row gets the focus; hidden widgets of
        // that class are skipped.
        for (QWidget *k : d->findChildren<QWidget *>())
            if (!fokus && k->isVisible() && k->inherits(qPrintable(feld)))
                fokus = k;
        QVERIFY(fokus);
        fokus->setFocus();
        QPushButton *ok = nullptr;
        // Buttons are found by their text; if several carried "&Ok", the last one found would be
        // kept.
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("&Ok"))
                ok = b;
        QVERIFY(ok);
        // Return presses a dialog's default button, so "&Ok" must be the default for the key test
        // to mean anything.
        QVERIFY(ok->isDefault());
        QSignalSpy gedrueckt(ok, &QPushButton::clicked);
        // The checks behind "&Ok" may warn; here only the press counts.
        QTest::keyClick(fokus, Qt::Key_Return);
        QCOMPARE(gedrueckt.count(), 1);
        // Pressing "&Ok" may have put a warning or another window in front, so the dialog's
        // subwindow is made active again before Escape.
        u.w->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(d->parentWidget()));
        fokus->setFocus();
        QTest::keyClick(fokus, Qt::Key_Escape);
        // QTRY_VERIFY polls until the dialog is gone, since closing need not take effect at once.
        QTRY_VERIFY(!u.offen(name));
        QVERIFY(u.w->isVisible());
    }

    // Nobody employed any more: the empty list warns before the bad date.
    void leereListe_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Stempelzeiten") << "frmAuswertung1";
        QTest::newRow("Flexzeitkonto") << "frmAuswertung4";
    }
    void leereListe()
    {
        QFETCH(QString, dialog);
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        frmAuswertung1::SetHeute([] { return QDate(2024, 3, 5); });
        frmAuswertung4::SetHeute([] { return QDate(2024, 3, 5); });
        // Every employee's Bis is set to 31 Dec 2020, which leaves the employee list empty, as the
        // count check below confirms.
        QVERIFY(ObjData->Execute(QStringLiteral("update Mitarbeiter set Bis = ?"),
                                 {QDateTime(QDate(2020, 12, 31), QTime(0, 0))}));
        QComboBox *liste = nullptr;
        QPushButton *ok = nullptr;
        if (dialog == "frmAuswertung1") {
            auto *d = u.oeffnen<frmAuswertung1>(u.w->mnuAuswertung1, dialog);
            QVERIFY(d);
            // The month is invalid too; the expected warning names the employee, so the empty list
            // is reported first.
            d->txtMonatJahr->setText(QStringLiteral("13/2024"));
            liste = d->cbMitarbeiter;
            ok = d->cmdOK;
        } else {
            auto *d = u.oeffnen<frmAuswertung4>(u.w->mnuAuswertung4, dialog);
            QVERIFY(d);
            d->txtBis->setText(QStringLiteral("32.01.2024"));
            liste = d->cbMitarbeiter;
            ok = d->cmdOK;
        }
        QCOMPARE(liste->count(), 0);
        ok->click();
        QCOMPARE(u.meldungen, QStringList{QStringLiteral("Bitte wählen Sie einen Mitarbeiter.")});
        QVERIFY(!u.offen(QStringLiteral("frmPrintAuswertung1")));
        QVERIFY(!u.offen(QStringLiteral("frmPrintAuswertung8")));
    }

    // A failing query in the absence list and the flex-time log: the common error
    // message, no report, the dialog stays open.
    void abfragefehler_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("tabelle");
        // Each row names the table that dialog's query reads; renaming it makes that query fail.
        QTest::newRow("Ausfallzeiten") << "frmAuswertung3" << "AusfallzeitenQD";
        QTest::newRow("Flexzeitkonto") << "frmAuswertung4" << "FlexzeitProtokoll";
    }
    void abfragefehler()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, tabelle);
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        frmAuswertung3::SetHeute([] { return QDate(2024, 3, 5); });
        frmAuswertung4::SetHeute([] { return QDate(2024, 3, 5); });
        QVERIFY(ObjData->Execute(QStringLiteral("alter table %1 rename to Weg_%1").arg(tabelle)));
        QWidget *d = nullptr;
        if (dialog == "frmAuswertung3") {
            auto *a = u.oeffnen<frmAuswertung3>(u.w->mnuAuswertung3, dialog);
            QVERIFY(a);
            a->cmdOK->click();
            d = a;
        } else {
            auto *a = u.oeffnen<frmAuswertung4>(u.w->mnuAuswertung4, dialog);
            QVERIFY(a);
            a->cmdOK->click();
            d = a;
        }
        // The table is renamed back right after the click, before any check can end the test.
        QVERIFY(ObjData->Execute(QStringLiteral("alter table Weg_%1 rename to %1").arg(tabelle)));
        QCOMPARE(u.fehler.size(), 1);
        QVERIFY(u.fehler.first().startsWith(QStringLiteral("Fehler ")));
        // The failure reached only the error catcher; no message box was shown.
        QVERIFY(u.meldungen.isEmpty());
        QVERIFY(!u.offen(QStringLiteral("frmPrintAuswertung3")));
        QVERIFY(!u.offen(QStringLiteral("frmPrintAuswertung8")));
        QCOMPARE(u.w->FindFenster(dialog), d);
        QVERIFY(d->isVisible());
    }
};

QTEST_MAIN(tst_auswertungsdialoge)
#include "tst_auswertungsdialoge.moc"
