// Writing settings.ini: a write says whether it stored the value, a write that
// fails leaves the file (or what stands in its place) exactly as it was, several
// values go in one write or not at all, and a write keeps the file's form (other
// entries, line ends, a byte-order mark, the ANSI encoding of a Windows file).

#include "modAllgemein.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace modAllgemein;

namespace {

QByteArray lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreiben(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

const QByteArray kAlt = "[Allgemein]\nDBQ=alt.db\n";

} // namespace

class tst_inidatei : public QObject {
    Q_OBJECT

private slots:
    // Where settings.ini should go, and whether a write can store it there.
    void ergebnis_data()
    {
        QTest::addColumn<QString>("lage");
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("no file yet") << "fehlt" << true;
        QTest::newRow("an existing file") << "datei" << true;
        QTest::newRow("a folder named settings.ini") << "ordner" << false;
        QTest::newRow("a folder under a regular file") << "unter datei" << false;
        QTest::newRow("a link into a folder that does not exist") << "link ins leere" << false;
        QTest::newRow("a link to a folder") << "link auf ordner" << false;
    }
    void ergebnis()
    {
        QFETCH(QString, lage);
        QFETCH(bool, gespeichert);
        QTemporaryDir dir;
        const QDir d(dir.path());
        QString ini = d.filePath(QStringLiteral("settings.ini"));
        if (lage == QLatin1String("datei")) {
            schreiben(ini, kAlt);
        } else if (lage == QLatin1String("ordner")) {
            QVERIFY(d.mkdir(QStringLiteral("settings.ini")));
        } else if (lage == QLatin1String("unter datei")) {
            schreiben(d.filePath(QStringLiteral("programm")), kAlt);
            ini = d.filePath(QStringLiteral("programm/settings.ini"));
        } else if (lage == QLatin1String("link ins leere")) {
            QVERIFY(QFile::link(d.filePath(QStringLiteral("weg/settings.ini")), ini));
        } else if (lage == QLatin1String("link auf ordner")) {
            QVERIFY(d.mkdir(QStringLiteral("ziel")));
            QVERIFY(QFile::link(d.filePath(QStringLiteral("ziel")), ini));
        }
        const QStringList vorher = d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);

        QCOMPARE(SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("neu.db")),
                 gespeichert);
        QCOMPARE(GetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("<keiner>")),
                 gespeichert ? QStringLiteral("neu.db")
                             : (lage == QLatin1String("datei") ? QStringLiteral("alt.db") : QStringLiteral("<keiner>")));
        QCOMPARE(LoescheIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ")), gespeichert);
        QCOMPARE(SetIniWerte(ini, QStringLiteral("Allgemein"),
                             {{QStringLiteral("ServerName"), QStringLiteral("srv")},
                              {QStringLiteral("Datenbank"), QStringLiteral("Planung")}}),
                 gespeichert);

        // Nothing left behind beside it (no temporary file), and a refused write
        // changed nothing at all.
        QStringList nachher = d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
        if (lage == QLatin1String("fehlt"))
            nachher.removeOne(QStringLiteral("settings.ini"));
        QCOMPARE(nachher, vorher);
        if (!gespeichert) {
            QVERIFY(!QFileInfo(ini).isFile());
            if (lage == QLatin1String("unter datei"))
                QCOMPARE(lesen(d.filePath(QStringLiteral("programm"))), kAlt);
        }
    }

    // The message every window shows names the file by its full path.
    void meldung()
    {
        QTemporaryDir dir;
        const QString ini = QDir(dir.path()).filePath(QStringLiteral("settings.ini"));
        QCOMPARE(IniSchreibfehler(ini),
                 QStringLiteral("Die Einstellungsdatei „") + ini
                     + QStringLiteral("“ konnte nicht geschrieben werden. Die Einstellungen wurden nicht gespeichert."));
        // A relative name is completed to the full path.
        QVERIFY(IniSchreibfehler(QStringLiteral("settings.ini")).contains(QDir::current().filePath(QStringLiteral("settings.ini"))));
    }

    // Several values: all of them, in their section, the rest of the file kept.
    void mehrereWerte()
    {
        QTemporaryDir dir;
        const QString ini = QDir(dir.path()).filePath(QStringLiteral("settings.ini"));
        schreiben(ini, "; Werkstatt\r\n[Allgemein]\r\nDatenbankart=SQL-Server\r\nservername=alt\r\n\r\n[QD_Zusatzanwendungen]\r\nAnzahl=1\r\n");
        QVERIFY(SetIniWerte(ini, QStringLiteral("Allgemein"),
                            {{QStringLiteral("ServerName"), QStringLiteral("srv")},
                             {QStringLiteral("Datenbank"), QStringLiteral("Planung")}}));
        QCOMPARE(lesen(ini), QByteArray("; Werkstatt\r\n[Allgemein]\r\nDatenbankart=SQL-Server\r\nServerName=srv\r\n"
                                        "Datenbank=Planung\r\n\r\n[QD_Zusatzanwendungen]\r\nAnzahl=1\r\n"));
        QVERIFY(LoescheIniWert(ini, QStringLiteral("allgemein"), QStringLiteral("SERVERNAME")));
        QVERIFY(LoescheIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("Fehlt")));
        QCOMPARE(lesen(ini), QByteArray("; Werkstatt\r\n[Allgemein]\r\nDatenbankart=SQL-Server\r\n"
                                        "Datenbank=Planung\r\n\r\n[QD_Zusatzanwendungen]\r\nAnzahl=1\r\n"));
    }

    // The file keeps its form: a byte-order mark stays; an ANSI file stays ANSI
    // unless the new value needs more than ANSI holds, when it becomes UTF-8 and
    // reads back the same.
    void formBleibt_data()
    {
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QByteArray>("nachher");
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBF[Allgemein]\nFirma=Müller\n") << QStringLiteral("x.db")
            << QByteArray("\xEF\xBB\xBF[Allgemein]\nFirma=Müller\nDBQ=x.db\n");
        QTest::newRow("ANSI, ANSI value")
            << QByteArray("[Allgemein]\r\nFirma=M\xfcller\r\n") << QStringLiteral("Bäcker.db")
            << QByteArray("[Allgemein]\r\nFirma=M\xfcller\r\nDBQ=B\xe4" "cker.db\r\n");
        QTest::newRow("ANSI, value beyond ANSI")
            << QByteArray("[Allgemein]\r\nFirma=M\xfcller\r\n") << QStringLiteral("Łódź.db")
            << QByteArray("[Allgemein]\r\nFirma=Müller\r\nDBQ=Łódź.db\r\n");
    }
    void formBleibt()
    {
        QFETCH(QByteArray, vorher);
        QFETCH(QString, wert);
        QFETCH(QByteArray, nachher);
        QTemporaryDir dir;
        const QString ini = QDir(dir.path()).filePath(QStringLiteral("settings.ini"));
        schreiben(ini, vorher);
        SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), wert);
        QCOMPARE(lesen(ini), nachher);
        QCOMPARE(GetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QString()), wert);
        QCOMPARE(GetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("Firma"), QString()), QStringLiteral("Müller"));
    }
};

QTEST_MAIN(tst_inidatei)
#include "tst_inidatei.moc"
