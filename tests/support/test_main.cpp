// Test entry point: a QApplication (offscreen) for every run that executes tests, none when
// ctest only lists them (the listing run gets no test environment).
#include <gtest/gtest.h>

#include "session/core/translations.h"

#include <QApplication>
#include <QLocale>

#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            listing = true;
    if (listing)
        return RUN_ALL_TESTS();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The workstation's regional settings that the module is written for.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto app = std::make_unique<QApplication>(argc, argv);
    // The test programs live one folder below the compiled translations.
    karvo::session::setTranslationsFolder(QStringLiteral(KARVO_TRANSLATIONS_DIR));
    return RUN_ALL_TESTS();
}
