#include "print/etiqueta_meia_carcaca_impressao.h"

#include "db/errors.h"
#include "framework/messages.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QScopeGuard>

#include <zint.h>

#include <memory>

namespace karvo::ui {

using rules::EtiquetaMeiaCarcaca;

namespace {

struct ApagaSimbolo {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

} // namespace

void desenhaCodigoGs1(QPainter& p, const QRectF& caixa, const QString& elementoGs1)
{
    std::unique_ptr<zint_symbol, ApagaSimbolo> s(ZBarcode_Create());
    if (!s)
        throw Error(QCoreApplication::translate("karvo::ui::Etiquetas", "Sem memória para o código de barras"));
    s->symbology = BARCODE_GS1_128;
    s->input_mode = DATA_MODE | GS1PARENS_MODE;
    s->show_hrt = 0;
    s->height = 40;
    const QByteArray dados = elementoGs1.toLatin1();
    const int r
        = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(dados.constData()), int(dados.size()));
    if (r >= ZINT_ERROR)
        throw Error(QCoreApplication::translate("karvo::ui::Etiquetas", "Código de barras %1: %2")
                        .arg(elementoGs1, QString::fromLatin1(s->errtxt)));
    if (ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector || s->vector->width <= 0)
        throw Error(QCoreApplication::translate("karvo::ui::Etiquetas", "Código de barras %1: %2")
                        .arg(elementoGs1, QString::fromLatin1(s->errtxt)));
    const double ex = caixa.width() / s->vector->width;
    const double ey = caixa.height() / s->vector->height;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next)
        if (r->colour == -1 || r->colour == 7)
            p.drawRect(QRectF(caixa.left() + r->x * ex, caixa.top() + r->y * ey, r->width * ex, r->height * ey));
    p.restore();
}

void configuraEtiqueta(QPrinter& printer, const QSizeF& mm)
{
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setDocName(QStringLiteral("Etiquetas"));
    printer.setCreator(QStringLiteral("KARVO"));
}

ResultadoEtiquetas desenhaEtiquetas(QPrinter& printer, const QVector<EtiquetaMeiaCarcaca>& etiquetas)
{
    ResultadoEtiquetas res;
    // Refusals first, so a run where nothing can print opens no document.
    QVector<std::pair<const EtiquetaMeiaCarcaca*, QString>> validas;
    for (const EtiquetaMeiaCarcaca& e : etiquetas) {
        try {
            validas.append({&e, rules::elementoGs1(e)});
        } catch (const Error& err) {
            res.recusadas << err.message();
        }
    }
    if (validas.isEmpty())
        return res;

    QPainter p;
    if (!p.begin(&printer))
        throw Error(
            QCoreApplication::translate("karvo::ui::Etiquetas", "Não foi possível iniciar a impressão das etiquetas"));
    const auto fim = qScopeGuard([&p] { p.end(); });
    // Millimetres as the painter's unit.
    const double escala = printer.resolution() / 25.4;
    p.scale(escala, escala);
    const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const double margem = 3;
    const double largura = mm.width() - 2 * margem;
    for (int i = 0; i < validas.size(); ++i) {
        if (i > 0)
            printer.newPage();
        const EtiquetaMeiaCarcaca& e = *validas[i].first;
        const QStringList linhas = rules::linhasEtiqueta(e);
        // Text in the upper part, the barcode and its readable text below.
        const double alturaTexto = (mm.height() - 2 * margem) * 0.5;
        const double linha = alturaTexto / linhas.size();
        double y = margem;
        for (int l = 0; l < linhas.size(); ++l) {
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(std::max(1, int(linha * (l == 3 ? 0.95 : 0.75))));
            f.setBold(l == 0 || l == 2 || l == 3);
            p.setFont(f);
            p.drawText(QRectF(margem, y, largura, linha), int(Qt::AlignLeft | Qt::AlignVCenter), linhas.at(l));
            y += linha;
        }
        const double legenda = std::max(2.0, (mm.height() - 2 * margem) * 0.08);
        const double barras = mm.height() - margem - y - legenda - 1;
        if (barras > 1)
            desenhaCodigoGs1(p, QRectF(margem, y + 1, largura, barras), validas[i].second);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(std::max(1, int(legenda * 0.9)));
        p.setFont(f);
        p.drawText(QRectF(margem, mm.height() - margem - legenda, largura, legenda),
                   int(Qt::AlignHCenter | Qt::AlignVCenter), validas[i].second);
        ++res.impressas;
    }
    return res;
}

ResultadoEtiquetas salvaEtiquetasPdf(const QString& arquivo, const QVector<EtiquetaMeiaCarcaca>& etiquetas,
                                     const QSizeF& tamanhoMm)
{
    rules::ParametroEtiqueta{rules::SaidaEtiqueta::Pdf, QString(), tamanhoMm, false}.validar();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(arquivo);
    configuraEtiqueta(printer, tamanhoMm);
    return desenhaEtiquetas(printer, etiquetas);
}

ResultadoEtiquetas enviaEtiquetasZpl(const rules::ParametroEtiqueta& parametro,
                                     const QVector<EtiquetaMeiaCarcaca>& etiquetas, int esperaMs)
{
    parametro.validar();
    ResultadoEtiquetas res;
    QByteArray lote;
    for (const EtiquetaMeiaCarcaca& e : etiquetas) {
        try {
            lote += rules::zplEtiqueta(e, parametro.tamanhoMm);
            ++res.impressas;
        } catch (const Error& err) {
            res.recusadas << err.message();
        }
    }
    // One connection for the whole run: a printer takes the labels as one stream.
    if (!lote.isEmpty())
        rules::enviarZpl(parametro.destino, lote, esperaMs);
    return res;
}

ResultadoEtiquetas imprimeEtiquetas(QWidget* parent, const rules::ParametroEtiqueta& parametro,
                                    const QVector<EtiquetaMeiaCarcaca>& etiquetas, bool dialogo)
{
    parametro.validar();
    if (parametro.saida == rules::SaidaEtiqueta::Zpl)
        return enviaEtiquetasZpl(parametro, etiquetas);
    QPrinter printer(QPrinter::HighResolution);
    configuraEtiqueta(printer, parametro.tamanhoMm);
    if (dialogo) {
        QPrintDialog d(&printer, parent);
        d.setObjectName(QStringLiteral("DialogoEtiquetas"));
        if (d.exec() != QDialog::Accepted)
            throw Abort();
    } else if (!printer.isValid()) {
        throw Error(
            QCoreApplication::translate("karvo::ui::Etiquetas", "Nenhuma impressora disponível para as etiquetas"));
    }
    return desenhaEtiquetas(printer, etiquetas);
}

bool configuraEtiquetasEstacao(QWidget* parent, Database& db, double codigoEmpresa, const QString& estacao)
{
    rules::ParametroEtiqueta p = rules::ParametroEtiqueta::ler(db, codigoEmpresa, estacao);
    QDialog d(parent);
    d.setObjectName(QStringLiteral("F_ConfigurarEtiquetas"));
    d.setWindowTitle(QCoreApplication::translate("karvo::ui::Etiquetas", "Etiquetas da estação %1").arg(estacao));
    auto* form = new QFormLayout(&d);
    auto* saida = new QComboBox(&d);
    saida->setObjectName(QStringLiteral("cbSaida"));
    saida->addItems({QCoreApplication::translate("karvo::ui::Etiquetas", "PDF (diálogo de impressão)"),
                     QCoreApplication::translate("karvo::ui::Etiquetas", "ZPL (impressora de etiquetas)")});
    saida->setCurrentIndex(p.saida == rules::SaidaEtiqueta::Zpl ? 1 : 0);
    saida->setMinimumWidth(saida->sizeHint().width()); // each choice readable in every language
    auto* destino = new QLineEdit(p.destino, &d);
    destino->setObjectName(QStringLiteral("edDestino"));
    destino->setPlaceholderText(
        QCoreApplication::translate("karvo::ui::Etiquetas", "192.168.0.50:9100 ou /dev/usb/lp0"));
    auto* largura = new QDoubleSpinBox(&d);
    auto* altura = new QDoubleSpinBox(&d);
    largura->setObjectName(QStringLiteral("edLargura"));
    altura->setObjectName(QStringLiteral("edAltura"));
    for (QDoubleSpinBox* s : {largura, altura}) {
        s->setRange(0, 1000);
        s->setDecimals(0);
        s->setSuffix(QStringLiteral(" mm"));
    }
    largura->setValue(p.tamanhoMm.width());
    altura->setValue(p.tamanhoMm.height());
    auto* aoPesar = new QCheckBox(
        QCoreApplication::translate("karvo::ui::Etiquetas", "Imprimir as etiquetas ao gravar a pesagem"), &d);
    aoPesar->setObjectName(QStringLiteral("cbImprimirAoPesar"));
    aoPesar->setChecked(p.imprimirAoPesar);
    form->addRow(QCoreApplication::translate("karvo::ui::Etiquetas", "Saída:"), saida);
    form->addRow(QCoreApplication::translate("karvo::ui::Etiquetas", "Impressora:"), destino);
    form->addRow(QCoreApplication::translate("karvo::ui::Etiquetas", "Largura:"), largura);
    form->addRow(QCoreApplication::translate("karvo::ui::Etiquetas", "Altura:"), altura);
    form->addRow(aoPesar);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    // The module's own captions: Qt's would stay English in a Portuguese session.
    botoes->button(QDialogButtonBox::Ok)->setText(ui::buttonCaption(ui::Answer::Ok));
    botoes->button(QDialogButtonBox::Cancel)->setText(ui::buttonCaption(ui::Answer::Cancel));
    form->addRow(botoes);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &d, [&] {
        rules::ParametroEtiqueta novo;
        novo.saida = saida->currentIndex() == 1 ? rules::SaidaEtiqueta::Zpl : rules::SaidaEtiqueta::Pdf;
        novo.destino = destino->text();
        novo.tamanhoMm = QSizeF(largura->value(), altura->value());
        novo.imprimirAoPesar = aoPesar->isChecked();
        try {
            novo.gravar(db, codigoEmpresa, estacao);
            d.accept();
        } catch (const Error& e) {
            // The dialog stays open with what was typed.
            ui::warning(e.message());
        }
    });
    return d.exec() == QDialog::Accepted;
}

} // namespace karvo::ui
