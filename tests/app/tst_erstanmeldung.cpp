// The first login on a database without employee records: when start-up asks for
// the first-run administrator password, how a password typed twice is stored
// (hashed, never in the clear) or refused (nothing stored), that the terminal
// then accepts it, and the question's dialog with its messages.

#include "Erstanmeldung.h"
#include "FixtureDb.h"
#include "Secrets.h"
#include "clsDurchgang.h"
#include "frmAdminKennwort.h"
#include "modMeldungen.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
const QString kLeer = QStringLiteral("Bitte geben Sie ein Kennwort ein.");
const QString kUngleich =
    QStringLiteral("Die beiden Eingaben stimmen nicht überein. Bitte geben Sie das Kennwort zweimal gleich ein.");
} // namespace

class tst_erstanmeldung : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureDb> fx;
    QStringList boxen;

    QString adminKennwort() const
    {
        return modAllgemein::GetIniWert(fx->iniFile(), QStringLiteral("Allgemein"), QStringLiteral("AdminKennwort"),
                                        QString());
    }
    QByteArray iniText() const
    {
        QFile f(fx->iniFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The terminal's login with the typed text, as the window runs it.
    clsDurchgang::Anmeldung terminal(const QString &getippt)
    {
        clsDurchgang t;
        if (!t.CreateButtonListe())
            return clsDurchgang::Anmeldung::KeinKennwort;
        return t.Login(getippt);
    }

private slots:
    void init()
    {
        // A scheduling database with no employees, set up by the program: an
        // empty MitarbeiterQD, no first-run administrator password.
        fx = std::make_unique<FixtureDb>(Fixture::Mode::Bare);
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        boxen.clear();
        modMeldungen::SetMsgBoxHandler([this](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
            boxen << text;
            return int(QMessageBox::Ok);
        });
    }
    void cleanup()
    {
        modMeldungen::SetMsgBoxHandler({});
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
        fx.reset();
    }

    void frageNoetig_data()
    {
        QTest::addColumn<QString>("gesetzt");
        QTest::addColumn<bool>("mitarbeiter");
        QTest::addColumn<bool>("frage");
        QTest::newRow("keine Mitarbeiter, kein Kennwort") << QString() << false << true;
        QTest::newRow("Kennwort von Hand gesetzt") << "erststart" << false << false;
        QTest::newRow("Kennwort gehasht gesetzt") << "<hash>" << false << false;
        QTest::newRow("Mitarbeiter erfasst") << QString() << true << false;
        QTest::newRow("Mitarbeiter erfasst, Kennwort gesetzt") << "erststart" << true << false;
    }
    void frageNoetig()
    {
        QFETCH(QString, gesetzt);
        QFETCH(bool, mitarbeiter);
        QFETCH(bool, frage);
        if (gesetzt == QLatin1String("<hash>"))
            gesetzt = Secrets::Hash(QStringLiteral("erststart"));
        if (!gesetzt.isEmpty())
            modAllgemein::SetIniWert(fx->iniFile(), QStringLiteral("Allgemein"), QStringLiteral("AdminKennwort"),
                                     gesetzt);
        if (mitarbeiter)
            QVERIFY(fx->db().InsertRow(QStringLiteral("MitarbeiterQD"),
                                       {{"MitarbeiterID", 1}, {"Kennwort", QStringLiteral("1001")},
                                        {"Rechte", QStringLiteral("111")}, {"Leistungsindex", 100}}));
        QCOMPARE(Erstanmeldung::FrageNoetig(), frage);
    }

    void festlegen_data()
    {
        QTest::addColumn<QString>("kennwort");
        QTest::addColumn<QString>("wiederholung");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("gleich") << "Werkstatt1" << "Werkstatt1" << QString();
        QTest::newRow("mit Leerzeichen") << " Werk statt " << " Werk statt " << QString();
        QTest::newRow("beide leer") << QString() << QString() << kLeer;
        QTest::newRow("nur die Wiederholung") << QString() << "Werkstatt1" << kLeer;
        QTest::newRow("ungleich") << "Werkstatt1" << "Werkstatt2" << kUngleich;
        QTest::newRow("Wiederholung leer") << "Werkstatt1" << QString() << kUngleich;
        QTest::newRow("Groß- und Kleinschreibung") << "werkstatt" << "Werkstatt" << kUngleich;
    }
    void festlegen()
    {
        QFETCH(QString, kennwort);
        QFETCH(QString, wiederholung);
        QFETCH(QString, meldung);
        const Erstanmeldung::Ergebnis e = Erstanmeldung::Festlegen(kennwort, wiederholung);
        QCOMPARE(e.meldung, meldung);
        QCOMPARE(e.gespeichert, meldung.isEmpty());
        if (!e.gespeichert) {
            // Nothing stored: the question comes again, the terminal refuses.
            QCOMPARE(adminKennwort(), QString());
            QVERIFY(Erstanmeldung::FrageNoetig());
            if (!kennwort.isEmpty())
                QCOMPARE(terminal(kennwort), clsDurchgang::Anmeldung::Fehlgeschlagen);
            return;
        }
        // Stored as a one-way hash in the key the terminal reads, never in the clear.
        const QString gespeichert = adminKennwort();
        QVERIFY2(gespeichert.startsWith(QStringLiteral("QDHASH1:$argon2id$")), qPrintable(gespeichert));
        QVERIFY(!iniText().contains(kennwort.trimmed().toUtf8()));
        QVERIFY(!Erstanmeldung::FrageNoetig());
        // The terminal accepts exactly that password as the first-run administrator.
        QCOMPARE(terminal(kennwort), clsDurchgang::Anmeldung::Administrator);
        QCOMPARE(terminal(kennwort.toUpper()), clsDurchgang::Anmeldung::Fehlgeschlagen);
        QCOMPARE(terminal(gespeichert), clsDurchgang::Anmeldung::Fehlgeschlagen);
        QCOMPARE(modAllgemein::AktuellerBenutzerID, 0);
    }

    void dialog()
    {
        frmAdminKennwort dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Erste Anmeldung"));
        QCOMPARE(dlg.txtKennwort->echoMode(), QLineEdit::Password);
        QCOMPARE(dlg.txtWiederholung->echoMode(), QLineEdit::Password);

        // Empty, then two different entries: refused with its message, both fields
        // emptied for a new try, nothing stored, the question stays.
        dlg.cmdOK->click();
        QCOMPARE(boxen, QStringList{kLeer});
        QTest::keyClicks(dlg.txtKennwort, QStringLiteral("Werkstatt1"));
        QTest::keyClicks(dlg.txtWiederholung, QStringLiteral("Werkstatt2"));
        dlg.cmdOK->click();
        QCOMPARE(boxen, (QStringList{kLeer, kUngleich}));
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.txtKennwort->text(), QString());
        QCOMPARE(dlg.txtWiederholung->text(), QString());
        QCOMPARE(adminKennwort(), QString());

        // The same twice, confirmed by Enter: stored, the dialog accepted.
        QTest::keyClicks(dlg.txtKennwort, QStringLiteral("Werkstatt1"));
        QTest::keyClicks(dlg.txtWiederholung, QStringLiteral("Werkstatt1"));
        QTest::keyClick(dlg.txtWiederholung, Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(boxen.size(), 2);
        QVERIFY(Secrets::Matches(adminKennwort(), QStringLiteral("Werkstatt1")));
    }

    void dialogAbbrechen()
    {
        frmAdminKennwort dlg;
        dlg.show();
        QTest::keyClicks(dlg.txtKennwort, QStringLiteral("Werkstatt1"));
        QTest::keyClicks(dlg.txtWiederholung, QStringLiteral("Werkstatt1"));
        dlg.cmdAbbrechen->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(boxen.isEmpty());
        QCOMPARE(adminKennwort(), QString());
        QVERIFY(Erstanmeldung::FrageNoetig());
    }
};

QTEST_MAIN(tst_erstanmeldung)
#include "tst_erstanmeldung.moc"
