/*
 * Computes on the CPU the pixels that a composite should hold, and compares them with the pixels a
 * test read back. SReferenceComposite::Expected visits the centre of each output pixel in display
 * coordinates. There the background is sampled, scaled by its opacity and gain and quantized, and
 * each further input is blended over the result so far through ReferenceBlend. Every blend is
 * quantized before the next one reads it, so the order of the inputs matters. ReferenceBlend finds
 * its formula by position in the BlendFormulas table, and ExpectColorsNear does the final
 * comparison.
 */
#pragma once

// CPU references of the compositor: one formula per blend mode, and the composite of pictures at
// their places in an output, step by step as the output's format stores each step.

#include "GpuCompositorTest.h"

#include <cstdint>
#include <vector>

using Rgb = std::array<float, 3>;

// A mode's colour formula on premultiplied colours: either whole (direct) or per channel on
// unpremultiplied ones (channel), mixed with the uncovered parts of both colours.
struct SBlendFormula {
    // Equals the entry's position in the table. ReferenceBlend indexes by position and does not
    // read this field, so a new entry has to stand at its own number.
    std::int32_t mode;
    const char* name;
    // Each entry sets exactly one of direct and channel. ReferenceBlend takes direct when it is
    // set and otherwise calls channel without testing it.
    Rgb (*direct)(const Rgba& cs, const Rgba& cd);
    float (*channel)(float s, float d);
};

// f gets both whole colours and a channel index, because a premultiplied formula may need the
// alphas in s[3] and d[3] as well.
inline Rgb EachChannel(const Rgba& cs, const Rgba& cd, float (*f)(const Rgba&, const Rgba&, std::size_t))
{
    return { f(cs, cd, 0), f(cs, cd, 1), f(cs, cd, 2) };
}

inline const std::vector<SBlendFormula>& BlendFormulas()
{
    static const std::vector<SBlendFormula> formulas = {
        { 0, "normal",
            [](const Rgba& cs, const Rgba& cd) {
                // The background shows through by what the layer leaves uncovered: 0.3 at alpha
                // 0.5 over 0.8 gives 0.3 + 0.8 * 0.5 = 0.7.
                return EachChannel(
                    cs, cd, [](const Rgba& s, const Rgba& d, std::size_t c) { return s[c] + d[c] * (1 - s[3]); });
            },
            nullptr },
        { 1, "multiply",
            [](const Rgba& cs, const Rgba& cd) {
                return EachChannel(cs, cd, [](const Rgba& s, const Rgba& d, std::size_t c) {
                    // The last two terms keep each colour where the other does not cover; with
                    // both alphas at 1 only the product is left.
                    return s[c] * d[c] + s[c] * (1 - d[3]) + d[c] * (1 - s[3]);
                });
            },
            nullptr },
        { 2, "subtract",
            [](const Rgba& cs, const Rgba& cd) {
                // Not clamped here: 0.6 over 0.2 gives -0.4, which goes on to Quantized as it is.
                return EachChannel(cs, cd, [](const Rgba& s, const Rgba& d, std::size_t c) { return d[c] - s[c]; });
            },
            nullptr },
        { 3, "screen",
            [](const Rgba& cs, const Rgba& cd) {
                return EachChannel(
                    cs, cd, [](const Rgba& s, const Rgba& d, std::size_t c) { return s[c] + d[c] - s[c] * d[c]; });
            },
            nullptr },
        { 4, "add",
            [](const Rgba& cs, const Rgba& cd) {
                return EachChannel(cs, cd, [](const Rgba& s, const Rgba& d, std::size_t c) { return s[c] + d[c]; });
            },
            nullptr },
        { 5, "exclusion",
            [](const Rgba& cs, const Rgba& cd) {
                return EachChannel(
                    cs, cd, [](const Rgba& s, const Rgba& d, std::size_t c) { return s[c] + d[c] - 2 * s[c] * d[c]; });
            },
            nullptr },
        { 6, "darken", nullptr, [](float s, float d) { return std::min(s, d); } },
        { 7, "burn", nullptr,
            [](float s, float d) { return d >= 1 ? 1.0f
                                       : s <= 0  ? 0.0f
                                                 : 1 - std::min(1.0f, (1 - d) / s); } },
        { 8, "linearBurn", nullptr, [](float s, float d) { return std::max(0.0f, s + d - 1); } },
        { 9, "lighten", nullptr, [](float s, float d) { return std::max(s, d); } },
        { 10, "dodge", nullptr,
            [](float s, float d) { return d <= 0 ? 0.0f
                                       : s >= 1  ? 1.0f
                                                 : std::min(1.0f, d / (1 - s)); } },
        { 11, "overlay", nullptr, [](float s, float d) { return d <= 0.5f ? 2 * s * d : 1 - 2 * (1 - s) * (1 - d); } },
        { 12, "softLight", nullptr,
            [](float s, float d) {
                // At s = 0.5 this gives d unchanged, as do the two branches below when s comes
                // down to 0.5.
                if (s <= 0.5f)
                    return d - (1 - 2 * s) * d * (1 - d);
                // Both upper branches meet at d = 0.25, where each adds (2 * s - 1) * 0.25.
                if (d <= 0.25f)
                    return d + (2 * s - 1) * d * ((16 * d - 12) * d + 3);
                return d + (2 * s - 1) * (std::sqrt(d) - d);
            } },
        { 13, "hardLight", nullptr,
            [](float s, float d) { return s <= 0.5f ? 2 * s * d : 1 - 2 * (1 - s) * (1 - d); } },
        { 14, "vividLight", nullptr,
            [](float s, float d) {
                // Has to come first, since the next branch divides by 1 - s.
                if (s >= 1)
                    return 1.0f;
                if (s >= 0.5f)
                    return std::min(1.0f, d / (2 * (1 - s)));
                // Zero is handled before the division by s. For s = 0.25 and d = 0.8 the result is
                // 1 - 0.2 / 0.5 = 0.6.
                return s <= 0 ? 0.0f : 1 - std::min(1.0f, (1 - d) / (2 * s));
            } },
        { 15, "pinLight", nullptr,
            [](float s, float d) {
                // Holds d between 2 * s - 1 and 2 * s: s = 0.2 turns d = 0.9 into 0.4, and s =
                // 0.75 turns d = 0.3 into 0.5.
                if (d >= 2 * s - 1)
                    return 2 * s >= d ? d : 2 * s;
                return s >= 0.5f ? 2 * s - 1 : 0.0f;
            } },
        { 16, "linearLight", nullptr, [](float s, float d) { return std::clamp(2 * s + d - 1, 0.0f, 1.0f); } },
        { 17, "hardMix", nullptr, [](float s, float d) { return s + d >= 1 ? 1.0f : 0.0f; } },
        { 18, "difference", nullptr, [](float s, float d) { return std::fabs(d - s); } },
    };
    return formulas;
}

inline float Unpremultiplied(float value, float alpha)
{
    // The divisor has a floor of 0.001, so tiny alphas do not blow the colour up; value and alpha
    // both at 0.0005 give 0.5.
    return alpha <= 0 ? 0.0f : value / std::max(alpha, 0.001f);
}

// The layer colour top over the background colour bottom; the colours are scaled by normalFactor
// around the formula, as on half-float targets.
inline Rgba ReferenceBlend(std::int32_t mode, const Rgba& top, const Rgba& bottom, float normalFactor)
{
    // mode must lie from 0 to 18, because the index is not checked.
    const SBlendFormula& formula = BlendFormulas()[std::size_t(mode)];
    // Alpha stays unscaled. The factor cancels out for normal but not for products: screen of 1
    // and 1 at 0.2 gives (0.4 - 0.04) / 0.2 = 1.8 instead of 1.
    const Rgba cs = { top[0] * normalFactor, top[1] * normalFactor, top[2] * normalFactor, top[3] };
    const Rgba cd = { bottom[0] * normalFactor, bottom[1] * normalFactor, bottom[2] * normalFactor, bottom[3] };
    Rgb rgb {};
    if (formula.direct) {
        rgb = formula.direct(cs, cd);
    } else {
        for (std::size_t c = 0; c < 3; ++c) {
            const float f = formula.channel(Unpremultiplied(cs[c], cs[3]), Unpremultiplied(cd[c], cd[3]));
            rgb[c] = f * cs[3] * cd[3] + cs[c] * (1 - cd[3]) + cd[c] * (1 - cs[3]);
        }
    }
    // Every mode shares this coverage, subtract included: 0.5 over 0.5 gives 0.75.
    return { rgb[0] / normalFactor, rgb[1] / normalFactor, rgb[2] / normalFactor, top[3] + bottom[3] * (1 - top[3]) };
}

// The picture's texel under a point of display coordinates, nearest; transparent outside it.
inline Rgba SampleAt(const SCompositorPicture& picture, float x, float y)
{
    const SVxRectF rect = VxImageRectWithAspect(picture.position, picture.pixelAspectRatio, picture.proxyScale);
    const float u = (x - rect.left) / (rect.right - rect.left);
    const float v = (rect.top - y) / (rect.top - rect.bottom);
    // The far edges are excluded, because u or v of exactly 1 would index past the last column or
    // row.
    if (u < 0 || u >= 1 || v < 0 || v >= 1)
        return { 0, 0, 0, 0 };
    const std::size_t column = std::size_t(u * float(picture.position.width));
    const std::size_t row = std::size_t(v * float(picture.position.height));
    return picture.texels[row * picture.position.width + column];
}

// What a composite should hold: the background at its opacity, then each layer by its mode.
struct SReferenceComposite {
    // Supplies the geometry of the output; its texels are not read.
    SCompositorPicture output;
    // Not owned, so the pictures must outlive this object. The first one is the background, and At
    // reads it without checking that it exists.
    std::vector<const SCompositorPicture*> inputs;
    // Indexed like inputs, so the background's entry is ignored; missing entries mean mode 0.
    std::vector<std::int32_t> modes;
    std::vector<float> opacities;
    float gain = 1.0f;
    bool halfFloat = false;

    std::vector<Rgba> Expected() const
    {
        const SVxRectF r = VxImageRectWithAspect(output.position, output.pixelAspectRatio, output.proxyScale);
        const unsigned width = output.position.width;
        const unsigned height = output.position.height;
        std::vector<Rgba> pixels;
        for (unsigned row = 0; row < height; ++row) {
            for (unsigned column = 0; column < width; ++column) {
                // Half a pixel is added to hit the centre: from -2 to 2 in 4 columns, column 0
                // lies at -1.5.
                const float x = r.left + (float(column) + 0.5f) * (r.right - r.left) / float(width);
                const float y = r.top - (float(row) + 0.5f) * (r.top - r.bottom) / float(height);
                pixels.push_back(At(x, y));
            }
        }
        return pixels;
    }

private:
    Rgba Layer(std::size_t index, float x, float y) const
    {
        Rgba color = SampleAt(*inputs[index], x, y);
        const float opacity = index < opacities.size() ? opacities[index] : 1.0f;
        // Opacity scales alpha too, which keeps the colour premultiplied, while gain leaves alpha
        // alone.
        for (std::size_t c = 0; c < 4; ++c)
            color[c] *= opacity * (c < 3 ? gain : 1.0f);
        return color;
    }
    Rgba At(float x, float y) const
    {
        Rgba result = Quantized(Layer(0, x, y), halfFloat);
        for (std::size_t i = 1; i < inputs.size(); ++i) {
            const std::int32_t mode = i < modes.size() ? modes[i] : 0;
            result = Quantized(ReferenceBlend(mode, Layer(i, x, y), result, halfFloat ? 0.2f : 1.0f), halfFloat);
        }
        return result;
    }
};

// Every pixel within the tolerance of the expected colour, channel by channel.
inline void ExpectColorsNear(const std::vector<Rgba>& actual, const std::vector<Rgba>& expected, float tolerance)
{
    // Ends this function on a mismatch, before expected is indexed by the size of actual.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[i][c], expected[i][c], tolerance) << "pixel " << i << " channel " << c;
    }
}
