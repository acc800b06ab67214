// The terminal's input parser: what a burst of keys or a scanned barcode means.

#include "Eingabe.h"

#include <QtTest>

using A = Eingabe::Befehl::Art;
// Registers the command kind with the meta-type system, so that QTest::addColumn<A> and QFETCH can
// carry it in the data tables below.
Q_DECLARE_METATYPE(A)

class tst_Eingabe : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a buffer, whether someone is logged in, whether short keys are on, and the
    // expected kind, button number and text. For example, "3" gives button 3 only when logged in
    // with short keys, but "F3" gives button 3 even without short keys. Logged out, both give
    // Nichts.
    void parse_data()
    {
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<bool>("angemeldet");
        QTest::addColumn<bool>("kurztasten");
        QTest::addColumn<A>("art");
        QTest::addColumn<int>("knopf");
        QTest::addColumn<QString>("text");   // badge text, or "praefix|auftragsnr"
        // Character 13 is the Enter a scanner appends. The rows show that it changes nothing:
        // "P1001" followed by Enter still gives the badge text "P1001".
        const QString cr = QString(QChar(13));
        QTest::newRow("Ziffer") << "3" << true << true << A::Knopf << 3 << "";
        QTest::newRow("Ziffer abgemeldet") << "3" << false << true << A::Nichts << 0 << "";
        QTest::newRow("Ziffer ohne Kurztasten") << "3" << true << false << A::Nichts << 0 << "";
        QTest::newRow("Ziffer 0") << "0" << true << true << A::Nichts << 0 << "";
        QTest::newRow("Buchstabe") << "x" << true << true << A::Nichts << 0 << "";
        QTest::newRow("F3") << "F3" << true << false << A::Knopf << 3 << "";
        QTest::newRow("F3 abgemeldet") << "F3" << false << true << A::Nichts << 0 << "";
        QTest::newRow("F0") << "F0" << true << true << A::Nichts << 0 << "";
        QTest::newRow("F und Buchstabe") << "Fx" << true << true << A::Nichts << 0 << "";
        QTest::newRow("Ausweis mit Enter") << "P1001" + cr << false << true << A::Ausweis << 0 << "P1001";
        QTest::newRow("Ausweis angemeldet") << "PGEHEIM" << true << true << A::Ausweis << 0 << "PGEHEIM";
        QTest::newRow("Ausweis sechs Zeichen") << "P12345" << true << true << A::Ausweis << 0 << "P12345";
        // A lone "P" is a badge only when short keys are off. With short keys on it gives Nichts,
        // even though a longer "P…" gives a badge either way.
        QTest::newRow("P allein mit Kurztasten") << "P" << true << true << A::Nichts << 0 << "";
        QTest::newRow("P allein ohne Kurztasten") << "P" << false << false << A::Ausweis << 0 << "P";
        // Action barcodes: "A33" gives button 3, "A11" button 1 and "A04" Storno. Logged out, the
        // code asks for a login. A letter or a minus after the "A" makes the whole buffer Nichts.
        QTest::newRow("A33") << "A33" + cr << true << true << A::AktionBarcode << 3 << "";
        QTest::newRow("A11") << "A11" << true << true << A::AktionBarcode << 1 << "";
        QTest::newRow("A33 abgemeldet") << "A33" << false << true << A::BitteAnmelden << 0 << "";
        QTest::newRow("Storno") << "A04" << true << true << A::Storno << 0 << "";
        QTest::newRow("A Ziffer Buchstabe") << "A3x" << true << true << A::Nichts << 0 << "";
        QTest::newRow("A Buchstabe Ziffer") << "Ax3" << true << true << A::Nichts << 0 << "";
        QTest::newRow("A Minus") << "A-1" << true << true << A::Nichts << 0 << "";
        // Six characters of any kind are an order with an empty prefix; seven are Nichts. The long
        // form "ABC12345699999" splits into prefix "ABC" and number "123456". So "A11A22", six
        // characters, counts as an order rather than two action codes.
        QTest::newRow("Auftrag kurz") << "123456" + cr << true << true << A::Auftrag << 0 << "|123456";
        QTest::newRow("Auftrag lang") << "ABC12345699999" << true << true << A::Auftrag << 0 << "ABC|123456";
        QTest::newRow("sechs Buchstaben") << "abcdef" << true << true << A::Auftrag << 0 << "|abcdef";
        QTest::newRow("Auftrag abgemeldet") << "123456" << false << true << A::BitteAnmelden << 0 << "";
        QTest::newRow("sieben Zeichen") << "1234567" << true << true << A::Nichts << 0 << "";
        QTest::newRow("nur Enter") << cr << true << true << A::Nichts << 0 << "";
        QTest::newRow("zwei Codes zusammen") << "A11A22" << true << true << A::Auftrag << 0 << "|A11A22";
    }
    // Knopf is compared on every row. The text column is checked only for badges (the badge text)
    // and orders (prefix, "|", number), which is why other rows leave it empty.
    void parse()
    {
        QFETCH(QString, buffer);
        QFETCH(bool, angemeldet);
        QFETCH(bool, kurztasten);
        QFETCH(A, art);
        QFETCH(int, knopf);
        QFETCH(QString, text);
        const Eingabe::Befehl b = Eingabe::Parse(buffer, angemeldet, kurztasten);
        QCOMPARE(b.art, art);
        QCOMPARE(b.Knopf, knopf);
        if (art == A::Ausweis)
            QCOMPARE(b.Text, text);
        if (art == A::Auftrag)
            QCOMPARE(b.Praefix + "|" + b.Auftragsnr, text);
    }

    // Keys typed into an extra field, each at its time in ms: only a badge whose
    // keys and Enter all arrive within 100 ms after its first key is a scan; the
    // field's text before the burst is what it goes back to. "\r" is Enter, "\b" a
    // key that edits the field otherwise.
    void feldstoss_data()
    {
        QTest::addColumn<QString>("feldText");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QList<int>>("zeiten");
        QTest::addColumn<bool>("kurztasten");
        QTest::addColumn<QString>("ausweis");   // "" = the Enter is the field's
        QTest::addColumn<QString>("vorher");    // the field's text before the burst
        // In this row six keys come 8 ms apart, so the Enter at 40 ms falls inside the 100 ms
        // window. The next two rows show the limit: an Enter at 100 ms still counts as a scan, one
        // at 101 ms does not.
        QTest::newRow("Ausweis vom Scanner") << "" << "P1003\r" << QList<int>{0, 8, 16, 24, 32, 40} << true
                                             << "P1003" << "";
        QTest::newRow("Ausweis über einer Nummer")
            << "100240" << "P1003\r" << QList<int>{0, 8, 16, 24, 32, 40} << true << "P1003" << "100240";
        QTest::newRow("Enter nach 100 ms") << "" << "P1003\r" << QList<int>{0, 8, 16, 24, 32, 100} << true
                                           << "P1003" << "";
        QTest::newRow("Enter nach 101 ms") << "" << "P1003\r" << QList<int>{0, 8, 16, 24, 32, 101} << true << ""
                                           << "";
        QTest::newRow("von Hand") << "" << "P1003\r" << QList<int>{0, 180, 360, 540, 720, 900} << true << "" << "";
        // "12" is typed by hand at 0 and 300 ms. The scan then starts at 1000 ms with the "P", and
        // its Enter at 1040 ms is within 100 ms. The badge is recognised, and the field goes back
        // to "12".
        QTest::newRow("Ausweis nach getippten Ziffern")
            << "" << "12P1003\r" << QList<int>{0, 300, 1000, 1008, 1016, 1024, 1032, 1040} << true << "P1003" << "12";
        QTest::newRow("Auftragsnummer vom Scanner") << "" << "123456\r" << QList<int>{0, 8, 16, 24, 32, 40, 48}
                                                    << true << "" << "";
        QTest::newRow("Aktionscode vom Scanner") << "" << "A11\r" << QList<int>{0, 8, 16, 24} << true << "" << "";
        QTest::newRow("P allein") << "" << "P\r" << QList<int>{0, 8} << true << "" << "";
        QTest::newRow("P allein ohne Kurztasten") << "" << "P\r" << QList<int>{0, 8} << false << "P" << "";
        // The "\b" in the middle calls Abbrechen, so the burst is dropped and the final Enter
        // belongs to the field, not to a badge.
        QTest::newRow("korrigiert") << "" << "P10\b03\r" << QList<int>{0, 8, 16, 24, 32, 40, 48} << true << ""
                                    << "";
        QTest::newRow("nur Enter") << "" << "\r" << QList<int>{0} << true << "" << "";
        // Two bursts come 500 ms apart and each is a scan on its own. Only the last Enter's
        // result, P1004, is checked.
        QTest::newRow("zweiter Ausweis") << "" << "P1003\rP1004\r"
                                         << QList<int>{0, 8, 16, 24, 32, 40, 500, 508, 516, 524, 532, 540} << true
                                         << "P1004" << "";
    }
    // The loop keeps `text` as the field would show it: characters are appended, "\b" removes one,
    // and a badge Enter resets it to TextVorher. The timings list needs one entry per key, as the
    // first compare demands.
    void feldstoss()
    {
        QFETCH(QString, feldText);
        QFETCH(QString, tasten);
        QFETCH(QList<int>, zeiten);
        QFETCH(bool, kurztasten);
        QFETCH(QString, ausweis);
        QFETCH(QString, vorher);
        QCOMPARE(zeiten.size(), tasten.size());
        Eingabe::Feldstoss stoss;
        Eingabe::Befehl letzter;
        QString text = feldText;
        for (int i = 0; i < tasten.size(); ++i) {
            const QChar c = tasten.at(i);
            if (c == QLatin1Char('\r')) {
                letzter = stoss.Enter(zeiten.at(i), kurztasten);
                if (letzter.art == A::Ausweis)
                    text = stoss.TextVorher();
            } else if (c == QLatin1Char('\b')) {
                stoss.Abbrechen();
                text.chop(1);
            } else {
                // Zeichen receives the field's text before this key is appended. That is why the
                // "vorher" of the "Ausweis über einer Nummer" row is "100240", without the "P".
                stoss.Zeichen(c, zeiten.at(i), text);
                text += c;
            }
        }
        // Every row ends in "\r", so `letzter` always holds the result of the last Enter. An empty
        // "ausweis" expects Nichts there.
        QCOMPARE(letzter.art, ausweis.isEmpty() ? A::Nichts : A::Ausweis);
        QCOMPARE(letzter.Text, ausweis);
        if (!ausweis.isEmpty())
            QCOMPARE(stoss.TextVorher(), vorher);
    }
};

// The parser needs no widgets, so the test runs without a GUI.
QTEST_GUILESS_MAIN(tst_Eingabe)
#include "tst_eingabe.moc"
