#pragma once
// Half-carcass labels on paper: one page per label, the page the label's size, the GS1-128
// barcode encoded by the zint library and drawn as vectors; and the way a workstation prints
// them (the print dialog, or ZPL to a label printer) from its setting.

#include "db/database.h"
#include "rules/etiqueta_meia_carcaca.h"
#include "rules/impressao_etiqueta.h"

#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

class QPrinter;
class QWidget;

namespace karvo::ui {

// Draws the GS1-128 symbol of an element string (bracketed form) into a box, bars only; throws
// karvo::Error with zint's reason when the data cannot be encoded.
void desenhaCodigoGs1(QPainter& p, const QRectF& caixa, const QString& elementoGs1);

// What a printing did: labels printed, and the halves refused with their reason (a half of 0 kg).
struct ResultadoEtiquetas {
    int impressas = 0;
    QStringList recusadas;
};

// Sets a printer up for labels of the given size: the page is the label, no margins.
void configuraEtiqueta(QPrinter& printer, const QSizeF& tamanhoMm);
// Paints the labels, a page each, on a configured printer. A half that cannot have a barcode is
// left out and named in the result.
ResultadoEtiquetas desenhaEtiquetas(QPrinter& printer, const QVector<rules::EtiquetaMeiaCarcaca>& etiquetas);
ResultadoEtiquetas salvaEtiquetasPdf(const QString& arquivo, const QVector<rules::EtiquetaMeiaCarcaca>& etiquetas,
                                     const QSizeF& tamanhoMm);
// Sends each label as ZPL to the setting's printer; stops at the first failure of the printer
// (a karvo::Error naming it), refused halves are named in the result.
ResultadoEtiquetas enviaEtiquetasZpl(const rules::ParametroEtiqueta& parametro,
                                     const QVector<rules::EtiquetaMeiaCarcaca>& etiquetas, int esperaMs = 3000);

// Prints as the workstation is set up: PDF through the print dialog (`dialogo` true) or the
// default printer, ZPL straight to the label printer. Throws karvo::Error for an impossible
// setting or a printer that fails; Abort when the operator cancels the dialog.
ResultadoEtiquetas imprimeEtiquetas(QWidget* parent, const rules::ParametroEtiqueta& parametro,
                                    const QVector<rules::EtiquetaMeiaCarcaca>& etiquetas, bool dialogo);

// The dialog of the workstation's label setting; writes it when the operator confirms.
// Returns true when written.
bool configuraEtiquetasEstacao(QWidget* parent, Database& db, double codigoEmpresa, const QString& estacao);

} // namespace karvo::ui
