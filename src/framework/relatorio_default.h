#pragma once
// The page frame every printed report shares: A4 with 10 mm margins, the company logo and the
// report title in the page header, the product line, the issue date and time and the page number
// in the footer. A report derived from it supplies its bands between header and footer.
//
// Positions and sizes are in report pixels (1/96 inch) relative to the printable area, so a
// portrait band is 718 pixels wide and a landscape one 1046.

#include "db/database.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <QVector>

class QPainter;
class QPrinter;
class QWidget;

namespace karvo::ui {

// One printed item of a band: a fixed label or, when `dado` is set, a field of the report's data.
struct ItemRelatorio {
    QString nome;
    QRect geometria; // relative to its band
    QString texto;
    bool dado = false;
    int campo = -1; // dataset field of a data item
    QString formato; // display format of a data item
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool negrito = false;
};

class TF_Relatorio_Default5 : public QObject {
    Q_OBJECT
public:
    // On the module's connection (for the company logo).
    explicit TF_Relatorio_Default5(Database& db, QObject* parent = nullptr);
    ~TF_Relatorio_Default5() override;

    // The report title (QRLabel1), right-aligned in the page header; the caller always replaces
    // its design text.
    const QString& titulo() const { return m_titulo; }
    void setTitulo(const QString& t) { m_titulo = t; }
    // Caption of the preview window.
    static QString ReportTitle();

    QPageLayout::Orientation orientacao() const { return m_orientacao; }
    void setOrientacao(QPageLayout::Orientation o) { m_orientacao = o; }
    // Printable width and height of the page in report pixels, for the current orientation.
    int larguraBanda() const;
    int alturaPagina() const;
    QPageLayout layoutPagina() const;

    // Page header
    int alturaCabecalho = 70;
    QRect QRImage1{1, 2, 160, 61}; // the company logo, stretched to this box
    bool logoHabilitado = true;
    int tamanhoTitulo = 14; // points
    bool linhaCabecalho = true;
    // Page footer: " KARVO - Sistemas Corporativos", "Emissão:" with the date and time, "Página:"
    // with the page number.
    int alturaRodape = 20;
    QVector<ItemRelatorio> rodape;
    ItemRelatorio* itemRodape(const QString& nome);

    // When the issue date and time are taken (the moment printing starts, unless set).
    QDateTime emissao;

    // Output
    void configura(QPrinter& printer) const;
    // Paints every page on a printer that has been configured.
    void Print(QPrinter& printer);
    // Writes the report as a PDF file.
    void SalvaPdf(const QString& arquivo);
    // Shows the print preview modally ("Visualização", maximized, whole page in view), from
    // which the operator prints or saves a PDF.
    void Preview(QWidget* parent = nullptr);
    // Pages of the last printing.
    int paginas() const { return m_paginas; }
    // The logo as read for this report (null when the company has none).
    const QImage& logotipo() const { return m_logo; }

protected:
    // The bands of a derived report. The template alone prints the frame of one page.
    virtual int registros() { return 0; }
    virtual int alturaCabecalhoColunas() const { return 0; }
    virtual void desenhaCabecalhoColunas(QPainter&, int /*topo*/) {}
    virtual int alturaDetalhe() const { return 0; }
    virtual void desenhaDetalhe(QPainter&, int /*registro*/, int /*topo*/) {}
    // A report whose bands differ in height gives each record its own (0 ends the report).
    virtual int alturaRegistro(int /*registro*/) const { return alturaDetalhe(); }
    // Drawn under the column headers of each page before its first record (e.g. a table's titles
    // again when a table goes on over a page break); returns the height used.
    virtual int desenhaContinuacao(QPainter&, int /*registro*/, int /*topo*/) { return 0; }

    // Width of the band on the page being printed, in report pixels.
    int larguraImpressao() const { return m_larguraImpressao; }

    // Reads the company logo, once per report.
    void BeforePrint();
    // The logo's bytes: the session company's, unless a report is about another company's data.
    virtual QByteArray leLogotipo();

    // Helpers for derived bands.
    static QFont fonte(double pontos, bool negrito = false);
    static void desenhaTexto(QPainter& p, const QRect& caixa, const QString& texto, Qt::Alignment a);

    Database& m_db;

private:
    QString m_titulo = QStringLiteral("Título do Relatório");
    QPageLayout::Orientation m_orientacao = QPageLayout::Portrait;
    QImage m_logo;
    bool m_logoCarregado = false;
    int m_paginas = 0;
    int m_larguraImpressao = 0;
};

} // namespace karvo::ui
