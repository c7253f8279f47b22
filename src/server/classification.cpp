#include "server/classification.h"

#include "db/query.h"

#include <QCoreApplication>

#include <cmath>

namespace karvo::server {

QStringList classificationStatement()
{
    return {
        QStringLiteral("SELECT ID_CLASSIFICACAO_PESAGEM, DESCRICAO, PESO_INICIAL, PESO_FINAL"),
        QStringLiteral("  FROM KARVO_PEC.CLASSIFICACAO_PESAGEM"),
        QStringLiteral(" WHERE ID_ESPECIE_GADO = :ID_ESPECIE_GADO AND CODIGO_EMPRESA = :CODIGO_EMPRESA AND ATIVO = 1"),
        QStringLiteral("   AND PESO_INICIAL IS NOT NULL AND PESO_FINAL IS NOT NULL"),
        QStringLiteral(" ORDER BY ID_CLASSIFICACAO_PESAGEM"),
    };
}

Classificador::Classificador(Database& db, double codigoEmpresa) : m_db(db), m_empresa(codigoEmpresa)
{
}

std::optional<ClassePesagem> Classificador::classificar(double idEspecieGado, double peso)
{
    auto it = m_faixas.find(idEspecieGado);
    if (it == m_faixas.end()) {
        Query q(m_db, classificationStatement());
        q.bindNumber(QStringLiteral("ID_ESPECIE_GADO"), idEspecieGado);
        q.bindNumber(QStringLiteral("CODIGO_EMPRESA"), m_empresa);
        q.open();
        QVector<Faixa> faixas;
        for (q.first(); !q.eof(); q.next())
            faixas.append(Faixa{ClassePesagem{q.value(0).toNumber(), q.value(1).toText()}, q.value(2).toNumber(),
                                q.value(3).toNumber()});
        it = m_faixas.insert(idEspecieGado, faixas);
    }
    // The weight as it is stored, and the range ends as they are: both written with two decimals,
    // so a weight on an end is on it exactly.
    const double p = arredondarPeso(peso);
    for (const Faixa& f : std::as_const(it.value()))
        if (p >= f.inicial && p <= f.final)
            return f.classe;
    return std::nullopt;
}

Value classify(Database& db, double idEspecieGado, double peso, double codigoEmpresa)
{
    Classificador c(db, codigoEmpresa);
    const std::optional<ClassePesagem> classe = c.classificar(idEspecieGado, peso);
    return classe ? Value(classe->id) : Value::null();
}

QString mensagemSemClassificacao()
{
    return QCoreApplication::translate("karvo::server::Classificacao",
                                       "Classificação Pesagem não cadastrada para a empresa selecionada.");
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
