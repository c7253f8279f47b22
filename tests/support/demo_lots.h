#pragma once
// What the tests generate in the demo database's lots.

#include "db/database.h"
#include "rules/gerar_pesagens.h"

namespace karvo::test {

// Weighings of lot 1003 as the generation dialog makes them: species 1, quality, typification and
// carcass typification 1, the class a weighing without weight takes, half A at `endereco` (none
// when 0), from the line's scale workstation.
rules::PesagemGerar pesagemDoLote1003(Database& db, double endereco);

} // namespace karvo::test
