#pragma once
// The label of a half carcass: what it shows, the GS1-128 element string of its barcode (the
// half's identity and net weight) and the label as ZPL text for a label printer. No drawing here:
// the PDF form is drawn by the print library.

#include "rules/romaneio_abate.h"

#include <QByteArray>
#include <QDate>
#include <QSizeF>
#include <QString>
#include <QVector>

namespace karvo::rules {

struct EtiquetaMeiaCarcaca {
    double codigoEmpresa = 0;
    QString empresa;
    QDate dataAbate;
    double lote = 0; // the lot's number of the day
    double numero = 0; // the half's number
    QChar lado; // 'A' or 'B'
    double peso = 0; // kg
    QString genero, classe, destino, endereco;
};

// The two labels of each animal (half A, then half B), optionally only of the given weighings.
QVector<EtiquetaMeiaCarcaca> etiquetasDoLote(const RomaneioAbate& r, const QVector<double>& idsCarcacaPesagem = {});

// GS1 check digit (modulo 10, weights 3 and 1 from the right) of a string of digits.
int digitoVerificadorGs1(const QString& digitos);

// The half's serial: company (3 digits), lot of the day (4), half number (5), then the check digit.
// Throws karvo::Error when a part does not fit its digits.
QString serialMeiaCarcaca(double codigoEmpresa, double lote, double numero);

// The element string in the bracketed form, fixed-length fields first so no separator is needed
// before the last one: (11) slaughter date YYMMDD, (3102) net weight in kg with two decimals,
// (21) the serial. Throws karvo::Error for a weight of 0 or less, or of 10.000 kg or more (the
// field's six digits), and for a label without a date.
QString elementoGs1(const EtiquetaMeiaCarcaca& e);

// The label as ZPL for a printer of the given resolution (dots per inch), the barcode as GS1-128.
QByteArray zplEtiqueta(const EtiquetaMeiaCarcaca& e, const QSizeF& tamanhoMm, int dpi = 203);

// The texts of the label's lines, as both the PDF and the ZPL forms print them.
QStringList linhasEtiqueta(const EtiquetaMeiaCarcaca& e);

} // namespace karvo::rules
