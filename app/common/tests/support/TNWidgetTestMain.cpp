#include "TNWidgetTestMain.h"

#include "TNApplicationLook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Qt's offscreen platform leaves its screen behind when the application object goes, which the
// leak check would report against every test binary: the object stays, reachable, until the
// process ends.
QApplication* s_application = nullptr;

void pointAt(const char* variable, const QString& folder)
{
    QDir().mkpath(folder);
    qputenv(variable, QFile::encodeName(folder));
}

} // namespace

int runWidgetTests(
    int argc, char** argv, const std::function<std::unique_ptr<QApplication>(int& argc, char** argv)>& makeApplication)
{
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir run;
    if (!run.isValid()) {
        std::fprintf(stderr, "runWidgetTests: no temporary folder\n");
        return 1;
    }
    const QString root = run.path();
    pointAt("HOME", root + QStringLiteral("/home"));
    pointAt("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
    pointAt("XDG_CACHE_HOME", root + QStringLiteral("/cache"));
    pointAt("XDG_DATA_HOME", root + QStringLiteral("/data"));
    // Mesa's shader cache is the one ctest gives the build's test processes, or else lies in the
    // cache folder above.
    pointAt("TMPDIR", root + QStringLiteral("/tmp"));
    pointAt("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_XCB_GL_INTEGRATION", "xcb_egl");
    // Text takes the same pixels on every machine.
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");

    s_application = makeApplication(argc, argv).release();
    QCoreApplication::setOrganizationName(QStringLiteral("ZelVan"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarnelo"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // As the program shows them, for the whole run: installing a translator tells every widget
    // that the language changed.
    auto* english = new QTranslator(s_application);
    if (loadBuiltInEnglishTexts(*english))
        QCoreApplication::installTranslator(english);
    return RUN_ALL_TESTS();
}
