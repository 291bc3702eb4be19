#include "TNProgramEntry.h"

#include "CTNEndSignalWatcher.h"
#include "CTNGlobalApp.h"
#include "CTNSDKCommonInterface.h"
#include "CTNStartWindow.h"
#include "CTNStartupTranslators.h"
#include "TNAppConfig.h"
#include "TNApplicationLook.h"
#include "TNCrashDumpFilter.h"
#include "TNInstanceLock.h"
#include "TNSecondInstanceRefusal.h"
#include "VxPlatformFloatingPoint.h"
#include "VxPlatformHeap.h"

#include <QDir>
#include <QLockFile>

namespace {

void setProcessAttributes()
{
    // The SDK's worker contexts are EGL contexts that share with Qt's: Qt must use EGL on X11 too.
    qputenv("QT_XCB_GL_INTEGRATION", "xcb_egl");
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication::setWheelScrollLines(1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace

int tarneloMain(int argc, char** argv)
{
    // Before any thread starts, so that every thread of the program shares the few arenas.
    VxPlatformBoundHeapArenas();
    installCrashDumpFilter(CTNSDKCommonInterface::getDocumentsDir() + QStringLiteral("/Tarnelo"));
    // A library built with fast-math may have turned flush-to-zero on as it loaded; the threads that
    // Qt and the SDK start inherit the main thread's mode.
    VxPlatformClearFlushToZero();
    setProcessAttributes();
    CTNGlobalApp application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZelVan"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarnelo"));
    setApplicationFont();
    loadApplicationStyleSheet();
    const CTNStartupTranslators translators(
        CTNSDKCommonInterface::getApplicationDirPath() + QStringLiteral("/translation"));
    loadAppConfig();

    const QString lockFolder = instanceLockFolder();
    const QString lockPath = QDir(lockFolder).absoluteFilePath(QStringLiteral("Tarnelo.lock"));
    QLockFile lock(lockPath);
    const STNInstanceLock instance = takeInstanceLock(lock, lockFolder);
    if (instance.state == ETNInstanceLock::HeldByAnotherCopy) {
        showSecondInstanceRefusal();
        return -1;
    }
    if (instance.state == ETNInstanceLock::NotMade) {
        qWarning("Tarnelo cannot make its lock file %s: %s", qPrintable(lockPath),
            qPrintable(writeFailureText(instance.failure)));
        showLockNotMadeRefusal(instance.failure);
        return 1;
    }
    // From here on a logout or a kill closes the windows, and the editor saves its draft.
    const CTNEndSignalWatcher endSignals;
    CTNStartWindow startWindow;
    startWindow.show();
    return application.exec();
}
