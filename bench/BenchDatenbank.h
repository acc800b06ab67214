#pragma once
// What every bench needs first: a fresh database file in a temporary program
// folder, set up as the program sets up a new file (settings.ini naming it,
// the fixture's tables, the schema updates, the change stamps and the settings
// object registered as the program's objects), and the median of a series.

#include "Fixture.h"
#include "Objects.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "clsSettings.h"
#include "modAllgemein.h"
#include "modDBUpdates.h"

#include <QDir>
#include <QList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

class BenchDatenbank
{
    QTemporaryDir m_dir;   // first in, last out: the file outlives the connection
    QString m_datei;

public:
    // False (with the reason on stderr) when the file cannot be set up.
    bool Einrichten()
    {
        modAllgemein::SetFehlerHandler([](const QString &, const QString &text) {
            std::fprintf(stderr, "Fehler: %s\n", qPrintable(text));
        });
        modAllgemein::SetProgramFolder(m_dir.path());
        m_datei = QDir(m_dir.path()).filePath(QStringLiteral("bench.db"));
        modAllgemein::SetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"), QStringLiteral("DBQ"),
                                 m_datei);
        QString fehler;
        if (!Fixture::Create(m_datei, Fixture::Mode::Bare, &fehler)) {
            std::fprintf(stderr, "fixture: %s\n", qPrintable(fehler));
            return false;
        }
        db.setDatenbankArt(1);
        ObjData = &db;
        if (!modDBUpdates::CheckDBUpdates())
            return false;
        ObjDBUpdates = &stamps;
        m_settings = std::make_unique<clsSettings>();
        ObjSettings = m_settings.get();
        return true;
    }

    // Reads the stamps of the areas the windows watch, so a measured build
    // does not count the first stamp read.
    void StempelLesen()
    {
        for (int b : {6, 5, 3, 101, 1, 2})
            stamps.CheckBereich(b);
    }

    QString Datei() const { return m_datei; }
    clsSettings &Settings() { return *m_settings; }

    clsData db;
    clsDBUpdates stamps;

private:
    std::unique_ptr<clsSettings> m_settings;
};

template <typename T>
T Median(QList<T> werte)
{
    if (werte.isEmpty())
        return T();
    std::sort(werte.begin(), werte.end());
    return werte.at(werte.size() / 2);
}
