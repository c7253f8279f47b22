#include "weighing/carcaca_pesagem.h"

namespace karvo {

TF_CarcacaPesagem::TF_CarcacaPesagem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_CarcacaPesagem"));
    setWindowTitle(QStringLiteral("Carcaça Pesagem"));
    setWindowFlags(Qt::Window);
    resize(900, 600);
}

TF_CarcacaPesagem::~TF_CarcacaPesagem() = default;

} // namespace karvo
