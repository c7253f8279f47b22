// The lot's slaughter report figures and the half-carcass labels' barcode data, read from real
// weighings on both engines: totals, arrobas, the weight classes with their empty ones, the
// groups per gender and destination, a lot without weighings, and the GS1 element string.

#include "db/errors.h"
#include "db/query.h"
#include "rules/etiqueta_meia_carcaca.h"
#include "rules/romaneio_abate.h"
#include "testdb.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace karvo;
using namespace karvo::rules;
using karvo::test::EngineTest;

namespace {

// Demo lot 1003 of company 1 (25 heads scheduled, no weighings yet); the demo's class ids of
// company 1 for BOI are 1..4 (up to 150, 300, 450, 600 kg) and for VACA 8..11.
constexpr double kLote = 1003;

// Filled by position in the tests: {1, 120.00, 121.00, 2, 1, 1} is species 1, halves of 120 and
// 121 kg, class 2, destination 1 and address 1.
struct Pesagem {
    int especie;
    double peso1, peso2;
    int classe;
    int destino; // 1 MERCADO INTERNO, 2 EXPORTAÇÃO
    // 0 stands for no address and is stored as NULL.
    int endereco;
};

class RomaneioTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        test::seedDemoSession(db());
    }

    // Inserts the weighings directly, without going through the weighing rules, so class and
    // destination are whatever the test says. The numbering starts again at each call, so a second
    // call in the same test would reuse the ids from 9001 on.
    void pesar(const QVector<Pesagem>& pesagens, double lote = kLote)
    {
        int n = 0;
        for (const Pesagem& p : pesagens) {
            ++n;
            Query q(db());
            q.setSql(QStringLiteral(
                "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, PESO1, CARCACA2, "
                "PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, "
                "ID_TIPIFICACAO_CARCACA, ID_ENDERECO_ALMOXARIFADO, ORIGEM) "
                "VALUES (:ID, :LOTE, :C1, :P1, :C2, :P2, :ESP, :CL, 1, :DEST, 1, :END, 'M')"));
            // The n-th weighing gets id 9000 + n and the half numbers 2n - 1 and 2n. The second
            // one is therefore 9002 with halves 3 and 4, which the label test relies on.
            q.bindNumber(QStringLiteral("ID"), 9000 + n);
            q.bindNumber(QStringLiteral("LOTE"), lote);
            q.bindNumber(QStringLiteral("C1"), 2 * n - 1);
            q.bindNumber(QStringLiteral("P1"), p.peso1);
            q.bindNumber(QStringLiteral("C2"), 2 * n);
            q.bindNumber(QStringLiteral("P2"), p.peso2);
            q.bindNumber(QStringLiteral("ESP"), p.especie);
            q.bindNumber(QStringLiteral("CL"), p.classe);
            q.bindNumber(QStringLiteral("DEST"), p.destino);
            // The placeholder is part of the SQL in either case, so a missing address has to be
            // bound as a typed null and not left out.
            if (p.endereco > 0)
                q.bindNumber(QStringLiteral("END"), p.endereco);
            else
                q.bindNull(QStringLiteral("END"), karvo::ParamType::Number);
            q.execSql();
        }
    }

    // Returns a pointer into the caller's vector, or nullptr when no group has that description.
    // It is valid only as long as that vector lives unchanged, so the vector must not be a
    // temporary.
    const GrupoRomaneio* grupo(const QVector<GrupoRomaneio>& gs, const QString& descricao)
    {
        for (const GrupoRomaneio& g : gs)
            if (g.descricao == descricao)
                return &g;
        return nullptr;
    }
};

TEST_P(RomaneioTest, TotalsArrobasAndGroupsComeFromTheWeighingsWithEmptyClassesKept)
{
    // The animals weigh 241, 280, 195 and 120 kg, 836 kg together. That makes a mean of 209 kg per
    // animal and 104.5 kg per half.
    const QVector<Pesagem> pesagens = {{1, 120.00, 121.00, 2, 1, 1},
                                       {1, 140.50, 139.50, 2, 2, 1},
                                       {2, 100.00, 95.00, 9, 1, 1},
                                       {1, 60.25, 59.75, 1, 1, 2}};
    pesar(pesagens);
    const RomaneioAbate r = RomaneioAbate::ler(db(), kLote);

    double total = 0;
    for (const Pesagem& p : pesagens)
        total += p.peso1 + p.peso2;
    // Fatal on a mismatch, because the first() calls below need at least one animal.
    ASSERT_EQ(r.pesadas(), pesagens.size());
    EXPECT_DOUBLE_EQ(r.pesoTotal(), total);
    EXPECT_DOUBLE_EQ(r.arrobasTotal(), total / 15.0);
    EXPECT_DOUBLE_EQ(r.pesoMedio(), total / pesagens.size());
    EXPECT_DOUBLE_EQ(r.arrobasMedia(), total / pesagens.size() / 15.0);
    EXPECT_DOUBLE_EQ(r.pesoMedioMeia(), total / (2 * pesagens.size()));
    // Comes from the heads scheduled for the lot, not from the four weighings inserted here.
    EXPECT_EQ(r.recebidas, 25);
    EXPECT_FALSE(r.encerrado);
    EXPECT_EQ(r.animais.first().genero, QStringLiteral("BOI"));
    EXPECT_EQ(r.animais.first().endereco.isEmpty(), false);

    // Every active class of the company for BOI and VACA, in weight order, the empty ones at 0.
    ASSERT_EQ(r.porClasse.size(), 8);
    struct Esperado {
        const char* classe;
        int cabecas;
        double peso;
    };
    // Heads are whole animals and the weight is both halves together: the second BOI class has 2
    // heads and 241 + 280 = 521 kg.
    const Esperado esperados[] = {
        {"BOI - ATÉ 150 KG", 1, 120.0},     {"BOI - 150,01 A 300 KG", 2, 521.0}, {"BOI - 300,01 A 450 KG", 0, 0.0},
        {"BOI - 450,01 A 600 KG", 0, 0.0},  {"VACA - ATÉ 150 KG", 0, 0.0},       {"VACA - 150,01 A 300 KG", 1, 195.0},
        {"VACA - 300,01 A 450 KG", 0, 0.0}, {"VACA - 450,01 A 600 KG", 0, 0.0},
    };
    // The fixed bound is covered by the fatal size check above; fewer rows would otherwise be read
    // past their end.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(esperados[i].classe);
        EXPECT_EQ(r.porClasse[i].descricao, QString::fromUtf8(esperados[i].classe));
        EXPECT_EQ(r.porClasse[i].cabecas, esperados[i].cabecas);
        EXPECT_DOUBLE_EQ(r.porClasse[i].peso, esperados[i].peso);
        // An empty class has to give a mean of 0 and not divide by its 0 heads; the 521 kg class
        // gives 521 / 2 = 260.5.
        EXPECT_DOUBLE_EQ(r.porClasse[i].media(), esperados[i].cabecas ? esperados[i].peso / esperados[i].cabecas : 0.0);
    }

    const GrupoRomaneio* boi = grupo(r.porGenero, QStringLiteral("BOI"));
    const GrupoRomaneio* vaca = grupo(r.porGenero, QStringLiteral("VACA"));
    // Fatal, since both pointers are dereferenced below and grupo gives nullptr for a missing
    // group.
    ASSERT_TRUE(boi && vaca);
    EXPECT_EQ(boi->cabecas, 3);
    // Gender groups run across the weight classes: 241 + 280 from one class and 120 from another.
    EXPECT_DOUBLE_EQ(boi->peso, 641.0);
    EXPECT_EQ(vaca->cabecas, 1);
    const GrupoRomaneio* exportacao = grupo(r.porDestino, QStringLiteral("EXPORTAÇÃO"));
    ASSERT_TRUE(exportacao);
    EXPECT_EQ(exportacao->cabecas, 1);
    // Only the second weighing has destination 2, so the group holds its 140.50 + 139.50 kg.
    EXPECT_DOUBLE_EQ(exportacao->peso, 280.0);
    EXPECT_DOUBLE_EQ(exportacao->arrobas(), 280.0 / 15.0);
}

TEST_P(RomaneioTest, ALotWithoutWeighingsHasItsHeaderAndZerosNotADivisionByZero)
{
    const RomaneioAbate r = RomaneioAbate::ler(db(), kLote);
    EXPECT_EQ(r.pesadas(), 0);
    EXPECT_EQ(r.pesoTotal(), 0.0);
    // A division of 0 by 0 would give NaN, which is unequal to everything, so comparing with 0.0
    // catches it.
    EXPECT_EQ(r.pesoMedio(), 0.0);
    EXPECT_EQ(r.pesoMedioMeia(), 0.0);
    // Without weighings there are no class rows at all, unlike the test above, where the empty
    // classes of BOI and VACA are listed with zeros.
    EXPECT_TRUE(r.porClasse.isEmpty());
    EXPECT_EQ(r.recebidas, 25);
    EXPECT_EQ(r.codigoEmpresa, 1.0);
    EXPECT_FALSE(r.pecuarista.isEmpty());
    EXPECT_TRUE(etiquetasDoLote(r).isEmpty());
}

TEST_P(RomaneioTest, TheClosedLotCarriesItsTimesAndIsFoundByCompanyDateAndNumber)
{
    // Demo lot 1005: closed two days ago, weighed from 07:00 to 09:30, six animals.
    const QDate dia = QDate::currentDate().addDays(-2);
    const double id = RomaneioAbate::localizarLote(db(), 1, dia, 1005);
    EXPECT_EQ(id, 1005.0);
    const RomaneioAbate r = RomaneioAbate::ler(db(), id);
    EXPECT_TRUE(r.encerrado);
    EXPECT_EQ(r.inicio, QDateTime(dia, QTime(7, 0)));
    EXPECT_EQ(r.fim, QDateTime(dia, QTime(9, 30)));
    EXPECT_EQ(r.pesadas(), 6);

    // Each tuple departs from the search that succeeded in one value only: the company, the date
    // or the lot number. All three criteria therefore have to count in the search.
    for (const auto& [empresa, data, lote] :
         {std::tuple{2.0, dia, 1005.0}, std::tuple{1.0, dia.addDays(1), 1005.0}, std::tuple{1.0, dia, 1003.0}}) {
        try {
            RomaneioAbate::localizarLote(db(), empresa, data, lote);
            // ADD_FAILURE is not fatal, so the remaining combinations are still tried.
            ADD_FAILURE() << "found a lot that is not there";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Lote não encontrado"));
        }
    }
    // Reading an unknown id throws; it does not return an empty report that could pass for a lot
    // without weighings.
    EXPECT_THROW(RomaneioAbate::ler(db(), 424242), Error);
}

TEST_P(RomaneioTest, LabelsOfTheLotAreTwoPerAnimalWithTheirHalfsAddress)
{
    // The second animal has a half B of 0 kg and no address, which sets up the missing address and
    // the missing barcode checked below.
    pesar({{1, 120.00, 121.00, 2, 1, 1}, {1, 140.50, 0.0, 2, 2, 0}});
    const RomaneioAbate r = RomaneioAbate::ler(db(), kLote);
    const QVector<EtiquetaMeiaCarcaca> todas = etiquetasDoLote(r);
    // Labels come as A then B for each animal, so indexes 2 and 3 are the halves of weighing 9002.
    // The half of 0 kg still has its entry in the list; it is only refused when its barcode is
    // built.
    ASSERT_EQ(todas.size(), 4);
    EXPECT_EQ(todas[0].lado, QChar(u'A'));
    EXPECT_EQ(todas[1].lado, QChar(u'B'));
    EXPECT_EQ(todas[1].numero, 2.0);
    EXPECT_EQ(todas[1].peso, 121.0);
    EXPECT_FALSE(todas[1].endereco.isEmpty()); // half B without its own address is at A's
    EXPECT_TRUE(todas[2].endereco.isEmpty()); // no address at all: the label says so
    EXPECT_TRUE(linhasEtiqueta(todas[2]).join(QChar(u'\n')).contains(QStringLiteral("(sem endereço)")));
    // A half of 0 kg has no barcode: a clear message, nothing printed for it.
    try {
        elementoGs1(todas[3]);
        ADD_FAILURE() << "a half without weight got a barcode";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("sem peso"))) << e.message().toStdString();
    }
    // The list selects by weighing id. The half keeps its number within the lot, 2 * 2 - 1 = 3,
    // and is not renumbered from 1.
    const QVector<EtiquetaMeiaCarcaca> uma = etiquetasDoLote(r, {9002});
    ASSERT_EQ(uma.size(), 2);
    EXPECT_EQ(uma[0].numero, 3.0);
}

KARVO_INSTANTIATE_ENGINES(RomaneioTest);

// ---- the barcode's element string (no database) ----

TEST(EtiquetaGs1, CheckDigitFollowsTheModulo10Rule)
{
    // Known GS1 check digits (GTIN-13 and SSCC bodies).
    struct Caso {
        const char* corpo;
        int digito;
    };
    // The weights 3 and 1 alternate from the right, so bodies of 12 and 17 digits follow the same
    // rule. "1" gives 1 * 3 = 3 and the digit 7 that completes the ten; "0" gives a sum that is
    // already a multiple of ten and has to yield 0, not 10.
    const Caso casos[] = {{"629104150021", 3}, {"400638133393", 1}, {"00614141123456789", 0}, {"0", 0}, {"1", 7}};
    for (const Caso& c : casos)
        EXPECT_EQ(digitoVerificadorGs1(QString::fromLatin1(c.corpo)), c.digito) << c.corpo;
    // A character that is not a digit is refused and not counted as some value.
    EXPECT_THROW(digitoVerificadorGs1(QStringLiteral("12a4")), Error);
}

TEST(EtiquetaGs1, ElementStringCarriesDateWeightWithTwoDecimalsAndTheCheckedSerial)
{
    EtiquetaMeiaCarcaca e;
    e.codigoEmpresa = 1;
    e.lote = 3;
    e.dataAbate = QDate(2026, 3, 9);
    e.lado = QChar(u'B');
    struct Caso {
        double peso;
        double numero;
        const char* esperado;
    };
    // 121 kg becomes 12100 hundredths, padded to 012100. The serial 0010003000020 is company 001,
    // lot 0003, half 00002 and check digit 0, since 2 * 3 + 3 + 1 = 10. The side B does not appear
    // in it: the half number alone tells the two halves apart.
    const Caso casos[] = {
        {121.0, 2, "(11)260309(3102)012100(21)0010003000020"},
        {98.755, 17, "(11)260309(3102)009876(21)0010003000174"}, // rounded to the hundredth
        {1000.5, 40, "(11)260309(3102)100050(21)0010003000402"}, // over 999,99 kg still fits six digits
        {9999.99, 99999, "(11)260309(3102)999999(21)0010003999997"},
    };
    for (const Caso& c : casos) {
        e.peso = c.peso;
        e.numero = c.numero;
        const QString s = elementoGs1(e);
        EXPECT_EQ(s, QString::fromLatin1(c.esperado)) << c.peso;
        // The serial's last digit checks the rest of it.
        const QString serial = s.mid(s.indexOf(QStringLiteral("(21)")) + 4);
        EXPECT_EQ(serial.right(1).toInt(), digitoVerificadorGs1(serial.chopped(1))) << serial.toStdString();
    }
}

TEST(EtiquetaGs1, WhatDoesNotFitTheBarcodeIsRefusedWithAMessage)
{
    // Everything in the base is acceptable, so a refusal can only come from the one field a case
    // changes.
    EtiquetaMeiaCarcaca base;
    base.codigoEmpresa = 1;
    base.lote = 3;
    base.numero = 5;
    base.peso = 120;
    base.dataAbate = QDate(2026, 3, 9);
    struct Caso {
        const char* nome;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*muda)(EtiquetaMeiaCarcaca&);
        const char* trecho;
    };
    // The upper limits are the first values that need one digit too many: 10000 kg is 1000000
    // hundredths, seven digits for a field of six, company 1000 has four digits for three, and
    // half 100000 has six for five.
    const Caso casos[] = {
        {"zero weight", [](EtiquetaMeiaCarcaca& e) { e.peso = 0; }, "sem peso"},
        {"negative weight", [](EtiquetaMeiaCarcaca& e) { e.peso = -3; }, "sem peso"},
        {"weight over 9.999,99", [](EtiquetaMeiaCarcaca& e) { e.peso = 10000; }, "não cabe"},
        {"company over 999", [](EtiquetaMeiaCarcaca& e) { e.codigoEmpresa = 1000; }, "Empresa"},
        {"half number over 99999", [](EtiquetaMeiaCarcaca& e) { e.numero = 100000; }, "Carcaça"},
        {"no date", [](EtiquetaMeiaCarcaca& e) { e.dataAbate = QDate(); }, "data"},
    };
    for (const Caso& c : casos) {
        // Works on a copy, so the change of one case does not reach the next.
        EtiquetaMeiaCarcaca e = base;
        c.muda(e);
        try {
            elementoGs1(e);
            ADD_FAILURE() << c.nome << ": accepted";
        } catch (const Error& err) {
            // Only a fragment of the message is compared, enough to show that the refusal names
            // the right field.
            EXPECT_TRUE(err.message().contains(QString::fromUtf8(c.trecho)))
                << c.nome << ": " << err.message().toStdString();
        }
    }
}

} // namespace
