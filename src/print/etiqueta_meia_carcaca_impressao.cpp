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
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QRadioButton>
#include <QScopeGuard>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace karvo::ui {

using rules::EtiquetaMeiaCarcaca;

namespace {

struct ApagaSimbolo {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// Qt's print dialog makes its page properties only when the operator opens them or when it is
// accepted, and then selects the first page of its list whenever the printer's page (a label's
// own size) is not in that list: left at its defaults it printed labels on Letter pages. This
// writes the label's page into those properties each time a new set of them is shown, and tells
// whether the operator has seen them; when not, the label's page is put back after the dialog.
class PaginaEtiquetaNoDialogo : public QObject {
public:
    PaginaEtiquetaNoDialogo(QPrintDialog& dialogo, const QSizeF& mm) : m_dialogo(dialogo), m_mm(mm)
    {
        dialogo.installEventFilter(this);
    }

    // Page properties shown to the operator and still those of the printer chosen (the dialog
    // makes new ones when the printer changes).
    bool propriedadesVistas() const
    {
        return std::any_of(m_vistas.cbegin(), m_vistas.cend(), [](const QPointer<QWidget>& w) { return !w.isNull(); });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == &m_dialogo && e->type() == QEvent::ChildAdded) {
            // Still being built: only watched here, looked into when shown.
            QObject* filho = static_cast<QChildEvent*>(e)->child();
            if (filho->isWidgetType())
                filho->installEventFilter(this);
        } else if (o != &m_dialogo && e->type() == QEvent::Show) {
            auto* w = static_cast<QWidget*>(o);
            const bool jaVista
                = std::any_of(m_vistas.cbegin(), m_vistas.cend(), [w](const QPointer<QWidget>& v) { return v == w; });
            if (!jaVista && mostraEtiqueta(w))
                m_vistas.append(w);
        }
        return false;
    }

private:
    // Selects the label's page in a set of page properties: a page of the printer's list of that
    // size, else the custom page at that size. False when `w` holds no page properties.
    bool mostraEtiqueta(QWidget* w) const
    {
        auto* paginas = w->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        auto* largura = w->findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
        auto* altura = w->findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
        if (!paginas || !largura || !altura)
            return false;
        if (auto* retrato = w->findChild<QRadioButton*>(QStringLiteral("portrait")); retrato && !retrato->isChecked())
            retrato->click();
        const auto igual = [this](const QSizeF& mm) {
            return std::abs(mm.width() - m_mm.width()) <= 0.5 && std::abs(mm.height() - m_mm.height()) <= 0.5;
        };
        int personalizada = -1;
        for (int i = 0; i < paginas->count(); ++i) {
            const QVariant dado = paginas->itemData(i);
            if (!dado.isValid()) {
                personalizada = i; // the custom page carries no page of its own
            } else if (igual(dado.value<QPageSize>().size(QPageSize::Millimeter))) {
                paginas->setCurrentIndex(i);
                return true;
            }
        }
        // A printer without the size nor custom pages keeps its own: the check after the dialog
        // says so.
        if (personalizada < 0)
            return true;
        paginas->setCurrentIndex(personalizada);
        // The widths are in the unit the properties show.
        QPageSize::Unit unidade = QPageSize::Millimeter;
        if (auto* unidades = w->findChild<QComboBox*>(QStringLiteral("unitCombo")); unidades)
            unidade = QPageSize::Unit(unidades->currentData().value<QPageLayout::Unit>());
        const QSizeF tamanho = QPageSize(m_mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch).size(unidade);
        largura->setValue(tamanho.width());
        altura->setValue(tamanho.height());
        return true;
    }

    QPrintDialog& m_dialogo;
    QSizeF m_mm;
    QVector<QPointer<QWidget>> m_vistas;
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
        PaginaEtiquetaNoDialogo pagina(d, parametro.tamanhoMm);
        if (d.exec() != QDialog::Accepted)
            throw Abort();
        if (pagina.propriedadesVistas())
            printer.setFullPage(true); // the label's own margins; the page is the operator's
        else
            configuraEtiqueta(printer, parametro.tamanhoMm);
    } else if (!printer.isValid()) {
        throw Error(
            QCoreApplication::translate("karvo::ui::Etiquetas", "Nenhuma impressora disponível para as etiquetas"));
    }
    parametro.verificarPagina(printer.pageLayout().fullRect(QPageLayout::Millimeter).size());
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
