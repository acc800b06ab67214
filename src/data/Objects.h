#pragma once
// Program-wide service objects of the data layer. Start-up creates each once, in
// this order, and never replaces them; tests point them at their own instances.

class clsData;
class clsDBUpdates;
class clsSettings;
class clsDMS;

extern clsData *ObjData;
extern clsDBUpdates *ObjDBUpdates;
extern clsSettings *ObjSettings;
// The dealer-system hook object, or nullptr for the whole run when none is configured.
extern clsDMS *ObjDMS;
