#include "server/classification.h"

#include "db/query.h"

#include <QCoreApplication>

#include <cmath>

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
    q.bindNumber(QStringLiteral("PESO"), arredondarPeso(peso));
    q.bindNumber(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.open();
    if (q.isEmpty())
        return Value::null();
    return q.value(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"));
}

double arredondarPeso(double peso)
{
    if (!std::isfinite(peso))
        return peso;
    // The binary double of a typed weight lies a hair off its decimal text (150,005 is held as
    // 150.00499999...); going through a millionth first rounds the weight as it was typed.
    const double millionths = std::round(peso * 1e6);
    const double rounded = std::round(millionths / 1e4) / 100;
    return rounded == 0 ? 0.0 : rounded; // no -0
}

QString recusaPesoBanda(double peso, const QString& banda)
{
    if (peso < 0)
        return QCoreApplication::translate("karvo::server::Classificacao",
                                           "Operação não permitida! O peso da banda %1 não pode ser negativo.")
            .arg(banda);
    return {};
}

} // namespace karvo::server
