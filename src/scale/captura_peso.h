#pragma once
// The capture key of a list that takes half weights from the workstation's scale: a capture asked
// for a cell waits for the reading to settle (at most `esperaMs`), then hands the weight over, or
// tells the operator why there is none. It also keeps how each half weight of a row not yet
// written came in (captured with the frame the scale sent, or typed), so that the row's writing
// can record it.

#include "rules/captura_peso.h"

#include <QMap>
#include <QObject>
#include <QPersistentModelIndex>

#include <functional>

class QTimer;

namespace karvo::scale {

class ScaleConnection;

class CapturaPeso : public QObject {
    Q_OBJECT
public:
    CapturaPeso(ScaleConnection* balanca, QObject* parent);

    // How long a swinging carcass is waited for (milliseconds).
    int esperaMs = rules::kEsperaEstavelMs;

    // Waits for a settled reading for the cell; nothing when a capture is already waiting.
    void capturar(const QModelIndex& celula);
    // The operator moved to another cell: the capture waiting for this one is dropped.
    void celulaMudou(const QModelIndex& atual);
    void cancelar();
    bool aguardando() const { return m_celula.isValid(); }

    // How a half weight (PESO1 or PESO2) of a weighing came in; the last hand on the cell counts.
    void anotar(double idPesagem, const QString& campo, rules::OrigemPeso origem, double peso = 0,
                const QByteArray& quadro = {});
    // The records of a weighing's halves as they were written (`gravado` gives a field's stored
    // weight), forgotten once taken. A capture undone before the row was written (the row
    // cancelled) left the stored weight in place and is no record.
    QVector<rules::RegistroPeso> registros(double idPesagem, const std::function<double(const QString&)>& gravado);

signals:
    // A settled reading for the cell that asked for it.
    void pesoEstavel(const QModelIndex& celula, const rules::ScaleReading& leitura);

private:
    void avaliar(bool prazoEsgotado);

    struct Origem {
        rules::OrigemPeso origem = rules::OrigemPeso::Digitado;
        double peso = 0;
        QByteArray quadro;
    };
    ScaleConnection* m_balanca;
    QTimer* m_espera;
    QPersistentModelIndex m_celula;
    QMap<std::pair<double, QString>, Origem> m_origens;
};

} // namespace karvo::scale
