#pragma once
// The order information's report window ("Druckvorschau"): a window of its own on
// the desktop (not a child of the main frame), placed at the top-left corner of the
// screen; one recordset, no totals. Opened anew for every print request through
// Berichtsfenster::NeuOeffnen.

#include "frmDruckvorschau.h"

class frmPrintAuftragsinfo : public frmDruckvorschau {
    Q_OBJECT
public:
    explicit frmPrintAuftragsinfo(QWidget *parent = nullptr);
};
