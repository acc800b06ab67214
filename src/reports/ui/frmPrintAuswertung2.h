#pragma once
// The target/actual month sheet's window ("Druckvorschau").

#include "frmDruckvorschau.h"

class frmPrintAuswertung2 : public frmDruckvorschau {
    Q_OBJECT
public:
    explicit frmPrintAuswertung2(QWidget *parent = nullptr);
};
