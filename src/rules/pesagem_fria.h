#pragma once
// Cold weighing: each half carcass weighed again in the cold store, found by the label's barcode.
// What a scanner typed is read back into the label's parts (with the same serial and check digit
// the label is printed with), the half is found and checked, and its cold weight is written with
// the earlier readings kept. The shrink of a lot and of a period is worked out from the halves
// weighed cold only.

#include "db/database.h"
#include "db/errors.h"
#include "rules/captura_peso.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

#include <optional>

namespace karvo::rules {

class PesagemFriaTextos {
    Q_DECLARE_TR_FUNCTIONS(karvo::rules::PesagemFria)
};

// A scan refused, and why; nothing is written for it.
class EtiquetaRecusada : public Refusal {
public:
    enum class Motivo {
        Ilegivel, // not a label of this module (or cut short)
        DigitoVerificador, // the serial's check digit does not match
        OutraEmpresa, // a label of another company
        MeiaInexistente, // no such half (deleted after printing)
        LoteAberto, // the lot is not closed: hot weights may still change
        PesoDiferente, // the label's weight is not the stored hot weight: reprint it
    };
    EtiquetaRecusada(Motivo motivo, const QString& mensagem) : Refusal(mensagem), m_motivo(motivo) {}
    Motivo motivo() const noexcept { return m_motivo; }

private:
    Motivo m_motivo;
};

// What the label's barcode carries.
struct LeituraEtiqueta {
    QDate dataAbate; // (11)
    double peso = 0; // (3102), kg
    QString serial; // (21), check digit included
    double codigoEmpresa = 0, lote = 0, numero = 0; // the serial's parts (lot of the day, half number)
};

// Reads what a scanner typed for a half's label: the element string with the group separator
// (ASCII 29) between fields or in the bracketed human-readable form, with or without the "]C1"
// symbology prefix, the fields in any order. Throws EtiquetaRecusada (Ilegivel, DigitoVerificador).
LeituraEtiqueta lerEtiqueta(const QString& texto);

// A half carcass as the cold store weighs it.
struct MeiaCarcacaFria {
    double idCarcacaPesagem = 0;
    double idLoteAbate = 0;
    double lote = 0; // the lot's number of the day (as on the label)
    QDate dataAbate;
    double numero = 0; // the half's number
    QChar lado; // 'A' (PESO1) or 'B' (PESO2)
    double pesoQuente = 0;
    std::optional<double> pesoFrioAnterior; // the half was weighed cold before
};

// Finds the label's half of the session's company and checks it may be weighed cold (the lot is
// closed, the label shows the stored hot weight). Throws EtiquetaRecusada.
MeiaCarcacaFria localizarMeiaFria(Database& db, const LeituraEtiqueta& etiqueta, double codigoEmpresa);

// How much below the hot weight a cold weight may be before it is taken for a misread.
inline constexpr double kQuebraMaximaPct = 10.0;

struct AvaliacaoPesoFrio {
    enum Resultado { Aceito, Confirmar, Recusado } resultado = Recusado;
    QString mensagem; // the question or the refusal
};
// A cold weight of 0 or less is refused; one above the hot weight, or more than 10 % below it, is
// written only when the operator confirms.
AvaliacaoPesoFrio avaliarPesoFrio(double pesoQuente, double pesoFrio);

// Writes the half's cold weight with the server's time, the workstation and the operator; a
// reading of the same half made before stays in the history, no longer current. Checks again,
// under the lot's lock, that the half is still as it was found. Throws EtiquetaRecusada.
void gravarPesoFrio(Database& db, const MeiaCarcacaFria& meia, double peso, OrigemPeso origem, const QByteArray& quadro,
                    const QString& estacao);

// The readings of a half, newest first.
struct LeituraFria {
    double peso = 0;
    OrigemPeso origem = OrigemPeso::Digitado;
    QDateTime data;
    QString estacao, usuario;
    bool atual = false;
};
QVector<LeituraFria> historicoPesoFrio(Database& db, double idCarcacaPesagem, QChar lado);

// ---- shrink ----

// The chilling shrink over the halves weighed cold: hot and cold weights summed over those halves.
struct QuebraResfriamento {
    int meias = 0; // halves with a hot weight
    int meiasFrio = 0; // of them, weighed cold
    double pesoQuente = 0, pesoFrio = 0; // kg, over the halves weighed cold
    bool temFrio() const { return meiasFrio > 0; }
    double quebraKg() const { return pesoQuente - pesoFrio; }
    // Percent of the hot weight; 0 without cold weights.
    double quebraPct() const { return pesoQuente > 0 ? quebraKg() / pesoQuente * 100.0 : 0.0; }
    // Percent of the halves weighed cold.
    double parcelaFrioPct() const { return meias > 0 ? meiasFrio * 100.0 / meias : 0.0; }
};

// The shrink of a lot's halves weighed cold; a lot with no cold reading has none (every figure 0).
QuebraResfriamento quebraLote(Database& db, double idLoteAbate);

// The current cold weight of each half of a lot, by weighing.
struct PesoFrioPesagem {
    std::optional<double> frio1, frio2; // half A, half B
};
QHash<double, PesoFrioPesagem> pesosFriosLote(Database& db, double idLoteAbate);

// One lot of a company's period.
struct QuebraLotePeriodo {
    QDate data;
    double idLoteAbate = 0;
    int cabecas = 0; // weighings of the lot
    QuebraResfriamento quebra;
};
// Every lot of the company slaughtered between the two days (both included), by day and lot.
QVector<QuebraLotePeriodo> quebraPeriodo(Database& db, double codigoEmpresa, const QDate& de, const QDate& ate);

// The period as CSV: ';' between fields, decimal comma, a header line.
QByteArray quebraPeriodoCsv(const QVector<QuebraLotePeriodo>& linhas);

} // namespace karvo::rules
