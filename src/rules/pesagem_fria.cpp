/*
 * Weighs half carcasses a second time, cold, and sums the loss against the hot weight per lot. A
 * scanned label goes through lerEtiqueta, which splits it, and localizarMeiaFria, which finds the
 * half it names; avaliarPesoFrio then judges the new weight and gravarPesoFrio stores it. A label
 * that cannot be used is refused with an EtiquetaRecusada that carries the reason. The readings
 * live in PESAGEM_FRIA, where ATUAL = 1 marks the one in force for a weighing and side: the shrink
 * functions read just those, the history reads them all.
 */
#include "rules/pesagem_fria.h"

#include "db/query.h"
#include "db/regional.h"
#include "rules/etiqueta_meia_carcaca.h"
#include "rules/lote_abate.h"
#include "server/routines.h"
#include "session/core/karvo_routines.h"

#include <QMap>
#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace karvo::rules {

namespace {

using Motivo = EtiquetaRecusada::Motivo;


constexpr QChar kSeparadorGrupo(u'\x1d'); // FNC1 as a scanner types it
// These are GS1 application identifiers: 11 is a date as YYMMDD, 3102 a net weight in kilos with
// two decimals and 21 a serial number. The first two have six digits after the identifier; the
// serial varies in length, so only its end has to be searched for in camposCorridos.
const QString kAiData = QStringLiteral("11");
const QString kAiPeso = QStringLiteral("3102");
const QString kAiSerial = QStringLiteral("21");
constexpr int kDigitosSerial = 13; // company 3, lot 4, half 5, check digit 1

EtiquetaRecusada ilegivel()
{
    return EtiquetaRecusada(Motivo::Ilegivel,
                            PesagemFriaTextos::tr("Leitura inválida: não é uma etiqueta de meia carcaça. "
                                                  "Leia a etiqueta de novo."));
}

// Accepts the ASCII digits alone, where QChar::isDigit would also let through digits of other
// scripts. An empty string does not count as digits.
bool soDigitos(const QString& s)
{
    for (const QChar c : s)
        if (c < QChar(u'0') || c > QChar(u'9'))
            return false;
    return !s.isEmpty();
}

// QMap::insert would replace an earlier value without a word, so an identifier that occurs twice
// makes the whole reading illegible instead of letting the last one win.
void guardar(QMap<QString, QString>& campos, const QString& ai, const QString& valor)
{
    if (campos.contains(ai))
        throw ilegivel();
    campos.insert(ai, valor);
}

// "(11)261201(3102)024550(21)0011003000071": each identifier in brackets before its value.
QMap<QString, QString> camposEntreParenteses(QString s)
{
    // The brackets already delimit the fields, so spaces and separators carry nothing here and
    // would only spoil the digit checks.
    s.remove(QChar(u' '));
    s.remove(kSeparadorGrupo);
    static const QRegularExpression campo(QStringLiteral("\\((\\d{2,4})\\)([^()]*)"));
    QMap<QString, QString> campos;
    qsizetype fim = 0;
    for (auto it = campo.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Each match must begin where the previous one ended, otherwise the expression has skipped
        // text it did not understand. In "(11)261201(3)5" the one-digit "(3)" does not match: fim
        // stays at 10 while the text has 14 characters, and the test after the loop refuses it.
        if (m.capturedStart() != fim)
            throw ilegivel();
        fim = m.capturedEnd();
        guardar(campos, m.captured(1), m.captured(2));
    }
    if (fim != s.size())
        throw ilegivel();
    return campos;
}

// "11261201" "3102024550" "21..." with a group separator after a field of variable length.
QMap<QString, QString> camposCorridos(const QString& s)
{
    QMap<QString, QString> campos;
    qsizetype i = 0;
    // For "11261201" "3102024550" "21..." i goes from 0 to 8, to 18 and then to the end. mid()
    // gives a shorter value when the text is cut off, which the length test in lerEtiqueta
    // refuses; i may then lie past the end, which simply ends the loop.
    while (i < s.size()) {
        if (s.at(i) == kSeparadorGrupo) {
            ++i;
            continue;
        }
        if (s.mid(i, 4) == kAiPeso) {
            guardar(campos, kAiPeso, s.mid(i + 4, 6));
            i += 10;
        } else if (s.mid(i, 2) == kAiData) {
            guardar(campos, kAiData, s.mid(i + 2, 6));
            i += 8;
        } else if (s.mid(i, 2) == kAiSerial) {
            // The serial runs to the next separator or to the end of the text. When another field
            // follows it without a separator, that field becomes part of the serial, whose length
            // is then wrong.
            qsizetype fim = s.indexOf(kSeparadorGrupo, i + 2);
            if (fim < 0)
                fim = s.size();
            guardar(campos, kAiSerial, s.mid(i + 2, fim - i - 2));
            i = fim;
        } else {
            throw ilegivel();
        }
    }
    return campos;
}

double numeroDaParte(const QString& digitos)
{
    // At most five digits arrive here, so a double holds the number exactly. Leading zeros
    // disappear: "00007" gives 7.
    return double(digitos.toLongLong());
}

} // namespace

LeituraEtiqueta lerEtiqueta(const QString& texto)
{
    QString s = texto.trimmed();
    // A scanner may send this symbology identifier ahead of the data to say that the bar code is
    // GS1-128. It belongs to no field, and camposCorridos would refuse it.
    if (s.startsWith(QLatin1String("]C1")))
        s = s.mid(3);
    if (s.isEmpty())
        throw ilegivel();
    // One opening bracket anywhere selects the bracketed form; the running form has no use for
    // that character.
    const QMap<QString, QString> campos = s.contains(QChar(u'(')) ? camposEntreParenteses(s) : camposCorridos(s);
    // The count matters as well as the names: camposEntreParenteses also stores identifiers
    // unknown here, and a fourth field makes the label illegible.
    if (campos.size() != 3 || !campos.contains(kAiData) || !campos.contains(kAiPeso) || !campos.contains(kAiSerial))
        throw ilegivel();

    const QString data = campos.value(kAiData);
    const QString peso = campos.value(kAiPeso);
    const QString serial = campos.value(kAiSerial);
    // Sizes and characters are settled before anything is converted, so the cuts at fixed
    // positions and the number conversions below always find the digits they need.
    if (data.size() != 6 || !soDigitos(data) || peso.size() != 6 || !soDigitos(peso) || serial.size() != kDigitosSerial
        || !soDigitos(serial))
        throw ilegivel();

    LeituraEtiqueta e;
    // The label gives two digits of the year and the century is put in front: 261201 becomes
    // 20261201, 1 December 2026. A date that does not exist, such as 260231, gives an invalid
    // QDate and is refused.
    e.dataAbate = QDate::fromString(QStringLiteral("20") + data, QStringLiteral("yyyyMMdd"));
    if (!e.dataAbate.isValid())
        throw ilegivel();
    // The six digits are hundredths of a kilo: 024550 is 24550 / 100 = 245.50 kg.
    e.peso = peso.toInt() / 100.0;
    const QString base = serial.left(kDigitosSerial - 1);
    // The digit is computed again from the first twelve and compared as text with the thirteenth.
    // A mismatch has its own reason because the label was recognised and only its number is in
    // doubt.
    if (QString::number(digitoVerificadorGs1(base)) != serial.right(1))
        throw EtiquetaRecusada(
            Motivo::DigitoVerificador,
            PesagemFriaTextos::tr("Dígito verificador errado na etiqueta %1: leia de novo ou reimprima a etiqueta.")
                .arg(serial));
    e.serial = serial;
    // A serial beginning with 001100300007 is cut into 001, 1003 and 00007: company 1, lot 1003,
    // half 7.
    e.codigoEmpresa = numeroDaParte(serial.left(3));
    e.lote = numeroDaParte(serial.mid(3, 4));
    e.numero = numeroDaParte(serial.mid(7, 5));
    return e;
}

namespace {

QString nomeMeia(double numero, QChar lado)
{
    return regional::formatNumber(numero) + lado;
}

// The half's weighing row as it is now; nothing when it is gone.
struct LinhaMeia {
    double idCarcacaPesagem = 0, idLoteAbate = 0, lote = 0;
    QDateTime data;
    bool encerrado = false;
    double numero = 0;
    QChar lado;
    double peso = 0;
};

// The label carries the lot's sequence and not its id, so the company and the slaughter day are
// needed to find the lot. A half's number may stand in either column of a weighing, hence the two
// parameters bound to the same value. If several rows match, the one with the lowest id is used.
std::optional<LinhaMeia> lerLinhaMeia(Database& db, double codigoEmpresa, const QDate& dia, double lote, double numero)
{
    Query q(db);
    q.setSql(QStringList{
        QStringLiteral("SELECT C.ID_CARCACA_PESAGEM, C.ID_LOTE_ABATE, C.CARCACA1, C.PESO1, C.CARCACA2, C.PESO2,"),
        QStringLiteral("       L.DATA, L.DATA_ENCERRAMENTO"),
        QStringLiteral("  FROM KARVO_PEC.LOTE_ABATE L"),
        QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("  JOIN KARVO_PEC.CARCACA_PESAGEM C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE"),
        QStringLiteral("   AND (C.CARCACA1 = :NUMERO1 OR C.CARCACA2 = :NUMERO2)"),
        QStringLiteral(" WHERE L.DATA >= :INICIO AND L.DATA < :FIM AND L.SEQUENCIA = :LOTE"),
        QStringLiteral("   AND O.CODIGO_EMPRESA = :EMPRESA"),
        QStringLiteral(" ORDER BY C.ID_CARCACA_PESAGEM"),
    });
    q.bindNumber(QStringLiteral("NUMERO1"), numero);
    q.bindNumber(QStringLiteral("NUMERO2"), numero);
    q.bindDateTime(QStringLiteral("INICIO"), dia.startOfDay());
    // The end is the start of the following day and is excluded, so a lot dated at any hour of the
    // slaughter day is found.
    q.bindDateTime(QStringLiteral("FIM"), dia.addDays(1).startOfDay());
    q.bindNumber(QStringLiteral("LOTE"), lote);
    q.bindNumber(QStringLiteral("EMPRESA"), codigoEmpresa);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    LinhaMeia m;
    m.idCarcacaPesagem = q.value(QStringLiteral("ID_CARCACA_PESAGEM")).toNumber();
    m.idLoteAbate = q.value(QStringLiteral("ID_LOTE_ABATE")).toNumber();
    m.lote = lote;
    m.data = q.value(QStringLiteral("DATA")).toDateTime();
    m.encerrado = !q.value(QStringLiteral("DATA_ENCERRAMENTO")).isEmpty();
    m.numero = numero;
    // The row matched on one of the two columns, so when it is not the first it is side B. A null
    // CARCACA1 reads as -1, which no number from a label can equal.
    const bool a = q.value(QStringLiteral("CARCACA1")).toNumberOr(-1) == numero;
    m.lado = a ? QChar(u'A') : QChar(u'B');
    m.peso = q.value(a ? QStringLiteral("PESO1") : QStringLiteral("PESO2")).toNumberOr(0);
    return m;
}

// Weights are compared as whole hundredths because doubles that print alike may differ in their
// last bits: 245.50 becomes 24550 however it was computed.
qint64 centesimos(double kg)
{
    return std::llround(kg * 100.0);
}

EtiquetaRecusada meiaInexistente(const QString& meia)
{
    return EtiquetaRecusada(
        Motivo::MeiaInexistente,
        PesagemFriaTextos::tr("A meia carcaça %1 desta etiqueta não existe (foi excluída depois da impressão): "
                              "nada foi gravado.")
            .arg(meia));
}

EtiquetaRecusada loteAberto(double lote)
{
    return EtiquetaRecusada(Motivo::LoteAberto,
                            PesagemFriaTextos::tr("O lote %1 ainda não foi encerrado: os pesos quentes podem mudar. "
                                                  "Pese a frio depois do encerramento.")
                                .arg(regional::formatNumber(lote)));
}

EtiquetaRecusada pesoDiferente(const QString& meia, double etiqueta, double gravado)
{
    return EtiquetaRecusada(
        Motivo::PesoDiferente,
        PesagemFriaTextos::tr("A etiqueta da meia carcaça %1 mostra %2 kg, mas o peso quente gravado é %3 kg: "
                              "reimprima a etiqueta.")
            .arg(meia, regional::formatFixed(etiqueta, 2, true), regional::formatFixed(gravado, 2, true)));
}

std::optional<double> pesoFrioAtual(Database& db, double idCarcacaPesagem, QChar lado)
{
    Query q(db);
    q.add(QStringLiteral("SELECT PESO FROM KARVO_PEC.PESAGEM_FRIA"));
    q.add(QStringLiteral(" WHERE ID_CARCACA_PESAGEM = :ID AND LADO = :LADO AND ATUAL = 1"));
    q.bindNumber(QStringLiteral("ID"), idCarcacaPesagem);
    q.bindText(QStringLiteral("LADO"), QString(lado));
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.value(0).toNumber();
}

} // namespace

MeiaCarcacaFria localizarMeiaFria(Database& db, const LeituraEtiqueta& e, double codigoEmpresa)
{
    // The company is compared before the database is read: a label from elsewhere is told as such
    // and not as a half that does not exist.
    if (centesimos(e.codigoEmpresa) != centesimos(codigoEmpresa))
        throw EtiquetaRecusada(
            Motivo::OutraEmpresa,
            PesagemFriaTextos::tr("Etiqueta de outra empresa (%1): esta estação pesa a empresa %2.")
                .arg(regional::formatNumber(e.codigoEmpresa), regional::formatNumber(codigoEmpresa)));
    const auto linha = lerLinhaMeia(db, codigoEmpresa, e.dataAbate, e.lote, e.numero);
    if (!linha)
        throw meiaInexistente(regional::formatNumber(e.numero));
    const QString meia = nomeMeia(linha->numero, linha->lado);
    if (!linha->encerrado)
        throw loteAberto(linha->idLoteAbate);
    // One hundredth is enough to refuse: a label of 245.50 against a stored 245.51 compares 24550
    // with 24551. It means that the hot weight is no longer the one printed.
    if (centesimos(linha->peso) != centesimos(e.peso))
        throw pesoDiferente(meia, e.peso, linha->peso);
    MeiaCarcacaFria m;
    m.idCarcacaPesagem = linha->idCarcacaPesagem;
    m.idLoteAbate = linha->idLoteAbate;
    m.lote = linha->lote;
    m.dataAbate = e.dataAbate;
    m.numero = linha->numero;
    m.lado = linha->lado;
    m.pesoQuente = linha->peso;
    // Empty when this side has no reading in force; otherwise it is the weight that a new reading
    // would replace.
    m.pesoFrioAnterior = pesoFrioAtual(db, m.idCarcacaPesagem, m.lado);
    return m;
}

AvaliacaoPesoFrio avaliarPesoFrio(double pesoQuente, double pesoFrio)
{
    using R = AvaliacaoPesoFrio;
    // Rounded first, so 0.004 kg counts as zero and is refused.
    if (centesimos(pesoFrio) <= 0)
        return {R::Recusado, PesagemFriaTextos::tr("Peso frio zerado ou negativo: nada foi gravado.")};
    // A stored hot weight of 0 also ends here, since the cold one is at least a hundredth by now.
    // The division below therefore never meets a zero.
    if (centesimos(pesoFrio) > centesimos(pesoQuente))
        return {
            R::Confirmar,
            PesagemFriaTextos::tr("O peso frio (%1 kg) é maior que o peso quente (%2 kg): pode ser uma leitura errada. "
                                  "Gravar assim mesmo?")
                .arg(regional::formatFixed(pesoFrio, 2, true), regional::formatFixed(pesoQuente, 2, true))};
    // The loss is a percentage of the hot weight: 200 kg hot and 196 kg cold give 4 / 200 * 100 =
    // 2 %. The small margin in the comparison keeps a loss of exactly the limit from being asked
    // about because of a rounding error in the division.
    const double quebra = (pesoQuente - pesoFrio) / pesoQuente * 100.0;
    if (quebra > kQuebraMaximaPct + 1e-9)
        return {R::Confirmar,
                PesagemFriaTextos::tr(
                    "O peso frio (%1 kg) está %2 % abaixo do peso quente (%3 kg), mais que %4 %: pode ser uma "
                    "leitura errada. Gravar assim mesmo?")
                    .arg(regional::formatFixed(pesoFrio, 2, true), regional::formatFixed(quebra, 1, true),
                         regional::formatFixed(pesoQuente, 2, true), regional::formatNumber(kQuebraMaximaPct))};
    return {R::Aceito, QString()};
}

void gravarPesoFrio(Database& db, const MeiaCarcacaFria& meia, double peso, OrigemPeso origem, const QByteArray& quadro,
                    const QString& estacao)
{
    // Only the refusal of avaliarPesoFrio is repeated here. A weight that it answers with
    // Confirmar is written without a further question, so the caller must have asked it before.
    if (centesimos(peso) <= 0)
        throw Refusal(PesagemFriaTextos::tr("Peso frio zerado ou negativo: nada foi gravado."));
    const QString nome = nomeMeia(meia.numero, meia.lado);
    Transaction t(db);
    // The lot is locked so that a reopening elsewhere cannot change the hot weight meanwhile.
    const LoteTravado lote = travarLoteSoEstado(db, meia.idLoteAbate);
    if (!lote.encontrado)
        throw meiaInexistente(nome);
    if (!lote.encerrado)
        throw loteAberto(meia.idLoteAbate);
    // The half is read again under the lot's lock, since it may have been deleted or given another
    // weight between the label's reading and this write.
    Query atual(db);
    atual.add(QStringLiteral("SELECT PESO1, PESO2 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :ID"));
    atual.bindNumber(QStringLiteral("ID"), meia.idCarcacaPesagem);
    atual.open();
    if (atual.isEmpty())
        throw meiaInexistente(nome);
    const double quente
        = atual.value(meia.lado == QChar(u'A') ? QStringLiteral("PESO1") : QStringLiteral("PESO2")).toNumberOr(0);
    atual.close();
    // The weight found by localizarMeiaFria must still be the stored one; otherwise the cold
    // reading would be set against a hot weight that the operator never saw.
    if (centesimos(quente) != centesimos(meia.pesoQuente))
        throw pesoDiferente(nome, meia.pesoQuente, quente);

    // The reading in force is retired, not deleted, so it stays in the history. This has to come
    // before the insert: afterwards the same condition would also match the new row and leave the
    // side with no reading in force.
    Query anterior(db);
    anterior.add(QStringLiteral("UPDATE KARVO_PEC.PESAGEM_FRIA SET ATUAL = 0"));
    anterior.add(QStringLiteral(" WHERE ID_CARCACA_PESAGEM = :ID AND LADO = :LADO AND ATUAL = 1"));
    anterior.bindNumber(QStringLiteral("ID"), meia.idCarcacaPesagem);
    anterior.bindText(QStringLiteral("LADO"), QString(meia.lado));
    anterior.execSql();

    Query q(db);
    q.add(QStringLiteral("INSERT INTO KARVO_PEC.PESAGEM_FRIA (ID_PESAGEM_FRIA, ID_CARCACA_PESAGEM, ID_LOTE_ABATE,"));
    q.add(QStringLiteral("       LADO, CARCACA, PESO, ORIGEM, QUADRO, DATA, ESTACAO, USUARIO, ATUAL)"));
    q.add(QStringLiteral("VALUES (:ID, :ID_CARCACA_PESAGEM, :ID_LOTE_ABATE, :LADO, :CARCACA, :PESO, :ORIGEM,"));
    q.add(QStringLiteral("        :QUADRO, :DATA, :ESTACAO, :USUARIO, 1)"));
    q.bindNumber(QStringLiteral("ID"), server::nextval(db, QStringLiteral("KARVO_PEC.SQ_PESAGEM_FRIA")));
    q.bindNumber(QStringLiteral("ID_CARCACA_PESAGEM"), meia.idCarcacaPesagem);
    q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), meia.idLoteAbate);
    q.bindText(QStringLiteral("LADO"), QString(meia.lado));
    q.bindNumber(QStringLiteral("CARCACA"), meia.numero);
    // Stored to the hundredth, the same unit the comparisons use: 240.126 is written as 240.13.
    q.bindNumber(QStringLiteral("PESO"), std::round(peso * 100.0) / 100.0);
    q.bindText(QStringLiteral("ORIGEM"), origem == OrigemPeso::Balanca ? QStringLiteral("B") : QStringLiteral("D"));
    // The scale's frame is kept as evidence of a weight it sent, cut to 200 characters; a typed
    // weight has no frame and stores null.
    if (origem == OrigemPeso::Balanca)
        q.bindText(QStringLiteral("QUADRO"), frameText(quadro).left(200));
    else
        q.bindNull(QStringLiteral("QUADRO"), ParamType::Text);
    // The time comes from the server, so readings from stations whose clocks differ can be
    // compared.
    q.bindDateTime(QStringLiteral("DATA"), session::DataHoraServidor(db));
    q.bindText(QStringLiteral("ESTACAO"), estacao);
    q.bindText(QStringLiteral("USUARIO"), session::UsuarioAtual(db));
    q.execSql();
    t.commit();
}

// Returns the newest reading first, by id, including those replaced since; the list is empty for a
// half never weighed cold.
QVector<LeituraFria> historicoPesoFrio(Database& db, double idCarcacaPesagem, QChar lado)
{
    Query q(db);
    q.add(QStringLiteral("SELECT PESO, ORIGEM, DATA, ESTACAO, USUARIO, ATUAL FROM KARVO_PEC.PESAGEM_FRIA"));
    q.add(QStringLiteral(" WHERE ID_CARCACA_PESAGEM = :ID AND LADO = :LADO"));
    q.add(QStringLiteral(" ORDER BY ID_PESAGEM_FRIA DESC"));
    q.bindNumber(QStringLiteral("ID"), idCarcacaPesagem);
    q.bindText(QStringLiteral("LADO"), QString(lado));
    q.open();
    QVector<LeituraFria> out;
    for (q.first(); !q.eof(); q.next()) {
        LeituraFria l;
        l.peso = q.value(QStringLiteral("PESO")).toNumber();
        // Any stored origin other than B reads as typed.
        l.origem = q.value(QStringLiteral("ORIGEM")).toText() == QLatin1String("B") ? OrigemPeso::Balanca
                                                                                    : OrigemPeso::Digitado;
        l.data = q.value(QStringLiteral("DATA")).toDateTime();
        l.estacao = q.value(QStringLiteral("ESTACAO")).toText();
        l.usuario = q.value(QStringLiteral("USUARIO")).toText();
        l.atual = q.value(QStringLiteral("ATUAL")).toNumberOr(0) == 1;
        out.append(l);
    }
    return out;
}

// ---- shrink ----

namespace {

// The lots a condition on L (LOTE_ABATE) and O (ORDEM_COMPRA_GADO) selects, with their weighings'
// counts and the sums over their halves weighed cold. The caller binds the condition's parameters.
void lerQuebras(Query& q, const QString& condicao, const std::function<void(Query&)>& bind,
                QMap<double, QuebraLotePeriodo>& lotes, QVector<double>& ordem)
{
    // The weighings and the cold readings are summed by two statements. In a single join a carcass
    // with both halves read cold would appear twice and count as two heads. The outer join keeps
    // lots without weighings, with zero heads and halves.
    q.setSql(QStringList{
        QStringLiteral("SELECT L.ID_LOTE_ABATE, L.DATA, COUNT(C.ID_CARCACA_PESAGEM) CABECAS,"),
        QStringLiteral("       COALESCE(SUM(CASE WHEN C.PESO1 > 0 THEN 1 ELSE 0 END"),
        QStringLiteral("                  + CASE WHEN C.PESO2 > 0 THEN 1 ELSE 0 END), 0) MEIAS"),
        QStringLiteral("  FROM KARVO_PEC.LOTE_ABATE L"),
        QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.CARCACA_PESAGEM C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE"),
        QStringLiteral(" WHERE ") + condicao,
        QStringLiteral(" GROUP BY L.ID_LOTE_ABATE, L.DATA"),
        QStringLiteral(" ORDER BY L.DATA, L.ID_LOTE_ABATE"),
    });
    bind(q);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        QuebraLotePeriodo l;
        l.idLoteAbate = q.value(QStringLiteral("ID_LOTE_ABATE")).toNumber();
        l.data = q.value(QStringLiteral("DATA")).toDateTime().date();
        l.cabecas = int(q.value(QStringLiteral("CABECAS")).toNumber());
        l.quebra.meias = int(q.value(QStringLiteral("MEIAS")).toNumber());
        lotes.insert(l.idLoteAbate, l);
        // The map is sorted by lot id, so this list keeps the order of the statement, by date and
        // then by id.
        ordem.append(l.idLoteAbate);
    }
    q.close();

    // A reading counts while its half still has the hot weight it was weighed against.
    q.setSql(QStringList{
        QStringLiteral("SELECT C.ID_LOTE_ABATE, COUNT(*) MEIAS_FRIO,"),
        QStringLiteral("       SUM(CASE WHEN F.LADO = 'A' THEN C.PESO1 ELSE C.PESO2 END) QUENTE, SUM(F.PESO) FRIO"),
        QStringLiteral("  FROM KARVO_PEC.PESAGEM_FRIA F"),
        QStringLiteral("  JOIN KARVO_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = F.ID_CARCACA_PESAGEM"),
        QStringLiteral("  JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE"),
        QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral(" WHERE F.ATUAL = 1 AND (CASE WHEN F.LADO = 'A' THEN C.PESO1 ELSE C.PESO2 END) > 0"),
        QStringLiteral("   AND ") + condicao,
        QStringLiteral(" GROUP BY C.ID_LOTE_ABATE"),
    });
    // The condition is the same text in the second statement, which is why both give the aliases L
    // and O to the same tables, and its parameters are bound again for the new text.
    bind(q);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        auto it = lotes.find(q.value(QStringLiteral("ID_LOTE_ABATE")).toNumber());
        // A lot that the first statement did not return has no entry to complete; this can happen
        // when it appears between the two reads.
        if (it == lotes.end())
            continue;
        it->quebra.meiasFrio = int(q.value(QStringLiteral("MEIAS_FRIO")).toNumber());
        // Hot and cold cover the same halves: only a side with a reading in force adds its hot
        // weight. With 120 kg on A and 118 kg on B, and only A read cold at 117.6 kg, the sums are
        // 120 and 117.6.
        it->quebra.pesoQuente = q.value(QStringLiteral("QUENTE")).toNumberOr(0);
        it->quebra.pesoFrio = q.value(QStringLiteral("FRIO")).toNumberOr(0);
    }
}

QString decimal(double v, int casas)
{
    // Writes a comma and no thousands separator whatever the locale: 1234.5 with two places gives
    // "1234,50". A value such as -0.004 rounds to a negative zero, which would keep its sign in
    // the text if it were not replaced.
    const double escala = std::pow(10.0, casas);
    double r = std::round(v * escala) / escala;
    if (r == 0)
        r = 0; // no "-0,00"
    return QString::number(r, 'f', casas).replace(QChar(u'.'), QChar(u','));
}

} // namespace

QuebraResfriamento quebraLote(Database& db, double idLoteAbate)
{
    // Most lots are never weighed cold: they have no shrink, and their weighings need not be
    // counted (the weighing screen asks each time a lot is opened).
    {
        // One reading in force is enough to go on. Without any, the default result is returned
        // even when the lot has weighings, so its count of halves is not filled in.
        Query frio(db);
        frio.add(
            QStringLiteral("SELECT 1 FROM KARVO_PEC.PESAGEM_FRIA WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE AND ATUAL = 1"));
        frio.add(QStringLiteral(" LIMIT 1"));
        frio.bindNumber(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
        frio.open();
        if (frio.isEmpty())
            return {};
    }
    Query q(db);
    QMap<double, QuebraLotePeriodo> lotes;
    QVector<double> ordem;
    lerQuebras(
        q, QStringLiteral("L.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        [&](Query& s) { s.bindNumber(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate); }, lotes, ordem);
    // value() gives a default entry when the lot was not found, so no separate test is needed.
    return lotes.value(idLoteAbate).quebra;
}

QHash<double, PesoFrioPesagem> pesosFriosLote(Database& db, double idLoteAbate)
{
    Query q(db);
    q.add(QStringLiteral("SELECT ID_CARCACA_PESAGEM, LADO, PESO FROM KARVO_PEC.PESAGEM_FRIA"));
    q.add(QStringLiteral(" WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE AND ATUAL = 1"));
    q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
    q.open();
    QHash<double, PesoFrioPesagem> out;
    for (q.first(); !q.eof(); q.next()) {
        // The entry is created at the weighing's first reading and completed by the second, in
        // whatever order the sides come. A side without a reading in force keeps its default, and
        // a weighing with none has no entry.
        PesoFrioPesagem& p = out[q.value(0).toNumber()];
        (q.value(1).toText() == QLatin1String("A") ? p.frio1 : p.frio2) = q.value(2).toNumber();
    }
    return out;
}

QVector<QuebraLotePeriodo> quebraPeriodo(Database& db, double codigoEmpresa, const QDate& de, const QDate& ate)
{
    Query q(db);
    QMap<double, QuebraLotePeriodo> lotes;
    QVector<double> ordem;
    lerQuebras(
        q, QStringLiteral("O.CODIGO_EMPRESA = :EMPRESA AND L.DATA >= :INICIO AND L.DATA < :FIM"),
        [&](Query& s) {
            s.bindNumber(QStringLiteral("EMPRESA"), codigoEmpresa);
            s.bindDateTime(QStringLiteral("INICIO"), de.startOfDay());
            // The last day is included by stopping before the start of the next one: a period
            // ending on 31 March takes the lots dated before 1 April at 00:00.
            s.bindDateTime(QStringLiteral("FIM"), ate.addDays(1).startOfDay());
        },
        lotes, ordem);
    QVector<QuebraLotePeriodo> out;
    out.reserve(ordem.size());
    // The result follows the statement's order and also holds the lots without cold readings,
    // whose cold sums stay at their defaults.
    for (double id : ordem)
        out.append(lotes.value(id));
    return out;
}

QByteArray quebraPeriodoCsv(const QVector<QuebraLotePeriodo>& linhas)
{
    // The heading is written even for an empty list. Fields are parted by semicolons because the
    // decimals use a comma; they hold only dates and numbers, so none needs quoting.
    QString s = QStringLiteral("data;lote;cabecas;meias;meias_frio;peso_quente_kg;peso_frio_kg;quebra_kg;quebra_pct\n");
    for (const QuebraLotePeriodo& l : linhas) {
        const QuebraResfriamento& q = l.quebra;
        // The percentage stays blank for a lot without cold readings, so that it is not taken for
        // a measured loss of zero.
        s += QStringList{
            l.data.toString(QStringLiteral("dd/MM/yyyy")),
            QString::number(qint64(l.idLoteAbate)),
            QString::number(l.cabecas),
            QString::number(q.meias),
            QString::number(q.meiasFrio),
            decimal(q.pesoQuente, 2),
            decimal(q.pesoFrio, 2),
            decimal(q.quebraKg(), 2),
            q.temFrio() ? decimal(q.quebraPct(), 2) : QString(),
        }.join(QChar(u';'));
        s += QChar(u'\n');
    }
    return s.toUtf8();
}

} // namespace karvo::rules
