/*
 * Lets the operator build selection criteria in a modal dialog and rewrites a list query so that
 * it shows the matching rows. The criteria live as records of Q_Criterio: a control writes its
 * record through setField, and the query's signals bring the record back to the row panels through
 * syncRows and refreshRow, with m_refreshing keeping that return trip from writing again. Filtro
 * reads the list's fields, statement and parameters before the dialog runs; after OK, aplica turns
 * the records into WHERE lines through Montagem, tries them on a separate query and only then
 * changes the list. OK turns true once the list has reopened.
 */
#include "framework/filtro_global.h"

#include "db/errors.h"
#include "db/regional.h"
#include "db/sql_text.h"
#include "framework/dataset_model.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/silang.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace karvo::ui {

namespace {

// Written on the line before the filter's WHERE, so that splitAtMarkers can later separate the
// filter from the list's own statement.
const QString kMarcaWhere = QLatin1String(sql::kWhereMarker);
// Parameters the filter adds to the list query; a new filtering drops the old ones.
const QString kPrefixoParametro = QStringLiteral("FILTRO_");

// These five names must match the column aliases in PreparaCriterios. The code that reads a
// criterion treats a column it cannot find as empty text, so a mismatch would raise no error
// there.
const QString kConector = QStringLiteral("conector");
const QString kCampo = QStringLiteral("campo");
const QString kOperador = QStringLiteral("operador");
const QString kValor1 = QStringLiteral("valor1");
const QString kValor2 = QStringLiteral("valor2");

// Column widths of a criteria row, shared by the headings above the rows. The connector and
// comparison columns grow when a language's words need more room.
constexpr int kLarguraConectorMinima = 50;
constexpr int kLarguraCampo = 170;
constexpr int kLarguraOperadorMinima = 115;
constexpr int kLarguraValor = 140;
// Used for the height of a row panel and, times kLinhasVisiveis, for the height of the scroll
// area, so the area shows whole rows.
constexpr int kAlturaLinha = 28;

// Thrown by lerData and caught in aplica. It carries nothing, because the message is the same for
// each bad date, and it abandons the building of the whole filter, not just of one criterion.
struct DataInvalida {};

// The width a combo box needs to show the longest of its choices in full.
int larguraDasEscolhas(QWidget* janela, const QStringList& textos, int minima)
{
    // A temporary combo box, child of the window, supplies the font and style to measure with. It
    // is never shown and goes away when the function returns.
    QComboBox medida(janela);
    QStyleOptionComboBox o;
    o.initFrom(&medida);
    int largura = minima;
    for (const QString& t : textos) {
        const QFontMetrics fm = medida.fontMetrics();
        // Some fonts draw past a text's advance width, so the larger of the two measures is taken.
        // The style then adds the frame and the arrow, and the result never falls below minima.
        const QSize texto(std::max(fm.horizontalAdvance(t), fm.boundingRect(t).width()), fm.height());
        largura = std::max(largura, medida.style()->sizeFromContents(QStyle::CT_ComboBox, &o, texto, &medida).width());
    }
    return largura;
}

// Tells the filter's own parameters from the list's: the prefix, in either case, followed by a
// whole number. FILTRO_3 belongs to the filter; FILTRO_ANO or a bare FILTRO_ stays with the list.
bool parametroDoFiltro(const QString& nome)
{
    if (!nome.startsWith(kPrefixoParametro, Qt::CaseInsensitive))
        return false;
    bool ok = false;
    nome.mid(kPrefixoParametro.size()).toInt(&ok);
    return ok;
}

// A date typed in the short date format, meaning midnight of that day.
QDateTime lerData(const QString& texto)
{
    static const QStringList formatos = {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"),
                                         QStringLiteral("dd/MM/yy"), QStringLiteral("d/M/yy")};
    // The formats are tried in order and the first that gives a valid date wins, four-digit years
    // before two-digit ones.
    for (const QString& f : formatos) {
        QDate d = QDate::fromString(texto, f);
        if (!d.isValid())
            continue;
        // Qt reads a two-digit year as 19yy. Years below 1950 move up a century, so 05/03/24
        // becomes 2024 and 05/03/49 becomes 2049, while 05/03/50 stays in 1950. A year typed with
        // four digits is kept as typed.
        if (!f.endsWith(QLatin1String("yyyy")) && d.year() < 1950)
            d = d.addYears(100);
        return d.startOfDay();
    }
    // Empty text ends here too, as does a date criterion with INICIADO, FINALIZADO or CONTENDO,
    // since the "%" added to its value fits none of the formats.
    throw DataInvalida{};
}


// Builds the WHERE lines and their parameters from the criteria, one condition per line.
class Montagem {
public:
    // Keeps a reference to campos, not a copy, so the vector must outlive this object and stay
    // unchanged while criteria are added. In aplica it is m_camposLista.
    Montagem(const QVector<Field>& campos, Dialect dialeto) : m_campos(campos), m_dialeto(dialeto) {}

    // Empty until the first criterion arrives, which is how criterio knows it must write the WHERE
    // and how aplica knows that there is no filter at all.
    QStringList linhas;
    QVector<Param> parametros;
    // A criterion the server could not take (unknown field or operator, a value that is no
    // number): the test run fails with it.
    bool invalido = false;

    // Adds one condition, with values going in as parameters and never as text of the statement.
    // VALOR, MAIOR IGUAL, 100 as the first criterion gives the marker, a WHERE line and a line
    // comparing the quoted column with ">= :FILTRO_1"; a second one with OU starts its line with
    // "OR ". No parentheses are written, so by SQL's rules AND binds tighter than OR: A OU B E C
    // selects A, or B together with C.
    void criterio(const QString& conector, const QString& campo, const QString& operador, const QString& valor1,
                  const QString& valor2)
    {
        QString linha;
        // The first criterion's connector is ignored because nothing stands before it. For the
        // others, whatever is not OU counts as AND.
        if (linhas.isEmpty())
            linhas << kMarcaWhere << QStringLiteral("WHERE ");
        else
            linha = conector == QLatin1String("OU") ? QStringLiteral("OR ") : QStringLiteral("AND ");

        // The name is looked up among the list's fields without regard to case, and the statement
        // then uses the spelling of the field found, since a quoted identifier can be case
        // sensitive.
        const auto f = std::find_if(m_campos.begin(), m_campos.end(),
                                    [&](const Field& c) { return c.name.compare(campo, Qt::CaseInsensitive) == 0; });
        if (campo.isEmpty() || f == m_campos.end()) {
            invalido = true; // nothing of it reaches the server
            return;
        }
        const Field& field = *f;
        const QString col = sql::quotedIdentifier(field.name);
        const FieldKind kind = field.kind;

        // Keyed by the untranslated words stored in the criteria. The translated captions never
        // reach this point.
        static const QHash<QString, QString> comparacoes = {
            {QStringLiteral("IGUAL"), QStringLiteral("=")}, {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
            {QStringLiteral("MAIOR"), QStringLiteral(">")}, {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},
            {QStringLiteral("MENOR"), QStringLiteral("<")}, {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},
        };

        if (comparacoes.contains(operador)) {
            linha += col + QChar(u' ') + comparacoes.value(operador) + QChar(u' ') + valor(valor1, kind);
        } else if (operador == QLatin1String("ENTRE")) {
            linha += col + QStringLiteral(" BETWEEN ") + valor(valor1, kind) + QStringLiteral(" AND ")
                + valor(valor2, kind);
        } else if (operador == QLatin1String("INICIADO") || operador == QLatin1String("FINALIZADO")
                   || operador == QLatin1String("CONTENDO")) {
            // The operator decides where the wildcard goes: for AB, INICIADO gives AB%, FINALIZADO
            // gives %AB and CONTENDO gives %AB%.
            QString padrao = valor1;
            if (operador != QLatin1String("INICIADO"))
                padrao.prepend(QChar(u'%'));
            if (operador != QLatin1String("FINALIZADO"))
                padrao.append(QChar(u'%'));
            if (kind == FieldKind::Text) {
                linha += col + QStringLiteral(" LIKE ") + valor(padrao, kind);
            } else {
                // The value keeps the field's kind (a number with its "%" is no number, so such a
                // criterion fails its test run). Compared as text, the column must be text too:
                // PostgreSQL has no LIKE on numbers.
                linha += QStringLiteral("CAST(%1 AS VARCHAR) LIKE %2").arg(col, valor(padrao, kind));
            }
            linha += sql::likeWithoutEscape(m_dialeto);
        } else if (operador == QLatin1String("DENTRO")) {
            // Each element between commas becomes a parameter of its own: 'RJ', SP on a text field
            // gives IN (:FILTRO_1, :FILTRO_2) with the values RJ and SP. On a number field an
            // empty element is no number and marks the filter invalid.
            QStringList nomes;
            const QStringList elementos = valor1.split(QChar(u','));
            for (QString e : elementos) {
                e = e.trimmed();
                // Quotes typed around an element, SQL style, are not part of the value.
                if (e.size() >= 2 && e.startsWith(QChar(u'\'')) && e.endsWith(QChar(u'\'')))
                    e = e.mid(1, e.size() - 2);
                nomes << valor(e, kind);
            }
            linha += col + QStringLiteral(" IN (") + nomes.join(QStringLiteral(", ")) + QChar(u')');
        } else if (operador == QLatin1String("NULO")) {
            linha += col + QStringLiteral(" IS NULL");
        } else {
            invalido = true;
            return;
        }
        linhas << linha;
    }

private:
    // Adds one parameter typed by the field's kind and returns its placeholder.
    QString valor(const QString& texto, FieldKind kind)
    {
        Param p;
        // Numbers run on across all the criteria, so a name is never repeated: an ENTRE after one
        // simple comparison takes FILTRO_2 and FILTRO_3. Starting again at 1 for each new filter
        // is possible because aplica drops the previous filter's parameters.
        p.name = kPrefixoParametro + QString::number(parametros.size() + 1);
        switch (kind) {
        case FieldKind::Text:
            p.value = Value(texto);
            p.type = ParamType::Text;
            break;
        case FieldKind::DateTime:
            p.value = Value(lerData(texto));
            p.type = ParamType::DateTime;
            break;
        // Whatever is neither text nor date is read as a number in the regional format. Unreadable
        // text sets invalido but still adds a null parameter, so each placeholder written keeps
        // its partner.
        default: {
            bool ok = false;
            const double d = regional::parseNumber(texto, &ok);
            if (!ok)
                invalido = true;
            p.value = ok ? Value(d) : Value::null();
            p.type = ParamType::Number;
        }
        }
        parametros.append(p);
        return QChar(u':') + p.name;
    }

    const QVector<Field>& m_campos;
    Dialect m_dialeto;
};

} // namespace

// ---------------------------------------------------------------------------------------------

TF_FiltroGlobal2::TF_FiltroGlobal2(Database& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    Q_Criterio = new Query(m_db, this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    // Must be set before a row can be appended, as it supplies the defaults of each new criterion.
    Q_Criterio->afterInsert = [this](Query& q) { NovoCriterio(q); };
    // The controls and signal connections are made before the criteria table opens, so a signal of
    // that opening finds the row host and layout ready.
    build();
    PreparaCriterios(*Q_Criterio);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    // The criteria table goes first: its signals must not reach controls being destroyed.
    Q_Criterio->disconnect(this);
    // Left to the parent's clean-up, the query would outlive this class's own members. The null
    // set afterwards is what syncRows and markCurrent test for.
    delete Q_Criterio;
    Q_Criterio = nullptr;
}

// Any key other than OU reads as E, the same reading that Montagem gives the connector.
QString TF_FiltroGlobal2::legendaConector(const QString& chave)
{
    return chave == QLatin1String("OU") ? tr("OU") : tr("E");
}

QString TF_FiltroGlobal2::legendaOperador(const QString& chave)
{
    // The table marks the words for translation, and tr looks them up at each call, so the caption
    // follows the language in force. A key not listed comes back unchanged.
    static const char* const legendas[] = {
        QT_TR_NOOP("IGUAL"),      QT_TR_NOOP("DIFERENTE"),   QT_TR_NOOP("MAIOR"),  QT_TR_NOOP("MAIOR IGUAL"),
        QT_TR_NOOP("MENOR"),      QT_TR_NOOP("MENOR IGUAL"), QT_TR_NOOP("ENTRE"),  QT_TR_NOOP("INICIADO"),
        QT_TR_NOOP("FINALIZADO"), QT_TR_NOOP("CONTENDO"),    QT_TR_NOOP("DENTRO"), QT_TR_NOOP("NULO"),
    };
    for (const char* l : legendas)
        if (chave == QLatin1String(l))
            return tr(l);
    return chave;
}

QStringList TF_FiltroGlobal2::operadores()
{
    QStringList ops = {
        QStringLiteral("IGUAL"),       QStringLiteral("DIFERENTE"), QStringLiteral("MAIOR"),
        QStringLiteral("MAIOR IGUAL"), QStringLiteral("MENOR"),     QStringLiteral("MENOR IGUAL"),
        QStringLiteral("ENTRE"),       QStringLiteral("INICIADO"),  QStringLiteral("FINALIZADO"),
        QStringLiteral("CONTENDO"),    QStringLiteral("DENTRO"),    QStringLiteral("NULO"),
    };
    // Sorted by key and not by caption, so the order is the same in each language.
    ops.sort();
    return ops;
}

// Turns q into an empty table of criteria, discarding what it held. The select matches no row and
// serves only to give the five text columns, whose widths limit what a criterion can hold.
void TF_FiltroGlobal2::PreparaCriterios(Query& q)
{
    q.close();
    q.setSql(QStringList{QStringLiteral("select CAST(' ' AS VARCHAR(2)) conector, CAST(' ' AS VARCHAR(30)) campo,"),
                         QStringLiteral("       CAST(' ' AS VARCHAR(15)) operador, CAST(' ' AS VARCHAR(40)) valor1,"),
                         QStringLiteral("       CAST(' ' AS VARCHAR(40)) valor2"), QStringLiteral(" where 1 = 0")});
    q.setCachedUpdates(true);
    // The statements are mere comments: criteria are inserted, changed and deleted in the cached
    // rows, and there is no table behind them to update.
    auto upd = std::make_shared<UpdateSql>();
    upd->insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    upd->modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    upd->deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};
    q.setUpdateSql(upd);
    q.open();
}

// Replaces the criteria of destino with those of origem, which is left on its records except for a
// pending edit, posted first so that it is copied too. When origem is closed, destino ends open
// and empty. destino must have been set up as in PreparaCriterios, because reopening it is what
// clears it.
void TF_FiltroGlobal2::CopiaCriterios(Query& origem, Query& destino)
{
    if (origem.isEditing())
        origem.post();
    destino.close();
    destino.open();
    if (!origem.isActive())
        return;
    // Columns are paired by position, not by name, so both queries need the same column order. The
    // smaller count keeps the loop within both.
    const int campos = std::min(origem.fieldCount(), destino.fieldCount());
    const int n = origem.recordCount();
    for (int r = 0; r < n; ++r) {
        destino.append();
        // Overwrites, nulls included, whatever defaults an afterInsert handler gave the appended
        // row.
        for (int f = 0; f < campos; ++f)
            destino.forceValue(destino.field(f).name, origem.valueAt(r, f));
        destino.post();
    }
    if (!destino.isEmpty())
        destino.first();
}

void TF_FiltroGlobal2::build()
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Both widths must be known before the headings and the scroll area are laid out below, and
    // makeRow uses them again later, which keeps the columns aligned.
    m_larguraConector = larguraDasEscolhas(
        this, {legendaConector(QStringLiteral("E")), legendaConector(QStringLiteral("OU"))}, kLarguraConectorMinima);
    QStringList comparacoes;
    for (const QString& op : operadores())
        comparacoes << legendaOperador(op);
    m_larguraOperador = larguraDasEscolhas(this, comparacoes, kLarguraOperadorMinima);
    setModal(true);
    siLang_F_FiltroGlobal2 = new TsiLang(this);
    siLang_F_FiltroGlobal2->setObjectName(QStringLiteral("siLang_F_FiltroGlobal2"));
    TsiLang& lang = *siLang_F_FiltroGlobal2;
    lang.caption(this, [] { return tr("Filtro"); });

    auto* main = new QVBoxLayout(this);
    // The dialog takes the size its contents ask for and cannot be resized by the operator.
    main->setSizeConstraint(QLayout::SetFixedSize); // fixed border
    main->setContentsMargins(0, 0, 0, 6);
    main->setSpacing(4);

    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    auto* tb = new QHBoxLayout(toolBar);
    tb->setContentsMargins(4, 4, 4, 4);
    auto botao = [&](const QString& nome) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(nome);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumSize(65, 26);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        tb->addWidget(b);
        return b;
    };
    B_OK = botao(QStringLiteral("B_OK"));
    B_Cancela = botao(QStringLiteral("B_Cancela"));
    tb->addStretch();
    lang.caption(B_OK, [] { return tr("&OK"); });
    lang.caption(B_Cancela, [] { return tr("&Cancela"); });
    // The button only closes the dialog. The filter is applied by Filtro once exec has returned.
    connect(B_OK, &QToolButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
    main->addWidget(toolBar);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 0, 8, 0);
    auto* heading = new QHBoxLayout;
    auto* titulo = new QLabel(this);
    titulo->setObjectName(QStringLiteral("Label1"));
    QFont tf = titulo->font();
    tf.setBold(true);
    titulo->setFont(tf);
    lang.caption(titulo, [] { return tr("Critério de Seleção"); });
    heading->addWidget(titulo);
    heading->addStretch();
    auto* navegador = new QWidget(this);
    navegador->setObjectName(QStringLiteral("DBNavigator1"));
    auto* nl = new QHBoxLayout(navegador);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->setSpacing(0);
    nbInsert = new QToolButton(navegador);
    nbInsert->setObjectName(QStringLiteral("nbInsert"));
    nbInsert->setText(QStringLiteral("+"));
    nbDelete = new QToolButton(navegador);
    nbDelete->setObjectName(QStringLiteral("nbDelete"));
    nbDelete->setText(QStringLiteral("\u2212"));
    lang.hint(nbInsert, [] { return tr("Inserir critério"); });
    lang.hint(nbDelete, [] { return tr("Excluir critério"); });
    nl->addWidget(nbInsert);
    nl->addWidget(nbDelete);
    heading->addWidget(navegador);
    corpo->addLayout(heading);

    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(6);
    auto cabecalho = [&](const QString& nome, const Texts& t, int largura) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        l->setFixedWidth(largura);
        lang.caption(l, t);
        colunas->addWidget(l);
    };
    colunas->addSpacing(m_larguraConector);
    cabecalho(
        QStringLiteral("Label2"), [] { return tr("Campo"); }, kLarguraCampo);
    cabecalho(
        QStringLiteral("Label3"), [] { return tr("Operador"); }, m_larguraOperador);
    cabecalho(
        QStringLiteral("Label4"), [] { return tr("Valor"); }, kLarguraValor);
    colunas->addStretch();
    corpo->addLayout(colunas);

    DBCtrlGrid1 = new QScrollArea(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setWidgetResizable(true);
    DBCtrlGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBCtrlGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_rowHost = new QWidget;
    m_rowLayout = new QVBoxLayout(m_rowHost);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    // Takes the free space below the rows, so that a few criteria stay at the top instead of
    // spreading out.
    m_rowLayout->addStretch();
    DBCtrlGrid1->setWidget(m_rowHost);
    // One row holds five controls with four gaps of 6 and side margins of 4 each. At the minimum
    // widths that is 50 + 170 + 115 + 280 + 24 + 8 = 647 pixels, to which the scroll bar and the
    // frame are added, since horizontal scrolling is off.
    const int larguraLinha = m_larguraConector + kLarguraCampo + m_larguraOperador + 2 * kLarguraValor + 4 * 6 + 8;
    DBCtrlGrid1->setFixedSize(larguraLinha + DBCtrlGrid1->verticalScrollBar()->sizeHint().width()
                                  + 2 * DBCtrlGrid1->frameWidth(),
                              kLinhasVisiveis * kAlturaLinha + 2 * DBCtrlGrid1->frameWidth());
    corpo->addWidget(DBCtrlGrid1);
    // The headings stand over the texts of the rows' controls: the row's margin, the grid's frame
    // and the controls' own inset.
    colunas->setContentsMargins(4 + DBCtrlGrid1->frameWidth() + 4, 0, 4, 0);
    main->addLayout(corpo);

    // Texts of the messages.
    lang.text(QStringLiteral("IDS_0"), [] { return tr("Data Inválida!"); });
    lang.text(QStringLiteral("IDS_1"), [] { return tr("Formato válido : DD/MM/AAAA"); });
    lang.text(QStringLiteral("IDS_2"), [] { return tr("Erro no Critério de Seleção!"); });

    // The append fills in the defaults through NovoCriterio and the post makes them a finished
    // record. The row's panel comes from syncRows, called by the query's signals, so it can be
    // looked up only afterwards.
    connect(nbInsert, &QToolButton::clicked, this, guarded([this] {
                Q_Criterio->append();
                Q_Criterio->post();
                // recNo counts from 0, like m_rows, so it serves directly as the panel's index.
                const int row = Q_Criterio->recNo();
                if (QWidget* p = painel(row)) {
                    DBCtrlGrid1->ensureWidgetVisible(p);
                    m_rows.at(row).conector->setFocus();
                }
            }));
    connect(nbDelete, &QToolButton::clicked, this, guarded([this] {
                if (Q_Criterio->isActive() && !Q_Criterio->isEmpty())
                    Q_Criterio->remove();
            }));

    // Changes in the number of records go through syncRows, which adds or drops panels. A change
    // within a record refreshes its one row, and a move of the current record only repaints the
    // backgrounds.
    connect(Q_Criterio, &Query::rowsReset, this, [this] { syncRows(); });
    connect(Q_Criterio, &Query::rowInserted, this, [this](int) { syncRows(); });
    connect(Q_Criterio, &Query::rowRemoved, this, [this](int) { syncRows(); });
    connect(Q_Criterio, &Query::rowChanged, this, [this](int row) { refreshRow(row); });
    connect(Q_Criterio, &Query::currentChanged, this, [this](int) { markCurrent(); });
}

// Builds the controls of one criterion. They capture index for good and write to the record of
// that number, so panel i must always stand for record i; syncRows keeps this true. The caller
// places the panel in the layout and fills in the values.
TF_FiltroGlobal2::Row TF_FiltroGlobal2::makeRow(int index)
{
    Row r;
    r.panel = new QWidget(m_rowHost);
    r.panel->setObjectName(QStringLiteral("DBCtrlGrid1_Painel%1").arg(index + 1));
    r.panel->setFixedHeight(kAlturaLinha);
    r.panel->setAutoFillBackground(true);
    auto* l = new QHBoxLayout(r.panel);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(6);

    // Each choice shows its caption in the operator's language and keeps its key (the word the
    // criteria are written with) as the item's data.
    auto combo = [&](const QString& nome, int largura, const QStringList& itens, const QString& campo,
                     const std::function<QString(const QString&)>& legenda) {
        auto* c = new QComboBox(r.panel);
        c->setObjectName(nome);
        c->setFixedWidth(largura);
        c->setEditable(false); // nothing but the listed choices
        for (const QString& chave : itens)
            c->addItem(legenda(chave), chave);
        // Adding the first item selects it. The selection is undone before the signal is
        // connected, or building the row would itself write to the criterion.
        c->setCurrentIndex(-1);
        connect(c, &QComboBox::currentIndexChanged, this,
                [this, c, index, campo](int) { setField(index, campo, c->currentData().toString()); });
        // Lets eventFilter see when the control gains focus.
        c->installEventFilter(this);
        l->addWidget(c);
        return c;
    };
    auto edit = [&](const QString& nome, const QString& campo) {
        auto* e = new QLineEdit(r.panel);
        e->setObjectName(nome);
        e->setFixedWidth(kLarguraValor);
        // Matches the 40 characters of valor1 and valor2 in PreparaCriterios.
        e->setMaxLength(40);
        connect(e, &QLineEdit::textChanged, this,
                [this, index, campo](const QString& t) { setField(index, campo, t); });
        e->installEventFilter(this);
        l->addWidget(e);
        return e;
    };
    r.conector = combo(QStringLiteral("DBComboBox3"), m_larguraConector, {QStringLiteral("E"), QStringLiteral("OU")},
                       kConector, legendaConector);
    r.campo = combo(QStringLiteral("DBComboBox1"), kLarguraCampo, m_campos, kCampo, columnTitle);
    r.operador = combo(QStringLiteral("DBComboBox2"), m_larguraOperador, operadores(), kOperador, legendaOperador);
    r.valor1 = edit(QStringLiteral("DBEdit1"), kValor1);
    r.valor2 = edit(QStringLiteral("DBEdit2"), kValor2);
    l->addStretch();
    return r;
}

QWidget* TF_FiltroGlobal2::painel(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    return m_rows.at(row).panel;
}

// Makes the number of panels equal the number of records, none when the query is closed, then
// reloads them all. Panels leave only from the end: when the first of three records is deleted,
// the third panel goes and the other two show what were the second and third records. Removing the
// deleted record's own panel would leave the remaining ones writing to the wrong records.
void TF_FiltroGlobal2::syncRows()
{
    const int n = Q_Criterio && Q_Criterio->isActive() ? Q_Criterio->recordCount() : 0;
    while (m_rows.size() > n) {
        Row r = m_rows.takeLast();
        if (r.panel) {
            m_rowLayout->removeWidget(r.panel);
            r.panel->hide();
            r.panel->deleteLater(); // a control of it may be the one reporting the change
        }
    }
    while (m_rows.size() < n) {
        Row r = makeRow(m_rows.size());
        // The new row is not in m_rows yet, so the size is its own position and falls just before
        // the stretch at the end.
        m_rowLayout->insertWidget(m_rows.size(), r.panel);
        r.panel->show(); // now, not from the event loop: the rows' height decides the scrolling
        m_rows.append(r);
    }
    for (int i = 0; i < n; ++i)
        refreshRow(i);
    markCurrent();
}

void TF_FiltroGlobal2::refreshRow(int row)
{
    if (row < 0 || row >= m_rows.size() || !Q_Criterio->isActive())
        return;
    // Filling the controls fires the same signals as the operator's typing. While the flag is set,
    // setField ignores them. The earlier value is put back on leaving, so nested refreshes keep
    // the flag set until the outermost ends.
    QScopedValueRollback<bool> guard(m_refreshing, true);
    const Row& r = m_rows.at(row);
    auto texto = [&](const QString& campo) {
        const int f = Q_Criterio->fieldIndex(campo);
        return f < 0 ? QString() : Q_Criterio->valueAt(row, f).toText().trimmed();
    };
    auto escolhe = [](QComboBox* c, const QString& t) { c->setCurrentIndex(c->findData(t)); };
    escolhe(r.conector, texto(kConector));
    escolhe(r.campo, texto(kCampo));
    const QString op = texto(kOperador);
    escolhe(r.operador, op);
    for (auto [e, campo] : {std::pair{r.valor1, kValor1}, std::pair{r.valor2, kValor2}}) {
        const int f = Q_Criterio->fieldIndex(campo);
        // Not trimmed, unlike the other columns: a space typed at the end of "Rio " would
        // otherwise vanish before the next word could be typed.
        const QString v = f < 0 ? QString() : Q_Criterio->valueAt(row, f).toText();
        // Each keystroke posts the record and comes back here. Setting the text again would throw
        // the cursor to the end in the middle of an edit.
        if (e->text() != v)
            e->setText(v);
    }
    updateEditState(r, op);
}

void TF_FiltroGlobal2::updateEditState(const Row& r, const QString& op)
{
    // NULO takes no value, ENTRE takes two and the other operators only the first. Read-only
    // fields still accept setText, so a refresh can clear them.
    const bool v1 = op != QLatin1String("NULO");
    const bool v2 = op == QLatin1String("ENTRE");
    r.valor1->setReadOnly(!v1);
    r.valor1->setCursor(v1 ? Qt::IBeamCursor : Qt::ForbiddenCursor);
    r.valor2->setReadOnly(!v2);
    r.valor2->setCursor(v2 ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

void TF_FiltroGlobal2::markCurrent()
{
    // With no open query the number is -1, which matches no panel, and none is highlighted.
    const int cur = Q_Criterio && Q_Criterio->isActive() ? Q_Criterio->recNo() : -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        QWidget* p = m_rows.at(i).panel;
        if (!p)
            continue;
        p->setBackgroundRole(i == cur ? QPalette::Midlight : QPalette::Window);
    }
}

bool TF_FiltroGlobal2::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // Working on a row makes its criterion the current one (the navigator deletes that one).
        for (int i = 0; i < m_rows.size(); ++i) {
            const Row& r = m_rows.at(i);
            if (r.panel && r.panel->isAncestorOf(qobject_cast<QWidget*>(watched))) {
                // The move makes the query report a new current record, and markCurrent then moves
                // the highlight.
                runGuarded([&] {
                    if (Q_Criterio->isActive() && i < Q_Criterio->recordCount())
                        Q_Criterio->moveTo(i);
                });
                break;
            }
        }
    }
    // The focus event is only observed, so the control still receives it.
    return QDialog::eventFilter(watched, e);
}

// Writes one control's text to its record, at each keystroke or choice, and posts at once, so that
// no half-finished edit is left for the other handlers. Empty text is stored as null.
void TF_FiltroGlobal2::setField(int row, const QString& field, const QString& text)
{
    if (m_refreshing)
        return;
    runGuarded([&] {
        Query& q = *Q_Criterio;
        if (!q.isActive() || row >= q.recordCount())
            return;
        // Editing acts on the current record, so the query must first stand on this row.
        q.moveTo(row);
        q.edit();
        q.setValue(field, text.isEmpty() ? Value::null() : Value(text));
        if (field == kOperador) {
            // Values the new operator does not use are cleared.
            if (text == QLatin1String("NULO"))
                q.setValue(kValor1, Value::null());
            // This covers NULO as well, which therefore clears both values. Going from ENTRE to
            // MAIOR keeps the first value and drops the second, which the statement would not use.
            if (text != QLatin1String("ENTRE"))
                q.setValue(kValor2, Value::null());
        }
        q.post();
    });
}

// Defaults of a new criterion: E, IGUAL and, unless a field is already there, the list's first
// field. If the list has no fields that default is empty, and Montagem rejects such a criterion.
void TF_FiltroGlobal2::NovoCriterio(Query& q)
{
    q.forceValue(kConector, QStringLiteral("E"));
    q.forceValue(kOperador, QStringLiteral("IGUAL"));
    if (q.value(kCampo).toText().trimmed().isEmpty())
        q.forceValue(kCampo, CampoDefault);
}

void TF_FiltroGlobal2::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// Runs the dialog for one list. Cancelling leaves MTable untouched. The criteria stay in
// Q_Criterio in either case, so the next call shows them again for changing.
void TF_FiltroGlobal2::Filtro(Query& MTable)
{
    m_camposLista = MTable.fields();
    if (MTable.isActive() && MTable.isEmpty())
        tiposPorAmostra(MTable);
    m_campos.clear();
    for (const Field& f : std::as_const(m_camposLista))
        m_campos << f.name;
    CampoDefault = m_campos.value(0);
    {
        QScopedValueRollback<bool> guard(m_refreshing, true);
        for (const Row& r : std::as_const(m_rows)) {
            r.campo->clear();
            r.campo->addItems(m_campos);
        }
    }
    syncRows();

    // Taken before the dialog runs and used by aplica as the starting point. The scope guard below
    // forgets them on each way out, exceptions included.
    ParametersValues = MTable.params();
    m_linhas = MTable.sql();
    const auto esquece = qScopeGuard([this] {
        ParametersValues.clear();
        m_linhas.clear();
    });
    if (!Q_Criterio->isActive())
        PreparaCriterios(*Q_Criterio);
    if (!Q_Criterio->isEmpty())
        Q_Criterio->first();
    // Stays false after a cancel, a rejected criterion or a failed opening, so a true value
    // afterwards means that the list was reopened with these criteria.
    OK = false;

    if (exec() != QDialog::Accepted)
        return;
    if (Q_Criterio->isEditing())
        Q_Criterio->post();
    aplica(MTable);
}

void TF_FiltroGlobal2::tiposPorAmostra(Query& MTable)
{
    // An empty list cannot tell the kind of a field whose type the engine does not report
    // (SQLite's dates are text until a value shows them); one row of the unfiltered list can.
    if (!MTable.database())
        return;
    Query amostra(*MTable.database());
    QStringList sql{QStringLiteral("SELECT * FROM (")};
    // Only the part before the filter is wrapped. Its placeholders are the list's own, which is
    // why the filter's parameters are left out below.
    sql += sql::splitAtMarkers(MTable.sql()).head;
    sql << QStringLiteral(") amostra LIMIT 1");
    amostra.setSql(sql);
    for (const Param& p : MTable.params().items())
        if (!parametroDoFiltro(p.name))
            amostra.params().append(p);
    try {
        amostra.open();
    } catch (...) {
        return; // the kinds stay as the list gave them
    }
    for (Field& f : m_camposLista) {
        // Only fields reported as text take the sample's kind, matched by name. A kind the list
        // already knows is kept.
        const int i = amostra.fieldIndex(f.name);
        if (i >= 0 && f.kind == FieldKind::Text)
            f.kind = amostra.field(i).kind;
    }
}

// Builds the new statement, tries it and then puts it in MTable. Until the test has passed, the
// list stays open with its old statement, so a mistake in a criterion costs the operator nothing.
void TF_FiltroGlobal2::aplica(Query& MTable)
{
    // A new filter replaces the former one instead of adding to it: the head excludes the old
    // conditions, and the order part is kept aside to go back at the end.
    const sql::StatementParts partes = sql::splitAtMarkers(m_linhas);
    QStringList linhas = partes.head;
    Database& db = MTable.database() ? *MTable.database() : m_db;
    Montagem m(m_camposLista, db.dialect());
    try {
        Query& q = *Q_Criterio;
        const int n = q.recordCount();
        auto texto = [&](int row, const QString& campo) {
            const int f = q.fieldIndex(campo);
            return f < 0 ? QString() : q.valueAt(row, f).toText().trimmed();
        };
        for (int r = 0; r < n; ++r)
            m.criterio(texto(r, kConector), texto(r, kCampo), texto(r, kOperador), texto(r, kValor1),
                       texto(r, kValor2));
    } catch (const DataInvalida&) {
        error(siLang_F_FiltroGlobal2->text(QStringLiteral("IDS_0")) + QStringLiteral("\n\r")
              + siLang_F_FiltroGlobal2->text(QStringLiteral("IDS_1")));
        return;
    }
    linhas += m.linhas;

    // The list's own parameters come first, with their values, followed by the new filter's.
    // Without any criteria only the former remain and the list opens unfiltered.
    ParamList parametros;
    for (const Param& p : ParametersValues.items())
        if (!parametroDoFiltro(p.name)) // the old filter's values go with the old filter
            parametros.append(p);
    for (const Param& p : std::as_const(m.parametros))
        parametros.append(p);

    // A criterion already known to be invalid skips the trip to the server and gets the same
    // message as one the server refuses.
    bool aceito = !m.invalido;
    if (aceito) {
        Query QryTeste(db);
        QryTeste.setObjectName(QStringLiteral("QryTeste"));
        // The order part is left out because the test condition is added at the end, and SQL has
        // no place for a condition after ORDER BY.
        QryTeste.setSql(linhas);
        QryTeste.add(m.linhas.isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
        QryTeste.params() = parametros;
        QryTeste.setFetchOnDemand(true);
        try {
            QryTeste.open();
        } catch (...) {
            aceito = false;
        }
        QryTeste.close();
    }
    if (!aceito) {
        error(siLang_F_FiltroGlobal2->text(QStringLiteral("IDS_2")));
        return;
    }

    // Copies taken before the list is closed, so that a failed opening can be undone. A list that
    // was closed before the call is not opened by the undoing.
    const QStringList textoAnterior = MTable.sql();
    const ParamList parametrosAnteriores = MTable.params();
    const bool estavaAberta = MTable.isActive();
    MTable.close();
    // The filter goes between the head and the order part, as ORDER BY must follow WHERE. The
    // parameters are assigned after the statement they belong to and before the opening that needs
    // them.
    MTable.setSql(linhas + partes.order);
    MTable.params() = parametros;
    try {
        MTable.open();
    } catch (...) {
        // The test run reads no rows, so a row can still fail the real opening: the operator
        // keeps the list as it was, and the error goes on to be shown.
        MTable.close();
        MTable.setSql(textoAnterior);
        MTable.params() = parametrosAnteriores;
        if (estavaAberta) {
            try {
                MTable.open();
            } catch (...) {
            }
        }
        throw;
    }
    // Reached only when the list has really opened with the new statement.
    OK = true;
}

} // namespace karvo::ui
