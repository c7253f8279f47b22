#pragma once
// The database server's routines that the module relies on (current company, screen rights,
// user, role, error translation, accounting inconsistencies, lot closing and reopening, quartering,
// heads received, sequences), written once over portable SQL. Per-connection package state lives
// in the temporary table karvo_pkg_state.

#include "db/database.h"
#include "db/errors.h"
#include "db/value.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace karvo::server {

// ---- package state of the connection (KARVO.PKG_KARVO) ----
Value getEmpresa(Database& db); // null when none was set
void setEmpresa(Database& db, double codigoEmpresa);
struct ScreenRights {
    Value noInsert, noUpdate, noDelete;
};
ScreenRights screenRights(Database& db); // null when not set
void setScreenRights(Database& db, const Value& noInsert, const Value& noUpdate, const Value& noDelete);
void setUser(Database& db, const QString& user); // the database user the session acts as
QString currentUser(Database& db); // upper case, as the server reports it
void setNlsParameters(Database& db);
// Enables a role protected by a password; throws DbError when the password does not match.
void setRole(Database& db, const QString& role, const QString& password);
// Hash stored for a role password (salted); used by set-up and demo seeding.
QString rolePasswordHash(const QString& password);
// Stores (or replaces) the password hash of a role that setRole checks.
void storeRolePassword(Database& db, const QString& role, const QString& hash);

// All of the connection's package state (company, screen rights, user, roles enabled, ...), to be
// put back on the connection when it is opened again after it was lost.
struct EstadoSessao {
    struct Linha {
        QString nome;
        Value numero;
        Value texto;
    };
    QVector<Linha> linhas;
};
EstadoSessao lerEstadoSessao(Database& db);
void restaurarEstadoSessao(Database& db, const EstadoSessao& estado);

// SQL fragments for statements that call server functions inside a SELECT.
QString sqlGetEmpresa(); // current company of the connection
QString sqlRight(const QString& which); // "NO_INSERT", "NO_UPDATE", "NO_DELETE"
QString sqlCurrentUser();
QString sqlPermissaoEmpresa(const QString& codigoExpr); // 1 when the user may use that company
QString sqlSomaEspecieGado(const QString& ordemExpr, const QString& loteExpr); // heads received

bool permissaoEmpresa(Database& db, double codigoEmpresa);
double somaEspecieGado(Database& db, const Value& idOrdemCompra, const Value& especie, const Value& idLote);

// ---- the workstation ----
// The workstation's name as the suite knows it: the remote client's name ("ClientName") when it
// is a real one, otherwise the computer's name (15 characters); upper case.
QString nomeEstacao();
QString nomeEstacao(const QByteArray& clientNameRaw, bool clientNameSet, const QString& computerName);

// ---- server clock and sequences ----
QDateTime sysdate(Database& db);
// Next value of a sequence given by its schema-qualified name; DbError when it does not exist.
double nextval(Database& db, const QString& sequenceName);
// `count` next values of a sequence in one statement (each distinct, not necessarily
// consecutive on a shared server); DbError when it does not exist.
QVector<double> nextvals(Database& db, const QString& sequenceName, int count);

// Marks the current transaction as one that writes weighings many at a time: on a server
// database the weighings' triggers then work per statement instead of per row, and the statements
// run in it (the server's own key checks included) are planned to read by index, once each (until
// the transaction ends). Nothing to do on the embedded database.
void marcarEscritaEmBloco(Database& db);

// ---- errors (KARVO.PKG_ERRO) ----
// Turns an engine's error into a sentence an operator can act on: a fault of the engine (a lock
// held elsewhere, a full disk, a lost connection...) by its kind, a rule of the data the engine
// enforces (unique, reference, required, check) by the engine's words; other texts pass through
// unchanged.
QString mensagemErro(EngineFault fault, const QString& raw);
// The same for an error known only by its text (its fault told by the engine's words).
QString mensagemErro(Database& db, const QString& raw);
// What the operator reads for any error: the sentence above for a database error, the message
// of any other.
QString mensagemErro(const std::exception& e);

// The accounting posting refused a document: the inconsistencies are pending on the connection
// (gravaInconsistencia records them). Its message carries the server's mark CTB_ONLINE.
class InconsistenciaContabil : public DbError {
public:
    using DbError::DbError;
};
// Whether an error known only by its text is the accounting posting's (the server's mark).
bool marcaInconsistenciaContabil(const QString& raw);

// ---- accounting inconsistencies (KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL) ----
void gravaInconsistencia(Database& db);
void zeraInconsistencia(Database& db);

// ---- lots (KARVO_PEC.PKG_LOTE_ABATE) ----
void encerrarPesagem(Database& db, double idLoteAbate, double codigoEmpresa);
void liberarPesagem(Database& db, double idLoteAbate, double codigoEmpresa);

// ---- quartering (KARVO_PCP.PKG_QUARTEIO) ----
void geraQuarteioPesagemCarcaca(Database& db, double idCarcacaPesagem, double flag);
void estornaQuartPesagemCarcaca(Database& db, double idCarcacaPesagem, double flag);
// Called after the quartering or the reversal of one carcass has committed. None by default; a
// test program installs one to stop its own process at a chosen point of a pass.
using QuarteioHook = void (*)(double idCarcacaPesagem);
void setQuarteioHook(QuarteioHook hook);

} // namespace karvo::server
