#pragma once
// The live weight beside the totals of the weighing screen: large digits, green while the reading
// is stable, amber while the carcass swings, grey with the reason when there is no weight to show.

#include "scale/scale_connection.h"

#include <QLabel>

namespace karvo::scale {

class TPesoBalanca : public QLabel {
    Q_OBJECT
public:
    enum class Cor { Cinza, Ambar, Verde };
    explicit TPesoBalanca(QWidget* parent = nullptr);
    // Follows the connection's readings and status from now on.
    void acompanhar(ScaleConnection* conexao);
    Cor cor() const { return m_cor; }

private:
    void mostrar();
    ScaleConnection* m_conexao = nullptr;
    Cor m_cor = Cor::Cinza;
};

} // namespace karvo::scale
