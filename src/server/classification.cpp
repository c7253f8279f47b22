#include "server/classification.h"

#include "db/query.h"

namespace karvo::server {

QStringList classificationStatement()
{
    // The weight is cast explicitly: PostgreSQL would otherwise take the type of the parameter
    // from its context and could read it as an integer, dropping the decimals. Rounded to four
    // places so that both engines compare the same number (a sum of two doubles carries noise
    // that PostgreSQL's NUMERIC(15,4) drops and SQLite's REAL keeps).
    return {
        QStringLiteral("SELECT ID_CLASSIFICACAO_PESAGEM, DESCRICAO"),
        QStringLiteral("  FROM KARVO_PEC.CLASSIFICACAO_PESAGEM"),
        QStringLiteral(" WHERE ID_ESPECIE_GADO = :ID_ESPECIE_GADO"),
        QStringLiteral("   AND ROUND(CAST(:PESO AS NUMERIC(15,4)), 4) BETWEEN PESO_INICIAL AND PESO_FINAL"),
        QStringLiteral("   AND ATIVO = 1"),
        QStringLiteral("   AND CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    };
}

Value classify(Database& db, double idEspecieGado, double peso, double codigoEmpresa)
{
    Query q(db, classificationStatement());
    q.bindNumber(QStringLiteral("ID_ESPECIE_GADO"), idEspecieGado);
    q.bindNumber(QStringLiteral("PESO"), peso);
    q.bindNumber(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.open();
    if (q.isEmpty())
        return Value::null();
    return q.value(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"));
}

} // namespace karvo::server
