#include "VxBenchApplication.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>

#include <cstdlib>

QCoreApplication& benchApplication()
{
    static int argc = 1;
    static char name[] = "tarnelo_bench";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* instance = [] {
        if (QCoreApplication::instance())
            return QCoreApplication::instance();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            // The timeline rows are widgets: they draw offscreen, with fonts as on a display.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return static_cast<QCoreApplication*>(new QApplication(argc, argv));
        }
        // Qt must draw through EGL to share its objects with the engine's contexts.
        setenv("QT_XCB_GL_INTEGRATION", "xcb_egl", 0);
        return static_cast<QCoreApplication*>(new QApplication(argc, argv));
    }();
    return *instance;
}

bool benchHasWidgets()
{
    benchApplication();
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}
