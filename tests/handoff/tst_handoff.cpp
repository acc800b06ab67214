// External-application menus from settings.ini and the hand-off on the command
// line: the menu items, the XML document, its Base64 text, and a real receiver
// program started from a menu item.

#include "TestDb.h"
#include "Zusatzanwendungen.h"
#include "modCrypt.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Rewrites settings.ini: the test database and the given external-application lines.
void schreibeIni(const TestDb &t, const QStringList &zeilen)
{
    // Truncating the file means each test sees only the external-application lines it passes in.
    // The header and line ends are written as raw bytes with CRLF, and each given line is encoded
    // as UTF-8.
    QFile f(modAllgemein::SettingsIniPath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Every given line follows the QD_Zusatzanwendungen header, so all of them land in that
    // section; DBQ=test.db comes before it under Allgemein.
    QByteArray text = "[Allgemein]\r\nDBQ=test.db\r\n[QD_Zusatzanwendungen]\r\n";
    for (const QString &z : zeilen)
        text += z.toUtf8() + "\r\n";
    f.write(text);
}

// The four menus as the main window has them: one command, then the hidden
// separator that starts the item array.
struct Menues {
    // tp, te, ta and ts are the hidden separators, one per menu, handed in as the place where
    // items begin.
    QMenu programm, erfassung, auswertungen, einstellungen;
    QAction *tp, *te, *ta, *ts;
    Menues()
    {
        // Each menu gets the command "X" and then a separator hidden from the start. A menu that
        // gains no item therefore describes as just "X", and the expected strings show the
        // separator as "-" once an item follows it.
        QMenu *m[4] = {&programm, &erfassung, &auswertungen, &einstellungen};
        QAction **t[4] = {&tp, &te, &ta, &ts};
        for (int i = 0; i < 4; ++i) {
            m[i]->addAction(QStringLiteral("X"));
            *t[i] = m[i]->addSeparator();
            (*t[i])->setVisible(false);
        }
    }
    // Hands each menu over together with its own separator. The returned list holds the item
    // actions that were made; itemTagAndOwnSeparators expects two of them.
    QList<QAction *> erzeugen()
    {
        return Zusatzanwendungen::CreateZusatzanwendungenMenus(
            {&programm, tp}, {&erfassung, te}, {&auswertungen, ta}, {&einstellungen, ts});
    }
};

// Visible entries of a menu: captions, "-" for a separator.
QString beschreibe(const QMenu &menu)
{
    // Hidden actions are left out, so the anchor separator counts only once it is shown. For
    // example, X, a visible separator and A give "X|-|A".
    QStringList teile;
    const QList<QAction *> actions = menu.actions();
    for (QAction *a : actions) {
        if (a->isVisible())
            teile << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return teile.join(QLatin1Char('|'));
}

// The document as "path=text" per leaf element in document order; an attribute
// shows as "path@name". Declaration values first: "?version", "?encoding".
QStringList flach(const QByteArray &bytes)
{
    // pfad is the stack of open element names and text collects the character events. hatKinder
    // turns true at every end element, so a parent closing after its children writes no line of
    // its own. For example, <DATA><CurrentUser>4</CurrentUser></DATA> yields only
    // "DATA/CurrentUser=4". Attributes are listed by name without their values.
    QStringList out;
    QXmlStreamReader r(bytes);
    QStringList pfad;
    QString text;
    bool hatKinder = false;
    while (!r.atEnd()) {
        r.readNext();
        // The version and encoding come from the declaration the reader reports at the start of
        // the document.
        if (r.isStartDocument()) {
            out << QStringLiteral("?version=") + r.documentVersion().toString()
                << QStringLiteral("?encoding=") + r.documentEncoding().toString();
        } else if (r.isStartElement()) {
            pfad << r.name().toString();
            for (const QXmlStreamAttribute &a : r.attributes())
                out << pfad.join(QLatin1Char('/')) + QLatin1Char('@') + a.name().toString();
            // Clearing here drops the whitespace between a parent's start tag and a child, so only
            // a leaf's own text is kept.
            text.clear();
            hatKinder = false;
        } else if (r.isCharacters()) {
            text += r.text().toString();
        } else if (r.isEndElement()) {
            if (!hatKinder)
                out << pfad.join(QLatin1Char('/')) + QLatin1Char('=') + text;
            pfad.removeLast();
            hatKinder = true;
            text.clear();
        }
    }
    // A parse error is appended as a line, so a broken document fails the comparison rather than
    // being silently cut short.
    if (r.hasError())
        out << QStringLiteral("!error ") + r.errorString();
    return out;
}

// The expected flat list is in document order, and AppFolder gets a trailing slash after the
// folder. Kind 1 carries only DBTYPE and Database. Any other kind also carries Server, UserName
// and Passwort, in plain text, because flach receives text with escapes already resolved by the
// reader.
QStringList erwarteteDaten(int currentUser, const QString &folder, const clsData &db)
{
    QStringList e{QStringLiteral("?version=1.0"), QStringLiteral("?encoding=ISO-8859-1"),
                  QStringLiteral("DATA/CurrentUser=") + QString::number(currentUser),
                  QStringLiteral("DATA/AppFolder=") + folder + QLatin1Char('/')};
    if (db.DatenbankArt() == 1) {
        e << QStringLiteral("DATA/DBSettings/DBTYPE=Access");
    } else {
        e << QStringLiteral("DATA/DBSettings/DBTYPE=SQLServer")
          << QStringLiteral("DATA/DBSettings/Server=") + db.ServerName()
          << QStringLiteral("DATA/DBSettings/UserName=") + db.UserName()
          << QStringLiteral("DATA/DBSettings/Passwort=") + db.Passwort();
    }
    e << QStringLiteral("DATA/DBSettings/Database=") + db.Datenbank();
    return e;
}

// A workstation of the SQL Server kind, its values in settings.ini.
std::unique_ptr<clsData> sqlServerDb(const QString &user, const QString &passwort)
{
    // Writes the four server values into the Allgemein section, then makes a clsData set to kind
    // 2, which erwarteteDaten treats as SQL Server. The doubled backslash in the literal is one
    // backslash in the server name.
    const QString ini = modAllgemein::SettingsIniPath();
    modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("ServerName"),
                             QStringLiteral("werkstatt-srv\\SQLEXPRESS"));
    modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("Datenbank"), QStringLiteral("Planung"));
    modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("Username"), user);
    modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("Passwort"), passwort);
    auto db = std::make_unique<clsData>();
    db->setDatenbankArt(2);
    return db;
}

// Records what the desktop was asked to open.
class Oeffner : public QObject {
    Q_OBJECT
public:
    // Each URL the desktop was asked to open, in the order of the calls.
    QList<QUrl> urls;
public slots:
    // Registered by its name through QDesktopServices::setUrlHandler, which calls it as a slot, so
    // it must stay a slot.
    void oeffnen(const QUrl &url) { urls << url; }
};

} // namespace

class tst_handoff : public QObject {
    Q_OBJECT

private slots:
    // startFromMenu sets the current user, so resetting it here gives the next test 0.
    void cleanup() { modAllgemein::AktuellerBenutzerID = 0; }

    void base64_data();
    void base64();
    void zeichenCode();
    void menus_data();
    void menus();
    void itemTagAndOwnSeparators();
    void handOffDocument_data();
    void handOffDocument();
    void appFolder();
    void startFromMenu_data();
    void startFromMenu();
    void argumentsNeverReachAShell();
    void desktopOpens_data();
    void desktopOpens();
    void nothingStarts();
};

// The three "rest" rows cover the padding cases: one byte gives two "=", two bytes give one, and
// three give none. "Mä" is two bytes, hence the single "=". A character with no single-byte code
// still yields exactly one byte, shown by the two "=" of "Pw==".
void tst_handoff::base64_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("base64");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("rest 1") << QStringLiteral("a") << QStringLiteral("YQ==");
    QTest::newRow("rest 2") << QStringLiteral("ab") << QStringLiteral("YWI=");
    QTest::newRow("rest 0") << QStringLiteral("abc") << QStringLiteral("YWJj");
    QTest::newRow("two groups") << QStringLiteral("foobar") << QStringLiteral("Zm9vYmFy");
    // One byte per umlaut (0xE4), not the two of UTF-8.
    QTest::newRow("umlaut") << QStringLiteral("Mä") << QStringLiteral("TeQ=");
    QTest::newRow("high bits") << QString(QChar(0xFF)) + QChar(0xFE) + QChar(0xFD) << QStringLiteral("//79");
    QTest::newRow("outside code page") << QStringLiteral("€") << QStringLiteral("Pw==");
}

void tst_handoff::base64()
{
    QFETCH(QString, text);
    QFETCH(QString, base64);
    QCOMPARE(modCrypt::Base64Encode(text), base64);
}

// An empty string gives 0, and only the first character counts ("ab" gives 97). "ä" gives 228, the
// same single byte 0xE4 as in the umlaut row of base64_data.
void tst_handoff::zeichenCode()
{
    QCOMPARE(modCrypt::GetZeichenCode(QString()), 0);
    QCOMPARE(modCrypt::GetZeichenCode(QStringLiteral("A")), 65);
    QCOMPARE(modCrypt::GetZeichenCode(QStringLiteral("ä")), 228);
    QCOMPARE(modCrypt::GetZeichenCode(QStringLiteral("ab")), 97);
}

// Each row gives the settings.ini lines, then the expected description of the four menus.
void tst_handoff::menus_data()
{
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QStringList>("menus");   // Programm, Erfassung, Auswertungen, Einstellungen

    // "X" is a menu left as built: the placeholder visible and the separator still hidden.
    const QString leer = QStringLiteral("X");
    // Without a usable Titel_1, no item is made at all, even where later numbers are complete.
    // Menu names match regardless of letter case. An item with an unknown menu, or with no menu,
    // is skipped while the list goes on. A missing number stops the list, so C at 3 never appears
    // after a gap at 2. A second item in the same menu adds no second separator.
    QTest::newRow("Titel_1 missing")
        << QStringList{"Titel_2=B", "ExeFile_2=b", "Menu_2=PROGRAMM"} << QStringList{leer, leer, leer, leer};
    QTest::newRow("Titel_1 empty")
        << QStringList{"Titel_1=", "ExeFile_1=a", "Menu_1=PROGRAMM", "Titel_2=B", "Menu_2=PROGRAMM"}
        << QStringList{leer, leer, leer, leer};
    QTest::newRow("letter case, unknown menu skipped")
        << QStringList{"Titel_1=A", "Menu_1=auswertungen", "Titel_2=B", "Menu_2=Hilfe", "Titel_3=C",
                       "Menu_3=Einstellungen"}
        << QStringList{leer, leer, "X|-|A", "X|-|C"};
    QTest::newRow("order of n, one separator")
        << QStringList{"Titel_1=A", "Menu_1=PROGRAMM", "Titel_2=B", "Menu_2=ERFASSUNG", "Titel_3=C",
                       "Menu_3=Programm"}
        << QStringList{"X|-|A|C", "X|-|B", leer, leer};
    QTest::newRow("gap ends the list")
        << QStringList{"Titel_1=A", "Menu_1=PROGRAMM", "Titel_3=C", "Menu_3=PROGRAMM"}
        << QStringList{"X|-|A", leer, leer, leer};
    QTest::newRow("missing menu")
        << QStringList{"Titel_1=A", "Titel_2=B", "Menu_2=ERFASSUNG"} << QStringList{leer, "X|-|B", leer, leer};
}

void tst_handoff::menus()
{
    QFETCH(QStringList, ini);
    QFETCH(QStringList, menus);
    TestDb t;
    schreibeIni(t, ini);
    Menues m;
    m.erzeugen();
    QCOMPARE((QStringList{beschreibe(m.programm), beschreibe(m.erfassung), beschreibe(m.auswertungen),
                          beschreibe(m.einstellungen)}),
             menus);
    // Skipped items must not report anything.
    QVERIFY(t.messages.isEmpty());
}

// An item's data is the program, CRLF, then the parameter with its outer quotes removed and its
// trailing blank kept. Without a Parameter line, nothing follows the CRLF.
void tst_handoff::itemTagAndOwnSeparators()
{
    TestDb t;
    schreibeIni(t, {"Titel_1=Teile", "ExeFile_1=/opt/teile/teile", "Parameter_1=\"/k 1 \"", "Menu_1=PROGRAMM",
                    "Titel_2=Bericht", "ExeFile_2=bericht.pdf", "Menu_2=EINSTELLUNGEN"});
    Menues m;
    const QList<QAction *> items = m.erzeugen();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0)->data().toString(), QStringLiteral("/opt/teile/teile\r\n/k 1 "));
    QCOMPARE(items.at(1)->data().toString(), QStringLiteral("bericht.pdf\r\n"));
    QCOMPARE(items.at(0)->objectName(), QStringLiteral("mnuExtAppProgramm1"));

    // Menus without a separator of their own get a hidden one at their end.
    QMenu p, e, a, s;
    p.addAction(QStringLiteral("Beenden"));
    // The overload without separators puts a hidden one at the end of each menu. So p shows
    // "Beenden|-|Teile", s with no other entries starts with "-", and e with no item stays empty.
    Zusatzanwendungen::CreateZusatzanwendungenMenus(&p, &e, &a, &s);
    QCOMPARE(beschreibe(p), QStringLiteral("Beenden|-|Teile"));
    QCOMPARE(beschreibe(e), QString());
    QCOMPARE(beschreibe(s), QStringLiteral("-|Bericht"));
}

// Kind 1 is Access and kind 2 is SQL Server. An empty user and password stand for the Windows
// login. The last password mixes XML-special characters, an umlaut and the euro sign.
void tst_handoff::handOffDocument_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("currentUser");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("passwort");
    QTest::newRow("Access, nobody logged in") << 1 << 0 << QString() << QString();
    QTest::newRow("Access, logged in") << 1 << 4 << QString() << QString();
    QTest::newRow("SQL Server login") << 2 << 4 << QStringLiteral("quandro") << QStringLiteral("geheim");
    QTest::newRow("SQL Server, Windows login") << 2 << 0 << QString() << QString();
    QTest::newRow("password to escape") << 2 << 1 << QStringLiteral("sa") << QStringLiteral("a&b<c>\"d'ü€");
}

void tst_handoff::handOffDocument()
{
    QFETCH(int, art);
    QFETCH(int, currentUser);
    QFETCH(QString, user);
    QFETCH(QString, passwort);
    TestDb t;
    std::unique_ptr<clsData> sql;
    const clsData *db = t.db.get();
    // For kind 2, the document is built from the separate SQL Server clsData instead of the test
    // database.
    if (art == 2) {
        sql = sqlServerDb(user, passwort);
        db = sql.get();
    }
    const QString xml = Zusatzanwendungen::HandOffXml(currentUser, t.dir.path(), *db);
    QVERIFY2(xml.startsWith(QLatin1String("<?xml version=\"1.0\" encoding='ISO-8859-1'?>")), qPrintable(xml));

    // What a receiver gets: the Base64 text of single bytes, read as the
    // declaration says.
    const QByteArray bytes = QByteArray::fromBase64(modCrypt::Base64Encode(xml).toLatin1());
    // Base64Encode turns each character into one byte, so the decoded bytes equal the Latin-1 form
    // of the text.
    QCOMPARE(bytes, xml.toLatin1());
    QCOMPARE(flach(bytes), erwarteteDaten(currentUser, t.dir.path(), *db));
    if (passwort.contains(QStringLiteral("ü"))) {
        // 0xFC is ü in ISO-8859-1, and "\xC3\xBC" would be its two UTF-8 bytes.
        QCOMPARE(bytes.count(char(0xFC)), 1);   // one byte for the umlaut
        QVERIFY(!bytes.contains("\xC3\xBC"));
        QVERIFY(!bytes.contains("a&b<c"));      // escaped in the text form
    }
    QVERIFY(t.messages.isEmpty());
}

// Exactly one trailing slash: it is added when missing, not doubled, and "/" stays as it is.
void tst_handoff::appFolder()
{
    QCOMPARE(Zusatzanwendungen::AppFolderText(QStringLiteral("/")), QStringLiteral("/"));
    QCOMPARE(Zusatzanwendungen::AppFolderText(QStringLiteral("/opt/quandro")), QStringLiteral("/opt/quandro/"));
    QCOMPARE(Zusatzanwendungen::AppFolderText(QStringLiteral("/opt/quandro/")), QStringLiteral("/opt/quandro/"));
}

// Outer quotes are stripped from the parameter and the rest is split at blanks, with inner quotes
// grouping "a b". Without outer quotes, the trailing blank of "-m " is lost and the Base64 text
// joins it as "-mData=". "empfaenger" is a bare name, copied into the program folder.
void tst_handoff::startFromMenu_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("currentUser");
    QTest::addColumn<QString>("exeFile");        // "*" = the receiver's full path
    QTest::addColumn<QString>("iniParameter");   // as written in settings.ini
    QTest::addColumn<QStringList>("args");       // arguments; the last one is followed by the Base64 text

    QTest::newRow("Access, no parameter") << 1 << 0 << "*" << "" << QStringList{"Data="};
    QTest::newRow("Access, arguments") << 1 << 7 << "*" << "\"-m 1 \"" << QStringList{"-m", "1", "Data="};
    QTest::newRow("unquoted blank is dropped") << 1 << 7 << "*" << "-m " << QStringList{"-mData="};
    QTest::newRow("quoted argument") << 1 << 3 << "*" << "\"\"a b\" \"" << QStringList{"a b", "Data="};
    QTest::newRow("SQL Server") << 2 << 5 << "*" << "\"/auto \"" << QStringList{"/auto", "Data="};
    QTest::newRow("in the program folder") << 2 << 0 << "empfaenger" << "" << QStringList{"Data="};
}

void tst_handoff::startFromMenu()
{
    QFETCH(int, art);
    QFETCH(int, currentUser);
    QFETCH(QString, exeFile);
    QFETCH(QString, iniParameter);
    QFETCH(QStringList, args);

    TestDb t;
    if (exeFile == QLatin1String("*"))
        exeFile = QStringLiteral(RECEIVER_EXE);
    else
        QVERIFY(QFile::copy(QStringLiteral(RECEIVER_EXE), t.path(exeFile)));
    // Item 1 points to a program that does not exist and sits in another menu. Only item 2, under
    // "auswertungen" in lower case, is triggered.
    schreibeIni(t, {"Titel_1=Andere", "ExeFile_1=/nirgends/andere", "Menu_1=PROGRAMM", "Titel_2=Empfänger",
                    "ExeFile_2=" + exeFile, "Parameter_2=" + iniParameter, "Menu_2=auswertungen"});
    std::unique_ptr<clsData> sql;
    if (art == 2) {
        sql = sqlServerDb(QStringLiteral("werkstatt"), QStringLiteral("Kü&<1"));
        // For kind 2, the global ObjData points at the SQL Server clsData until it is set back to
        // the test database at the end of the test.
        ObjData = sql.get();
    }
    modAllgemein::AktuellerBenutzerID = currentUser;

    Menues m;
    m.erzeugen();
    QAction *item = nullptr;
    // The item is found by caption, since the menu also holds "X" and the separator.
    for (QAction *a : m.auswertungen.actions()) {
        if (a->text() == QStringLiteral("Empfänger"))
            item = a;
    }
    QVERIFY(item);
    item->trigger();

    const QString ausgabe = t.path(QStringLiteral("receiver-args.txt"));
    // The receiver writes under another name and renames at the end, so once the file exists its
    // content is complete. The wait allows up to 5000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ausgabe), 5000);
    QFile f(ausgabe);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The final '\n' leaves an empty last string. The first line is the working folder, compared
    // in canonical form so differently spelt paths to the same folder match.
    QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(zeilen.takeLast(), QString());
    // Working folder: the program folder.
    QCOMPARE(QDir(zeilen.takeFirst()).canonicalPath(), QDir(t.dir.path()).canonicalPath());

    QCOMPARE(zeilen.size(), args.size());
    const QString prefix = args.last();
    QVERIFY2(zeilen.last().startsWith(prefix), qPrintable(zeilen.last()));
    QCOMPARE(zeilen.mid(0, zeilen.size() - 1), args.mid(0, args.size() - 1));

    // Only the text after the prefix is Base64. Decoding aborts on any invalid character and then
    // gives an empty array, which the next check rejects.
    const QByteArray bytes = QByteArray::fromBase64(zeilen.last().mid(prefix.size()).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(flach(bytes), erwarteteDaten(currentUser, t.dir.path(), *ObjData));
    if (art == 2)
        QVERIFY(bytes.contains("K\xFC&amp;&lt;1"));
    QVERIFY(t.messages.isEmpty());
    ObjData = t.db.get();
}

void tst_handoff::argumentsNeverReachAShell()
{
    TestDb t;
    schreibeIni(t, {"Titel_1=Empfänger", QStringLiteral("ExeFile_1=") + RECEIVER_EXE,
                    "Parameter_1=\"$(touch boese1) ; touch boese2 | `touch boese3` \"", "Menu_1=ERFASSUNG"});
    Menues m;
    const QList<QAction *> items = m.erzeugen();
    QCOMPARE(items.size(), 1);
    items.first()->trigger();
    const QString ausgabe = t.path(QStringLiteral("receiver-args.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ausgabe), 5000);
    QFile f(ausgabe);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(zeilen.mid(1, 9), (QStringList{"$(touch", "boese1)", ";", "touch", "boese2", "|", "`touch", "boese3`",
                                           zeilen.at(9)}));
    QVERIFY(zeilen.at(9).startsWith(QLatin1String("Data=")));
    const QStringList boese = QDir(t.dir.path()).entryList({QStringLiteral("boese*")});
    QVERIFY2(boese.isEmpty(), qPrintable(boese.join(' ')));
}

// "@" is replaced by the program folder. A bare document name resolves against that folder, and a
// web address is passed on unchanged.
void tst_handoff::desktopOpens_data()
{
    QTest::addColumn<QString>("exeFile");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("expected");   // "@" stands for the program folder
    QTest::newRow("document in the program folder") << "Anleitung.txt" << "file" << "@/Anleitung.txt";
    QTest::newRow("document by full path") << "@/Anleitung.txt" << "file" << "@/Anleitung.txt";
    QTest::newRow("web address") << "https://example.org/teile?x=1" << "https" << "https://example.org/teile?x=1";
}

void tst_handoff::desktopOpens()
{
    QFETCH(QString, exeFile);
    QFETCH(QString, scheme);
    QFETCH(QString, expected);
    TestDb t;
    QFile doc(t.path(QStringLiteral("Anleitung.txt")));
    QVERIFY(doc.open(QIODevice::WriteOnly));
    doc.write("Hinweise\n");
    doc.close();
    // The document was written first so that it exists when it is opened.
    exeFile.replace(QLatin1Char('@'), t.dir.path());
    expected.replace(QLatin1Char('@'), t.dir.path());

    Oeffner oeffner;
    // Routes opening a URL of this scheme to oeffner's slot. It is unset right after the call so
    // the handler does not outlive oeffner.
    QDesktopServices::setUrlHandler(scheme, &oeffner, "oeffnen");
    QVERIFY(Zusatzanwendungen::StartZusatzanwendung(exeFile + QStringLiteral("\r\n-p ")));
    QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(oeffner.urls.size(), 1);
    const QUrl url = oeffner.urls.first();
    // For file URLs the local path is compared; for others the whole URL text is compared.
    QCOMPARE(scheme == QLatin1String("file") ? url.toLocalFile() : url.toString(), expected);
}

// Each call must return false without recording any message. The cases are a tag without CRLF, a
// program file that does not exist, an empty file name, and a null action.
void tst_handoff::nothingStarts()
{
    TestDb t;
    // A tag without the line break, a missing program, an empty file name.
    QVERIFY(!Zusatzanwendungen::StartZusatzanwendung(QStringLiteral("/bin/true")));
    QVERIFY(!Zusatzanwendungen::StartZusatzanwendung(t.path(QStringLiteral("fehlt")) + QStringLiteral("\r\n")));
    QVERIFY(!Zusatzanwendungen::StartZusatzanwendung(QStringLiteral("\r\n-x")));
    QVERIFY(!Zusatzanwendungen::StartZusatzanwendung(static_cast<QAction *>(nullptr)));
    QVERIFY(t.messages.isEmpty());
}

QTEST_MAIN(tst_handoff)
#include "tst_handoff.moc"
