#pragma once
// Quartering that a lot's state says it should have. Closing commits the lot and then each
// carcass's quartering on its own commit, and reopening does the same with the reversal; a crash,
// a lost connection or a full disk in between leaves a closed lot with carcasses unquartered, or an
// open lot with quarter pieces left. These rules find the carcasses that miss the pass and finish
// it for them.

#include "db/database.h"

#include <QString>
#include <QVector>

namespace karvo::rules {

// Whether the quartering pass (and its reversal) takes a weighing of the list: with
// GERAR_ESTOQUE_ABATE "P" the weighings of origin "M"; with "E" those whose destination or half B
// destination generates virtual quartering, whatever their origin; with any other value none.
bool entraNoQuarteio(const QString& gerarEstoqueAbate, const QString& origem, bool geraQuarteioVirtual);

enum class PasseQuarteio { Nenhum, Quartear, Estornar };

struct QuarteioPendente {
    PasseQuarteio passe = PasseQuarteio::Nenhum;
    QVector<double> pesagens; // weighings that miss the pass, in the list's order
};

// Compares the lot's quarter pieces with its state, over the weighings the screen lists and the
// pass takes. A closed lot misses the pass for those that would give pieces (a half weight above
// 0) and have none; an open lot misses the reversal for those that still have pieces. Nothing is
// pending for a lot whose quartering matches its state.
QuarteioPendente verificarQuarteio(Database& db, double idLoteAbate);

// What a lot misses because a closing or a reopening was cut short: as verificarQuarteio, but
// nothing while a closing's or a reopening's pass of the lot is running at another workstation
// (that one is not cut short, only not finished yet).
QuarteioPendente quarteioInterrompido(Database& db, double idLoteAbate);

// Runs the pass (Quartear) or its reversal (Estornar) for the weighings that still miss it,
// checked again first: when the lot no longer needs that pass (another workstation finished it,
// or reopened the lot meanwhile) nothing is done. Each call commits on its own, as in the pass;
// doing it twice changes nothing more. Returns the weighings it ran for.
QVector<double> completarQuarteio(Database& db, double idLoteAbate, PasseQuarteio passe);

} // namespace karvo::rules
