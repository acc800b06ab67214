#pragma once
// The printer list of a report test: one printer, chosen as the installed ones.

#include "Drucker.h"

#include <QPageSize>
#include <memory>

inline std::shared_ptr<ListenDruckerAnbieter> NurDrucker(std::shared_ptr<ReportDrucker> drucker)
{
    auto anbieter = std::make_shared<ListenDruckerAnbieter>();
    anbieter->Hinzufuegen(std::move(drucker));
    Druckerwahl::SetAnbieter(anbieter);
    return anbieter;
}

// A PDF file on A4 paper as the only printer.
inline std::shared_ptr<ListenDruckerAnbieter> NurPdfDrucker(const QString &datei)
{
    return NurDrucker(std::make_shared<PdfDrucker>(QStringLiteral("PDF A4"), QPageSize::A4, datei));
}
