/*
 * Runs one weight capture at a time for a list cell; a valid m_celula is the only sign that one is
 * waiting. capturar judges the current reading at once, then new readings and a single-shot timer
 * call avaliar again until the capture is accepted, refused or cancelled. Separately, anotar and
 * registros hold the origin of each half weight until its row is written.
 */
#include "scale/captura_peso.h"

#include "framework/guard.h"
#include "framework/messages.h"
#include "scale/scale_connection.h"

#include <QTimer>

#include <cmath>

namespace karvo::scale {

CapturaPeso::CapturaPeso(ScaleConnection* balanca, QObject* parent)
    : QObject(parent), m_balanca(balanca), m_espera(new QTimer(this))
{
    m_espera->setSingleShot(true);
    connect(m_espera, &QTimer::timeout, this, ui::guarded([this] { avaliar(true); }));
    connect(m_balanca, &ScaleConnection::readingArrived, this, [this] {
        if (aguardando())
            ui::runGuarded([this] { avaliar(false); });
    });
}

void CapturaPeso::capturar(const QModelIndex& celula)
{
    if (aguardando())
        return;
    // Kept as a persistent index: it follows the row if others move, and turns invalid if the row
    // is removed, which ends the wait.
    m_celula = celula;
    avaliar(false);
}

void CapturaPeso::celulaMudou(const QModelIndex& atual)
{
    if (aguardando() && atual != QModelIndex(m_celula))
        cancelar();
}

void CapturaPeso::cancelar()
{
    m_espera->stop();
    m_celula = QPersistentModelIndex();
}

void CapturaPeso::avaliar(bool prazoEsgotado)
{
    if (!aguardando())
        return;
    const auto leitura = m_balanca->current();
    const rules::AvaliacaoCaptura a = rules::avaliarCaptura(leitura, prazoEsgotado);
    if (a.resultado == rules::AvaliacaoCaptura::Aguardar) {
        // Started once per capture, so a stream of unsettled readings cannot push the limit back.
        if (!m_espera->isActive())
            m_espera->start(esperaMs);
        return;
    }
    // The wait is ended before the warning or the signal, so code run by either finds no capture
    // pending and may start another.
    const QModelIndex celula = m_celula;
    cancelar();
    if (a.resultado == rules::AvaliacaoCaptura::Recusada) {
        ui::warning(a.mensagem);
        return;
    }
    emit pesoEstavel(celula, *leitura);
}

void CapturaPeso::anotar(double idPesagem, const QString& campo, rules::OrigemPeso origem, double peso,
                         const QByteArray& quadro)
{
    m_origens[{idPesagem, campo}] = Origem{origem, peso, quadro};
}

QVector<rules::RegistroPeso> CapturaPeso::registros(double idPesagem,
                                                    const std::function<double(const QString&)>& gravado)
{
    QVector<rules::RegistroPeso> r;
    for (const QString& campo : {QStringLiteral("PESO1"), QStringLiteral("PESO2")}) {
        const auto it = m_origens.find({idPesagem, campo});
        if (it == m_origens.end())
            continue;
        const Origem o = *it;
        m_origens.erase(it);
        const double peso = gravado(campo);
        // A capture of 120.50 with 118.00 stored is dropped, and its note is already erased.
        if (o.origem == rules::OrigemPeso::Balanca && std::fabs(peso - o.peso) > 0.005)
            continue;
        r.append({idPesagem, campo, o.origem, peso, o.quadro});
    }
    return r;
}

} // namespace karvo::scale
