#pragma once
// The Veltaro dealer-system link as the program's dealer-system hook object:
// order work is clocked only on orders that Veltaro lists as open, and the
// order's target hours follow its work units there. It shows the menu entry of its
// connection dialog when the main window has loaded and opens the dialog from it.
//
// The object shows nothing itself: start-up passes in how to show the menu entry,
// how to open the dialog and how to show a warning.

#include "clsDMS.h"

#include <functional>

class clsDMS_Veltaro : public clsDMS {
public:
    struct Anbindung {
        std::function<void()> menueZeigen;                   // frmMain::mnuVeltaroSchnittstelle visible
        std::function<void()> dialogOeffnen;                 // frmVeltaro_ZDaten, modal
        std::function<void(const QString &text)> warnung;    // warning box, application title
    };

    // Creates the table Veltaro_ZDaten when it is missing.
    explicit clsDMS_Veltaro(Anbindung anbindung);

    QString Bezeichnung() const override { return QStringLiteral("Veltaro"); }
    QVariant CommandProc(QVariantList &Parameter) override;

private:
    // Shows a message with one level of the shared connection released, so no
    // connection stays open while it waits; the nesting is the same afterwards.
    void zeigeMeldung(const QString &text);

    Anbindung m_anbindung;
};
