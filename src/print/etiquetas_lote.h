#pragma once
// The labels a weighing screen prints for its lot: those of chosen weighings (or of the whole lot)
// on the workstation's label setting, and the two of a weighing just written when the workstation
// prints on writing.

#include "db/database.h"

#include <QString>
#include <QVector>

class QWidget;

namespace karvo::ui {

// Prints the labels of the lot's weighings `ids` (every weighing of the lot when empty) as the
// workstation is set up, through the print dialog; the halves that could not have a label are
// told to the operator. Throws what the printing throws.
void imprimirEtiquetasDoLote(QWidget* parent, Database& db, double idLoteAbate, double codigoEmpresa,
                             const QString& estacao, const QVector<double>& ids);

// After a weighing is written: its two labels, when the workstation prints on writing. Whatever
// goes wrong is told once the current event is over, never thrown: the weighing stays written.
void imprimirEtiquetasAoGravar(QWidget* parent, Database& db, double idLoteAbate, double codigoEmpresa,
                               const QString& estacao, double idCarcacaPesagem);

} // namespace karvo::ui
