#pragma once
// The target/actual month sheet: one block per employee (a run of consecutive rows
// of one MitarbeiterID in SollIstZeilen): company line, employee and month, the
// table's group and column heads, a row per day with a dotted rule, the totals row
// between solid rules, and the legend. A block taller than the page continues on
// the next page under repeated heading lines; the legend moves whole to the next
// page when it does not fit. Each page of a block is a page of the report.
//
// Parameters: Monat, Jahr, ShowTaetigkeit1..4 (a non-empty one shows column A1..A4).
// Engine setting: BerichtEinstellungen::SollIst().

#include "clsBericht.h"

class SollIstBericht : public BerichtSektionen {
public:
    void DrawBerichtKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawSeitenKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawSeitenFuss(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawBerichtFuss(Zeichenziel &Target, int &StartY, int &UsedHeight, bool OnlyGetUserHeight) override;
    void DrawDetails(Zeichenziel &Target, int &StartY, int &UsedHeight, int MaxHeight1, int MaxHeight2, int Seite,
                     bool &DrawComplete, bool &Gezeichnet) override;

    static constexpr int BlockOben = 800;

private:
    struct Spalte {
        QString kopf, feld;
    };
    void spaltenLesen();
    // Each draws (when zeichnen) and advances the offset by what it takes.
    void DrawMitarbeiterKopf(Zeichenziel &T, int &x, int oben, int &offset, const QString &mitarbeiter, bool zeichnen);
    void DrawMitarbeiterZeile(Zeichenziel &T, int &x, int oben, int &offset, const Recordset &rs, bool zeichnen);
    void DrawLegende(Zeichenziel &T, int &x, int oben, int &offset, bool zeichnen);
    int legendenHoehe(Zeichenziel &T);
    int rechts() const { return 7400 + 700 * m_n; }

    QVector<Spalte> m_spalten;
    QStringList m_aktionen;   // ShowTaetigkeit1..4
    int m_n = 2;
};
