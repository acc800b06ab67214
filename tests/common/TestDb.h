/*
 * Points the program folder at a temporary directory, creates the empty database file, writes its
 * name under Allgemein/DBQ in settings.ini and installs the recording handler, all before the
 * clsData is built and made ObjData; the destructor undoes these steps in reverse and reinstalls
 * the handler it replaced.
 */
#pragma once
// A program folder of its own with settings.ini and an empty SQLite file, a clsData
// on it as ObjData, and a recording error handler (tests check it stays empty).

#include "Objects.h"
#include "Schreibsperre.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TestDb {
public:
    explicit TestDb(const QString &fileName = QStringLiteral("test.db"))
    {
        modAllgemein::SetProgramFolder(dir.path());
        QFile f(dir.filePath(fileName));
        f.open(QIODevice::WriteOnly);
        f.close();
        modAllgemein::SetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"),
                                 QStringLiteral("DBQ"), fileName);
        // Each error first passes through MeldungOhneSperre, so an error shown while a write
        // transaction is open fails the running test.
        previous = modAllgemein::SetFehlerHandler([this](const QString &caption, const QString &text) {
            MeldungOhneSperre(text);
            messages << text;
            captions << caption;
        });
        db = std::make_unique<clsData>();
        db->setDatenbankArt(1);
        ObjData = db.get();
    }
    ~TestDb()
    {
        // ObjData is cleared only while it still points at this database, so a global another test
        // object has set stays untouched.
        if (ObjData == db.get())
            ObjData = nullptr;
        db.reset();
        modAllgemein::SetFehlerHandler(previous);
        modAllgemein::SetProgramFolder(QString());
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    QStringList takeMessages()
    {
        QStringList m = messages;
        messages.clear();
        return m;
    }

    QTemporaryDir dir;
    std::unique_ptr<clsData> db;
    QStringList messages;
    QStringList captions;
    modAllgemein::FehlerHandler previous;
};
