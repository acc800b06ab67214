#pragma once
// The flex-time log's window ("Druckvorschau").

#include "frmDruckvorschau.h"

class frmPrintAuswertung8 : public frmDruckvorschau {
    Q_OBJECT
public:
    explicit frmPrintAuswertung8(QWidget *parent = nullptr);
};
