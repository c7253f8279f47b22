#pragma once
// Weight classification: the class of a weighing by species, classification weight and company.
// The weighing screen holds the statement and the grid, generation and import use it. Also the
// rules every weight written or classified goes through.

#include "db/database.h"
#include "db/value.h"

#include <QStringList>

namespace karvo::server {

// SELECT of ID_CLASSIFICACAO_PESAGEM and DESCRICAO of the active classes of species
// :ID_ESPECIE_GADO and company :CODIGO_EMPRESA whose range (both ends included) holds :PESO.
// No ordering: the ranges of one species and company do not overlap, and the first row is taken.
QStringList classificationStatement();

// Id of the first class the statement returns, or null when no class fits. The weight is
// rounded with arredondarPeso first.
Value classify(Database& db, double idEspecieGado, double peso, double codigoEmpresa);

// Weights are kept in kilograms with two decimals. The halves written from the list or the record
// dialog and the weight a weighing is classified by all go through this one rounding (halves away
// from zero, as typed: 150,005 gives 150,01), so a weighing is classified by the weight it is
// stored with, and the class ranges, written with two decimals, leave no gap between them.
double arredondarPeso(double peso);

// Why a half weight cannot be written (below zero), naming the half ("A" or "B"); empty when it
// can.
QString recusaPesoBanda(double peso, const QString& banda);

} // namespace karvo::server
