/*
 * Turns weighings of a slaughter lot into printed labels. Both functions read the lot and the
 * workstation's setting, let the rules build the labels for the chosen weighings, and hand them to
 * imprimeEtiquetas. They differ in whether the dialog is shown and in how trouble reaches the
 * operator: one lets exceptions through, the other turns them into a message.
 */
#include "print/etiquetas_lote.h"

#include "db/errors.h"
#include "framework/messages.h"
#include "print/etiqueta_meia_carcaca_impressao.h"
#include "rules/etiqueta_meia_carcaca.h"
#include "rules/impressao_etiqueta.h"
#include "rules/romaneio_abate.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace karvo::ui {

void imprimirEtiquetasDoLote(QWidget* parent, Database& db, double idLoteAbate, double codigoEmpresa,
                             const QString& estacao, const QVector<double>& ids)
{
    const auto etiquetas = rules::etiquetasDoLote(rules::RomaneioAbate::ler(db, idLoteAbate), ids);
    const auto parametro = rules::ParametroEtiqueta::ler(db, codigoEmpresa, estacao);
    const ResultadoEtiquetas r = imprimeEtiquetas(parent, parametro, etiquetas, true);
    if (!r.recusadas.isEmpty())
        warning(r.recusadas.join(QChar(u'\n')));
}

void imprimirEtiquetasAoGravar(QWidget* parent, Database& db, double idLoteAbate, double codigoEmpresa,
                               const QString& estacao, double idCarcacaPesagem)
{
    try {
        const auto parametro = rules::ParametroEtiqueta::ler(db, codigoEmpresa, estacao);
        // Tested before the lot is read, so a workstation that does not print on weighing costs
        // only the reading of its setting.
        if (!parametro.imprimirAoPesar)
            return;
        const auto etiquetas = rules::etiquetasDoLote(rules::RomaneioAbate::ler(db, idLoteAbate), {idCarcacaPesagem});
        const ResultadoEtiquetas r = imprimeEtiquetas(parent, parametro, etiquetas, false);
        // Refused halves are thrown here to share the catch below, so they are told the same way
        // as a printer failure.
        if (!r.recusadas.isEmpty())
            throw Error(r.recusadas.join(QChar(u'\n')));
    } catch (const std::exception& e) {
        const Error* erro = dynamic_cast<const Error*>(&e);
        const QString texto = QCoreApplication::translate("karvo::ui::EtiquetasLote",
                                                          "A pesagem foi gravada, mas a etiqueta não foi impressa:\n%1")
                                  .arg(erro ? erro->message() : QString::fromUtf8(e.what()));
        // Told once the post is over, so the message never sits inside the row's writing.
        QTimer::singleShot(0, parent, [texto] { information(texto); });
    }
}

} // namespace karvo::ui
