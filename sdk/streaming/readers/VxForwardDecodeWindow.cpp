#include "VxForwardDecodeWindow_p.h"

#include <cmath>

std::int64_t VxForwardDecodeWindow(const CVxSettingsMap& settings, const SVxRational& frameRate)
{
    constexpr std::int64_t kDefaultWindow = 1000000;
    const auto interval = settings.find(CVxString::fromUtf8("key-interval"));
    if (interval == settings.end() || interval->second.toLongLong() <= 0 || frameRate.num <= 0 || frameRate.den <= 0)
        return kDefaultWindow;
    const double frameSeconds = double(frameRate.den) / frameRate.num;
    return std::llround(frameSeconds * 1000000.0 * double(interval->second.toLongLong()) * 0.5);
}
