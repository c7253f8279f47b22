#pragma once
// The lot as the writers of its weighings see it. A screen may show a lot that another
// workstation has closed since; every write into a lot therefore checks the lot's state in the
// database, with the lot row locked until the writer's transaction ends, so nobody closes it in
// between.

#include "db/database.h"
#include "db/errors.h"

namespace karvo::rules {

// The lot was closed: its weighings cannot change until it is reopened ("Liberar").
class LoteEncerrado : public Error {
public:
    LoteEncerrado();
};

// Inside the caller's transaction: locks the lot row until that transaction ends and refuses a
// closed lot (LoteEncerrado). A lot that does not exist passes: the writes that follow find
// nothing of it to change.
void travarLoteAberto(Database& db, double idLoteAbate);

} // namespace karvo::rules
