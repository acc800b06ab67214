#pragma once
// The printed daily journal: one employee's bookings of one day, each attendance
// as a block of its start row "kommt", the work bookings that began during it and
// its end row "geht", with corrections (the value before the first correction
// struck through, the corrected one below it, who, when and why) and cancellations.
// Page header: title, a framed box with employee, company, the day's working-time
// model and absences, and the table's heading row.
//
// Parameters: Datum, Mitarbeiter, SchichtBez, SchichtVon, SchichtBis,
// SchichtPausen, Ausfallzeiten. Recordsets: the attendances (RsAnwesenheit) and
// the work bookings (RsBericht) of the day, each left-joined with its correction
// record (see TagesjournalDruck.h). Engine setting: BerichtEinstellungen::Tagesjournal().

#include "clsBericht.h"

class TagesjournalBericht : public BerichtSektionen {
public:
    // One printed row.
    struct Zeile {
        QString Aktion, Von, VonKorrigiert, Bis, BisKorrigiert, Stunden, Zusatz, Korrektur;
        int Status = 0;
        int Art = 0;        // -1 day without attendance, 0 start row, 1 work row, 2 end row
        int Zeilenzahl = 1;
    };

    void DrawBerichtKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawSeitenKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawSeitenFuss(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawBerichtFuss(Zeichenziel &Target, int &StartY, int &UsedHeight, bool OnlyGetUserHeight) override;
    void DrawDetails(Zeichenziel &Target, int &StartY, int &UsedHeight, int MaxHeight1, int MaxHeight2, int Seite,
                     bool &DrawComplete, bool &Gezeichnet) override;

    int GetZeilenHoehe(Zeichenziel &Target, Zeile &z);
    int DrawZeile(Zeichenziel &Target, int y, Zeile &z);

    // The rows of the day in print order (tests, and the details walk).
    QVector<Zeile> Zeilen();

    // Column positions (x0 .. x5) and borders, set by the page header.
    int W = 0;
    int LinkerRand = 1000;
    int Regelabstand = 60;
    int x[6] = {1150, 2650, 3250, 3850, 4750, 7550};

private:
    double korrekturBreite() const { return double(W) - x[0] - x[5]; }
    double zusatzBreite() const { return double(x[5] - Regelabstand - x[4]); }
};
