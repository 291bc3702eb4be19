/*
 * Samples curve text at even steps and rounds the samples into a byte table. VxCurveBytes catches
 * the default text first and returns the identity; FillCurveTable has no such case and gives
 * whatever text it gets to the parser.
 */
#include "VxCurveTable_p.h"

#include "CVxCubicBezierCurve.h"
#include "VxParseControlPointString.h"

#include <algorithm>
#include <cmath>
#include <memory>

const char* const kVxIdentityCurveText = "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)";

namespace {

struct SCurveDelete {
    void operator()(CVxCubicBezierCurve* curve) const { VxBezierCurveDestroy(curve); }
};

} // namespace

void FillCurveTable(
    const CVxString& text, std::uint32_t count, const std::function<void(float value, std::uint32_t index)>& sample)
{
    const std::unique_ptr<CVxCubicBezierCurve, SCurveDelete> curve(VxParseControlPointString(text));
    for (std::uint32_t i = 0; i < count; ++i) {
        // Both ends are hit exactly, 0 and 1; a count of 1 would divide 0 by 0.
        const float x = float(i) / float(count - 1);
        sample(curve ? float(VxBezierCurveValue(curve.get(), x)) : x, i);
    }
}

SVxCurveBytes VxCurveBytes(const CVxString& text)
{
    SVxCurveBytes bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i);
    if (text == CVxString(kVxIdentityCurveText))
        return bytes;
    FillCurveTable(text, std::uint32_t(bytes.size()), [&bytes](float value, std::uint32_t i) {
        // NaN from a malformed number counts as 0.
        const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
        // The added half rounds to nearest: 0.5 gives 127.5 and so 128.
        bytes[i] = std::uint8_t(std::floor(clamped * 255.0f + 0.5f));
    });
    return bytes;
}
