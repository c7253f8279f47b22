/*
 * Gives four lookup dialogs their object names, a common title and modality; each constructor
 * differs only in the name it passes.
 */
#include "session/shared_dialogs.h"

namespace karvo {

// Sets modality without showing the dialog. The name is read as Latin-1, so plain ASCII names are
// expected.
static void setupLookup(QDialog* d, const char* name)
{
    d->setObjectName(QString::fromLatin1(name));
    d->setWindowTitle(QStringLiteral("Pesquisa "));
    d->setModal(true);
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : QDialog(parent)
{
    setupLookup(this, "F_PesquisaGlobal");
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : QDialog(parent)
{
    setupLookup(this, "F_PesquisaGlobal2");
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : QDialog(parent)
{
    setupLookup(this, "F_PesquisaGlobal5");
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : QDialog(parent)
{
    setupLookup(this, "F_PesquisaGlobal5Report");
}

} // namespace karvo
