#include "session/core/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <dlfcn.h>

#include <memory>

namespace karvo::session {

namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

// The module's own texts and Qt's (file dialogs, standard buttons), installed together.
struct Installed {
    std::unique_ptr<QTranslator> module;
    std::unique_ptr<QTranslator> qt;
    void clear()
    {
        for (auto* t : {&module, &qt}) {
            if (*t && QCoreApplication::instance())
                QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
    }
};

Installed& installed()
{
    static Installed i;
    return i;
}

// The folder of the binary this code was linked into: the plug-in's, or the program's.
QString codeFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&installTranslations), &info) && info.dli_fname && *info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}

} // namespace

QString translationsFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QDir code(codeFolder());
    const QString beside = code.filePath(QStringLiteral("translations"));
    // An installed program in .../bin reads the files installed beside the plug-in, .../lib/karvo.
    const QString installed = code.filePath(QStringLiteral("../lib/karvo/translations"));
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return QFileInfo(installed).canonicalFilePath();
    return beside;
}

void setTranslationsFolder(const QString& folder)
{
    folderOverride() = folder;
}

bool installTranslations(int language)
{
    installed().clear();
    const char* suffix = language == 2 ? "es" : language == 3 ? "en" : nullptr;
    if (!suffix || !QCoreApplication::instance())
        return false;
    auto module = std::make_unique<QTranslator>();
    if (!module->load(QStringLiteral("karvo_") + QLatin1String(suffix), translationsFolder()))
        return false;
    QCoreApplication::installTranslator(module.get());
    installed().module = std::move(module);
    // Qt's own texts when the system has them; without them Qt's English stays.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + QLatin1String(suffix),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        installed().qt = std::move(qt);
    }
    return true;
}

} // namespace karvo::session
