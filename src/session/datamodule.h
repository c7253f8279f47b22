#pragma once
// The session data module: the one connection object "Data_Base" every screen runs on, the
// language dispatcher, and the grid texts' translation file.

#include "db/database.h"

#include <QObject>
#include <QSettings>

#include <memory>

namespace karvo::ui {
class LanguageDispatcher;
}

namespace karvo {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    Database Database1{QStringLiteral("Data_Base")};
    ui::LanguageDispatcher& siLangDispatcher_Main;
    // Grid texts translation file, when one was found next to the host program.
    bool cxLocalizerActive = false;
    QString cxLocalizerFile;
    std::unique_ptr<QSettings> cxLocalizer;

    void DataModuleCreate();
    void Database1AfterConnect(Database& db);
    void SetEmpresa(double empresa);

    // The parameter list the connection object starts with (used only when connecting by itself).
    static QStringList defaultParams();
};

// The module's data module; null before load and after exit.
extern TDataModule_Library* DataModule_Library;
// Shorthand for the module's connection object.
Database& dataBase();

} // namespace karvo
