#pragma once
// Test helper (header only) for the second programs of the cross-process tests: a
// workstation on the program folder FOLDER (settings.ini with DBQ), with clsData
// (kind 1) as ObjData, clsDBUpdates as ObjDBUpdates and, when asked for, clsSettings
// as ObjSettings. Every common error message goes to stderr and is counted. The
// destructor puts the globals back to null.
//
//   PeerArbeitsplatz platz(a.at(1));
//   ... platz.db ... ; return ok && platz.fehler == 0 ? 0 : 1;

#include "Objects.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "clsSettings.h"
#include "modAllgemein.h"

#include <cstdio>
#include <memory>

class PeerArbeitsplatz {
public:
    explicit PeerArbeitsplatz(const QString &ordner, bool mitSettings = true)
    {
        modAllgemein::SetFehlerHandler([this](const QString &, const QString &text) {
            std::fprintf(stderr, "%s\n", text.toUtf8().constData());
            ++fehler;
        });
        modAllgemein::SetProgramFolder(ordner);
        m_db = std::make_unique<clsData>();
        m_db->setDatenbankArt(1);
        ObjData = m_db.get();
        m_stamps = std::make_unique<clsDBUpdates>();
        ObjDBUpdates = m_stamps.get();
        if (mitSettings) {
            m_settings = std::make_unique<clsSettings>();
            ObjSettings = m_settings.get();
        }
    }
    ~PeerArbeitsplatz()
    {
        ObjSettings = nullptr;
        ObjDBUpdates = nullptr;
        ObjData = nullptr;
    }
    PeerArbeitsplatz(const PeerArbeitsplatz &) = delete;
    PeerArbeitsplatz &operator=(const PeerArbeitsplatz &) = delete;

    clsData &db() { return *m_db; }
    clsDBUpdates &stamps() { return *m_stamps; }
    clsSettings &settings() { return *m_settings; }

    // Common error messages shown so far.
    int fehler = 0;

private:
    std::unique_ptr<clsData> m_db;
    std::unique_ptr<clsDBUpdates> m_stamps;
    std::unique_ptr<clsSettings> m_settings;
};
