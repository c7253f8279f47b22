#include "rules/quarteio.h"

#include "db/query.h"
#include "server/routines.h"

#include <QStringList>

namespace karvo::rules {

bool entraNoQuarteio(const QString& gerarEstoqueAbate, const QString& origem, bool geraQuarteioVirtual)
{
    if (gerarEstoqueAbate == QLatin1String("P"))
        return origem == QLatin1String("M");
    if (gerarEstoqueAbate == QLatin1String("E"))
        return geraQuarteioVirtual;
    return false;
}

QuarteioPendente verificarQuarteio(Database& db, double idLoteAbate)
{
    // The rows are those of the screen's list (the same inner joins and origin filter), since the
    // pass walks the list.
    Query q(db);
    q.setSql(QStringList{
        QStringLiteral("SELECT C.ID_CARCACA_PESAGEM, C.ORIGEM, C.PESO1, C.PESO2, L.DATA_ENCERRAMENTO,"),
        QStringLiteral("       CFG.GERAR_ESTOQUE_ABATE,"),
        QStringLiteral(
            "       CASE WHEN T.GERA_QUARTEIO_VIRTUAL = 1 OR TG2.GERA_QUARTEIO_VIRTUAL = 1 THEN 1 ELSE 0 END"),
        QStringLiteral("         AS GERA_QUARTEIO_VIRTUAL,"),
        QStringLiteral("       (SELECT COUNT(*) FROM KARVO_PCP.QUARTEIO_CARCACA QC"),
        QStringLiteral("         WHERE QC.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM) AS PECAS"),
        QStringLiteral("  FROM KARVO_PEC.CARCACA_PESAGEM C"),
        QStringLiteral("  JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO"),
        QStringLiteral(
            "  JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM"),
        QStringLiteral("  JOIN KARVO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA"),
        QStringLiteral("  JOIN KARVO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO"),
        QStringLiteral("  JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE"),
        QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("  JOIN (SELECT VERSAO_CONTROLE_ESTOQUE, GERAR_ESTOQUE_ABATE FROM KARVO.CONFIG_KARVO LIMIT 1) "
                       "CFG ON 1 = 1"),
        QStringLiteral(
            "  LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO TG2 ON TG2.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO_B"),
        QStringLiteral(" WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        QStringLiteral(
            "   AND ((C.ORIGEM = 'M' AND CFG.VERSAO_CONTROLE_ESTOQUE = 2) OR CFG.VERSAO_CONTROLE_ESTOQUE = 1)"),
        QStringLiteral(" ORDER BY C.ID_CARCACA_PESAGEM")});
    q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
    q.open();

    QuarteioPendente r;
    for (q.first(); !q.eof(); q.next()) {
        const bool virtualQuarteio = q.value(QStringLiteral("GERA_QUARTEIO_VIRTUAL")).toNumberOr(0) == 1;
        if (!entraNoQuarteio(q.value(QStringLiteral("GERAR_ESTOQUE_ABATE")).toText(),
                             q.value(QStringLiteral("ORIGEM")).toText(), virtualQuarteio))
            continue;
        const bool encerrado = !q.value(QStringLiteral("DATA_ENCERRAMENTO")).isEmpty();
        const bool temPecas = q.value(QStringLiteral("PECAS")).toNumberOr(0) > 0;
        // A carcass without weight is quartered into no pieces: having none is what it should have.
        const bool daPecas
            = q.value(QStringLiteral("PESO1")).toNumberOr(0) > 0 || q.value(QStringLiteral("PESO2")).toNumberOr(0) > 0;
        if (encerrado && daPecas && !temPecas)
            r.passe = PasseQuarteio::Quartear;
        else if (!encerrado && temPecas)
            r.passe = PasseQuarteio::Estornar;
        else
            continue;
        r.pesagens.append(q.value(QStringLiteral("ID_CARCACA_PESAGEM")).toNumber());
    }
    return r;
}

QVector<double> completarQuarteio(Database& db, double idLoteAbate, PasseQuarteio passe)
{
    const QuarteioPendente atual = verificarQuarteio(db, idLoteAbate);
    if (passe == PasseQuarteio::Nenhum || atual.passe != passe)
        return {};
    for (double id : atual.pesagens) {
        if (passe == PasseQuarteio::Quartear)
            server::geraQuarteioPesagemCarcaca(db, id, 0);
        else
            server::estornaQuartPesagemCarcaca(db, id, 0);
    }
    return atual.pesagens;
}

} // namespace karvo::rules
