#pragma once
// Half weights taken from the workstation's scale: its parameters, whether a reading may become a
// weight, and the record of how each written half weight came in (captured from the scale with
// the frame it sent, or typed), kept for disputes over a farmer's payment.

#include "db/database.h"
#include "rules/scale_frames.h"

#include <QString>
#include <QVector>

#include <optional>

namespace karvo::rules {

// The scale row of a company's workstation; no format means no scale.
struct ParametroBalanca {
    QString porta;
    int velocidade = 9600;
    int casasDecimais = 2;
    QString formato;
};
ParametroBalanca lerParametroBalanca(Database& db, double empresa, const QString& estacao);

// How long the capture key waits for an unstable reading to settle.
constexpr int kEsperaEstavelMs = 3000;

struct AvaliacaoCaptura {
    enum Resultado { Aceita, Aguardar, Recusada } resultado = Recusada;
    QString mensagem; // why, when refused
};
// A stable reading above zero and within range is taken; an unstable one is waited for until
// `prazoEsgotado`; anything else is refused with the operator's message.
AvaliacaoCaptura avaliarCaptura(const std::optional<ScaleReading>& leitura, bool prazoEsgotado);

enum class OrigemPeso { Balanca, Digitado };

struct RegistroPeso {
    double idCarcacaPesagem = 0;
    QString campo; // PESO1 or PESO2
    OrigemPeso origem = OrigemPeso::Digitado;
    double peso = 0;
    QByteArray quadro; // the frame, when captured
};
// Writes the records with the server's time, the workstation and the operator.
void registrarPesos(Database& db, const QVector<RegistroPeso>& registros, const QString& estacao);

} // namespace karvo::rules
