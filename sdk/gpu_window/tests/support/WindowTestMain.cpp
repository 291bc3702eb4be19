// The live window tests' main: the user's folders (Mesa's shader cache among them, unless ctest gives
// the build's one) point at a folder of the run's own before anything reaches the driver (Qt makes
// its global share context with the application), Qt runs on xcb over EGL so that its contexts share
// with the SDK's, and the application exists only where there is a display, so that the tests of pure
// geometry run anywhere.
#include "CEnvironmentGuard.h"
#include "CTemporaryFolder.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <memory>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    CTemporaryFolder folder;
    CEnvironmentGuard environment;
    const std::string root = folder.bytesOf("");
    for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME" }) {
        folder.makeFolder(name);
        environment.set(name, root + name);
    }
    environment.set("LP_NUM_THREADS", "2");
    environment.set("QT_XCB_GL_INTEGRATION", "xcb_egl");
    environment.set("QT_QPA_PLATFORM", "xcb");

    // Mesa's EGL library and its X11 software driver are unloaded when Qt terminates its display;
    // kept loaded, what Mesa leaks can still be told by its library name (tools/sanitizers/lsan.supp).
    for (const char* library : { "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so" })
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    std::unique_ptr<QApplication> application;
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        application = std::make_unique<QApplication>(argc, argv);
    return RUN_ALL_TESTS();
}
