// The terminal's input parser: what a burst of keys or a scanned barcode means.

#include "Eingabe.h"

#include <QtTest>

using A = Eingabe::Befehl::Art;
Q_DECLARE_METATYPE(A)

class tst_Eingabe : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<bool>("angemeldet");
        QTest::addColumn<bool>("kurztasten");
        QTest::addColumn<A>("art");
        QTest::addColumn<int>("knopf");
        QTest::addColumn<QString>("text");   // badge text, or "praefix|auftragsnr"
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
        QTest::newRow("P allein mit Kurztasten") << "P" << true << true << A::Nichts << 0 << "";
        QTest::newRow("P allein ohne Kurztasten") << "P" << false << false << A::Ausweis << 0 << "P";
        QTest::newRow("A33") << "A33" + cr << true << true << A::AktionBarcode << 3 << "";
        QTest::newRow("A11") << "A11" << true << true << A::AktionBarcode << 1 << "";
        QTest::newRow("A33 abgemeldet") << "A33" << false << true << A::BitteAnmelden << 0 << "";
        QTest::newRow("Storno") << "A04" << true << true << A::Storno << 0 << "";
        QTest::newRow("A Ziffer Buchstabe") << "A3x" << true << true << A::Nichts << 0 << "";
        QTest::newRow("A Buchstabe Ziffer") << "Ax3" << true << true << A::Nichts << 0 << "";
        QTest::newRow("A Minus") << "A-1" << true << true << A::Nichts << 0 << "";
        QTest::newRow("Auftrag kurz") << "123456" + cr << true << true << A::Auftrag << 0 << "|123456";
        QTest::newRow("Auftrag lang") << "ABC12345699999" << true << true << A::Auftrag << 0 << "ABC|123456";
        QTest::newRow("sechs Buchstaben") << "abcdef" << true << true << A::Auftrag << 0 << "|abcdef";
        QTest::newRow("Auftrag abgemeldet") << "123456" << false << true << A::BitteAnmelden << 0 << "";
        QTest::newRow("sieben Zeichen") << "1234567" << true << true << A::Nichts << 0 << "";
        QTest::newRow("nur Enter") << cr << true << true << A::Nichts << 0 << "";
        QTest::newRow("zwei Codes zusammen") << "A11A22" << true << true << A::Auftrag << 0 << "|A11A22";
    }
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
};

QTEST_GUILESS_MAIN(tst_Eingabe)
#include "tst_eingabe.moc"
