/*
 * Fills a weighing request with fixed values, except for its class, which is looked up in the
 * given database, and the address, which the caller chooses.
 */
#include "demo_lots.h"

#include "server/classification.h"

namespace karvo::test {

rules::PesagemGerar pesagemDoLote1003(Database& db, double endereco)
{
    rules::PesagemGerar p;
    p.idLoteAbate = 1003;
    p.idEspecieGado = 1;
    p.idClassificacaoPesagem = server::classify(db, 1, 0.01, 1).toNumber();
    p.idQualidadeCarcaca = 1;
    p.idTipificacaoGado = 1;
    p.idTipificacaoCarcaca = 1;
    p.idEnderecoAlmoxarifado = endereco;
    p.nomeTerminal = QStringLiteral("BALANCA-LINHA2");
    return p;
}

} // namespace karvo::test
