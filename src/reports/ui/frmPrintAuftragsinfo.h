#pragma once
// The order information's report window ("Druckvorschau"): a window of its own on
// the desktop (not a child in the main frame's client area, though the frame owns
// it), placed at the top-left corner of the screen; one recordset, no totals.
// Opened anew for every print request through Berichtsfenster::NeuOeffnen.

#include "frmDruckvorschau.h"

class frmPrintAuftragsinfo : public frmDruckvorschau {
    Q_OBJECT
public:
    explicit frmPrintAuftragsinfo(QWidget *parent = nullptr);
};
