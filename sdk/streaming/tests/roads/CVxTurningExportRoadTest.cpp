// Two generated clips joined by the "Turning" transition, compiled to MP4 through the streaming
// context's real components: the decoded frames inside the transition show both clips on the
// turning box as the "storyboard3d" effect draws the transition's scene on the two stills alone.
#include "CVxProjVideoTrack.h"
#include "GpuEffectTest.h"
#include "RoadTesting.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <cmath>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

constexpr int kTurnWidth = 320;
constexpr int kTurnHeight = 180;
constexpr std::int64_t kTurnSecond = 1000000;
constexpr std::int64_t kTurnFrameTime = 40000;
// Two-second clips: the default one-second transition runs over [1.5 s, 2.5 s).
constexpr std::int64_t kTurnStart = 3 * kTurnSecond / 2;
constexpr std::int64_t kTurnLength = 4 * kTurnSecond;
// The render flag with which the engine's transition node draws.
constexpr std::int32_t kTransitionRender = 0x40000000;

// Grey ramps, which mean the same under any YUV matrix: the outgoing clip across, the incoming down.
void paintTurnAcross(AVFrame* picture, int)
{
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x)
            picture->data[0][y * picture->linesize[0] + x] = std::uint8_t(60 + x / 2);
    }
}

void paintTurnDown(AVFrame* picture, int)
{
    for (int y = 0; y < picture->height; ++y)
        std::fill_n(picture->data[0] + y * picture->linesize[0], picture->width, std::uint8_t(230 - y));
}

SCpuImage cpuImageOf(const SDecodedPicture& picture)
{
    return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        const std::uint8_t* rgb = &picture.rgb[(std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 3];
        return RgbaF { rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f };
    });
}

SDecodedPicture decodedOf(const SCpuImage& image)
{
    SDecodedPicture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.reserve(image.pixels.size() * 3);
    for (const RgbaF& pixel : image.pixels) {
        for (std::size_t c = 0; c < 3; ++c)
            picture.rgb.push_back(std::uint8_t(std::lround(std::clamp(pixel[c], 0.0f, 1.0f) * 255)));
    }
    return picture;
}

// The effects' own GPU fixture on a context of this thread, set up for one reference and taken down
// with it, after the engine has done its work.
class CTransitionSceneRenderer : public GpuEffectTest {
public:
    CTransitionSceneRenderer() { SetUp(); }
    ~CTransitionSceneRenderer() override { TearDown(); }

    // The scene's frame at the share of its one-second transition from outgoing to incoming.
    SDecodedPicture render(const char* scene, const SDecodedPicture& outgoing, const SDecodedPicture& incoming,
        double share)
    {
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect("storyboard3d");
        if (!effect)
            return {};
        const CVxComPtr<IVxVideoFrame> from = FrameOf(cpuImageOf(outgoing));
        const CVxComPtr<IVxVideoFrame> to = FrameOf(cpuImageOf(incoming));
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetStringParam(100, CVxString(scene));
        settings->SetBooleanParam(400, true);
        settings->SetTimes(std::int64_t(std::lround(share * kTurnSecond)), 0, kTurnSecond);
        IVxEffectContext* made = nullptr;
        EXPECT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        const CVxComPtr<IVxEffectContext> effectContext(made);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { std::uint32_t(outgoing.width), std::uint32_t(outgoing.height), 0, 0 });
        IVxVideoFrame* inputs[2] = { from.get(), to.get() };
        const VxResult result
            = effect->Render(inputs, 2, output.get(), settings.get(), effectContext.get(), kTransitionRender);
        EXPECT_EQ(result, VxResultSuccess);
        SDecodedPicture picture = result == VxResultSuccess ? decodedOf(Read(output.get())) : SDecodedPicture {};
        effect->ReleaseRenderer();
        return picture;
    }

private:
    void TestBody() override {}
};

class CVxTurningExportRoadTest : public RealContextTest {
protected:
    bool writeClip(const std::string& name, void (*paint)(AVFrame*, int))
    {
        STestVideoSpec recipe;
        recipe.width = kTurnWidth;
        recipe.height = kTurnHeight;
        recipe.frameCount = 50;
        recipe.paint = paint;
        return VxWriteTestVideo(folder.bytesOf(name), recipe);
    }
};

TEST_F(CVxTurningExportRoadTest, TheExportedTurnShowsBothClipsAsTheSceneDrawsThemAlone)
{
    ASSERT_TRUE(writeClip("across.mp4", paintTurnAcross));
    ASSERT_TRUE(writeClip("down.mp4", paintTurnDown));
    SVxProjVideoSettings video;
    video.width = kTurnWidth;
    video.height = kTurnHeight;
    const CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
    ASSERT_TRUE(timeline);
    CVxRefPtr<CVxProjVideoTrack> track;
    ASSERT_GE(timeline->appendVideoTrack(&track), 0);
    ASSERT_GE(track->appendClip(folder.pathOf("across.mp4")), 0);
    ASSERT_GE(track->appendClip(folder.pathOf("down.mp4")), 0);
    ASSERT_TRUE(track->setBuiltinTransition(0, CVxByteArray("Turning")));

    const std::string path = folder.bytesOf("turning.mp4");
    ASSERT_TRUE(context->compileTimeline(
        timeline.get(), 0, kTurnLength, CVxString::fromUtf8(path.c_str()), 256, 1, 1.0f, {}, 0));
    const std::string completion = awaitCompileCompletion();
    ASSERT_NE(completion.find(" 0 '"), std::string::npos) << completion;
    context->removeTimeline(timeline.get());
    const std::vector<SDecodedPicture> frames = DecodePictures(path);
    ASSERT_EQ(frames.size(), std::size_t(kTurnLength / kTurnFrameTime));
    const SDecodedPicture across = DecodePictures(folder.bytesOf("across.mp4")).front();
    const SDecodedPicture down = DecodePictures(folder.bytesOf("down.mp4")).front();

    CTransitionSceneRenderer renderer;
    // A quarter in, the middle and three quarters in.
    for (const int frame : { 44, 50, 56 }) {
        SCOPED_TRACE(frame);
        const double share = double(frame * kTurnFrameTime - kTurnStart) / double(kTurnSecond);
        const SDecodedPicture alone
            = renderer.render(":/appfx/storyboard/transition/turning/transition3d.xml", across, down, share);
        ASSERT_EQ(alone.width, kTurnWidth);
        // The scene alone has turned both clips: it is neither of them.
        EXPECT_GT(MeanDifference(alone, across), 8.0);
        EXPECT_GT(MeanDifference(alone, down), 8.0);
        // Within what the box's edges, 4:2:0 chroma and the encoder's loss leave.
        EXPECT_LT(MeanDifference(frames[std::size_t(frame)], alone), 4.0);
        EXPECT_GT(Psnr(alone, frames[std::size_t(frame)]), 26.0);
    }
}

} // namespace
