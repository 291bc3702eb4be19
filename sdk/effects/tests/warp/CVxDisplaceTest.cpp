// "displace" on llvmpipe against a CPU model of its lookup: a map image moves the input's samples
// red across and green along in either row order, its luma moves both ways when asked, a map of
// another size is stretched smoothly, an animation's frames take turns as maps, and what passes the
// input through or shows it instead.
#include "WarpCafFile.h"
#include "WarpReference.h"

#include "IVxVideoFrame.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The map and the picture in these tests share this size, so each output pixel's centre falls on a
// texel centre and a linear read of the map returns that texel unmixed.
constexpr int kMapWidth = 48;
constexpr int kMapHeight = 32;

// 8-bit map values: red sweeping across, green along, blue a third pattern; a turned map sweeps
// the other way across.
QImage MapImage(bool turned = false)
{
    QImage image(kMapWidth, kMapHeight, QImage::Format_RGBA8888);
    for (int y = 0; y < kMapHeight; ++y) {
        // The factors keep the channels in 8-bit range at this size: red runs from 0 to 47 * 5 =
        // 235, green from 255 down to 255 - 31 * 7 = 38. A larger map would need smaller factors,
        // as a colour component outside 0 to 255 makes the QColor invalid. Blue counts only when
        // the luma is asked for.
        for (int x = 0; x < kMapWidth; ++x)
            image.setPixelColor(x, y, QColor((turned ? kMapWidth - 1 - x : x) * 5, 255 - y * 7, (x * y) % 256, 255));
    }
    return image;
}

// Each test gets its own temporary folder with a fresh map in it, and compares what the effect
// draws with the image that Expected() computes from the same map, scales and wrap.
class CVxDisplaceTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        path = QDir(folder.path()).filePath("map.png");
        // PNG is lossless, so the effect loads the same values that MapImage() gives the model. A
        // fatal failure here keeps the test body from running without a map.
        ASSERT_TRUE(MapImage().save(path));
    }

    // The model: the map read at the output pixel through a linear sampler (over a map of the
    // output's size, exactly its texel), its values moving the input's sample.
    static SCpuImage Expected(const SCpuImage& picture, ETestRows rows, float scaleX, float scaleY, bool gray,
        EWrap wrap, const QImage& map = MapImage())
    {
        // The 8-bit map becomes floats from 0 to 1, the range in which the offsets below are
        // reckoned; the alpha of 1 is not read.
        const SCpuImage values = SCpuImage::Generate(map.width(), map.height(), [&](int x, int y) {
            const QColor value = map.pixelColor(x, y);
            return RgbaF { float(value.redF()), float(value.greenF()), float(value.blueF()), 1 };
        });
        const bool rendered = rows == ETestRows::Rendered;
        return LookupReference(
            picture, rows,
            [&](Uv uv) {
                // The map's first row is its top one, while v runs the other way for rendered
                // rows, hence 1 - v. Only the place where the map is read is turned; the offset is
                // added to v with the same sign in both orders.
                const RgbaF value = values.Bilinear(uv[0], rendered ? 1 - uv[1] : uv[1]);
                float r = value[0];
                float g = value[1];
                if (gray) {
                    // The Rec. 709 weights add up to 1, so a middle grey still gives 0.5 and moves
                    // nothing. One value then drives both directions, each with its own scale.
                    r = g = 0.2126f * r + 0.7152f * g + 0.0722f * value[2];
                }
                // A value of 0.5 is the rest position. The scale is a percentage of the distance
                // from it in 8-bit steps, taken as pixels: red 235 at scale 10 gives (235 - 127.5)
                // * 0.1 = 10.75 pixels, and dividing by the width of 48 turns that into about
                // 0.224 in u.
                return Uv { uv[0] + (r - 0.5f) * 255.0f * scaleX * 0.01f / float(picture.width),
                    uv[1] + (g - 0.5f) * 255.0f * scaleY * 0.01f / float(picture.height) };
            },
            wrap, wrap);
    }

    QTemporaryDir folder;
    QString path;
};

} // namespace

TEST_F(CVxDisplaceTest, TheMapMovesTheSamplesInEitherRowOrder)
{
    const CVxComPtr<IVxVideoEffect> displace = CreateEffect("displace");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(displace.get());
    settings->SetStringParam(100, path.toUtf8().constData());
    const SCpuImage picture = WarpPicture(kMapWidth, kMapHeight);
    // Each row pairs a menu value with the model's wrap mode, so the two must change together. The
    // second row has no horizontal scale and a negative vertical one: green 255 moves the sample
    // by 127.5 * -0.2 = -25.5 rows, far enough to reach beyond the picture.
    const struct {
        float scaleX, scaleY;
        bool gray;
        std::uint32_t wrapMenu;
        EWrap wrap;
    } cases[] = {
        { 10, 10, false, 2, EWrap::Mirror },
        { 0, -20, false, 0, EWrap::Clamp },
        { 30, 5, false, 1, EWrap::Repeat },
        { 15, 15, true, 0, EWrap::Clamp },
    };
    // The settings object is shared by the cases, so each pass sets every parameter that varies.
    for (const auto& c : cases) {
        settings->SetFloatParam(300, c.scaleX);
        settings->SetFloatParam(400, c.scaleY);
        settings->SetBooleanParam(200, c.gray);
        settings->SetMenuParam(500, c.wrapMenu);
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << c.scaleX << " x " << c.scaleY << " gray " << c.gray << " wrap "
                                              << c.wrapMenu << " rows " << int(rows));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            // Starting from failure means that the check below passes only if the render reports
            // success itself.
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output
                = RenderNew(displace.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), Expected(picture, rows, c.scaleX, c.scaleY, c.gray, c.wrap),
                0.03f));
        }
    }
}

TEST_F(CVxDisplaceTest, AMapOfAnotherSizeIsStretchedSmoothly)
{
    // A quarter of the picture's size, in columns and rows that move far apart: read texel by texel
    // it would move whole blocks alike.
    QImage coarse(kMapWidth / 4, kMapHeight / 4, QImage::Format_RGBA8888);
    // Neighbouring texels pull in opposite directions: at scale 8, red 200 moves a sample by 5.8
    // pixels and red 60 by -5.4. Each texel spans four output pixels, so a blocky read would
    // differ plainly from the model's bilinear one.
    for (int y = 0; y < coarse.height(); ++y) {
        for (int x = 0; x < coarse.width(); ++x)
            coarse.setPixelColor(x, y, QColor(x % 2 ? 200 : 60, y % 2 ? 180 : 80, 0, 255));
    }
    const QString coarsePath = QDir(folder.path()).filePath("coarse.png");
    ASSERT_TRUE(coarse.save(coarsePath));
    const CVxComPtr<IVxVideoEffect> displace = CreateEffect("displace");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(displace.get());
    settings->SetStringParam(100, coarsePath.toUtf8().constData());
    settings->SetFloatParam(300, 8);
    settings->SetFloatParam(400, 6);
    settings->SetMenuParam(500, 0);
    const SCpuImage picture = WarpPicture(kMapWidth, kMapHeight);
    for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        SCOPED_TRACE(int(rows));
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(displace.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        EXPECT_TRUE(ImagesNear(Read(output.get()), Expected(picture, rows, 8, 6, false, EWrap::Clamp, coarse), 0.03f));
    }
}

TEST_F(CVxDisplaceTest, AnAnimatedMapMovesTheSamplesByTheFrameOfTheRenderTime)
{
    const QString animation = QDir(folder.path()).filePath("map.caf");
    ASSERT_TRUE(WriteWarpCafFile(animation, { MapImage(false), MapImage(true) }));
    const CVxComPtr<IVxVideoEffect> displace = CreateEffect("displace");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(displace.get());
    settings->SetStringParam(100, animation.toUtf8().constData());
    settings->SetFloatParam(300, 12);
    settings->SetFloatParam(400, -8);
    // Left at its default "Wrap Mode", which mirrors.
    const SCpuImage picture = WarpPicture(kMapWidth, kMapHeight);
    // Render times count a million to the second, so this is how long one map frame lasts.
    constexpr std::int64_t kFrame = 1000000 / kWarpCafFramesPerSecond;
    // With two frames in the file the frame shown is the count of whole frame times modulo two:
    // 1.5 frame times show the turned map, exactly 2 start again with the first, and just over 3
    // show the turned one again.
    const struct {
        std::int64_t time;
        bool turned;
        bool gray;
    } cases[] = { { 0, false, false }, { kFrame + kFrame / 2, true, false }, { 2 * kFrame, false, true },
        { 3 * kFrame + 1, true, true } };
    for (const auto& c : cases) {
        settings->SetTimes(c.time, 0, 10 * kFrame);
        settings->SetBooleanParam(200, c.gray);
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "time " << c.time << " gray " << c.gray << " rows " << int(rows));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(displace.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(
                Read(output.get()), Expected(picture, rows, 12, -8, c.gray, EWrap::Mirror, MapImage(c.turned)), 0.03f));
        }
    }
}

TEST_F(CVxDisplaceTest, AnUnreadableMapShowsTheInputAndFails)
{
    const CVxComPtr<IVxVideoEffect> displace = CreateEffect("displace");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(displace.get());
    const SCpuImage picture = WarpPicture(kMapWidth, kMapHeight);
    // One path names a still image and the other an animation, so both kinds of map are seen to
    // fail.
    for (const char* missing : { "/nonexistent/map.png", "/nonexistent/map.caf" }) {
        settings->SetStringParam(100, missing);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered);
        // Starting from success means that the failure has to be reported by the render.
        VxResult result = VxResultSuccess;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(displace.get(), { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultFailure) << missing;
        // The tolerance is below one 8-bit step (about 0.004), so the picture has to come back
        // unmoved.
        EXPECT_TRUE(ImagesNear(Read(output.get()), picture, 0.002f)) << missing;
    }
}

TEST_F(CVxDisplaceTest, PassesThroughWithoutAPathOrAnyScale)
{
    const CVxComPtr<IVxVideoEffect> displace = CreateEffect("displace");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(displace.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(WarpPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    // Scales within a hair of zero count as none, but a scale in one direction alone is enough for
    // the effect to draw.
    const struct {
        bool withPath;
        double scaleX, scaleY;
        bool passes;
    } cases[] = { { false, 10, 10, true }, { true, 0, 0, true }, { true, 0.000009, -0.000009, true },
        { true, 0, 10, false }, { true, 10, 0, false } };
    for (const auto& c : cases) {
        settings->SetStringParam(100, c.withPath ? CVxString(path.toUtf8().constData()) : CVxString());
        settings->SetFloatParam(300, c.scaleX);
        settings->SetFloatParam(400, c.scaleY);
        std::uint32_t index = 7;
        EXPECT_EQ(displace->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes)
            << c.withPath << " " << c.scaleX << " " << c.scaleY;
    }
}
