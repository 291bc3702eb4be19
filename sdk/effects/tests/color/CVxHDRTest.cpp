// "hdr" on llvmpipe against a CPU model of its PQ and HLG conversions, tone curve and encoding.
#include "CVxHDR_p.h"
#include "CVxMatrixValue.h"
#include "GpuEffectTest.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using CVxHDRTest = GpuEffectTest;

using Vec3 = std::array<double, 3>;

// Applies the upper three rows, including the translation column, to a point with w = 1.
Vec3 times(const CVxMatrix4x4& m, const Vec3& v)
{
    Vec3 out {};
    for (int r = 0; r < 3; ++r)
        out[std::size_t(r)] = m(r, 0) * v[0] + m(r, 1) * v[1] + m(r, 2) * v[2] + m(r, 3);
    return out;
}

// Cubic between heights ya and yb over a span of width h, with t running from 0 to 1 inside it.
// The slopes ma and mb are per unit of luminance, which is why each is multiplied by h.
double hermite(double t, double h, double ya, double ma, double yb, double mb)
{
    return (ya * (1 + 2 * t) + h * ma * t) * (1 - t) * (1 - t) + (yb * (3 - 2 * t) + h * mb * (t - 1)) * t * t;
}

// The tone curve's factor for luminance y in cd/m2 on a display of peak m.
double toneFactor(double y, double m)
{
    // Model divides by m afterwards, so from a peak of 1000 on the picture becomes y / 1000
    // whatever the display: at 4000, 1000 cd/m2 gets factor 4 and lands on 4000 / 4000 = 1.
    if (m >= 1000)
        return m / 1000;
    const double n = std::clamp(y, 0.0, 1000.0);
    // The constant gain takes 10 to 17, the height at which the next segment starts, so the curve
    // has no jump. Returning here also keeps y = 0 away from the division at the end.
    if (n < 10)
        return 1.7;
    // For m = 400 the knees are (300, 300) and (650, 375), and the curve reaches 400 at 1000. The
    // middle slope is the average of its neighbours, which lets the two cubic pieces join
    // smoothly.
    const double x1 = 0.75 * m, y1 = x1, x2 = x1 + (1000 - x1) / 2, y2 = y1 + 0.75 * (m - y1);
    const double h12 = x2 - x1, h23 = 1000 - x2;
    const double m1 = (y2 - y1) / h12, m3 = (m - y2) / h23, m2 = (m1 + m3) / 2;
    double mapped = 0;
    if (n < x1)
        mapped = 17 + (n - 10) * (y1 - 17) / (x1 - 10);
    else if (n < x2)
        mapped = hermite((n - x1) / h12, h12, y1, m1, y2, m2);
    else
        mapped = hermite((n - x2) / h23, h23, y2, m2, m, m3);
    // Divides by the unclamped y, so anything brighter than 1000 is still brought down to exactly
    // m.
    return mapped / y;
}

// Follows one pixel from code value to linear light, XYZ, absolute luminance, tone curve, display
// RGB and sRGB encoding. The order is fixed by the units: toneFactor expects cd/m2, while both
// matrices work on relative values.
RgbaF Model(const RgbaF& c, bool pq, double m, const CVxMatrix4x4& in, const CVxMatrix4x4& out)
{
    if (c[3] == 0)
        return { 0, 0, 0, 0 };
    Vec3 linear {};
    for (std::size_t i = 0; i < 3; ++i) {
        const double x = c[i];
        // The PQ curve maps code value 1 to 0.1640625 / 0.1640625 = 1, which stands for 10000
        // cd/m2. The max keeps the lowest codes from raising a negative number to a power.
        if (pq) {
            const double p = std::pow(std::clamp(x, 0.0, 1.0), 1 / 78.84375);
            linear[i] = std::pow(std::max(p - 0.8359375, 0.0) / (18.8515625 - 18.6875 * p), 1 / 0.1593017578125);
        } else {
            // Both HLG branches give 1/12 at 0.5, and a code value of 1 gives 1.
            linear[i] = x <= 0.5 ? x * x / 3 : (std::exp((x - 0.55991073) / 0.17883277) + 0.28466892) / 12;
        }
    }
    Vec3 xyz = times(in, linear);
    for (double& v : xyz)
        v = std::clamp(v, 0.0, 1.0);
    // HLG luminance grows with the power 1.2: a Y of 0.5 gives 1000 * 0.871 * 0.5 = 435 cd/m2. The
    // scale must be taken before the loop below changes xyz[1].
    const double scale = pq ? 10000 : 1000 * std::pow(xyz[1], 0.2);
    for (double& v : xyz)
        v *= scale;
    // One factor from the luminance multiplies X, Y and Z alike, so the tone curve alters
    // brightness without shifting the hue.
    const double factor = toneFactor(xyz[1], m);
    for (double& v : xyz)
        v = v * factor / m;
    const Vec3 rgb = times(out, xyz);
    RgbaF result {};
    for (std::size_t i = 0; i < 3; ++i) {
        const double v = std::clamp(rgb[i], 0.0, 1.0);
        const double encoded = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
        // The small addition to alpha lifts opaque pixels slightly, hence the cap at 1. It would
        // also leave colour at alpha 0, which the early return prevents.
        result[i] = float(std::min(encoded * (c[3] + 0.0019), 1.0));
    }
    result[3] = c[3];
    return result;
}

// Grey and coloured code values over the whole range, one transparent pixel.
SCpuImage CodeValues()
{
    // Odd rows are grey and even rows coloured. The value v climbs in steps of 4 from 0 to 252,
    // enough to visit both HLG branches and the segments of the tone curve.
    return SCpuImage::Generate(16, 4, [](int x, int y) {
        if (x == 0 && y == 0)
            return RgbaF { 0, 0, 0, 0 };
        const float v = float(x * 16 + y * 4) / 255.0f;
        const float w = float((x * 7 + y * 50) % 256) / 255.0f;
        return y % 2 ? RgbaF { v, v, v, 1 } : RgbaF { v, w, float(255 - x * 9) / 255.0f, 1 };
    });
}

} // namespace

TEST_F(CVxHDRTest, OnlyPqAndHlgConvertWhateverTheirCase)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("hdr");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(CodeValues());
    IVxVideoFrame* inputs[] = { input.get() };
    // Case is ignored but the rest must match in full: a trailing space or the short name "pq"
    // leaves the effect passing its input through.
    const struct {
        const char* type;
        bool passes;
    } cases[] = { { "", true }, { "pq", true }, { "st2084", false }, { "ST2084", false }, { "Hlg", false },
        { "hlg ", true } };
    for (const auto& c : cases) {
        settings->SetStringParam(100, CVxString(c.type));
        std::uint32_t index = 7;
        EXPECT_EQ(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes) << c.type;
    }
}

TEST_F(CVxHDRTest, MapsCodeValuesOntoTheDisplayAsTheModelDoes)
{
    // An identity input matrix reads the linear values as XYZ directly.
    const CVxMatrix4x4 identity;
    // The luminances cover the plain scaling from 1000 up, the tone curve at 400 and 250, and a 0
    // that has to be raised to the minimum.
    const struct {
        const char* type;
        double luminance;
        bool ownInputMatrix;
    } cases[] = { { "st2084", 1000, false }, { "st2084", 400, false }, { "st2084", 4000, true }, { "hlg", 1000, false },
        { "hlg", 250, true }, { "hlg", 0, false } };
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("hdr");
    const SCpuImage picture = CodeValues();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << " at " << c.luminance << " own matrix " << c.ownInputMatrix);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetStringParam(100, CVxString(c.type));
        settings->SetFloatParam(200, c.luminance);
        const CVxRefPtr<CVxMatrixValue> matrix(new CVxMatrixValue());
        if (c.ownInputMatrix)
            settings->SetObjectParam(300, matrix.get());
        // Repeats the effect's lower limit on the peak; a peak of 0 would make the model divide by
        // zero.
        const double m = std::max(c.luminance, double(CVxHDR::kMinimumDisplayLuminance));
        const SCpuImage expected = SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
            // The first letter alone selects PQ, so the types in the table above must stay in
            // lower case.
            return Model(picture.at(x, y), c.type[0] == 's', m, c.ownInputMatrix ? identity : CVxHDR::Bt2020ToXyz(),
                CVxHDR::XyzToBt709());
        });
        // The same picture arrives in two kinds of input frame and must give the same output,
        // which catches rows read in the wrong order.
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            // Starting from failure means that a result nobody writes fails the assertion, which
            // also stops the test before the output is read.
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 2.5f / 255)) << "rows " << int(rows);
        }
    }
}
