// Checks of the weighing screen kept apart from its layout and handlers: the quartering of a lot
// whose closing or reopening was cut short, and the half weights of a posted row.

#include "weighing/carcaca_pesagem.h"

#include "db/errors.h"
#include "db/regional.h"
#include "framework/messages.h"
#include "rules/quarteio.h"
#include "server/classification.h"

namespace karvo {

void TF_CarcacaPesagem::VerificarQuarteioInterrompido()
{
    if (lote() == 0)
        return;
    const rules::QuarteioPendente pendente = rules::verificarQuarteio(m_db, lote());
    if (pendente.pesagens.isEmpty())
        return;
    const QString quantidade = regional::formatNumber(pendente.pesagens.size());
    const QString texto = pendente.passe == rules::PasseQuarteio::Quartear
        ? tr("Atenção! Este Lote está encerrado, mas o quarteio de %1 carcaça(s) não foi gerado: o "
             "encerramento foi interrompido antes de terminar.\rDeseja gerar agora o quarteio que falta?")
              .arg(quantidade)
        : tr("Atenção! Este Lote está aberto, mas %1 carcaça(s) ainda têm quarteio gerado: a liberação "
             "foi interrompida antes de terminar.\rDeseja estornar agora esse quarteio?")
              .arg(quantidade);
    if (ui::confirm(texto) != ui::Answer::Yes)
        return;
    rules::completarQuarteio(m_db, lote(), pendente.passe);
}

double TF_CarcacaPesagem::PesoBanda(const QString& campo, const QString& banda)
{
    const double peso = MainTable->value(campo).toNumberOr(0);
    const QString recusa = server::recusaPesoBanda(peso, banda);
    if (!recusa.isEmpty()) {
        ui::warning(recusa);
        throw Abort();
    }
    return server::arredondarPeso(peso);
}

} // namespace karvo
