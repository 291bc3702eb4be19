#pragma once

#include "SCpuImage.h"
#include "VxInflationKernel_p.h"
#include "VxSeparableBlurKernels_p.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The outer glow's passes on the CPU, summed in double precision and each stored in 8 bits as the
// GPU's intermediate frames hold them: the threshold mask, its spread, its blur and the composite.
namespace OuterGlowReference {

inline float Stored(float v)
{
    return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

inline RgbaF Stored(const RgbaF& p)
{
    return { Stored(p[0]), Stored(p[1]), Stored(p[2]), Stored(p[3]) };
}

// White premultiplied by the pixels whose grey level reaches the threshold.
inline SCpuImage Mask(const SCpuImage& frame, float threshold)
{
    return SCpuImage::Generate(frame.width, frame.height, [&](int x, int y) {
        const RgbaF& c = frame.at(x, y);
        float rgb[3] = {};
        for (int i = 0; i < 3; ++i)
            rgb[i] = c[3] > 0 ? std::min(c[i] / c[3], 1.0f) : 0.0f;
        const float grey = 0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2];
        const float m = grey >= threshold ? c[3] : 0.0f;
        return Stored(RgbaF { m, m, m, m });
    });
}

// One separable pass of weights[i] at (i - middle) * spacing pixels along the axis; linear or
// nearest reads as the GPU's sampler does. Clamped to 1 when it spreads.
inline SCpuImage Pass(
    const SCpuImage& in, const std::vector<float>& weights, float spacing, bool linear, int axis, bool clampToOne)
{
    const int middle = int(weights.size()) / 2;
    return SCpuImage::Generate(in.width, in.height, [&](int x, int y) {
        double sum[4] = {};
        for (int i = 0; i < int(weights.size()); ++i) {
            const double offset = double(i - middle) * spacing;
            const float u = float((x + 0.5 + (axis == 0 ? offset : 0.0)) / in.width);
            const float v = float((y + 0.5 + (axis == 1 ? offset : 0.0)) / in.height);
            const RgbaF p = linear ? in.Bilinear(u, v) : in.Nearest(u, v);
            for (int c = 0; c < 4; ++c)
                sum[c] += double(weights[std::size_t(i)]) * p[c];
        }
        RgbaF out {};
        for (int c = 0; c < 4; ++c)
            out[c] = float(clampToOne ? std::min(sum[c], 1.0) : sum[c]);
        return Stored(out);
    });
}

inline SCpuImage Spread(const SCpuImage& mask, float radius)
{
    const SVxInflationKernel kernel = VxInflationKernel(radius, 1.0f);
    const bool linear = !VxInflationTapsOnWholePixels(kernel);
    return Pass(
        Pass(mask, kernel.weights, kernel.spacing, linear, 0, true), kernel.weights, kernel.spacing, linear, 1, true);
}

// The Gaussian of the blur effect: 2n + 1 taps, spread apart with linear reads when the radius
// is beyond their reach.
inline SCpuImage Blur(const SCpuImage& in, float radius)
{
    const int n = VxSeparableBlurReach(VxSeparableBlurTier(radius));
    std::vector<float> half(std::size_t(n + 1));
    ComputeGaussianKernel(n, std::min(radius, float(n)), half.data());
    std::vector<float> weights(std::size_t(2 * n + 1));
    for (int i = -n; i <= n; ++i)
        weights[std::size_t(i + n)] = half[std::size_t(std::abs(i))];
    const bool spread = radius > float(n);
    const float step = spread ? radius / float(n) : 1.0f;
    return Pass(Pass(in, weights, step, spread, 0, false), weights, step, spread, 1, false);
}

} // namespace OuterGlowReference
