#pragma once
// Program-wide cached domain objects, created once by start-up after the data
// layer's objects; tests point them at their own instances.

class clsFeiertage;
class clsTeam;
class clsMitarbeiter;
class clsAusfallgruende;
class clsAusfallzeiten;

extern clsFeiertage *ObjFeiertage;
extern clsTeam *ObjTeam;
extern clsMitarbeiter *ObjMitarbeiter;
extern clsAusfallgruende *ObjAusfallgruende;
extern clsAusfallzeiten *ObjAusfallzeiten;
