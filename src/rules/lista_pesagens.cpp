#include "rules/lista_pesagens.h"

#include "server/routines.h"

namespace karvo::rules::lista {

namespace {

// The names a listed weighing is shown with: species, class, quality and typification (each
// required), and half B's destination. `leitura` follows the weighing's table: how it is read.
QStringList nomes(const QString& leitura = QString())
{
    return {
        QStringLiteral("  FROM KARVO_PEC.CARCACA_PESAGEM C") + leitura,
        QStringLiteral("  JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO"),
        QStringLiteral(
            "  JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM"),
        QStringLiteral("  JOIN KARVO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA"),
        QStringLiteral("  JOIN KARVO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO"),
        QStringLiteral(
            "  LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO TG2 ON TG2.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO_B"),
    };
}

// The lot's purchase and the stock control's version, joined to the lot (`lote`, `ordem`: the names the
// statement gives the lot and the purchase).
QStringList doLote(const QString& lote, const QString& ordem)
{
    return {
        QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO %1 ON %1.ID_ORDEM_COMPRA_GADO = %2.ID_ORDEM_COMPRA_GADO")
            .arg(ordem, lote),
        QStringLiteral("  JOIN (SELECT VERSAO_CONTROLE_ESTOQUE FROM KARVO.CONFIG_KARVO LIMIT 1) CFG ON 1 = 1"),
    };
}

// The lot's weighings that are listed: with stock control version 2 only those weighed here
// (origin 'M'); `versao` names where the version is read.
QStringList filtro(const QString& lote, const QString& versao)
{
    return {
        QStringLiteral(" WHERE C.ID_LOTE_ABATE = %1").arg(lote),
        QStringLiteral("   AND ((C.ORIGEM = 'M' AND %1 = 2) OR %1 = 1)").arg(versao),
    };
}

} // namespace

QString pesagensListadas(const QString& lote)
{
    QStringList s = nomes();
    s << QStringLiteral("  JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE");
    s << doLote(QStringLiteral("L"), QStringLiteral("O"));
    s << filtro(lote, QStringLiteral("CFG.VERSAO_CONTROLE_ESTOQUE"));
    return s.join(QChar(u'\n'));
}

QStringList sql(Dialect d)
{
    QStringList s{
        // The lot's own figures are worked out once, before the weighings are read: a CTE that is
        // materialized keeps any engine, with or without fresh statistics, from working them out
        // again for every weighing listed.
        QStringLiteral("WITH LI AS MATERIALIZED (SELECT L2.ID_LOTE_ABATE,"),
        QStringLiteral("          CASE WHEN EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A"),
        QStringLiteral(
            "                             WHERE A.ID_ACERTO = AL.ID_ACERTO AND AL.ID_LOTE_ABATE = L2.ID_LOTE_ABATE"),
        QStringLiteral("                               AND A.ENCERRADO = 1) THEN 1 ELSE 0 END ACERTO_ENCERRADO,"),
        QStringLiteral("          COALESCE((SELECT AVG(COALESCE(A.CANCELADO, 0)) FROM KARVO_PEC.ACERTO_LOTE AL, "
                       "KARVO_PEC.ACERTO A"),
        QStringLiteral("                     WHERE A.ID_ACERTO = AL.ID_ACERTO AND AL.ID_LOTE_ABATE = "
                       "L2.ID_LOTE_ABATE), 0) ACERTOS_CANCELADOS,"),
        QStringLiteral("          %1 TOTAL_RECEBIDAS,")
            .arg(server::sqlSomaEspecieGado(QStringLiteral("L2.ID_ORDEM_COMPRA_GADO"),
                                            QStringLiteral("L2.ID_LOTE_ABATE"))),
        QStringLiteral(
            "          (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM M WHERE M.ID_LOTE_ABATE = L2.ID_LOTE_ABATE"),
        QStringLiteral("              AND M.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS) QUANTIDADE_MORTOS_VIAGEM,"),
        QStringLiteral("          COALESCE((SELECT SUM(M.PESO1 + M.PESO2) FROM KARVO_PEC.CARCACA_PESAGEM M"),
        QStringLiteral("                     WHERE M.ID_LOTE_ABATE = L2.ID_LOTE_ABATE"),
        QStringLiteral(
            "                       AND M.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS), 0) PESO_MORTOS_VIAGEM,"),
        QStringLiteral(
            "          (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM M WHERE M.ID_LOTE_ABATE = L2.ID_LOTE_ABATE"),
        QStringLiteral(
            "              AND M.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO) QUANTIDADE_MORTOS_SEQUESTRO,"),
        QStringLiteral("          COALESCE((SELECT SUM(M.PESO1 + M.PESO2) FROM KARVO_PEC.CARCACA_PESAGEM M"),
        QStringLiteral("                     WHERE M.ID_LOTE_ABATE = L2.ID_LOTE_ABATE"),
        QStringLiteral(
            "                       AND M.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO), 0) PESO_MORTOS_SEQUESTRO,"),
        QStringLiteral("          COALESCE((SELECT SUM(LC.QUANTIDADE_MORTO) FROM KARVO_PEC.LOTE_ABATE_CURRAL LC"),
        QStringLiteral("                     WHERE LC.ID_LOTE_ABATE = L2.ID_LOTE_ABATE), 0) QUANTIDADE_MORTO,"),
        QStringLiteral("          L2.DATA_ENCERRAMENTO, L2.USUARIO_ENCERRAMENTO, CFG.VERSAO_CONTROLE_ESTOQUE"),
        QStringLiteral("          FROM KARVO_PEC.LOTE_ABATE L2"),
    };
    s << doLote(QStringLiteral("L2"), QStringLiteral("O2"));
    s << QStringList{
        QStringLiteral("          LEFT JOIN KARVO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O2.CODIGO_EMPRESA"),
        QStringLiteral("         WHERE L2.ID_LOTE_ABATE = :ID_LOTE_ABATE)"),
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral(
            "SELECT C.ID_CARCACA_PESAGEM, E.DESCRICAO DESCRICAO_ESPECIE, C.CARCACA1, C.PESO1, C.CARCACA2, C.PESO2,"),
        QStringLiteral("       C.PESO1 + C.PESO2 TOTAL, T.SIGLA, T.DESCRICAO DESCRICAO_TIPIFICACAO, Q.DESCRICAO "
                       "DESCRICAO_QUALIDADE,"),
        QStringLiteral(
            "       CL.DESCRICAO DESCRICAO_CLASSIFICACAO, C.ID_CLASSIFICACAO_PESAGEM, C.ID_QUALIDADE_CARCACA,"),
        QStringLiteral("       C.ID_TIPIFICACAO_GADO, C.ID_LOTE_ABATE, C.ID_ESPECIE_GADO,"),
        QStringLiteral("       LI.ACERTO_ENCERRADO, LI.ACERTOS_CANCELADOS,"),
        QStringLiteral("       LI.DATA_ENCERRAMENTO, LI.USUARIO_ENCERRAMENTO, C.PERCENTUAL_DESCONTO_PESO, C.ORIGEM, "
                       "C.LIBERADO_ENTRADA,"),
        QStringLiteral("       LI.TOTAL_RECEBIDAS, LI.QUANTIDADE_MORTOS_VIAGEM, LI.PESO_MORTOS_VIAGEM,"),
        QStringLiteral("       LI.QUANTIDADE_MORTOS_SEQUESTRO, LI.PESO_MORTOS_SEQUESTRO, LI.QUANTIDADE_MORTO,"),
        QStringLiteral("       COUNT(*) OVER () QTDE_PESADAS,"),
        QStringLiteral("       CASE WHEN T.GERA_QUARTEIO_VIRTUAL = 1 OR TG2.GERA_QUARTEIO_VIRTUAL = 1 THEN 1 ELSE 0 "
                       "END GERA_QUARTEIO_VIRTUAL,"),
        QStringLiteral("       TG2.DESCRICAO DESCRICAO_DESTINO_B"),
    };
    // The lot's weighings by the lot's index: with the lot's figures worked out first, a planner that
    // believes the weighings' table tiny would rather read it whole. The lot, its purchase and the
    // stock control's version come once, with the lot's figures, not again for every weighing.
    QStringList corpo = nomes(sql::indexedBy(d, QStringLiteral("IX_CARCACA_PESAGEM_LOTE")));
    corpo.insert(1, QStringLiteral("  JOIN LI ON LI.ID_LOTE_ABATE = C.ID_LOTE_ABATE"));
    s << corpo;
    s << filtro(QStringLiteral(":ID_LOTE_ABATE"), QStringLiteral("LI.VERSAO_CONTROLE_ESTOQUE"));
    s << QStringLiteral(") X") << QStringLiteral("/* Clausula WHERE */") << QStringLiteral("/* Clausula ORDER BY */")
      << QStringLiteral("ORDER BY ID_CARCACA_PESAGEM");
    return s;
}

} // namespace karvo::rules::lista
