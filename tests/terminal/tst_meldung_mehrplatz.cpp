// A save fails inside its write transaction and its message waits for a person;
// meanwhile a terminal on another workstation (a process of its own) clocks an
// employee. The message comes only after the rollback, so the other terminal saves
// at once and the failed save leaves nothing behind.

#include "AusfallService.h"
#include "Buchungen.h"
#include "FixtureDb.h"
#include "Schreibsperre.h"
#include "Startobjekte.h"
#include "Tagesjournal.h"
#include "TerminalTestdaten.h"
#include "Wochenarbeitszeiten.h"
#include "clsDurchgang.h"

#include <QProcess>
#include <QtTest>

namespace {
const int MA = Fixture::Demo::Mechaniker1;           // fails to save, password "1001"
// The final checks count the peer's shift on the day before kTag and MA's rows on kTag, so the two
// workstations' rows never mix in a count.
const QDate kTag(2024, 3, 6);                          // the other terminal clocks 05.03.2024
// The triggers raise this text, and the single message must contain it.
const QString kAbbruch = QStringLiteral("Schreiben abgewiesen");

// What the person in front of the failing workstation saw, and what the other
// workstation managed while the message was on screen.
struct Zeuge {
    QStringList texte;
    bool frei = false;                 // another program could begin writing without waiting
    // Stays -1 until the peer has run. It is also -1 when the peer did not exit normally, for
    // instance after being killed.
    int peerExit = -1;
    QString peerFehler;
    QString ordner;

    // Runs from the error or warning handler while the failing save waits on its message. On the
    // first message only, it records whether another program can write to the file and runs a
    // whole peer terminal to its end before returning. Later messages are only collected, and the
    // test demands exactly one.
    void meldung(const QString &text, const QString &datei)
    {
        texte << text;
        if (texte.size() > 1)
            return;
        frei = AndererKannSchreiben(datei);
        QProcess peer;
        peer.start(QStringLiteral(TERMINAL_PEER_EXE), {ordner, QStringLiteral("1002"), QStringLiteral("5")});
        // If the peer has not finished after 90 s it is killed, so peerExit becomes -1 and the
        // test fails with the peer's stderr.
        if (!peer.waitForFinished(90000)) {
            peer.kill();
            peer.waitForFinished();
        }
        peerExit = peer.exitStatus() == QProcess::NormalExit ? peer.exitCode() : -1;
        peerFehler = QString::fromUtf8(peer.readAllStandardError());
    }
};

// Refuses every new or changed attendance of MA, as a database error would.
bool AnwesenheitAbweisen(clsData &db)
{
    // Both triggers share this body. raise(abort) makes the insert or update fail with kAbbruch as
    // the error text. Because the trigger tests new.MitarbeiterID, only MA's rows are refused, and
    // the peer's employee still saves.
    const QString rumpf = QStringLiteral(" on QD_Anwesenheiten when new.MitarbeiterID=%1 begin select "
                                         "raise(abort, '%2'); end")
                              .arg(MA)
                              .arg(kAbbruch);
    // Returns false if either trigger cannot be created.
    return db.Execute(QStringLiteral("create trigger nein_neu before insert") + rumpf)
        && db.Execute(QStringLiteral("create trigger nein_alt before update") + rumpf);
}
} // namespace

class tst_MeldungMehrplatz : public QObject {
    Q_OBJECT

private slots:
    // Every row books at 07:00 on kTag, so MA's attempted shift falls on kTag. cleanup restores
    // the real clock.
    void init() { Buchungen::SetUhr([] { return QDateTime(kTag, QTime(7, 0)); }); }
    void cleanup() { Buchungen::SetUhr({}); }

    // "fall" selects which save path fails. "text" is a piece the single message must contain.
    void andererArbeitsplatzBuchtWaehrendDerMeldung_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("text");
        QTest::newRow("terminal: clocking in fails") << "terminal" << kAbbruch;
        QTest::newRow("terminal: closed shift without hours") << "fehler94"
                                                              << "Fehler 94 - Unzulässige Verwendung von Null";
        QTest::newRow("journal: new shift fails") << "journal" << kAbbruch;
        QTest::newRow("absence: changed absence deleted meanwhile") << "abwesenheit" << "Fehler 3021 - ";
        QTest::newRow("week model: changed model deleted meanwhile") << "wochenmodell" << "Fehler 3021 - ";
        QTest::newRow("employee: save fails") << "mitarbeiter" << kAbbruch;
    }

    void andererArbeitsplatzBuchtWaehrendDerMeldung()
    {
        QFETCH(QString, fall);
        QFETCH(QString, text);
        FixtureDb fx;
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        clsData &db = fx.db();
        Startobjekte objekte(true);
        // Counted before and after: an unchanged count shows the failed save logged no flex-time
        // move for MA.
        const QString protokollMA = QStringLiteral("select count(*) from FlexzeitProtokoll where MitarbeiterID=%1").arg(MA);
        const int vorherProtokoll = TT::Zaehle(db, protokollMA);

        Zeuge zeuge;
        zeuge.ordner = fx.folder();
        const QString datei = db.Datenbank();
        // Routes messages to the witness. The scope guard restores the previous handler even when
        // a QVERIFY returns early.
        const auto alt = modAllgemein::SetFehlerHandler(
            [&](const QString &, const QString &t) { zeuge.meldung(t, datei); });
        const auto zurueck = qScopeGuard([&] { modAllgemein::SetFehlerHandler(alt); });
        db.CloseDriverConnection();

        bool gescheitert = false;
        if (fall == "terminal" || fall == "fehler94") {
            if (fall == "terminal") {
                QVERIFY(AnwesenheitAbweisen(db));
            } else {
                // A closed shift of the day whose hours were never written.
                QVERIFY(db.InsertRow(QStringLiteral("QD_Anwesenheiten"),
                                     {{QStringLiteral("LfdNr"), 90001},
                                      {QStringLiteral("MitarbeiterID"), MA},
                                      {QStringLiteral("Datum"), kTag},
                                      {QStringLiteral("Von"), QDateTime(kTag, QTime(6, 0))},
                                      {QStringLiteral("Bis"), QDateTime(kTag, QTime(6, 30))},
                                      {QStringLiteral("Status"), 0}}));
            }
            clsDurchgang t;
            // Warnings from the terminal go to the same witness, so a message counts toward the
            // single one whether it comes as a warning or as an error.
            t.SetWarnungHandler([&](const QString &w) { zeuge.meldung(w, datei); });
            QVERIFY(t.CreateButtonListe());
            QCOMPARE(t.Login(QStringLiteral("1001")), clsDurchgang::Anmeldung::Angemeldet);
            QVERIFY(t.KommtAllowed);
            QVERIFY(t.TaetigkeitWaehlen(1));
            gescheitert = !t.doSave();
        } else if (fall == "journal") {
            QVERIFY(AnwesenheitAbweisen(db));
            Tagesjournal::Speichern s;
            QVector<Tagesjournal::Aktion> aktionen;
            QVERIFY(Tagesjournal::LadeAktionen(aktionen));
            s.SetAktionen(aktionen);
            s.SetMeldung([&](const QString &w) { zeuge.meldung(w, datei); });
            Tagesjournal::Eingabe e;
            e.MitarbeiterID = MA;
            e.DatumText = kTag.toString(QStringLiteral("dd.MM.yyyy"));
            e.AktionGewaehlt = true;
            // The row of the "journal" case enters a whole day by hand, 07:00 to 15:00. The
            // attendance trigger refuses it, so Ausfuehren must report Fehler.
            e.AktionNr = -1;
            e.AktionText = QStringLiteral("Kommt und Geht");
            e.ZeitVon = QStringLiteral("07:00");
            e.ZeitBis = QStringLiteral("15:00");
            e.Bemerkung = QStringLiteral("Stempelung vergessen");
            e.BenutzerName = QStringLiteral("Hoffmann, Klaus");
            e.BenutzerID = Fixture::Demo::Werkstattmeister;
            gescheitert = s.Ausfuehren(e) == Tagesjournal::Ergebnis::Fehler;
        } else if (fall == "abwesenheit") {
            // The window still shows an absence that another window has deleted.
            AusfallEingabe e;
            e.Art = AusfallEingabe::Tage;
            e.MitarbeiterID = MA;
            e.MitarbeiterGewaehlt = true;
            // Zaehle here reads the single value of the query, the ID of the 'Urlaub' reason.
            e.GrundID = TT::Zaehle(db, QStringLiteral("select GrundID from AusfallGruende where Bez='Urlaub'"));
            QVERIFY(e.GrundID > 0);
            e.Grund = QStringLiteral("Urlaub");
            e.Von = QStringLiteral("02.09.2030");
            e.Bis = QStringLiteral("06.09.2030");
            // One past the highest LfdNr, so the absence being saved is not in the table and the
            // expected status is NichtGefunden.
            e.LfdNr = 1 + TT::Zaehle(db, QStringLiteral("select max(LfdNr) from AusfallzeitenQD"));
            AusfallService service;
            const AusfallErgebnis r = service.Speichern(e, kTag, QDateTime(kTag, QTime(7, 0)), Fixture::Demo::Administrator);
            gescheitert = r.status == AusfallErgebnis::NichtGefunden;
        } else if (fall == "wochenmodell") {
            WochenarbeitszeitService service(db);
            WazEingabe e;
            e.Bezeichnung = QStringLiteral("Normalwoche");
            e.GVon = QStringLiteral("01.01.2024");
            // One past the highest WazID, so the week model being changed does not exist and
            // Speichern must report Fehler.
            int key = 1 + TT::Zaehle(db, QStringLiteral("select max(WazID) from Wochenarbeitszeiten"));
            QString meldung;
            gescheitert = service.Speichern(e, key, meldung) == WochenarbeitszeitService::Ergebnis::Fehler;
        } else if (fall == "mitarbeiter") {
            // Refuses every update of Mitarbeiter, so SaveMitarbeiter fails.
            QVERIFY(db.Execute(QStringLiteral("create trigger nein before update on Mitarbeiter begin select "
                                              "raise(abort, '%1'); end")
                                   .arg(kAbbruch)));
            QVERIFY(ObjMitarbeiter->GetMitarbeiter(MA));
            ObjMitarbeiter->setNachname(QStringLiteral("Müller-Lang"));
            gescheitert = !ObjMitarbeiter->SaveMitarbeiter();
        }

        // Each case must have failed, shown exactly one message containing the expected text, and
        // left the file free for writing while the message was pending. The peer must have exited
        // with 0, and no messages may still be held afterwards.
        QVERIFY(gescheitert);
        QCOMPARE(zeuge.texte.size(), 1);
        QVERIFY2(zeuge.texte.at(0).contains(text), qPrintable(zeuge.texte.at(0)));
        QVERIFY2(zeuge.frei, "the database was held for writing while the message was on screen");
        QVERIFY2(zeuge.peerExit == 0, qPrintable(zeuge.peerFehler));
        QVERIFY(!modAllgemein::MeldungenWerdenGehalten());

        // The other terminal's cycle is there, one closed shift; the failed save wrote
        // nothing, and the account of its employee did not move.
        QCOMPARE(TT::Zaehle(db, QStringLiteral("select count(*) from QD_Anwesenheiten where MitarbeiterID=%1 and Datum=%2 "
                                               "and not Bis is null")
                                    .arg(Fixture::Demo::Mechaniker2)
                                    .arg(db.GetSQLDatum(kTag.addDays(-1)))),
                 1);
        // For MA on kTag, only the 06:00 row inserted in the "fehler94" case may exist, so the
        // failed save added none.
        QCOMPARE(TT::Zaehle(db, QStringLiteral("select count(*) from QD_Anwesenheiten where MitarbeiterID=%1 and Datum=%2")
                                    .arg(MA)
                                    .arg(db.GetSQLDatum(kTag))),
                 fall == "fehler94" ? 1 : 0);
        QCOMPARE(TT::Zaehle(db, protokollMA), vorherProtokoll);
        if (fall == "mitarbeiter")
            QCOMPARE(TT::Zaehle(db, QStringLiteral("select count(*) from Mitarbeiter where Nachname='Müller-Lang'")), 0);
    }
};

// Unlike the parser test, this one builds a full application object.
QTEST_MAIN(tst_MeldungMehrplatz)
#include "tst_meldung_mehrplatz.moc"
