#pragma once
// Cold-store addresses for carcass halves: the list of addresses that may receive carcasses of a
// slaughter date (a coarse filter by chamber: type, capacity left for the day, opening history),
// and the full checks of one address for one species before a weighing is written with it.

#include "db/database.h"

#include <QDate>
#include <QString>

#include <initializer_list>

namespace karvo::rules {

// The address list statement for the lookup dialog ("Código", "Descrição"), ordered by the
// chambers' storage sequence. The company and the date enter it as literals formed from the
// values (never from typed text), so the text stands on its own.
QString enderecosDoDia(Database& db, double codigoEmpresa, const QDate& dataAbate);

// The description of the address when it is among the day's addresses; empty otherwise.
QString descricaoEnderecoDoDia(Database& db, double codigoEmpresa, const QDate& dataAbate, double idEndereco);

// The full checks, in order; the first that fails throws karvo::Error with its message. Returns
// true when the address may receive a half of that species. Changes nothing in the database.
bool validarEndereco(Database& db, double idEndereco, double idEspecie);

// The same checks; when they pass, how many weighings of that species the address takes in all,
// this one included, before the checks refuse it for being full (as each weighing written there
// counts once, whichever halves it places there): 1 for a single address, the whole free
// positions for a collective one, infinity for an address of any other kind.
double vagasEndereco(Database& db, double idEndereco, double idEspecie);

// Inside the caller's transaction, after the lot's lock: locks the given address rows (ids of 0
// or less are skipped) in ascending order until the transaction ends, so writers filling the same
// address take turns and the checks of each see what the others will have committed.
void travarEnderecos(Database& db, std::initializer_list<double> ids);

} // namespace karvo::rules
