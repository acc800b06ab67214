#pragma once
// "Stempelzeiten eines Mitarbeiters": chooses an employee and a month and hands the
// employee's punch times to their "Druckvorschau".

#include "Monatsdialog.h"

#include <functional>

class frmAuswertung1 : public Monatsdialog {
    Q_OBJECT
public:
    explicit frmAuswertung1(QWidget *parent = nullptr);

    // The workstation's date (tests set their own).
    using Heute = std::function<QDate()>;
    static void SetHeute(Heute h);

    void cmdOK_Click();
};
