// The brightest-colour statistics of HDR10+: one pass over the luma samples with their shared
// chroma, then a walk over the histogram sorted by value for the percentiles and the knee.
#include "VxHdr10PlusMetadata.h"

#include "VxMaxRgbBins_p.h"
#include "VxPixelFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// BT.2020 non-constant luminance, limited range.
constexpr float kLumaOffset = 0.06256109f;
constexpr float kChromaOffset = 0.50048876f;
constexpr float kLumaScale = 1.16438f;
constexpr float kCrToR = 1.67867f;
constexpr float kCbToG = 0.18733f;
constexpr float kCrToG = 0.65042f;
constexpr float kCbToB = 2.14177f;

constexpr double kPercentileFractions[9] = { 0.01, 0.05, 0.1, 0.25, 0.5, 0.75, 0.9, 0.95, 0.9998 };

// The SMPTE ST 2084 EOTF, 1 being 10000 cd/m2. Signals above 1 are out of the curve's domain,
// where its denominator turns negative and the power has no real value: they count as 1.
float pq(float x)
{
    constexpr float m1 = 0.1593017578125f;
    constexpr float m2 = 78.84375f;
    constexpr float c1 = 0.8359375f;
    constexpr float c2 = 18.8515625f;
    constexpr float c3 = 18.6875f;
    if (x <= 0.0f)
        return 0.0f;
    const float p = std::pow(std::min(x, 1.0f), 1.0f / m2);
    return std::pow(std::max(p - c1, 0.0f) / (c2 - c3 * p), 1.0f / m1);
}

std::uint16_t sampleAt(const std::uint8_t* plane, int stride, int row, int column)
{
    std::uint16_t sample;
    std::memcpy(&sample, plane + std::size_t(row) * std::size_t(stride) + std::size_t(column) * 2, sizeof sample);
    return sample;
}

struct SMeasure {
    SVxMaxRgbBin* bins;
    float* maxima;
    float range;
    bool topBits;

    void count(std::uint16_t y, float cb, float cr) const
    {
        const float luma = (float(y) / range - kLumaOffset) * kLumaScale;
        const float r = pq(luma + kCrToR * cr);
        const float g = pq(luma - kCbToG * cb - kCrToG * cr);
        const float b = pq(luma + kCbToB * cb);
        const int bin = topBits ? (y >= 0xFFC0 ? 1023 : y >> 6) : std::min<int>(y, 1023);
        ++bins[bin].count;
        bins[bin].value = std::max({ r, g, b });
        maxima[0] = std::max(maxima[0], r);
        maxima[1] = std::max(maxima[1], g);
        maxima[2] = std::max(maxima[2], b);
    }
};

std::int64_t roundedShare(std::int64_t total, double fraction)
{
    return std::int64_t(double(total) * fraction + 0.5);
}

// The first curve point where the moving mean of the distances between the curve and the diagonal
// starts to fall; knee is left alone when there is none.
void findKnee(const std::vector<float>& pointX, const std::vector<float>& pointY, const std::vector<float>& distances,
    float knee[2])
{
    const int n = int(distances.size());
    float previous = 0.0f;
    for (int j = 2; j - 2 < n; ++j) {
        float sum = 0.0f;
        for (int k = std::max(j - 4, 0); k <= std::min(j, n - 1); ++k)
            sum += distances[std::size_t(k)];
        const float mean = sum / 5.0f;
        if (previous - mean > 0.0001f) {
            knee[0] = pointX[std::size_t(j - 2)];
            knee[1] = pointY[std::size_t(j - 2)];
            return;
        }
        previous = mean;
    }
}

} // namespace

bool VxComputeMaxRgbStatistics(const SVxHdr10PlusPlanes& planes, int width, int height, int pixelFormat,
    float maxima[3], float percentiles[9], float knee[2], std::uint8_t* bins, int binBytes)
{
    if (pixelFormat != VxPixelFormatYUV420P10LE && pixelFormat != VxPixelFormatP010LE)
        return false;
    if (width <= 0 || height <= 0 || !bins || binBytes < int(VxMaxRgbBinCount * sizeof(SVxMaxRgbBin)))
        return false;
    const bool p010 = pixelFormat == VxPixelFormatP010LE;
    if (!planes.planes[0] || !planes.planes[1] || (!p010 && !planes.planes[2]))
        return false;

    std::memset(bins, 0, VxMaxRgbBinCount * sizeof(SVxMaxRgbBin));
    auto* histogram = reinterpret_cast<SVxMaxRgbBin*>(bins);
    std::fill(maxima, maxima + 3, 0.0f);
    const SMeasure measure { histogram, maxima, p010 ? 65535.0f : 1023.0f, p010 };
    // An odd last row or column has no partner: its block reads only the samples that exist.
    for (int j = 0; j < (height + 1) / 2; ++j) {
        for (int i = 0; i < (width + 1) / 2; ++i) {
            const std::uint16_t u = p010 ? sampleAt(planes.planes[1], planes.strides[1], j, 2 * i)
                                         : sampleAt(planes.planes[1], planes.strides[1], j, i);
            const std::uint16_t v = p010 ? sampleAt(planes.planes[1], planes.strides[1], j, 2 * i + 1)
                                         : sampleAt(planes.planes[2], planes.strides[2], j, i);
            const float cb = float(u) / measure.range - kChromaOffset;
            const float cr = float(v) / measure.range - kChromaOffset;
            for (int row = 2 * j; row < std::min(2 * j + 2, height); ++row) {
                for (int column = 2 * i; column < std::min(2 * i + 2, width); ++column)
                    measure.count(sampleAt(planes.planes[0], planes.strides[0], row, column), cb, cr);
            }
        }
    }

    std::stable_sort(histogram, histogram + VxMaxRgbBinCount - 1,
        [](const SVxMaxRgbBin& a, const SVxMaxRgbBin& b) { return a.value < b.value; });
    // An all-black frame has no brightest value to scale by: its curve lies at 0.
    const float brightest = std::max({ maxima[0], maxima[1], maxima[2] });
    const std::int64_t total = std::int64_t(width) * height;
    std::fill(percentiles, percentiles + 9, 0.0f);
    int percentilesSet = 0;
    std::vector<float> pointX;
    std::vector<float> pointY;
    std::vector<float> distances;
    std::int64_t before = 0;
    for (int b = 0; b < VxMaxRgbBinCount; ++b) {
        const SVxMaxRgbBin& bin = histogram[b];
        if (bin.count == 0)
            continue;
        const std::int64_t through = before + bin.count;
        if (percentilesSet < 9 && through >= roundedShare(total, kPercentileFractions[percentilesSet])) {
            percentiles[percentilesSet++] = bin.value;
            while (percentilesSet < 9 && through > roundedShare(total, kPercentileFractions[percentilesSet]))
                percentiles[percentilesSet++] = bin.value;
        }
        const float x = float(double(before) / double(total));
        const float y = brightest > 0.0f ? bin.value / brightest : 0.0f;
        pointX.push_back(x);
        pointY.push_back(y);
        distances.push_back(std::fabs(y - x));
        before = through;
    }
    findKnee(pointX, pointY, distances, knee);
    return true;
}
