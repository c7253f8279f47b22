#pragma once
// Weight classification: the class of a weighing by species, classification weight and company,
// by one rule wherever a weighing is classified (typing, generation, import). Also the rules every
// weight written or classified goes through.

#include "db/database.h"
#include "db/value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace karvo::server {

struct ClassePesagem {
    double id = 0;
    QString descricao;
};

// The classes of one company. A weighing's class is the active class of its species and the
// company whose range, both ends included, holds the weight as it is stored (arredondarPeso); the
// ranges of one species do not overlap, and the lowest id is taken if they do. Each species'
// classes are read once per classifier, so a run that classifies thousands of weighings reads them
// once, and a post that classifies one reads them once.
class Classificador {
public:
    Classificador(Database& db, double codigoEmpresa);
    std::optional<ClassePesagem> classificar(double idEspecieGado, double peso);

private:
    struct Faixa {
        ClassePesagem classe;
        double inicial, final;
    };
    Database& m_db;
    double m_empresa;
    QHash<double, QVector<Faixa>> m_faixas;
};

// The classes of species :ID_ESPECIE_GADO and company :CODIGO_EMPRESA the classifier reads:
// ID_CLASSIFICACAO_PESAGEM, DESCRICAO, PESO_INICIAL, PESO_FINAL of the active ones with both ends
// set, by id.
QStringList classificationStatement();

// Id of the class of a weight, or null when no class fits (one classification, no classifier kept).
Value classify(Database& db, double idEspecieGado, double peso, double codigoEmpresa);

// What the operator is told when a weight falls in no class of the selected company.
QString mensagemSemClassificacao();

// Weights are kept in kilograms with two decimals. The halves written from the list or the record
// dialog and the weight a weighing is classified by all go through this one rounding (halves away
// from zero, as typed: 150,005 gives 150,01), so a weighing is classified by the weight it is
// stored with, and the class ranges, written with two decimals, leave no gap between them.
double arredondarPeso(double peso);

// Why a half weight cannot be written (below zero), naming the half ("A" or "B"); empty when it
// can.
QString recusaPesoBanda(double peso, const QString& banda);

} // namespace karvo::server
