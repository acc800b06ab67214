// The terminal in the main frame on a real X server with a window manager, where
// the focus is what a mechanic leaves behind: a badge scanned while the focus stands
// on any button of the terminal or in its password field logs its holder in, the
// scanner's closing Enter pressing no button; after a refused login (its real
// message box closed with Enter) the focus is in the password field; keys typed by
// hand on a focused button keep their meaning.

#include "Buchungen.h"
#include "Darstellung.h"
#include "EchteMeldungsboxen.h"
#include "FixtureDb.h"
#include "Meldungsboxen.h"
#include "TerminalImHauptfenster.h"
#include "TerminalTestdaten.h"
#include "frmDurchgang.h"
#include "frmMain.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace TT;

class tst_TerminalFokusXvfb : public QObject {
    Q_OBJECT

    TerminalImHauptfenster u;
    std::unique_ptr<FixtureDb> &fx = u.fx;
    QStringList &meldungen = u.meldungen;
    qint64 &tastenMs = u.tastenMs;

    // Keys at the key clock's pace (a scanner types a few ms apart), then Enter,
    // each to the widget that has the focus when it comes.
    void tippe(const QString &text, int abstandMs)
    {
        for (const QChar c : text) {
            tastenMs += abstandMs;
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        tastenMs += abstandMs;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    static void warteAufParser(frmDurchgang *t)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!t->tmrEingabe->isActive() && t->EingabeBuffer.isEmpty(), 20000);
    }
    static int buchungen(clsData &db)
    {
        return Zaehle(db, "select count(*) from QD_Arbeiten") + Zaehle(db, "select count(*) from QD_Anwesenheiten") * 100;
    }
    // The main frame shown and active, with its terminal; Müller's shift open since
    // 07:00, so that "Geht" and the work actions are his.
    frmDurchgang *terminal(frmMain &m)
    {
        if (!Anwesenheit(fx->db(), 1, Fixture::Demo::Mechaniker1, At(7, 0), QDateTime()))
            return nullptr;
        m.resize(1200, 900);
        m.show();
        m.activateWindow();
        if (!QTest::qWaitForWindowActive(&m, 30000))
            return nullptr;
        m.ShowDurchgang();
        auto *t = qobject_cast<frmDurchgang *>(m.FindFenster(QStringLiteral("frmDurchgang")));
        if (!t || !QTest::qWaitFor([t] { return t->txtPasswort->hasFocus(); }, 20000))
            return nullptr;
        return t;
    }
    static void anmelden(frmDurchgang *t) { TerminalImHauptfenster::Anmelden(t); }

private slots:
    void initTestCase() { u.Einrichten(); }
    void cleanupTestCase() { u.Aufraeumen(); }
    void init() { QVERIFY2(u.Vorbereiten(), qPrintable(u.fehler)); }
    void cleanup()
    {
        u.Nachbereiten();
    }

    // Becker's badge where the focus stands: on "Anmelden" touched with an empty or
    // a wrong password (the box closed, the focus in the password field), on a button
    // touched and left without a press (nobody logged in, or Müller logged in, after
    // "Geht" on "Speichern"), and in the password field holding two typed characters.
    // Becker is logged in, nothing is chosen or written for Müller.
    void ausweisAmFokus_data()
    {
        QTest::addColumn<QString>("vorher");    // "leer" / "falsch": "Anmelden" touched; "Müller": he is logged in
        QTest::addColumn<QString>("fokus");     // where the focus stands when the badge comes
        QTest::addColumn<QString>("meldung");   // the refusal before the badge, "" none
        QTest::newRow("Anmelden ohne Kennwort")
            << "leer" << "txtPasswort" << "Bitte geben Sie Ihr Mitarbeiterkennwort ein.";
        QTest::newRow("Anmelden mit falschem Kennwort") << "falsch" << "txtPasswort" << "Anmeldung fehlgeschlagen";
        QTest::newRow("an Anmelden") << "" << "cmdLogin" << "";
        QTest::newRow("Kennwortfeld mit getippten Zeichen") << "" << "txtPasswort" << "";
        QTest::newRow("an Abmelden") << "Müller" << "cmdLogout" << "";
        QTest::newRow("an Geht") << "Müller" << "cmdTaetigkeit(2)" << "";
        QTest::newRow("an Auftragsarbeit") << "Müller" << "cmdTaetigkeit(3)" << "";
        QTest::newRow("an Speichern nach Geht") << "Müller" << "cmdSave" << "";
    }
    void ausweisAmFokus()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, fokus);
        QFETCH(QString, meldung);
        frmMain m;
        frmDurchgang *t = terminal(m);
        QVERIFY(t);
        auto *ziel = t->findChild<QWidget *>(fokus);
        QVERIFY(ziel);
        if (vorher == QLatin1String("leer") || vorher == QLatin1String("falsch")) {
            EchteMeldungsboxen boxen;
            if (vorher == QLatin1String("falsch"))
                QTest::keyClicks(t->txtPasswort, QStringLiteral("9999"));
            QTest::mouseClick(t->cmdLogin, Qt::LeftButton);
            QCOMPARE(boxen.texte, QStringList{meldung});
            // The box gave the focus back; the password field has it.
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), ziel, 20000);
        } else {
            if (vorher == QStringLiteral("Müller")) {
                anmelden(t);
                QCOMPARE(modAllgemein::AktuellerBenutzerID, Fixture::Demo::Mechaniker1);
                QCOMPARE(QApplication::focusWidget(), t->txtGewAktion);
                if (fokus == QLatin1String("cmdSave")) {
                    QTest::mouseClick(t->cmdTaetigkeit[2], Qt::LeftButton);
                    QCOMPARE(t->lblNeueTaetigkeit->text(), QStringLiteral("Geht"));
                }
            }
            if (fokus == QLatin1String("txtPasswort")) {
                tastenMs += 5000;
                for (const char c : {'1', '2'}) {
                    tastenMs += 400;
                    QTest::keyClick(t->txtPasswort, c);
                }
            } else if (QApplication::focusWidget() != ziel) {
                // A touch that slid off the button: the focus on it, nothing pressed.
                QTest::mousePress(ziel, Qt::LeftButton);
                QTest::mouseRelease(ziel, Qt::LeftButton, {}, QPoint(-5, -5));
            }
            QCOMPARE(QApplication::focusWidget(), ziel);
        }
        const int vorherGebucht = buchungen(fx->db());
        const QString gewaehlt = t->lblNeueTaetigkeit->text();
        meldungen.clear();

        tastenMs += 5000;
        tippe(QStringLiteral("P1003"), 8);
        warteAufParser(t);
        QCOMPARE(meldungen, QStringList());
        QCOMPARE(modAllgemein::AktuellerBenutzerID, Fixture::Demo::Mechaniker3);
        QCOMPARE(t->lblMitarbeiter->text(), QStringLiteral("Becker, Lukas"));
        QCOMPARE(t->txtPasswort->text(), QStringLiteral("P1003"));
        QCOMPARE(t->lblNeueTaetigkeit->text(), QString());
        QCOMPARE(gewaehlt, fokus == QLatin1String("cmdSave") ? QStringLiteral("Geht") : QString());
        QCOMPARE(buchungen(fx->db()), vorherGebucht);
        QCOMPARE(QApplication::focusWidget(), t->txtGewAktion);
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
    }

    // Keys typed by hand on a focused button: Enter or Space presses it ("Anmelden"
    // with a typed password logs Müller in, an action button chooses its action,
    // "Abmelden" logs out), a digit or a function key chooses the button of that
    // number as in the hidden input box.
    void handAmKnopf_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("angemeldet");     // the employee logged in afterwards
        QTest::addColumn<QString>("gewaehlt");   // the action chosen afterwards
        const int mueller = Fixture::Demo::Mechaniker1;
        QTest::newRow("Enter auf Anmelden") << "cmdLogin" << int(Qt::Key_Return) << mueller << "";
        QTest::newRow("Enter auf Geht") << "cmdTaetigkeit(2)" << int(Qt::Key_Return) << mueller << "Geht";
        QTest::newRow("Leertaste auf Geht") << "cmdTaetigkeit(2)" << int(Qt::Key_Space) << mueller << "Geht";
        QTest::newRow("Ziffer 3 auf Geht") << "cmdTaetigkeit(2)" << int(Qt::Key_3) << mueller << "Auftragsarbeit";
        QTest::newRow("F6 auf Geht") << "cmdTaetigkeit(2)" << int(Qt::Key_F6) << mueller << "Leerlauf";
        QTest::newRow("Enter auf Abmelden") << "cmdLogout" << int(Qt::Key_Return) << 0 << "";
    }
    void handAmKnopf()
    {
        QFETCH(QString, knopf);
        QFETCH(int, taste);
        QFETCH(int, angemeldet);
        QFETCH(QString, gewaehlt);
        frmMain m;
        frmDurchgang *t = terminal(m);
        QVERIFY(t);
        if (knopf == QLatin1String("cmdLogin"))
            QTest::keyClicks(t->txtPasswort, QStringLiteral("1001"));
        else
            anmelden(t);
        auto *ziel = t->findChild<QPushButton *>(knopf);
        QVERIFY(ziel && ziel->isEnabled());
        ziel->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), ziel);

        QTest::keyClick(ziel, Qt::Key(taste));
        warteAufParser(t);
        QCOMPARE(meldungen, QStringList());
        QCOMPARE(modAllgemein::AktuellerBenutzerID, angemeldet);
        QCOMPARE(t->lblNeueTaetigkeit->text(), gewaehlt);
        QCOMPARE(Zaehle(fx->db(), "select count(*) from QD_Arbeiten"), 0);
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
    }
};

QTEST_MAIN(tst_TerminalFokusXvfb)
#include "tst_terminal_fokus_xvfb.moc"
