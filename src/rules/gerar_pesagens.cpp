#include "rules/gerar_pesagens.h"

#include "db/dialect.h"
#include "db/errors.h"
#include "db/query.h"
#include "rules/enderecos.h"
#include "rules/lote_abate.h"
#include "server/routines.h"
#include "server/schema.h"
#include "session/core/karvo_routines.h"

#include <algorithm>
#include <cmath>

namespace karvo::rules {

namespace {

// Optional codes: the value, or a null that still travels as a number.
void bindOpcional(Query& q, const QString& nome, double valor, bool presente)
{
    if (presente)
        q.bindNumber(nome, valor);
    else
        q.bindNull(nome, ParamType::Number);
}

Value opcional(double valor, bool presente)
{
    return presente ? Value(valor) : Value::null();
}

} // namespace

double UltimaCarcacaLote(Database& db, double idLoteAbate)
{
    // One MAX per half, each answered from its (lot, half) index without reading the lot.
    Query q(db);
    q.add(QStringLiteral(
        "SELECT (SELECT MAX(CARCACA1) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L1) ULTIMA_CARCACA1,"));
    q.add(QStringLiteral(
        "       (SELECT MAX(CARCACA2) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L2) ULTIMA_CARCACA2"));
    q.bindNumber(QStringLiteral("L1"), idLoteAbate);
    q.bindNumber(QStringLiteral("L2"), idLoteAbate);
    q.open();
    if (q.isEmpty())
        return 0;
    const double a = q.value(QStringLiteral("ULTIMA_CARCACA1")).toNumberOr(0);
    const double b = q.value(QStringLiteral("ULTIMA_CARCACA2")).toNumberOr(0);
    return std::trunc(b >= a ? b : a);
}

namespace {

// Writes the weighings (their ids and half numbers given, everything else common) and completes
// the slaughter records the database made for them: one INSERT and one UPDATE for all of them.
void gravarPesagens(Database& db, const PesagemGerar& p, const QVector<PesagemGerada>& novas)
{
    const int n = int(novas.size());
    const auto sufixo = [n](int k) { return n == 1 ? QString() : QStringLiteral("_%1").arg(k); };

    server::RowInsert ins(
        db, QStringLiteral("KARVO_PEC.CARCACA_PESAGEM"),
        {QStringLiteral("ID_CARCACA_PESAGEM"), QStringLiteral("CARCACA1"), QStringLiteral("CARCACA2")},
        {QStringLiteral("ID_CLASSIFICACAO_PESAGEM"), QStringLiteral("PESO1"), QStringLiteral("PESO2"),
         QStringLiteral("ID_QUALIDADE_CARCACA"), QStringLiteral("ID_TIPIFICACAO_GADO"), QStringLiteral("ID_LOTE_ABATE"),
         QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("ID_TIPIFICACAO_CARCACA"),
         QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), QStringLiteral("ORIGEM"), QStringLiteral("MODIFICADO"),
         QStringLiteral("TARA"), QStringLiteral("ID_OCORRENCIA_ABATE"), QStringLiteral("NOME_TERMINAL"),
         QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"), QStringLiteral("ID_TIPIFICACAO_GADO_B")},
        n);
    for (int k = 0; k < n; ++k) {
        ins.set(k, QStringLiteral("ID_CARCACA_PESAGEM"), novas[k].idCarcacaPesagem);
        ins.set(k, QStringLiteral("CARCACA1"), novas[k].carcaca1);
        ins.set(k, QStringLiteral("CARCACA2"), novas[k].carcaca2);
    }
    ins.setCommon(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"), p.idClassificacaoPesagem);
    ins.setCommon(QStringLiteral("PESO1"), 0.0);
    ins.setCommon(QStringLiteral("PESO2"), 0.0);
    ins.setCommon(QStringLiteral("ID_QUALIDADE_CARCACA"), p.idQualidadeCarcaca);
    ins.setCommon(QStringLiteral("ID_TIPIFICACAO_GADO"), p.idTipificacaoGado);
    ins.setCommon(QStringLiteral("ID_LOTE_ABATE"), p.idLoteAbate);
    ins.setCommon(QStringLiteral("ID_ESPECIE_GADO"), p.idEspecieGado);
    ins.setCommon(QStringLiteral("ID_TIPIFICACAO_CARCACA"), p.idTipificacaoCarcaca);
    ins.setCommon(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
                  opcional(p.idEnderecoAlmoxarifado, p.idEnderecoAlmoxarifado > 0));
    ins.setCommon(QStringLiteral("ORIGEM"), QStringLiteral("M"));
    ins.setCommon(QStringLiteral("MODIFICADO"), 0.0);
    ins.setCommon(QStringLiteral("TARA"), p.tara);
    ins.setCommon(QStringLiteral("ID_OCORRENCIA_ABATE"), opcional(p.idOcorrenciaAbate, p.idOcorrenciaAbate > 0));
    ins.setCommon(QStringLiteral("NOME_TERMINAL"), p.nomeTerminal);
    ins.setCommon(QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"),
                  opcional(p.idEnderecoAlmoxarifadoB, p.idEnderecoAlmoxarifadoB != 0));
    ins.setCommon(QStringLiteral("ID_TIPIFICACAO_GADO_B"), opcional(p.idTipificacaoGadoB, p.idTipificacaoGadoB != 0));
    ins.exec();

    // The database made the slaughter records with the insert; they still lack the weighing times.
    // They are read through their key's index: a list of keys is otherwise planned from the table's
    // figures, and SQLite's figures made while the table was tiny read the whole table every block.
    Query upd(db);
    upd.add(QStringLiteral("UPDATE  KARVO_PEC.REGISTRO_ABATE")
            + sql::indexedBy(db.dialect(), QStringLiteral("sqlite_autoindex_REGISTRO_ABATE_1")));
    upd.add(QStringLiteral("  SET  ID_QUALIDADE = :ID_QUALIDADE "));
    upd.add(QStringLiteral("      ,ID_TIPIFICACAO = :ID_TIPIFICACAO "));
    upd.add(QStringLiteral("      ,ID_TIPIFICACAO_B = :ID_TIPIFICACAO_B "));
    upd.add(QStringLiteral("      ,ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO_ALMOXARIFADO "));
    upd.add(QStringLiteral("      ,ID_ENDERECO_ALMOXARIFADO_B = :ID_ENDERECO_ALMOXARIFADO_B "));
    upd.add(QStringLiteral("      ,ID_ESPECIE           = :ID_ESPECIE   "));
    upd.add(QStringLiteral("      ,DATA_PESAGEM_BANDA_A = ") + sql::now(db.dialect()) + QStringLiteral(" "));
    upd.add(QStringLiteral("      ,DATA_PESAGEM_BANDA_B = ") + sql::now(db.dialect()) + QStringLiteral(" "));
    if (n == 1) {
        upd.add(QStringLiteral("   WHERE  ID_CARCACA_PESAGEM   = :ID_CARCACA_PESAGEM "));
    } else {
        QStringList ids;
        for (int k = 0; k < n; ++k)
            ids << QStringLiteral(":ID_CARCACA_PESAGEM") + sufixo(k);
        upd.add(QStringLiteral("   WHERE  ID_CARCACA_PESAGEM IN (") + ids.join(QStringLiteral(", "))
                + QStringLiteral(")"));
    }
    upd.bindNumber(QStringLiteral("ID_QUALIDADE"), p.idQualidadeCarcaca);
    upd.bindNumber(QStringLiteral("ID_TIPIFICACAO"), p.idTipificacaoGado);
    bindOpcional(upd, QStringLiteral("ID_TIPIFICACAO_B"), p.idTipificacaoGadoB, p.idTipificacaoGadoB != 0);
    bindOpcional(upd, QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), p.idEnderecoAlmoxarifado,
                 p.idEnderecoAlmoxarifado > 0);
    bindOpcional(upd, QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"), p.idEnderecoAlmoxarifadoB,
                 p.idEnderecoAlmoxarifadoB != 0);
    upd.bindNumber(QStringLiteral("ID_ESPECIE"), p.idEspecieGado);
    for (int k = 0; k < n; ++k)
        upd.bindNumber(QStringLiteral("ID_CARCACA_PESAGEM") + sufixo(k), novas[k].idCarcacaPesagem);
    upd.execSql();
}

// Locks the lot and the addresses and checks them, as each weighing does; returns how many
// weighings, at most `pedidas`, may be written now before an address is full (at least one).
int travarEVerificar(Database& db, const PesagemGerar& p, int pedidas)
{
    // Whoever holds the lot row numbers its halves; the others wait here until that commits. A
    // lot closed meanwhile by another workstation takes no more weighings.
    travarLoteAberto(db, p.idLoteAbate);
    // The addresses are checked under their own locks, taken after the lot's in a fixed order:
    // workstations filling one address take turns, and each counts what the one before wrote.
    travarEnderecos(db, {p.idEnderecoAlmoxarifado, p.idEnderecoAlmoxarifadoB});
    double cabem = pedidas;
    if (p.idEnderecoAlmoxarifado > 0)
        cabem = std::min(cabem, vagasEndereco(db, p.idEnderecoAlmoxarifado, p.idEspecieGado));
    if (p.idEnderecoAlmoxarifadoB > 0)
        cabem = std::min(cabem, vagasEndereco(db, p.idEnderecoAlmoxarifadoB, p.idEspecieGado));
    return int(cabem);
}

QVector<PesagemGerada> numerar(const QVector<double>& ids, double ultima)
{
    QVector<PesagemGerada> novas(ids.size());
    for (int k = 0; k < ids.size(); ++k) {
        novas[k].idCarcacaPesagem = ids[k];
        novas[k].carcaca1 = ultima + 2 * k + 1;
        novas[k].carcaca2 = ultima + 2 * k + 2;
    }
    return novas;
}

} // namespace

PesagemGerada GerarPesagemCarcaca(Database& db, const PesagemGerar& p)
{
    // The id is drawn before the lot is locked, as a server sequence is drawn outside any
    // transaction: a failed weighing leaves a gap in the ids, never a reused one.
    const double id = session::ProximoSequencial(db, QStringLiteral("KARVO_PEC.SQ_CARCACA_PESAGEM"));
    Transaction t(db);
    travarEVerificar(db, p, 1);
    const QVector<PesagemGerada> nova = numerar({id}, UltimaCarcacaLote(db, p.idLoteAbate));
    gravarPesagens(db, p, nova);
    t.commit();
    return nova.first();
}

void GerarPesagensCarcaca(Database& db, const PesagemGerar& p, int quantidade, QVector<PesagemGerada>* feitas)
{
    // A block of weighings costs what one costs in checks and locks, and one INSERT and one
    // UPDATE: a server database charges per round trip. Within a block only the addresses' counts
    // move, by one per weighing, so the checks made once tell how many of the block fit; the next
    // block checks again and the weighing that does not fit is refused with the checks' own words.
    constexpr int kPorBloco = 100;
    for (int feitasAqui = 0; feitasAqui < quantidade;) {
        const int pedidas = std::min(kPorBloco, quantidade - feitasAqui);
        // Drawn before the locks, as for one weighing; what a refused block does not use is a gap.
        const QVector<double> ids = server::nextvals(db, QStringLiteral("KARVO_PEC.SQ_CARCACA_PESAGEM"), pedidas);
        QVector<PesagemGerada> novas;
        bool gravando = false;
        try {
            Transaction t(db);
            const int cabem = travarEVerificar(db, p, pedidas);
            novas = numerar(ids.mid(0, cabem), UltimaCarcacaLote(db, p.idLoteAbate));
            gravando = true;
            server::marcarEscritaEmBloco(db);
            gravarPesagens(db, p, novas);
            t.commit();
        } catch (...) {
            if (!gravando)
                throw;
            // The database refused the block, and with it every weighing in it: they are made again
            // one by one, so those before the culprit stay and its own error is the one reported.
            const int aGravar = int(novas.size());
            novas.clear();
            for (int k = 0; k < aGravar; ++k) {
                const PesagemGerada g = GerarPesagemCarcaca(db, p);
                if (feitas)
                    feitas->append(g);
                ++feitasAqui;
            }
            continue;
        }
        if (feitas)
            feitas->append(novas);
        feitasAqui += int(novas.size());
    }
}

} // namespace karvo::rules
