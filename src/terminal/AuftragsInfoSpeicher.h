#pragma once
// Writes of the per-order record QD_AuftragsInfo (Auftragsnr, Soll, Garantie):
// the row of an order is looked up and added or updated inside one write
// transaction, so two workstations never collide on the order number. Every
// writer of Soll goes through here: target hours are Currency, so they are
// stored with four decimals whichever path computed them.

#include "MitarbeiterCurrency.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace AuftragsInfoSpeicher {

// Inside the caller's Connect and Transaction: writes Soll (nullopt stores an
// empty target) and, when given, Garantie. A row that does not exist is added,
// with Garantie 0 when none is given.
bool Schreibe(const QString &auftragsnr, std::optional<Currency> soll, std::optional<int> garantie);

// Sets the target hours of an order in a transaction of its own; a new row gets
// Garantie 0, an existing row keeps its Garantie. False after the common error
// message.
bool SetzeSoll(const QString &auftragsnr, Currency soll);

} // namespace AuftragsInfoSpeicher
