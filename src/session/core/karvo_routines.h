#pragma once
// Common database routines shared by every screen: server clock, current user and company,
// sequences, configuration values, the generic value lookup, the audit entry, company name and
// logo, the workstation name, the change test of a record and the reading of the host's session
// settings. Each builds its own temporary statement on the connection it is given.

#include "db/database.h"
#include "db/query.h"
#include "db/value.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace karvo::session {

// Set when the first list screen is created; the audit log writes nothing before that.
extern bool AuditoriaAtiva;

QDateTime DataHoraServidor(Database& db);
QString UsuarioAtual(Database& db);
Value EmpresaAtual(Database& db);
// Every failure is reported as "Sequence <name> não existe!".
double ProximoSequencial(Database& db, const QString& nome);
// A column of the configuration row; null when the table is empty or the column is null.
Value ValorConfig(Database& db, const QString& coluna);
// Table, column, key column and condition come from code, never from the operator.
Value BuscaValor(Database& db, const QString& tabela, const QString& campo, const QString& chave,
                 const QString& condicao, const Value& valor);
void GravaLogAuditoria(Database& db, const QString& log, const QString& acao, const QString& form);
QString NomeEmpresa(Database& db, double codigo);
// The stored image of the current company; empty when there is none or it cannot be read.
QByteArray LogotipoEmpresa(Database& db);
QString NomeEstacao();
// Chooses between the terminal client's name and the computer's (exposed for tests).
QString NomeEstacao(const QByteArray& clientNameRaw, bool clientNameSet, const QString& computerName);
bool DadosAlterados(const Query* dataset);
Value IIf(const Value& condicao, const Value& seVerdadeiro, const Value& seFalso);
QString LeParametrosBDE(Database& db);

// Whether the server clock and the workstation clock are more than 3 hours apart (exactly 3
// hours is accepted).
bool RelogiosDivergentes(const QDateTime& servidor, const QDateTime& local);

} // namespace karvo::session
