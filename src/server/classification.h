#pragma once
// Weight classification: the class of a weighing by species, classification weight and company.
// The weighing screen holds the statement and the grid, generation and import use it.

#include "db/database.h"
#include "db/value.h"

#include <QStringList>

namespace karvo::server {

// SELECT of ID_CLASSIFICACAO_PESAGEM and DESCRICAO of the active classes of species
// :ID_ESPECIE_GADO and company :CODIGO_EMPRESA whose range (both ends included) holds :PESO.
// No ordering: the ranges of one species and company do not overlap, and the first row is taken.
QStringList classificationStatement();

// Id of the first class the statement returns, or null when no class fits.
Value classify(Database& db, double idEspecieGado, double peso, double codigoEmpresa);

} // namespace karvo::server
