// Cold weighing without a window: what scanners type for a half's label read back (each form, each
// refusal), the half found by its label on both engines (a year of lots with the same numbers
// every day included), the refusals of a label that may not be weighed cold, the cold weight's
// misread limits, its writing with the earlier readings kept, and the shrink figures of a lot and
// of a period computed from the data.

#include "db/errors.h"
#include "db/query.h"
#include "rules/etiqueta_meia_carcaca.h"
#include "rules/pesagem_fria.h"
#include "rules/romaneio_abate.h"
#include "server/routines.h"
#include "testdb.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>

using namespace karvo;
using namespace karvo::rules;
using Motivo = EtiquetaRecusada::Motivo;

namespace {

// The label as it is printed: the bracketed element string of the label module.
QString etiqueta(double empresa, const QDate& dia, double lote, double numero, double peso)
{
    // The element string carries the date, the weight and a serial: company in three digits, lot
    // in four, half in five, then a check digit. Company 1, lot 7, half 123 give 001 0007 00123
    // and the digit 8.
    EtiquetaMeiaCarcaca e;
    e.codigoEmpresa = empresa;
    e.dataAbate = dia;
    e.lote = lote;
    e.numero = numero;
    // The side is not part of the string, so a fixed A serves for halves of side B too; the lookup
    // takes the side from the database.
    e.lado = QChar(u'A');
    e.peso = peso;
    return elementoGs1(e);
}

// Gives the reason of the refusal, or nullopt when f ran to its end. As nullopt equals no Motivo,
// a label wrongly accepted fails the comparison in the caller. An exception of another type goes
// through and fails the test.
std::optional<Motivo> recusa(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EtiquetaRecusada& e) {
        return e.motivo();
    }
    return std::nullopt;
}

// ---- what a scanner types ----

TEST(LeituraEtiqueta, EveryFormAScannerSendsReadsTheSameLabel)
{
    // A fixed day, not one relative to today, because the strings below spell it out as 261201.
    const QDate dia(2026, 12, 1);
    const QString impressa = etiqueta(1, dia, 7, 123, 245.5);
    // Ties the strings written by hand below to what the label module prints: if the printed form
    // changes, the test stops here instead of checking forms that no label has.
    ASSERT_EQ(impressa, QStringLiteral("(11)261201(3102)024550(21)0010007001238"));
    // The group separator (0x1D) is how a scanner transmits the FNC1 that ends a field of variable
    // length. The date (11) and the weight (3102) have fixed lengths and need none; the serial
    // (21) needs one whenever another field follows it.
    const QString gs(QChar(u'\x1d'));
    const struct {
        const char* why;
        QString texto;
    } cases[] = {
        {"bracketed, as printed", impressa},
        {"bracketed with blanks and the scanner's Enter",
         QStringLiteral(" (11) 261201 (3102) 024550 (21) 0010007001238\r\n")},
        {"bracketed, serial first", QStringLiteral("(21)0010007001238(11)261201(3102)024550")},
        {"element string, fixed fields first", QStringLiteral("112612013102024550210010007001238")},
        {"element string with a leading FNC1", gs + QStringLiteral("112612013102024550210010007001238")},
        {"symbology identifier", QStringLiteral("]C1112612013102024550210010007001238")},
        {"serial first, ended by the group separator",
         QStringLiteral("210010007001238") + gs + QStringLiteral("112612013102024550")},
        {"weight, serial, date", QStringLiteral("]C13102024550210010007001238") + gs + QStringLiteral("11261201")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh object for each case, so that no field keeps the value read from the previous
        // form.
        LeituraEtiqueta e;
        ASSERT_NO_THROW(e = lerEtiqueta(c.texto)) << qPrintable(c.texto);
        EXPECT_EQ(e.dataAbate, dia);
        // The last digit of 3102 gives the number of decimals: 024550 is 245.50 kg.
        EXPECT_DOUBLE_EQ(e.peso, 245.5);
        EXPECT_EQ(e.serial, QStringLiteral("0010007001238"));
        EXPECT_EQ(e.codigoEmpresa, 1);
        EXPECT_EQ(e.lote, 7);
        EXPECT_EQ(e.numero, 123);
    }
}

TEST(LeituraEtiqueta, WhatIsNotAReadableLabelIsRefused)
{
    const QString gs(QChar(u'\x1d'));
    // Ilegivel covers whatever cannot be split into exactly one date, one weight and one serial of
    // 13 digits. DigitoVerificador is kept for a label of the right form whose digits disagree.
    // Without the separator, a serial that comes first swallows the date and weight after it, so
    // that case is Ilegivel and not a wrong digit.
    const struct {
        const char* why;
        QString texto;
        Motivo motivo;
    } cases[] = {
        {"nothing", QStringLiteral("  \r\n"), Motivo::Ilegivel},
        {"the prefix alone", QStringLiteral("]C1"), Motivo::Ilegivel},
        {"a product code", QStringLiteral("7891234567895"), Motivo::Ilegivel},
        {"no serial", QStringLiteral("(11)261201(3102)024550"), Motivo::Ilegivel},
        {"no weight", QStringLiteral("(11)261201(21)0010007001238"), Motivo::Ilegivel},
        {"a field twice", QStringLiteral("(11)261201(11)261201(3102)024550(21)0010007001238"), Motivo::Ilegivel},
        {"another identifier", QStringLiteral("(01)07891234567895(3102)024550(21)0010007001238"), Motivo::Ilegivel},
        {"text before the first bracket", QStringLiteral("x(11)261201(3102)024550(21)0010007001238"), Motivo::Ilegivel},
        {"a serial of another length", QStringLiteral("(11)261201(3102)024550(21)001000700123"), Motivo::Ilegivel},
        {"letters in the serial", QStringLiteral("(11)261201(3102)024550(21)00100070012A8"), Motivo::Ilegivel},
        {"a weight cut short", QStringLiteral("(11)261201(3102)02455(21)0010007001238"), Motivo::Ilegivel},
        {"no such day", QStringLiteral("(11)261301(3102)024550(21)0010007001238"), Motivo::Ilegivel},
        {"serial first without the separator", QStringLiteral("210010007001238112612013102024550"), Motivo::Ilegivel},
        {"cut short by the scanner", QStringLiteral("1126120131020245502100100070"), Motivo::Ilegivel},
        {"wrong check digit", QStringLiteral("(11)261201(3102)024550(21)0010007001239"), Motivo::DigitoVerificador},
        {"two digits swapped", QStringLiteral("(11)261201(3102)024550(21)0010070001238"), Motivo::DigitoVerificador},
        {"wrong check digit, element string", gs + QStringLiteral("112612013102024550210010007001230"),
         Motivo::DigitoVerificador},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(recusa([&] { lerEtiqueta(c.texto); }), c.motivo) << qPrintable(c.texto);
    }
}

// ---- the cold weight's limits ----

TEST(AvaliacaoPesoFrio, AWeightOutsideTheShrinkOfChillingIsAskedAbout)
{
    using R = AvaliacaoPesoFrio;
    // The band accepted without a question runs from 90 % of the hot weight up to the hot weight
    // itself, both ends included: for 200.00 that is 180.00 to 200.00, and 179.99 is asked about.
    // Zero, negative and 0.004 are not weights at all and are refused, with no chance to confirm
    // them.
    const struct {
        double quente, frio;
        R::Resultado resultado;
    } cases[] = {
        {245.50, 240.00, R::Aceito},    {245.50, 245.50, R::Aceito}, // no shrink at all
        {200.00, 180.00, R::Aceito}, // exactly 10 % below
        {200.00, 179.99, R::Confirmar}, {245.50, 245.51, R::Confirmar}, // above the hot weight
        {245.50, 24.55, R::Confirmar}, // a digit lost
        {245.50, 0, R::Recusado},       {245.50, 0.004, R::Recusado},   {245.50, -3, R::Recusado},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.quente) + " -> " + std::to_string(c.frio));
        const AvaliacaoPesoFrio a = avaliarPesoFrio(c.quente, c.frio);
        EXPECT_EQ(a.resultado, c.resultado);
        // Both a question and a refusal must carry a text for the operator; an accepted weight
        // carries none.
        EXPECT_EQ(a.mensagem.isEmpty(), c.resultado == R::Aceito);
    }
}

// ---- on the database ----

// Demo lot 1005 of company 1, slaughtered two days ago, is closed: lot number of the day 1, six
// animals with halves 1 to 12. Lot 1002 (today, number 2) is open.
constexpr double kLoteFechado = 1005, kLoteAberto = 1002;

// The helpers build on one another: rotulo makes the label of a half of the closed lot, achar
// reads it and finds the half, pesar writes a cold weight on what achar found. The expected ids
// come from idDaMeia, which asks the tables directly and so does not depend on the lookup under
// test.
class PesagemFriaTest : public test::DemoSessionTest {
protected:
    QDate diaFechado() const { return QDate::currentDate().addDays(-2); }
    // The label holds the lot's number of the day (1), not its id (1005); only together with the
    // date does it point to one lot.
    QString rotulo(double numero, double peso, double empresa = 1)
    {
        return etiqueta(empresa, diaFechado(), 1, numero, peso);
    }
    // A refusal may come from either step, the reading or the search. Here empresa is the company
    // that is weighing, which need not be the one printed on the label.
    MeiaCarcacaFria achar(const QString& texto, double empresa = 1)
    {
        return localizarMeiaFria(db(), lerEtiqueta(texto), empresa);
    }
    // One row holds both halves of an animal, so the number is looked for in both columns; arg()
    // replaces both occurrences of %2 at once.
    double idDaMeia(double lote, double numero)
    {
        return tdb()
            .scalar(QStringLiteral("SELECT ID_CARCACA_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = %1 "
                                   "AND (CARCACA1 = %2 OR CARCACA2 = %2)")
                        .arg(lote)
                        .arg(numero))
            .toNumberOr(0);
    }
    // Counts readings, not halves: one that a later weighing replaced still has its row.
    double contar(const QString& where = QStringLiteral("1 = 1"))
    {
        return tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.PESAGEM_FRIA WHERE ") + where).toNumberOr(0);
    }
    // quente must be the hot weight stored for the half, since a label with another weight is
    // refused before anything is written.
    void pesar(double numero, double quente, double frio)
    {
        gravarPesoFrio(db(), achar(rotulo(numero, quente)), frio, OrigemPeso::Digitado, {}, QStringLiteral("CAMARA1"));
    }
};

TEST_P(PesagemFriaTest, TheLabelFindsItsHalfAndItsSide)
{
    // In the demo, odd numbers are side A and even ones side B. Every label here was built with
    // side A, so halves 4 and 12 coming back as B shows that the side was taken from the row.
    const struct {
        double numero, peso;
        QChar lado;
    } cases[] = {{1, 128.40, u'A'}, {4, 139.80, u'B'}, {11, 133.00, u'A'}, {12, 134.60, u'B'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numero);
        const MeiaCarcacaFria m = achar(rotulo(c.numero, c.peso));
        EXPECT_EQ(m.idCarcacaPesagem, idDaMeia(kLoteFechado, c.numero));
        EXPECT_EQ(m.idLoteAbate, kLoteFechado);
        EXPECT_EQ(m.lado, c.lado);
        EXPECT_EQ(m.numero, c.numero);
        EXPECT_DOUBLE_EQ(m.pesoQuente, c.peso);
        EXPECT_FALSE(m.pesoFrioAnterior.has_value());
    }
}

TEST_P(PesagemFriaTest, ALabelThatMayNotBeWeighedColdIsRefusedAndNothingIsWritten)
{
    const QDate hoje = QDate::currentDate();
    // The label's weight is compared with the stored one as well: 140.25 against 140.20 is already
    // another weight. Each case has a single thing wrong, so the reason expected does not depend
    // on the order of the checks.
    const struct {
        const char* why;
        QString texto;
        const char* change;
        Motivo motivo;
    } cases[] = {
        {"a label of company 2", rotulo(3, 140.20, 2), "", Motivo::OutraEmpresa},
        {"a half that is not in the lot", rotulo(13, 140.20), "", Motivo::MeiaInexistente},
        {"the lot's number on another day", etiqueta(1, diaFechado().addDays(-1), 1, 3, 140.20), "",
         Motivo::MeiaInexistente},
        {"a half deleted after printing", rotulo(3, 140.20),
         "DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1005 AND CARCACA1 = 3", Motivo::MeiaInexistente},
        {"a lot still open", etiqueta(1, hoje, 2, 1, 105.40), "", Motivo::LoteAberto},
        {"a lot reopened", rotulo(3, 140.20),
         "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL WHERE ID_LOTE_ABATE = 1005", Motivo::LoteAberto},
        {"a weight changed since the label was printed", rotulo(3, 140.25), "", Motivo::PesoDiferente},
        {"a weight changed, half B", rotulo(4, 139.80),
         "UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO2 = 139.7 WHERE ID_LOTE_ABATE = 1005 AND CARCACA2 = 4",
         Motivo::PesoDiferente},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Never committed, so the DELETE or UPDATE of one case is gone before the next, which
        // needs half 3 and the closed lot again.
        Transaction t(db()); // undone after each case
        if (*c.change)
            tdb().exec(QString::fromUtf8(c.change));
        EXPECT_EQ(recusa([&] { achar(c.texto); }), c.motivo);
    }
    EXPECT_EQ(contar(), 0);
}

TEST_P(PesagemFriaTest, ASecondColdWeighingKeepsTheFirstInTheHistory)
{
    // Half 4 is side B of the second animal; the same id with side A is half 3.
    const double id = idDaMeia(kLoteFechado, 4);
    pesar(4, 139.80, 137.10);
    // Looked up again because the previous cold weight is read with the half; an object from
    // before the first weighing would not have it.
    MeiaCarcacaFria m = achar(rotulo(4, 139.80));
    ASSERT_TRUE(m.pesoFrioAnterior.has_value());
    EXPECT_DOUBLE_EQ(*m.pesoFrioAnterior, 137.10);
    gravarPesoFrio(db(), m, 136.85, OrigemPeso::Balanca, QByteArray("ST,GS,+0136.85kg"), QStringLiteral("CAMARA2"));

    // The newest reading comes first and is the only one marked as current; the earlier one keeps
    // its weight and origin.
    const QVector<LeituraFria> h = historicoPesoFrio(db(), id, QChar(u'B'));
    ASSERT_EQ(h.size(), 2);
    EXPECT_DOUBLE_EQ(h[0].peso, 136.85);
    EXPECT_TRUE(h[0].atual);
    EXPECT_EQ(h[0].origem, OrigemPeso::Balanca);
    EXPECT_EQ(h[0].estacao, QStringLiteral("CAMARA2"));
    EXPECT_EQ(h[0].usuario, QStringLiteral("OPERADOR"));
    EXPECT_DOUBLE_EQ(h[1].peso, 137.10);
    EXPECT_FALSE(h[1].atual);
    EXPECT_EQ(h[1].origem, OrigemPeso::Digitado);
    // The frame received from the scale is stored as it came, beside the weight taken from it.
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT QUADRO FROM KARVO_PEC.PESAGEM_FRIA WHERE ATUAL = 1")).toText(),
              QStringLiteral("ST,GS,+0136.85kg"));
    // Half A of the same animal is a half of its own.
    EXPECT_TRUE(historicoPesoFrio(db(), id, QChar(u'A')).isEmpty());
    // Half 3 shares its weighing row with half 4, so a cold weight belongs to the id and the side
    // together; by the id alone, half 3 would show the weight of half 4.
    EXPECT_FALSE(achar(rotulo(3, 140.20)).pesoFrioAnterior.has_value());
}

TEST_P(PesagemFriaTest, AHalfChangedBetweenTheScanAndTheWeightIsNotWritten)
{
    const struct {
        const char* why;
        const char* change;
        Motivo motivo;
    } cases[] = {
        {"lot reopened", "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL WHERE ID_LOTE_ABATE = 1005",
         Motivo::LoteAberto},
        {"hot weight changed",
         "UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO1 = 141 WHERE CARCACA1 = 3 AND ID_LOTE_ABATE = 1005",
         Motivo::PesoDiferente},
        {"half deleted", "DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE CARCACA1 = 3 AND ID_LOTE_ABATE = 1005",
         Motivo::MeiaInexistente},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Read before the change, as the scan would have it. Read after it, the lookup itself
        // would refuse, and the check made by the write would go untested.
        const MeiaCarcacaFria m = achar(rotulo(3, 140.20));
        Transaction t(db()); // the change undone after the case
        tdb().exec(QString::fromUtf8(c.change));
        EXPECT_EQ(recusa([&] { gravarPesoFrio(db(), m, 137.5, OrigemPeso::Digitado, {}, QStringLiteral("C")); }),
                  c.motivo);
        // Counted while the transaction is still open; after the rollback the count would be zero
        // even if a row had been written.
        EXPECT_EQ(contar(), 0);
    }
    const MeiaCarcacaFria m = achar(rotulo(3, 140.20));
    // The half is in order here and the weight alone is wrong: the write refuses zero by itself,
    // without relying on the caller having asked avaliarPesoFrio.
    EXPECT_THROW(gravarPesoFrio(db(), m, 0, OrigemPeso::Digitado, {}, QStringLiteral("C")), Refusal);
    EXPECT_EQ(contar(), 0);
}

TEST_P(PesagemFriaTest, TheShrinkCountsOnlyTheHalvesWeighedColdAndTheirLastReading)
{
    // Halves 1 (128.40), 4 (139.80) and 9 (160.30); half 4 weighed twice, the last reading counts.
    pesar(1, 128.40, 125.20);
    // A first reading that must not count: with 130.00 in place of 136.30 the shrink would be
    // 16.40 kg and not 10.10.
    pesar(4, 139.80, 130.00);
    pesar(4, 139.80, 136.30);
    pesar(9, 160.30, 156.90);
    const double quente = 128.40 + 139.80 + 160.30, frio = 125.20 + 136.30 + 156.90;

    const QuebraResfriamento q = quebraLote(db(), kLoteFechado);
    EXPECT_EQ(q.meias, 12);
    EXPECT_EQ(q.meiasFrio, 3);
    // The hot weight adds up just the three halves that have a cold one, 428.50 kg; with all
    // twelve, the halves not yet weighed cold would look like lost weight.
    EXPECT_NEAR(q.pesoQuente, quente, 1e-6);
    EXPECT_NEAR(q.pesoFrio, frio, 1e-6);
    EXPECT_NEAR(q.quebraKg(), 10.10, 1e-6);
    EXPECT_NEAR(q.quebraPct(), 10.10 / quente * 100, 1e-9);
    // Three of the twelve halves.
    EXPECT_DOUBLE_EQ(q.parcelaFrioPct(), 25.0);
    EXPECT_FALSE(quebraLote(db(), kLoteAberto).temFrio());

    // Keyed by the weighing, with one optional weight per side; halves 1, 4 and 9 belong to three
    // animals, hence three entries.
    const QHash<double, PesoFrioPesagem> porPesagem = pesosFriosLote(db(), kLoteFechado);
    ASSERT_EQ(porPesagem.size(), 3);
    EXPECT_DOUBLE_EQ(*porPesagem.value(idDaMeia(kLoteFechado, 4)).frio2, 136.30);
    EXPECT_FALSE(porPesagem.value(idDaMeia(kLoteFechado, 4)).frio1.has_value());

    // A half deleted since no longer counts.
    tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1005 AND CARCACA1 = 9"));
    // The deleted row held halves 9 and 10, so the total falls by two, but the cold count by one,
    // as only half 9 had been weighed cold.
    const QuebraResfriamento depois = quebraLote(db(), kLoteFechado);
    EXPECT_EQ(depois.meias, 10);
    EXPECT_EQ(depois.meiasFrio, 2);
    EXPECT_NEAR(depois.pesoFrio, 125.20 + 136.30, 1e-6);
}

TEST_P(PesagemFriaTest, TheSlaughterReportCarriesEachHalfsColdWeightAndTheShrinkPerAnimal)
{
    pesar(1, 128.40, 125.20);
    pesar(2, 127.60, 124.95);
    pesar(4, 139.80, 136.30);
    const RomaneioAbate r = RomaneioAbate::ler(db(), kLoteFechado);
    ASSERT_EQ(r.animais.size(), 6);
    const AnimalRomaneio& primeiro = r.animais[0]; // halves 1 and 2, both cold
    ASSERT_TRUE(primeiro.frio1 && primeiro.frio2);
    EXPECT_DOUBLE_EQ(*primeiro.frio1, 125.20);
    // Hot 128.40 + 127.60 = 256.00, cold 125.20 + 124.95 = 250.15, which leaves 5.85 kg.
    EXPECT_NEAR(primeiro.quebraKg(), 256.00 - 250.15, 1e-9);
    EXPECT_NEAR(primeiro.quebraPct(), 5.85 / 256.00 * 100, 1e-9);
    const AnimalRomaneio& segundo = r.animais[1]; // half 4 only: half 3 stays out of its shrink
    EXPECT_FALSE(segundo.frio1.has_value());
    // With the 140.20 of half 3 included, the hot side would be 280.00 against a cold 136.30, a
    // shrink of 143.70 kg that never happened.
    EXPECT_NEAR(segundo.pesoQuenteFrio(), 139.80, 1e-9);
    EXPECT_NEAR(segundo.quebraKg(), 3.50, 1e-9);
    EXPECT_FALSE(r.animais[2].temFrio());
    EXPECT_EQ(r.quebra.meiasFrio, 3);
    EXPECT_NEAR(r.quebra.quebraKg(), primeiro.quebraKg() + segundo.quebraKg(), 1e-9);
    EXPECT_DOUBLE_EQ(r.quebra.parcelaFrioPct(), 25.0);
    EXPECT_FALSE(RomaneioAbate::ler(db(), kLoteAberto).quebra.temFrio());
}

TEST_P(PesagemFriaTest, ThePeriodListsEveryLotOfTheCompanyWithItsShrink)
{
    pesar(1, 128.40, 125.20);
    pesar(2, 127.60, 124.95);
    const QDate hoje = QDate::currentDate();
    // Both ends of the period are included: the first lot lies on its first day and the other
    // three on its last.
    const QVector<QuebraLotePeriodo> linhas = quebraPeriodo(db(), 1, hoje.addDays(-2), hoje);
    // Company 1: lot 1005 two days ago, and today's 1001, 1002, 1003 (1004 is tomorrow's).
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0].idLoteAbate, kLoteFechado);
    EXPECT_EQ(linhas[0].cabecas, 6);
    EXPECT_EQ(linhas[1].idLoteAbate, 1001);
    EXPECT_EQ(linhas[2].idLoteAbate, 1002);
    // The animals weighed, not those received: lot 1002 received 16 heads and has four weighings,
    // hence eight halves.
    EXPECT_EQ(linhas[2].cabecas, 4);
    EXPECT_EQ(linhas[2].quebra.meias, 8);
    EXPECT_TRUE(quebraPeriodo(db(), 1, hoje.addDays(-1), hoje.addDays(-1)).isEmpty());

    // Each line ends with a line feed, the last one too, so the split leaves an empty sixth
    // element.
    const QStringList csv = QString::fromUtf8(quebraPeriodoCsv(linhas)).split(QChar(u'\n'));
    ASSERT_EQ(csv.size(), 6); // header, four lots, the last line's end
    EXPECT_EQ(csv[0],
              QStringLiteral("data;lote;cabecas;meias;meias_frio;peso_quente_kg;peso_frio_kg;quebra_kg;quebra_pct"));
    // (256,00 - 250,15) / 256,00 = 2,285...%
    EXPECT_EQ(csv[1],
              hoje.addDays(-2).toString(QStringLiteral("dd/MM/yyyy"))
                  + QStringLiteral(";1005;6;12;2;256,00;250,15;5,85;2,29"));
    // With no cold weight there is no hot weight to divide by, so the percentage stays blank
    // instead of showing a zero shrink.
    EXPECT_EQ(csv[3], hoje.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(";1002;4;8;0;0,00;0,00;0,00;"));
    EXPECT_TRUE(csv[5].isEmpty());
}

// A year of slaughter: every day has lots numbered 1 and 2 whose halves carry the same numbers,
// so only the label's day tells them apart.
TEST_P(PesagemFriaTest, AYearOfLotsWithTheSameNumbersFindsTheDayOfTheLabel)
{
    // The 365 days end 36 days ago, clear of the demo lots, which are dated around today.
    const QDate inicio = QDate::currentDate().addDays(-400);
    {
        Transaction t(db());
        // Both counters are raised before use, so the lots get 50001 to 50730, two a day in order;
        // the expected id further down relies on that.
        double idLote = 50000, idPesagem = 900000;
        for (int dia = 0; dia < 365; ++dia) {
            const QDate d = inicio.addDays(dia);
            for (int numero = 1; numero <= 2; ++numero) {
                ++idLote;
                Query l(db());
                l.add(QStringLiteral(
                    "INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA,"));
                l.add(QStringLiteral("       DATA, DATA_ENCERRAMENTO) VALUES (:ID, 505, :SEQ, :DATA, :DATA2)"));
                l.bindNumber(QStringLiteral("ID"), idLote);
                l.bindNumber(QStringLiteral("SEQ"), numero);
                l.bindDateTime(QStringLiteral("DATA"), d.startOfDay());
                // Closed at 17:00 of its own day, because a half of an open lot would be refused.
                l.bindDateTime(QStringLiteral("DATA2"), d.startOfDay().addSecs(17 * 3600));
                l.execSql();
                for (int animal = 1; animal <= 3; ++animal) {
                    Query c(db());
                    c.add(QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE,"));
                    c.add(QStringLiteral("       CARCACA1, PESO1, CARCACA2, PESO2, ORIGEM, MODIFICADO)"));
                    c.add(QStringLiteral("VALUES (:ID, :LOTE, :C1, :P1, :C2, :P2, 'M', 0)"));
                    c.bindNumber(QStringLiteral("ID"), ++idPesagem);
                    c.bindNumber(QStringLiteral("LOTE"), idLote);
                    c.bindNumber(QStringLiteral("C1"), 2 * animal - 1);
                    // The weight changes with the day and with the lot, so a half taken from the
                    // wrong day would be refused for its weight instead of passing unnoticed.
                    c.bindNumber(QStringLiteral("P1"), 100 + dia + numero / 10.0);
                    c.bindNumber(QStringLiteral("C2"), 2 * animal);
                    c.bindNumber(QStringLiteral("P2"), 101 + dia + numero / 10.0);
                    c.execSql();
                }
            }
        }
        // Without this the rows would be undone at the end of the block and the lookups below
        // would find nothing.
        t.commit();
    }
    // The two days at the start, one in the middle and the last, so that an error of one day at
    // either edge shows.
    for (int dia : {0, 1, 180, 364}) {
        SCOPED_TRACE(dia);
        const QDate d = inicio.addDays(dia);
        const MeiaCarcacaFria m = localizarMeiaFria(db(), lerEtiqueta(etiqueta(1, d, 2, 4, 101 + dia + 0.2)), 1);
        // For day 180 the second lot is 50000 + 360 + 2 = 50362.
        EXPECT_EQ(m.idLoteAbate, 50000 + 2 * dia + 2);
        EXPECT_EQ(m.lado, QChar(u'B'));
        EXPECT_DOUBLE_EQ(m.pesoQuente, 101 + dia + 0.2);
        EXPECT_EQ(m.dataAbate, d);
    }
    // The demo's own lot number 1 of two days ago is still its own.
    EXPECT_EQ(localizarMeiaFria(db(), lerEtiqueta(rotulo(3, 140.20)), 1).idLoteAbate, kLoteFechado);
}

// A TEST_P runs only through an instantiation; this one repeats the database tests for each
// engine, while the plain TEST cases above need no database and run once.
KARVO_INSTANTIATE_ENGINES(PesagemFriaTest);

} // namespace
