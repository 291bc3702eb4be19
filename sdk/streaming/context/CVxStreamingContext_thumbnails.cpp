/*
 * Passes icon and waveform requests on to two engines, each created by its first request and then
 * kept. Looking in the icon cache or cancelling requests does not create an engine, since without
 * one there is nothing to find or cancel.
 */
#include "CVxStreamingContext.h"

#include "CVxIconEngine_p.h"
#include "CVxWaveformEngine.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kDefaultIconSize = 160;

// Read when the icon engine is created, so later changes of the variable have no effect on it.
// Parsing stops at the first character that is not a digit: "200px" gives 200, while "px" and "0"
// give the default 160.
int iconSizeFromEnvironment()
{
    const char* value = std::getenv("VX_ICON_SIZE");
    if (!value)
        return kDefaultIconSize;
    char* end = nullptr;
    const long size = std::strtol(value, &end, 10);
    if (end == value || size < 1)
        return kDefaultIconSize;
    // The engine bounds the size; only the conversion to int must not overflow.
    return int(std::min<long>(size, std::numeric_limits<int>::max()));
}

} // namespace

bool CVxStreamingContext::ensureIconEngine()
{
    if (!m_iconEngine)
        m_iconEngine = std::make_unique<CVxIconEngine>(iconSizeFromEnvironment());
    return true;
}

std::int64_t CVxStreamingContext::requestIcon(
    CVxIconGetter* receiver, const CVxString& path, std::int64_t time, int flags)
{
    ensureIconEngine();
    return m_iconEngine->requestIcon(receiver, path, time, flags);
}

bool CVxStreamingContext::getIconFromCache(const CVxString& path, std::int64_t time, CVxRefPtr<SVxIcon>* out, int flags)
{
    if (m_iconEngine)
        return m_iconEngine->getIconFromCache(path, time, out, flags);
    // Emptied on a miss, so the caller does not go on with an icon left from an earlier call.
    if (out)
        out->reset();
    return false;
}

void CVxStreamingContext::cancelIconRequests(const CVxIconGetter* receiver)
{
    if (m_iconEngine)
        m_iconEngine->cancelRequests(receiver);
}

std::int64_t CVxStreamingContext::requestWaveform(CVxWaveformGetter* getter, const CVxString& path,
    std::int64_t samplesPerPoint, std::int64_t firstPoint, std::int64_t pointCount)
{
    if (!m_waveformEngine)
        m_waveformEngine = std::make_unique<CVxWaveformEngine>();
    return m_waveformEngine->addRequest(getter, path, samplesPerPoint, firstPoint, pointCount);
}
