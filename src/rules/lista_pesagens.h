#pragma once
// The weighings of a lot as the weighing screen lists them: only those with a species, a class, a
// quality and a destination, and of this module's origin when the stock control is of version 2.
// The list, the quartering passes and the lot's own checks all take the weighings from here, so
// they always mean the same rows.

#include "db/dialect.h"

#include <QString>
#include <QStringList>

namespace karvo::rules::lista {

// The list's statement, parameter :ID_LOTE_ABATE: one row per weighing listed, by id, with the
// descriptions shown, the ids written back, the lot's closing and settlement figures and its dead
// animals. It carries the markers after which filters and orderings are placed.
QStringList sql(Dialect d);

// "FROM ... WHERE ..." of the weighings listed, for a statement that tests or counts them. Aliases:
// C the weighing, T its destination, TG2 its half B destination, L the lot, CFG the configuration.
// `lote` is the SQL expression of the lot's id.
QString pesagensListadas(const QString& lote);

} // namespace karvo::rules::lista
