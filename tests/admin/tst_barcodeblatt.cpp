// The barcode workbook as written: unpacked with unzip, it has the layout's
// merges, widths, heights, fonts, sizes, alignments and texts and one picture at
// each barcode cell; it prints one page wide, the title row is as high as the
// title, and the code texts take their cells' background colour; the window makes
// both sheets, hands them to the opener and names the employees without a badge.

#include "AdminTestSupport.h"
#include "Admindaten.h"
#include "BarcodeBlatt.h"
#include "Darstellung.h"
#include "Workbook.h"
#include "XlsxLesen.h"
#include "frmBarcodes.h"
#include "frmMain.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One member of the workbook's zip file.
QString Teil(const QString &xlsx, const QString &name)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, name});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList Treffer(const QString &text, const QString &muster)
{
    QStringList l;
    QRegularExpressionMatchIterator it = QRegularExpression(muster).globalMatch(text);
    while (it.hasNext())
        l << it.next().captured(1);
    return l;
}

} // namespace

class tst_barcodeblatt : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> fx;
    std::unique_ptr<MeldungsRekorder> rek;
    QStringList geoeffnet;

private slots:
    void initTestCase() { Darstellung::Einrichten(); }
    void init()
    {
        fx = std::make_unique<FixtureDb>(Fixture::Mode::Bare);
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        QVERIFY(Admindaten::Schreibe(fx->db()));
        rek = std::make_unique<MeldungsRekorder>();
        geoeffnet.clear();
        Workbook::SetOpener([this](const QString &pfad) {
            geoeffnet << pfad;
            return true;
        });
        frmBarcodes::SetHeute([] { return Admindaten::Heute; });
    }
    void cleanup()
    {
        Workbook::SetOpener({});
        frmBarcodes::SetHeute({});
        for (const QString &d : std::as_const(geoeffnet))
            QFile::remove(d);
        rek.reset();
        fx.reset();
    }

    void layout()
    {
        Barcodes::Blatt b;
        QVERIFY(Barcodes::AktionenBlatt(fx->db(), b));   // Kommt .. Leerlauf: 1-6
        Workbook wb;
        Barcodes::SchreibeBlatt(b, wb);
        QCOMPARE(wb.ImageCount(), 6);
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("b.xlsx"));
        QVERIFY(wb.Save(datei));
        const QString blatt = Teil(datei, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(!blatt.isEmpty(), "unzip gave nothing");

        // Widths: A 0, B/D/F 23, C/E 5.
        const QStringList spalten = Treffer(blatt, QStringLiteral("<col ([^/]*)/>"));
        QVERIFY2(spalten.size() >= 6, qPrintable(spalten.join('\n')));
        QVERIFY(blatt.contains(QRegularExpression(QStringLiteral("<col min=\"1\" max=\"1\" width=\"0\""))));
        for (int c : {2, 4, 6})
            QVERIFY2(blatt.contains(QRegularExpression(QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"23.7109375\"").arg(c))),
                     qPrintable(spalten.join('\n')));
        for (int c : {3, 5})
            QVERIFY(blatt.contains(QRegularExpression(QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"5.7109375\"").arg(c))));
        // Merged title, heights of row 2, the barcode rows and the spacing rows.
        QVERIFY(blatt.contains(QStringLiteral("<mergeCell ref=\"B1:F1\"/>")));
        QVERIFY(blatt.contains(QRegularExpression(QStringLiteral("<row r=\"2\"[^>]*ht=\"30\""))));
        for (int r : {3, 6})
            QVERIFY(blatt.contains(QRegularExpression(QStringLiteral("<row r=\"%1\"[^>]*ht=\"46.5\"").arg(r))));
        for (int r : {5, 8})
            QVERIFY(blatt.contains(QRegularExpression(QStringLiteral("<row r=\"%1\"[^>]*ht=\"60\"").arg(r))));

        // Texts.
        const QString texte = Teil(datei, QStringLiteral("xl/sharedStrings.xml"));
        for (const char *t : {"Aktionen für die Quandro", "*A11*", "*A66*", "Kommt", "Leerlauf"})
            QVERIFY2(texte.contains(QString::fromUtf8(t)), t);
        // Fonts and sizes; centred formats.
        const QString stile = Teil(datei, QStringLiteral("xl/styles.xml"));
        QVERIFY(stile.contains(QStringLiteral("<sz val=\"36\"/>")));
        QVERIFY(stile.contains(QStringLiteral("<sz val=\"24\"/>")));
        QVERIFY(stile.contains(QStringLiteral("<sz val=\"10\"/>")));
        QVERIFY(stile.contains(QStringLiteral("<name val=\"Code-39-hoch©by Logitogo 2008\"/>")));
        QVERIFY(stile.contains(QStringLiteral("<name val=\"Arial\"/>")));
        QVERIFY(stile.count(QStringLiteral("<alignment horizontal=\"center\"")) >= 3);
        // The barcode cell B3 uses the barcode font's format, the caption cell B4 another centred one.
        QVERIFY(blatt.contains(QRegularExpression(QStringLiteral("<c r=\"B3\" s=\"\\d+\" t=\"s\""))));
        QVERIFY(blatt.contains(QRegularExpression(QStringLiteral("<c r=\"B4\" s=\"\\d+\" t=\"s\""))));

        // Printed one page wide however wide the spreadsheet program lays the columns
        // out, as many pages tall as it takes (fitToWidth defaults to 1).
        QCOMPARE(XlsxLesen::TagAttribut(blatt, "pageSetUpPr", "fitToPage"), QStringLiteral("1"));
        QCOMPARE(XlsxLesen::TagAttribut(blatt, "pageSetup", "fitToHeight"), QStringLiteral("0"));
        QVERIFY(QStringList({"", "1"}).contains(XlsxLesen::TagAttribut(blatt, "pageSetup", "fitToWidth")));
        QCOMPARE(XlsxLesen::TagAttribut(blatt, "pageSetup", "paperSize"), QStringLiteral("9"));   // A4
        // The merged title row is high enough for its 24-point line (at least 1.2 times the size).
        const auto titelZeile = QRegularExpression(QStringLiteral("<row r=\"1\"[^>]* ht=\"([0-9.]+)\"")).match(blatt);
        QVERIFY2(titelZeile.hasMatch(), qPrintable(blatt));
        QVERIFY2(titelZeile.captured(1).toDouble() >= 1.2 * 24, qPrintable(titelZeile.captured(1)));
        // The code texts are in the colour of their cells' background: where the barcode
        // font is missing, no substitute letters show beside the pictures; and they
        // wrap inside their centred cells, so that a wider substitute font does not
        // run on past column F and widen the printed area.
        for (const char *z : {"B3", "D3", "F3", "B6", "D6", "F6"}) {
            const int stil = XlsxLesen::Stil(blatt, z);
            const QString xf = XlsxLesen::Element(stile, QStringLiteral("cellXfs"), QStringLiteral("xf"), stil);
            QVERIFY2(xf.contains(QLatin1String("horizontal=\"center\"")) && xf.contains(QLatin1String("wrapText=\"1\"")),
                     qPrintable(xf));
            const QString schrift = XlsxLesen::Farbe(XlsxLesen::Schrift(stile, stil), "color");
            const QString fuellung = XlsxLesen::Fuellung(stile, stil);
            QVERIFY2(!schrift.isEmpty() && fuellung.contains(QLatin1String("patternType=\"solid\"")), z);
            QCOMPARE(schrift, XlsxLesen::Farbe(fuellung, "fgColor"));
        }

        // One picture anchored at each barcode cell (0-based columns 1, 3, 5; rows 2 and 5).
        const QString zeichnung = Teil(datei, QStringLiteral("xl/drawings/drawing1.xml"));
        const QStringList anker = Treffer(zeichnung,
                                          QStringLiteral("<xdr:from><xdr:col>(\\d+</xdr:col><xdr:colOff>\\d+</xdr:colOff><xdr:row>\\d+)</xdr:row>"));
        QStringList orte;
        for (const QString &a : anker) {
            const QStringList teile = Treffer(a + QStringLiteral("|"), QStringLiteral("(\\d+)(?:</|\\|)"));
            orte << teile.value(0) + QLatin1Char(':') + teile.value(2);
        }
        QCOMPARE(orte, (QStringList{"1:2", "3:2", "5:2", "1:5", "3:5", "5:5"}));
        // The picture spans most of the cell: about 44 mm wide (EMU: 360000 per cm).
        const QStringList breiten = Treffer(zeichnung, QStringLiteral("<a:ext cx=\"(\\d+)\""));
        QVERIFY(!breiten.isEmpty());
        const double mm = breiten.first().toDouble() / 36000.0;
        QVERIFY2(mm > 40.0 && mm < 45.0, qPrintable(QString::number(mm)));
    }

    void leeresBlatt()
    {
        Workbook wb;
        Barcodes::Blatt b;
        b.titel = Barcodes::TitelMitarbeiter;
        Barcodes::SchreibeBlatt(b, wb);
        QCOMPARE(wb.ImageCount(), 0);
        QCOMPARE(wb.Text(0, 1), QStringLiteral("Mitarbeiterliste"));
        QCOMPARE(wb.ColumnWidth(1), 23.0);
        QCOMPARE(wb.RowHeight(1), 30.0);
    }

    void fensterAusDemMenue()
    {
        frmMain::UnregisterAllFenster();
        frmMain::RegisterProgramWindows();
        {
            frmMain w;
            QVERIFY(w.mnuBarcodes->isEnabled());
            w.show();
            w.mnuBarcodes->trigger();
            auto *f = qobject_cast<frmBarcodes *>(w.FindFenster(QStringLiteral("frmBarcodes")));
            QVERIFY(f);
            QCOMPARE(w.MdiArea()->activeSubWindow()->widget(), f);
            QVERIFY(f->optAktion[0]->isChecked());
            const QString pfad = QString::fromLocal8Bit(qgetenv("ARTIFACT_DIR"));
            if (!pfad.isEmpty())
                f->grab().save(pfad + QStringLiteral("/frmBarcodes.png"));
            w.MdiArea()->closeAllSubWindows();
        }
        frmMain::UnregisterAllFenster();
    }

    void beideBlaetter()
    {
        // Zeller's password cannot be printed, Hoffmann's can (capitals).
        QVERIFY(fx->db().Execute(QStringLiteral("update MitarbeiterQD set Kennwort=? where MitarbeiterID=7"),
                                 {QStringLiteral("grün")}));
        frmBarcodes f;
        f.show();
        f.cmdBarcode->click();
        QCOMPARE(geoeffnet.size(), 1);
        QVERIFY(rek->meldungen.isEmpty());
        QVERIFY(Teil(geoeffnet.at(0), QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("*A33*")));

        f.optAktion[1]->setChecked(true);
        f.cmdBarcode->click();
        QCOMPARE(geoeffnet.size(), 2);
        QVERIFY(geoeffnet.at(0) != geoeffnet.at(1));   // a new file each time
        const QString texte = Teil(geoeffnet.at(1), QStringLiteral("xl/sharedStrings.xml"));
        QVERIFY(texte.contains(QStringLiteral("*PMEISTER*")));
        QVERIFY(texte.contains(QStringLiteral("Mitarbeiterliste")));
        QVERIFY(!texte.contains(QStringLiteral("grün"), Qt::CaseInsensitive));
        // Private file in a private folder.
        QCOMPARE(QFile::permissions(geoeffnet.at(1)) & 0x7777,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
        QFileInfo ordner(QFileInfo(geoeffnet.at(1)).absolutePath());
        QVERIFY(!(ordner.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)));
        QCOMPARE(rek->meldungen.size(), 1);
        QCOMPARE(rek->meldungen.at(0).icon, QMessageBox::Information);
        QCOMPARE(rek->meldungen.at(0).text, Barcodes::MeldungOhneBarcode + QStringLiteral("\r\n\r\nZeller, Zora"));
        QVERIFY(f.isVisible());   // the window stays open for the next sheet
    }

    void nichtGeoeffnet()
    {
        Workbook::SetOpener([this](const QString &pfad) {
            geoeffnet << pfad;
            return false;
        });
        frmBarcodes f;
        f.cmdBarcode->click();
        QCOMPARE(rek->meldungen.size(), 1);
        QCOMPARE(rek->meldungen.at(0).text,
                 QStringLiteral("Die Arbeitsmappe wurde gespeichert, konnte aber nicht geöffnet werden:\r\n") + geoeffnet.at(0));
        QVERIFY(QFile::exists(geoeffnet.at(0)));
    }

    void abfrageFehler()
    {
        QVERIFY(fx->db().Execute(QStringLiteral("drop table Taetigkeiten")));
        frmBarcodes f;
        f.cmdBarcode->click();
        QVERIFY(geoeffnet.isEmpty());   // nothing opened
        QCOMPARE(fx->takeMessages().size(), 1);
    }
};

QTEST_MAIN(tst_barcodeblatt)
#include "tst_barcodeblatt.moc"
