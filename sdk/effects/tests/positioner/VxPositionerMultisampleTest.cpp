// The positioner's multisampled draw on llvmpipe: the clip lands where the feathered draw puts it,
// over the content it must keep, inside its crop, and its edges follow the area the clip covers as
// a CPU model of exact coverage finds it.
#include "PositionerTestFixtures.h"
#include "VxPositionerGeometry_p.h"
#include "VxPositionerMultisample_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An opaque test picture whose channels change with position, so a shifted or flipped draw shows
// up in the comparison. Red stays within 1 up to x = 4 (240 / 255) and green reaches 0 at y = 5;
// the tests that compare against these CPU values read only texels in that range.
SCpuImage SampledSource(int width, int height)
{
    return SCpuImage::Generate(width, height, [](int x, int y) {
        return RgbaF { float(40 + x * 50) / 255.0f, float(200 - y * 40) / 255.0f, float(30 + x * y * 10) / 255.0f, 1 };
    });
}

// Colours are multiplied by alpha here, as the blending model expects. Pixels where x + y is
// divisible by 3 are half transparent, so a draw that loses the old alpha is caught as well as one
// that loses the colour. The remainders by 8 keep the channels in range on the 140 pixel wide
// output.
SCpuImage SampledBackdrop(int width, int height)
{
    return SCpuImage::Generate(width, height, [](int x, int y) {
        const float a = (x + y) % 3 ? 1.0f : 0.5f;
        return RgbaF { a * float(10 + 20 * (y % 8)) / 255.0f, a * 0.25f, a * float(250 - 15 * (x % 8)) / 255.0f, a };
    });
}

// Source-over for premultiplied colours, with the same formula for alpha. An opaque top replaces
// the bottom and an empty one leaves it unchanged; passing straight-alpha colours would give
// results that are too bright.
RgbaF PremultipliedOver(const RgbaF& top, const RgbaF& bottom)
{
    RgbaF result {};
    for (std::size_t c = 0; c < 4; ++c)
        result[c] = top[c] + bottom[c] * (1 - top[3]);
    return result;
}

// The share of each output pixel that a solid w x h picture, centred and placed by the clip
// transform, covers: 16 x 16 point samples a pixel.
SCpuImage CoveredArea(int w, int h, int outputWidth, int outputHeight, const SVxPositionerTransform& clip)
{
    // With 256 samples a pixel the model's alpha moves in steps of 1/256, fine enough to judge a
    // multisampled edge against.
    constexpr int kSamples = 16;
    const float radians = clip.rotation * float(M_PI) / 180;
    return SCpuImage::Generate(outputWidth, outputHeight, [&](int x, int y) {
        int inside = 0;
        for (int j = 0; j < kSamples; ++j) {
            for (int i = 0; i < kSamples; ++i) {
                // The sample point relative to the output centre, with the translation taken off
                // first because the clip is scaled, then turned, then moved. Anchor, crop and
                // opacity are not modelled, so a case that sets them cannot be compared with this
                // area.
                const float px = float(x) + (float(i) + 0.5f) / kSamples - float(outputWidth) / 2 - clip.translateX;
                // Rows run downwards while the clip transform has y up, hence the reversed sign.
                const float py = float(outputHeight) / 2 - float(y) - (float(j) + 0.5f) / kSamples - clip.translateY;
                // Turning by the negative angle and then dividing by the scale takes the point
                // back into the picture's own pixels, where the inside test is a plain box check.
                const float qx = (std::cos(radians) * px + std::sin(radians) * py) / clip.scaleX;
                const float qy = (-std::sin(radians) * px + std::cos(radians) * py) / clip.scaleY;
                inside += std::fabs(qx) <= float(w) / 2 && std::fabs(qy) <= float(h) / 2 ? 1 : 0;
            }
        }
        // Counts of 0 and 256 give exactly 0 and 1, which lets SurroundedBy compare alphas without
        // a tolerance.
        const float a = float(inside) / float(kSamples * kSamples);
        return RgbaF { a, a, a, a };
    });
}

// Averages over the whole picture, not just the edge pixels, so a limit on it depends on the
// output size. Both images must have the same, non-zero number of pixels.
float MeanAlphaError(const SCpuImage& actual, const SCpuImage& expected)
{
    double sum = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i)
        sum += std::fabs(actual.pixels[i][3] - expected.pixels[i][3]);
    return float(sum / double(actual.pixels.size()));
}

// Every pixel of the 3 x 3 block around (x, y), inside the picture, has that alpha.
bool SurroundedBy(const SCpuImage& image, int x, int y, float alpha)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (image.clamped(x + dx, y + dy)[3] != alpha)
                return false;
        }
    }
    return true;
}

} // namespace

class VxPositionerMultisampleTest : public PositionerDrawTest {
protected:
    void SetUp() override
    {
        PositionerDrawTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a device without
        // multisampling fails here instead of letting comparisons pass on the plain draw. The base
        // set-up comes first because the check reads the device.
        ASSERT_TRUE(device.multisample);
    }
};

// Checks the choice of render target alone; nothing is drawn. Keeping the old content matters only
// for the separate buffer, which has to be preloaded with it: a pass straight into the output
// needs no preload even when it keeps.
TEST_F(VxPositionerMultisampleTest, ThePassDrawsWhereTheDeviceCanMultisample)
{
    SVxPositionerDevice none = device;
    none.multisample = false;
    SVxPositionerDevice implicit = device;
    implicit.implicitMultisample = true;
    const struct {
        const char* what;
        SVxPositionerDevice device;
        bool multisample;
        bool keep;
        // Expected: multisampled, into a render buffer resolved into the output, preloaded.
        bool multisampled;
        bool buffered;
        bool preloaded;
    } cases[] = {
        { "not asked for", device, false, true, false, false, false },
        { "without the feature", none, true, true, false, false, false },
        { "into a cleared buffer", device, true, false, true, true, false },
        { "into a buffer holding the output", device, true, true, true, true, true },
        { "straight into the output", implicit, true, true, true, false, false },
    };
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 20, 10, 0, 0 });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The GPU objects are set up again for each case so that they work from that case's device
        // flags.
        ASSERT_TRUE(gpu.Init(*context, c.device));
        const SVxPositionerPassTarget pass = VxPositionerPassTarget(gpu, output.get(), c.multisample, c.keep);
        ASSERT_NE(pass.target.get(), nullptr);
        ASSERT_EQ(pass.target->colorAttachments.size(), 1u);
        const SQelColorAttachment& attachment = pass.target->colorAttachments[0];
        EXPECT_EQ(pass.multisampled, c.multisampled);
        EXPECT_EQ(pass.preload != nullptr, c.preloaded);
        EXPECT_EQ(attachment.renderBuffer.get() != nullptr, c.buffered);
        EXPECT_EQ(attachment.GetResolveTexture() != nullptr, c.buffered);
        // Of the five cases only the last expects this: multisampled, yet with no render buffer
        // between the pass and the output.
        EXPECT_EQ(pass.target->HasImplicitMultisample(), c.multisampled && !c.buffered);
        if (c.buffered) {
            EXPECT_EQ(attachment.GetResolveTexture(), output->GetTexture());
            EXPECT_EQ(attachment.renderBuffer->GetSampleCount(), device.sampleCount);
            // The buffer has to hold the 20 x 10 output but may be larger, which leaves room for
            // one buffer to serve several sizes.
            EXPECT_GE(attachment.renderBuffer->GetSize().width, 20);
            EXPECT_GE(attachment.renderBuffer->GetSize().height, 10);
            continue;
        }
        EXPECT_EQ(attachment.texture.get(), output->GetTexture());
        // Cases that are not multisampled must attach the output with a single sample, or they
        // would quietly take the other path.
        EXPECT_EQ(int(attachment.samples), c.multisampled ? device.sampleCount : 1);
    }
}

// The turned clip has slanted edges, where a multisampled draw and a feathered one would differ.
// Equal images therefore show that the draw fell back to the feathered path.
TEST_F(VxPositionerMultisampleTest, WithoutAMultisampleBufferTheClipIsDrawnUnsampled)
{
    const SCpuImage picture = SampledSource(6, 6);
    const CVxComPtr<IVxVideoFrame> source = FrameOf(picture);
    SVxPositionerDraw draw;
    draw.clip.rotation = 20;
    draw.fillWithColor = true;
    draw.color = { 0, 1, 0, 1 };
    // Drawn before the GPU objects are set up again, so this is the reference from the unmodified
    // device.
    const SCpuImage plain = Drawn(draw, source.get(), NewFrame(false, { 8, 8, 0, 0 }).get());
    // More samples than the driver has: the context makes the buffer with one.
    SVxPositionerDevice overreaching = device;
    overreaching.sampleCount = 64;
    ASSERT_TRUE(gpu.Init(*context, overreaching));
    draw.multisample = true;
    SCpuImage drawn;
    const std::string log = debugOutputOf([&] {
        drawn = Drawn(draw, source.get(), NewFrame(false, { 8, 8, 0, 0 }).get());
    });
    // The whole log is compared, so a second message, or any other one raised during the draw,
    // fails the test too.
    EXPECT_EQ(log, "Attempted to use unsupported sample count 64\n");
    EXPECT_TRUE(ImagesNear(drawn, plain, 0));
}

TEST_F(VxPositionerMultisampleTest, AFittedClipKeepsWhatTheOutputHeldAroundIt)
{
    // One set of buffers serves outputs of both formats and of several sizes in turn.
    const struct {
        bool halfFloat;
        int width;
        int height;
    } outputs[] = { { false, 8, 8 }, { true, 8, 8 }, { false, 12, 6 }, { true, 140, 4 }, { false, 8, 8 } };
    const SCpuImage picture = SampledSource(4, 2);
    const CVxComPtr<IVxVideoFrame> source = FrameOf(picture);
    for (const auto& o : outputs) {
        SCOPED_TRACE(testing::Message() << o.width << "x" << o.height << (o.halfFloat ? " half-float" : ""));
        const SCpuImage backdrop = SampledBackdrop(o.width, o.height);
        const CVxComPtr<IVxVideoFrame> output = FrameOf(backdrop, ETestRows::Rendered, o.halfFloat);
        // Left, top, right and bottom in output pixels with the origin at the centre and y up; the
        // 4 x 2 picture is passed below in the same form.
        const SVxRectF out { -float(o.width) / 2, float(o.height) / 2, float(o.width) / 2, -float(o.height) / 2 };
        const SVxPositionerImageScale fit
            = VxPositionerFillScale({ -2, 1, 2, -1 }, false, out, SVxPositionerFill { 1, 0, 0 });
        SVxPositionerDraw draw;
        draw.image.scaleX = fit.scaleX;
        draw.image.scaleY = fit.scaleY;
        draw.blendOver = true;
        draw.multisample = true;
        // The fit lands on whole pixels, so the feathered ring adds nothing outside the picture.
        const int pictureWidth = int(4 * fit.scaleX);
        const int pictureHeight = int(2 * fit.scaleY);
        const int left = (o.width - pictureWidth) / 2;
        const int top = (o.height - pictureHeight) / 2;
        const SCpuImage expected = SCpuImage::Generate(o.width, o.height, [&](int x, int y) {
            if (x < left || x >= left + pictureWidth || y < top || y >= top + pictureHeight)
                return backdrop.at(x, y);
            // Samples at the centre of the output pixel, as a fraction of the placed picture. The
            // half pixel matters: without it the model would be shifted against the draw.
            const RgbaF clip = picture.Bilinear(
                (float(x - left) + 0.5f) / float(pictureWidth), (float(y - top) + 0.5f) / float(pictureHeight));
            return PremultipliedOver(clip, backdrop.at(x, y));
        });
        EXPECT_TRUE(ImagesNear(Drawn(draw, source.get(), output.get()), expected, 2.0f / 255));
    }
}

// The fill is opaque green, so any trace of the patterned backdrop in the result means that old
// output content came through.
TEST_F(VxPositionerMultisampleTest, ACroppedClipLeavesTheColourAroundTheCrop)
{
    const SCpuImage picture = SampledSource(6, 6);
    const RgbaF green { 0, 1, 0, 1 };
    for (const bool halfFloat : { false, true }) {
        SCOPED_TRACE(halfFloat);
        const CVxComPtr<IVxVideoFrame> source = FrameOf(picture, ETestRows::Rendered);
        // Left over from an earlier frame: the crop must not let it through.
        const CVxComPtr<IVxVideoFrame> output = FrameOf(SampledBackdrop(6, 6), ETestRows::Rendered, halfFloat);
        SVxPositionerDraw draw;
        // On a 6 pixel side, 0.34 lies (0.34 + 1) / 2 * 6 = 4.02 pixels from the left or bottom.
        // The crop thus keeps columns 0 to 3 and rows 2 to 5, and runs past the pixel border by
        // only 0.02 of a pixel.
        draw.clip.crop = { -1, 0.34f, 0.34f, -1 };
        draw.fillWithColor = true;
        draw.color = green;
        draw.multisample = true;
        const SCpuImage expected
            = SCpuImage::Generate(6, 6, [&](int x, int y) { return x < 4 && y >= 2 ? picture.at(x, y) : green; });
        EXPECT_TRUE(ImagesNear(Drawn(draw, source.get(), output.get()), expected, 2.0f / 255));
    }
}

TEST_F(VxPositionerMultisampleTest, TheEdgesFollowTheCoveredAreaAsCloselyAsTheFeatheredOnes)
{
    SVxPositionerDevice without = device;
    without.multisample = false;
    // A second set of GPU objects without multisampling gives the feathered reference, while the
    // fixture's own set keeps the full device.
    CVxPositionerGpuObjects plainGpu;
    ASSERT_TRUE(plainGpu.Init(*context, without));
    const struct {
        const char* what;
        int width;
        int height;
        SVxPositionerTransform clip;
    } cases[] = {
        { "turned", 16, 16,
            [] {
                SVxPositionerTransform t;
                t.rotation = 30;
                // The side becomes 17.6 pixels, and at 30 degrees the clip spans about 24, so it
                // stays within the 32 pixel output.
                t.scaleX = t.scaleY = 1.1f;
                return t;
            }() },
        { "shrunk to a few pixels and turned", 64, 64,
            [] {
                SVxPositionerTransform t;
                t.rotation = 20;
                // The 64 pixel side shrinks to 6.4, so edge pixels make up a large share of the
                // clip.
                t.scaleX = t.scaleY = 0.1f;
                return t;
            }() },
        { "turned an eighth, off the pixel grid", 16, 16,
            [] {
                SVxPositionerTransform t;
                t.rotation = 45;
                t.translateX = 0.3f;
                t.translateY = -0.2f;
                return t;
            }() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A solid white, opaque source makes the drawn alpha a direct measure of coverage.
        const CVxComPtr<IVxVideoFrame> source = FrameOf(SCpuImage(c.width, c.height, { 1, 1, 1, 1 }));
        const SCpuImage covered = CoveredArea(c.width, c.height, 32, 32, c.clip);
        SVxPositionerDraw draw;
        draw.clip = c.clip;
        draw.source = source.get();
        const CVxComPtr<IVxVideoFrame> plainOutput = NewFrame(false, { 32, 32, 0, 0 });
        draw.destination = plainOutput.get();
        // Called directly because Drawn takes no GPU objects as an argument, and this draw must
        // use plainGpu.
        ASSERT_EQ(VxDrawPositionedClip(plainGpu, manager.get(), draw), VxResultSuccess);
        const SCpuImage plain = Read(plainOutput.get());
        draw.multisample = true;
        const CVxComPtr<IVxVideoFrame> unsampledOutput = NewFrame(false, { 32, 32, 0, 0 });
        // A device without multisampling draws as if it was not asked for.
        draw.destination = unsampledOutput.get();
        ASSERT_EQ(VxDrawPositionedClip(plainGpu, manager.get(), draw), VxResultSuccess);
        EXPECT_TRUE(ImagesNear(Read(unsampledOutput.get()), plain, 0));
        const CVxComPtr<IVxVideoFrame> sampledOutput = NewFrame(false, { 32, 32, 0, 0 });
        const SCpuImage sampled = Drawn(draw, source.get(), sampledOutput.get());

        // The slack of 0.002 over 1024 pixels amounts to about two full pixels of alpha in total.
        EXPECT_LE(MeanAlphaError(sampled, covered), MeanAlphaError(plain, covered) + 0.002f);
        // An absolute limit as well, since the relative one would pass if both draws were equally
        // far off.
        EXPECT_LT(MeanAlphaError(sampled, covered), 0.02f);
        // Only the edges change, and they do change: what lies wholly inside or well outside the
        // clip is drawn the same either way.
        int changed = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Single-pixel images with a tolerance of 0 turn the image comparison into an
                // exact test of one pixel.
                const bool differs = !ImagesNear(SCpuImage(1, 1, sampled.at(x, y)), SCpuImage(1, 1, plain.at(x, y)), 0);
                changed += differs ? 1 : 0;
                if (SurroundedBy(covered, x, y, 1) || SurroundedBy(covered, x, y, 0)) {
                    EXPECT_FALSE(differs) << x << "," << y;
                }
            }
        }
        // Without this, a sampled draw that fell back to the feathered one would pass every check
        // above.
        EXPECT_GT(changed, 0);
    }
    plainGpu.Release();
}

class VxPositionerMultisampleEffectTest : public GpuPositionerTest { };

// Goes through the effect's settings instead of a draw structure. The 8 x 4 input doubled to 16 x
// 8 has its edges on pixel borders, so switching multisampling on should leave the picture and the
// background around it as they were.
TEST_F(VxPositionerMultisampleEffectTest, MultisamplingKeepsEachBackgroundUnderTheClip)
{
    const float color[4] = { 0.2f, 0.4f, 1.0f, 0.5f };
    settings->SetColorParam(1400, color);
    settings->SetFloatParam(1500, 6);
    const SCpuImage picture = SampledSource(8, 4);
    for (const bool halfFloat : { false, true }) {
        for (const std::uint32_t background : { 0u, 1u }) {
            SCOPED_TRACE(testing::Message() << "background mode " << background << (halfFloat ? " half-float" : ""));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered, halfFloat);
            settings->SetMenuParam(1300, background);
            // Set explicitly on each round, because the settings object is shared and the previous
            // round left it true.
            settings->SetBooleanParam(810, false);
            const SCpuImage plain = Position(input.get(), NewFrame(halfFloat, { 16, 16, 0, 0 }).get());
            settings->SetBooleanParam(810, true);
            EXPECT_TRUE(
                ImagesNear(Position(input.get(), NewFrame(halfFloat, { 16, 16, 0, 0 }).get()), plain, 1.0f / 255));
        }
    }
}
