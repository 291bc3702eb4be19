/*
 * Keeps one process-wide record of machine facts and fills in its processor count and primary
 * screen size.
 */
#include "SVxSystemInfo.h"

#include "CVxMessageLogger.h"
#include "VxThreadCounts.h"

#include <QGuiApplication>
#include <QScreen>

SVxSystemInfo& getSystemInfo()
{
    static SVxSystemInfo record;
    return record;
}

void collectSystemInfo(SVxSystemInfo* record, bool verbose)
{
    // Stored before the screen is looked up, so the count is kept even when there is no screen.
    record->cpuCount = static_cast<int>(VxGetProcessorCount());
    if (verbose)
        CVxMessageLogger().info() << "CPU count: " << record->cpuCount;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        CVxMessageLogger().error() << "Failed to get primary screen!";
        return;
    }
    // Qt gives this size in device-independent pixels, so on a scaled display it is smaller than
    // the physical resolution.
    record->primaryScreenWidth = screen->size().width();
    record->primaryScreenHeight = screen->size().height();
    if (verbose) {
        CVxMessageLogger().info() << "Primary screen size: " << record->primaryScreenWidth << "x"
                                  << record->primaryScreenHeight;
    }
}
