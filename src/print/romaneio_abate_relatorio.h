#pragma once
// The printed slaughter report of a lot ("Romaneio de Abate") on the common page frame, in
// landscape: the lot header, one line per animal, the totals and averages, the weight classes as
// a table and a bar chart, and the tables per gender and per destination.
//
//     TF_RomaneioAbate rel(db);
//     rel.carregar(idLoteAbate);
//     rel.Preview(this);          // or rel.SalvaPdf(arquivo)

#include "framework/relatorio_default.h"
#include "rules/romaneio_abate.h"

#include <memory>

class QChart;

namespace karvo::ui {

class TF_RomaneioAbate : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_RomaneioAbate(Database& db, QObject* parent = nullptr);

    static QString TituloRomaneio();

    // Reads the lot's figures and lays out the report's lines.
    void carregar(double idLoteAbate);
    void carregar(rules::RomaneioAbate figuras);
    const rules::RomaneioAbate& figuras() const { return m_r; }

    // The chart of the heads per weight class, as the report prints it.
    static std::unique_ptr<QChart> GraficoClasses(const QVector<rules::GrupoRomaneio>& classes);
    // The page the last printing drew the chart on (0: none, a lot without weighings).
    int paginaGrafico() const { return m_paginaGrafico; }

protected:
    int registros() override { return int(m_linhas.size()); }
    QByteArray leLogotipo() override;
    int alturaRegistro(int registro) const override;
    void desenhaDetalhe(QPainter& p, int registro, int topo) override;
    int desenhaContinuacao(QPainter& p, int registro, int topo) override;

private:
    enum class Tipo {
        Cabecalho,
        TitulosAnimais,
        Animal,
        SemPesagens,
        Totais,
        TituloGrupo,
        TitulosGrupo,
        Grupo,
        Grafico,
        Espaco,
        TituloFrio, // the cold weights, for a lot with any
        TitulosFrio,
        AnimalFrio,
        TotaisFrio,
    };
    struct Linha {
        Tipo tipo;
        int indice = 0; // animal, or group within its table
        int tabela = 0; // 0 classes, 1 genders, 2 destinations
    };
    void montaLinhas();
    const QVector<rules::GrupoRomaneio>& tabela(int t) const;
    void desenhaCabecalhoLote(QPainter& p, int topo);
    void desenhaTitulosAnimais(QPainter& p, int topo);
    void desenhaAnimal(QPainter& p, const rules::AnimalRomaneio& a, int topo);
    void desenhaTotais(QPainter& p, int topo);
    void desenhaTitulosGrupo(QPainter& p, int tabela, int topo);
    void desenhaGrupo(QPainter& p, const rules::GrupoRomaneio& g, int tabela, int topo);
    void desenhaTitulosFrio(QPainter& p, int topo);
    void desenhaAnimalFrio(QPainter& p, const rules::AnimalRomaneio& a, int topo);
    void desenhaTotaisFrio(QPainter& p, int topo);
    int alturaGrafico() const;
    void desenhaGrafico(QPainter& p, int topo);

    rules::RomaneioAbate m_r;
    QVector<Linha> m_linhas;
    int m_paginaGrafico = 0;
};

} // namespace karvo::ui
