#pragma once
// The carcass weighing screen.

#include <QDialog>

namespace karvo {

class TF_CarcacaPesagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_CarcacaPesagem(QWidget* parent = nullptr);
    ~TF_CarcacaPesagem() override;
};

} // namespace karvo
