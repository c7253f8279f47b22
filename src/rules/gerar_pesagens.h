#pragma once
// Generation of carcass weighings, without a window: before the scale weighs anything, N weighings
// of a lot with zero weights, consecutive half numbers and common values (gender, destinations,
// typification, quality, occurrence, cold-store addresses). The weights come later, typed in the
// weighing screen's list or from a weighing file. The generation dialog runs it.

#include "db/database.h"

#include <QString>
#include <QVector>

namespace karvo::rules {

// The values one generated weighing is written with. Codes of 0 are "not given": the optional
// ones (destination B, occurrence, the two addresses) are then written as nulls.
struct PesagemGerar {
    double idLoteAbate = 0;
    double idEspecieGado = 0;
    double idClassificacaoPesagem = 0;
    double idQualidadeCarcaca = 0;
    double idTipificacaoGado = 0; // destination A
    double idTipificacaoGadoB = 0; // destination B; null when 0
    double idTipificacaoCarcaca = 0;
    double idEnderecoAlmoxarifado = 0; // half A address; null when 0 or below
    double idEnderecoAlmoxarifadoB = 0; // half B address; null when 0
    double idOcorrenciaAbate = 0; // null when 0 or below
    double tara = 0;
    QString nomeTerminal;
};

struct PesagemGerada {
    double idCarcacaPesagem = 0;
    double carcaca1 = 0;
    double carcaca2 = 0;
};

// Highest half number used in the lot by either half; 0 for a lot without weighings.
double UltimaCarcacaLote(Database& db, double idLoteAbate);

// Creates one weighing with the lot's next two half numbers and completes the slaughter record
// the database made for it. The lot row is locked first (a closed lot is refused with
// LoteEncerrado), then the addresses' rows, which are checked under those locks; the highest
// number is read under them, all in one transaction, so workstations generating at the same time
// never hand out the same half numbers nor fill an address past its capacity. Throws what the
// checks or the database throw (nothing of the weighing is left behind then).
PesagemGerada GerarPesagemCarcaca(Database& db, const PesagemGerar& p);

// Creates `quantidade` weighings as that many calls of GerarPesagemCarcaca would, with the same
// locks, checks, numbering and refusals, but written a block at a time. Each weighing made is
// appended to `feitas` (when given) as soon as it is stored, so a caller that catches a refusal
// still knows what was made before it; those stay.
void GerarPesagensCarcaca(Database& db, const PesagemGerar& p, int quantidade,
                          QVector<PesagemGerada>* feitas = nullptr);

} // namespace karvo::rules
