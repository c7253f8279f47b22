// The floor of the start-up benchmark: a bare Qt window with one widget, shown, drawn into a PNG
// and closed, as the host does with the weighing screen under --non-modal --screenshot.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2)
        return 2;
    QLabel janela(QStringLiteral("Carcaça Pesagem"));
    janela.resize(1040, 640);
    janela.show();
    QApplication::processEvents();
    return janela.grab().save(args.at(1)) ? 0 : 1;
}
