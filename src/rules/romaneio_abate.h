#pragma once
// The lot's slaughter report ("Romaneio de Abate") as figures: the lot header, one line per
// animal, totals and averages in kilograms and arrobas, and the count and weight per weight
// class, per gender and per destination. Read from the database in one go; the printed report
// and the command line only lay these figures out.

#include "db/database.h"
#include "rules/pesagem_fria.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

namespace karvo::rules {

// The arroba the cattle trade pays by.
inline constexpr double kQuilosPorArroba = 15.0;

struct AnimalRomaneio {
    double idCarcacaPesagem = 0;
    double carcaca1 = 0, peso1 = 0; // half A
    double carcaca2 = 0, peso2 = 0; // half B
    QString genero, sexo, destino, qualidade, tipificacao, classe;
    QString endereco, enderecoB; // cold-store addresses of the halves (B empty: same as A)
    std::optional<double> frio1, frio2; // the halves' current cold weights, once weighed cold
    double total() const { return peso1 + peso2; }

    // The chilling shrink over the halves weighed cold only.
    bool temFrio() const { return frio1.has_value() || frio2.has_value(); }
    double pesoQuenteFrio() const { return (frio1 ? peso1 : 0.0) + (frio2 ? peso2 : 0.0); }
    double pesoFrio() const { return frio1.value_or(0.0) + frio2.value_or(0.0); }
    double quebraKg() const { return pesoQuenteFrio() - pesoFrio(); }
    double quebraPct() const { return pesoQuenteFrio() > 0 ? quebraKg() / pesoQuenteFrio() * 100.0 : 0.0; }
};

// A group of animals (a weight class, a gender, a destination). Empty groups are kept: a class
// with no animal still shows, with zeros.
struct GrupoRomaneio {
    QString descricao;
    int cabecas = 0;
    double peso = 0;
    double media() const { return cabecas > 0 ? peso / cabecas : 0.0; }
    double arrobas() const { return peso / kQuilosPorArroba; }
};

struct RomaneioAbate {
    // Header
    double idLoteAbate = 0;
    double codigoEmpresa = 0;
    QString empresa; // company name
    QDate data; // slaughter date
    double lote = 0; // the lot's number of the day (its sequence)
    QString pecuarista; // "code - name" of the farmer
    double ordemCompra = 0;
    int recebidas = 0; // heads received for the lot
    int mortosViagem = 0, mortosSequestro = 0;
    QDateTime inicio, fim;
    bool encerrado = false;

    QVector<AnimalRomaneio> animais;
    QVector<GrupoRomaneio> porClasse, porGenero, porDestino;
    QuebraResfriamento quebra; // the lot's chilling shrink, from the halves weighed cold

    int pesadas() const { return int(animais.size()); }
    double pesoTotal() const;
    double arrobasTotal() const { return pesoTotal() / kQuilosPorArroba; }
    // Per animal; 0 for a lot without weighings.
    double pesoMedio() const;
    double arrobasMedia() const { return pesoMedio() / kQuilosPorArroba; }
    // Per half actually weighed (halves of 0 kg are not weighed yet).
    double pesoMedioMeia() const;

    // The figures of a lot; throws karvo::Error when the lot does not exist.
    static RomaneioAbate ler(Database& db, double idLoteAbate);
    // The lot as the screen and the import tool name it (its number), checked against the company
    // and the slaughter date; "Lote não encontrado" when it is not that company's lot of that day.
    static double localizarLote(Database& db, double codigoEmpresa, const QDate& data, double lote);
};

} // namespace karvo::rules
