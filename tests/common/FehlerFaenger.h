#pragma once
// Collects the texts of the common error message while it lives.
#include "Schreibsperre.h"
#include "modAllgemein.h"

#include <QStringList>

struct FehlerFaenger {
    QStringList meldungen;
    modAllgemein::FehlerHandler alt;
    FehlerFaenger()
    {
        alt = modAllgemein::SetFehlerHandler([this](const QString &, const QString &t) {
            MeldungOhneSperre(t);
            meldungen << t;
        });
    }
    ~FehlerFaenger() { modAllgemein::SetFehlerHandler(alt); }
    FehlerFaenger(const FehlerFaenger &) = delete;
    FehlerFaenger &operator=(const FehlerFaenger &) = delete;
};
