// The shared workbook writer: texts, bold and size, thin borders around and inside
// a range, widths from the longest text written before a title, fixed widths,
// landscape, printing one page wide with the paper named, the height of a row for
// a font size, font and background colours, wrapping, the private temporary
// folder, the opener, the common error message when a file cannot be written, and
// the message when a written file is not opened.

#include "Workbook.h"
#include "XlsxLesen.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

class tst_workbook : public QObject {
    Q_OBJECT

private:
    // Message texts collected by the error handler installed in init; tests that expect no error
    // message check that it is still empty.
    QStringList m_meldungen;
    // Handler that was active before init; cleanup puts it back so the capture does not outlast
    // this test object.
    modAllgemein::FehlerHandler m_alt;
    // Not used by the shown tests; cleanup resets the opener to an empty one instead of restoring
    // a saved value.
    Workbook::Opener m_altOpener;

private slots:
    void init()
    {
        m_meldungen.clear();
        // SetFehlerHandler returns the handler it replaces, which is kept so cleanup can restore
        // it. Only the second argument, the text, is recorded.
        m_alt = modAllgemein::SetFehlerHandler([this](const QString &, const QString &t) { m_meldungen << t; });
    }
    void cleanup()
    {
        modAllgemein::SetFehlerHandler(m_alt);
        // Resetting to an empty opener after every test keeps the fake openers of
        // privaterOrdnerUndOeffner and fehler out of later tests.
        Workbook::SetOpener({});
    }

    void inhaltUndFormate()
    {
        QTemporaryDir dir;
        Workbook wb;
        wb.SetText(2, 0, QStringLiteral("Mitarbeiter"));
        wb.SetText(2, 1, QStringLiteral("Montag"));
        wb.SetText(3, 0, QStringLiteral("Müller & Söhne <Zoë>"));
        // Row and column indices are zero-based, so rows 2 to 4 and columns 0 to 1 frame A3:B5. B5
        // gets no text and exists only to carry its lines.
        wb.SetBorders(2, 0, 4, 1);
        wb.SetRowBold(2);
        // The fit is measured here, over the texts written so far. The title set on the next line
        // comes later, so it leaves column A as wide as the longest text below it.
        wb.AutoFitColumns();
        wb.SetText(0, 0, QStringLiteral("Ein sehr langer Titel, der Spalte A nicht verbreitert"), Workbook::Format{true, 14});
        // Column index 5 is F, written as the one-based col element with min and max 6 that the
        // last check of this test looks for.
        wb.SetColumnWidth(5, 20);
        // Row 6, column 5 is F7, whose font entry must carry the font name given in the format.
        wb.SetText(6, 5, QStringLiteral("Arial"), Workbook::Format{false, 9, QStringLiteral("Arial")});
        wb.SetLandscape(true);
        const QString datei = dir.filePath(QStringLiteral("t.xlsx"));
        QVERIFY(wb.Save(datei));

        const auto zellen = XlsxLesen::Zellen(datei);
        QCOMPARE(zellen.value("A3"), QStringLiteral("Mitarbeiter"));
        QCOMPARE(zellen.value("B3"), QStringLiteral("Montag"));
        QCOMPARE(zellen.value("A4"), QStringLiteral("Müller & Söhne <Zoë>"));
        QCOMPARE(zellen.value("A1"), QStringLiteral("Ein sehr langer Titel, der Spalte A nicht verbreitert"));
        QVERIFY(zellen.contains("B5"));   // blank cell carrying the lines

        const QString sheet = XlsxLesen::Teil(datei, "xl/worksheets/sheet1.xml");
        const QString styles = XlsxLesen::Teil(datei, "xl/styles.xml");
        QVERIFY(sheet.contains(QLatin1String("orientation=\"landscape\"")));
        QVERIFY(XlsxLesen::Fett(styles, XlsxLesen::Stil(sheet, "A3")));
        QVERIFY(!XlsxLesen::Fett(styles, XlsxLesen::Stil(sheet, "A4")));
        QVERIFY(XlsxLesen::Fett(styles, XlsxLesen::Stil(sheet, "A1")));
        QVERIFY2(XlsxLesen::Schrift(styles, XlsxLesen::Stil(sheet, "A1")).contains(QLatin1String("<sz val=\"14\"/>")), qPrintable(styles));
        QVERIFY(XlsxLesen::Schrift(styles, XlsxLesen::Stil(sheet, "F7")).contains(QLatin1String("Arial")));
        // Each cell inside A3:B5 must get a style with thin lines, including blank B5; A1 lies
        // outside the range and must not.
        for (const char *z : {"A3", "B3", "A4", "B5"})
            QVERIFY2(XlsxLesen::Duenn(styles, XlsxLesen::Stil(sheet, z)), z);
        QVERIFY(!XlsxLesen::Duenn(styles, XlsxLesen::Stil(sheet, "A1")));
        // Column A fits "Müller & Söhne <Zoë>" (20 characters), not the title.
        QVERIFY(wb.ColumnWidth(0) > 20 && wb.ColumnWidth(0) < 30);
        QCOMPARE(wb.ColumnWidth(5), 20.0);
        QVERIFY(sheet.contains(QLatin1String("<col min=\"6\" max=\"6\" width=\"20.")));
    }

    void seiteHoeheFarben()
    {
        QTemporaryDir dir;
        Workbook wb;
        // All four formats share size 36, so the style index can only differ through colour, fill
        // or wrapping.
        Workbook::Format weiss{false, 36};
        weiss.fontColor = QColor(Qt::white);
        weiss.background = QColor(Qt::white);
        Workbook::Format rot{false, 36};
        rot.fontColor = QColor(Qt::red);
        Workbook::Format schwarzAufGelb{false, 36};
        schwarzAufGelb.fontColor = QColor(Qt::black);
        schwarzAufGelb.background = QColor(Qt::yellow);
        wb.SetText(0, 0, QStringLiteral("Titel"), Workbook::Format{false, 24});
        // The height returned for 24 points is 30, the value the row element of row 1 must carry
        // with customHeight.
        wb.SetRowHeight(0, Workbook::Zeilenhoehe(24));
        wb.SetText(1, 0, QStringLiteral("weiß"), weiss);
        wb.SetText(2, 0, QStringLiteral("rot"), rot);
        wb.SetText(3, 0, QStringLiteral("ohne"), Workbook::Format{false, 36});   // same font, no colour
        wb.SetText(4, 0, QStringLiteral("schwarz"), schwarzAufGelb);
        Workbook::Format umbruch{false, 36};   // as A4, but wrapping
        umbruch.textWrap = true;
        wb.SetText(5, 0, QStringLiteral("ein Text, der in seiner Zelle umbricht"), umbruch);
        wb.SetFitToPageWidth(true);
        const QString datei = dir.filePath(QStringLiteral("t.xlsx"));
        QVERIFY(wb.Save(datei));
        const QString sheet = XlsxLesen::Teil(datei, "xl/worksheets/sheet1.xml");
        const QString styles = XlsxLesen::Teil(datei, "xl/styles.xml");

        // Fitted to one page wide, any number of pages tall (fitToWidth defaults to 1).
        QCOMPARE(XlsxLesen::TagAttribut(sheet, "pageSetUpPr", "fitToPage"), QStringLiteral("1"));
        QCOMPARE(XlsxLesen::TagAttribut(sheet, "pageSetup", "fitToHeight"), QStringLiteral("0"));
        QVERIFY2(QStringList({"", "1"}).contains(XlsxLesen::TagAttribut(sheet, "pageSetup", "fitToWidth")),
                 qPrintable(sheet));
        // Row 0 is written as r="1". customHeight is needed for the set height to be kept rather
        // than replaced by an automatic one.
        QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral("<row r=\"1\"[^>]* ht=\"30\" customHeight=\"1\""))),
                 qPrintable(sheet));

        // Both lambdas follow a cell's style index into styles.xml and read the colour attribute
        // of its font or its fill as ARGB hex, e.g. Qt::white gives FFFFFFFF and Qt::yellow
        // FFFFFF00.
        auto schrift = [&](const char *z) { return XlsxLesen::Farbe(XlsxLesen::Schrift(styles, XlsxLesen::Stil(sheet, z)), "color"); };
        auto grund = [&](const char *z) { return XlsxLesen::Farbe(XlsxLesen::Fuellung(styles, XlsxLesen::Stil(sheet, z)), "fgColor"); };
        QCOMPARE(schrift("A2"), QStringLiteral("FFFFFFFF"));
        QCOMPARE(grund("A2"), QStringLiteral("FFFFFFFF"));
        QVERIFY2(XlsxLesen::Fuellung(styles, XlsxLesen::Stil(sheet, "A2")).contains(QLatin1String("patternType=\"solid\"")),
                 qPrintable(styles));
        QCOMPARE(schrift("A3"), QStringLiteral("FFFF0000"));
        // A3 (red) and A4 (no colour) have the same bold flag and size, so different style indices
        // show that the font colour is part of the format key.
        QVERIFY(XlsxLesen::Stil(sheet, "A3") != XlsxLesen::Stil(sheet, "A4"));   // the colour is part of the format
        QCOMPARE(schrift("A5"), QStringLiteral("FF000000"));   // black is a colour of its own, not "automatic"
        QCOMPARE(grund("A5"), QStringLiteral("FFFFFF00"));
        QVERIFY(XlsxLesen::Element(styles, "cellXfs", "xf", XlsxLesen::Stil(sheet, "A6")).contains(QLatin1String("wrapText=\"1\"")));
    }

    // Each row sets the default locale, a landscape flag and the paperSize value expected in
    // pageSetup; landscape rows are saved without page fitting and the others with it, so both
    // page set-ups name their paper.
    void papier_data()
    {
        QTest::addColumn<QLocale>("gebiet");
        QTest::addColumn<bool>("quer");
        QTest::addColumn<QString>("papier");   // 9 A4, 1 Letter
        QTest::newRow("Deutschland, eine Seite breit") << QLocale(QLocale::German, QLocale::Germany) << false << "9";
        QTest::newRow("Deutschland, quer") << QLocale(QLocale::German, QLocale::Germany) << true << "9";
        QTest::newRow("USA") << QLocale(QLocale::English, QLocale::UnitedStates) << false << "1";
    }
    void papier()
    {
        // A page set-up names its paper: without one it would be read as Letter.
        QFETCH(QLocale, gebiet);
        QFETCH(bool, quer);
        QFETCH(QString, papier);
        // A default-constructed QLocale is a copy of the current default, which is put back after
        // the save.
        const QLocale alt;
        QLocale::setDefault(gebiet);
        QTemporaryDir dir;
        Workbook wb;
        wb.SetText(0, 0, QStringLiteral("x"));
        wb.SetLandscape(quer);
        wb.SetFitToPageWidth(!quer);
        const QString datei = dir.filePath(QStringLiteral("t.xlsx"));
        const bool ok = wb.Save(datei);
        // The old locale is restored before QVERIFY, because a failing QVERIFY returns at once and
        // would leave the test locale in place for later tests.
        QLocale::setDefault(alt);
        QVERIFY(ok);
        QCOMPARE(XlsxLesen::TagAttribut(XlsxLesen::Teil(datei, "xl/worksheets/sheet1.xml"), "pageSetup", "paperSize"), papier);
    }

    void zeilenhoehe_data()
    {
        QTest::addColumn<double>("groesse");
        QTest::addColumn<double>("hoehe");
        // Excel's own heights for 10 and 11 points; whole pixels of 0.75 points.
        QTest::newRow("10") << 10.0 << 12.75;
        QTest::newRow("11") << 11.0 << 14.25;
        QTest::newRow("24") << 24.0 << 30.0;
        QTest::newRow("36") << 36.0 << 45.0;
    }
    void zeilenhoehe()
    {
        QFETCH(double, groesse);
        QFETCH(double, hoehe);
        QCOMPARE(Workbook::Zeilenhoehe(groesse), hoehe);
    }

    // A fake opener records the path instead of starting an application, so the test shows which
    // file SaveAndOpen hands over.
    void privaterOrdnerUndOeffner()
    {
        QString geoeffnet;
        Workbook::SetOpener([&](const QString &p) {
            geoeffnet = p;
            return true;
        });
        Workbook wb;
        wb.SetText(0, 0, QStringLiteral("x"));
        // Saving twice under the same name must give two different files. The opener sees only the
        // second call's path, so geoeffnet equals b.
        const QString a = wb.SaveAndOpen(QStringLiteral("Dienstplan"));
        const QString b = wb.SaveAndOpen(QStringLiteral("Dienstplan"));
        QVERIFY(!a.isEmpty());
        QCOMPARE(geoeffnet, b);
        QVERIFY(a != b);
        QVERIFY(QFileInfo(a).fileName().startsWith(QStringLiteral("Dienstplan-")));
        QVERIFY(a.endsWith(QStringLiteral(".xlsx")));
        QVERIFY(QFileInfo(a).size() > 0);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(a).absolutePath()).constData(), &st), 0);
        // The folder holding the file must grant read, write and execute to the owner only; the
        // mask keeps just the permission bits of st_mode.
        QCOMPARE(int(st.st_mode & 0777), 0700);
        QVERIFY(m_meldungen.isEmpty());
        // Only the two files are removed here; their folder is not.
        QFile::remove(a);
        QFile::remove(b);
    }

    void fehler()
    {
        // The opener fails: the file stays, and a message names it; a file for this
        // user only is readable by nobody else.
        QStringList boxen;
        // The previous message-box handler is kept and restored right after the save, so a failing
        // check below cannot leave this fake installed. The fake records icon and text and answers
        // Ok.
        const auto alt = modMeldungen::SetMsgBoxHandler(
            [&boxen](QMessageBox::Icon icon, const QString &t, QMessageBox::StandardButtons) {
                boxen << QStringLiteral("%1 %2").arg(int(icon)).arg(t);
                return int(QMessageBox::Ok);
            });
        Workbook::SetOpener([](const QString &) { return false; });
        Workbook wb;
        wb.SetText(0, 0, QStringLiteral("x"));
        // The third argument true goes with the check below that group and others have no read
        // permission on the written file.
        const QString pfad = wb.SaveAndOpen(QStringLiteral("Dienstplan"), nullptr, true);
        modMeldungen::SetMsgBoxHandler(alt);
        QVERIFY(QFileInfo(pfad).fileName().startsWith(QStringLiteral("Dienstplan-")));
        QVERIFY(QFile::exists(pfad));
        QCOMPARE(QFile::permissions(pfad) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QVERIFY(m_meldungen.isEmpty());
        // The text ends with CRLF followed by the path, and the icon is Information, not an error
        // icon.
        QCOMPARE(boxen, QStringList{QStringLiteral("%1 Die Arbeitsmappe wurde gespeichert, konnte aber nicht geöffnet "
                                                   "werden:\r\n").arg(int(QMessageBox::Information)) + pfad});
        QFile::remove(pfad);
        // A folder that cannot be written.
        QString grund;
        // Under /proc no folder can be created, so the save fails. The reason passed back through
        // the pointer must name the target path.
        QVERIFY(!wb.Save(QStringLiteral("/proc/nicht-da/x.xlsx"), &grund));
        QVERIFY(grund.contains(QStringLiteral("/proc/nicht-da/x.xlsx")));
    }
};

QTEST_MAIN(tst_workbook)
#include "tst_workbook.moc"
