/*
 * Gives the benchmarks their databases, their floor statements and their report. A benchmark asks
 * for a database by engine and size; the first request builds it and later ones share it, until
 * the shared set is cleared. The year-sized ones are copied from a cache generated once, so that
 * writes made by a run never reach the cache. Bare statements run on the same connection as the
 * screen being measured, and the figures handed in with their floors are gathered in a list that
 * is printed as one table at the end.
 */
#include "bench_support.h"

#include "ano_abate.h"

#include "db/errors.h"
#include "db/pg_client.h"
#include "db/value.h"
#include "server/connection.h"
#include "server/demo.h"
#include "server/routines.h"
#include "server/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <vector>

namespace karvo::bench {

// Empty when the variable is not set, which banco() takes as a reason to skip PostgreSQL.
QString pgBase()
{
    return qEnvironmentVariable("KARVO_BENCH_PG");
}

// ---- bare statements ----

Bare::Bare(Database& db) : m_db(db), m_dialect(db.dialect())
{
}

namespace {

// "?" placeholders become $1, $2, ... for the server.
QString numbered(const QString& sql)
{
    // "A = ? AND B = ?" becomes "A = $1 AND B = $2". Quotes are not parsed, so a question mark
    // inside a literal would be numbered too; keep such literals out of the SQL.
    QString out;
    int n = 0;
    for (QChar c : sql) {
        if (c == u'?')
            out += QStringLiteral("$%1").arg(++n);
        else
            out += c;
    }
    return out;
}

} // namespace

namespace {

// With KARVO_BENCH_PERFIL set, the time of every bare statement, by its text, for finding where a
// floor (or the generator) spends it.
struct Perfil {
    // For each statement text, how many times it ran and the seconds it took in total.
    std::map<QString, std::pair<int, double>> porTexto;
    // The report is printed on destruction, as the mean time of a run: 4 runs taking 0.002 s
    // together show 500 us.
    ~Perfil()
    {
        for (const auto& [texto, v] : porTexto)
            std::fprintf(stderr, "%8d %10.1f us %s\n", v.first, v.second * 1e6 / v.first, qPrintable(texto.left(110)));
    }
};

// The variable is read once, at the first call; a null result means that nothing is measured.
Perfil* perfil()
{
    static Perfil* p = qEnvironmentVariableIsSet("KARVO_BENCH_PERFIL") ? new Perfil : nullptr;
    return p;
}

} // namespace

// Deleting the profile is what prints it, and with profiling off this does nothing. Call it once,
// after the last bare statement.
void imprimirPerfil()
{
    delete perfil();
}

// Times run() when profiling is on. A statement that throws is not counted.
QVector<QVector<QVariant>> Bare::rows(const QString& sql, const QVector<QVariant>& values)
{
    if (Perfil* p = perfil()) {
        QElapsedTimer t;
        t.start();
        auto r = run(sql, values);
        auto& e = p->porTexto[sql];
        ++e.first;
        e.second += t.nsecsElapsed() / 1e9;
        return r;
    }
    return run(sql, values);
}

// Both engines take the same SQL with "?" and return the rows copied out, so the result stays
// valid after the statement is used again.
QVector<QVector<QVariant>> Bare::run(const QString& sql, const QVector<QVariant>& values)
{
    QVector<QVector<QVariant>> out;
    if (m_dialect == Dialect::PostgreSQL) {
        const QString text = numbered(sql);
        // The statement is prepared under a name got from its text, with the type of each
        // parameter left for the server to infer.
        const QByteArray name = m_db.serverStatement(text, QVector<unsigned>(values.size(), pg::kInferredType));
        pg::Session s(pg::handleOf(m_db.connection()));
        const auto r = s.execPrepared(name, pg::Parameters(values));
        for (int i = 0; i < r->rowCount(); ++i) {
            QVector<QVariant> row;
            for (int c = 0; c < r->columnCount(); ++c)
                row << r->value(i, c);
            out << row;
        }
        return out;
    }
    // The query belongs to the database object and is not deleted here.
    QSqlQuery* q = m_db.preparedStatement(sql);
    if (!q)
        throw DbError(QStringLiteral("não preparou: ") + sql);
    for (int i = 0; i < values.size(); ++i)
        q->bindValue(i, values.at(i));
    if (!q->exec())
        throw DbError(q->lastError().text() + QStringLiteral(": ") + sql);
    while (q->next()) {
        QVector<QVariant> row;
        for (int c = 0; c < q->record().count(); ++c)
            row << q->value(c);
        out << row;
    }
    // Closes the cursor but keeps the statement prepared; on SQLite a read left open would go on
    // holding its lock.
    q->finish();
    return out;
}

void Bare::exec(const QString& sql, const QVector<QVariant>& values)
{
    rows(sql, values);
}

// First column of the first row. No row and a NULL column both give a null QVariant, so the caller
// cannot tell them apart.
QVariant Bare::value(const QString& sql, const QVector<QVariant>& values)
{
    const auto r = rows(sql, values);
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

void Bare::begin()
{
    m_db.startTransaction();
}

void Bare::commit()
{
    m_db.commit();
}

// SQLite has no FOR UPDATE clause, so it gets an empty string; the leading space lets callers
// append the result directly.
QString Bare::forUpdate() const
{
    return m_dialect == Dialect::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

// Dates travel as text on both engines, with no time zone, as in 2024-05-01 00:00:00.
QVariant Bare::date(const QDateTime& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// ---- databases ----

namespace {

// Runs one statement on a connection opened for it alone, outside any transaction, as PostgreSQL
// demands for creating or dropping a database. The inner block destroys the query and the handle
// before removeDatabase, which otherwise warns that the connection is still in use.
void pgAdmin(const QString& sql)
{
    const QString name = QStringLiteral("karvo_bench_admin");
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        admin.setConnectOptions(pgBase());
        if (!admin.open())
            throw Error(admin.lastError().text());
        QSqlQuery q(admin);
        if (!q.exec(sql))
            throw Error(q.lastError().text() + QStringLiteral(": ") + sql);
    }
    QSqlDatabase::removeDatabase(name);
}

bool pgExiste(const QString& database)
{
    const QString name = QStringLiteral("karvo_bench_admin");
    bool existe = false;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        admin.setConnectOptions(pgBase());
        if (!admin.open())
            throw Error(admin.lastError().text());
        QSqlQuery q(admin);
        q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        q.addBindValue(database);
        // A query that fails counts as a database that does not exist.
        existe = q.exec() && q.next();
    }
    QSqlDatabase::removeDatabase(name);
    return existe;
}

QString pgConninfo(const QString& database)
{
    return pgBase() + QStringLiteral(" dbname=") + database;
}

// The year-sized database kept between runs: its name carries the generator's and the schema's
// versions, so a change of either makes a new one.
QString chaveAno()
{
    return QStringLiteral("karvo_bench_ano_g%1_s%2").arg(kVersaoGerador).arg(server::currentSchemaVersion());
}

// The cache sits beside the program unless the variable names another folder.
QString pastaCache()
{
    const QString base = qEnvironmentVariable("KARVO_BENCH_CACHE");
    return base.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/cache") : base;
}

// Makes the cached year with the generator, on a connection of its own.
void gerarCache(const server::ConnectionSpec& spec)
{
    const QString conexao = QStringLiteral("karvo_bench_gerador");
    server::openConnection(spec, conexao);
    {
        Database db(QStringLiteral("Data_Base"));
        db.adoptHandle(conexao);
        std::fprintf(stderr, "Gerando o ano de abate (%s)...\n", qPrintable(spec.describe()));
        const AnoGerado g = gerarAnoDeAbate(db, QDate::currentDate());
        std::fprintf(stderr, "  %d lotes, %d pesagens em %.1f s\n", g.lotes, g.pesagens, g.segundos);
        // The handle is given back and db destroyed before the connection under them is closed.
        // The PostgreSQL cache also needs it closed, since a database with sessions cannot be
        // renamed.
        db.releaseHandle();
    }
    server::closeConnection(conexao);
}

} // namespace

// A new database is migrated and seeded in place; a year-sized one is copied from the cache, which
// is generated first if it is not there. Both end with the same user, rights and company set on
// the connection.
Banco::Banco(Dialect dialect, Tamanho tamanho) : m_dialect(dialect), m_tamanho(tamanho)
{
    static int contador = 0;
    m_conexao = QStringLiteral("karvo_bench_%1").arg(++contador);
    server::ConnectionSpec spec;
    spec.dialect = dialect;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    if (dialect == Dialect::PostgreSQL) {
        // The process id and the counter keep apart the databases of runs going on at once and
        // those within a run.
        m_pgDatabase
            = QStringLiteral("karvo_bench_%1_%2_%3").arg(tamanho == Tamanho::Ano ? "ano" : "novo", pid).arg(contador);
        pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_pgDatabase));
        if (tamanho == Tamanho::Ano) {
            const QString cache = chaveAno();
            if (!pgExiste(cache)) {
                // Generated under a provisional name and renamed only when complete, so an
                // interrupted run leaves a leftover that is removed next time and not a half-made
                // year taken for the cache.
                const QString parcial = cache + QStringLiteral("_parcial");
                pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(parcial));
                pgAdmin(QStringLiteral("CREATE DATABASE %1").arg(parcial));
                server::ConnectionSpec g;
                g.dialect = dialect;
                g.pgConninfo = pgConninfo(parcial);
                gerarCache(g);
                pgAdmin(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(parcial, cache));
            }
            // The server copies the template itself, which is far quicker than generating; it
            // refuses while another session is connected to the template.
            pgAdmin(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_pgDatabase, cache));
        } else {
            pgAdmin(QStringLiteral("CREATE DATABASE %1").arg(m_pgDatabase));
        }
        spec.pgConninfo = pgConninfo(m_pgDatabase);
    } else {
        m_dir = std::make_unique<QTemporaryDir>();
        spec.sqliteFolder = m_dir->path();
        if (tamanho == Tamanho::Ano) {
            const QString cache = pastaCache() + QStringLiteral("/") + chaveAno();
            if (!QDir(cache).exists()) {
                const QString parcial = cache + QStringLiteral("_parcial");
                QDir(parcial).removeRecursively();
                QDir().mkpath(parcial);
                server::ConnectionSpec g;
                g.dialect = dialect;
                g.sqliteFolder = parcial;
                gerarCache(g);
                if (!QDir().rename(parcial, cache))
                    throw Error(QStringLiteral("não renomeou ") + parcial);
            }
            // Only the files directly in the cache folder are copied, and this happens before the
            // connection opens them.
            for (const QString& f : QDir(cache).entryList(QDir::Files))
                if (!QFile::copy(cache + QStringLiteral("/") + f, m_dir->filePath(f)))
                    throw Error(QStringLiteral("não copiou ") + f);
        }
    }
    server::openConnection(spec, m_conexao);
    m_db = std::make_unique<Database>(QStringLiteral("Data_Base"));
    m_db->adoptHandle(m_conexao);
    // The copied year already holds the schema and the demo, so it skips this.
    if (tamanho == Tamanho::Novo) {
        server::migrate(*m_db);
        server::DemoOptions o;
        o.slaughterDate = QDate::currentDate();
        server::seedDemo(*m_db, o);
    }
    server::setUser(*m_db, QStringLiteral("OPERADOR"));
    server::setScreenRights(*m_db, Value(0.0), Value(0.0), Value(0.0));
    setEmpresa(1);
}

// The database object goes first, then its connection, and only then the server's database, which
// cannot be dropped while a session uses it. Errors are swallowed because an exception leaving a
// destructor ends the program. The temporary SQLite folder goes afterwards, with the members.
Banco::~Banco()
{
    m_db.reset();
    server::closeConnection(m_conexao);
    if (!m_pgDatabase.isEmpty()) {
        try {
            pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_pgDatabase));
        } catch (...) {
        }
    }
}

QString Banco::nome() const
{
    return QStringLiteral("%1/%2").arg(nomeMotor(m_dialect), nomeTamanho(m_tamanho));
}

void Banco::setEmpresa(double empresa)
{
    server::setEmpresa(*m_db, empresa);
}

// Writes the chain a lot needs, from order to pen, under one id and in one transaction, and
// returns that id. The lot has no weighings until pesagens() adds them.
double Banco::novoLote(double empresa, double especie, int cabecas)
{
    Bare b(*m_db);
    const double id = ++m_proximo;
    const QDate hoje = QDate::currentDate();
    // The demo's orders of each company lend the lot its farmer and production line.
    const QVariant entidade = empresa == 1 ? 103 : 106;
    const QVariant linha = empresa == 1 ? 1 : 2;
    b.begin();
    b.exec(QStringLiteral("INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, "
                          "ID_ENTIDADE_PROPRIETARIO, ID_LINHA_PRODUCAO, DATA, PRECO_KG) VALUES (?, ?, ?, ?, ?, 21.5)"),
           {id, empresa, entidade, linha, Bare::date(hoje.addDays(-10).startOfDay())});
    b.exec(QStringLiteral("INSERT INTO KARVO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
                          "ID_ENTIDADE_PROPRIETARIO, DATA) VALUES (?, ?, ?, ?)"),
           {id, id, entidade, Bare::date(hoje.addDays(-1).startOfDay())});
    b.exec(QStringLiteral("INSERT INTO KARVO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, "
                          "ID_ESPECIE_GADO, QUANTIDADE) VALUES (?, ?, ?, ?)"),
           {id, id, especie, cabecas});
    // SEQUENCIA follows the id, so each new lot gets a higher one: 9000001 gives 21.
    b.exec(
        QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, "
                       "DATA, PESAGENS_IMPORTADAS) VALUES (?, ?, 1, ?, ?, 0)"),
        {id, id, id - 9000000 + 20, Bare::date(hoje.startOfDay())});
    b.exec(
        QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, ID_CURRAL, "
                       "QUANTIDADE, QUANTIDADE_MORTO) VALUES (?, ?, 1, ?, 0)"),
        {id, id, cabecas});
    b.commit();
    return id;
}

// Adds weighings with both weights at zero, ready to be typed or captured. Carcass numbers start
// at 1 on each call, so a second call for the same lot would repeat them.
void Banco::pesagens(double lote, double especie, double empresa, int quantas)
{
    Bare b(*m_db);
    // The class whose band starts at 0 is the one that fits a weight of zero. If there is none,
    // the value is null and is bound as NULL.
    const QVariant classe
        = b.value(QStringLiteral("SELECT ID_CLASSIFICACAO_PESAGEM FROM KARVO_PEC.CLASSIFICACAO_PESAGEM "
                                 "WHERE ID_ESPECIE_GADO = ? AND CODIGO_EMPRESA = ? AND ATIVO = 1 "
                                 "AND PESO_INICIAL = 0"),
                  {especie, empresa});
    b.begin();
    for (int i = 1; i <= quantas; ++i) {
        const double id = ++m_proximo;
        b.exec(QStringLiteral(
                   "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, CARCACA2, "
                   "PESO1, PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA, "
                   "ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_CARCACA, ORIGEM, MODIFICADO, TARA) "
                   "VALUES (?, ?, ?, ?, 0, 0, ?, ?, 1, 1, 1, 'M', 0, 0)"),
               {id, lote, 2 * i - 1, 2 * i, especie, classe});
    }
    b.commit();
}

namespace {

// Owns the shared databases, keyed by engine and size as integers.
std::map<std::pair<int, int>, std::unique_ptr<Banco>>& bancos()
{
    static std::map<std::pair<int, int>, std::unique_ptr<Banco>> m;
    return m;
}

} // namespace

Banco* banco(benchmark::State& state, Dialect dialect, Tamanho tamanho)
{
    if (dialect == Dialect::PostgreSQL && pgBase().isEmpty()) {
        state.SkipWithError("KARVO_BENCH_PG is not set");
        return nullptr;
    }
    // The lookup creates an empty entry. If building throws, the entry stays empty, so the next
    // benchmark to ask tries again.
    auto& b = bancos()[{int(dialect), int(tamanho)}];
    if (!b) {
        try {
            b = std::make_unique<Banco>(dialect, tamanho);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return nullptr;
        }
    }
    // The map keeps ownership; the pointer is good until liberarBancos().
    return b.get();
}

// Sets the company on each call, because an earlier benchmark may have left another one on the
// shared database.
Banco* bancoDaEmpresa(benchmark::State& state, Dialect dialect, Tamanho tamanho, double empresa)
{
    Banco* b = banco(state, dialect, tamanho);
    if (!b) {
        // The state is already marked as skipped, so this loop runs its body zero times.
        for (auto _ : state) {}
        return nullptr;
    }
    b->setEmpresa(empresa);
    return b;
}

// Removes the databases at a moment the caller picks, while Qt is still up, and not during static
// destruction.
void liberarBancos()
{
    bancos().clear();
}

// While this object lives, messages and errors are collected in textos and questions are answered
// Ok, so no dialog stops a run. The handlers hold this object's address, so it must stay where it
// was made.
Silencio::Silencio()
{
    antigo = ui::setResponder([this](const ui::MessageRecord& m) {
        textos << m.text;
        return ui::Answer::Ok;
    });
    antigoErro = ui::setErrorHandler([this](const QString& m) { textos << m; });
}

// Puts back the handlers found at construction, so nested objects must end in reverse order.
Silencio::~Silencio()
{
    ui::setResponder(antigo);
    ui::setErrorHandler(antigoErro);
}

namespace {

// One row of the final table; figura and piso are microseconds per item.
struct Linha {
    std::string nome;
    double figura, piso;
    std::string unidade;
};

std::vector<Linha>& linhas()
{
    static std::vector<Linha> l;
    return l;
}

} // namespace

void comPiso(benchmark::State& state, const QString& nome, double segundos, double segundosPiso, double itens)
{
    const double us = segundos * 1e6 / itens;
    const double usPiso = segundosPiso * 1e6 / itens;
    state.counters["us_item"] = us;
    state.counters["piso_us_item"] = usPiso;
    state.counters["razao"] = usPiso > 0 ? us / usPiso : 0;
    linhas().push_back({nome.toStdString(), us, usPiso, {}});
}

void imprimirTabela()
{
    // With no figure recorded, not even the heading is printed.
    if (linhas().empty())
        return;
    std::printf("\n%-48s %14s %14s %7s\n", "benchmark", "us/item", "piso us/item", "razão");
    for (const Linha& l : linhas())
        std::printf("%-48s %14.1f %14.1f %7.2f\n", l.nome.c_str(), l.figura, l.piso,
                    l.piso > 0 ? l.figura / l.piso : 0.0);
    std::fflush(stdout);
}

const char* nomeMotor(Dialect d)
{
    return d == Dialect::PostgreSQL ? "PostgreSQL" : "SQLite";
}

const char* nomeTamanho(Tamanho t)
{
    return t == Tamanho::Ano ? "ano" : "novo";
}

} // namespace karvo::bench
