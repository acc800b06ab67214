// The drawing primitives on the recording surface (fixed metrics: a character is
// FontSize x 10 twips wide, a line FontSize x 23 high).
#include "Zeichnen.h"

#include <QPainter>
#include <QtTest>

using E = AufzeichnungsZiel::Eintrag;

class tst_zeichnen : public QObject {
    Q_OBJECT
private slots:
    void drawText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("align");
        // expected texts as "x,y,text" joined by '|'
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<QPointF>("position");   // current position set before the (last) print

        QTest::newRow("links") << "ABCD" << 10.0 << 1000 << 1000 << 1 << "1000,500,ABCD" << QPointF(1400, 500);
        QTest::newRow("rechts") << "ABCD" << 10.0 << 1000 << 1000 << 2 << "1600,500,ABCD" << QPointF(2000, 500);
        QTest::newRow("zentriert") << "ABCD" << 10.0 << 1000 << 1000 << 3 << "1300,500,ABCD" << QPointF(1700, 500);
        QTest::newRow("align 0 links") << "ABCD" << 10.0 << 1000 << 1000 << 0 << "1000,500,ABCD" << QPointF(1400, 500);
        QTest::newRow("align 4 links") << "ABCD" << 10.0 << 1000 << 1000 << 4 << "1000,500,ABCD" << QPointF(1400, 500);
        QTest::newRow("gekuerzt") << "ABCDEFGHIJKL" << 10.0 << 1000 << 1000 << 1 << "1000,500,ABCDEFGHIJ"
                                  << QPointF(2000, 500);
        QTest::newRow("rechts gekuerzt ab ungekuerzter Breite")
            << "ABCDEFGHIJKL" << 10.0 << 1000 << 1000 << 2 << "800,500,ABCDEFGHIJ" << QPointF(1800, 500);
        QTest::newRow("zentriert gekuerzt") << "ABCDEFGHIJKL" << 10.0 << 1000 << 1000 << 3
                                            << "900,500,ABCDEFGHIJ" << QPointF(1900, 500);
        QTest::newRow("bis auf nichts") << "ABC" << 10.0 << 1000 << 50 << 1 << "" << QPointF(1000, 500);
        QTest::newRow("w 0 ungekuerzt rechts endet bei x")
            << "ABCDEFGHIJKL" << 10.0 << 5000 << 0 << 2 << "3800,500,ABCDEFGHIJKL" << QPointF(5000, 500);
        QTest::newRow("w 0 zentriert auf x") << "ABCD" << 10.0 << 5000 << 0 << 3 << "4800,500,ABCD"
                                              << QPointF(5200, 500);
        QTest::newRow("w negativ ungekuerzt") << "ABCDEFGHIJKL" << 10.0 << 1000 << -5 << 1
                                               << "1000,500,ABCDEFGHIJKL" << QPointF(2200, 500);
        QTest::newRow("CR LF zwei Zeilen") << "A\r\nBB" << 10.0 << 1000 << 1000 << 3
                                            << "1450,500,A|1400,730,BB" << QPointF(1600, 730);
        QTest::newRow("LF allein eine Zeile") << "A\nB" << 10.0 << 1000 << 0 << 1 << "1000,500,A\nB"
                                               << QPointF(1300, 500);
        QTest::newRow("CR allein eine Zeile") << "A\rB" << 10.0 << 1000 << 0 << 1 << "1000,500,A\rB"
                                               << QPointF(1300, 500);
        QTest::newRow("endet mit CR LF") << "A\r\n" << 10.0 << 1000 << 0 << 1 << "1000,500,A" << QPointF(1000, 730);
        QTest::newRow("leer") << "" << 10.0 << 1000 << 1000 << 2 << "" << QPointF(2000, 500);
        // centring rounds halves to the even neighbour
        QTest::newRow("zentriert 399") << "A" << 39.9 << 0 << 1000 << 3 << "300,500,A" << QPointF(699, 500);
        QTest::newRow("zentriert 401") << "A" << 40.1 << 0 << 1000 << 3 << "300,500,A" << QPointF(701, 500);
    }
    void drawText()
    {
        QFETCH(QString, text);
        QFETCH(double, size);
        QFETCH(int, x);
        QFETCH(int, w);
        QFETCH(int, align);
        QFETCH(QString, erwartet);
        QFETCH(QPointF, position);
        AufzeichnungsZiel t;
        t.FontSize = size;
        for (int h : {0, 230, 99999}) {      // h has no effect
            t.eintraege.clear();
            Zeichnen::DrawText(t, text, x, 500, w, h, align);
            QStringList ist;
            for (const E &e : t.texte())
                ist << QStringLiteral("%1,%2,%3").arg(e.x).arg(e.y).arg(e.text);
            QCOMPARE(ist.join(QLatin1Char('|')), erwartet);
            QCOMPARE(t.linien().size(), 0);
            QCOMPARE(QPointF(t.CurrentX, t.CurrentY), position);
        }
    }

    // A figure wider than its cell is drawn whole: at full size within the room the
    // target allows beyond the cell (ZahlUeberstand), else smaller on the same
    // baseline; other texts are shortened as before, and w <= 0 changes nothing.
    void drawTextZahl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ueberstand");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("align");
        // expected texts as "x,y,text,size" joined by '|'
        QTest::addColumn<QString>("erwartet");

        // x = 1000, y = 500, 10 point: a character 100 wide, the baseline 180 below the top.
        QTest::newRow("Zahl rechts im Überstand") << "154,27" << 25 << 580 << 2 << "980,500,154,27,10";
        QTest::newRow("Zahl links im Überstand") << "-12,50" << 25 << 590 << 1 << "1000,500,-12,50,10";
        QTest::newRow("Zahl zentriert nach beiden Seiten") << "154,27" << 25 << 560 << 3 << "980,500,154,27,10";
        QTest::newRow("Zahl rechts verkleinert") << "-121,73" << 25 << 600 << 2 << "977,519.8,-121,73,8.9";
        QTest::newRow("Zahl links verkleinert") << "1.234,00" << 25 << 700 << 1 << "1000,517.1,1.234,00,9.05";
        QTest::newRow("ohne Überstand in der Zelle verkleinert")
            << "154,27" << 0 << 580 << 2 << "1001,506.3,154,27,9.65";
        QTest::newRow("zweite Zeile eine Zahl") << "Summe\r\n-121,73" << 25 << 600 << 2
                                                << "1100,500,Summe,10|977,749.8,-121,73,8.9";
        QTest::newRow("Zahl passt") << "8,00" << 25 << 600 << 2 << "1200,500,8,00,10";
        QTest::newRow("w 0 Zahl unverändert") << "-121,73" << 25 << 0 << 2 << "300,500,-121,73,10";
        QTest::newRow("Text weiter gekürzt") << "Gesamt 154,27" << 25 << 600 << 2 << "300,500,Gesamt,10";
        QTest::newRow("Zahl mit Einheit gekürzt") << "154,27 h" << 25 << 600 << 2 << "800,500,154,27,10";
        QTest::newRow("Uhrzeit gekürzt") << "12:30" << 25 << 400 << 2 << "900,500,12:3,10";
        // a wrapped line too wide only by its trailing blank loses the blank, as before
        QTest::newRow("Zahl mit Blank gekürzt") << "4711 " << 25 << 400 << 1 << "1000,500,4711,10";
    }
    void drawTextZahl()
    {
        QFETCH(QString, text);
        QFETCH(int, ueberstand);
        QFETCH(int, w);
        QFETCH(int, align);
        QFETCH(QString, erwartet);
        const int x = 1000;
        AufzeichnungsZiel t;
        t.FontSize = 10;
        t.ZahlUeberstand = ueberstand;
        Zeichnen::DrawText(t, text, x, 500, w, 0, align);
        QStringList ist;
        for (const E &e : t.texte())
            ist << QStringLiteral("%1,%2,%3,%4").arg(e.x).arg(e.y).arg(e.text).arg(e.size);
        // Every figure line is drawn whole, within its cell and the room beside it on
        // the side it grows.
        for (const QString &zeile : text.split("\r\n")) {
            if (w <= 0 || !Zeichnen::IstZahl(zeile))
                continue;
            const auto e = std::find_if(t.eintraege.cbegin(), t.eintraege.cend(),
                                        [&](const E &e) { return e.art == E::Text && e.text == zeile; });
            QVERIFY2(e != t.eintraege.cend(), qPrintable(zeile));
            const double links = e->x, rechts = e->x + zeile.size() * e->size * 10;
            QVERIFY2(rechts <= x + w + (align == 2 ? 0 : ueberstand) + 1e-9, qPrintable(zeile));
            QVERIFY2(links >= x - (align == 1 ? 0 : ueberstand), qPrintable(zeile));
        }
        QCOMPARE(ist.join(QLatin1Char('|')), erwartet);
        QCOMPARE(t.FontSize, 10.0);          // the target's font is left as it was
        QCOMPARE(t.ZahlUeberstand, ueberstand);
    }

    void istZahl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zahl");
        for (const char *z : {"154,27", "-12,50", "+3", "1.234,00", "12.345.678", "0", "176,00"})
            QTest::newRow(z) << QString::fromUtf8(z) << true;
        for (const char *z : {"", "-", ",50", "12,", "12:30", "154,27 h", "1.23,00", "1234.00", "1,2,3", "Gesamt", "0x1F", " 8,00", "8,00 ",
                              "٣,٥"})
            QTest::newRow(z) << QString::fromUtf8(z) << false;
    }
    void istZahl()
    {
        QFETCH(QString, text);
        QFETCH(bool, zahl);
        QCOMPARE(Zeichnen::IstZahl(text), zahl);
    }

    // A text at a fixed column with the room up to the next column: whole, at its
    // column, at full size where it ends 60 twips before the next column, else in the
    // largest smaller size that does, on the baseline of the full size.
    void drawSpaltentext_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fett");
        QTest::addColumn<int>("raum");
        // expected texts as "x,y,text,size" joined by '|'
        QTest::addColumn<QString>("erwartet");

        // x = 1000, y = 500, 10 point: a character 100 wide (110 bold), the baseline 180 below the top.
        QTest::newRow("passt") << "8,00" << false << 600 << "1000,500,8,00,10";
        QTest::newRow("passt genau") << "-12,50" << false << 660 << "1000,500,-12,50,10";
        QTest::newRow("Zahl zu breit") << "-131,75" << false << 600 << "1000,541.4,-131,75,7.7";
        QTest::newRow("Dauer mit Einheit") << "7,333333 Stunden" << false << 1200
                                           << "1000,552.2,7,333333 Stunden,7.1";
        QTest::newRow("Überschrift fett") << "Kontost." << true << 800 << "1000,528.8,Kontost.,8.4";
        QTest::newRow("zwei Zeilen") << "Soll-\r\nKontost." << false << 600
                                     << "1000,500,Soll-,10|1000,788.5,Kontost.,6.75";
        QTest::newRow("letzte Spalte") << "-131,75" << false << 0 << "1000,500,-131,75,10";
    }
    void drawSpaltentext()
    {
        QFETCH(QString, text);
        QFETCH(bool, fett);
        QFETCH(int, raum);
        QFETCH(QString, erwartet);
        AufzeichnungsZiel t;
        t.FontSize = 10;
        t.FontBold = fett;
        Zeichnen::DrawSpaltentext(t, text, 1000, 500, raum);
        QStringList ist, zeilen;
        for (const E &e : t.texte()) {
            ist << QStringLiteral("%1,%2,%3,%4").arg(e.x).arg(e.y).arg(e.text).arg(e.size);
            zeilen << e.text;
            if (raum > 0)
                QVERIFY2(e.x + e.text.size() * e.size * 10 * (fett ? 1.1 : 1.0) <= 1000 + raum - 60 + 1e-9,
                         qPrintable(e.text));
        }
        QCOMPARE(zeilen, text.split("\r\n"));   // never shortened
        QCOMPARE(ist.join(QLatin1Char('|')), erwartet);
        QCOMPARE(t.FontSize, 10.0);
        QCOMPARE(t.FontBold, fett);
    }

    void drawTextSchriftBleibt()
    {
        AufzeichnungsZiel t;
        t.FontBold = true;
        t.FontStrikethru = true;
        Zeichnen::DrawText(t, QStringLiteral("X"), 0, 0, 0, 0, 1);
        QVERIFY(t.FontBold && t.FontStrikethru);
        QVERIFY(t.texte().at(0).bold && t.texte().at(0).strike);
    }

    void drawBox_data()
    {
        QTest::addColumn<QRect>("ecken");   // x, y, X2, Y2 as left, top, right, bottom fields
        QTest::addColumn<bool>("gepunktet");
        QTest::newRow("normal") << QRect(QPoint(1000, 2000), QPoint(5000, 3000)) << false;
        QTest::newRow("vertauscht") << QRect(QPoint(5000, 3000), QPoint(1000, 2000)) << false;
        QTest::newRow("gepunktet") << QRect(QPoint(1000, 2000), QPoint(5000, 3000)) << true;
    }
    void drawBox()
    {
        QFETCH(QRect, ecken);
        QFETCH(bool, gepunktet);
        AufzeichnungsZiel t;
        t.Gepunktet = gepunktet;
        const int x = ecken.left(), y = ecken.top(), X2 = ecken.right(), Y2 = ecken.bottom();
        Zeichnen::DrawBox(t, x, y, X2, Y2);
        const auto l = t.linien();
        QCOMPARE(l.size(), 4);
        const QList<QLineF> erwartet = {QLineF(x, y, X2, y), QLineF(X2, y, X2, Y2), QLineF(X2, Y2, x, Y2),
                                        QLineF(x, Y2, x, y)};
        QSet<QString> kanten, soll;
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(QLineF(l[i].x, l[i].y, l[i].x2, l[i].y2), erwartet[i]);
            QCOMPARE(l[i].dotted, gepunktet);
            // The same outline as with the corners exchanged.
            const double a = std::min(l[i].x, l[i].x2), b = std::max(l[i].x, l[i].x2);
            const double c = std::min(l[i].y, l[i].y2), d = std::max(l[i].y, l[i].y2);
            kanten << QStringLiteral("%1 %2 %3 %4").arg(a).arg(c).arg(b).arg(d);
        }
        soll << "1000 2000 5000 2000" << "5000 2000 5000 3000" << "1000 3000 5000 3000" << "1000 2000 1000 3000";
        QCOMPARE(kanten, soll);
        QCOMPARE(QPointF(t.CurrentX, t.CurrentY), QPointF(x, y));
        QCOMPARE(t.Gepunktet, gepunktet);
    }

    void drawLine()
    {
        AufzeichnungsZiel t;
        t.Gepunktet = true;
        Zeichnen::DrawLine(t, 10, 20, 30, 40);
        QCOMPARE(t.linien().size(), 1);
        QCOMPARE(QLineF(t.linien()[0].x, t.linien()[0].y, t.linien()[0].x2, t.linien()[0].y2), QLineF(10, 20, 30, 40));
        QVERIFY(t.linien()[0].dotted);
        QCOMPARE(QPointF(t.CurrentX, t.CurrentY), QPointF(30, 40));
    }

    void drawPictureNurDasBild()
    {
        QImage bild(10, 4, QImage::Format_RGB32);
        bild.fill(Qt::red);
        // On a recording sheet: only the picture at (x, y), at its own size.
        AufzeichnungsZiel t;
        Zeichnen::DrawPicture(t, QString(), 1500, 3000, bild);
        QCOMPARE(t.eintraege.size(), 1);
        QCOMPARE(t.eintraege[0].art, E::Bild);
        QCOMPARE(QRectF(QPointF(t.eintraege[0].x, t.eintraege[0].y), QPointF(t.eintraege[0].x2, t.eintraege[0].y2)),
                 QRectF(1500, 3000, 150, 60));
        // On a painted surface the rest of the sheet keeps what was drawn before.
        QImage blatt(100, 100, QImage::Format_RGB32);
        blatt.fill(Qt::blue);
        {
            QPainter p(&blatt);
            PainterZiel z(p, 96, 1500, 1500, false);
            Zeichnen::DrawPicture(z, QString(), 150, 150, bild);
        }
        QCOMPARE(blatt.pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(blatt.pixelColor(99, 99), QColor(Qt::blue));
        QCOMPARE(blatt.pixelColor(12, 11), QColor(Qt::red));
        QCOMPARE(blatt.pixelColor(25, 11), QColor(Qt::blue));
        // A file that cannot be read is an error of the section.
        bool fehler = false;
        try {
            Zeichnen::DrawPicture(t, QStringLiteral("/gibt/es/nicht.png"), 0, 0);
        } catch (const BerichtFehler &e) {
            fehler = e.Nummer == 481;
        }
        QVERIFY(fehler);
    }

    void runden()
    {
        QCOMPARE(Zeichnen::Runden(0.5), 0);
        QCOMPARE(Zeichnen::Runden(1.5), 2);
        QCOMPARE(Zeichnen::Runden(2.5), 2);
        QCOMPARE(Zeichnen::Runden(-2.5), -2);
        QCOMPARE(Zeichnen::Runden(2.51), 3);
        bool ueberlauf = false;
        try {
            Zeichnen::RundenInt(3e9);
        } catch (const BerichtFehler &e) {
            ueberlauf = e.Nummer == 6;
        }
        QVERIFY(ueberlauf);
    }

    // One metric for every surface: the painted target measures the same on a
    // 96-dpi section image and on a 1200-dpi sheet.
    void eineMetrik()
    {
        QImage a(100, 100, QImage::Format_RGB32), b(1000, 1000, QImage::Format_RGB32);
        QPainter pa(&a), pb(&b);
        PainterZiel za(pa, 96, 1500, 1500, true), zb(pb, 1200, 1500, 1500, false);
        for (PainterZiel *z : {&za, &zb}) {
            z->FontSize = 10;
            z->FontBold = true;
        }
        QCOMPARE(za.TextWidth(QStringLiteral("Tagesjournal Müller")), zb.TextWidth(QStringLiteral("Tagesjournal Müller")));
        QCOMPARE(za.TextHeight(QStringLiteral("Wj")), zb.TextHeight(QStringLiteral("Wj")));
        QVERIFY(za.TextHeight(QStringLiteral("Wj")) > 150 && za.TextHeight(QStringLiteral("Wj")) < 350);
        QCOMPARE(za.TextHeight(QStringLiteral("a\r\nb")), 2 * za.TextHeight(QStringLiteral("Wj")));
    }
};

QTEST_MAIN(tst_zeichnen)
#include "tst_zeichnen.moc"
