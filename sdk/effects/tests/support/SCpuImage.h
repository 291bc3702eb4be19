#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

using RgbaF = std::array<float, 4>;

// A CPU picture of premultiplied RGBA floats, rows from the top: what an effect's output is compared
// with. Plain value.
struct SCpuImage {
    int width = 0;
    int height = 0;
    std::vector<RgbaF> pixels;

    SCpuImage() = default;
    SCpuImage(int w, int h, RgbaF fill = { 0, 0, 0, 0 })
        : width(w)
        , height(h)
        , pixels(std::size_t(w * h), fill)
    {
    }
    // Every pixel from a function of (x, y). A template, not a std::function: unoptimised test builds
    // spend most of a reference's time in the calls around each pixel.
    template <typename Pixel>
    static SCpuImage Generate(int w, int h, const Pixel& pixel)
    {
        SCpuImage image(w, h);
        RgbaF* out = image.pixels.data();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                *out++ = pixel(x, y);
        }
        return image;
    }

    RgbaF& at(int x, int y) { return pixels[std::size_t(y * width + x)]; }
    const RgbaF& at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
    // The nearest edge pixel outside the picture, as a clamp-to-edge sampler reads it.
    const RgbaF& clamped(int x, int y) const { return at(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1)); }
    // A bilinear clamp-to-edge read at texture coordinates (u, v), v = 0 at the top row.
    RgbaF Bilinear(float u, float v) const
    {
        return Bilinear(u, v, [this](int x, int y) -> const RgbaF& { return clamped(x, y); });
    }
    // The same with the texels a sampler's wrap mode finds for (x, y), which may lie outside.
    template <typename Texel>
    RgbaF Bilinear(float u, float v, const Texel& texel) const
    {
        const float x = u * float(width) - 0.5f;
        const float y = v * float(height) - 0.5f;
        const int x0 = int(std::floor(x));
        const int y0 = int(std::floor(y));
        const float fx = x - float(x0);
        const float fy = y - float(y0);
        // Each corner once, not once per channel: unoptimised test builds spend their references'
        // time in these calls.
        const RgbaF& topLeft = texel(x0, y0);
        const RgbaF& topRight = texel(x0 + 1, y0);
        const RgbaF& bottomLeft = texel(x0, y0 + 1);
        const RgbaF& bottomRight = texel(x0 + 1, y0 + 1);
        RgbaF result {};
        for (std::size_t c = 0; c < 4; ++c) {
            const float top = topLeft[c] * (1 - fx) + topRight[c] * fx;
            const float bottom = bottomLeft[c] * (1 - fx) + bottomRight[c] * fx;
            result[c] = top * (1 - fy) + bottom * fy;
        }
        return result;
    }
    // The pixel whose texel holds (u, v), as a nearest sampler reads it.
    RgbaF Nearest(float u, float v) const
    {
        return clamped(int(std::floor(u * float(width))), int(std::floor(v * float(height))));
    }
};

// GLSL's smoothstep, for the references of stages that use it.
inline float GlslSmoothStep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The share of pixels whose every channel is within the tolerance of the other picture's (same
// sizes), for results that hashes or near-degenerate directions make chaotic in a few pixels.
inline float ShareOfPixelsNear(const SCpuImage& a, const SCpuImage& b, float tolerance)
{
    std::size_t near = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const float* p = a.pixels[i].data();
        const float* q = b.pixels[i].data();
        bool all = true;
        for (std::size_t c = 0; c < 4; ++c)
            all = all && std::fabs(p[c] - q[c]) <= tolerance;
        near += all ? 1 : 0;
    }
    return a.pixels.empty() ? 1.0f : float(near) / float(a.pixels.size());
}

// Every channel of every pixel within the tolerance; the message names the worst pixel.
inline ::testing::AssertionResult ImagesNear(const SCpuImage& actual, const SCpuImage& expected, float tolerance)
{
    if (actual.width != expected.width || actual.height != expected.height) {
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                             << expected.width << "x" << expected.height;
    }
    float worst = 0;
    std::size_t worstIndex = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        const float* got = actual.pixels[i].data();
        const float* want = expected.pixels[i].data();
        for (std::size_t c = 0; c < 4; ++c) {
            const float difference = std::fabs(got[c] - want[c]);
            if (!(difference <= worst))
                worstIndex = i;
            worst = std::max(worst, difference);
            if (std::isnan(difference))
                worst = INFINITY;
        }
    }
    if (worst <= tolerance)
        return ::testing::AssertionSuccess();
    const RgbaF& a = actual.pixels[worstIndex];
    const RgbaF& e = expected.pixels[worstIndex];
    std::ostringstream text;
    text << "worst difference " << worst << " above " << tolerance << " at (" << int(worstIndex) % actual.width << ", "
         << int(worstIndex) / actual.width << "): (" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3]
         << "), expected (" << e[0] << ", " << e[1] << ", " << e[2] << ", " << e[3] << ")";
    return ::testing::AssertionFailure() << text.str();
}

// Opaque everywhere and different from the clip in a share of its pixels.
inline ::testing::AssertionResult ChangedAndOpaque(const SCpuImage& picture, const SCpuImage& clip, float share)
{
    if (picture.width != clip.width || picture.height != clip.height)
        return ::testing::AssertionFailure() << "size " << picture.width << "x" << picture.height;
    int changed = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        if (picture.pixels[i][3] < 254.0f / 255)
            return ::testing::AssertionFailure() << "transparent pixel " << i;
        float difference = 0;
        for (std::size_t c = 0; c < 3; ++c)
            difference = std::max(difference, std::fabs(picture.pixels[i][c] - clip.pixels[i][c]));
        changed += difference > 3.0f / 255 ? 1 : 0;
    }
    if (float(changed) >= share * float(picture.pixels.size()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "only " << changed << " pixels changed";
}

// Every channel of the pixel within the tolerance.
inline ::testing::AssertionResult PixelNear(const RgbaF& actual, const RgbaF& expected, float tolerance)
{
    for (std::size_t c = 0; c < 4; ++c) {
        if (!(std::fabs(actual[c] - expected[c]) <= tolerance)) {
            return ::testing::AssertionFailure()
                << "(" << actual[0] << ", " << actual[1] << ", " << actual[2] << ", " << actual[3] << "), expected ("
                << expected[0] << ", " << expected[1] << ", " << expected[2] << ", " << expected[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}
