#include "rules/lote_abate.h"

#include "db/dialect.h"
#include "db/query.h"

#include <QCoreApplication>

namespace karvo::rules {

LoteEncerrado::LoteEncerrado()
    : Error(QCoreApplication::translate("karvo::rules::LoteAbate",
                                        "Atenção!\rEste Lote já está encerrado. Portanto não pode ser alterado.\r"
                                        "Para alterá-lo, clique no botão \"Liberar\"."))
{
}

void travarLoteAberto(Database& db, double idLoteAbate)
{
    if (!db.inTransaction())
        throw Error(QStringLiteral("O lote só pode ser travado dentro de uma transação"));
    Query q(db);
    q.add(QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE")
          + sql::forUpdate(db.dialect()));
    q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
    q.open();
    const bool encerrado = !q.isEmpty() && !q.value(0).isNull();
    q.close();
    if (encerrado)
        throw LoteEncerrado();
}

} // namespace karvo::rules
