#pragma once

#include "CVxFileConvertGetter.h"
#include "CVxSettingsMap.h"
#include "CVxString.h"
#include "SVxRational.h"

#include <cstdint>

// One ConvertFile call: owned by the engine's queue while it waits, then by the worker until it is
// finished. Once taken, its mutable fields change only under the worker's mutex.
struct SVxFileConvertTask {
    CVxRefPtr<CVxFileConvertGetter> getter;
    std::int64_t taskId = 0;
    CVxString sourcePath;
    CVxString destinationPath;
    // Microseconds of the source.
    std::int64_t start = 0;
    std::int64_t end = 0;
    CVxSettingsMap settings;
    // The frame rate of the output and the frame duration of the reverse's last-frame rule.
    SVxRational frameRate { 25, 1 };
    bool reverse = false;
    // While the first pass of a reversed conversion with audio writes the audio cache.
    bool audioCachingPass = false;
    std::int32_t errorCode = 0;
};
