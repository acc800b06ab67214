#pragma once
// "Soll-Ist Auswertung": chooses an employee (or "<alle Mitarbeiter>") and a month
// and hands the target/actual rows to the month sheet's "Druckvorschau".

#include "Monatsdialog.h"
#include "SollIstAuswertung.h"

#include <functional>

class frmAuswertung2 : public Monatsdialog {
    Q_OBJECT
public:
    explicit frmAuswertung2(QWidget *parent = nullptr);

    // The workstation's date (tests set their own).
    using Heute = std::function<QDate()>;
    static void SetHeute(Heute h);

    void cmdOK_Click();

private:
    QVector<SollIstAuswertung::Eintrag> m_liste;
};
