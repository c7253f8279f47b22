#pragma once
// What the dialogs that work on the weighing screen's lot need of it: the lot and its company,
// the lot's state, the weighing times, the company's parameters and the lot as the screen read
// them, the weight classification, the operations the screen offers, and a refresh. The weighing
// screen implements it; the generation dialog (and the import dialog) depend on this, not on the
// screen's widgets and queries.

#include "db/database.h"
#include "rules/lote_abate.h"
#include "server/classification.h"

#include <QDateTime>
#include <QString>

#include <optional>

class QWidget;

namespace karvo {

class LotePesagem {
public:
    virtual ~LotePesagem() = default;

    virtual Database& database() = 0;
    // The window the dialogs open over.
    virtual QWidget* janela() = 0;

    virtual double lote() const = 0;
    virtual double empresaSelecionada() const = 0;
    virtual EstadoLote estadoLote() const = 0;
    virtual QDateTime inicioPesagem() const = 0;
    virtual QDateTime fimPesagem() const = 0;
    // The company's parameters as the screen read them when it opened, and the lot as it read it
    // at its last refresh.
    virtual const rules::ParametrosEmpresa& parametros() const = 0;
    virtual const rules::LoteAbate& loteAbate() const = 0;
    // The weight class of the selected company for a species and a weight; none when no class fits.
    virtual std::optional<server::ClassePesagem> classificar(double idEspecieGado, double peso) = 0;

    virtual void Verifica_Parametros() = 0;
    virtual bool VerificarLoteEsgotado(double p_IdLoteAbate, double p_Quantidade) = 0;
    // With pValida false: the day's address list statement for the lookup dialog; with pValida
    // true: the description of pEndereco when it is in that list.
    virtual QString validaEndereco(bool pValida, double pEndereco) = 0;
    // Reads the lot again, as the screen's refresh button does.
    virtual void atualizar() = 0;
};

} // namespace karvo
