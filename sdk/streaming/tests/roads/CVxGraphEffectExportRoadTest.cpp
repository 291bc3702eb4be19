// A clip with the 'graph renderer' and then with the 'particle' effect, compiled to MP4 through the
// streaming context's real components: the decoded frames show the graph's composite of a picture
// over the clip, and the particles laid over the clip, as references drawn on the processor.
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "RoadTesting.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

constexpr int kExportWidth = 320;
constexpr int kExportHeight = 240;
constexpr std::int64_t kExportSecond = 1000000;
constexpr std::int64_t kExportFrameTime = 40000;
constexpr std::int64_t kExportLength = 2 * kExportSecond;

// A grey ramp across, which means the same under any YUV matrix.
void paintExportRamp(AVFrame* picture, int)
{
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x)
            picture->data[0][y * picture->linesize[0] + x] = std::uint8_t(40 + x / 2);
    }
}

// The mean difference over the pixels that keep is true for.
double exportMeanDifferenceWhere(
    const SDecodedPicture& a, const SDecodedPicture& b, const std::function<bool(int x, int y)>& keep)
{
    if (a.width != b.width || a.height != b.height || a.rgb.empty())
        return 255;
    double sum = 0;
    std::size_t count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (!keep(x, y))
                continue;
            for (int c = 0; c < 3; ++c) {
                const std::size_t at = (std::size_t(y) * std::size_t(a.width) + std::size_t(x)) * 3 + std::size_t(c);
                sum += std::abs(int(a.rgb[at]) - int(b.rgb[at]));
            }
            ++count;
        }
    }
    return count ? sum / double(count * 3) : 255;
}

class CVxGraphEffectExportRoadTest : public RealContextTest {
protected:
    void SetUp() override
    {
        RealContextTest::SetUp();
        STestVideoSpec recipe;
        recipe.width = kExportWidth;
        recipe.height = kExportHeight;
        recipe.frameCount = 50;
        recipe.paint = paintExportRamp;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("ramp.mp4"), recipe));
        clip = DecodePictures(folder.bytesOf("ramp.mp4")).front();
        ASSERT_EQ(clip.width, kExportWidth);
    }

    // The clip on a timeline of its size with the application effect; null when either fails.
    CVxRefPtr<CVxProjTimeline> makeTimeline(const char* effect, CVxRefPtr<CVxProjVideoFx>* fx)
    {
        SVxProjVideoSettings video;
        video.width = kExportWidth;
        video.height = kExportHeight;
        CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
        CVxRefPtr<CVxProjVideoTrack> track;
        if (!timeline || timeline->appendVideoTrack(&track) < 0 || track->appendClip(folder.pathOf("ramp.mp4")) < 0)
            return nullptr;
        auto* onClip = static_cast<CVxProjVideoClip*>(track->getClipByIndex(0));
        if (!onClip->appendBuiltinFx(CVxByteArray(effect), fx))
            return nullptr;
        return timeline;
    }
    // The decoded frames of the timeline compiled to MP4; empty when the compile fails.
    std::vector<SDecodedPicture> compile(CVxProjTimeline* timeline, const std::string& name)
    {
        const std::string path = folder.bytesOf(name);
        if (!context->compileTimeline(
                timeline, 0, kExportLength, CVxString::fromUtf8(path.c_str()), 256, 1, 1.0f, {}, 0))
            return {};
        const std::string completion = awaitCompileCompletion();
        contextCallback.clear();
        const std::string done = "onCompileCompleted " + idOf(timeline) + " ";
        EXPECT_EQ(completion.substr(0, done.size()), done) << completion;
        context->removeTimeline(timeline);
        return DecodePictures(path);
    }
    // The clip's picture with each pixel changed by paint, which gets the clip's RGB.
    SDecodedPicture clipWith(const std::function<void(int x, int y, std::uint8_t* rgb)>& paint) const
    {
        SDecodedPicture picture = clip;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x)
                paint(x, y, &picture.rgb[(std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 3]);
        }
        return picture;
    }

    SDecodedPicture clip;
};

TEST_F(CVxGraphEffectExportRoadTest, AGraphCompositeOfAPictureOverTheClipExports)
{
    // Half-transparent red on the left half, nothing on the right.
    QImage picture(kExportWidth, kExportHeight, QImage::Format_RGBA8888);
    picture.fill(Qt::transparent);
    for (int y = 0; y < kExportHeight; ++y) {
        for (int x = 0; x < kExportWidth / 2; ++x)
            picture.setPixelColor(x, y, QColor(255, 0, 0, 128));
    }
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.bytesOf("pic.png"))));
    CVxRefPtr<CVxProjVideoFx> fx;
    const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline("Graph Renderer", &fx);
    ASSERT_TRUE(timeline);
    fx->effectInstance()->setStringParam("Description String",
        CVxString(R"(<graph defaultOutputNodePin="mix"><nodeTable><sourceNode id="clip" source=":1"/>
            <sourceNode id="pic" source="pic.png"/>
            <effectNode id="mix" effectName="compositor" effectDuration="2000"/></nodeTable>
            <connectionTable><connection srcNodePin="clip" dstNodePin="mix:INPUT1"/>
            <connection srcNodePin="pic" dstNodePin="mix:INPUT2"/></connectionTable></graph>)"));
    fx->effectInstance()->setStringParam("Resource Dir", folder.path());

    const std::vector<SDecodedPicture> frames = compile(timeline.get(), "graph.mp4");
    ASSERT_EQ(frames.size(), std::size_t(kExportLength / kExportFrameTime));
    const float alpha = 128 / 255.0f;
    const SDecodedPicture expected = clipWith([alpha](int x, int, std::uint8_t* rgb) {
        if (x >= kExportWidth / 2)
            return;
        rgb[0] = std::uint8_t(std::lround(255 * alpha + rgb[0] * (1 - alpha)));
        rgb[1] = std::uint8_t(std::lround(rgb[1] * (1 - alpha)));
        rgb[2] = std::uint8_t(std::lround(rgb[2] * (1 - alpha)));
    });
    // Away from the edge down the middle, where the chroma of 4:2:0 spreads.
    const auto awayFromTheEdge = [](int x, int) { return std::abs(x - kExportWidth / 2) > 4; };
    for (const std::int64_t time : { std::int64_t(0), kExportSecond, kExportLength - kExportFrameTime }) {
        const SDecodedPicture& frame = frames[std::size_t(time / kExportFrameTime)];
        EXPECT_LT(exportMeanDifferenceWhere(frame, expected, awayFromTheEdge), 4.0) << "at " << time;
    }
    EXPECT_GT(exportMeanDifferenceWhere(frames[25], clip, awayFromTheEdge), 20.0);
}

TEST_F(CVxGraphEffectExportRoadTest, StillParticlesOverTheClipExport)
{
    QImage sprite(8, 8, QImage::Format_RGBA8888);
    sprite.fill(Qt::white);
    ASSERT_TRUE(sprite.save(QString::fromStdString(folder.bytesOf("white.png"))));
    CVxRefPtr<CVxProjVideoFx> fx;
    const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline("Particle System", &fx);
    ASSERT_TRUE(timeline);
    // Still particles 40 units wide at the centre of a scene the size of the frame, which pile up
    // into one opaque white square.
    fx->effectInstance()->setStringParam("Description String",
        CVxString("<particleSystem sceneWidth=\"320\" sceneHeight=\"240\"><emitter emitRate=\"20\" lifeSpan=\"3000\""
                  " size=\"40\" entryEffect=\"none\" source=\"white.png\"/></particleSystem>"));
    fx->effectInstance()->setStringParam("Resource Dir", folder.path());

    const std::vector<SDecodedPicture> frames = compile(timeline.get(), "particles.mp4");
    ASSERT_EQ(frames.size(), std::size_t(kExportLength / kExportFrameTime));
    const auto inSquare = [](int x, int y) {
        return std::abs(x + 0.5 - kExportWidth / 2.0) < 20 && std::abs(y + 0.5 - kExportHeight / 2.0) < 20;
    };
    const SDecodedPicture expected = clipWith([&](int x, int y, std::uint8_t* rgb) {
        if (inSquare(x, y))
            std::fill_n(rgb, 3, std::uint8_t(255));
    });
    // Away from the square's edges, where rasterisation and 4:2:0 chroma decide.
    const auto awayFromTheEdges = [](int x, int y) {
        const double dx = std::abs(x + 0.5 - kExportWidth / 2.0);
        const double dy = std::abs(y + 0.5 - kExportHeight / 2.0);
        return std::abs(std::max(dx, dy) - 20) > 4 || (dx > 24 && dy > 24);
    };
    for (const std::int64_t time : { kExportSecond, kExportLength - kExportFrameTime }) {
        const SDecodedPicture& frame = frames[std::size_t(time / kExportFrameTime)];
        EXPECT_LT(exportMeanDifferenceWhere(frame, expected, awayFromTheEdges), 4.0) << "at " << time;
        EXPECT_LT(exportMeanDifferenceWhere(frame, expected, inSquare), 4.0) << "at " << time;
    }
}

} // namespace
