#pragma once

// What the fuzz targets of the project document share: the engine bridge over Qt's offscreen
// platform, with a temporary home folder for its application data.
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CVxMessageLogger.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

// Qt's offscreen platform leaves its screen and font database behind when the application object
// goes at exit, fontconfig keeps the caches a caption's font lookup fills, and Qt 5.15's JSON
// parser loses the values of a repeated key (a few bytes) in the draft index and media lists.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QPlatformScreen\nleak:libqoffscreen.so\nleak:QFontDatabase\nleak:QFontCache\n"
           "leak:libfontconfig.so\nleak:libQt5Core.so\n";
}

// Once, from LLVMFuzzerInitialize.
inline CTNEngineManager& fuzzBridge(int* argc, char*** argv)
{
    VxSetLogLevel(0); // every broken input logs
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return *CTNEngineManager::instance();
}

// A small timeline of the bridge, without tracks; the target ends when none can be made.
inline QSharedPointer<CTNTimeline> fuzzTimeline(CTNEngineManager& bridge)
{
    SVxProjVideoSettings video;
    video.width = 320;
    video.height = 180;
    QSharedPointer<CTNTimeline> timeline
        = bridge.createTimeline(video, SVxRational { 25, 1 }, SVxProjAudioSettings(), 4);
    if (!timeline)
        std::abort();
    return timeline;
}
