// The terminal window inside the main window (offscreen): opening it centred,
// login and logout closing the other windows, the order field's Enter, a badge
// scanned into an extra field, the cancel mode, the extra fields' length, a save
// refused because another terminal clocked first, the hooks sent when the main
// window closes and the buttons rebuilt after "Aktionen verwalten" saved an action.
// A picture of the terminal after the refusal is kept in ARTIFACT_DIR as
// frmDurchgang-abgelehnt.png.

#include "Buchungen.h"
#include "Darstellung.h"
#include "FixtureDb.h"
#include "Meldungsboxen.h"
#include "Schreibsperre.h"
#include "TerminalImHauptfenster.h"
#include "TerminalTestdaten.h"
#include "clsDMS.h"
#include "clsMitarbeiter.h"
#include "frmDurchgang.h"
#include "frmTaetigkeitenErfassen.h"
#include "frmMain.h"
#include "modMeldungen.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace TT;

namespace {
struct RecordingDMS : clsDMS {
    QStringList befehle;
    QVariant CommandProc(QVariantList &p) override
    {
        befehle << p.value(0).toString();
        return true;
    }
};
} // namespace

class tst_DurchgangFenster : public QObject {
    Q_OBJECT

    TerminalImHauptfenster u;
    std::unique_ptr<FixtureDb> &fx = u.fx;
    QStringList &meldungen = u.meldungen;
    qint64 &tastenMs = u.tastenMs;

    // Keys typed into w at the key clock's pace: abstandMs between two keys (a
    // scanner types a few ms apart, a hand far more), then Enter.
    void tippe(QWidget *w, const QString &text, int abstandMs)
    {
        for (const QChar c : text) {
            tastenMs += abstandMs;
            QTest::keyClick(w, c.toLatin1());
        }
        tastenMs += abstandMs;
        QTest::keyClick(w, Qt::Key_Return);
    }

    frmDurchgang *terminal(frmMain &m)
    {
        m.ShowDurchgang();
        return qobject_cast<frmDurchgang *>(m.FindFenster(QStringLiteral("frmDurchgang")));
    }
    // The main frame shown at its test size, with its terminal (null when either failed).
    frmDurchgang *zeigeTerminal(frmMain &m)
    {
        m.resize(1200, 900);
        m.show();
        return QTest::qWaitForWindowExposed(&m) ? terminal(m) : nullptr;
    }
    static void anmelden(frmDurchgang *t) { TerminalImHauptfenster::Anmelden(t); }

private slots:
    void initTestCase() { u.Einrichten(); }
    void cleanupTestCase() { u.Aufraeumen(); }
    void init() { QVERIFY2(u.Vorbereiten(), qPrintable(u.fehler)); }
    void cleanup()
    {
        u.Nachbereiten();
        ObjDMS = nullptr;
    }

    void abmeldenSchliesstAndereFenster()
    {
        frmMain m;
        frmDurchgang *t = zeigeTerminal(m);
        QVERIFY(t);
        auto *sub = qobject_cast<QMdiSubWindow *>(t->parentWidget());
        QVERIFY(sub);
        const QSize inner = m.InnerSize();
        QVERIFY(qAbs(sub->x() - (inner.width() - sub->width()) / 2) <= 1);
        // Opening it again keeps the one window.
        QCOMPARE(terminal(m), t);

        anmelden(t);
        QCOMPARE(t->lblMitarbeiter->text(), QStringLiteral("Müller, Stefan"));
        QCOMPARE(modAllgemein::AktuellerBenutzerID, Fixture::Demo::Mechaniker1);
        QVERIFY(!t->cmdLogin->isEnabled());
        QVERIFY(t->cmdLogout->isEnabled());

        QVERIFY(m.ShowFenster(QStringLiteral("frmTagesarbeitszeiten")));
        QVERIFY(m.FindFenster(QStringLiteral("frmTagesarbeitszeiten")));
        QTest::mouseClick(t->cmdLogout, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!m.FindFenster(QStringLiteral("frmTagesarbeitszeiten")));
        QCOMPARE(m.FindFenster(QStringLiteral("frmDurchgang")), t);
        QCOMPARE(modAllgemein::AktuellerBenutzerID, 0);
        QCOMPARE(t->txtPasswort->text(), QString());
        for (int i = 1; i <= 9; ++i)
            QVERIFY(!t->cmdTaetigkeit[i]->isEnabled());
    }

    // An action named with "&", and the label of its additional field, stand on the
    // button and beside the field as typed: the "&" shown, no shortcut made of it.
    void aktionMitUndZeichen()
    {
        QVERIFY(fx->db().Execute(QStringLiteral("update Taetigkeiten set Bezeichnung='Öl & Filter', "
                                                "Zusatz1='Kennzeichen & km' where Nr=6")));
        frmMain m;
        frmDurchgang *t = zeigeTerminal(m);
        QVERIFY(t);
        const QString knopf = t->cmdTaetigkeit[6]->text();
        QCOMPARE(QString(knopf).replace(QStringLiteral("&&"), QStringLiteral("&")), QStringLiteral("Öl & Filter (6)"));
        QVERIFY2(QKeySequence::mnemonic(knopf).isEmpty(), qPrintable(knopf));
        anmelden(t);
        t->cmdTaetigkeit_Click(6);
        QCOMPARE(t->lblNeueTaetigkeit->text(), QStringLiteral("Öl & Filter"));
        const QString feld = t->lblZusatz1->text();
        QCOMPARE(QString(feld).replace(QStringLiteral("&&"), QStringLiteral("&")), QStringLiteral("Kennzeichen & km"));
        QVERIFY2(QKeySequence::mnemonic(feld).isEmpty(), qPrintable(feld));
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
    }

    // The employee chose "Kommt"; before saving, another terminal clocks his shift
    // begin. The save is refused with its message, and the terminal then shows what
    // is allowed now: "Geht" and work, no longer "Kommt", with no action chosen.
    void abgelehnteSpeicherung()
    {
        frmMain m;
        frmDurchgang *t = zeigeTerminal(m);
        QVERIFY(t);
        anmelden(t);
        QVERIFY(t->cmdTaetigkeit[1]->isEnabled());
        QVERIFY(!t->cmdTaetigkeit[2]->isEnabled());
        QTest::mouseClick(t->cmdTaetigkeit[1], Qt::LeftButton);
        QCOMPARE(t->lblNeueTaetigkeit->text(), QStringLiteral("Kommt"));
        QVERIFY(t->cmdSave->isEnabled());

        QVERIFY(Anwesenheit(fx->db(), 1, Fixture::Demo::Mechaniker1, At(7, 58, 40), QDateTime()));
        QTest::mouseClick(t->cmdSave, Qt::LeftButton);
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen.first().startsWith(QStringLiteral("Ihre Schicht wurde inzwischen schon begonnen")),
                 qPrintable(meldungen.first()));
        QCOMPARE(t->lblMitarbeiter->text(), QStringLiteral("Müller, Stefan"));
        QCOMPARE(t->lblLetzteAktion->text(), QStringLiteral("Schichtbeginn am 05.03.2024 07:58 Uhr"));
        QCOMPARE(t->lblNeueTaetigkeit->text(), QString());
        QVERIFY(!t->cmdSave->isEnabled());
        QVERIFY(!t->cmdTaetigkeit[1]->isEnabled());
        QVERIFY(t->cmdTaetigkeit[2]->isEnabled());
        QVERIFY(t->cmdTaetigkeit[3]->isEnabled());
        Recordset rs;
        QVERIFY(fx->db().GetQueryRecordset("select count(*) from QD_Anwesenheiten", rs));
        QCOMPARE(rs.value(0).toInt(), 1);
        QVERIFY(m.grab().save(QDir(qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath()))
                                  .filePath("frmDurchgang-abgelehnt.png")));
    }

    // The employee logged in and chose his clocking; before he saves, workstation A
    // saves his record with an end of employment, on a connection of its own. The save
    // writes nothing, shows the login's refusal with the word that the booking was not
    // saved, and the terminal is logged out. An end of employment that lies in the
    // future lets the clocking through.
    void anmeldungAbgelaufen_data()
    {
        QTest::addColumn<int>("knopf");          // 1 Kommt, 2 Geht, 3 Auftragsarbeit
        QTest::addColumn<int>("bisTage");        // end of employment, days from today
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("Kommt, Austritt gestern") << 1 << -1 << false;
        QTest::newRow("Auftragsarbeit, Austritt gestern") << 3 << -1 << false;
        QTest::newRow("Geht, Austritt gestern") << 2 << -1 << false;
        QTest::newRow("Auftragsarbeit, Austritt nächsten Monat") << 3 << 30 << true;
    }
    void anmeldungAbgelaufen()
    {
        QFETCH(int, knopf);
        QFETCH(int, bisTage);
        QFETCH(bool, gespeichert);
        const int ma = Fixture::Demo::Mechaniker1;
        QList<QPair<QMessageBox::Icon, QString>> boxen;
        modMeldungen::SetMsgBoxHandler([&](QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons) {
            MeldungOhneSperre(text);
            boxen << qMakePair(icon, text);
            return int(QMessageBox::Ok);
        });
        const auto zurueck = qScopeGuard([&] { Meldungsboxen::Aufzeichnen(meldungen); });
        if (knopf == 2)
            QVERIFY(Anwesenheit(fx->db(), 1, ma, At(7, 0), QDateTime()));
        frmMain m;
        frmDurchgang *t = zeigeTerminal(m);
        QVERIFY(t);
        anmelden(t);
        QCOMPARE(t->lblMitarbeiter->text(), QStringLiteral("Müller, Stefan"));
        QVERIFY(t->cmdTaetigkeit[knopf]->isEnabled());
        QTest::mouseClick(t->cmdTaetigkeit[knopf], Qt::LeftButton);
        if (knopf == 3)
            QTest::keyClicks(t->txtZusatz1, QStringLiteral("4711"));
        QVERIFY(t->cmdSave->isEnabled());
        QVERIFY(m.ShowFenster(QStringLiteral("frmTagesarbeitszeiten")));

        // Workstation A: the employee save of the program, on its own connection.
        {
            std::unique_ptr<clsData> a = fx->newConnection();
            clsMitarbeiter stamm(*a, *fx->dbUpdates());
            QVERIFY(stamm.GetMitarbeiter(ma));
            stamm.setBis(QDateTime(kTag.addDays(bisTage), QTime(0, 0)));
            QVERIFY(stamm.SaveMitarbeiter());
            a->CloseDriverConnection();
        }
        const auto stand = [&] {
            return Zaehle(fx->db(), "select count(*) from QD_Anwesenheiten") * 10000
                + Zaehle(fx->db(), "select count(*) from QD_Anwesenheiten where Bis is null") * 100
                + Zaehle(fx->db(), "select count(*) from QD_Arbeiten");
        };
        const int vorher = stand();

        QTest::mouseClick(t->cmdSave, Qt::LeftButton);
        QCoreApplication::processEvents();
        // Logged out in both cases: after a clocking as always, else because he may no
        // longer be logged in.
        QCOMPARE(modAllgemein::AktuellerBenutzerID, 0);
        QCOMPARE(t->lblMitarbeiter->text(), QString());
        QCOMPARE(t->txtPasswort->text(), QString());
        QVERIFY(t->cmdLogin->isEnabled());
        QVERIFY(!t->cmdLogout->isEnabled());
        QVERIFY(!t->cmdSave->isEnabled());
        for (int i = 1; i <= 9; ++i)
            QVERIFY(!t->cmdTaetigkeit[i]->isEnabled());
        QVERIFY(!m.FindFenster(QStringLiteral("frmTagesarbeitszeiten")));
        if (gespeichert) {
            QVERIFY(boxen.isEmpty());
            QVERIFY(stand() != vorher);
            return;
        }
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen.first().first, QMessageBox::Critical);
        QCOMPARE(boxen.first().second, QStringLiteral("Anmeldung fehlgeschlagen. Die Buchung wurde nicht gespeichert."));
        QCOMPARE(stand(), vorher);
        QCOMPARE(Zaehle(fx->db(), "select count(*) from FlexzeitProtokoll"), 0);

        // A plain login refused afterwards says only what it always said.
        boxen.clear();
        anmelden(t);
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen.first().second, QStringLiteral("Anmeldung fehlgeschlagen"));
    }

    void auftragsfeld()
    {
        frmDurchgang t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.txtPasswort->setText(QStringLiteral("1001"));
        t.cmdLogin_Click();
        t.cmdTaetigkeit_Click(3);
        QVERIFY(!t.txtZusatz1->isHidden());
        QCOMPARE(t.lblZusatz1->text(), QStringLiteral("Auftragsnummer"));
        QVERIFY(!t.cmdSave->isEnabled());
        // Enter in the empty order field does not save.
        QTest::keyClick(t.txtZusatz1, Qt::Key_Return);
        QCOMPARE(t.lblMitarbeiter->text(), QStringLiteral("Müller, Stefan"));
        QVERIFY(meldungen.isEmpty());
        // The extra fields hold what their columns hold.
        QCOMPARE(t.txtZusatz1->maxLength(), 50);
        QCOMPARE(t.txtZusatz2->maxLength(), 50);
        QTest::keyClicks(t.txtZusatz1, QStringLiteral("4711"));
        QVERIFY(t.cmdSave->isEnabled());
        // Choosing "Kommt" hides the field; the number stays.
        t.cmdTaetigkeit_Click(1);
        QVERIFY(t.txtZusatz1->isHidden());
        QVERIFY(t.cmdSave->isEnabled());
        QCOMPARE(t.txtZusatz1->text(), QStringLiteral("4711"));

        // Cancel mode by barcode.
        t.EingabeBuffer = QStringLiteral("A04");
        t.ParseEingabe();
        QCOMPARE(t.lblNeueTaetigkeit->text(), QStringLiteral("'Auftrag komplett' stornieren"));
        QCOMPARE(t.lblZusatz1->text(), QStringLiteral("Auftragsnr."));
        QVERIFY(!t.txtZusatz1->isHidden());
        QVERIFY(!t.cmdSave->isEnabled());
        QCOMPARE(t.Dienst().SaveMode, 9);
        // Nothing to cancel: the warning, the number selected for the next scan.
        t.doSave();
        QCOMPARE(meldungen, QStringList{"Für den Auftrag '4711' wurde keine 'Auftrag komplett'-Stempelung gefunden."});
        QCOMPARE(t.txtZusatz1->selectedText(), QStringLiteral("4711"));
        t.close();
    }

    // "Müller, Stefan" chose "Auftragsarbeit" and perhaps first typed an order number
    // by hand and Enter: 100240, already booked "Auftrag komplett", is refused with
    // the number selected. Then keys reach an extra field: a badge at a scanner's
    // pace, ended by the scanner's Enter, logs its holder in as the hidden input box
    // would (Müller logged out first) and saves nothing; the field keeps nothing of
    // it. An order number, typed by hand or scanned, and Enter save as always; so
    // does a number beginning with "P" typed by hand.
    void zusatzfeldEingabe_data()
    {
        QTest::addColumn<int>("feld");             // 1 order field, 2 the second field
        QTest::addColumn<QString>("vorher");       // typed by hand with Enter first
        QTest::addColumn<QString>("eingabe");      // then these keys and Enter
        QTest::addColumn<int>("abstandMs");        // between two keys
        QTest::addColumn<QString>("angemeldet");   // who is logged in afterwards
        QTest::addColumn<QString>("gespeichert");  // the order number saved for Müller, "" none
        QTest::addColumn<QString>("meldung");      // shown after the keys, "" none
        const int scanner = 8, hand = 180;
        QTest::newRow("Ausweis nach 'Auftrag komplett'")
            << 1 << "100240" << "P1003" << scanner << "Becker, Lukas" << "" << "";
        QTest::newRow("Ausweis ins leere Auftragsfeld") << 1 << "" << "P1003" << scanner << "Becker, Lukas" << "" << "";
        QTest::newRow("Ausweis ins zweite Feld") << 2 << "" << "P1003" << scanner << "Becker, Lukas" << "" << "";
        QTest::newRow("fremder Ausweis nach 'Auftrag komplett'")
            << 1 << "100240" << "P9999" << scanner << "" << "" << "Anmeldung fehlgeschlagen";
        QTest::newRow("Auftragsnummer von Hand") << 1 << "" << "4711" << hand << "" << "4711" << "";
        QTest::newRow("von Hand, mit P beginnend") << 1 << "" << "P1003" << hand << "" << "P1003" << "";
        QTest::newRow("Auftragsnummer gescannt") << 1 << "" << "123456" << scanner << "" << "123456" << "";
        QTest::newRow("nach 'Auftrag komplett' neu getippt") << 1 << "100240" << "100241" << hand << "" << "100241" << "";
    }
    void zusatzfeldEingabe()
    {
        QFETCH(int, feld);
        QFETCH(QString, vorher);
        QFETCH(QString, eingabe);
        QFETCH(int, abstandMs);
        QFETCH(QString, angemeldet);
        QFETCH(QString, gespeichert);
        QFETCH(QString, meldung);
        const int ma = Fixture::Demo::Mechaniker1;
        // Another mechanic finished order 100240 last week.
        const QDate woche = kTag.addDays(-7);
        QVERIFY(Arbeit(fx->db(), 1, Fixture::Demo::Mechaniker2, At(9, 0, 0, woche), At(9, 0, 0, woche),
                       "Auftrag komplett", 0, 0, 0, "100240", woche));
        if (feld == 2)
            QVERIFY(fx->db().Execute(QStringLiteral("update Taetigkeiten set Zusatz2='Kennzeichen' where DisplayNumber=3")));
        frmMain m;
        frmDurchgang *t = zeigeTerminal(m);
        QVERIFY(t);
        anmelden(t);
        QTest::mouseClick(t->cmdTaetigkeit[3], Qt::LeftButton);
        QCOMPARE(t->lblNeueTaetigkeit->text(), QStringLiteral("Auftragsarbeit"));
        QLineEdit *zusatz = feld == 1 ? t->txtZusatz1 : t->txtZusatz2;
        QVERIFY(!zusatz->isHidden());
        tastenMs += 5000;
        if (!vorher.isEmpty()) {
            tippe(t->txtZusatz1, vorher, 180);
            QCOMPARE(meldungen, QStringList{"Der Auftrag, den Sie stempeln wollen, wurde bereits als 'Auftrag komplett' "
                                            "gestempelt. Eine weitere Stempelung ist zu diesem Auftrag nicht möglich."});
            QCOMPARE(modAllgemein::AktuellerBenutzerID, ma);
            QCOMPARE(t->txtZusatz1->selectedText(), vorher);
            meldungen.clear();
            tastenMs += 5000;   // the message closed, the next one at the terminal
        }
        const QString feldVorher = zusatz->text();

        tippe(zusatz, eingabe, abstandMs);
        QCoreApplication::processEvents();
        QCOMPARE(meldungen, meldung.isEmpty() ? QStringList() : QStringList{meldung});
        QCOMPARE(t->lblMitarbeiter->text(), angemeldet);
        QStringList auftraege;
        for (const ArbeitRow &r : Arbeiten(fx->db(), ma))
            auftraege << r.Zusatz1.toString();
        QCOMPARE(auftraege, gespeichert.isEmpty() ? QStringList() : QStringList{gespeichert});
        if (angemeldet.isEmpty()) {
            QCOMPARE(modAllgemein::AktuellerBenutzerID, 0);
        } else {
            QCOMPARE(modAllgemein::AktuellerBenutzerID, Fixture::Demo::Mechaniker3);
            QCOMPARE(t->lblNeueTaetigkeit->text(), QString());
        }
        // A badge that logged nobody in leaves the field as it was before it.
        if (gespeichert.isEmpty() && angemeldet.isEmpty())
            QCOMPARE(zusatz->text(), feldVorher);
        QVERIFY2(!gespeichert.isEmpty() || !zusatz->text().contains(eingabe), qPrintable(zusatz->text()));
        QCOMPARE(Zaehle(fx->db(), "select count(*) from QD_Arbeiten"), 1 + auftraege.size());
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
    }

    // An action saved in slot 7 through the main frame's "Aktionen verwalten"
    // reaches the open terminal at once: caption, enabled state by the rules of
    // the employee logged in there, and the barcode "A77".
    void neueAktionAmTerminal()
    {
        frmMain m;
        frmDurchgang *t = zeigeTerminal(m);
        QVERIFY(t);
        QCOMPARE(t->cmdTaetigkeit[7]->text(), QStringLiteral(" (7)"));   // the empty slot
        QVERIFY(!t->cmdTaetigkeit[7]->isEnabled());
        anmelden(t);
        QCOMPARE(modAllgemein::AktuellerBenutzerID, Fixture::Demo::Mechaniker1);

        m.mnuTaetigkeitenErfassen->trigger();
        auto *editor = qobject_cast<frmTaetigkeitenErfassen *>(m.FindFenster(QStringLiteral("frmTaetigkeitenErfassen")));
        QVERIFY(editor);
        QTreeWidgetItem *slot7 = editor->lvListe->topLevelItem(6);
        editor->lvListe->setCurrentItem(slot7);
        slot7->setSelected(true);
        editor->txtBez->setText(QStringLiteral("Probefahrt"));
        editor->cmdSave->click();
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));

        QCOMPARE(t->cmdTaetigkeit[7]->text(), QStringLiteral("Probefahrt (7)"));
        QVERIFY(t->Dienst().ButtonEnabled[7]);   // a work action, allowed before the shift
        QCOMPARE(t->cmdTaetigkeit[7]->isEnabled(), t->Dienst().ButtonEnabled[7]);
        QCOMPARE(t->cmdTaetigkeit[1]->isEnabled(), t->Dienst().ButtonEnabled[1]);
        QCOMPARE(t->cmdTaetigkeit[2]->isEnabled(), t->Dienst().ButtonEnabled[2]);   // "Geht" before "Kommt"

        // The action barcode chooses it and, without extra fields, saves it.
        t->EingabeBuffer = QStringLiteral("A77");
        t->ParseEingabe();
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        Recordset rs;
        QVERIFY(fx->db().GetQueryRecordset(QStringLiteral("select Taetigkeit from QD_Arbeiten where MitarbeiterID=%1")
                                               .arg(Fixture::Demo::Mechaniker1),
                                           rs));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.valueAt(0, QStringLiteral("Taetigkeit")).toString(), QStringLiteral("Probefahrt"));
    }

    void hauptfensterSchliessen()
    {
        RecordingDMS dms;
        ObjDMS = &dms;
        {
            frmMain m;
            frmDurchgang *t = zeigeTerminal(m);
            QVERIFY(t);
            anmelden(t);
            QCOMPARE(modAllgemein::AktuellerBenutzerID, Fixture::Demo::Mechaniker1);
            dms.befehle.clear();
            m.close();
            QCoreApplication::processEvents();
            QCOMPARE(modAllgemein::AktuellerBenutzerID, 0);
        }
        ObjDMS = nullptr;
        QVERIFY(dms.befehle.contains(QStringLiteral("Durchgang_Logout")));
        QVERIFY(dms.befehle.contains(QStringLiteral("Durchgang_Unload")));
        QVERIFY(dms.befehle.indexOf(QStringLiteral("Durchgang_Logout"))
                < dms.befehle.indexOf(QStringLiteral("Durchgang_Unload")));
    }
};

QTEST_MAIN(tst_DurchgangFenster)
#include "tst_durchgang_fenster.moc"
