#pragma once
// The absence list's window ("Druckvorschau").

#include "frmDruckvorschau.h"

class frmPrintAuswertung3 : public frmDruckvorschau {
    Q_OBJECT
public:
    explicit frmPrintAuswertung3(QWidget *parent = nullptr);
};
