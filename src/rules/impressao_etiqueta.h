#pragma once
// How a workstation prints the half-carcass labels (KARVO_PCP.PARAMETRO_ETIQUETA, one row per
// company and workstation): to PDF through the print dialog, or as ZPL straight to a label
// printer on a TCP port or a device file; the label size; and whether a weighing written on the
// screen prints its two labels at once. Plus sending ZPL to such a printer.

#include "db/database.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>

namespace karvo::rules {

enum class SaidaEtiqueta { Pdf, Zpl };

struct ParametroEtiqueta {
    SaidaEtiqueta saida = SaidaEtiqueta::Pdf;
    QString destino; // ZPL: "host:port" or the path of a device file
    QSizeF tamanhoMm{100, 60};
    bool imprimirAoPesar = false;

    // Throws karvo::Error with the operator's message when the setting cannot print: a size out
    // of what a label can be, or ZPL without a printer.
    void validar() const;
    // Throws karvo::Error with the operator's message unless the page a printer took is the
    // label's own size: a label is never scaled or cut to fit another page.
    void verificarPagina(const QSizeF& paginaMm) const;

    // The workstation's setting; the defaults when it has none.
    static ParametroEtiqueta ler(Database& db, double codigoEmpresa, const QString& estacao);
    void gravar(Database& db, double codigoEmpresa, const QString& estacao) const;
};

// Smallest and largest label edge accepted, in millimetres.
inline constexpr double kEtiquetaMinimaMm = 20.0;
inline constexpr double kEtiquetaMaximaMm = 300.0;

// Sends ZPL to "host:port" (a TCP connection per call) or to a device file. Gives up after
// `esperaMs` for the connection and again for the writing; throws karvo::Error naming the
// printer when it refuses, does not answer or cannot be written.
void enviarZpl(const QString& destino, const QByteArray& dados, int esperaMs = 3000);

} // namespace karvo::rules
