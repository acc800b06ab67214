#pragma once
// Test helper (header only): the domain objects as start-up creates them on
// ObjData, in its order, set as the globals: ObjFeiertage, ObjTeam, ObjMitarbeiter
// and, when asked for, ObjAusfallgruende and ObjAusfallzeiten. The destructor
// deletes them in the reverse order and sets the globals back to null.
//
// Link: LIBS qd_domain
//
//   std::unique_ptr<Startobjekte> objekte = std::make_unique<Startobjekte>();

#include "DomainObjects.h"
#include "clsAusfallgruende.h"
#include "clsAusfallzeiten.h"
#include "clsFeiertage.h"
#include "clsMitarbeiter.h"
#include "clsTeam.h"

class Startobjekte {
public:
    explicit Startobjekte(bool mitAusfall = false) : m_mitAusfall(mitAusfall)
    {
        ObjFeiertage = new clsFeiertage;
        ObjTeam = new clsTeam;
        ObjMitarbeiter = new clsMitarbeiter;
        if (mitAusfall) {
            ObjAusfallgruende = new clsAusfallgruende;
            ObjAusfallzeiten = new clsAusfallzeiten;
        }
    }
    ~Startobjekte()
    {
        if (m_mitAusfall) {
            delete ObjAusfallzeiten;
            ObjAusfallzeiten = nullptr;
            delete ObjAusfallgruende;
            ObjAusfallgruende = nullptr;
        }
        delete ObjMitarbeiter;
        ObjMitarbeiter = nullptr;
        delete ObjTeam;
        ObjTeam = nullptr;
        delete ObjFeiertage;
        ObjFeiertage = nullptr;
    }
    Startobjekte(const Startobjekte &) = delete;
    Startobjekte &operator=(const Startobjekte &) = delete;

private:
    bool m_mitAusfall;
};
