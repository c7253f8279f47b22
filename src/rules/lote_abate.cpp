/*
 * Reads a slaughter lot and its company's parameters, and closes, reopens or changes the lot under
 * locks that hold against other workstations. Each read is split in two: sql() gives the statement
 * and de() turns its row into a struct. An operation that changes the lot opens a transaction,
 * locks the lot row through travarLinha, checks the state under that lock and only then writes.
 * Closing and reopening take a PasseLote before that transaction and keep it to the end, because
 * the quartering afterwards commits weighing by weighing, when the row lock is already gone.
 */
#include "rules/lote_abate.h"

#include "db/dialect.h"
#include "db/query.h"
#include "db/regional.h"
#include "rules/lista_pesagens.h"
#include "rules/quarteio.h"
#include "server/connection.h"
#include "server/folder_lock.h"
#include "server/routines.h"
#include "session/core/karvo_routines.h"

namespace karvo::rules {

// ---- the company's parameters ----

QStringList ParametrosEmpresa::sql()
{
    return {
        QStringLiteral("SELECT CODIGO_ALMOXARIFADO_PADRAO, CODIGO_TIPO_MOVIMENTACAO, UTILIZA_END_CLASS_FINAL,"),
        QStringLiteral("       PERC_DESCONTO_ACERTO_PRECO, UTILIZA_DESCONTO_DEFAULT_PRECO,"),
        QStringLiteral("       COALESCE(INFORMAR_ANIMAIS_MORTOS, 0) INFORMAR_ANIMAIS_MORTOS,"),
        QStringLiteral("       UTILIZA_DESCLASSIFICACAO_BANDA, TARA_PESAGEM_CARCACA"),
        QStringLiteral("  FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    };
}

// From a closed or empty dataset the result keeps the company code and the defaults, with
// encontrado false. With those defaults confereSaldo() is true and pesoClassificacao returns the
// total unchanged.
ParametrosEmpresa ParametrosEmpresa::de(Query& q, double codigoEmpresa)
{
    ParametrosEmpresa p;
    p.codigoEmpresa = codigoEmpresa;
    if (!q.isActive() || q.isEmpty())
        return p;
    p.encontrado = true;
    p.percDescontoAcertoPreco = q.value(QStringLiteral("PERC_DESCONTO_ACERTO_PRECO"));
    // Anything that is not a number becomes null, so "not set" has a single form and stays
    // distinct from a stored 0.
    if (!p.percDescontoAcertoPreco.isNumber())
        p.percDescontoAcertoPreco = Value::null();
    p.utilizaDescontoDefaultPreco = q.value(QStringLiteral("UTILIZA_DESCONTO_DEFAULT_PRECO")).toNumberOr(0);
    p.informarAnimaisMortos = q.value(QStringLiteral("INFORMAR_ANIMAIS_MORTOS")).toNumberOr(0);
    p.utilizaDesclassificacaoBanda = q.value(QStringLiteral("UTILIZA_DESCLASSIFICACAO_BANDA")).toNumberOr(0);
    p.taraPesagemCarcaca = q.value(QStringLiteral("TARA_PESAGEM_CARCACA"));
    if (!p.taraPesagemCarcaca.isNumber())
        p.taraPesagemCarcaca = Value::null();
    return p;
}

ParametrosEmpresa ParametrosEmpresa::ler(Database& db, double codigoEmpresa)
{
    Query q(db, sql());
    q.bindNumber(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.open();
    return de(q, codigoEmpresa);
}

// The discount needs the mark to be exactly 1 and a numeric percentage. With 2 % and halves
// totalling 250 kg the result is 250 - 2 * 250 / 100 = 245 kg.
double ParametrosEmpresa::pesoClassificacao(double total) const
{
    // A percentage of 0 or below never reduces the weight.
    if (utilizaDescontoDefaultPreco == 1 && percDescontoAcertoPreco.isNumber()
        && percDescontoAcertoPreco.toNumber() > 0)
        return total - percDescontoAcertoPreco.toNumber() * total / 100;
    return total;
}

// ---- the lot ----

EstadoLote LoteAbate::estado() const
{
    // The closing date decides first, whatever the settlements say. For a closed lot
    // acertosCancelados is an average of 0 and 1 marks, which reaches 1 when all of them are 1.
    // One closed settlement beside one cancelled average 0.5, so the lot is Travado; with both
    // cancelled it is Encerrado and can be reopened.
    if (aberto())
        return EstadoLote::Aberto;
    // A closed settlement locks the lot unless every settlement of it was cancelled.
    return acertoEncerrado && acertosCancelados != 1 ? EstadoLote::Travado : EstadoLote::Encerrado;
}

// The statement names the lot twice, as :ID_LOTE_ABATE for the row and as :ID_LOTE_ABATE_LISTA
// inside the test for listed weighings, and whoever opens it must bind both, as lerLote does. The
// settlement columns are not null even for a lot without settlements: EXISTS gives 0 and COALESCE
// turns the missing average into 0. The farmer comes through an outer join, so a missing entity
// does not hide the lot.
QStringList LoteAbate::sql()
{
    return {
        QStringLiteral("SELECT L.SEQUENCIA LOTE, L.DATA,"),
        QStringLiteral("       CAST(CAST(O.ID_ENTIDADE_PROPRIETARIO AS INTEGER) AS VARCHAR(20)) || ' - ' || EN.NOME "
                       "NOME_PECUARISTA,"),
        QStringLiteral(
            "       L.ID_LOTE_ABATE, COALESCE(L.PESAGENS_IMPORTADAS, 0) PESAGENS_IMPORTADAS, L.DATA_ENCERRAMENTO,"),
        QStringLiteral("       L.DATA_LIBERACAO_FAT, L.DATA_INICIO, L.DATA_FIM, O.CODIGO_EMPRESA,"),
        QStringLiteral("       CASE WHEN EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A"),
        QStringLiteral(
            "                          WHERE A.ID_ACERTO = AL.ID_ACERTO AND AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE"),
        QStringLiteral("                            AND A.ENCERRADO = 1) THEN 1 ELSE 0 END ACERTO_ENCERRADO,"),
        QStringLiteral("       COALESCE((SELECT AVG(COALESCE(A.CANCELADO, 0)) FROM KARVO_PEC.ACERTO_LOTE AL, "
                       "KARVO_PEC.ACERTO A"),
        QStringLiteral("                  WHERE A.ID_ACERTO = AL.ID_ACERTO AND AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE), 0) "
                       "ACERTOS_CANCELADOS,"),
        QStringLiteral("       %1 CABECAS,")
            .arg(server::sqlSomaEspecieGado(QStringLiteral("L.ID_ORDEM_COMPRA_GADO"),
                                            QStringLiteral("L.ID_LOTE_ABATE"))),
        QStringLiteral("       (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM PC WHERE PC.ID_LOTE_ABATE = "
                       "L.ID_LOTE_ABATE) PESADAS,"),
        QStringLiteral("       CASE WHEN EXISTS (SELECT 1 %1) THEN 1 ELSE 0 END PESAGEM_LISTADA")
            .arg(lista::pesagensListadas(QStringLiteral(":ID_LOTE_ABATE_LISTA"))),
        QStringLiteral("  FROM KARVO_PEC.LOTE_ABATE L"),
        QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("  LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO"),
        QStringLiteral(" WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
    };
}

LoteAbate LoteAbate::de(Query& q, double idLoteAbate)
{
    LoteAbate l;
    l.id = idLoteAbate;
    if (!q.isActive() || q.isEmpty())
        return l;
    l.encontrado = true;
    // An empty column becomes an invalid QDateTime, which is what aberto() and the invoicing
    // checks test with isValid().
    const auto data = [&](const char* campo) {
        const Value v = q.value(QLatin1String(campo));
        return v.isEmpty() ? QDateTime() : v.toDateTime();
    };
    l.sequencia = q.value(QStringLiteral("LOTE"));
    l.data = data("DATA");
    // In SQL, joining text with a null gives null, so an order without a matching farmer arrives
    // here empty and the name becomes an empty string.
    l.nomePecuarista = q.value(QStringLiteral("NOME_PECUARISTA")).isEmpty()
        ? QString()
        : q.value(QStringLiteral("NOME_PECUARISTA")).toText();
    l.codigoEmpresa = q.value(QStringLiteral("CODIGO_EMPRESA")).toNumberOr(0);
    l.pesagensImportadas = q.value(QStringLiteral("PESAGENS_IMPORTADAS")).toNumberOr(0);
    l.encerramento = data("DATA_ENCERRAMENTO");
    l.liberacaoFaturamento = data("DATA_LIBERACAO_FAT");
    l.inicioPesagem = data("DATA_INICIO");
    l.fimPesagem = data("DATA_FIM");
    l.acertoEncerrado = q.value(QStringLiteral("ACERTO_ENCERRADO")).toNumberOr(0) == 1;
    l.acertosCancelados = q.value(QStringLiteral("ACERTOS_CANCELADOS")).toNumberOr(0);
    l.cabecas = q.value(QStringLiteral("CABECAS")).toNumberOr(0);
    l.pesadas = q.value(QStringLiteral("PESADAS")).toNumberOr(0);
    l.temPesagemListada = q.value(QStringLiteral("PESAGEM_LISTADA")).toNumberOr(0) == 1;
    return l;
}

LoteAbate lerLote(Database& db, double idLoteAbate)
{
    Query q(db, LoteAbate::sql());
    q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
    q.bindNumber(QStringLiteral("ID_LOTE_ABATE_LISTA"), idLoteAbate);
    q.open();
    return LoteAbate::de(q, idLoteAbate);
}

// ---- refusals ----

LoteEncerrado::LoteEncerrado() : Refusal(mensagem(), Refusal::Kind::Warning, LoteAbateTextos::tr("Atenção"))
{
}

QString LoteEncerrado::mensagem()
{
    return LoteAbateTextos::tr("Atenção!\rEste Lote já está encerrado. Portanto não pode ser alterado.\r"
                               "Para alterá-lo, clique no botão \"Liberar\".");
}

LoteLiberadoFaturamento::LoteLiberadoFaturamento()
    : Refusal(LoteAbateTextos::tr("Atenção!\rEste Lote já foi liberado para o Faturamento, portanto não pode ser "
                                  "alterado.\rPara alterá-lo, é preciso Desfazer a Liberação da Ordem de Compra para o "
                                  "Faturamento."),
              Refusal::Kind::Warning, LoteAbateTextos::tr("Atenção"))
{
}

QString mensagemDesfazerLoteEncerrado()
{
    return LoteAbateTextos::tr("Atenção! Lote Encerrado, não é possível desfazer a importação do arquivo");
}

// ---- checks ----

QString recusaSaldo(const LoteAbate& lote, double quantidade)
{
    // With 50 heads received and 48 weighed, 2 remain: a quantity of 2 passes and 3 is refused.
    // The message shows all four figures so that the operator can follow the subtraction.
    if (lote.restantes() >= quantidade)
        return {};
    using regional::formatNumber;
    return LoteAbateTextos::tr("Operação não permitida! Quantidade de animais informada(%1) ultrapassou a quantidade "
                               "restante do Lote (%2), (Recebidas = %3) - (Pesadas = %4)!")
        .arg(formatNumber(quantidade), formatNumber(lote.restantes()), formatNumber(lote.cabecas),
             formatNumber(lote.pesadas));
}

// ---- locks ----

namespace {

// Locks the lot row until the caller's transaction ends; the closing date as it is under the lock.
Value travarLinha(Database& db, double idLoteAbate, bool* encontrado)
{
    // Outside a transaction the row lock would end with the statement, and the caller would go on
    // to write on a state that nobody holds any more.
    if (!db.inTransaction())
        throw Error(QStringLiteral("O lote só pode ser travado dentro de uma transação"));
    Query q(db);
    q.add(QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE")
          + sql::forUpdate(db.dialect()));
    q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
    q.open();
    *encontrado = !q.isEmpty();
    // A null result stands both for an open lot and for a lot that is not there; only encontrado
    // tells them apart. The value is taken before the query is closed.
    const Value encerramento = q.isEmpty() ? Value::null() : q.value(0);
    q.close();
    return encerramento;
}

} // namespace

void travarLoteAberto(Database& db, double idLoteAbate)
{
    bool encontrado = false;
    if (!travarLinha(db, idLoteAbate, &encontrado).isEmpty())
        throw LoteEncerrado();
}

LoteTravado travarLoteSoEstado(Database& db, double idLoteAbate)
{
    LoteTravado t;
    t.encerrado = !travarLinha(db, idLoteAbate, &t.encontrado).isEmpty();
    return t;
}

LoteAbate travarLote(Database& db, double idLoteAbate)
{
    bool encontrado = false;
    // The closing date returned here is dropped, since the call is made for the lock. lerLote runs
    // as a second statement after any wait for another writer is over, so the dates, counts and
    // settlements are those in force under the lock. A missing lot comes back with its id and
    // encontrado false.
    travarLinha(db, idLoteAbate, &encontrado);
    return encontrado ? lerLote(db, idLoteAbate) : LoteAbate{idLoteAbate};
}

// ---- the quartering pass of a closing or a reopening ----

struct PasseLote::Trava {
    // Set only once the advisory lock is held, so destroying a failed attempt releases nothing.
    // The connection is not owned and must outlive this object, because the unlock has to run in
    // the session that took the lock.
    Database* db = nullptr; // server: the connection whose session holds the lock
    double lote = 0;
    std::unique_ptr<server::FolderLock> arquivo; // embedded: the lock file
    // With db null there is no statement to run, and what arquivo holds goes when that member is
    // destroyed. On a server the unlock can throw, and an exception leaving a destructor would end
    // the program, so it stops here.
    ~Trava()
    {
        if (!db)
            return;
        try {
            Query q(*db);
            q.setSql(QStringLiteral("SELECT CASE WHEN pg_advisory_unlock(%1, CAST(:ID AS INTEGER)) THEN 1 ELSE 0 END")
                         .arg(kChavePasse));
            q.bindNumber(QStringLiteral("ID"), lote);
            q.open();
        } catch (...) {
            // A connection that is gone has let its locks go with it.
        }
    }
    static constexpr int kChavePasse = 5617; // the first half of the key of every lot's pass
};

PasseLote::PasseLote(std::unique_ptr<Trava> t) : m_trava(std::move(t))
{
}

// Defined here, where Trava is a complete type: the header only declares it, and unique_ptr cannot
// delete an incomplete type.
PasseLote::~PasseLote() = default;

// Null means that the lock was not obtained. The server lock belongs to the session and not to the
// transaction, because a transaction's lock would end at the first of the pass's commits. Its key
// pairs kChavePasse with the lot's id, so passes of different lots do not wait for each other.
std::unique_ptr<PasseLote::Trava> PasseLote::travar(Database& db, double idLoteAbate, bool esperar)
{
    auto t = std::make_unique<PasseLote::Trava>();
    t->lote = idLoteAbate;
    if (db.dialect() == Dialect::PostgreSQL) {
        Query q(db);
        // pg_advisory_lock returns no value, so it runs in a subquery and the outer SELECT
        // supplies the 1 tested below. The try form answers at once, with 0 when another session
        // holds the key.
        q.setSql(esperar ? QStringLiteral("SELECT 1 FROM (SELECT pg_advisory_lock(%1, CAST(:ID AS INTEGER))) T")
                               .arg(PasseLote::Trava::kChavePasse)
                         : QStringLiteral("SELECT CASE WHEN pg_try_advisory_lock(%1, CAST(:ID AS INTEGER)) THEN 1 "
                                          "ELSE 0 END")
                               .arg(PasseLote::Trava::kChavePasse));
        q.bindNumber(QStringLiteral("ID"), idLoteAbate);
        q.open();
        if (q.value(0).toNumberOr(0) != 1)
            return nullptr;
        t->db = &db;
        return t;
    }
    const QString pasta = server::embeddedFolder(db.connection());
    // This result is not null although it holds neither a connection nor a file, so the callers
    // take it as a lock obtained.
    if (pasta.isEmpty())
        return t; // a database in memory: one connection, nobody to meet
    // There is one file per lot, named with the id as a whole number: lot 1003 uses
    // passe_lote_1003.lock.
    t->arquivo = server::FolderLock::take(pasta, QStringLiteral("passe_lote_%1.lock").arg(qint64(idLoteAbate)),
                                          server::FolderLock::Mode::Exclusive, esperar);
    if (!t->arquivo)
        return nullptr;
    return t;
}

std::unique_ptr<PasseLote> PasseLote::tomar(Database& db, double idLoteAbate)
{
    return std::unique_ptr<PasseLote>(new PasseLote(travar(db, idLoteAbate, true)));
}

std::unique_ptr<PasseLote> PasseLote::tentar(Database& db, double idLoteAbate)
{
    auto t = travar(db, idLoteAbate, false);
    return t ? std::unique_ptr<PasseLote>(new PasseLote(std::move(t))) : nullptr;
}

// ---- operations ----

QVector<double> passeQuarteio(Database& db, double idLoteAbate, bool estornar)
{
    // With any value other than P or E the pass ends before a weighing is read, and the closing or
    // reopening stands without quartering.
    const QString config = session::ValorConfig(db, QStringLiteral("gerar_estoque_abate")).toText();
    if (config != QLatin1String("P") && config != QLatin1String("E"))
        return {};
    // The weighings are read first: each call commits, and the pass goes on over the rows as they
    // were listed when it began.
    QVector<double> escolhidas;
    {
        Query q(db, lista::sql(db.dialect()));
        q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const bool virtualQuarteio = q.value(QStringLiteral("GERA_QUARTEIO_VIRTUAL")).toNumberOr(0) == 1;
            // The direction plays no part in this choice: given the same configuration and the
            // same rows, the reversal takes the weighings that the quartering takes.
            if (entraNoQuarteio(config, q.value(QStringLiteral("ORIGEM")).toText(), virtualQuarteio))
                escolhidas.append(q.value(QStringLiteral("ID_CARCACA_PESAGEM")).toNumber());
        }
    }
    for (double id : std::as_const(escolhidas)) {
        if (estornar)
            server::estornaQuartPesagemCarcaca(db, id, 0);
        else
            server::geraQuarteioPesagemCarcaca(db, id, 0);
    }
    return escolhidas;
}

QVector<double> encerrarLote(Database& db, double idLoteAbate, double codigoEmpresa)
{
    // Held until the function returns, so no other pass of the lot starts between the server's
    // commit and the last quartering. It is taken before the row lock here and in liberarLote; the
    // opposite order in one of them could leave two workstations waiting for each other.
    const auto passe = PasseLote::tomar(db, idLoteAbate);
    {
        Transaction t(db);
        const LoteAbate lote = travarLote(db, idLoteAbate);
        if (lote.encontrado && !lote.aberto())
            throw LoteEncerrado();
        // The server's closing ends with its own commit, which ends this transaction too.
        server::encerrarPesagem(db, idLoteAbate, codigoEmpresa);
        t.commit();
    }
    // The closing is already committed at this point, so an exception from the pass does not
    // reopen the lot.
    return passeQuarteio(db, idLoteAbate, false);
}

void verificarLiberacao(Database& db, double idLoteAbate)
{
    // This read takes no lock, so its answer may be out of date by the time the operator confirms;
    // liberarLote repeats the test under the row lock. A lot that is not found has no release date
    // and passes.
    if (lerLote(db, idLoteAbate).liberacaoFaturamento.isValid())
        throw LoteLiberadoFaturamento();
}

QVector<double> liberarLote(Database& db, double idLoteAbate, double codigoEmpresa)
{
    const auto passe = PasseLote::tomar(db, idLoteAbate);
    {
        Transaction t(db);
        const LoteAbate lote = travarLote(db, idLoteAbate);
        if (lote.liberacaoFaturamento.isValid())
            throw LoteLiberadoFaturamento();
        server::liberarPesagem(db, idLoteAbate, codigoEmpresa);
        t.commit();
    }
    // The reversal runs on a lot that is already open and committed as such. If it throws, the
    // reopening stands.
    return passeQuarteio(db, idLoteAbate, true);
}

bool desfazerImportacao(Database& db, double idLoteAbate)
{
    Transaction t(db);
    const LoteAbate lote = travarLote(db, idLoteAbate);
    // Tested before the imported mark, so a closed lot is refused even when there is nothing to
    // undo.
    if (lote.encontrado && !lote.aberto())
        throw Error(mensagemDesfazerLoteEncerrado());
    // Undone by another workstation since this one read the lot: what the lot holds now was not
    // imported, and stays.
    if (!lote.encontrado || lote.pesagensImportadas == 0)
        return false;
    // Thousands of weighings go at once: the server's triggers work a statement at a time.
    server::marcarEscritaEmBloco(db);
    // The three statements share the transaction that holds the row lock, so the weighings and the
    // mark change together. Once the mark is 0, a second undo that was waiting for the lock stops
    // at the test above instead of deleting weighings made since.
    const QString statements[] = {
        QStringLiteral("delete from karvo_pec.registro_abate where id_lote_abate = :id_lote_abate"),
        QStringLiteral("delete from karvo_pec.carcaca_pesagem where id_lote_abate = :id_lote_abate"),
        QStringLiteral("update karvo_pec.lote_abate set pesagens_importadas = 0 where id_lote_abate = :id_lote_abate")};
    for (const QString& s : statements) {
        Query q(db);
        q.add(s);
        q.bindNumber(QStringLiteral("id_lote_abate"), idLoteAbate);
        q.execSql();
    }
    t.commit();
    return true;
}

void gravarHorarios(Database& db, double idLoteAbate, const QDateTime& inicio, const QDateTime& fim)
{
    Transaction t(db);
    // The check must share the transaction with the update below: the lock it leaves on the row
    // keeps a closing from coming between the two.
    travarLoteAberto(db, idLoteAbate);
    Query q(db);
    q.add(QStringLiteral(" update karvo_pec.lote_abate "));
    q.add(QStringLiteral("    set data_inicio = :data_inicio, "));
    q.add(QStringLiteral("        data_fim = :data_fim "));
    q.add(QStringLiteral("  where id_lote_abate = :id_lote_abate "));
    q.bindDateTime(QStringLiteral("data_inicio"), inicio);
    q.bindDateTime(QStringLiteral("data_fim"), fim);
    q.bindNumber(QStringLiteral("id_lote_abate"), idLoteAbate);
    q.execSql();
    t.commit();
}

} // namespace karvo::rules
