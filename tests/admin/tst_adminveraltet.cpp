// Two workstations on one database file: the action editor, the button order and
// the holiday editor never overwrite or hide what the other workstation saved
// after the window showed it. The save (or delete) is refused with the message,
// nothing is written, and the window shows what is stored now; an unchanged
// record still saves, and so does a second try after the refusal. The window shows
// the stored state before the message says so.

#include "AdminTestSupport.h"
#include "AndererArbeitsplatz.h"
#include "Darstellung.h"
#include "EchteMeldungsboxen.h"
#include "FeiertagService.h"
#include "ListFill.h"
#include "TaetigkeitenService.h"
#include "clsDBUpdates.h"
#include "frmFeiertage.h"
#include "frmTaetigkeitenErfassen.h"
#include "frmTaetigkeitenReihenfolge.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

QString Geaendert(const QString &was)
{
    return was + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderungen wurden "
                                "nicht gespeichert; angezeigt wird jetzt der gespeicherte Stand.");
}

QString Geloescht(const QString &was)
{
    return was + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Ihre Änderungen wurden "
                                "nicht gespeichert.");
}

// The same refusals of a delete.
QString GeaendertStattGeloescht(const QString &was)
{
    return was + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert. Es wurde nichts gelöscht; "
                                "angezeigt wird jetzt der gespeicherte Stand.");
}

QString SchonGeloescht(const QString &was)
{
    return was + QStringLiteral(" wurde bereits an einem anderen Arbeitsplatz gelöscht.");
}

// What the other workstation does meanwhile.
enum Aenderung {
    Nichts,
    Slot7Benannt,        // names slot 7 "Probefahrt" in its action editor
    Slot6Geleert,        // empties slot 6 ("Leerlauf")
    Slot6Produktiv,      // makes slot 6 productive
    Reihenfolge67,       // moves slot 7 above slot 6 in its button order
    Gruppe3Verboten,     // forbids group 3 on slot 6
    Gruppe3Erlaubt,      // allows group 3 on slot 6
    Gruppe2Verboten,     // forbids group 2 on slot 6
    KirmesUmbenannt,     // renames the user's holiday "Kirmes" to "Kirchweih"
    KirmesGeloescht,     // deletes "Kirmes"
    MaiAus,              // switches "1. Mai" off
};

} // namespace

Q_DECLARE_METATYPE(Aenderung)

class tst_adminveraltet : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> fx;
    std::unique_ptr<DomainUmgebung> dom;
    std::unique_ptr<MeldungsRekorder> rek;
    std::unique_ptr<AndererArbeitsplatz> anderer;

    clsData &db() { return fx->db(); }
    QVariant wert(const QString &sql, const QVariantList &p = {}) { return Wert(db(), sql, p); }
    QStringList aktionen() { return Inhalt(db(), QStringLiteral("select * from Taetigkeiten order by Nr")); }
    QStringList verbote()
    {
        return Inhalt(db(), QStringLiteral("select Gruppe, Nr, Verboten from QD_GruppenAktionenVerbieten "
                                           "order by Gruppe, Nr"));
    }
    QStringList feiertage() { return Inhalt(db(), QStringLiteral("select * from Feiertage order by FT_ID")); }

    static void waehle(QTreeWidget *t, int zeile)
    {
        QTreeWidgetItem *i = t->topLevelItem(zeile);
        t->setCurrentItem(i);
        i->setSelected(true);
    }

    // The other workstation's change, through the services its windows use.
    void aendere(Aenderung a)
    {
        using namespace Taetigkeiten;
        anderer->Tut([a](clsData &d) {
            const std::array<int, AnzahlSlots> neu{1, 2, 3, 4, 5, 6, 7, 8, 9};
            SlotEingabe e;
            switch (a) {
            case Nichts:
                break;
            case Slot7Benannt:
                e.bezeichnung = QStringLiteral("Probefahrt");
                QVERIFY(Speichere(d, 7, e, neu).gespeichert);
                break;
            case Slot6Geleert:
                QVERIFY(Speichere(d, 6, e, neu).gespeichert);
                break;
            case Slot6Produktiv:
                e.bezeichnung = QStringLiteral("Leerlauf");
                e.produktiv = true;
                QVERIFY(Speichere(d, 6, e, neu).gespeichert);
                break;
            case Reihenfolge67: {
                Reihenfolge r;
                QVERIFY(r.Laden(d));
                QVERIFY(r.Hoch(6));
                QVERIFY(r.Speichern(d));
                break;
            }
            case Gruppe3Verboten:
                QVERIFY(VerbieteGruppe(d, 3, 6));
                break;
            case Gruppe3Erlaubt:
                QVERIFY(ErlaubeGruppe(d, 3, 6));
                break;
            case Gruppe2Verboten:
                QVERIFY(VerbieteGruppe(d, 2, 6));
                break;
            case KirmesUmbenannt:
            case KirmesGeloescht:
            case MaiAus: {
                clsDBUpdates &stempel = *ObjDBUpdates;
                clsFeiertage ft(d, stempel);
                FeiertagService::Felder f;
                QVERIFY(FeiertagService::Lade(ft, a == MaiAus ? 11 : 19, 2024, f));
                if (a == KirmesGeloescht) {
                    QVERIFY(FeiertagService::Loesche(ft, f));
                    break;
                }
                if (a == MaiAus)
                    f.aktiv = false;
                else
                    f.name = QStringLiteral("Kirchweih");
                QVERIFY(FeiertagService::Speichere(ft, f, 2024).gespeichert);
                break;
            }
            }
        });
    }

private slots:
    void initTestCase() { Darstellung::Einrichten(); }
    void init()
    {
        fx = std::make_unique<FixtureDb>(Fixture::Mode::Bare);
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        dom = std::make_unique<DomainUmgebung>(*fx);
        rek = std::make_unique<MeldungsRekorder>();
        anderer = std::make_unique<AndererArbeitsplatz>(fx->newConnection());
        frmFeiertage::SetHeute([] { return QDate(2024, 3, 5); });
        // The user's holiday "Kirmes" (FT_ID 19) next to the 18 built-in ones.
        FeiertagService::Felder f = FeiertagService::Neu();
        f.name = QStringLiteral("Kirmes");
        f.datum = QStringLiteral("12.09");
        QVERIFY(FeiertagService::Speichere(*dom->feiertage, f, 2024).gespeichert);
        QCOMPARE(f.id, 19);
    }
    void cleanup()
    {
        frmFeiertage::SetHeute({});
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join(QLatin1Char('\n'))));
        anderer.reset();
        rek.reset();
        dom.reset();
        fx.reset();
    }

    // --- action editor: a slot ---

    void aktion_data()
    {
        QTest::addColumn<Aenderung>("aenderung");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("meldung");     // empty: saved
        QTest::addColumn<QString>("nameDanach");  // what the window shows after the refusal
        QTest::addColumn<bool>("produktivDanach");
        QTest::newRow("named elsewhere") << Slot7Benannt << 6 << Geaendert(QStringLiteral("Die Aktion Nr. 7"))
                                         << "Probefahrt" << false;
        QTest::newRow("emptied elsewhere") << Slot6Geleert << 5 << Geaendert(QStringLiteral("Die Aktion „Leerlauf“"))
                                           << "" << false;
        QTest::newRow("flag changed elsewhere")
            << Slot6Produktiv << 5 << Geaendert(QStringLiteral("Die Aktion „Leerlauf“")) << "Leerlauf" << true;
        // Positions are the button order's: moving a slot there does not stop a save here.
        QTest::newRow("moved elsewhere") << Reihenfolge67 << 5 << "" << "" << false;
        QTest::newRow("prohibition elsewhere") << Gruppe3Verboten << 5 << "" << "" << false;
        QTest::newRow("unchanged") << Nichts << 5 << "" << "" << false;
    }
    void aktion()
    {
        QFETCH(Aenderung, aenderung);
        QFETCH(int, zeile);
        QFETCH(QString, meldung);
        QFETCH(QString, nameDanach);
        QFETCH(bool, produktivDanach);
        const int nr = zeile + 1;
        frmTaetigkeitenErfassen f;
        waehle(f.lvListe, zeile);
        QCOMPARE(f.AktuellerSlot(), nr);
        aendere(aenderung);
        const QStringList vorher = aktionen();
        const QVariant position = wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=?"), {nr});

        f.txtBez->setText(QStringLiteral("Werkstattfahrt"));
        f.chkPausenzeit->setChecked(true);
        QStringList beiMeldung;   // name field and list row while the message stands
        rek->beimZeigen = [&] { beiMeldung = {f.txtBez->text(), f.lvListe->topLevelItem(zeile)->text(1)}; };
        f.cmdSave->click();
        rek->beimZeigen = {};
        if (meldung.isEmpty()) {
            QVERIFY(rek->meldungen.isEmpty());
            QCOMPARE(wert(QStringLiteral("select Bezeichnung from Taetigkeiten where Nr=?"), {nr}).toString(),
                     QStringLiteral("Werkstattfahrt"));
            QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=?"), {nr}), position);
            QCOMPARE(f.lvListe->topLevelItem(zeile)->text(2), position.toString());
        } else {
            QCOMPARE(rek->texte(), QStringList{meldung});
            QCOMPARE(rek->meldungen.at(0).icon, QMessageBox::Warning);
            QCOMPARE(aktionen(), vorher);
            // The slot as stored now, in the fields and in its list row.
            QCOMPARE(f.txtBez->text(), nameDanach);
            QCOMPARE(f.chkProduktiv->isChecked(), produktivDanach);
            QVERIFY(!f.chkPausenzeit->isChecked());
            QCOMPARE(f.lvListe->topLevelItem(zeile)->text(1), nameDanach.isEmpty() ? Taetigkeiten::Unbenutzt : nameDanach);
            // Shown so before the message says so.
            QCOMPARE(beiMeldung, (QStringList{f.txtBez->text(), f.lvListe->topLevelItem(zeile)->text(1)}));
        }
        // A further save from the same window goes through.
        rek->meldungen.clear();
        f.txtBez->setText(QStringLiteral("Zweiter Versuch"));
        f.chkProduktiv->setChecked(false);
        f.chkPausenzeit->setChecked(false);
        f.cmdSave->click();
        QVERIFY(rek->meldungen.isEmpty());
        QCOMPARE(wert(QStringLiteral("select Bezeichnung from Taetigkeiten where Nr=?"), {nr}).toString(),
                 QStringLiteral("Zweiter Versuch"));
        // And again: the window's stand follows its own save.
        f.txtBez->setText(QStringLiteral("Dritter Versuch"));
        f.cmdSave->click();
        QVERIFY(rek->meldungen.isEmpty());
        QCOMPARE(wert(QStringLiteral("select Bezeichnung from Taetigkeiten where Nr=?"), {nr}).toString(),
                 QStringLiteral("Dritter Versuch"));
    }

    // --- action editor: a group's right on a slot ---

    void recht_data()
    {
        QTest::addColumn<bool>("vorherVerboten");   // group 3 forbidden on slot 6 before the window shows it
        QTest::addColumn<Aenderung>("aenderung");
        QTest::addColumn<bool>("verbieten");        // the window forbids (else it allows)
        QTest::addColumn<QString>("meldung");       // empty: saved
        QTest::addColumn<QString>("rechtDanach");   // group 3's "Recht" column afterwards
        QTest::addColumn<bool>("knoepfeDanach");
        const QString recht = QStringLiteral("Die Berechtigung der Gruppe „Werkstattmeister“ für die Aktion „Leerlauf“");
        QTest::newRow("forbidden elsewhere") << false << Gruppe3Verboten << false << Geaendert(recht) << "Nein" << true;
        QTest::newRow("allowed elsewhere") << true << Gruppe3Erlaubt << true << Geaendert(recht) << "Ja" << true;
        QTest::newRow("action emptied elsewhere")
            << false << Slot6Geleert << true
            << QStringLiteral("Die Aktion „Leerlauf“ wurde inzwischen an einem anderen Arbeitsplatz gelöscht und kann "
                              "nicht mehr gewählt werden. Es wurde nichts gespeichert.")
            << "Ja" << false;
        QTest::newRow("action's flags elsewhere") << false << Slot6Produktiv << true << "" << "Nein" << true;
        QTest::newRow("other group elsewhere") << false << Gruppe2Verboten << true << "" << "Nein" << true;
        QTest::newRow("unchanged, forbid") << false << Nichts << true << "" << "Nein" << true;
        QTest::newRow("unchanged, allow") << true << Nichts << false << "" << "Ja" << true;
    }
    void recht()
    {
        QFETCH(bool, vorherVerboten);
        QFETCH(Aenderung, aenderung);
        QFETCH(bool, verbieten);
        QFETCH(QString, meldung);
        QFETCH(QString, rechtDanach);
        QFETCH(bool, knoepfeDanach);
        if (vorherVerboten)
            QVERIFY(Taetigkeiten::VerbieteGruppe(db(), 3, 6));
        frmTaetigkeitenErfassen f;
        waehle(f.lvListe, 5);
        waehle(f.lvRechte, 2);
        QCOMPARE(f.lvRechte->topLevelItem(2)->text(1), vorherVerboten ? QStringLiteral("Nein") : QStringLiteral("Ja"));
        aendere(aenderung);
        const QStringList vorher = verbote();
        QString rechtBeiMeldung;
        rek->beimZeigen = [&] { rechtBeiMeldung = f.lvRechte->topLevelItem(2)->text(1); };
        (verbieten ? f.cmdRemoveRecht : f.cmdAddRecht)->click();
        rek->beimZeigen = {};
        if (meldung.isEmpty()) {
            QVERIFY(rek->meldungen.isEmpty());
            QCOMPARE(wert(QStringLiteral("select count(*) from QD_GruppenAktionenVerbieten where Gruppe=3 and Nr=6 "
                                         "and Verboten=1"))
                         .toInt(),
                     verbieten ? 1 : 0);
        } else {
            QCOMPARE(rek->texte(), QStringList{meldung});
            QCOMPARE(verbote(), vorher);
            QCOMPARE(rechtBeiMeldung, rechtDanach);   // shown before the message
        }
        QCOMPARE(f.lvRechte->topLevelItem(2)->text(1), rechtDanach);
        QCOMPARE(f.cmdAddRecht->isEnabled(), knoepfeDanach);
        QCOMPARE(f.cmdRemoveRecht->isEnabled(), knoepfeDanach);
        if (!knoepfeDanach)
            return;
        // The window's stand follows: switching the right back and forth goes through.
        rek->meldungen.clear();
        waehle(f.lvRechte, 2);
        f.cmdAddRecht->click();
        f.cmdRemoveRecht->click();
        QVERIFY(rek->meldungen.isEmpty());
        QCOMPARE(f.lvRechte->topLevelItem(2)->text(1), QStringLiteral("Nein"));
        QCOMPARE(wert(QStringLiteral("select count(*) from QD_GruppenAktionenVerbieten where Gruppe=3 and Nr=6")).toInt(), 1);
    }

    // --- button order ---

    void reihenfolge_data()
    {
        QTest::addColumn<Aenderung>("aenderung");
        QTest::addColumn<bool>("abgelehnt");
        QTest::addColumn<QStringList>("namenDanach");   // the list after the refusal
        const QString u = Taetigkeiten::Unbenutzt;
        QTest::newRow("named elsewhere")
            << Slot7Benannt << true
            << QStringList{"Kommt", "Geht", "Auftragsarbeit", "Auftrag komplett", "Pause", "Leerlauf", "Probefahrt", u, u};
        QTest::newRow("moved elsewhere")
            << Reihenfolge67 << true
            << QStringList{"Kommt", "Geht", "Auftragsarbeit", "Auftrag komplett", "Pause", u, "Leerlauf", u, u};
        QTest::newRow("emptied elsewhere")
            << Slot6Geleert << true
            << QStringList{"Kommt", "Geht", "Auftragsarbeit", "Auftrag komplett", "Pause", u, u, u, u};
        // Flags and captions are not what this window shows or saves.
        QTest::newRow("flag changed elsewhere") << Slot6Produktiv << false << QStringList();
        QTest::newRow("unchanged") << Nichts << false << QStringList();
    }
    void reihenfolge()
    {
        QFETCH(Aenderung, aenderung);
        QFETCH(bool, abgelehnt);
        QFETCH(QStringList, namenDanach);
        frmTaetigkeitenReihenfolge f;
        f.show();
        waehle(f.lvListe, 5);
        f.cmdHoch->click();   // Leerlauf to position 5
        aendere(aenderung);
        const QStringList vorher = aktionen();
        const auto namenDerListe = [&f] {
            QStringList namen;
            for (int p = 0; p < Taetigkeiten::AnzahlSlots; ++p)
                namen << f.lvListe->topLevelItem(p)->text(1);
            return namen;
        };
        QStringList namenBeiMeldung;
        rek->beimZeigen = [&] { namenBeiMeldung = namenDerListe(); };
        f.cmdOK->click();
        rek->beimZeigen = {};
        if (!abgelehnt) {
            QCOMPARE(rek->texte(), QStringList{Taetigkeiten::MeldungReihenfolgeGespeichert});
            QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=6")).toInt(), 5);
            QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=5")).toInt(), 6);
            return;
        }
        QCOMPARE(rek->texte(), QStringList{Geaendert(QStringLiteral("Die Reihenfolge der Aktionen"))});
        QCOMPARE(rek->meldungen.at(0).icon, QMessageBox::Warning);
        QCOMPARE(aktionen(), vorher);
        // Still open, showing the order as stored now, already while the message stood.
        QVERIFY(f.isVisible());
        QCOMPARE(namenDerListe(), namenDanach);
        QCOMPARE(namenBeiMeldung, namenDanach);
        QVERIFY(f.lvListe->selectedItems().isEmpty());
        QVERIFY(!f.cmdHoch->isEnabled());
        // A second confirmation from the same window goes through.
        rek->meldungen.clear();
        waehle(f.lvListe, 8);
        f.cmdHoch->click();
        const int slot = f.lvListe->topLevelItem(7)->text(0).toInt();
        f.cmdOK->click();
        QCOMPARE(rek->texte(), QStringList{Taetigkeiten::MeldungReihenfolgeGespeichert});
        QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=?"), {slot}).toInt(), 8);
    }

    // --- holiday editor ---

    void feiertag_data()
    {
        QTest::addColumn<Aenderung>("aenderung");
        QTest::addColumn<int>("id");               // the holiday the window shows
        QTest::addColumn<bool>("loeschen");        // the window deletes it (else saves it)
        QTest::addColumn<QString>("meldung");      // empty: saved or deleted
        QTest::addColumn<QString>("nameDanach");   // shown afterwards; empty: a new holiday
        const QString kirmes = QStringLiteral("Der Feiertag „Kirmes“");
        QTest::newRow("renamed elsewhere, save") << KirmesUmbenannt << 19 << false << Geaendert(kirmes) << "Kirchweih";
        QTest::newRow("renamed elsewhere, delete") << KirmesUmbenannt << 19 << true << GeaendertStattGeloescht(kirmes)
                                                   << "Kirchweih";
        QTest::newRow("deleted elsewhere, save") << KirmesGeloescht << 19 << false << Geloescht(kirmes) << "";
        QTest::newRow("deleted elsewhere, delete") << KirmesGeloescht << 19 << true << SchonGeloescht(kirmes) << "";
        QTest::newRow("built-in switched off elsewhere")
            << MaiAus << 11 << false << Geaendert(QStringLiteral("Der Feiertag „1. Mai“")) << "1. Mai";
        QTest::newRow("another holiday elsewhere, save") << MaiAus << 19 << false << "" << "Kirmes";
        QTest::newRow("another holiday elsewhere, delete") << MaiAus << 19 << true << "" << "";
        QTest::newRow("unchanged") << Nichts << 19 << false << "" << "Kirmes";
    }
    void feiertag()
    {
        QFETCH(Aenderung, aenderung);
        QFETCH(int, id);
        QFETCH(bool, loeschen);
        QFETCH(QString, meldung);
        QFETCH(QString, nameDanach);
        frmFeiertage f;
        f.lvListe->setCurrentItem(ListFill::FindByKey(f.lvListe, QStringLiteral("F%1").arg(id)));
        QCOMPARE(f.Angezeigt().id, id);
        aendere(aenderung);
        const QStringList vorher = feiertage();
        const bool anAus = f.chkEnable->isChecked();
        QString nameBeiMeldung = QStringLiteral("<keine Meldung>");
        rek->beimZeigen = [&] { nameBeiMeldung = f.txtBez->text(); };
        if (loeschen) {
            f.cmdDelete->click();
        } else {
            f.chkEnable->setChecked(!anAus);
            f.cmdSave->click();
        }
        rek->beimZeigen = {};
        if (meldung.isEmpty()) {
            QVERIFY(rek->meldungen.isEmpty());
            if (loeschen)
                QCOMPARE(wert(QStringLiteral("select count(*) from Feiertage where FT_ID=?"), {id}).toInt(), 0);
            else
                QCOMPARE(wert(QStringLiteral("select FT_Enable from Feiertage where FT_ID=?"), {id}).toInt(),
                         anAus ? 0 : 1);
        } else {
            QCOMPARE(rek->texte(), QStringList{meldung});
            QCOMPARE(rek->meldungen.at(0).titel, FeiertagService::Titel);
            QCOMPARE(feiertage(), vorher);
            // The holidays as stored now: the list and the holiday shown, already
            // while the message stood.
            QCOMPARE(f.lvListe->topLevelItemCount(),
                     wert(QStringLiteral("select count(*) from Feiertage")).toInt());
            QCOMPARE(nameBeiMeldung, nameDanach);
        }
        QCOMPARE(f.txtBez->text(), nameDanach);
        if (nameDanach.isEmpty()) {
            QCOMPARE(f.Angezeigt().id, 0);
            QCOMPARE(f.frmFeiertageSettings->title(), QStringLiteral("neuen Feiertage erfassen"));
            return;
        }
        QCOMPARE(f.Angezeigt().id, id);
        QCOMPARE(f.lvListe->currentItem(), ListFill::FindByKey(f.lvListe, QStringLiteral("F%1").arg(id)));
        if (aenderung == MaiAus && id == 11)
            QVERIFY(!f.chkEnable->isChecked());
        // A further save from the same window goes through.
        rek->meldungen.clear();
        f.chkEnable->setChecked(!f.chkEnable->isChecked());
        const int erwartet = f.chkEnable->isChecked() ? 1 : 0;
        f.cmdSave->click();
        QVERIFY(rek->meldungen.isEmpty());
        QCOMPARE(wert(QStringLiteral("select FT_Enable from Feiertage where FT_ID=?"), {id}).toInt(), erwartet);
        QCOMPARE(wert(QStringLiteral("select FT_Bez from Feiertage where FT_ID=?"), {id}).toString(), nameDanach);
    }

    // After a refused save the holiday shown is the one as stored, the focus in
    // "Bezeichnung". The Enter that closes the message and the next one change
    // nothing: no "&Neu" empties the form, nothing is written. Once the user changes
    // a field, the buttons have their roles again, and "&Speichern" saves.
    void feiertagEnterNachAblehnung()
    {
        frmFeiertage f;
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.lvListe->viewport(), Qt::LeftButton, {},
                          f.lvListe->visualItemRect(ListFill::FindByKey(f.lvListe, QStringLiteral("F19"))).center());
        QCOMPARE(f.Angezeigt().id, 19);
        QTest::mouseClick(f.txtBez, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), f.txtBez);
        const auto rollen = [&f] {
            QStringList l;
            for (QPushButton *b : f.findChildren<QPushButton *>())
                l << QStringLiteral("%1 %2 %3").arg(b->objectName()).arg(b->isDefault()).arg(b->autoDefault());
            return l;
        };
        const QStringList rollenVorher = rollen();
        aendere(KirmesUmbenannt);
        const QStringList vorher = feiertage();

        EchteMeldungsboxen boxen;
        QTest::keyClicks(f.txtBez, QStringLiteral(" am Rhein"));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(boxen.texte, QStringList{Geaendert(QStringLiteral("Der Feiertag „Kirmes“"))});
        QTRY_COMPARE(QApplication::focusWidget(), f.txtBez);
        QCOMPARE(f.txtBez->text(), QStringLiteral("Kirchweih"));

        // Enter again, where the focus now is: the holiday stays shown, nothing written.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(boxen.texte.size(), 1);
        QCOMPARE(f.Angezeigt().id, 19);
        QCOMPARE(f.frmFeiertageSettings->title(), QStringLiteral("Feiertag bearbeiten"));
        QCOMPARE(f.txtBez->text(), QStringLiteral("Kirchweih"));
        QCOMPARE(f.lvListe->currentItem(), ListFill::FindByKey(f.lvListe, QStringLiteral("F19")));
        QCOMPARE(feiertage(), vorher);

        // The user changes a field: the roles are back as they were; a click saves.
        QTest::mouseClick(f.chkEnable, Qt::LeftButton, {}, QPoint(8, f.chkEnable->height() / 2));
        QVERIFY(!f.chkEnable->isChecked());
        QCOMPARE(rollen(), rollenVorher);
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(boxen.texte.size(), 1);
        QCOMPARE(wert(QStringLiteral("select FT_Enable from Feiertage where FT_ID=19")).toInt(), 0);
        QCOMPARE(wert(QStringLiteral("select FT_Bez from Feiertage where FT_ID=19")).toString(),
                 QStringLiteral("Kirchweih"));
    }
};

QTEST_MAIN(tst_adminveraltet)
#include "tst_adminveraltet.moc"
