#include "rules/quarteio.h"

#include "db/query.h"
#include "rules/lista_pesagens.h"
#include "rules/lote_abate.h"
#include "server/routines.h"
#include "session/core/karvo_routines.h"

#include <QHash>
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
    QuarteioPendente r;
    const QString config = session::ValorConfig(db, QStringLiteral("gerar_estoque_abate")).toText();
    if (config != QLatin1String("P") && config != QLatin1String("E"))
        return r;
    // The quarter pieces each weighing of the lot has.
    QHash<double, double> pecas;
    {
        Query q(db);
        q.setSql(QStringList{
            QStringLiteral("SELECT QC.ID_CARCACA_PESAGEM, COUNT(*) FROM KARVO_PCP.QUARTEIO_CARCACA QC"),
            QStringLiteral("  JOIN KARVO_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = QC.ID_CARCACA_PESAGEM"),
            QStringLiteral(" WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE GROUP BY QC.ID_CARCACA_PESAGEM")});
        q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
        q.open();
        for (q.first(); !q.eof(); q.next())
            pecas.insert(q.value(0).toNumber(), q.value(1).toNumberOr(0));
    }
    // An open lot misses only the reversal, of weighings that have pieces: with none, nothing is
    // pending, and the lot's list (the dearest read of opening a lot) need not be read again.
    if (pecas.isEmpty() && lerLote(db, idLoteAbate).aberto())
        return r;
    // The rows are those of the screen's list, since the pass walks the list.
    Query q(db, lista::sql(db.dialect()));
    q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const bool virtualQuarteio = q.value(QStringLiteral("GERA_QUARTEIO_VIRTUAL")).toNumberOr(0) == 1;
        if (!entraNoQuarteio(config, q.value(QStringLiteral("ORIGEM")).toText(), virtualQuarteio))
            continue;
        const double id = q.value(QStringLiteral("ID_CARCACA_PESAGEM")).toNumber();
        const bool encerrado = !q.value(QStringLiteral("DATA_ENCERRAMENTO")).isEmpty();
        const bool temPecas = pecas.value(id) > 0;
        // A carcass without weight is quartered into no pieces: having none is what it should have.
        const bool daPecas
            = q.value(QStringLiteral("PESO1")).toNumberOr(0) > 0 || q.value(QStringLiteral("PESO2")).toNumberOr(0) > 0;
        if (encerrado && daPecas && !temPecas)
            r.passe = PasseQuarteio::Quartear;
        else if (!encerrado && temPecas)
            r.passe = PasseQuarteio::Estornar;
        else
            continue;
        r.pesagens.append(id);
    }
    return r;
}

QuarteioPendente quarteioInterrompido(Database& db, double idLoteAbate)
{
    const auto emAndamento = PasseLote::tentar(db, idLoteAbate);
    if (!emAndamento)
        return {};
    return verificarQuarteio(db, idLoteAbate);
}

QVector<double> completarQuarteio(Database& db, double idLoteAbate, PasseQuarteio passe)
{
    // Not at the same time as a pass of the lot at another workstation: after it, and over what it
    // left.
    const auto passeLote = PasseLote::tomar(db, idLoteAbate);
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
