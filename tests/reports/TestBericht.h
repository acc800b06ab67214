/*
 * A BerichtSektionen whose sections draw fixed labels and report the heights held in its fields,
 * so engine tests can steer page breaks and inspect them. Each Draw method first appends a tag to
 * log. DrawDetails also records MaxHeight1 and the recordset's position on entry. fehlerZeile and
 * fehlerImKopf make drawing throw BerichtFehler. DrawDetails lays the zeilen heights out from
 * StartY, draws only the rows that fall on the requested page, and still advances the recordset
 * once per row passed.
 */
#pragma once
// A report for engine tests: a page header of a set height, rows of set heights
// ("Zeile <n>"), footers of set heights, and a call log.
#include "clsBericht.h"

#include <QStringList>

struct TestBericht : BerichtSektionen {
    // The report header draws its label only when berichtKopf > 0. The footers always draw theirs,
    // except for a height-only query.
    int kopf = 1000, seitenFuss = 500, berichtKopf = 0, berichtFuss = 0;
    QVector<int> zeilen;
    bool absolut = false;          // compare the absolute y with MaxHeight1 (evaluation reports)
    int fehlerZeile = -1;          // this row raises an error when drawn
    bool fehlerImKopf = false;
    QStringList log;
    QVector<int> positionenBeiDetails;   // RsBericht's position when DrawDetails starts
    QVector<int> max1;

    void DrawBerichtKopf(Zeichenziel &T, int &StartY, int &UsedHeight) override
    {
        log << QStringLiteral("BK");
        if (berichtKopf > 0)
            Zeichnen::DrawText(T, QStringLiteral("Berichtskopf"), 1000, StartY, 0, 0, 1);
        UsedHeight = berichtKopf;
    }
    void DrawSeitenKopf(Zeichenziel &T, int &StartY, int &UsedHeight) override
    {
        log << QStringLiteral("SK");
        // Only a picture target is cleared before drawing.
        if (T.IstBild())
            T.Cls();
        // The throw comes after "SK" is logged, so the log still shows the attempt.
        if (fehlerImKopf)
            throw BerichtFehler{5, QStringLiteral("Kopf kaputt")};
        T.FontSize = 10;
        Zeichnen::DrawText(T, QStringLiteral("Kopf ") + Parameter(QStringLiteral("Titel")), 1000, StartY + 100, 0, 0, 1);
        UsedHeight = kopf;
    }
    void DrawSeitenFuss(Zeichenziel &T, int &StartY, int &UsedHeight) override
    {
        log << QStringLiteral("SF");
        Zeichnen::DrawText(T, QStringLiteral("Seitenfuss"), 1000, StartY, 0, 0, 1);
        UsedHeight = seitenFuss;
    }
    void DrawBerichtFuss(Zeichenziel &T, int &StartY, int &UsedHeight, bool OnlyGetUserHeight) override
    {
        // "BF?" marks a height-only query: nothing is drawn, but berichtFuss is still reported.
        log << (OnlyGetUserHeight ? QStringLiteral("BF?") : QStringLiteral("BF"));
        if (!OnlyGetUserHeight) {
            if (T.IstBild())
                T.Cls();
            Zeichnen::DrawText(T, QStringLiteral("Berichtsfuss"), 1000, StartY, 0, 0, 1);
        }
        UsedHeight = berichtFuss;
    }
    void DrawDetails(Zeichenziel &T, int &StartY, int &UsedHeight, int MaxHeight1, int, int Seite,
                     bool &DrawComplete, bool &Gezeichnet) override
    {
        log << QStringLiteral("D%1").arg(Seite);
        max1 << MaxHeight1;
        // Both flags start false, so any early return leaves the page incomplete.
        DrawComplete = false;
        Gezeichnet = false;
        Recordset *rs = RsBericht();
        positionenBeiDetails << (rs ? rs->absolutePosition() : -1);
        int p = 1, y = StartY;
        for (int i = 0; i < zeilen.size(); ++i) {
            const int H = zeilen[i];
            // Example: StartY 1000, y 1800, H 300 gives 2100 compared absolutely, or 1100 relative
            // to StartY.
            const int unten = absolut ? y + H : (y - StartY) + H;
            if (unten > MaxHeight1) {
                // An overflow on the requested page ends it, with UsedHeight set to the height
                // drawn so far. On an earlier page the count moves on and y restarts at StartY.
                if (p >= Seite) {
                    UsedHeight = y - StartY;
                    return;
                }
                ++p;
                y = StartY;
            }
            if (p == Seite) {
                if (i == fehlerZeile)
                    throw BerichtFehler{3265, QStringLiteral("Feld fehlt")};
                Zeichnen::DrawText(T, QStringLiteral("Zeile %1").arg(i), 1000, y, 0, 0, 1);
                Gezeichnet = true;
            }
            // The recordset moves for every row, including rows of earlier pages, so its position
            // matches the rows passed.
            if (rs && !rs->eof())
                rs->moveNext();
            y += H;
        }
        DrawComplete = true;
        // If the requested page lies beyond the last one, nothing was drawn and 0 is reported.
        UsedHeight = p == Seite ? y - StartY : 0;
    }
};
