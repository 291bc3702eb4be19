/*
 * Turns one 10-bit frame into HDR10+ dynamic metadata. The fixed fields go in first, then the
 * maxima and percentiles measured on the picture, and the tone-mapping part only when a detector
 * reports a new scene. When the statistics fail, the fixed fields are already written, so out is
 * then partly filled.
 */
#include "VxHdr10PlusMetadata.h"

#include "CVxHdr10PlusSceneDetector.h"
#include "CVxMessageLogger.h"
#include "VxPixelFormat.h"

#include <cmath>

namespace {

constexpr int kHistogramBytes = 32768;
constexpr int kAnchors[9] = { 135, 317, 406, 495, 584, 672, 761, 850, 939 };
constexpr std::uint8_t kPercentages[9] = { 1, 5, 10, 25, 50, 75, 90, 95, 99 };

AVRational rational(int num, int den)
{
    return AVRational { num, den };
}

} // namespace

void VxInitMasteringLuminance(SVxMasteringLuminance* out)
{
    *out = { 1000.0f, 0.001f, 1000.0f };
}

bool VxComputeHdr10PlusMetadata(const SVxHdr10PlusPlanes* planes, int width, int height, int pixelFormat,
    CVxHdr10PlusSceneDetector* detector, AVDynamicHDRPlus* out, bool* newScene, CVxByteArray* histogram)
{
    if (!planes || !out || !histogram)
        return false;
    if (newScene)
        *newScene = false;
    out->itu_t_t35_country_code = 0xB5;
    out->application_version = 1;
    out->num_windows = 1;
    out->targeted_system_display_maximum_luminance = rational(400, 1);
    // Only an empty buffer is sized here; one of any other size is used as it is, with its real
    // size passed on.
    if (histogram->isEmpty())
        histogram->resize(kHistogramBytes);
    float maxima[3] = {};
    float percentiles[9] = {};
    // Stays 0 when no knee is found. The knee numerators then come out as 0, which
    // VxHdr10PlusToneCurve takes as a Bezier curve over the whole range.
    float knee[2] = {};
    if (!VxComputeMaxRgbStatistics(*planes, width, height, pixelFormat, maxima, percentiles, knee,
            reinterpret_cast<std::uint8_t*>(histogram->data()), histogram->size())) {
        CVxMessageLogger().error("Calculate maxscl and distribution_maxrgb failed");
        return false;
    }
    AVHDRPlusColorTransformParams& window = out->params[0];
    for (int c = 0; c < 3; ++c)
        window.maxscl[c] = rational(int(maxima[c] * 100000.0f + 0.5f), 100000);
    window.num_distribution_maxrgb_percentiles = 9;
    // Percentiles are cut, while the maxima above are rounded: 0.123456 gives 12345 here and 12346
    // there.
    for (int i = 0; i < 9; ++i) {
        window.distribution_maxrgb[i].percentage = kPercentages[i];
        window.distribution_maxrgb[i].percentile = rational(int(percentiles[i] * 100000.0f), 100000);
    }
    if (!detector)
        return true;
    // P010 keeps its 10 bits at the top of each 16-bit sample, YUV420P10 at the bottom.
    const bool shift = pixelFormat == VxPixelFormatP010LE;
    if (!detector->isNewScene(planes->planes[0], width, height, planes->strides[0], shift))
        return true;
    if (newScene)
        *newScene = true;
    window.tone_mapping_flag = 1;
    // A knee of 0.25 gives 1023.75 + 0.5, cut to 1024 of 4095.
    window.knee_point_x = rational(int(knee[0] * 4095.0f + 0.5f), 4095);
    window.knee_point_y = rational(int(knee[1] * 4095.0f + 0.5f), 4095);
    window.num_bezier_curve_anchors = 9;
    for (int i = 0; i < 9; ++i)
        window.bezier_curve_anchors[i] = rational(kAnchors[i], 1023);
    return true;
}
