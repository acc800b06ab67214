/*
 * Defines the four data-layer service pointers, each starting as nullptr.
 */
#include "Objects.h"

clsData *ObjData = nullptr;
clsDBUpdates *ObjDBUpdates = nullptr;
clsSettings *ObjSettings = nullptr;
clsDMS *ObjDMS = nullptr;
