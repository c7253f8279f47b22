/*
 * Grows a freshly seeded demo database into one with a year of finished slaughter behind it, using
 * plain inserts. The demo comes first because its weight classes, chamber 5 and rails 15 and 16
 * are used by what follows; then the cold store is widened and the days are written from the
 * oldest to the newest, one transaction a day. Within a day the chambers and rails go in before
 * the lots, and a lot's purchase, receipt and schedule before its weighings. Ids come from two
 * counters kept across the whole loop, and a last transaction stamps the slaughter records and
 * advances the sequences.
 */
#include "ano_abate.h"

#include "bench_support.h"

#include "db/errors.h"
#include "server/demo.h"
#include "server/schema.h"
#include "server/schema_def.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cmath>

namespace karvo::bench {

namespace {

constexpr int kDias = 365;
constexpr int kPrimeiroDia = 4; // the demo's own chamber history covers the last three days
constexpr int kLotesPorDia = 8;
// Lots 0 to 4 of a day belong to company 1 and lots 5 to 7 to company 2.
constexpr int kLotesEmpresa1 = 5;
constexpr double kCamaraAno = 8; // company 1's chamber for the year's addresses
// Both id counters start here and add one before use, so the first id written is 1000001.
constexpr double kIdBase = 1000000;

// A weight band of one species in one company; de and ate both belong to the band, and id is the
// class it gives.
struct Classe {
    double especie, empresa, de, ate, id;
};

// Rounds to casas decimal places, halves away from zero: 123.456 with 2 places becomes 12345.6,
// then 12346, then 123.46.
double arredonda(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

} // namespace

AnoGerado gerarAnoDeAbate(Database& db, const QDate& hoje)
{
    // Started before the demo is seeded, so the seconds returned include the seeding.
    QElapsedTimer relogio;
    relogio.start();
    server::DemoOptions o;
    o.slaughterDate = hoje;
    server::seedDemo(db, o);

    Bare b(db);
    QVector<Classe> classes;
    for (const auto& r :
         b.rows(QStringLiteral("SELECT ID_ESPECIE_GADO, CODIGO_EMPRESA, PESO_INICIAL, PESO_FINAL, "
                               "ID_CLASSIFICACAO_PESAGEM FROM KARVO_PEC.CLASSIFICACAO_PESAGEM WHERE ATIVO = 1")))
        classes << Classe{r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble(), r[4].toDouble()};
    // The first band that holds the weight wins. A weight outside the bands of its species and
    // company throws and ends the generation, so a change to the weights drawn below must stay
    // within the demo's bands.
    const auto classificar = [&](double especie, double empresa, double peso) {
        for (const Classe& c : std::as_const(classes))
            if (c.especie == especie && c.empresa == empresa && peso >= c.de && peso <= c.ate)
                return c.id;
        throw Error(QStringLiteral("sem classe para %1 kg").arg(peso));
    };

    // The cold store of the year: company 1 fills a chamber of its own, a rail per half and day;
    // company 2 keeps its two rails of the demo, with positions for the year.
    b.begin();
    b.exec(QStringLiteral("INSERT INTO KARVO_MAT.CAMARA (ID_CAMARA, DESCRICAO, TIPO_CAMARA, ATIVO, CAPACIDADE, "
                          "SEQUENCIA_ARMAZENAGEM) VALUES (?, 'CÂMARA 08 - RESFRIAMENTO', 'C', 1, 1000, 6)"),
           {kCamaraAno});
    // Company 2 kills at most 3 lots of 126 heads a day, 378 carcasses, which fits in 500.
    b.exec(QStringLiteral("UPDATE KARVO_MAT.CAMARA SET CAPACIDADE = 500 WHERE ID_CAMARA = 5"));
    // Company 2 hangs the whole year on these two rails, one half of each carcass on each: at most
    // 365 x 3 x 126 = 137,970 positions a rail, below the 200,000 given.
    b.exec(QStringLiteral("UPDATE KARVO_MAT.ENDERECO_ALMOXARIFADO SET NUMERO_POSICOES = 200000 "
                          "WHERE ID_ENDERECO_ALMOXARIFADO IN (15, 16)"));
    b.commit();

    // Sixteen placeholders for twenty-two columns; the others are fixed in the text. The values
    // bound in the weighing loop must keep this order.
    const QString insPesagem = QStringLiteral(
        "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, PESO1, CARCACA2, PESO2, "
        "ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA, ID_QUALIDADE_CARCACA_B, ID_TIPIFICACAO_GADO, "
        "ID_TIPIFICACAO_GADO_B, ID_TIPIFICACAO_CARCACA, ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B, ORIGEM, "
        "MODIFICADO, TARA, NOME_TERMINAL, PERCENTUAL_DESCONTO_PESO, LIBERADO_ENTRADA, DATA_BAIXA) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 1, ?, ?, ?, ?, 'M', 0, ?, 'BALANCA01', ?, 1, ?)");

    // The fixed seed makes each run draw the same heads and weights; only the dates move with
    // hoje. Adding or reordering a draw changes all that follow it.
    QRandomGenerator aleatorio(20240501);
    AnoGerado g;
    // Lots and weighings share this counter, so a lot's weighings take the ids right after its
    // own; the rails have a counter to themselves.
    double id = kIdBase;
    double idEndereco = kIdBase;
    const QVariant nulo;
    // Counts down from 368 to 4, which is 365 days, so that ids grow with the slaughter date.
    for (int dia = kDias + kPrimeiroDia - 1; dia >= kPrimeiroDia; --dia) {
        const QDate data = hoje.addDays(-dia);
        const QVariant inicio = Bare::date(data.startOfDay());
        const QVariant baixa = Bare::date(data.addDays(5).startOfDay().addSecs(10 * 3600));
        // Heads of each lot of the day, known before the day's rails are made.
        int cabecas[kLotesPorDia];
        // Carcasses of company 1 on this day. Each one puts a half on either rail, so this is also
        // the number of positions each rail needs, at most 5 x 126 = 630.
        int doDia1 = 0;
        for (int l = 0; l < kLotesPorDia; ++l) {
            // bounded(47) gives 0 to 46, so a lot has 80 to 126 heads, 103 on average.
            cabecas[l] = 80 + int(aleatorio.bounded(47));
            if (l < kLotesEmpresa1)
                doDia1 += cabecas[l];
        }

        b.begin();
        // Both companies' chambers are entered as released for the day before a weighing is
        // addressed to them.
        for (double camara : {kCamaraAno, 5.0})
            b.exec(QStringLiteral("INSERT INTO KARVO_PEC.HISTORICO_ABERTURA_CAMARA (ID_CAMARA, DATA_ABATE, LIBERADA, "
                                  "DATA_LIBERACAO, USUARIO) VALUES (?, ?, 1, ?, 'ADMIN')"),
                   {camara, inicio, Bare::date(data.startOfDay().addSecs(22 * 3600))});
        // New rails for each day, ids rising by two a day; the ids are whole numbers, so comparing
        // the doubles below to pick A or B is exact.
        const double trilhoA = ++idEndereco, trilhoB = ++idEndereco;
        for (double e : {trilhoA, trilhoB}) {
            const QString nome = QStringLiteral("CÂMARA 08 - %1 BANDA %2")
                                     .arg(data.toString(QStringLiteral("dd/MM/yyyy")), e == trilhoA ? "A" : "B");
            // The search text ends in the address id, as in C081000001, which keeps it distinct
            // from one rail to the next.
            b.exec(QStringLiteral(
                       "INSERT INTO KARVO_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, DESCRICAO, BUSCA, "
                       "CODIGO_ALMOXARIFADO, ID_CAMARA, TIPO_ENDERECO, NUMERO_POSICOES, ALOCADO, "
                       "MODO_ARMAZENAGEM, ATIVO, SITUACAO) VALUES (?, ?, ?, 10, ?, 'C', ?, 0, 'C', 1, 'L')"),
                   {e, nome, QStringLiteral("C08%1").arg(qint64(e)), kCamaraAno, doDia1});
        }

        for (int l = 0; l < kLotesPorDia; ++l) {
            const bool empresa1 = l < kLotesEmpresa1;
            const double empresa = empresa1 ? 1 : 2;
            // One id serves the order, the receipt, its item and the lot, so the rows refer to
            // each other without any lookup.
            const double lote = ++id;
            // Company 1's lots take species 1, 2, 3, 1, 2; company 2's lots 5, 6 and 7 take 3, 5,
            // 3.
            const double especie = empresa1 ? (l % 3 == 0 ? 1 : l % 3 == 1 ? 2 : 3) : (l % 2 == 0 ? 5 : 3);
            // Rotates through owners 101 to 106: day 368 with lot 0 gives 368 % 6 = 2, owner 103.
            const QVariant entidade = 101 + (dia + l) % 6;
            const int n = cabecas[l];
            b.exec(QStringLiteral(
                       "INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, "
                       "ID_ENTIDADE_PROPRIETARIO, ID_LINHA_PRODUCAO, DATA, PRECO_KG) VALUES (?, ?, ?, ?, ?, 21.3)"),
                   {lote, empresa, entidade, empresa, Bare::date(data.addDays(-10).startOfDay())});
            b.exec(QStringLiteral("INSERT INTO KARVO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
                                  "ID_ENTIDADE_PROPRIETARIO, DATA) VALUES (?, ?, ?, ?)"),
                   {lote, lote, entidade, Bare::date(data.addDays(-1).startOfDay().addSecs(16 * 3600))});
            b.exec(QStringLiteral("INSERT INTO KARVO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, "
                                  "ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO, QUANTIDADE) VALUES (?, ?, ?, ?)"),
                   {lote, lote, especie, n});
            // The lot is written already closed: started at 7:00, ended at 17:00 and closed at
            // 18:00 of its day.
            b.exec(QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                                  "SEQUENCIA, DATA, DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO, PESAGENS_IMPORTADAS, "
                                  "DATA_INICIO, DATA_FIM, QTDE_MORTOS_VIAGEM, QTDE_MORTOS_SEQUESTRO) "
                                  "VALUES (?, ?, 1, ?, ?, ?, 'ADMIN', 0, ?, ?, 0, 0)"),
                   {lote, lote, l + 1, inicio, Bare::date(data.startOfDay().addSecs(18 * 3600)),
                    Bare::date(data.startOfDay().addSecs(7 * 3600)), Bare::date(data.startOfDay().addSecs(17 * 3600))});
            b.exec(QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, "
                                  "ID_CURRAL, QUANTIDADE, QUANTIDADE_MORTO) VALUES (?, ?, ?, ?, 0)"),
                   {lote, lote, l + 1, n});

            double pesoLote = 0;
            for (int i = 1; i <= n; ++i) {
                // The first half weighs from 95 to 165 kg and the second stays within 2 kg of it,
                // so the total lies between about 188 and 332 kg.
                const double peso1 = arredonda(95 + aleatorio.bounded(70.0), 2);
                const double peso2 = arredonda(peso1 - 2 + aleatorio.bounded(4.0), 2);
                const double total = peso1 + peso2;
                pesoLote += total;
                // Company 1 classifies the weight less its default discount, company 2 the weight.
                const double pesoClasse = arredonda(empresa1 ? total - 2.0 * total / 100.0 : total, 2);
                // The halves are numbered in pairs within the lot: animal 3 gets 5 and 6. Company
                // 1 gets the day's rails, a tare and a discount; company 2 gets the fixed rails
                // and a quality and typification for the second half, and leaves tare and discount
                // null.
                b.exec(insPesagem,
                       {++id, lote, 2 * i - 1, peso1, 2 * i, peso2, especie, classificar(especie, empresa, pesoClasse),
                        empresa1 ? nulo : QVariant(1), empresa1 ? nulo : QVariant(1), 1 + i % 2,
                        empresa1 ? trilhoA : 15.0, empresa1 ? trilhoB : 16.0, empresa1 ? QVariant(1.5) : nulo,
                        empresa1 ? QVariant(2) : nulo, baixa});
            }
            // Removes the binary error gathered by the sum before the weight is stored and priced:
            // 26000.5 kg at 21.3 is worth 553810.65.
            pesoLote = arredonda(pesoLote, 3);
            b.exec(
                QStringLiteral("INSERT INTO KARVO_PEC.PRECO_LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, QTDE_CABECAS, "
                               "PESO_TOTAL, PRECO_KG, VALOR_TOTAL, DATA) VALUES (?, ?, ?, ?, 21.3, ?, ?)"),
                {lote, empresa, n, pesoLote, arredonda(pesoLote * 21.3, 2),
                 Bare::date(data.startOfDay().addSecs(18 * 3600))});
            ++g.lotes;
            g.pesagens += n;
        }
        b.commit();
    }

    // The records the database made with each weighing get the weighing times the screen stamps.
    b.begin();
    // The condition leaves alone the records that already carry a time for the first half.
    b.exec(QStringLiteral("UPDATE KARVO_PEC.REGISTRO_ABATE SET DATA_PESAGEM_BANDA_A = DATA_ABATE, "
                          "DATA_PESAGEM_BANDA_B = DATA_ABATE WHERE DATA_PESAGEM_BANDA_A IS NULL"));
    // The rows above carry ids counted here and not drawn from the sequences, so the sequences are
    // advanced before anything else inserts.
    server::schema::advanceSequences(db, server::schema::definition());
    b.commit();
    // Not analysed afterwards: a site's database keeps the figures the demo (or its installation)
    // made while it was tiny, and grows a year past them.
    g.segundos = relogio.elapsed() / 1000.0;
    return g;
}

} // namespace karvo::bench
