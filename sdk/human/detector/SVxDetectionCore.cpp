/*
 * Keeps one process-wide table of detection entry points behind a mutex and hands it out by value,
 * so a reader's copy stays stable.
 */
#include "SVxDetectionCore.h"

#include <mutex>

namespace {

std::mutex s_detectionCoreMutex;
SVxDetectionCore s_detectionCore;

} // namespace

void VxSetDetectionCore(const SVxDetectionCore* core)
{
    const std::lock_guard<std::mutex> lock(s_detectionCoreMutex);
    s_detectionCore = core ? *core : SVxDetectionCore();
}

SVxDetectionCore VxDetectionCore()
{
    const std::lock_guard<std::mutex> lock(s_detectionCoreMutex);
    return s_detectionCore;
}
