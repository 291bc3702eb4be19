// Plug-in effects on a timeline, through the streaming context's real components: the test
// plug-in's "plugin:" invert on a clip, and its transition between two clips, which mixes them by
// the progress the engine gives it. A binary of its own: the process's plug-in host here has the
// test plug-in loaded, which the other context tests must not see.
#include "CKeepingGrabber.h"
#include "CPluxHost.h"
#include "CTemporaryFolder.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "LoggerTest.h"
#include "VxPumpEventsUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr std::int64_t kOneSecond = 1000000;
constexpr std::int64_t kClipLength = 2 * kOneSecond;

// A picture whose every pixel differs from its inverse.
QImage pluginTimelinePicture(int seed)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            picture.setPixel(x, y, qRgb(40 + (x + seed * 50) % 60, 90 + y % 50, 170 + (x + y + seed) % 40));
    }
    return picture;
}

// The channel c of pixel (x, y) of an RGBA8888 picture.
int channelOf(const QImage& image, int x, int y, int c)
{
    return image.constScanLine(y)[x * 4 + c];
}

// The largest difference of any colour channel of the picture from what expected gives for it.
template <typename Expected> int largestDifference(const QImage& shown, Expected expected)
{
    if (shown.width() != kWidth || shown.height() != kHeight)
        return 256;
    int largest = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < 3; ++c)
                largest = std::max(largest, int(std::lround(std::abs(expected(x, y, c) - channelOf(shown, x, y, c)))));
        }
    }
    return largest;
}

class CVxPluginEffectTimelineTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        setenv("VX_AUDIO_OUTPUT", "null", 1);
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "sdk_streaming_plugin_tests";
            static char* argv[] = { name, nullptr };
            m_application = std::make_unique<QCoreApplication>(argc, argv);
        }
        // Made before the context, which then keeps it and offers its plug-ins.
        m_host.reset(new CPluxHost);
        CVxStringList paths;
        paths.push_back(CVxString::fromUtf8(PLUX_TEST_PLUGIN_OK));
        m_host->loadPlugins(paths);
        ASSERT_TRUE(pluginTimelinePicture(0).save(QString::fromStdString(m_folder.bytesOf("a.png"))));
        ASSERT_TRUE(pluginTimelinePicture(1).save(QString::fromStdString(m_folder.bytesOf("b.png"))));
        m_context = VxInitStreamingContext(nullptr, 0);
        ASSERT_NE(m_context, nullptr);
        m_context->setImageGrabberCallback(m_grabber.get());
    }
    void TearDown() override
    {
        if (m_context) {
            m_context->setImageGrabberCallback(nullptr);
            CVxStreamingContext::destroyInstance();
        }
        m_host.reset();
        m_application.reset();
        LoggerTest::TearDown();
    }

    CVxRefPtr<CVxProjTimeline> Timeline(std::initializer_list<const char*> pictures)
    {
        SVxProjVideoSettings video;
        video.width = kWidth;
        video.height = kHeight;
        CVxRefPtr<CVxProjTimeline> timeline = m_context->createTimeline(video, { 25, 1 }, {}, 0);
        CVxRefPtr<CVxProjVideoTrack> track;
        EXPECT_TRUE(timeline && timeline->appendVideoTrack(&track) >= 0);
        for (const char* picture : pictures) {
            CVxRefPtr<CVxProjClip> clip;
            EXPECT_GE(track->appendClipTrimmed(m_folder.pathOf(picture), 0, kClipLength, &clip), 0);
            // Still, so that a clip shows the same picture at every time.
            if (clip)
                static_cast<CVxProjVideoClip*>(clip.get())->setImageMotionAnimationEnabled(false);
        }
        return timeline;
    }
    QImage Grab(CVxProjTimeline* timeline, std::int64_t time, const char* name)
    {
        if (!m_context->grabImageFromTimeline(timeline, time, 1, 1, 0)
            || !VxPumpEventsUntil([&] { return m_grabber->arrived(); }))
            return QImage();
        const QImage image = m_grabber->take();
        // For a reviewer: what a user sees at that time.
        const QString folder = QStringLiteral(TARNELO_SCREENSHOT_DIR "/CVxPluginEffectTimelineTest");
        QDir().mkpath(folder);
        image.save(folder + '/' + QString::fromUtf8(name) + ".png");
        return image;
    }

    std::unique_ptr<QCoreApplication> m_application;
    CVxRefPtr<CPluxHost> m_host;
    CTemporaryFolder m_folder;
    CVxRefPtr<CKeepingGrabber> m_grabber { new CKeepingGrabber };
    CVxStreamingContext* m_context = nullptr;
};

TEST_F(CVxPluginEffectTimelineTest, ThePluginsInvertShowsOnTheClip)
{
    const CVxRefPtr<CVxProjTimeline> timeline = Timeline({ "a.png" });
    const QImage clip = Grab(timeline.get(), kOneSecond, "clip");
    auto* onClip = static_cast<CVxProjVideoClip*>(timeline->getVideoTrackByIndex(0)->getClipByIndex(0));
    ASSERT_TRUE(onClip->appendBuiltinFx(CVxByteArray("plugin:com.test.filter")));
    const QImage inverted = Grab(timeline.get(), kOneSecond, "plugin invert");
    ASSERT_FALSE(clip.isNull());
    ASSERT_FALSE(inverted.isNull());
    EXPECT_LE(largestDifference(inverted, [&](int x, int y, int c) { return 255.0 - channelOf(clip, x, y, c); }), 2);
    m_context->removeTimeline(timeline.get());
}

// The default transition runs for a second over the cut at 2 s; the plug-in mixes by the progress
// the engine hands it, from 0 at the start to 1 at the end.
TEST_F(CVxPluginEffectTimelineTest, ATransitionPluginMixesTheClipsByTheEnginesProgress)
{
    const CVxRefPtr<CVxProjTimeline> alone = Timeline({ "a.png", "b.png" });
    const QImage from = Grab(alone.get(), kOneSecond, "outgoing clip");
    const QImage to = Grab(alone.get(), 3 * kOneSecond, "incoming clip");
    m_context->removeTimeline(alone.get());
    ASSERT_FALSE(from.isNull());
    ASSERT_FALSE(to.isNull());

    const CVxRefPtr<CVxProjTimeline> timeline = Timeline({ "a.png", "b.png" });
    ASSERT_TRUE(timeline->getVideoTrackByIndex(0)->setBuiltinTransition(0, CVxByteArray("plugin:com.test.transition")));
    const struct {
        std::int64_t time;
        double progress;
        const char* name;
    } frames[] = {
        { 1600000, 0.1, "transition at 0.1" },
        { 2000000, 0.5, "transition at 0.5" },
        { 2400000, 0.9, "transition at 0.9" },
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        const QImage shown = Grab(timeline.get(), f.time, f.name);
        ASSERT_FALSE(shown.isNull());
        EXPECT_LE(largestDifference(shown,
                      [&](int x, int y, int c) {
                          return (1 - f.progress) * channelOf(from, x, y, c) + f.progress * channelOf(to, x, y, c);
                      }),
            2);
    }
    m_context->removeTimeline(timeline.get());
}

} // namespace
