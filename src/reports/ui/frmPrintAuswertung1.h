#pragma once
// The punch-times report's window ("Druckvorschau").

#include "frmDruckvorschau.h"

class frmPrintAuswertung1 : public frmDruckvorschau {
    Q_OBJECT
public:
    explicit frmPrintAuswertung1(QWidget *parent = nullptr);
};
