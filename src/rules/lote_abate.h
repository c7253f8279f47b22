#pragma once
// The slaughter lot as the database holds it, the company parameters its weighings are written
// with, and what can be done to the lot: close it (with the quartering), reopen it (with the
// reversal), undo its import, record its weighing times, check its remaining heads. A screen may
// show a lot that another workstation has changed since; every operation therefore locks the lot
// row and checks the lot again inside its own transaction, and answers with its result or throws
// its refusal. The screens show the answer and ask the questions.

#include "db/database.h"
#include "db/errors.h"
#include "db/value.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace karvo {

class Query;

// What the lot allows.
enum class EstadoLote {
    Aberto, // weighings may change; the closing button closes the lot
    Encerrado, // the closing button reopens it
    Travado, // closed and in a closed settlement: nothing changes
};

} // namespace karvo

namespace karvo::rules {

// The lot's messages in the session's language.
class LoteAbateTextos {
    Q_DECLARE_TR_FUNCTIONS(karvo::rules::LoteAbate)
};

// The company's parameters that the weighing rules use (KARVO_PEC.PARAMETROS), read once.
struct ParametrosEmpresa {
    double codigoEmpresa = 0;
    bool encontrado = false;
    Value percDescontoAcertoPreco; // null when not set
    double utilizaDescontoDefaultPreco = 0;
    double informarAnimaisMortos = 0; // null reads as 0
    double utilizaDesclassificacaoBanda = 0; // null reads as 0
    Value taraPesagemCarcaca; // null writes a tare of 0

    // The company's row, parameter :CODIGO_EMPRESA (the weighing screen's Q_Parametro).
    static QStringList sql();
    // From that statement's open dataset (its current row).
    static ParametrosEmpresa de(Query& q, double codigoEmpresa);
    static ParametrosEmpresa ler(Database& db, double codigoEmpresa);

    // The closing asks for the dead-animal counts.
    bool informaMortos() const { return informarAnimaisMortos == 1; }
    // The remaining-heads check is left out when the dead animals are counted at the closing.
    bool confereSaldo() const { return informarAnimaisMortos == 0; }
    bool usaBandaB() const { return utilizaDesclassificacaoBanda != 0; }
    // The weight a weighing is classified by: the halves' total less the company's discount,
    // when the company applies one.
    double pesoClassificacao(double total) const;
};

// The lot row and what the weighing rules need of it.
struct LoteAbate {
    double id = 0;
    bool encontrado = false;
    Value sequencia; // LOTE_ABATE.SEQUENCIA, the lot number the operator and the files use
    QDateTime data; // slaughter date
    QString nomePecuarista; // "id - name" of the order's farmer
    double codigoEmpresa = 0; // the company of the lot's purchase order
    double pesagensImportadas = 0; // the imported mark (null reads as 0)
    QDateTime encerramento; // invalid while the lot is open
    QDateTime liberacaoFaturamento; // set once the lot is released for invoicing
    bool acertoEncerrado = false; // in a closed settlement
    double acertosCancelados = 0; // average of its settlements' cancelled marks
    QDateTime inicioPesagem, fimPesagem;
    double cabecas = 0; // heads received (the schedule rows of the lot)
    double pesadas = 0; // weighings of the lot, of every origin
    bool temPesagemListada = false; // a weighing the weighing screen lists

    bool aberto() const { return !encerramento.isValid(); }
    EstadoLote estado() const;
    // The weights may not be typed, nor a weighing deleted: the weighings came from a file.
    bool importado() const { return pesagensImportadas == 1; }
    // What the import button does: undo the import when the lot carries the mark and has what it
    // imported (a lot whose imported weighings were all deleted imports again).
    bool desfazImportacao() const { return pesagensImportadas != 0 && (pesagensImportadas != 1 || temPesagemListada); }
    double restantes() const { return cabecas - pesadas; }

    // The lot header, parameter :ID_LOTE_ABATE (the weighing screen's Q_loteAbate): LOTE, DATA,
    // NOME_PECUARISTA, ID_LOTE_ABATE, PESAGENS_IMPORTADAS, DATA_ENCERRAMENTO and the rest above.
    static QStringList sql();
    // From that statement's open dataset (not found when it is empty).
    static LoteAbate de(Query& q, double idLoteAbate);
};

// The lot as the database holds it now (encontrado false when there is none).
LoteAbate lerLote(Database& db, double idLoteAbate);

// ---- refusals ----

// The lot was closed: its weighings cannot change until it is reopened ("Liberar").
class LoteEncerrado : public Refusal {
public:
    LoteEncerrado();
    static QString mensagem();
};

// The lot was released for invoicing: it cannot be reopened.
class LoteLiberadoFaturamento : public Refusal {
public:
    LoteLiberadoFaturamento();
};

// The imported weighings of a closed lot cannot be removed (told by the error dialog).
QString mensagemDesfazerLoteEncerrado();

// ---- checks ----

// Why `quantidade` more weighings do not fit in the lot's remaining heads; empty when they do.
QString recusaSaldo(const LoteAbate& lote, double quantidade);

// ---- locks ----

// Inside the caller's transaction: locks the lot row until that transaction ends and refuses a
// closed lot (LoteEncerrado). A lot that does not exist passes: the writes that follow find
// nothing of it to change.
void travarLoteAberto(Database& db, double idLoteAbate);
// Inside the caller's transaction: locks the lot row, open or closed, and reads the lot again
// under the lock.
LoteAbate travarLote(Database& db, double idLoteAbate);
// Inside the caller's transaction: locks the lot row and tells only whether it is there and
// closed, for a writer that needs no more of the lot.
struct LoteTravado {
    bool encontrado = false;
    bool encerrado = false;
};
LoteTravado travarLoteSoEstado(Database& db, double idLoteAbate);

// ---- the quartering pass of a closing or a reopening ----

// Held while a closing's or a reopening's quartering pass runs for a lot, across the pass's many
// commits: on a server database a lock of the connection's session, on the embedded database a
// lock file of the folder. It goes when the pass ends, and with the process or the connection that
// held it, so a pass cut short never looks as if it were still running.
class PasseLote {
public:
    // Waits for a pass of the lot running elsewhere to end.
    static std::unique_ptr<PasseLote> tomar(Database& db, double idLoteAbate);
    // Without waiting: null while a pass of the lot runs elsewhere.
    static std::unique_ptr<PasseLote> tentar(Database& db, double idLoteAbate);
    ~PasseLote();
    PasseLote(const PasseLote&) = delete;
    PasseLote& operator=(const PasseLote&) = delete;

private:
    struct Trava;
    static std::unique_ptr<Trava> travar(Database& db, double idLoteAbate, bool esperar);
    explicit PasseLote(std::unique_ptr<Trava> t);
    std::unique_ptr<Trava> m_trava;
};

// ---- operations ----

// Closes the lot (the server's closing, which stores its prices) and then runs the quartering
// pass over the weighings it takes. Each quartering commits on its own: a failure ends the pass
// there, the carcasses before it staying quartered. Returns the weighings quartered.
QVector<double> encerrarLote(Database& db, double idLoteAbate, double codigoEmpresa);
// Reopens the lot (the server's reopening, which removes its prices) and then runs the reversal
// pass. Refuses a lot released for invoicing (LoteLiberadoFaturamento), checked under its lock.
QVector<double> liberarLote(Database& db, double idLoteAbate, double codigoEmpresa);
// The reopening's first check, before the operator is asked: refuses a lot released for invoicing.
void verificarLiberacao(Database& db, double idLoteAbate);

// The quartering pass (or its reversal) over the lot's listed weighings that the configuration
// GERAR_ESTOQUE_ABATE selects. Each call commits on its own. Returns the weighings it ran for.
QVector<double> passeQuarteio(Database& db, double idLoteAbate, bool estornar);

// Removes every weighing of the lot with their slaughter records and clears the imported mark, in
// one transaction under the lot's lock. A lot closed meanwhile is refused with
// mensagemDesfazerLoteEncerrado (an Error); a lot whose import was undone meanwhile is left alone
// (nothing is removed, false is returned).
bool desfazerImportacao(Database& db, double idLoteAbate);

// Writes the lot's weighing times, under its lock; a closed lot is refused (LoteEncerrado).
void gravarHorarios(Database& db, double idLoteAbate, const QDateTime& inicio, const QDateTime& fim);

} // namespace karvo::rules
