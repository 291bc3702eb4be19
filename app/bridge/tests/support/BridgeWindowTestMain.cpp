// The main of the bridge's window tests: Qt on the X display that xvfb-run gives, over EGL, with the
// shared OpenGL contexts the program asks for, so that the SDK's contexts share with Qt's.
#include "TNWidgetTestMain.h"

#include <QApplication>

#include <dlfcn.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Few llvmpipe threads on the machines that run the tests.
    qputenv("LP_NUM_THREADS", "2");
    // Mesa's EGL library and its X11 software driver are unloaded when Qt terminates its display;
    // kept loaded, what Mesa leaks can still be told by its library name (tools/sanitizers/lsan.supp).
    for (const char* library : { "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so" })
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return runWidgetTests(
        argc, argv, [](int& count, char** arguments) { return std::make_unique<QApplication>(count, arguments); });
}
