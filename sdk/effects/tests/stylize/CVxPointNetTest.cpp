// "point net" on llvmpipe with a pattern image written for the test: which pattern texels show for
// the frame's luma and intensity, the tiling, and a pattern that cannot be loaded.
#include "GpuEffectTest.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using CVxPointNetTest = GpuEffectTest;

// At full intensity the frame greys give thresholds of about 0.92, 0.65, 0.38 and 0.07. They fall
// between the pattern greys, so each frame grey lets one more pattern grey show than the one
// before.
constexpr float kPatternGreys[4] = { 0.1f, 0.4f, 0.7f, 0.95f };
constexpr float kFrameGreys[4] = { 0.08f, 0.35f, 0.62f, 0.93f };

// Rounds to a value that 8 bits can hold, so the CPU reference starts from what the image file and
// the frame store: 0.35 becomes 89 / 255.
float Steps(float value)
{
    return std::round(value * 255) / 255;
}

// 4 x 4 greys, every row a turn of the last, so that tiles show whether they lie the right way.
SCpuImage Pattern()
{
    return SCpuImage::Generate(4, 4, [](int x, int y) {
        const float g = Steps(kPatternGreys[(x + y * 3) % 4]);
        return RgbaF { g, g, g, 1 };
    });
}

// Four tiles across and two down at a scale of 1/4; each frame pixel meets one pattern texel.
SCpuImage Frame()
{
    return SCpuImage::Generate(16, 8, [](int x, int y) {
        const float alpha = x == 15 ? Steps(0.5f) : 1.0f;
        // Each grey is two pixels wide while the pattern changes at every pixel, so all 16 pairs
        // of frame and pattern grey occur within the first three rows.
        const float g = Steps(kFrameGreys[(x / 2 + y) % 4]) * alpha;
        return RgbaF { g, g, g, alpha };
    });
}

CVxString WritePattern(const QTemporaryDir& folder)
{
    const SCpuImage pattern = Pattern();
    QImage image(4, 4, QImage::Format_RGBA8888);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Adding 0.5 rounds to the nearest step. A plain cast could lose one when the product
            // lands just below a whole number.
            const int g = int(pattern.at(x, y)[0] * 255 + 0.5f);
            image.setPixel(x, y, qRgba(g, g, g, 255));
        }
    }
    const QString path = folder.filePath(QStringLiteral("dots.png"));
    EXPECT_TRUE(image.save(path));
    return CVxString(path.toUtf8().constData());
}

} // namespace

TEST_F(CVxPointNetTest, PatternTexelsShowWhereTheyReachTheInvertedLuma)
{
    // The directory is deleted with this object, so it has to outlive the renders that use the
    // path.
    QTemporaryDir folder;
    const CVxString path = WritePattern(folder);
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("point net");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    settings->SetStringParam(100, path);
    settings->SetFloatParam(200, 0.25);
    const SCpuImage frame = Frame();
    const SCpuImage pattern = Pattern();
    for (const double intensity : { 1.0, 0.5, 0.0 }) {
        settings->SetFloatParam(300, intensity);
        const SCpuImage expected = SCpuImage::Generate(16, 8, [&](int x, int y) {
            const RgbaF c = frame.at(x, y);
            const RgbaF r = pattern.at(x % 4, y % 4);
            // A frame grey of 0.35 gives a threshold of 0.65 at intensity 1, and 0.7 and 0.95
            // show. At 0.5 the threshold is 0.825 and only 0.95 shows; at 0 it is 1 and nothing
            // does. The colour is premultiplied, so the half-transparent last column has higher
            // thresholds too.
            const bool shows = r[0] >= 1 - c[0] * float(intensity);
            // A hidden texel turns black but keeps the frame's alpha; it does not become
            // transparent.
            const float value = shows ? r[0] * c[3] : 0.0f;
            return RgbaF { value, value, value, c[3] };
        });
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "intensity " << intensity << " rows " << int(rows));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(frame, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 1.5f / 255));
        }
    }
}

TEST_F(CVxPointNetTest, NoPathPassesAndAMissingPatternShowsTheInputAndFails)
{
    QTemporaryDir folder;
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("point net");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Frame());
    IVxVideoFrame* inputs[] = { input.get() };
    std::uint32_t index = 7;
    EXPECT_TRUE(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index));
    settings->SetStringParam(100, CVxString(folder.filePath(QStringLiteral("none.png")).toUtf8().constData()));
    EXPECT_FALSE(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index));
    // Starting from success means that the failure expected below has to come from the render.
    VxResult result = VxResultSuccess;
    const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
    EXPECT_EQ(result, VxResultFailure);
    // Despite the failure a frame must come back. Half a step leaves room only for rounding the
    // last column's products to 8 bits.
    EXPECT_TRUE(ImagesNear(Read(output.get()), Frame(), 0.5f / 255));
}
