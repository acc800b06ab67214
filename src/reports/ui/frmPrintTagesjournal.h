#pragma once
// The printed daily journal's window ("Druckvorschau").

#include "frmDruckvorschau.h"

class frmPrintTagesjournal : public frmDruckvorschau {
    Q_OBJECT
public:
    explicit frmPrintTagesjournal(QWidget *parent = nullptr);
};
