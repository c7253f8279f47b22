// The weighing screen's behaviour: the shared state its dialogs read, its handlers, and the
// questions it asks before the lot's operations (rules::LoteAbate) run. The window itself is built
// in carcaca_pesagem_tela.cpp.

#include "weighing/carcaca_pesagem.h"

#include "db/errors.h"
#include "db/regional.h"
#include "db/scope.h"
#include "framework/dataset_model.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/numedit.h"
#include "framework/pesquisa_global.h"
#include "framework/shared_dialogs.h"
#include "generation/carcaca_pesagem_gerar.h"
#include "import/carcaca_pesagem_configurar.h"
#include "import/carcaca_pesagem_importar.h"
#include "print/etiquetas_lote.h"
#include "print/romaneio_abate_relatorio.h"
#include "rules/enderecos.h"
#include "rules/lote_abate.h"
#include "rules/pesagem_fria.h"
#include "rules/quarteio.h"
#include "scale/captura_peso.h"
#include "scale/scale_connection.h"
#include "server/classification.h"
#include "session/conexao.h"
#include "session/core/karvo_routines.h"
#include "weighing/carcaca_pesagem_detalhe.h"
#include "weighing/lote_abate_mortos.h"
#include "weighing/pesagem_fria.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QTimer>

#include <cmath>
#include <utility>

namespace karvo {

namespace {
// While another workstation writes: how often and how long a row is tried again.
constexpr int kTentativasOcupado = 8;
constexpr int kPausaOcupadoMs = 400;
// How long the screen says that the connection is back.
constexpr int kAvisoVoltouMs = 5000;
} // namespace

QString TF_CarcacaPesagem::legendaFechamento(EstadoLote estado)
{
    return estado == EstadoLote::Aberto ? tr("&Encerrar") : tr("Li&berar");
}

QString TF_CarcacaPesagem::legendaImportacao(bool desfazer)
{
    return desfazer ? tr("&Desfazer Importação") : tr("&Importar Carcaças");
}

// ---- shared state read by the dialogs ----

double TF_CarcacaPesagem::lote() const
{
    return NumEdit1->value();
}

QDateTime TF_CarcacaPesagem::inicioPesagem() const
{
    return edtHorarioInicio->dateTime();
}

QDateTime TF_CarcacaPesagem::fimPesagem() const
{
    return edtHorarioTermino->dateTime();
}

std::optional<server::ClassePesagem> TF_CarcacaPesagem::classificar(double idEspecieGado, double peso)
{
    if (!m_classificador)
        m_classificador.emplace(m_db, empresaSelecionada());
    return m_classificador->classificar(idEspecieGado, peso);
}

void TF_CarcacaPesagem::atualizar()
{
    B_Localiza->runHandler();
}

double TF_CarcacaPesagem::empresaSelecionada() const
{
    if (!Q_Empresa->isActive() || Q_Empresa->recNo() < 0)
        return 0;
    return Q_Empresa->value(QStringLiteral("CODIGO_EMPRESA")).toNumberOr(0);
}

QDate TF_CarcacaPesagem::dataAbate() const
{
    return edtDataAbate->date();
}

QString TF_CarcacaPesagem::dataAbateTexto() const
{
    return edtDataAbate->text();
}

// ---- opening and the header fields ----

void TF_CarcacaPesagem::FormShow()
{
    ui::TF_EntryGrid5::FormShow();
    nomeTerminal = session::NomeEstacao();
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    for (Q_Empresa->first(); !Q_Empresa->eof(); Q_Empresa->next())
        DBLookupComboBox1->addItem(Q_Empresa->value(QStringLiteral("RAZAO_SOCIAL")).toText(),
                                   Q_Empresa->value(QStringLiteral("CODIGO_EMPRESA")).toNumber());
    const Value atual = session::EmpresaAtual(m_db);
    int index = atual.isNumber() ? DBLookupComboBox1->findData(atual.toNumber()) : -1;
    if (index < 0)
        index = 0; // not permitted: stays on the first company
    DBLookupComboBox1->setCurrentIndex(index);
    if (!Q_Empresa->isEmpty())
        Q_Empresa->moveTo(index);
    const QDateTime agora = session::DataHoraServidor(m_db);
    edtDataAbate->setDate(agora.date());
    edtHorarioInicio->setDateTime(agora);
    edtHorarioTermino->setDateTime(agora);
    // The parameters of the company selected now stay in force when another one is picked.
    Q_Parametro->bindNumber(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    Q_Parametro->reopen();
    m_parametros = rules::ParametrosEmpresa::de(*Q_Parametro, empresaSelecionada());
    B_LocalizaClick();
    Verifica_Parametros();
    m_conexao->rememberSession();
    NumEdit1->setFocus();
}

void TF_CarcacaPesagem::FormClose()
{
    gravarEdicaoPendente();
    m_captura->cancelar();
    m_balanca->start({}); // the port is let go while the screen is closed
    ui::TF_EntryGrid5::FormClose();
}

bool TF_CarcacaPesagem::gravarEdicaoPendente()
{
    if (!MainTable->isActive() || !MainTable->isEditing())
        return true;
    return ui::runGuarded([this] { MainTable->post(); });
}

void TF_CarcacaPesagem::Verifica_Parametros()
{
    // The workstation's scale row; a failure to read it reaches the caller.
    const rules::ParametroBalanca balanca = rules::lerParametroBalanca(m_db, empresaSelecionada(), nomeTerminal);
    DBGrid1->setColumnHidden(ColDestinoB, !m_parametros.usaBandaB());
    iniciarBalanca(balanca);
}

void TF_CarcacaPesagem::DBLookupComboBox1CloseUp()
{
    const int i = DBLookupComboBox1->currentIndex();
    if (i >= 0 && Q_Empresa->isActive() && i < Q_Empresa->recordCount())
        Q_Empresa->moveTo(i);
    m_classificador.reset(); // another company's classes
    Verifica_Parametros();
    Q_ImportacaoCarcaca->bindNumber(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    Q_ImportacaoCarcaca->reopen();
}

void TF_CarcacaPesagem::NumEdit1Exit()
{
    if (lote() != 0) {
        Query q(m_db);
        q.add(QStringLiteral("SELECT LA.DATA FROM KARVO_PEC.LOTE_ABATE_CURRAL LC"));
        q.add(QStringLiteral("  JOIN KARVO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = LC.ID_LOTE_ABATE"));
        q.add(
            QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO"));
        q.add(QStringLiteral(" WHERE LC.ID_LOTE_ABATE = :ID_LOTE_ABATE"));
        q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
        q.setFetchOnDemand(true);
        q.open();
        const bool escalado = !q.isEmpty();
        const QDateTime data = escalado ? q.value(QStringLiteral("DATA")).toDateTime() : QDateTime();
        // A statement left reading (a lot in two pens has two rows) would keep the embedded
        // database's read lock while the list is read and written below, and hold up every other
        // workstation's commit.
        q.close();
        if (!escalado) {
            ui::warning(tr("Operação não permitida!\r\nÉ necessário fazer a escala de abate antes da pesagem."));
            NumEdit1->setValue(0);
            NumEdit1->setFocus();
            throw Abort();
        }
        if (data.date() != dataAbate()) {
            ui::warning(tr("Lote não encontrado, para a data de abate informada!"));
            NumEdit1->setValue(0);
            NumEdit1->setFocus();
            throw Abort();
        }
        B_LocalizaClick();
        VerificarQuarteioInterrompido();
    }
    Verifica_Parametros();
}

// The lot list's column titles, as the statement below names them (see ui::columnTitle).
[[maybe_unused]] const char* const kTitulosListaLotes[] = {QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Número"),
                                                           QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Ordem Compra"),
                                                           QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Lote"),
                                                           QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Sequência"),
                                                           QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Cabeças"),
                                                           QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Pecuarista")};

void TF_CarcacaPesagem::SpeedButton1Click()
{
    NumEdit1->setFocus();
    // The date enters as a day range and the company as a number, both bound.
    const QString sql = QStringLiteral(
        "SELECT L.ID_LOTE_ABATE \"Número\", L.ID_ORDEM_COMPRA_GADO \"Ordem Compra\", L.NUMERO_LOTE \"Lote\", "
        "L.SEQUENCIA \"Sequência\", SUM(I.QUANTIDADE) \"Cabeças\", EN.NOME \"Pecuarista\" "
        "FROM KARVO_PEC.LOTE_ABATE L "
        "JOIN KARVO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
        "JOIN KARVO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO "
        "JOIN KARVO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO "
        "JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO "
        "WHERE O.CODIGO_EMPRESA = :EMPRESA AND L.DATA >= :DIA AND L.DATA < :DIA_SEGUINTE "
        "GROUP BY L.ID_LOTE_ABATE, L.ID_ORDEM_COMPRA_GADO, L.NUMERO_LOTE, L.SEQUENCIA, EN.NOME");
    ParamList params;
    params.set(QStringLiteral("EMPRESA"), Value(empresaSelecionada()));
    params.set(QStringLiteral("DIA"), Value(dataAbate().startOfDay()));
    params.set(QStringLiteral("DIA_SEGUINTE"), Value(dataAbate().addDays(1).startOfDay()));
    // The module's shared lookup when there is one (the screen's own otherwise), on this
    // screen's connection for the time of the search.
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5;
    if (!dialogo) {
        if (!m_pesquisaLotes)
            m_pesquisaLotes = std::make_unique<TF_PesquisaGlobal5>();
        dialogo = m_pesquisaLotes.get();
    }
    ScopeExit restaura(
        [dialogo, anterior = QPointer<Database>(dialogo->database())] { dialogo->setDatabase(anterior.data()); });
    dialogo->setDatabase(&m_db);
    const Value r = dialogo->Open(sql, 1, 2, 1, pgWordSearch, QString(), params);
    if (r.isEmpty())
        return;
    NumEdit1->setValue(r.toNumber());
    NumEdit1Exit();
}

// ---- the refresh and what the lot allows ----

void TF_CarcacaPesagem::abrirTotais()
{
    Q_Total->bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
    Q_Total->reopen();
    const bool has = !Q_Total->isEmpty();
    // A lot whose weighings all lack a half has heads but no weight: its weight shows blank.
    const auto peso = [&](const char* campo) {
        const Value v = has ? Q_Total->value(QLatin1String(campo)) : Value::null();
        return v.isNumber() ? regional::formatWeight(v.toNumber()) : QString();
    };
    lblTotalCabecas->setText(
        has ? regional::formatFixed(Q_Total->value(QStringLiteral("TOTAL_CABECAS")).toNumber(), 0, true) : QString());
    lblPesoTotal->setText(peso("PESO_TOTAL"));
    lblMediaPeso->setText(peso("MEDIA_PESO"));
}

void TF_CarcacaPesagem::B_LocalizaClick()
{
    // The list read again would drop the rows typed and not yet written.
    exigirConexao();
    if (!m_pendentes.isEmpty() && !gravarPendentes())
        throw Abort();
    if (!gravarEdicaoPendente())
        throw Abort();
    ui::TF_EntryGrid5::B_LocalizaClick();
    m_classificador.reset(); // the classes as they are now, for the company selected now
    MainTable->bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
    MainTable->reopen();
    abrirTotais();
    Q_loteAbate->bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
    Q_loteAbate->bindNumber(QStringLiteral("ID_LOTE_ABATE_LISTA"), lote());
    Q_loteAbate->reopen();
    m_lote = rules::LoteAbate::de(*Q_loteAbate, lote());
    Q_ImportacaoCarcaca->bindNumber(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    Q_ImportacaoCarcaca->reopen();
    atualizarEstado();
    mostrarQuebraFria();
}

void TF_CarcacaPesagem::mostrarQuebraFria()
{
    const rules::QuebraResfriamento q = lote() == 0 ? rules::QuebraResfriamento{} : rules::quebraLote(m_db, lote());
    lblQuebraFria->setVisible(q.temFrio());
    if (auto* titulo = findChild<QLabel*>(QStringLiteral("lblTituloQuebraFria")))
        titulo->setVisible(q.temFrio());
    if (!q.temFrio())
        return;
    lblQuebraFria->setText(
        tr("%1 kg (%2 %)").arg(regional::formatWeight(q.quebraKg()), regional::formatFixed(q.quebraPct(), 2, true)));
    lblQuebraFria->setToolTip(tr("%1 de %2 meias carcaças pesadas a frio (%3 %)")
                                  .arg(q.meiasFrio)
                                  .arg(q.meias)
                                  .arg(regional::formatFixed(q.parcelaFrioPct(), 0, true)));
}

void TF_CarcacaPesagem::atualizarEstado()
{
    const bool vazia = MainTable->isEmpty();
    const EstadoLote estado = estadoLote();
    SpeedButton3->setText(legendaFechamento(estado));
    if (estado == EstadoLote::Aberto) {
        DBGrid1->setReadOnlyGrid(false);
        static const char* const readOnly[] = {
            "DESCRICAO_ESPECIE",      "CARCACA1", "CARCACA2", "TOTAL", "DESCRICAO_TIPIFICACAO", "DESCRICAO_QUALIDADE",
            "DESCRICAO_CLASSIFICACAO"};
        for (const char* f : readOnly)
            if (MainTable->hasField(QLatin1String(f)))
                MainTable->field(QLatin1String(f)).readOnly = true;
        for (const char* f : {"PESO1", "PESO2"})
            if (MainTable->hasField(QLatin1String(f)))
                MainTable->field(QLatin1String(f)).readOnly = false;
    } else {
        DBGrid1->setReadOnlyGrid(true);
    }
    // A locked lot, or a lot without weighings listed, offers neither closing nor reopening.
    SpeedButton3->setEnabled(estado != EstadoLote::Travado && !vazia);
    bRomaneio->setEnabled(!vazia);
    bImportarCarcaca->setText(legendaImportacao(m_lote.desfazImportacao()));
    DS_MainTable->column(ColPeso1).readOnly = m_lote.importado();
    DS_MainTable->column(ColPeso2).readOnly = m_lote.importado();
}

// ---- the list ----

void TF_CarcacaPesagem::MainTableAfterOpen()
{
    ui::TF_EntryGrid5::MainTableAfterOpen();
    // Edits of the description that the post sets must go through code only.
    if (MainTable->hasField(QStringLiteral("DESCRICAO_CLASSIFICACAO")))
        MainTable->field(QStringLiteral("DESCRICAO_CLASSIFICACAO")).readOnly = true;
}

void TF_CarcacaPesagem::MainTableBeforePost()
{
    // A half weight is kept with two decimals and never negative.
    const auto pesoBanda = [this](const char* campo, const char* banda) {
        const double peso = MainTable->value(QLatin1String(campo)).toNumberOr(0);
        const QString recusa = server::recusaPesoBanda(peso, QLatin1String(banda));
        if (!recusa.isEmpty())
            throw Refusal(recusa);
        return server::arredondarPeso(peso);
    };
    const double peso1 = pesoBanda("PESO1", "A");
    const double peso2 = pesoBanda("PESO2", "B");
    const double total = server::arredondarPeso(peso1 + peso2);
    const auto classe = classificar(MainTable->value(QStringLiteral("ID_ESPECIE_GADO")).toNumberOr(0),
                                    m_parametros.pesoClassificacao(total));
    if (!classe)
        throw Refusal(server::mensagemSemClassificacao(), Refusal::Kind::Error);
    MainTable->forceValue(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"), Value(classe->id));
    MainTable->forceValue(QStringLiteral("DESCRICAO_CLASSIFICACAO"), Value(classe->descricao));
    MainTable->forceValue(QStringLiteral("TOTAL"), Value(total));
    MainTable->forceValue(QStringLiteral("PERCENTUAL_DESCONTO_PESO"), m_parametros.percDescontoAcertoPreco);
    MainTable->forceValue(QStringLiteral("PESO1"), Value(peso1));
    MainTable->forceValue(QStringLiteral("PESO2"), Value(peso2));
}

void TF_CarcacaPesagem::MainTableAfterPost()
{
    ui::TF_EntryGrid5::MainTableAfterPost();
    // A posted weighing is written at once; when the database refuses it, the row goes back to
    // what is stored so the list never shows a weight the database does not hold.
    // The lot is checked in the database, not on the screen: another workstation may have closed
    // it since the list was read.
    const double id = MainTable->value(QStringLiteral("ID_CARCACA_PESAGEM")).toNumber();
    const Value peso1 = MainTable->value(QStringLiteral("PESO1"));
    const Value peso2 = MainTable->value(QStringLiteral("PESO2"));
    try {
        Transaction t(m_db);
        rules::travarLoteAberto(m_db, MainTable->value(QStringLiteral("ID_LOTE_ABATE")).toNumber());
        MainTable->applyUpdates();
        // Rows still waiting to be written go with this one: their typed weights are recorded too.
        rules::registrarPesos(m_db, registrosAlterados(), nomeTerminal);
        t.commit();
    } catch (const rules::LoteEncerrado& e) {
        MainTable->cancelUpdates();
        recusadoPorOutraEstacao(e);
    } catch (const RowChanged& e) {
        // Another workstation changed the weighing since the list was read: the list is read
        // again, and what the operator typed is offered on the row as it is now.
        MainTable->cancelUpdates();
        QTimer::singleShot(0, this, [this, id, peso1, peso2] {
            ui::runGuarded([&] {
                B_LocalizaClick();
                oferecerDigitados(id, peso1, peso2);
            });
        });
        throw;
    } catch (const DbError& e) {
        if (guardarPendente(id, e))
            throw Abort(); // the status line says what happens to it
        MainTable->cancelUpdates();
        throw;
    } catch (...) {
        MainTable->cancelUpdates();
        throw;
    }
    m_captura->esquecer(id);
    const QVector<double> tambemGravadas = std::exchange(m_pendentes, {});
    for (double pendente : tambemGravadas)
        m_captura->esquecer(pendente);
    if (!tambemGravadas.isEmpty()) {
        // The rows that were waiting went with this one: nothing is being written again now.
        m_tentativasOcupado = 0;
        lblConexao->hide();
    }
    MainTable->commitUpdates();
    // The weighing is written: whatever fails now must not make the operator think it was not.
    try {
        abrirTotais();
    } catch (const DbError& e) {
        if (!m_conexao->notice(e.fault()))
            ui::information(tr("O peso foi gravado, mas os totais do lote não puderam ser lidos:\n%1")
                                .arg(server::mensagemErro(e)));
    }
    // Without the connection the label cannot be read: it is printed once the connection is back.
    if (m_conexao->lost())
        m_etiquetasAtrasadas.append(id);
    else
        ui::imprimirEtiquetasAoGravar(this, m_db, lote(), empresaSelecionada(), nomeTerminal, id);
    m_totaisDoPost = true;
    QTimer::singleShot(0, this, [this] { m_totaisDoPost = false; });
}

bool TF_CarcacaPesagem::guardarPendente(double id, const DbError& e)
{
    const bool ocupado = e.fault() == EngineFault::Busy;
    if (!ocupado && !m_conexao->notice(e.fault()))
        return false;
    // The row keeps what was typed, as a change not yet written; the next write takes it along.
    if (!m_pendentes.contains(id))
        m_pendentes.append(id);
    if (ocupado) {
        // Another workstation is writing: tried again shortly, a bounded number of times.
        if (++m_tentativasOcupado > kTentativasOcupado) {
            m_tentativasOcupado = 0;
            return false;
        }
        mostrarEstadoConexao(tr("banco de dados ocupado com a gravação de outra estação — gravando de novo"),
                             "#8a6d00");
        m_novaTentativa->start(kPausaOcupadoMs);
    }
    return true;
}

QVector<rules::RegistroPeso> TF_CarcacaPesagem::registrosAlterados() const
{
    QVector<rules::RegistroPeso> registros;
    const int campoId = MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM"));
    for (int linha = 0; campoId >= 0 && linha < MainTable->recordCount(); ++linha) {
        if (MainTable->rowStatusAt(linha) != Query::RowStatus::Modified)
            continue;
        const double id = MainTable->valueAt(linha, campoId).toNumber();
        registros += m_captura->registros(id, [&](const QString& campo) {
            return MainTable->valueAt(linha, MainTable->fieldIndex(campo)).toNumber();
        });
    }
    return registros;
}

bool TF_CarcacaPesagem::gravarPendentes()
{
    if (m_conexao->lost())
        return m_pendentes.isEmpty();
    if (m_pendentes.isEmpty()) {
        // Rows written just before the connection went: their labels.
        const QVector<double> atrasadas = std::exchange(m_etiquetasAtrasadas, {});
        for (double id : atrasadas)
            ui::imprimirEtiquetasAoGravar(this, m_db, lote(), empresaSelecionada(), nomeTerminal, id);
        return true;
    }
    const int campoId = MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM"));
    // A row whose commit's answer was lost may be written already: the database tells.
    for (int linha = 0; campoId >= 0 && linha < MainTable->recordCount(); ++linha) {
        const double id = MainTable->valueAt(linha, campoId).toNumber();
        if (!m_pendentes.contains(id) || MainTable->rowStatusAt(linha) != Query::RowStatus::Modified)
            continue;
        Query q(m_db);
        q.setSql(QStringLiteral("SELECT PESO1, PESO2 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :ID"));
        q.bindNumber(QStringLiteral("ID"), id);
        try {
            q.open();
        } catch (const DbError& e) {
            if (guardarPendente(id, e))
                return false;
            throw;
        }
        const auto igual = [&](const char* campo) {
            const Value lido = q.isEmpty() ? Value::null() : q.value(QLatin1String(campo));
            const Value digitado = MainTable->valueAt(linha, MainTable->fieldIndex(QLatin1String(campo)));
            return lido.isNumber() && digitado.isNumber() && lido.toNumber() == digitado.toNumber();
        };
        if (igual("PESO1") && igual("PESO2")) {
            MainTable->commitRow(linha);
            m_captura->esquecer(id);
        }
    }
    const QVector<rules::RegistroPeso> registros = registrosAlterados();
    try {
        if (MainTable->updatesPending()) {
            Transaction t(m_db);
            rules::travarLoteAberto(m_db, lote());
            MainTable->applyUpdates();
            rules::registrarPesos(m_db, registros, nomeTerminal);
            t.commit();
        }
    } catch (const DbError& e) {
        if (guardarPendente(m_pendentes.constFirst(), e))
            return false;
        MainTable->cancelUpdates();
        m_pendentes.clear();
        throw;
    } catch (...) {
        // Closed, or changed at another workstation, meanwhile: the list shows the lot as it is.
        MainTable->cancelUpdates();
        m_pendentes.clear();
        QTimer::singleShot(0, this, [this] { ui::runGuarded([this] { B_LocalizaClick(); }); });
        throw;
    }
    QVector<double> gravadas = m_pendentes;
    for (double id : gravadas)
        m_captura->esquecer(id);
    m_pendentes.clear();
    gravadas += m_etiquetasAtrasadas;
    m_etiquetasAtrasadas.clear();
    m_tentativasOcupado = 0;
    MainTable->commitUpdates();
    if (!m_conexao->lost())
        lblConexao->hide();
    abrirTotais();
    for (double id : gravadas)
        ui::imprimirEtiquetasAoGravar(this, m_db, lote(), empresaSelecionada(), nomeTerminal, id);
    return true;
}

void TF_CarcacaPesagem::exigirConexao()
{
    if (m_conexao->lost())
        throw Refusal(tr("Sem conexão com o banco de dados: esta operação não pode ser feita agora. Tente de novo "
                         "quando a conexão voltar."));
}

void TF_CarcacaPesagem::mostrarEstadoConexao(const QString& texto, const char* cor)
{
    lblConexao->setText(texto);
    lblConexao->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(QLatin1String(cor)));
    lblConexao->show();
}

void TF_CarcacaPesagem::conexaoMudou(bool perdida)
{
    const bool servidor = m_db.dialect() == Dialect::PostgreSQL;
    if (perdida) {
        mostrarEstadoConexao(servidor ? tr("sem conexão com o servidor — tentando de novo")
                                      : tr("sem acesso aos arquivos do banco de dados — tentando de novo"),
                             "#b00000");
        return;
    }
    mostrarEstadoConexao(servidor ? tr("conexão com o servidor restabelecida")
                                  : tr("acesso aos arquivos do banco de dados restabelecido"),
                         "#006400");
    QTimer::singleShot(kAvisoVoltouMs, lblConexao, [this] {
        if (!m_conexao->lost() && m_pendentes.isEmpty())
            lblConexao->hide();
    });
    // What was typed meanwhile is written, and the lot is shown again where the operator was.
    ui::runGuarded([this] {
        const int linha = MainTable->isActive() ? MainTable->recNo() : -1;
        const int coluna = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : ColPeso1;
        if (!gravarPendentes())
            return;
        if (lote() == 0)
            return;
        B_LocalizaClick();
        if (linha >= 0 && linha < MainTable->recordCount()) {
            MainTable->moveTo(linha);
            DBGrid1->setCurrentIndex(DS_MainTable->index(linha, coluna));
        }
    });
}

void TF_CarcacaPesagem::oferecerDigitados(double id, const Value& peso1, const Value& peso2)
{
    const int campo = MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM"));
    for (int linha = 0; campo >= 0 && linha < MainTable->recordCount(); ++linha) {
        if (MainTable->valueAt(linha, campo).toNumber() != id)
            continue;
        DBGrid1->setCurrentIndex(DS_MainTable->index(linha, ColPeso1));
        MainTable->edit();
        MainTable->setValue(QStringLiteral("PESO1"), peso1);
        MainTable->setValue(QStringLiteral("PESO2"), peso2);
        return;
    }
}

void TF_CarcacaPesagem::recusadoPorOutraEstacao(const Refusal& r)
{
    // The list is read again once the event that wrote has finished with it.
    QTimer::singleShot(0, this, [this] { ui::runGuarded([this] { B_LocalizaClick(); }); });
    throw r;
}

void TF_CarcacaPesagem::MainTableBeforeDelete()
{
    exigirConexao();
    const Value config = session::ValorConfig(m_db, QStringLiteral("gerar_estoque_abate"));
    const Value liberado = MainTable->value(QStringLiteral("LIBERADO_ENTRADA"));
    if (config.toText() != QLatin1String("P") || !liberado.isNumber() || liberado.toNumber() != 1)
        return;
    try {
        rules::passeQuarteio(m_db, lote(), true);
    } catch (const Abort&) {
        throw;
    } catch (...) {
        // The deletion goes on; the operator is told what the reversal met.
        ui::error(tr("Erro ao Estornar o Quarteio das Carcaças%1").arg(ui::exceptionText(std::current_exception())));
    }
}

bool TF_CarcacaPesagem::VerificarLoteEsgotado(double p_IdLoteAbate, double p_Quantidade)
{
    if (!m_parametros.confereSaldo())
        return false;
    const QString recusa = rules::recusaSaldo(rules::lerLote(m_db, p_IdLoteAbate), p_Quantidade);
    if (recusa.isEmpty())
        return false;
    ui::warning(recusa);
    return true;
}

QString TF_CarcacaPesagem::validaEndereco(bool pValida, double pEndereco)
{
    if (lote() <= 0) {
        ui::error(tr("É necessário informar o Lote!"));
        return {};
    }
    Q_LinhaProducao->bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
    Q_LinhaProducao->reopen();
    if (dataAbateTexto().trimmed().isEmpty()) {
        ui::error(tr("É necessário informar a Data de Abate!"));
        return {};
    }
    if (!pValida)
        return rules::enderecosDoDia(m_db, empresaSelecionada(), dataAbate());
    return rules::descricaoEnderecoDoDia(m_db, empresaSelecionada(), dataAbate(), pEndereco);
}

bool TF_CarcacaPesagem::F_ValidarEndereco(double P_id_endereco_almoxarifado, double P_Id_Especie_Gado)
{
    return rules::validarEndereco(m_db, P_id_endereco_almoxarifado, P_Id_Especie_Gado);
}

// ---- closing and reopening ----

void TF_CarcacaPesagem::SpeedButton3Click()
{
    exigirConexao();
    if (!gravarEdicaoPendente())
        return;
    // The audit entry names the operation as the button read it to the operator.
    const QString caption = SpeedButton3->text();
    Log_Karvo = QStringLiteral("(") + caption + QStringLiteral(") - Lote: ")
        + MainTable->value(QStringLiteral("ID_LOTE_ABATE")).toText() + QStringLiteral(" - Usuário: ")
        + session::UsuarioAtual(m_db) + QStringLiteral(" - Data: ")
        + session::DataHoraServidor(m_db).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    session::GravaLogAuditoria(m_db, Log_Karvo, QStringLiteral("update"), QStringLiteral("F_CarcacaPesagem"));

    ScopeExit totais([this] { ui::runGuarded([this] { abrirTotais(); }); });
    try {
        if (estadoLote() == EstadoLote::Aberto)
            encerrar();
        else
            liberar();
    } catch (const rules::LoteEncerrado& e) {
        recusadoPorOutraEstacao(e);
    } catch (const Abort&) {
        totais.dismiss();
        throw;
    } catch (const Refusal&) {
        totais.dismiss();
        throw;
    }
}

void TF_CarcacaPesagem::encerrar()
{
    if (ui::confirm(tr("Deseja Encerrar o Lote?")) != ui::Answer::Yes)
        return;
    if (m_parametros.informaMortos()) {
        if (lote() == 0) {
            ui::warning(tr("É Necessário Informar o Lote!"));
            throw Abort();
        }
        MainTable->bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
        MainTable->reopen();
        TF_LoteAbateQuantidadeMortos dlg(m_db, this);
        dlg.preencherDaLista(*MainTable, empresaSelecionada());
        dlg.AlteraRegistro(dlg.MainTable);
        if (!dlg.vConfirmado)
            return;
    }
    rules::encerrarLote(m_db, MainTable->value(QStringLiteral("ID_LOTE_ABATE")).toNumber(), empresaSelecionada());
    B_LocalizaClick();
}

void TF_CarcacaPesagem::liberar()
{
    rules::verificarLiberacao(m_db, lote());
    if (ui::confirm(tr("Este processo irá remover os Preços do Lote! Deseja continuar?")) != ui::Answer::Yes)
        return;
    rules::liberarLote(m_db, MainTable->value(QStringLiteral("ID_LOTE_ABATE")).toNumber(), empresaSelecionada());
    B_LocalizaClick();
}

// A closing or a reopening cut short (a crash, a lost connection, a full disk between the
// quarterings' own commits) left the lot's quartering short of its state.
void TF_CarcacaPesagem::VerificarQuarteioInterrompido()
{
    if (lote() == 0)
        return;
    const rules::QuarteioPendente pendente = rules::quarteioInterrompido(m_db, lote());
    if (pendente.pesagens.isEmpty())
        return;
    const QString quantidade = regional::formatNumber(pendente.pesagens.size());
    const QString texto = pendente.passe == rules::PasseQuarteio::Quartear
        ? tr("Atenção! Este Lote está encerrado, mas o quarteio de %1 carcaça(s) não foi gerado: o "
             "encerramento foi interrompido antes de terminar.\rDeseja gerar agora o quarteio que falta?")
              .arg(quantidade)
        : tr("Atenção! Este Lote está aberto, mas %1 carcaça(s) ainda têm quarteio gerado: a liberação "
             "foi interrompida antes de terminar.\rDeseja estornar agora esse quarteio?")
              .arg(quantidade);
    if (ui::confirm(texto) != ui::Answer::Yes)
        return;
    rules::completarQuarteio(m_db, lote(), pendente.passe);
}

// ---- deleting ----

void TF_CarcacaPesagem::B_NovoClick(QObject* sender)
{
    exigirConexao();
    if (lote() == 0) {
        ui::information(tr("É necessário informar o lote!"));
        return;
    }
    // Closed here or, since the list was read, at another workstation: the screen shows the lot as
    // it is before the operator is told.
    if (!rules::lerLote(m_db, lote()).aberto()) {
        B_LocalizaClick();
        throw rules::LoteEncerrado();
    }
    auto detalhe = std::make_unique<TF_CarcacaPesagemDetalhe>(m_db, MainTable, empresaSelecionada(), this);
    if (sender == B_Novo || sender == B_Altera) {
        // The list takes no new weighings: the insert is refused silently.
        try {
            if (sender == B_Novo)
                detalhe->NovoRegistro(MainTable);
        } catch (const Abort&) {
        }
        detalhe.reset();
        B_LocalizaClick();
        return;
    }
    if (m_lote.importado()) {
        detalhe.reset();
        B_LocalizaClick();
        throw Error(tr("Atenção! Utilize a opção Desfazer Importação para Lotes com Pesagens de Abate Importadas "));
    }
    ScopeExit refresh([this] { ui::runGuarded([this] { B_LocalizaClick(); }); });
    // Another workstation may have closed the lot since the check above.
    const double idLote = lote();
    detalhe->OnBegin = [this, idLote](bool) { rules::travarLoteAberto(m_db, idLote); };
    detalhe->ExcluiRegistro(MainTable, true, 0);
    B_LocalizaClick();
    detalhe.reset();
}

// ---- the dialogs ----

void TF_CarcacaPesagem::bGerarCarcacasClick()
{
    exigirConexao();
    if (lote() == 0) {
        ui::warning(tr("Atenção! Lote não selecionado!"));
        return;
    }
    auto gerar = std::make_unique<TF_CarcacaPesagemGerar>(*this);
    gerar->exec();
}

void TF_CarcacaPesagem::bImportarCarcacaClick()
{
    exigirConexao();
    if (lote() == 0) {
        ui::warning(tr("Atenção! Lote não selecionado!"));
        return;
    }
    if (!m_lote.desfazImportacao()) {
        // The dialog refreshes this screen itself after a run.
        auto importar = std::make_unique<TF_CarcacaPesagemImportarArquivo>(*this);
        importar->exec();
        return;
    }
    if (!m_lote.aberto())
        throw Error(rules::mensagemDesfazerLoteEncerrado());
    if (ui::confirm(tr("Confirma a exclusão das Carcaças Importadas? ")) != ui::Answer::Yes)
        return;
    // Whatever the database says now (closed or undone at another workstation meanwhile), the
    // list shows it afterwards.
    ScopeExit refresh([this] { ui::runGuarded([this] { B_LocalizaClick(); }); });
    rules::desfazerImportacao(m_db, m_lote.id);
}

void TF_CarcacaPesagem::bConfigurarImportacaoClick()
{
    exigirConexao();
    // The layout of the selected company, edited in place; no lot is needed.
    TF_CarcacaPesagemConfigurar configurar(m_db, Q_ImportacaoCarcaca, this);
    configurar.Configurar();
}

// ---- the workstation's scale ----

void TF_CarcacaPesagem::iniciarBalanca(const rules::ParametroBalanca& p)
{
    const scale::ScaleSettings novo{p.porta, p.velocidade, p.casasDecimais, p.formato};
    const scale::ScaleSettings& atual = m_balanca->settings();
    bCapturarPeso->setVisible(!p.formato.trimmed().isEmpty());
    if (novo.port == atual.port && novo.speed == atual.speed && novo.decimals == atual.decimals
        && novo.format == atual.format)
        return; // the line already open stays open
    m_balanca->start(novo);
}

void TF_CarcacaPesagem::bCapturarPesoClick()
{
    if (m_captura->aguardando())
        return; // already waiting for this cell
    const QModelIndex cur = DBGrid1->currentIndex();
    if (!cur.isValid() || (cur.column() != ColPeso1 && cur.column() != ColPeso2) || DBGrid1->isReadOnlyGrid()
        || !(DS_MainTable->flags(cur) & Qt::ItemIsEditable)) {
        ui::warning(tr("Posicione o cursor em Peso1 ou Peso2 para capturar o peso."));
        return;
    }
    m_captura->capturar(cur);
}

void TF_CarcacaPesagem::escreverCaptura(const QModelIndex& celula, const rules::ScaleReading& leitura)
{
    // What was being typed in the cell gives way to the scale's weight.
    // (an open cell editor is the focused child of the list's viewport)
    QWidget* editor = QApplication::focusWidget();
    if (editor && editor->parentWidget() == DBGrid1->viewport())
        emit DBGrid1->itemDelegateForIndex(celula)->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    const double peso = std::round(leitura.weight * 100) / 100;
    // The weight goes in as the operator would type it, and Enter's step follows: the row is
    // classified and written by the same posting as a typed one.
    if (!DS_MainTable->setData(celula, QString::number(peso, 'f', 2).replace(QChar(u'.'), QChar(u','))))
        return;
    const int id = MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM"));
    if (id >= 0 && celula.row() < MainTable->recordCount())
        m_captura->anotar(MainTable->valueAt(celula.row(), id).toNumber(),
                          celula.column() == ColPeso1 ? QStringLiteral("PESO1") : QStringLiteral("PESO2"),
                          rules::OrigemPeso::Balanca, peso, leitura.frame);
    DBGrid1->setCurrentIndex(celula);
    keyPreview->gridStep(DBGrid1);
}

// ---- the cold store ----

void TF_CarcacaPesagem::bPesagemFriaClick()
{
    if (!gravarEdicaoPendente())
        throw Abort();
    // The cold-weighing window reads the same scale: the port is let go while it is open.
    m_captura->cancelar();
    const scale::ScaleSettings balanca = m_balanca->settings();
    m_balanca->start({});
    ScopeExit volta([this, balanca] {
        m_balanca->start(balanca);
        ui::runGuarded([this] { mostrarQuebraFria(); });
    });
    TF_PesagemFria fria(m_db, this);
    fria.exec();
}

// ---- printed outputs ----

void TF_CarcacaPesagem::bRomaneioClick()
{
    exigirConexao();
    if (lote() == 0) {
        ui::warning(tr("Atenção! Lote não selecionado!"));
        return;
    }
    ui::TF_RomaneioAbate rel(m_db);
    rel.carregar(lote());
    rel.Preview(this);
}

void TF_CarcacaPesagem::imprimirEtiquetas(bool todoLote)
{
    exigirConexao();
    if (lote() == 0 || MainTable->isEmpty()) {
        ui::warning(tr("Atenção! Lote sem pesagens!"));
        return;
    }
    QVector<double> ids;
    if (!todoLote)
        ids.append(MainTable->value(QStringLiteral("ID_CARCACA_PESAGEM")).toNumber());
    ui::imprimirEtiquetasDoLote(this, m_db, lote(), empresaSelecionada(), nomeTerminal, ids);
}

} // namespace karvo
