/*
 * Defines the program-wide domain object pointers, each null until something assigns it.
 */
#include "DomainObjects.h"

clsFeiertage *ObjFeiertage = nullptr;
clsTeam *ObjTeam = nullptr;
clsMitarbeiter *ObjMitarbeiter = nullptr;
clsAusfallgruende *ObjAusfallgruende = nullptr;
clsAusfallzeiten *ObjAusfallzeiten = nullptr;
