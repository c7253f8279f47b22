// Cold-store addresses: which addresses the lookup offers for a slaughter date, and the checks of
// one address for one species before a weighing is written with it.

#include "db/dialect.h"
#include "db/errors.h"
#include "db/query.h"
#include "rules/enderecos.h"
#include "server/schema.h"
#include "server/schema_def.h"
#include "testdb.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

using namespace karvo;
using karvo::test::EngineTest;

namespace {

const QDate kDia(2026, 3, 10);

QDateTime at(const QDate& day, int h, int m = 0, int s = 0)
{
    return QDateTime(day, QTime(h, m, s));
}

class AddressTest : public EngineTest {
protected:
    using Params = std::initializer_list<std::pair<const char*, Value>>;

    // Fixture rows go in with bound values, typed as they come.
    void run(const QString& sql, Params params)
    {
        Query q(db());
        q.setSql(sql);
        for (const auto& [name, v] : params)
            q.bind(QString::fromLatin1(name), v);
        q.execSql();
    }

    void almoxarifado(double codigo, double empresa)
    {
        run(QStringLiteral("INSERT INTO KARVO_MAT.V_ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) "
                           "VALUES (:C, :E, 'Almoxarifado')"),
            {{"C", codigo}, {"E", empresa}});
    }
    void camara(double id, const QString& tipo, double capacidade, double sequencia, double ativo = 1)
    {
        run(QStringLiteral("INSERT INTO KARVO_MAT.CAMARA (ID_CAMARA, DESCRICAO, TIPO_CAMARA, ATIVO, CAPACIDADE, "
                           "SEQUENCIA_ARMAZENAGEM) VALUES (:ID, :D, :T, :A, :CAP, :SEQ)"),
            {{"ID", id},
             {"D", QStringLiteral("Câmara %1").arg(id)},
             {"T", tipo},
             {"A", ativo},
             {"CAP", capacidade},
             {"SEQ", sequencia}});
    }

    struct Endereco {
        double id;
        Value camara;
        double almoxarifado = 1;
        QString tipo = QStringLiteral("C");
        Value posicoes = 10;
        Value alocado = 0;
        Value modo = Value::null();
        Value misturar = Value::null();
        double ativo = 1;
        Value situacao = Value::null();
    };
    void endereco(const Endereco& e)
    {
        run(QStringLiteral("INSERT INTO KARVO_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, DESCRICAO, BUSCA, "
                           "CODIGO_ALMOXARIFADO, ID_CAMARA, TIPO_ENDERECO, NUMERO_POSICOES, ALOCADO, MODO_ARMAZENAGEM, "
                           "PERMITE_MISTURAR_PRODUTOS, ATIVO, SITUACAO) "
                           "VALUES (:ID, :D, :B, :ALM, :CAM, :T, :P, :AL, :M, :MIS, :A, :S)"),
            {{"ID", e.id},
             {"D", QStringLiteral("E-%1").arg(e.id)},
             {"B", QStringLiteral("E%1").arg(e.id)},
             {"ALM", e.almoxarifado},
             {"CAM", e.camara},
             {"T", e.tipo},
             {"P", e.posicoes},
             {"AL", e.alocado},
             {"M", e.modo},
             {"MIS", e.misturar},
             {"A", e.ativo},
             {"S", e.situacao}});
    }

    void produto(double seq, const QString& codigo, const QString& descricao)
    {
        run(QStringLiteral("INSERT INTO KARVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) "
                           "VALUES (:S, :C, :D)"),
            {{"S", seq}, {"C", codigo}, {"D", descricao}});
    }
    void especie(double id, const QString& descricao, const Value& produto)
    {
        run(QStringLiteral("INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ATIVO, SEQUENCIAL_PRODUTO) "
                           "VALUES (:ID, :D, 1, :P)"),
            {{"ID", id}, {"D", descricao}, {"P", produto}});
    }
    // A lot slaughtered at that moment; its weighings' slaughter records carry it.
    void lote(double id, const QDateTime& data)
    {
        run(QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA) VALUES (:ID, :D)"),
            {{"ID", id}, {"D", data}});
    }
    // The database adds the slaughter record of the weighing.
    double pesagem(double lote, double especie, const Value& enderecoA, const Value& enderecoB = Value::null(),
                   const Value& dataBaixa = Value::null())
    {
        const double id = ++m_pesagens;
        run(QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO, "
                           "ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B, DATA_BAIXA, ORIGEM) "
                           "VALUES (:ID, :L, :E, :A, :B, :BX, 'M')"),
            {{"ID", id}, {"L", lote}, {"E", especie}, {"A", enderecoA}, {"B", enderecoB}, {"BX", dataBaixa}});
        return id;
    }
    void semRegistro(double pesagem)
    {
        run(QStringLiteral("DELETE FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_CARCACA_PESAGEM = :ID"), {{"ID", pesagem}});
    }
    void historico(double camara, const QDateTime& data, const Value& liberada)
    {
        run(QStringLiteral("INSERT INTO KARVO_PEC.HISTORICO_ABERTURA_CAMARA (ID_CAMARA, DATA_ABATE, LIBERADA) "
                           "VALUES (:C, :D, :L)"),
            {{"C", camara}, {"D", data}, {"L", liberada}});
    }
    void motivo(double id, const QString& descricao)
    {
        run(QStringLiteral("INSERT INTO KARVO_MAT.MOTIVO_BLOQUEIO_ENDERECO (ID_MOTIVO_BLOQUEIO_ENDERECO, DESCRICAO) "
                           "VALUES (:ID, :D)"),
            {{"ID", id}, {"D", descricao}});
    }
    void bloqueio(double endereco, double motivo, const QString& tipo, const QDateTime& data)
    {
        run(QStringLiteral("INSERT INTO KARVO_MAT.HISTORICO_BLOQUEIO_ENDERECO (ID_ENDERECO_ALMOXARIFADO, "
                           "ID_MOTIVO_BLOQUEIO_ENDERECO, TIPO, DATA) VALUES (:E, :M, :T, :D)"),
            {{"E", endereco}, {"M", motivo}, {"T", tipo}, {"D", data}});
    }

    // The ids the lookup would list, in its order.
    QList<double> listed(double empresa, const QDate& dia)
    {
        Query q(db());
        q.setSql(rules::enderecosDoDia(db(), empresa, dia));
        q.open();
        EXPECT_EQ(q.fieldCount(), 2);
        if (q.fieldCount() == 2) {
            EXPECT_EQ(q.fields().at(0).name, QStringLiteral("Código"));
            EXPECT_EQ(q.fields().at(1).name, QStringLiteral("Descrição"));
        }
        QList<double> ids;
        for (q.first(); !q.eof(); q.next())
            ids << q.value(0).toNumber();
        return ids;
    }

    // The message of the refusal, empty when the address is accepted.
    QString refusal(double endereco, double especie)
    {
        try {
            EXPECT_TRUE(rules::validarEndereco(db(), endereco, especie));
            return {};
        } catch (const Error& e) {
            return e.message();
        }
    }

private:
    double m_pesagens = 0;
};

// One company's warehouse with chambers that differ in one respect each, and another company's.
TEST_P(AddressTest, DayListOffersCarcassChambersWithRoomThatAreOpen)
{
    almoxarifado(1, 1);
    almoxarifado(2, 1234567);
    const QDate ontem = kDia.addDays(-1), amanha = kDia.addDays(1);
    lote(1, at(kDia, 0));
    lote(2, at(kDia, 8, 30));
    lote(3, at(kDia, 23, 59, 59));
    lote(4, at(ontem, 23, 59, 59));
    lote(5, at(amanha, 0));

    camara(1, QStringLiteral("C"), 5, 90);
    endereco({201, 1});
    camara(2, QStringLiteral("S"), 5, 10);
    endereco({202, 2});
    camara(3, QStringLiteral("X"), 5, 15);
    endereco({203, 3});

    // Full for the day: three records of its addresses, one of them at an inactive address.
    camara(4, QStringLiteral("C"), 3, 40);
    endereco({204, 4});
    endereco({205, 4});
    endereco({.id = 208, .camara = 4, .ativo = 0});
    pesagem(1, 1, 204);
    pesagem(3, 1, 205);
    pesagem(2, 1, 208);

    // One place left: records of other days and half B addresses take none of the day's room.
    camara(5, QStringLiteral("C"), 4, 50);
    endereco({206, 5});
    pesagem(1, 1, 206);
    pesagem(2, 1, 206);
    pesagem(3, 1, 206);
    pesagem(4, 1, 206);
    pesagem(5, 1, 206);
    pesagem(2, 1, 201, 206);

    // Last used the day before yesterday and never released: closed, though empty.
    camara(6, QStringLiteral("C"), 5, 30);
    endereco({209, 6});
    historico(6, at(kDia.addDays(-2), 0), 0);
    // Released after its latest other day (and busy today, which does not matter).
    camara(7, QStringLiteral("C"), 5, 20);
    endereco({210, 7});
    historico(7, at(kDia.addDays(-3), 0), 0);
    historico(7, at(ontem, 0), 1);
    historico(7, at(kDia, 6), 0);
    // Released once, but not after its latest other day.
    camara(8, QStringLiteral("C"), 5, 25);
    endereco({215, 8});
    historico(8, at(kDia.addDays(-2), 0), 1);
    historico(8, at(ontem, 22), Value::null());
    // Used only on the slaughter date, at a time of that day.
    camara(9, QStringLiteral("C"), 5, 70);
    endereco({211, 9});
    historico(9, at(kDia, 6), 0);

    // Released yesterday, but taken again (not released) from midnight of the next day on.
    camara(12, QStringLiteral("C"), 5, 60);
    endereco({216, 12});
    historico(12, at(ontem, 0), 1);
    historico(12, at(amanha, 0), 0);

    camara(10, QStringLiteral("C"), 5, 5, 0);
    endereco({212, 10});
    camara(11, QStringLiteral("C"), 5, 1);
    endereco({.id = 213, .camara = 11, .almoxarifado = 2});
    endereco({214, Value::null()});

    EXPECT_EQ(listed(1, kDia), (QList<double>{202, 210, 206, 211, 201}));
    EXPECT_EQ(listed(1234567, kDia), QList<double>{213});
    // The next day: chamber 4 has room again; chambers 7 and 9 were used on the 10th and not
    // released; chamber 12's use of that day does not count against it. Two addresses of one
    // chamber come in no set order, so compare as sets.
    QList<double> depois = listed(1, amanha);
    std::sort(depois.begin(), depois.end());
    EXPECT_EQ(depois, (QList<double>{201, 202, 204, 205, 206, 216}));
}

TEST_P(AddressTest, DayListIsAStatementOfItsOwn)
{
    const QString sql = rules::enderecosDoDia(db(), 1, kDia);
    EXPECT_TRUE(sql.startsWith(QStringLiteral("SELECT /*PRG# 7415*/"))) << sql.toStdString();
    // Wrapped as the lookup dialog wraps it, with nothing left to bind.
    almoxarifado(1, 1);
    camara(1, QStringLiteral("C"), 5, 1);
    endereco({201, 1});
    Query q(db());
    q.setSql(QStringList{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") T"),
                         QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                         QStringLiteral("ORDER BY \"Descrição\"")});
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("Descrição")).toText(), QStringLiteral("E-201"));
}

TEST_P(AddressTest, DescriptionOnlyForAnAddressOfTheDay)
{
    almoxarifado(1, 1);
    camara(1, QStringLiteral("S"), 5, 1);
    endereco({201, 1});
    camara(2, QStringLiteral("C"), 0, 2);
    endereco({202, 2});
    EXPECT_EQ(rules::descricaoEnderecoDoDia(db(), 1, kDia, 201), QStringLiteral("E-201"));
    EXPECT_EQ(rules::descricaoEnderecoDoDia(db(), 1, kDia, 202), QString()); // no room
    EXPECT_EQ(rules::descricaoEnderecoDoDia(db(), 2, kDia, 201), QString()); // another company
    EXPECT_EQ(rules::descricaoEnderecoDoDia(db(), 1, kDia, 999), QString());
}

TEST_P(AddressTest, FullChecksRefuseWithTheirMessagesInOrder)
{
    almoxarifado(1, 1);
    camara(1, QStringLiteral("C"), 100, 1);
    camara(2, QStringLiteral("S"), 100, 2);
    camara(3, QStringLiteral("X"), 100, 3);
    camara(4, QStringLiteral("C"), 100, 4, 0);
    produto(500, QStringLiteral("P500"), QStringLiteral("Carcaça Boi"));
    produto(600, QStringLiteral("P600"), QStringLiteral("Carcaça Vaca"));
    especie(1, QStringLiteral("Boi"), 500);
    especie(2, QStringLiteral("Vaca"), 600);
    especie(3, QStringLiteral("Novilho"), Value::null());
    especie(4, QStringLiteral("Touro"), 999); // names a product that does not exist
    lote(1, at(kDia, 8));
    motivo(1, QStringLiteral("Avaria"));
    motivo(2, QStringLiteral("Limpeza"));
    motivo(3, QStringLiteral("Outro"));

    endereco({101, 1});
    endereco({102, 2});
    endereco({103, 3});
    endereco({104, Value::null()});
    endereco({105, 4});
    // Blocked: the latest block names the reason; later rows of other types do not count.
    endereco({.id = 106, .camara = 1, .situacao = QStringLiteral("B")});
    bloqueio(106, 1, QStringLiteral("B"), at(kDia.addDays(-5), 9));
    bloqueio(106, 2, QStringLiteral("B"), at(kDia.addDays(-2), 9));
    bloqueio(106, 3, QStringLiteral("D"), at(kDia.addDays(-1), 9));
    // Block history, but the address is no longer blocked.
    endereco({107, 1});
    bloqueio(107, 1, QStringLiteral("B"), at(kDia.addDays(-1), 9));
    endereco({.id = 108, .camara = 1, .ativo = 0});
    endereco({.id = 109, .camara = 1, .tipo = QStringLiteral("U"), .modo = QStringLiteral("P")});
    pesagem(1, 1, 109);
    endereco({.id = 110, .camara = 1, .tipo = QStringLiteral("U"), .alocado = 1});
    pesagem(1, 1, Value::null(), 110);
    endereco({.id = 111, .camara = 1, .tipo = QStringLiteral("U"), .alocado = 1});
    endereco({.id = 112, .camara = 1, .tipo = QStringLiteral("U")});
    // Ten positions, ten weighings: halves A and B, one written off, one without its record.
    endereco({113, 1});
    for (int i = 0; i < 6; ++i)
        pesagem(1, 1, 113);
    for (int i = 0; i < 2; ++i)
        pesagem(1, 1, 101, 113);
    pesagem(1, 1, 113, Value::null(), at(kDia, 12));
    semRegistro(pesagem(1, 1, 113));
    endereco({114, 1});
    for (int i = 0; i < 9; ++i)
        pesagem(1, 1, 114);
    endereco({.id = 115, .camara = 1, .posicoes = Value::null()});
    // One product only: two pieces of P500 in stock, one of them as half B; a P600 piece written
    // off; two P500 pieces without their slaughter records. The message counts the three pieces
    // with a record, whatever their product or stock.
    endereco({.id = 116, .camara = 1, .misturar = 0});
    pesagem(1, 1, 116);
    pesagem(1, 1, Value::null(), 116);
    pesagem(1, 2, 116, Value::null(), at(kDia, 12));
    semRegistro(pesagem(1, 1, 116));
    semRegistro(pesagem(1, 1, 116));
    endereco({.id = 117, .camara = 1, .misturar = Value::null()});
    pesagem(1, 1, 117);
    endereco({.id = 118, .camara = 1, .misturar = 1});
    pesagem(1, 1, 118);
    // Type of chamber is checked before the block, the block before the address row.
    endereco({.id = 119, .camara = 3, .situacao = QStringLiteral("B")});
    bloqueio(119, 1, QStringLiteral("B"), at(kDia, 9));
    endereco({.id = 120, .camara = 1, .ativo = 0, .situacao = QStringLiteral("B")});
    bloqueio(120, 1, QStringLiteral("B"), at(kDia, 9));

    const QString tipoCamara = QStringLiteral(
        "O Endereçamento só pode ser Tipo de Câmara \"Carcaça\" ou \"Carcaça Sequestro\"! Por favor, verifique!");
    const QString naoEncontrado = QStringLiteral("Operação não permitida! Endereço não encontrado ou não disponível!");
    const QString mistura
        = QStringLiteral("Já existem 3 Peças do Produto P500 - Carcaça Boi  endereçadas neste endereço, "
                         "e não é permitido misturar Produtos! Por favor, verifique!");
    const struct {
        double endereco;
        double especie;
        QString message;
    } cases[] = {
        {101, 1, {}},
        {102, 1, {}},
        {103, 1, tipoCamara},
        {104, 1, {}},
        {105, 1, {}}, // the chamber being inactive only keeps it out of the day's list
        {106, 1,
         QStringLiteral("Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"Limpeza\" !")},
        {107, 1, {}},
        {108, 1, naoEncontrado},
        {999, 1, naoEncontrado},
        {109, 1,
         QStringLiteral("Não é permitido endereçar Peças em Endereços configurados para Armazenar Pallets! "
                        "Por favor, verifique!")},
        {110, 1,
         QStringLiteral(
             "Operação não permitida! O Endereço (E-110) é do tipo Único e já existe uma Carcaça endereçada!")},
        {111, 1, QStringLiteral("Operação não permitida! Endereço informado já alocado!")},
        {112, 1, {}},
        {113, 1,
         QStringLiteral("Operação não permitida! O Endereço (E-113) é do tipo Coletivo com Capacidade para 10 Peças, "
                        "e já existem 10 Peças endereçadas!")},
        {114, 1, {}},
        {115, 1,
         QStringLiteral("Operação não permitida! O Endereço (E-115) é do tipo Coletivo com Capacidade para  Peças, "
                        "e já existem 0 Peças endereçadas!")},
        {101, 3, QStringLiteral("Produto não parametrizado na Espécie de Gado 3 - Novilho! Por favor, verifique!")},
        {101, 4, QStringLiteral("Produto não parametrizado na Espécie de Gado 4 - Touro! Por favor, verifique!")},
        {101, 77, {}}, // a species without a row is not checked for its product
        {116, 2, mistura},
        {116, 77, mistura}, // no product at all differs from P500 too
        {116, 1, {}}, // the written-off P600 piece does not count
        {116, 3, QStringLiteral("Produto não parametrizado na Espécie de Gado 3 - Novilho! Por favor, verifique!")},
        {117, 2, {}},
        {118, 2, {}},
        {119, 1, tipoCamara},
        {120, 1, QStringLiteral("Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"Avaria\" !")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.endereco, c.especie), c.message) << "address " << c.endereco << ", species " << c.especie;
}

TEST_P(AddressTest, TheCountEachAddressHoldsFollowsEveryWriteOfTheWeighings)
{
    // The count kept by the database must always equal the count over every weighing ever placed
    // at the address, either half, a weighing with both halves there once.
    const auto diferencas = [&] {
        Query q(db());
        q.setSql(QStringLiteral(
            "SELECT E.ID_ENDERECO_ALMOXARIFADO, COALESCE(Q.QUANTIDADE, 0),"
            "       (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM CP"
            "         WHERE CP.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO"
            "            OR CP.ID_ENDERECO_ALMOXARIFADO_B = E.ID_ENDERECO_ALMOXARIFADO)"
            "  FROM KARVO_MAT.ENDERECO_ALMOXARIFADO E"
            "  LEFT JOIN KARVO_PEC.CONTAGEM_ENDERECO Q ON Q.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO"
            " ORDER BY 1"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            if (q.value(1).toNumber() != q.value(2).toNumber())
                out << QStringLiteral("%1: %2 kept, %3 counted")
                           .arg(q.value(0).toText(), q.value(1).toText(), q.value(2).toText());
        return out.join(QStringLiteral("; "));
    };
    almoxarifado(1, 1);
    camara(1, QStringLiteral("C"), 100, 1);
    produto(500, QStringLiteral("P500"), QStringLiteral("Carcaça Boi"));
    especie(1, QStringLiteral("Boi"), 500);
    lote(1, at(kDia, 8));
    lote(2, at(kDia, 9));
    for (double id : {201, 202, 203})
        endereco({id, 1});
    const struct {
        const char* passo;
        QString sql;
    } passos[] = {
        {"half A",
         QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
                        "ID_ENDERECO_ALMOXARIFADO) VALUES (1, 1, 201)")},
        {"both halves",
         QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
                        "ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B) VALUES (2, 1, 201, 202)")},
        {"one address twice",
         QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
                        "ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B) VALUES (3, 2, 203, 203)")},
        {"half B only",
         QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
                        "ID_ENDERECO_ALMOXARIFADO_B) VALUES (4, 2, 202)")},
        {"no address",
         QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE) VALUES (5, 2)")},
        {"move half A",
         QStringLiteral(
             "UPDATE KARVO_PEC.CARCACA_PESAGEM SET ID_ENDERECO_ALMOXARIFADO = 203 WHERE ID_CARCACA_PESAGEM = 1")},
        {"half B onto half A's address",
         QStringLiteral(
             "UPDATE KARVO_PEC.CARCACA_PESAGEM SET ID_ENDERECO_ALMOXARIFADO_B = 201 WHERE ID_CARCACA_PESAGEM = 2")},
        {"clear half B",
         QStringLiteral(
             "UPDATE KARVO_PEC.CARCACA_PESAGEM SET ID_ENDERECO_ALMOXARIFADO_B = NULL WHERE ID_CARCACA_PESAGEM = 3")},
        {"address to a weighing without one",
         QStringLiteral(
             "UPDATE KARVO_PEC.CARCACA_PESAGEM SET ID_ENDERECO_ALMOXARIFADO = 202 WHERE ID_CARCACA_PESAGEM = 5")},
        {"weights only",
         QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO1 = 120, DATA_BAIXA = ") + sql::now(db().dialect())},
        {"delete one", QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = 2")},
        {"undo a lot's import", QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 2")},
    };
    for (const auto& p : passos) {
        tdb().exec(p.sql);
        EXPECT_EQ(diferencas(), QString()) << p.passo;
    }
    // A write undone with its transaction undoes its count too.
    {
        Transaction t(db());
        tdb().exec(QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
                                  "ID_ENDERECO_ALMOXARIFADO) VALUES (9, 1, 201)"));
    }
    EXPECT_EQ(diferencas(), QString()) << "rolled back";
}

TEST_P(AddressTest, AnUpgradedDatabaseCountsWhatItsAddressesAlreadyHold)
{
    // Weighings written before the database kept the counts: the upgrade counts them.
    almoxarifado(1, 1);
    camara(1, QStringLiteral("C"), 100, 1);
    lote(1, at(kDia, 8));
    for (double id : {301, 302})
        endereco({id, 1});
    pesagem(1, 1, 301);
    pesagem(1, 1, 301, 302);
    pesagem(1, 1, 302, 302);
    pesagem(1, 1, Value::null(), 302);
    tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.CONTAGEM_ENDERECO"));
    tdb().exec(QStringLiteral("DELETE FROM KARVO.SCHEMA_VERSION WHERE VERSAO >= 2"));
    if (isPg()) {
        tdb().exec(QStringLiteral("DROP TABLE KARVO_PEC.CONTAGEM_ENDERECO CASCADE"));
        tdb().exec(QStringLiteral("DROP FUNCTION KARVO_PEC.FN_CONTAGEM_ENDERECO() CASCADE"));
    } else {
        for (const char* t : {"TG_CONTAGEM_ENDERECO_INS", "TG_CONTAGEM_ENDERECO_DEL", "TG_CONTAGEM_ENDERECO_UPD"})
            tdb().exec(QStringLiteral("DROP TRIGGER KARVO_PEC.%1").arg(QLatin1String(t)));
        tdb().exec(QStringLiteral("DROP TABLE KARVO_PEC.CONTAGEM_ENDERECO"));
    }
    // Only the step that brought the counts runs again: the objects of later steps are still there.
    const auto& steps = server::schema::steps();
    server::schema::migrateWith(db(), std::vector<server::schema::Step>(steps.begin(), steps.begin() + 2));
    Query q(db());
    q.setSql(QStringLiteral("SELECT ID_ENDERECO_ALMOXARIFADO, QUANTIDADE FROM KARVO_PEC.CONTAGEM_ENDERECO ORDER BY 1"));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.value(0).toText() + QChar(u'=') + q.value(1).toText();
    EXPECT_EQ(rows, QStringList({QStringLiteral("301=2"), QStringLiteral("302=3")}));
}

KARVO_INSTANTIATE_ENGINES(AddressTest);

} // namespace
