// The order windows on a workshop of 100 employees with two years of order work
// (about 200,000 bookings on 10,000 orders):
//   - the order list's one-month load through the data layer against the same
//     query through plain Qt SQL on one open connection (ratio must stay under 2);
//   - a whole one-month refresh of the order-list window (goal: under 0.5 s);
//   - a refresh of the order-information window (goal: under 0.2 s), on the file
//     as the schema leaves it and again once the terminal has added its search
//     indexes (among them the one on the order number), as on every workstation
//     where the terminal has run.
// Prints medians of several runs; the exit code is 0 when every goal is met.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_orders

#include "AuftragsInfoDienst.h"
#include "AuftragslisteDienst.h"
#include "Buchungen.h"
#include "Darstellung.h"
#include "BenchDatenbank.h"
#include "Objects.h"
#include "clsData.h"
#include "frmAuftragsInfo.h"
#include "frmAuftragsliste.h"
#include "modAllgemein.h"
#include "modDBUpdates.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {


template <typename F>
double messe(int laeufe, F &&f)
{
    QVector<double> ms;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms << t.nsecsElapsed() / 1e6;
    }
    return Median(ms);
}

QString text(const QDateTime &dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Darstellung::Einrichten();
    BenchDatenbank bank;
    if (!bank.Einrichten())
        return 2;
    clsData &db = bank.db;
    const QString datei = bank.Datei();
    db.CloseDriverConnection();

    // --- data: 100 employees, two years of order work -----------------------------
    const QDate heute(2026, 12, 14);
    const QDate erster = heute.addYears(-2);
    const int tage = int(erster.daysTo(heute));
    const int auftraege = 10000;
    qint64 buchungen = 0;
    {
        QSqlDatabase s = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("laden"));
        s.setDatabaseName(datei);
        if (!s.open())
            return 2;
        QSqlQuery q(s);
        q.exec(QStringLiteral("begin"));
        q.prepare(QStringLiteral("insert into Mitarbeiter(MitarbeiterID, TeamID, Nachname, Vorname, Von, Bis) "
                                 "values (?, 1, ?, ?, '2010-01-01 00:00:00', '2200-01-01 00:00:00')"));
        for (int m = 1; m <= 100; ++m) {
            q.addBindValue(m);
            q.addBindValue(QStringLiteral("Nachname%1").arg(m));
            q.addBindValue(QStringLiteral("Vorname%1").arg(m));
            if (!q.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
                return 2;
            }
        }
        QRandomGenerator zufall(4711);
        QSqlQuery b(s);
        b.prepare(QStringLiteral("insert into QD_Arbeiten(LfdNr, MitarbeiterID, Datum, Von, Bis, Zusatz1, Taetigkeit, "
                                 "Stunden, Status, Produktiv, Pause) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)"));
        const int proTag = 200000 / tage;
        for (int d = 0; d < tage; ++d) {
            const QDate tag = erster.addDays(d);
            // Orders move on with the days; each order is worked on for a few days.
            const int basis = int(qint64(d) * auftraege / tage);
            for (int i = 0; i < proTag; ++i) {
                const int auftrag = 100000 + qMin(auftraege - 1, basis + int(zufall.bounded(14)));
                const QDateTime von(tag, QTime(7, 0).addSecs(int(zufall.bounded(9 * 3600))));
                const int minuten = 15 + int(zufall.bounded(180));
                const bool komplett = zufall.bounded(10) == 0;
                b.addBindValue(++buchungen);
                b.addBindValue(1 + int(zufall.bounded(100)));
                b.addBindValue(text(QDateTime(tag, QTime(0, 0))));
                b.addBindValue(text(von));
                b.addBindValue(text(von.addSecs(komplett ? 0 : minuten * 60)));
                b.addBindValue(QString::number(auftrag));
                b.addBindValue(komplett ? QStringLiteral("Auftrag komplett") : QStringLiteral("Auftragsarbeit"));
                b.addBindValue(komplett ? 0.0 : minuten / 60.0);
                b.addBindValue(zufall.bounded(50) == 0 ? 9 : 0);
                if (!b.exec()) {
                    std::fprintf(stderr, "%s\n", qPrintable(b.lastError().text()));
                    return 2;
                }
            }
        }
        QSqlQuery info(s);
        info.prepare(QStringLiteral("insert into QD_AuftragsInfo(Auftragsnr, Soll, Garantie) values (?, ?, ?)"));
        for (int a = 0; a < auftraege; a += 2) {
            info.addBindValue(QString::number(100000 + a));
            info.addBindValue(1.0 + (a % 7));
            info.addBindValue(a % 10 == 0 ? 1 : 0);
            info.exec();
        }
        q.exec(QStringLiteral("commit"));
        q.exec(QStringLiteral("analyze"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("laden"));
    std::printf("data: 100 employees, %lld bookings, %d orders, %s to %s\n", static_cast<long long>(buchungen),
                auftraege, qPrintable(erster.toString(QStringLiteral("dd.MM.yyyy"))),
                qPrintable(heute.toString(QStringLiteral("dd.MM.yyyy"))));

    const QDate von = Auftragsliste::StandardVon(heute);
    const int laeufe = 7;
    bool ok = true;

    // --- order list: data layer against plain Qt SQL --------------------------------
    int zeilenA = 0;
    const double msSchicht = messe(laeufe, [&] {
        QVector<Auftragsliste::Auftrag> liste;
        Auftragsliste::LadeAuftraege(von, heute, false, liste);
        zeilenA = liste.size();
    });
    QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
    plain.setDatabaseName(datei);
    plain.open();
    int zeilenB = 0;
    // One row per order number without its blanks (and per target row of it).
    const QString sql =
        QStringLiteral("select k.Nr, i.Auftragsnr, i.Soll, i.Garantie from (select distinct %1 as Nr from QD_Arbeiten a "
                       "where a.Taetigkeit = 'Auftragsarbeit' and a.Status = 0 and a.Datum >= '%2' "
                       "and a.Datum < '%3') k left join QD_AuftragsInfo i on %4 order by k.Nr, i.Auftragsnr")
            .arg(AuftragsInfo::NummerAusdruck(QStringLiteral("a.Zusatz1")), text(QDateTime(von, QTime(0, 0))),
                 text(QDateTime(heute.addDays(1), QTime(0, 0))),
                 AuftragsInfo::NummerGleichSpalte(QStringLiteral("i.Auftragsnr"), QStringLiteral("k.Nr")));
    const double msPlain = messe(laeufe, [&] {
        QSqlQuery q(plain);
        q.exec(sql);
        int n = 0;
        while (q.next()) {
            if (!q.value(0).toString().isEmpty())
                ++n;
            q.value(1);
            q.value(2);
            q.value(3);
        }
        zeilenB = n;
    });
    plain.close();
    const double verhaeltnis = msPlain > 0 ? msSchicht / msPlain : 0.0;
    std::printf("order list, one month (%d orders): data layer %.1f ms, plain Qt SQL %.1f ms (%d rows), ratio %.2f "
                "(goal < 2)\n",
                zeilenA, msSchicht, msPlain, zeilenB, verhaeltnis);
    ok = ok && verhaeltnis < 2.0 && zeilenA == zeilenB;

    // --- order-list window: a whole one-month refresh -------------------------------
    {
        frmAuftragsliste f(nullptr, heute);
        f.optArt0->setChecked(true);
        f.show();
        QCoreApplication::processEvents();
        const double ms = messe(laeufe, [&] {
            f.cmdRefresh_Click();
            f.FlexGrid->repaint();
        });
        std::printf("order-list window, one-month refresh (%d rows): %.1f ms (goal < 500)\n",
                    f.FlexGrid->rowCount() - 1, ms);
        ok = ok && ms < 500.0;
    }

    // --- order-information window: one refresh ---------------------------------------
    const auto auftragsinfo = [&](const char *wie) {
        frmAuftragsInfo f;
        f.show();
        QCoreApplication::processEvents();
        QRandomGenerator zufall(42);
        int zeilen = 0;
        const double ms = messe(laeufe * 3, [&] {
            f.txtAuftragsnr->setText(QString::number(100000 + zufall.bounded(auftraege)));
            f.cmdRefresh_Click();
            f.FlexGrid->repaint();
            zeilen += f.FlexGrid->rowCount();
        });
        std::printf("order-information window, one refresh, %s (about %d bookings each): %.1f ms (goal < 200)\n", wie,
                    zeilen / (laeufe * 3), ms);
        ok = ok && ms < 200.0;
    };
    auftragsinfo("schema indexes only");
    if (!Buchungen::SuchindizesAnlegen() || !db.Execute(QStringLiteral("analyze")))
        return 2;
    auftragsinfo("with the terminal's search indexes");
    ObjData = nullptr;
    db.CloseDriverConnection();
    std::printf("%s\n", ok ? "all goals met" : "GOAL MISSED");
    return ok ? 0 : 1;
}
