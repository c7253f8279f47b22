#include "rules/enderecos.h"

#include "db/dialect.h"
#include "db/errors.h"
#include "db/query.h"
#include "db/regional.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace karvo::rules {

namespace {

// The list statement is handed on as text (the lookup dialog wraps it), so its values are written
// as literals. They come from typed values, never from what the operator typed.
QString numberLiteral(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("NULL");
    if (v == 0)
        v = 0; // no "-0"
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

// Midnight of a day as the engine compares it. SQLite keeps dates as ISO text and compares them
// as text; a CAST to TIMESTAMP there would give the value NUMERIC affinity (and read "2026").
QString dayStartLiteral(Dialect d, const QDate& day)
{
    const QString text = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    return d == Dialect::PostgreSQL ? QStringLiteral("TIMESTAMP '%1'").arg(text) : QStringLiteral("'%1'").arg(text);
}

// The day itself, compared with the date part of a column (sql::datePart): date() gives ISO text
// in SQLite, a DATE in PostgreSQL.
QString dayLiteral(Dialect d, const QDate& day)
{
    const QString text = day.toString(QStringLiteral("yyyy-MM-dd"));
    return d == Dialect::PostgreSQL ? QStringLiteral("DATE '%1'").arg(text) : QStringLiteral("'%1'").arg(text);
}

// A null number reads as empty text in a message, as concatenation on the suite's server gives.
QString numberText(const Value& v)
{
    return v.isNumber() ? regional::formatNumber(v.toNumber()) : v.toText();
}

} // namespace

QString enderecosDoDia(Database& db, double codigoEmpresa, const QDate& dataAbate)
{
    const Dialect d = db.dialect();
    const QString inicio = dayStartLiteral(d, dataAbate);
    const QString fim = dayStartLiteral(d, dataAbate.addDays(1));
    // The day's slaughter records are found through their index on (address, date part), the
    // opening history through its index on the plain date, as a range.
    const QString registrosDoDia
        = sql::datePart(d, QStringLiteral("R.DATA_ABATE")) + QStringLiteral(" = ") + dayLiteral(d, dataAbate);
    const auto foraDoDia
        = [&](const QString& col) { return QStringLiteral("(%1 < %2 OR %1 >= %3)").arg(col, inicio, fim); };

    QStringList s;
    s << QStringLiteral("SELECT /*PRG# 7415*/ E.ID_ENDERECO_ALMOXARIFADO \"Código\", E.DESCRICAO \"Descrição\"")
      << QStringLiteral("FROM KARVO_MAT.ENDERECO_ALMOXARIFADO E")
      << QStringLiteral("JOIN KARVO_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO")
      << QStringLiteral("JOIN KARVO_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA")
      << QStringLiteral("WHERE A.CODIGO_EMPRESA = %1").arg(numberLiteral(codigoEmpresa))
      << QStringLiteral("AND C.TIPO_CAMARA IN ('C', 'S')")
      << QStringLiteral("AND E.ATIVO = 1 AND C.ATIVO = 1")
      // Capacity is per slaughter date and counts the half A addresses of the whole chamber.
      << QStringLiteral("AND C.CAPACIDADE > (SELECT COUNT(*) FROM KARVO_PEC.REGISTRO_ABATE R")
      << QStringLiteral("WHERE R.ID_ENDERECO_ALMOXARIFADO IN (SELECT E2.ID_ENDERECO_ALMOXARIFADO")
      << QStringLiteral("FROM KARVO_MAT.ENDERECO_ALMOXARIFADO E2 WHERE E2.ID_CAMARA = C.ID_CAMARA)")
      << QStringLiteral("AND %1)").arg(registrosDoDia)
      // A chamber used on another day takes carcasses again only once its latest such use was
      // released; one used only on this date (or never) is open.
      << QStringLiteral("AND (EXISTS (SELECT 1 FROM KARVO_PEC.HISTORICO_ABERTURA_CAMARA H")
      << QStringLiteral("WHERE H.ID_CAMARA = C.ID_CAMARA AND H.LIBERADA = 1")
      << QStringLiteral("AND H.DATA_ABATE = (SELECT MAX(H2.DATA_ABATE) FROM KARVO_PEC.HISTORICO_ABERTURA_CAMARA H2")
      << QStringLiteral("WHERE H2.ID_CAMARA = C.ID_CAMARA AND %1))").arg(foraDoDia(QStringLiteral("H2.DATA_ABATE")))
      << QStringLiteral("OR NOT EXISTS (SELECT 1 FROM KARVO_PEC.HISTORICO_ABERTURA_CAMARA H3")
      << QStringLiteral("WHERE H3.ID_CAMARA = C.ID_CAMARA AND %1))").arg(foraDoDia(QStringLiteral("H3.DATA_ABATE")));
    if (!dataAbate.isValid())
        s << QStringLiteral("AND 1 = 0"); // no day, no addresses
    s << QStringLiteral("ORDER BY C.SEQUENCIA_ARMAZENAGEM");
    // One line: the lookup dialog places the statement on a line of its own.
    return s.join(QChar(u' '));
}

QString descricaoEnderecoDoDia(Database& db, double codigoEmpresa, const QDate& dataAbate, double idEndereco)
{
    Query q(db);
    q.add(QStringLiteral("SELECT tmp.\"Descrição\" FROM ("));
    q.add(enderecosDoDia(db, codigoEmpresa, dataAbate));
    q.add(QStringLiteral(") tmp WHERE tmp.\"Código\" = :ID_ENDERECO"));
    q.bindNumber(QStringLiteral("ID_ENDERECO"), idEndereco);
    q.open();
    if (q.isEmpty())
        return {};
    q.first();
    return q.value(0).toText();
}

void travarEnderecos(Database& db, std::initializer_list<double> ids)
{
    std::vector<double> ordem;
    for (double id : ids)
        if (id > 0 && std::find(ordem.begin(), ordem.end(), id) == ordem.end())
            ordem.push_back(id);
    std::sort(ordem.begin(), ordem.end());
    for (double id : ordem) {
        Query q(db);
        q.add(QStringLiteral("SELECT ID_ENDERECO_ALMOXARIFADO FROM KARVO_MAT.ENDERECO_ALMOXARIFADO WHERE "
                             "ID_ENDERECO_ALMOXARIFADO = :ID")
              + sql::forUpdate(db.dialect()));
        q.bindNumber(QStringLiteral("ID"), id);
        q.open();
    }
}

bool validarEndereco(Database& db, double idEndereco, double idEspecie)
{
    vagasEndereco(db, idEndereco, idEspecie);
    return true;
}

double vagasEndereco(Database& db, double idEndereco, double idEspecie)
{
    const QString id = QStringLiteral("ID_ENDERECO");

    // Checks 1 to 4 read what they need in one statement (a weighing checks two addresses, and
    // generation checks them for every weighing); they are then applied in order.
    Query e(db);
    e.add(QStringLiteral(
        "SELECT E.ATIVO, E.DESCRICAO, E.ALOCADO, E.TIPO_ENDERECO, E.NUMERO_POSICOES, E.MODO_ARMAZENAGEM,"));
    e.add(QStringLiteral("       E.PERMITE_MISTURAR_PRODUTOS, C.ID_CAMARA, C.TIPO_CAMARA,"));
    // The latest block names the reason. Nulls sort first, as the suite's server orders them
    // descending, so both engines name the same reason.
    e.add(QStringLiteral(
        "       CASE WHEN E.SITUACAO = 'B' AND EXISTS (SELECT 1 FROM KARVO_MAT.HISTORICO_BLOQUEIO_ENDERECO H"));
    e.add(QStringLiteral("         JOIN KARVO_MAT.MOTIVO_BLOQUEIO_ENDERECO M ON M.ID_MOTIVO_BLOQUEIO_ENDERECO = "
                         "H.ID_MOTIVO_BLOQUEIO_ENDERECO"));
    e.add(QStringLiteral("         WHERE H.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO AND H.TIPO = 'B') "
                         "THEN 1 ELSE 0 END BLOQUEADO,"));
    e.add(QStringLiteral("       (SELECT M.DESCRICAO FROM KARVO_MAT.HISTORICO_BLOQUEIO_ENDERECO H"));
    e.add(QStringLiteral("         JOIN KARVO_MAT.MOTIVO_BLOQUEIO_ENDERECO M ON M.ID_MOTIVO_BLOQUEIO_ENDERECO = "
                         "H.ID_MOTIVO_BLOQUEIO_ENDERECO"));
    e.add(QStringLiteral("         WHERE H.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO AND H.TIPO = 'B'"));
    e.add(QStringLiteral("         ORDER BY H.DATA DESC NULLS FIRST LIMIT 1) MOTIVO_BLOQUEIO,"));
    // Every weighing addressed there counts, written-off pieces included; the database keeps the
    // count as weighings are written (KARVO_PEC.CONTAGEM_ENDERECO).
    e.add(QStringLiteral("       COALESCE((SELECT Q.QUANTIDADE FROM KARVO_PEC.CONTAGEM_ENDERECO Q"));
    e.add(QStringLiteral(
        "         WHERE Q.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO), 0) QUANTIDADE_ENDERECADA,"));
    e.add(QStringLiteral(
        "       (SELECT COUNT(*) FROM KARVO_PEC.ESPECIE_GADO EG WHERE EG.ID_ESPECIE_GADO = :ID_ESPECIE) ESPECIES,"));
    e.add(QStringLiteral("       (SELECT COALESCE(PR.SEQUENCIAL_PRODUTO, 0) FROM KARVO_PEC.ESPECIE_GADO EG"));
    e.add(QStringLiteral("         LEFT JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = EG.SEQUENCIAL_PRODUTO"));
    e.add(QStringLiteral("         WHERE EG.ID_ESPECIE_GADO = :ID_ESPECIE) SEQUENCIAL_PRODUTO,"));
    e.add(QStringLiteral("       (SELECT EG.DESCRICAO FROM KARVO_PEC.ESPECIE_GADO EG WHERE EG.ID_ESPECIE_GADO = "
                         ":ID_ESPECIE) DESCRICAO_ESPECIE"));
    e.add(QStringLiteral("FROM KARVO_MAT.ENDERECO_ALMOXARIFADO E"));
    e.add(QStringLiteral("LEFT JOIN KARVO_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"));
    e.add(QStringLiteral("WHERE E.ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO"));
    e.bindNumber(id, idEndereco);
    e.bindNumber(QStringLiteral("ID_ESPECIE"), idEspecie);
    e.open();
    const bool existe = !e.isEmpty();

    // 1. Only carcass chambers take carcasses; an address without a chamber is not refused here.
    if (existe && !e.value(QStringLiteral("ID_CAMARA")).isNull()) {
        const QString tipo = e.value(QStringLiteral("TIPO_CAMARA")).toText();
        if (tipo != QLatin1String("C") && tipo != QLatin1String("S"))
            throw Error(QCoreApplication::translate("karvo::rules::Enderecos",
                                                    "O Endereçamento só pode ser Tipo de Câmara \"Carcaça\" ou "
                                                    "\"Carcaça Sequestro\"! Por favor, verifique!"));
    }

    // 2. A blocked address names the reason of its latest block.
    if (existe && e.value(QStringLiteral("BLOQUEADO")).toNumber() == 1)
        throw Error(QCoreApplication::translate(
                        "karvo::rules::Enderecos",
                        "Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"%1\" !")
                        .arg(e.value(QStringLiteral("MOTIVO_BLOQUEIO")).toText()));

    // 3. The address itself, active: storage mode and what it already holds.
    if (!existe || e.value(QStringLiteral("ATIVO")).toNumberOr(0) != 1)
        throw Error(QCoreApplication::translate("karvo::rules::Enderecos",
                                                "Operação não permitida! Endereço não encontrado ou não disponível!"));

    const QString modo = e.value(QStringLiteral("MODO_ARMAZENAGEM")).isEmpty()
        ? QStringLiteral("C")
        : e.value(QStringLiteral("MODO_ARMAZENAGEM")).toText();
    const QString tipo = e.value(QStringLiteral("TIPO_ENDERECO")).toText();
    const QString endereco = QStringLiteral("(") + e.value(QStringLiteral("DESCRICAO")).toText() + QStringLiteral(")");
    const Value posicoes = e.value(QStringLiteral("NUMERO_POSICOES"));
    const double enderecadas = e.value(QStringLiteral("QUANTIDADE_ENDERECADA")).toNumber();
    const bool permiteMisturar = e.value(QStringLiteral("PERMITE_MISTURAR_PRODUTOS")).toNumberOr(1) != 0;

    if (modo != QLatin1String("C"))
        throw Error(QCoreApplication::translate("karvo::rules::Enderecos",
                                                "Não é permitido endereçar Peças em Endereços configurados para "
                                                "Armazenar Pallets! Por favor, verifique!"));
    if (tipo == QLatin1String("U") && enderecadas >= 1)
        throw Error(QCoreApplication::translate("karvo::rules::Enderecos",
                                                "Operação não permitida! O Endereço %1 é do tipo Único e já existe "
                                                "uma Carcaça endereçada!")
                        .arg(endereco));
    if (tipo == QLatin1String("U") && e.value(QStringLiteral("ALOCADO")).toNumberOr(0) == 1)
        throw Error(QCoreApplication::translate("karvo::rules::Enderecos",
                                                "Operação não permitida! Endereço informado já alocado!"));
    // Without a number of positions nothing is free.
    const double disponiveis = posicoes.isNumber() ? posicoes.toNumber() - enderecadas : 0;
    if (tipo == QLatin1String("C") && disponiveis < 1)
        throw Error(QCoreApplication::translate("karvo::rules::Enderecos",
                                                "Operação não permitida! O Endereço %1 é do tipo Coletivo com "
                                                "Capacidade para %2 Peças, e já existem %3 Peças endereçadas!")
                        .arg(endereco, numberText(posicoes), regional::formatNumber(enderecadas)));

    // 4. The species must become a stock product; an unknown species is not refused here.
    double produto = 0;
    if (e.value(QStringLiteral("ESPECIES")).toNumber() > 0) {
        produto = e.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toNumber();
        if (produto == 0)
            throw Error(
                QCoreApplication::translate("karvo::rules::Enderecos",
                                            "Produto não parametrizado na Espécie de Gado %1 - %2! Por "
                                            "favor, verifique!")
                    .arg(regional::formatNumber(idEspecie), e.value(QStringLiteral("DESCRICAO_ESPECIE")).toText()));
    }
    e.close();

    // 5. An address of one product only refuses pieces of another product still in stock there.
    //    The count reported is every weighing at the address that has its slaughter record.
    if (!permiteMisturar) {
        Query q(db);
        q.add(QStringLiteral("SELECT PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO,"));
        q.add(QStringLiteral("       (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM C2"));
        q.add(QStringLiteral(
            "          JOIN KARVO_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = C2.ID_CARCACA_PESAGEM"));
        q.add(QStringLiteral("         WHERE C2.ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO"));
        q.add(QStringLiteral("            OR C2.ID_ENDERECO_ALMOXARIFADO_B = :ID_ENDERECO) QUANTIDADE"));
        q.add(QStringLiteral("FROM KARVO_PEC.CARCACA_PESAGEM CP"));
        q.add(QStringLiteral("JOIN KARVO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO"));
        q.add(QStringLiteral("JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = EG.SEQUENCIAL_PRODUTO"));
        q.add(QStringLiteral(
            "WHERE (CP.ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO OR CP.ID_ENDERECO_ALMOXARIFADO_B = :ID_ENDERECO)"));
        q.add(QStringLiteral("  AND CP.DATA_BAIXA IS NULL"));
        q.add(QStringLiteral("  AND PR.SEQUENCIAL_PRODUTO <> :PRODUTO"));
        q.add(QStringLiteral("GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO"));
        q.add(QStringLiteral("ORDER BY PR.SEQUENCIAL_PRODUTO LIMIT 1"));
        q.bindNumber(id, idEndereco);
        q.bindNumber(QStringLiteral("PRODUTO"), produto);
        q.open();
        if (!q.isEmpty())
            throw Error(QCoreApplication::translate("karvo::rules::Enderecos",
                                                    "Já existem %1 Peças do Produto %2 - %3  endereçadas neste "
                                                    "endereço, e não é permitido misturar Produtos! Por favor, "
                                                    "verifique!")
                            .arg(numberText(q.value(QStringLiteral("QUANTIDADE"))),
                                 q.value(QStringLiteral("CODIGO_PRODUTO")).toText(),
                                 q.value(QStringLiteral("DESCRICAO")).toText()));
    }
    // Only the count moves as weighings of this species are written here (a piece of the species'
    // own product never makes check 5 refuse): a single address takes this one, a collective one
    // its free positions, any other kind has no limit.
    if (tipo == QLatin1String("U"))
        return 1;
    if (tipo == QLatin1String("C"))
        return std::floor(disponiveis);
    return std::numeric_limits<double>::infinity();
}

} // namespace karvo::rules
