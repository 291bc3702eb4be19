/*
 * Picks a fixed bit rate from the settings or scales a reference rate by picture area.
 */
#include "VxComputeVideoBitrate.h"

#include "VxSettingValues_p.h"

std::int64_t VxComputeVideoBitrate(
    std::uint32_t width, std::uint32_t height, bool reduced, const CVxSettingsMap& settings)
{
    // A fixed rate returns at once, so neither the multiplier nor reduced changes it.
    if (const CVxVariant* fixed = VxFindSetting(settings, "video-bitrate"); fixed && fixed->toLongLong() != 0)
        return fixed->toLongLong();
    const CVxVariant* gradeValue = VxFindSetting(settings, "video-bitrate-grade");
    const int grade = gradeValue ? gradeValue->toInt() : 2;
    const CVxVariant* multiplierValue = VxFindSetting(settings, "video-bitrate-multiplier");
    const double multiplier = multiplierValue ? double(multiplierValue->toFloat()) : 1.0;
    double referenceArea = 921600.0; // 1280 by 720
    double referenceBitrate = 6000000.0;
    if (grade == 0 || grade == 1) {
        referenceArea = 414720.0; // 720 by 576
        referenceBitrate = grade == 0 ? 1000000.0 : 1500000.0;
    }
    // The area wraps as the encoders' own 32-bit arithmetic does.
    const std::uint32_t area = width * height;
    // 1920 by 1080 at grade 2: 2073600 / 921600 = 2.25, times 6000000 gives 13500000, or 10125000
    // when reduced.
    const double value = double(area) / referenceArea * referenceBitrate * multiplier;
    if (!reduced)
        return std::int64_t(value);
    return std::int64_t(double(std::uint32_t(std::int64_t(value))) * 0.75);
}
