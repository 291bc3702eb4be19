// Image grabs: the bridge waits in a nested event loop for the frame of the time it asked for. The
// frames come from the engine's threads and reach the bridge on the GUI thread only; frames of
// other times, late frames and frames for a bridge that is gone change nothing.
#include "CTNGrabImageFromTimeline.h"
#include "BridgeTesting.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <thread>

namespace {

constexpr std::int64_t kGrabTime = 200000;

// A picture no grab of the clip gives.
QImage strayPicture()
{
    QImage picture(16, 16, QImage::Format_RGBA8888);
    picture.fill(Qt::red);
    return picture;
}

// Takes the engine's grabbed frames in place of the bridge's callback and lets the test decide
// what reaches the bridge: here each frame goes on at once with another time.
class CRetimingGrabber : public CVxStreamingImageGrabberCallbackBase {
public:
    CRetimingGrabber(CVxRefPtr<CTNGrabImageFromTimeline> bridgeCallback, std::int64_t shift)
        : m_bridgeCallback(std::move(bridgeCallback))
        , m_shift(shift)
    {
    }
    void onImageGrabbed(const QImage& image, std::int64_t time) override
    {
        if (m_bridgeCallback)
            m_bridgeCallback->onImageGrabbed(image, time + m_shift);
        ++grabbed;
    }

    std::atomic<int> grabbed { 0 };

private:
    const CVxRefPtr<CTNGrabImageFromTimeline> m_bridgeCallback;
    const std::int64_t m_shift;
};

// Hands the engine's frames on from a thread of its own: first a stray picture with another time,
// then stray pictures with the times of every earlier grab, as late frames, then the frame itself.
class CLateFrameRelay : public CVxStreamingImageGrabberCallbackBase {
public:
    explicit CLateFrameRelay(CVxRefPtr<CTNGrabImageFromTimeline> bridgeCallback)
        : m_bridgeCallback(std::move(bridgeCallback))
        , m_thread([this] { run(); })
    {
    }
    void onImageGrabbed(const QImage& image, std::int64_t time) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.push_back({ image, time });
        m_wake.notify_one();
    }
    void stop()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
            m_wake.notify_one();
        }
        m_thread.join();
    }

protected:
    ~CLateFrameRelay() override = default;

private:
    struct SFrame {
        QImage image;
        std::int64_t time;
    };

    void run()
    {
        std::vector<std::int64_t> earlierTimes;
        const QImage stray = strayPicture();
        for (;;) {
            SFrame frame;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stopping || !m_frames.empty(); });
                if (m_frames.empty())
                    return;
                frame = m_frames.front();
                m_frames.pop_front();
            }
            m_bridgeCallback->onImageGrabbed(stray, frame.time + 1);
            for (const std::int64_t earlier : earlierTimes)
                m_bridgeCallback->onImageGrabbed(stray, earlier);
            m_bridgeCallback->onImageGrabbed(frame.image, frame.time);
            earlierTimes.push_back(frame.time);
        }
    }

    const CVxRefPtr<CTNGrabImageFromTimeline> m_bridgeCallback;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<SFrame> m_frames;
    bool m_stopping = false;
    std::thread m_thread;
};

class CTNGrabImageFromTimelineTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        main = mainTimelineWithClip();
        ASSERT_TRUE(main);
        warmUpEngine();
    }
    // The first frame of a new engine (its contexts, shaders and the clip's reader) can take longer
    // than the bridge's wait on a busy machine; the tests time the grabs that come after it.
    void warmUpEngine()
    {
        const CVxRefPtr<CRetimingGrabber> first(new CRetimingGrabber(CVxRefPtr<CTNGrabImageFromTimeline>(), 0));
        divertFramesTo(first.get());
        CVxRefPtr<CVxProjTimeline> timeline;
        main->getVxsTimeline(&timeline);
        ASSERT_TRUE(CVxStreamingContext::getInstance()->grabImageFromTimeline(timeline.get(), kGrabTime, 1, 1, 0));
        ASSERT_TRUE(VxPumpUntil([&] { return first->grabbed.load() > 0; }));
    }
    // A grab that works, so that the bridge has made and registered its own callback; then a
    // callback made by the test, through which frames reach that bridge as the engine's would.
    CVxRefPtr<CTNGrabImageFromTimeline> afterAGoodGrab()
    {
        std::string why;
        EXPECT_TRUE(showsQuarters(bridge()->grabImageFromTimeline(main.data(), kGrabTime, 1, 1, 0), &why)) << why;
        return CVxRefPtr<CTNGrabImageFromTimeline>(new CTNGrabImageFromTimeline());
    }
    // The engine's frames go to the grabber from now on.
    static void divertFramesTo(CVxStreamingImageGrabberCallbackBase* grabber)
    {
        CVxStreamingContext::getInstance()->setImageGrabberCallback(grabber);
    }

    QSharedPointer<CTNTimeline> main;
};

TEST_F(CTNGrabImageFromTimelineTest, AGrabGivesTheTimelinesPictureAtItsTime)
{
    for (const std::int64_t time : { kGrabTime, std::int64_t(0), 9 * kFrameDuration }) {
        const QImage picture = bridge()->grabImageFromTimeline(main.data(), time, 1, 1, 0);
        std::string why;
        EXPECT_TRUE(showsQuarters(picture, &why)) << "at " << time << ": " << why;
    }
}

TEST_F(CTNGrabImageFromTimelineTest, RefusedGrabsGiveNothingAtOnce)
{
    EXPECT_TRUE(bridge()->grabImageFromTimeline(nullptr, kGrabTime, 1, 1, 0).isNull());
    EXPECT_TRUE(bridge()->grabImageFromTimeline(main.data(), kGrabTime, 1, 0, 0).isNull());
    EXPECT_TRUE(log.contains("grabImageFromTimeline::GrabImageFromTimelineAsyncMode failed!"));
    EXPECT_FALSE(bridge()->grabImageFromTimeline_test(main.data(), kGrabTime, 0, 1, 0));
    EXPECT_TRUE(log.contains("grabImageFromTimeline_test::GrabImageFromTimelineAsyncMode failed!"));
    EXPECT_FALSE(bridge()->grabImageFromTimeline_test(nullptr, kGrabTime, 1, 1, 0));
}

TEST_F(CTNGrabImageFromTimelineTest, FramesOfOtherTimesDoNotEndTheWait)
{
    const CVxRefPtr<CRetimingGrabber> retiming(new CRetimingGrabber(afterAGoodGrab(), 1));
    divertFramesTo(retiming.get());
    EXPECT_TRUE(bridge()->grabImageFromTimeline(main.data(), kGrabTime, 1, 1, 0).isNull());
    EXPECT_GE(retiming->grabbed.load(), 1) << "the engine grabbed the frame";
    EXPECT_TRUE(log.contains("grabImageFromTimeline::GrabImageFromTimelineAsyncMode result error!"));
}

TEST_F(CTNGrabImageFromTimelineTest, ATestGrabReplacesTheDesktopsPicture)
{
    const QString desktop = CTNSDKCommonInterface::getDesktopDir();
    ASSERT_TRUE(QDir().mkpath(desktop));
    const QString path = desktop + QStringLiteral("/test.jpg");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();

    ASSERT_TRUE(bridge()->grabImageFromTimeline_test(main.data(), kGrabTime, 1, 1, 0));
    ASSERT_TRUE(VxPumpUntil([&] { return !QImage(path).isNull(); }));
    std::string why;
    EXPECT_TRUE(showsQuarters(QImage(path), &why)) << why;
}

// A window that closes during the wait deletes the bridge under the nested loop.
TEST_F(CTNGrabImageFromTimelineTest, ABridgeThatGoesDuringTheWaitGivesNoPicture)
{
    const CVxRefPtr<CRetimingGrabber> swallowing(new CRetimingGrabber(CVxRefPtr<CTNGrabImageFromTimeline>(), 0));
    afterAGoodGrab();
    divertFramesTo(swallowing.get());
    QTimer::singleShot(50, [] { CTNEngineManager::destroyInstance(); });
    EXPECT_TRUE(bridge()->grabImageFromTimeline(main.data(), kGrabTime, 1, 1, 0).isNull());
    EXPECT_EQ(CVxStreamingContext::getInstance(), nullptr);
    main.reset();
}

TEST_F(CTNGrabImageFromTimelineTest, GrabsStayRightWhileFramesComeLateAndOfOtherTimes)
{
    const CVxRefPtr<CTNGrabImageFromTimeline> bridgeCallback = afterAGoodGrab();
    const CVxRefPtr<CLateFrameRelay> relay(new CLateFrameRelay(bridgeCallback));
    divertFramesTo(relay.get());
    std::atomic<bool> grabbing { true };
    // Stray frames all along, and a last few after the bridge is gone.
    const auto stray = [&] {
        const QImage picture = strayPicture();
        std::int64_t time = -1;
        while (grabbing) {
            bridgeCallback->onImageGrabbed(picture, time--);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int sent = 0; sent < 100; ++sent)
            bridgeCallback->onImageGrabbed(picture, kGrabTime);
    };
    std::thread first(stray);
    std::thread second(stray);

    for (int frame = 0; frame < kClipFrames; ++frame) {
        const std::int64_t time = frame * kFrameDuration;
        std::string why;
        EXPECT_TRUE(showsQuarters(bridge()->grabImageFromTimeline(main.data(), time, 1, 1, 0), &why))
            << "at " << time << ": " << why;
    }
    // The bridge goes while frames still come for it.
    main.reset();
    CTNEngineManager::destroyInstance();
    grabbing = false;
    first.join();
    second.join();
    relay->stop();
    QCoreApplication::sendPostedEvents();
}

} // namespace
