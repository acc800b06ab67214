// Every window built so far on a real X server with a window manager, in the
// program's application font: no label's, button's or frame's text is wider than
// the control that shows it, and no label runs under a field beside it. A
// picture of each window (with its frame) is kept in ARTIFACT_DIR as
// fenster-<name>.png.
//
// New windows join by one line in fensterListe() below.

#include "Berichtsfenster.h"
#include "frmDruckvorschau.h"
#include "Darstellung.h"
#include "DatePicker.h"
#include "FixtureDb.h"
#include "ListFill.h"
#include "Tablet.h"
#include "Startobjekte.h"
#include "TagesjournalUebergabe.h"
#include "TextPlatz.h"
#include "clsData.h"
#include "frmAdminKennwort.h"
#include "frmDatenbankWaehlen_Access.h"
#include "frmDatenbankWaehlen_SQLServer.h"
#include "frmDatepicker.h"
#include "frmInit.h"
#include "frmMain.h"
#include "frmMitarbeiterUebersicht.h"
#include "frmDienstplan.h"
#include "frmTagesarbeitszeiten.h"
#include "frmWochenarbeitszeiten.h"
#include "frmDurchgang.h"
#include "frmAllgEinstellungen.h"
#include "frmAuftragsInfo.h"
#include "frmAuftragsliste.h"
#include "frmAusfallgruende.h"
#include "frmAusfallserien.h"
#include "frmAuswertung2.h"
#include "frmAuswertung3.h"
#include "frmAuswertung4.h"
#include "frmBarcodes.h"
#include "frmFeiertage.h"
#include "frmFlexzeitkonto.h"
#include "frmJahresurlaub.h"
#include "frmKorrekturgruende.h"
#include "frmKorrekturliste.h"
#include "frmStornoBegruendung.h"
#include "frmTaetigkeitenErfassen.h"
#include "frmTaetigkeitenReihenfolge.h"
#include "frmTagesJournal.h"
#include "frmTeamMitarbeiter.h"
#include "frmVeltaro_ZDaten.h"
#include "DemoBuchungen.h"
#include "DemoWorktime.h"
#include "Fixture.h"
#include "frmAuswertung1.h"
#include "modAllgemein.h"
#include "modMeldungen.h"
#include "DemoAusfall.h"
#include "DomainObjects.h"
#include "clsAusfallgruende.h"
#include "clsAusfallzeiten.h"
#include "clsFeiertage.h"
#include "clsMitarbeiter.h"
#include "clsTeam.h"
#include "frmAusfallzeiten.h"

#include <QHash>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {

// The demo bookings lie on the working days before today.
QDate heute() { return QDate::currentDate(); }
QDate letzterWerktag()
{
    QDate d = heute().addDays(-1);
    while (d.dayOfWeek() > 5)
        d = d.addDays(-1);
    return d;
}

// The node of the demo team "Mechanik" in the team window's tree.
QTreeWidgetItem *teamKnoten(frmTeamMitarbeiter *w)
{
    return ListFill::FindByKey(w->tvTeam, QStringLiteral("T%1").arg(Fixture::Demo::TeamMechanik));
}

// A report window as its dialog's "Ok" opens it (a window of its own).
template <class Dialog>
QWidget *berichtAus(const QString &name, const std::function<void(Dialog &)> &vorbereiten)
{
    Dialog d;
    vorbereiten(d);
    d.cmdOK_Click();
    return Berichtsfenster::Offen(name);
}

struct Fenster {
    QString name;
    // Creates the window (top-level, not shown); the test owns and deletes it.
    std::function<QWidget *()> erzeugen;
    // Runs after the window is shown (e.g. opens a pop-up), optional.
    std::function<void(QWidget *)> nachDemZeigen = {};
};

QWidget *ausfallzeitenFenster(int art);

// The windows to check. Each one is created with the demo database open
// (ObjData, ObjSettings, and the holiday, team, employee, reason and absence
// objects as start-up creates them), holding the demo duty roster and the
// bookings of the last week.
QList<Fenster> fensterListe()
{
    return {
        {QStringLiteral("frmDatenbankWaehlen_Access"),
         [] { return new frmDatenbankWaehlen_Access(*ObjData); }},
        {QStringLiteral("frmDatenbankWaehlen_SQLServer"),
         [] {
             auto *w = new frmDatenbankWaehlen_SQLServer(*ObjData);
             w->optVerbindungsart[1]->setChecked(true);   // login fields enabled
             return w;
         }},
        {QStringLiteral("frmAdminKennwort"), [] { return new frmAdminKennwort; }},
        {QStringLiteral("frmInit"),
         [] {
             auto *w = new frmInit;
             w->lblMsg->setText(QStringLiteral("Datenbank-Updates werden ausgeführt"));
             return w;
         }},
        {QStringLiteral("DatePicker"),
         [] {
             auto *host = new QWidget;
             host->setObjectName(QStringLiteral("DatePickerHost"));
             host->resize(200, 60);
             auto *d = new DatePicker(host);
             d->move(10, 10);
             d->setText(QStringLiteral("31.12.2024"));
             return host;
         },
         [](QWidget *host) {
             auto *d = host->findChild<DatePicker *>();
             d->ShowKalender();
         }},
        {QStringLiteral("Tablet"),
         [] {
             auto *w = new Tablet;
             w->setObjectName(QStringLiteral("Tablet"));
             return w;
         }},
        {QStringLiteral("frmMitarbeiterUebersicht"),
         [] {
             auto *w = new frmMitarbeiterUebersicht;
             w->resize(Darstellung::Px(7000), 400);
             w->Init(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
             return w;
         }},
        {QStringLiteral("frmTagesarbeitszeiten"), [] { return new frmTagesarbeitszeiten; }},
        {QStringLiteral("frmWochenarbeitszeiten"), [] { return new frmWochenarbeitszeiten; }},
        {QStringLiteral("frmDurchgang"), [] { return new frmDurchgang; }},
        {QStringLiteral("frmDienstplan"),
         [] {
             auto *w = new frmDienstplan;
             w->Init(heute());
             return w;
         }},
        {QStringLiteral("frmTagesJournal"),
         [] {
             auto *w = new frmTagesJournal;
             w->Init(Fixture::Demo::Mechaniker1, letzterWerktag());
             return w;
         }},
        {QStringLiteral("frmKorrekturliste"), [] { return new frmKorrekturliste(heute()); }},
        {QStringLiteral("frmKorrekturgruende"), [] { return new frmKorrekturgruende; }},
        {QStringLiteral("frmStornoBegruendung"), [] { return new frmStornoBegruendung; }},
        {QStringLiteral("frmTeamMitarbeiter"),
         [] {
             // The first employee of the team "Mechanik", chosen in the tree.
             auto *w = new frmTeamMitarbeiter;
             QTreeWidgetItem *team = teamKnoten(w);
             if (team)
                 w->tvTeam->expandItem(team);
             for (int i = 0; team && i < team->childCount(); ++i) {
                 if (ListFill::Key(team->child(i)).startsWith(QLatin1Char('M'))) {
                     w->tvTeam->setCurrentItem(team->child(i));
                     break;
                 }
             }
             return w;
         }},
        {QStringLiteral("frmTeamMitarbeiter_Team"),
         [] {
             auto *w = new frmTeamMitarbeiter;
             w->setObjectName(QStringLiteral("frmTeamMitarbeiter_Team"));
             if (QTreeWidgetItem *team = teamKnoten(w))
                 w->tvTeam->setCurrentItem(team);
             return w;
         }},
        {QStringLiteral("frmTeamMitarbeiter_NeuesTeam"),
         [] {
             auto *w = new frmTeamMitarbeiter;
             w->setObjectName(QStringLiteral("frmTeamMitarbeiter_NeuesTeam"));
             w->cmdNeuesTeam_Click();
             return w;
         }},
        {QStringLiteral("frmFlexzeitkonto"), [] { return new frmFlexzeitkonto; }},
        {QStringLiteral("frmTaetigkeitenErfassen"), [] { return new frmTaetigkeitenErfassen; }},
        {QStringLiteral("frmTaetigkeitenReihenfolge"), [] { return new frmTaetigkeitenReihenfolge; }},
        {QStringLiteral("frmFeiertage"), [] { return new frmFeiertage; }},
        {QStringLiteral("frmAllgEinstellungen"), [] { return new frmAllgEinstellungen; }},
        {QStringLiteral("frmBarcodes"), [] { return new frmBarcodes; }},
        {QStringLiteral("frmVeltaro_ZDaten"), [] { return new frmVeltaro_ZDaten; }},
        {QStringLiteral("frmAuftragsliste"), [] { return new frmAuftragsliste(nullptr, heute()); },
         [](QWidget *w) {
             auto *l = static_cast<frmAuftragsliste *>(w);
             l->optArt0->setChecked(true);   // all orders of the last month
             l->cmdRefresh_Click();
         }},
        {QStringLiteral("frmAuftragsInfo"),
         [] {
             auto *w = new frmAuftragsInfo;
             w->txtAuftragsnr->setText(QStringLiteral("100234"));
             w->cmdRefresh_Click();
             return w;
         }},
        {QStringLiteral("frmAusfallgruende"), [] { return new frmAusfallgruende; }},
        {QStringLiteral("frmAusfallserien"), [] { return new frmAusfallserien; }},
        {QStringLiteral("frmJahresurlaub"), [] { return new frmJahresurlaub; }},
        {QStringLiteral("frmAuswertung2"), [] { return new frmAuswertung2; }},
        {QStringLiteral("frmAuswertung3"), [] { return new frmAuswertung3; }},
        {QStringLiteral("frmAuswertung4"), [] { return new frmAuswertung4; }},
        {QStringLiteral("frmPrintTagesjournal"),
         [] {
             auto *w = TagesjournalUebergabe::Drucken(Fixture::Demo::Mechaniker1, letzterWerktag(),
                                                      {QStringLiteral("Müller, Stefan"), QStringLiteral("Normal"),
                                                       QStringLiteral("07:00 Uhr"), QStringLiteral("16:00 Uhr"),
                                                       QStringLiteral("12:00 - 12:30 Uhr"), QString()});
             return static_cast<QWidget *>(w);
         }},
        {QStringLiteral("frmPrintAuswertung2"),
         [] {
             // The target/actual hours of the month of the demo bookings.
             return berichtAus<frmAuswertung2>(QStringLiteral("frmPrintAuswertung2"), [](frmAuswertung2 &d) {
                 d.cbMitarbeiter->setCurrentIndex(d.cbMitarbeiter->findData(Fixture::Demo::Mechaniker1));
                 d.txtMonatJahr->setText(letzterWerktag().toString(QStringLiteral("MM/yyyy")));
             });
         }},
        {QStringLiteral("frmPrintAuswertung1"),
         [] {
             // The punch times of the month of the demo bookings.
             return berichtAus<frmAuswertung1>(QStringLiteral("frmPrintAuswertung1"), [](frmAuswertung1 &d) {
                 d.cbMitarbeiter->setCurrentIndex(d.cbMitarbeiter->findData(Fixture::Demo::Mechaniker1));
                 d.txtMonatJahr->setText(letzterWerktag().toString(QStringLiteral("MM/yyyy")));
             });
         }},
        {QStringLiteral("frmPrintAuftragsinfo"),
         [] {
             // The printout of a demo order, handed over as the main window's
             // registration does.
             frmAuftragsInfo::Druckweg druck;
             druck.vorhanden = [] { return true; };
             druck.uebergeben = [](const AuftragsInfo::Druck &d) {
                 frmDruckvorschau *f = Berichtsfenster::NeuOeffnen(QStringLiteral("frmPrintAuftragsinfo"));
                 for (const auto &p : d.parameter)
                     f->AddParameter(p.first, p.second);
                 f->SetRecordset(std::make_shared<Recordset>(d.details));
                 f->Preview();
             };
             frmAuftragsInfo info(nullptr, std::move(druck));
             info.txtAuftragsnr->setText(QStringLiteral("100234"));
             info.cmdRefresh_Click();
             info.cmdPrint_Click();
             return static_cast<QWidget *>(Berichtsfenster::Offen(QStringLiteral("frmPrintAuftragsinfo")));
         }},
        {QStringLiteral("frmPrintAuswertung3"),
         [] { return berichtAus<frmAuswertung3>(QStringLiteral("frmPrintAuswertung3"), [](frmAuswertung3 &) {}); }},
        {QStringLiteral("frmPrintAuswertung8"),
         [] { return berichtAus<frmAuswertung4>(QStringLiteral("frmPrintAuswertung8"), [](frmAuswertung4 &) {}); }},
        {QStringLiteral("frmAuswertung1"), [] { return new frmAuswertung1; }},
        {QStringLiteral("frmMain"),
         [] {
             auto *w = new frmMain;
             w->resize(1100, 700);
             modAllgemein::SetAktuellerBenutzer(1, QStringLiteral("Administrator"), QStringLiteral("111"));
             w->EnableDisableMenus(true);
             return w;
         }},
        {QStringLiteral("frmAusfallzeiten-Monatsansicht"), [] { return ausfallzeitenFenster(1); }},
        {QStringLiteral("frmAusfallzeiten-Jahresansicht"), [] { return ausfallzeitenFenster(0); }},
    };
}

// The pop-ups a window opened (a calendar), checked with it.
QList<QWidget *> offenePopups()
{
    QList<QWidget *> r;
    if (frmDatepicker *k = frmDatepicker::Loaded(); k && k->isVisible())
        r << k;
    return r;
}

// The absence window in one of its views on the demo database with its demo
// absences; the domain objects live as long as the window.
QWidget *ausfallzeitenFenster(int art)
{
    struct Objekte : QObject {
        std::unique_ptr<clsFeiertage> f;
        std::unique_ptr<clsTeam> t;
        std::unique_ptr<clsAusfallgruende> g;
        std::unique_ptr<clsAusfallzeiten> z;
        std::unique_ptr<clsMitarbeiter> m;
        ~Objekte() override
        {
            if (ObjMitarbeiter == m.get())
                ObjMitarbeiter = nullptr;
            if (ObjAusfallzeiten == z.get())
                ObjAusfallzeiten = nullptr;
            if (ObjAusfallgruende == g.get())
                ObjAusfallgruende = nullptr;
            if (ObjTeam == t.get())
                ObjTeam = nullptr;
            if (ObjFeiertage == f.get())
                ObjFeiertage = nullptr;
        }
    };
    static bool demo = Fixture::ApplyDemoAusfall(*ObjData, QDate::currentDate());
    Q_UNUSED(demo);
    auto *o = new Objekte;
    if (!ObjFeiertage)
        ObjFeiertage = (o->f = std::make_unique<clsFeiertage>()).get();
    if (!ObjTeam)
        ObjTeam = (o->t = std::make_unique<clsTeam>()).get();
    if (!ObjAusfallgruende)
        ObjAusfallgruende = (o->g = std::make_unique<clsAusfallgruende>()).get();
    if (!ObjAusfallzeiten)
        ObjAusfallzeiten = (o->z = std::make_unique<clsAusfallzeiten>()).get();
    if (!ObjMitarbeiter)
        ObjMitarbeiter = (o->m = std::make_unique<clsMitarbeiter>()).get();
    modAllgemein::SetAktuellerBenutzer(Fixture::Demo::Administrator, QStringLiteral("Berger, Thomas"),
                                       QStringLiteral("1110"));
    auto *w = new frmAusfallzeiten;
    o->setParent(w);
    w->Init(art, Fixture::Demo::Mechaniker1, QDate::currentDate());
    return w;
}

} // namespace

class tst_fenster_xvfb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void texteHabenPlatz_data();
    void texteHabenPlatz();
    void standardknopf_data() { texteHabenPlatz_data(); }
    void standardknopf();

private:
    std::unique_ptr<FixtureDb> m_fx;
    std::unique_ptr<Startobjekte> m_objekte;
};

void tst_fenster_xvfb::initTestCase()
{
    Darstellung::Einrichten();
    m_fx = std::make_unique<FixtureDb>();
    QVERIFY2(m_fx->ok(), qPrintable(m_fx->error()));
    QString fehler;
    // The roster covers the week of the last working day and the week after it.
    QVERIFY2(Fixture::ApplyDemoWorktime(*ObjData, letzterWerktag(), &fehler), qPrintable(fehler));
    QVERIFY2(Fixture::DemoBuchungen(*ObjData, &fehler, heute()), qPrintable(fehler));
    // One forgotten "geht" for the list of open bookings.
    QVERIFY(ObjData->Execute(QStringLiteral("update QD_Anwesenheiten set Bis=Null, StundenOhnePause=Null "
                                            "where MitarbeiterID=?"
                                            " and Datum=?"),
                             {Fixture::Demo::Mechaniker2, QDateTime(letzterWerktag(), QTime(0, 0))}));
    modAllgemein::SetAktuellerBenutzer(Fixture::Demo::Administrator, QStringLiteral("Berger, Thomas"),
                                       QStringLiteral("111"));
    // The domain objects as start-up creates them, on the demo rows.
    m_objekte = std::make_unique<Startobjekte>(true);
    modMeldungen::SetMsgBoxHandler([](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
        qWarning("Meldung: %s", qPrintable(text));
        return int(QMessageBox::Ok);
    });
    const QFontInfo fi(QApplication::font());
    QCOMPARE(fi.family(), QStringLiteral("Liberation Sans"));
}

void tst_fenster_xvfb::cleanupTestCase()
{
    modAllgemein::ClearAktuellerBenutzer();
    m_objekte.reset();
    m_fx.reset();
}

void tst_fenster_xvfb::texteHabenPlatz_data()
{
    QTest::addColumn<int>("index");
    const QList<Fenster> liste = fensterListe();
    for (int i = 0; i < liste.size(); ++i)
        QTest::newRow(qPrintable(liste.at(i).name)) << i;
}

void tst_fenster_xvfb::texteHabenPlatz()
{
    QFETCH(int, index);
    const Fenster f = fensterListe().at(index);
    std::unique_ptr<QWidget> w(f.erzeugen());
    QVERIFY(w);
    w->show();
    w->activateWindow();
    // Once the window manager has made it active, it has framed and placed it: the
    // frame's size is known for the picture.
    QVERIFY(QTest::qWaitForWindowActive(w.get(), 30000));
    if (f.nachDemZeigen)
        f.nachDemZeigen(w.get());
    for (QWidget *p : offenePopups())
        QVERIFY(QTest::qWaitForWindowExposed(p, 30000));
    // Painted and on the X server before the picture is taken.
    w->repaint();
    for (QWidget *p : offenePopups())
        p->repaint();
    QGuiApplication::sync();

    QStringList probleme = TextPlatz::Pruefen(w.get());
    for (QWidget *p : offenePopups())
        probleme += TextPlatz::Pruefen(p);

    // The window with its frame (and any pop-up) as the screen shows it.
    QRect bereich = w->frameGeometry();
    for (QWidget *p : offenePopups())
        bereich |= p->frameGeometry();
    const QPixmap bild = w->screen()->grabWindow(0, bereich.x(), bereich.y(), bereich.width(), bereich.height());
    const QString ordner = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
    QDir().mkpath(ordner);
    const QString pfad = QDir(ordner).filePath(QStringLiteral("fenster-%1.png").arg(f.name));
    QFile::remove(pfad);
    QVERIFY(bild.save(pfad));

    for (QWidget *p : offenePopups())
        p->hide();
    QVERIFY2(probleme.isEmpty(), qPrintable(probleme.join(QLatin1Char('\n'))));
}

namespace {
// The default button each window names itself (its caption), where it has one:
// Enter in one of its fields presses that one; every other window has none.
QString eigenerStandardknopf(const QString &fenster)
{
    static const QHash<QString, QString> knoepfe = {
        {QStringLiteral("frmDatenbankWaehlen_Access"), QStringLiteral("&Ok")},
        {QStringLiteral("frmAdminKennwort"), QStringLiteral("&OK")},
        {QStringLiteral("frmStornoBegruendung"), QStringLiteral("&Ok")},
        {QStringLiteral("frmFlexzeitkonto"), QStringLiteral("&Ok")},
        {QStringLiteral("frmAllgEinstellungen"), QStringLiteral("&OK")},
        {QStringLiteral("frmAuswertung1"), QStringLiteral("&Ok")},
        {QStringLiteral("frmAuswertung2"), QStringLiteral("&Ok")},
        {QStringLiteral("frmAuswertung3"), QStringLiteral("&Ok")},
        {QStringLiteral("frmAuswertung4"), QStringLiteral("&Ok")},
    };
    return knoepfe.value(fenster);
}

// The buttons of the window itself (no pop-up, no window of its own inside it) that
// the user can reach.
QList<QPushButton *> knoepfeVon(QWidget *w)
{
    QList<QPushButton *> r;
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->window() == w && b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus))
            r << b;
    return r;
}

QStringList standardknoepfe(QWidget *w)
{
    QStringList r;
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->window() == w && b->isDefault())
            r << b->text();
    return r;
}
} // namespace

// In every window the default button is only the one it names itself, or none:
// no button is auto-default, none is made the default when the window shows, and
// the focus passing every button gives none of them the role.
void tst_fenster_xvfb::standardknopf()
{
    QFETCH(int, index);
    const Fenster f = fensterListe().at(index);
    std::unique_ptr<QWidget> w(f.erzeugen());
    QVERIFY(w);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get(), 30000));
    const QString eigener = eigenerStandardknopf(f.name);
    const QStringList erwartet = eigener.isEmpty() ? QStringList() : QStringList{eigener};
    QCOMPARE(standardknoepfe(w.get()), erwartet);

    QWidget *feld = QApplication::focusWidget();
    for (QPushButton *b : knoepfeVon(w.get())) {
        QVERIFY2(!b->autoDefault(), qPrintable(b->text()));
        b->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY2(b->hasFocus(), qPrintable(b->text()));
        QCOMPARE(standardknoepfe(w.get()), erwartet);
    }
    if (feld && feld != w.get() && !qobject_cast<QPushButton *>(feld)) {
        feld->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(feld->hasFocus());
    }
    QCOMPARE(standardknoepfe(w.get()), erwartet);
    for (QWidget *p : offenePopups())
        p->hide();
}

QTEST_MAIN(tst_fenster_xvfb)
#include "tst_fenster_xvfb.moc"
