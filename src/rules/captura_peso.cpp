/*
 * Supports taking carcass half weights from a workstation's scale, in three steps that share no
 * state. The scale's settings are read per company and workstation, a reading is then judged as
 * accepted, to be waited for or refused, and the weights are at last recorded with their origin.
 * The functions don't call one another: the caller carries the reading, the deadline and the
 * records between them.
 */
#include "rules/captura_peso.h"

#include "db/query.h"
#include "server/routines.h"
#include "session/core/karvo_routines.h"

#include <QCoreApplication>

namespace karvo::rules {

ParametroBalanca lerParametroBalanca(Database& db, double empresa, const QString& estacao)
{
    Query q(db);
    q.add(QStringLiteral("SELECT PORTA, VELOCIDADE, CASAS_DECIMAIS, FORMATO_QUADRO FROM KARVO_PCP.PARAMETRO_BALANCA"));
    q.add(QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESTACAO = :ESTACAO"));
    q.bindNumber(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.bindText(QStringLiteral("ESTACAO"), estacao);
    q.open();
    ParametroBalanca p;
    // Without a row the struct's defaults go back: 9600, 2 decimals and an empty format, which
    // means no scale.
    if (q.isEmpty())
        return p;
    p.porta = q.value(QStringLiteral("PORTA")).toText();
    const Value velocidade = q.value(QStringLiteral("VELOCIDADE"));
    // A null speed, like null decimals below, keeps the struct's default instead of becoming 0.
    if (velocidade.isNumber())
        p.velocidade = int(velocidade.toNumber());
    const Value casas = q.value(QStringLiteral("CASAS_DECIMAIS"));
    if (casas.isNumber())
        p.casasDecimais = int(casas.toNumber());
    p.formato = q.value(QStringLiteral("FORMATO_QUADRO")).toText();
    return p;
}

// The order of the checks decides the answer. Overload comes before stability, so an overloaded
// scale is refused at once and not waited for.
AvaliacaoCaptura avaliarCaptura(const std::optional<ScaleReading>& leitura, bool prazoEsgotado)
{
    using R = AvaliacaoCaptura;
    if (!leitura)
        return {R::Recusada,
                QCoreApplication::translate("karvo::rules::CapturaPeso", "Sem leitura da balança: nada foi gravado.")};
    if (leitura->overload)
        return {R::Recusada,
                QCoreApplication::translate("karvo::rules::CapturaPeso", "Balança em sobrecarga: nada foi gravado.")};
    // Stability comes before the sign: an unstable -0.5 gives Aguardar until the deadline, while a
    // stable -0.5 is refused straight away. The message states 3 seconds as fixed text, so it must
    // change along with kEsperaEstavelMs.
    if (!leitura->stable)
        return prazoEsgotado ? R{R::Recusada,
                                 QCoreApplication::translate("karvo::rules::CapturaPeso",
                                                             "O peso não estabilizou em 3 segundos: nada foi gravado. "
                                                             "Aguarde a carcaça parar e capture de novo.")}
                             : R{R::Aguardar, QString()};
    if (leitura->weight < 0)
        return {
            R::Recusada,
            QCoreApplication::translate("karvo::rules::CapturaPeso", "Peso negativo na balança: nada foi gravado.")};
    if (leitura->weight == 0)
        return {R::Recusada,
                QCoreApplication::translate("karvo::rules::CapturaPeso", "Balança sem peso: nada foi gravado.")};
    return {R::Aceita, QString()};
}

void registrarPesos(Database& db, const QVector<RegistroPeso>& registros, const QString& estacao)
{
    if (registros.isEmpty())
        return;
    // Time and user are read once, so all records of one call carry the same values.
    const QDateTime agora = session::DataHoraServidor(db);
    const QString usuario = session::UsuarioAtual(db);
    // One id per record, matched by position in the loop below.
    const QVector<double> ids
        = server::nextvals(db, QStringLiteral("KARVO_PEC.SQ_CAPTURA_PESO"), int(registros.size()));
    // No transaction is opened here; writing all the records or none depends on the caller's.
    for (int i = 0; i < registros.size(); ++i) {
        const RegistroPeso& r = registros.at(i);
        Query q(db);
        q.add(QStringLiteral(
            "INSERT INTO KARVO_PEC.CAPTURA_PESO (ID_CAPTURA_PESO, ID_CARCACA_PESAGEM, CAMPO, ORIGEM, PESO,"));
        q.add(QStringLiteral("       QUADRO, DATA, ESTACAO, USUARIO)"));
        q.add(QStringLiteral(
            "VALUES (:ID, :ID_CARCACA_PESAGEM, :CAMPO, :ORIGEM, :PESO, :QUADRO, :DATA, :ESTACAO, :USUARIO)"));
        q.bindNumber(QStringLiteral("ID"), ids.at(i));
        q.bindNumber(QStringLiteral("ID_CARCACA_PESAGEM"), r.idCarcacaPesagem);
        q.bindText(QStringLiteral("CAMPO"), r.campo);
        q.bindText(QStringLiteral("ORIGEM"),
                   r.origem == OrigemPeso::Balanca ? QStringLiteral("B") : QStringLiteral("D"));
        q.bindNumber(QStringLiteral("PESO"), r.peso);
        // The frame is cut to 200 characters. A typed weight stores null, even if its record holds
        // a frame.
        if (r.origem == OrigemPeso::Balanca)
            q.bindText(QStringLiteral("QUADRO"), frameText(r.quadro).left(200));
        else
            q.bindNull(QStringLiteral("QUADRO"), ParamType::Text);
        q.bindDateTime(QStringLiteral("DATA"), agora);
        q.bindText(QStringLiteral("ESTACAO"), estacao);
        q.bindText(QStringLiteral("USUARIO"), usuario);
        q.execSql();
    }
}

} // namespace karvo::rules
