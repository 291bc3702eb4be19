// The HDR window's logic over an emulated swap chain, switched on for the test: which surface the
// live window takes, what a paint draws into the shared texture, the fence values, the bounded waits
// and the retries of a failed set-up.
#include "CVxQtHDRLiveWindowImplD3D.h"
#include "LiveWindowPlaybackTest.h"
#include "VxCreateHdrLiveWindow.h"
#include "VxHdrLiveWindowPlatform_p.h"
#include "VxOpenGLDriverLock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Records what the window asks of it; the shared texture is a plain half-float texture of the
// window's context, read back at each present.
struct SSwapChainLog {
    int initializeCalls = 0;
    // Counts down by one per failing set-up: 1000 makes the next thousand calls fail, 0 lets them
    // succeed.
    int failInitializeTimes = 0;
    // Starts at a value no test expects, so finding 0 here proves that a set-up passed it in.
    std::uint64_t initialFence = ~0ull;
    std::vector<std::uint64_t> fenceSignals;
    std::vector<int> waitTimeouts;
    // While true, signals are still logged but the completed value stays where it was.
    bool fenceStuck = false;
    int presents = 0;
    QSize presentedSize;
    // Four floats per pixel, RGBA, with the bottom row first as glReadPixels delivers them.
    std::vector<float> presented;
    std::vector<QSize> resizes;
};

// Answers every fence call on the CPU at once, so the tests need no Direct3D device. It writes
// through a plain pointer to the fixture's log, which must outlive it.
class CTestHdrSwapChain : public IVxHdrSwapChain {
public:
    explicit CTestHdrSwapChain(SSwapChainLog* log)
        : m_log(log)
    {
    }
    ~CTestHdrSwapChain() override { releaseSharedTexture(); }

    bool initialize(std::uintptr_t, int, int, std::uint64_t fenceValue) override
    {
        ++m_log->initializeCalls;
        m_log->initialFence = fenceValue;
        // The fence starts out as having reached its initial value, so a wait for that value
        // succeeds without a signal.
        m_completed = fenceValue;
        // Checked after the call is logged, so failed attempts count in initializeCalls too.
        if (m_log->failInitializeTimes > 0) {
            --m_log->failInitializeTimes;
            return false;
        }
        return true;
    }
    bool resize(int width, int height) override
    {
        m_log->resizes.emplace_back(width, height);
        return true;
    }
    std::uint32_t createSharedTexture(int width, int height) override
    {
        QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
        gl->glGenTextures(1, &m_texture);
        gl->glBindTexture(GL_TEXTURE_2D, m_texture);
        // Half-float storage keeps values above 1.0, such as the 1.25 of SDR white, which an 8-bit
        // format would clamp.
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
        gl->glBindTexture(GL_TEXTURE_2D, 0);
        m_size = QSize(width, height);
        return m_texture;
    }
    void releaseSharedTexture() override
    {
        // glDeleteTextures needs a current context; without one the name is only forgotten.
        // Zeroing it afterwards makes a second call, such as the destructor's after an explicit
        // release, do nothing.
        if (m_texture && QOpenGLContext::currentContext())
            QOpenGLContext::currentContext()->functions()->glDeleteTextures(1, &m_texture);
        m_texture = 0;
    }
    bool signalFromQueue(std::uint64_t value) override
    {
        signal(value);
        return true;
    }
    // Nothing to wait for: the texture is drawn and read back through OpenGL alone, with no second
    // device to synchronise with.
    void waitInOpenGL() override { }
    void signalFromOpenGL(std::uint64_t value) override { signal(value); }
    std::uint64_t completedValue() override { return m_completed; }
    // Never blocks. It logs the timeout asked for and compares at once, so a stuck fence fails the
    // wait without the test spending that time.
    bool waitForValue(std::uint64_t value, int timeoutMs) override
    {
        m_log->waitTimeouts.push_back(timeoutMs);
        return m_completed >= value;
    }
    bool present() override
    {
        QOpenGLExtraFunctions* gl = QOpenGLContext::currentContext()->extraFunctions();
        GLuint framebuffer = 0;
        gl->glGenFramebuffers(1, &framebuffer);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // A texture's pixels are read here by way of a framebuffer, so a temporary one is wrapped
        // around it. glReadPixels returns only when the earlier drawing is in the buffer.
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        m_log->presented.assign(std::size_t(m_size.width() * m_size.height() * 4), 0);
        gl->glReadPixels(0, 0, m_size.width(), m_size.height(), GL_RGBA, GL_FLOAT, m_log->presented.data());
        gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl->glDeleteFramebuffers(1, &framebuffer);
        m_log->presentedSize = m_size;
        // Raised after the pixels and size are stored, because the tests wait for this count and
        // then read them.
        ++m_log->presents;
        return true;
    }

private:
    void signal(std::uint64_t value)
    {
        m_log->fenceSignals.push_back(value);
        if (!m_log->fenceStuck)
            m_completed = value;
    }

    SSwapChainLog* const m_log;
    std::uint64_t m_completed = 0;
    GLuint m_texture = 0;
    QSize m_size;
};

// The presented picture at a point of the window, y from the top.
std::array<float, 4> presentedAt(const SSwapChainLog& log, int x, int yFromTop)
{
    // Turns a row counted from the top into one counted from the bottom. In a 320 by 240 picture
    // the point (80, 60) is row 179, so its red value is at (179 * 320 + 80) * 4 = 229440. The
    // point must lie inside a picture already presented; nothing checks it.
    const int row = log.presentedSize.height() - 1 - yFromTop;
    const std::size_t at = std::size_t((row * log.presentedSize.width() + x) * 4);
    return { log.presented[at], log.presented[at + 1], log.presented[at + 2], log.presented[at + 3] };
}

// SDR white at 1.25 in linear light.
float linearized(int byte)
{
    // Byte 255 gives 1.25, 128 about 0.239 and 0 gives 0.
    return 1.25f * std::pow(float(byte) / 255.0f, 2.4f);
}

class CVxQtHDRLiveWindowImplD3DTest : public LiveWindowPlaybackTest {
protected:
    void SetUp() override
    {
        // Set before the base class's set-up and cleared after its tear-down, so the base fixture
        // starts and ends with the emulated platform in place. The factory captures this fixture
        // and hands its log to each swap chain it makes.
        VxSetHdrLiveWindowPlatformForTesting(
            { [] { return true; }, [this] { return std::unique_ptr<IVxHdrSwapChain>(new CTestHdrSwapChain(&log)); } });
        LiveWindowPlaybackTest::SetUp();
    }
    void TearDown() override
    {
        LiveWindowPlaybackTest::TearDown();
        VxSetHdrLiveWindowPlatformForTesting({});
    }
    // The first frame with display mode 1 makes the HDR window.
    void presentHdr(std::int64_t time)
    {
        widget->setDisplayMode(SVxLiveWindowState::DisplayModeDependDevice);
        widget->setFillMode(2);
        // Waiting for the count to rise above its present value, not for a fixed number, lets a
        // test call this after earlier paints and tolerates extra ones.
        const int before = log.presents;
        ASSERT_TRUE(present(VxQuarterPicture(64, 36), time));
        ASSERT_TRUE(VxPumpUntil([&] { return log.presents > before; }));
    }
    // Searches for a part of a record. The tests that use it call VxSetLogToFile(true) first.
    bool logged(const std::string& text) const
    {
        return std::any_of(fileRecords().begin(), fileRecords().end(),
            [&](const std::string& record) { return record.find(text) != std::string::npos; });
    }

    SSwapChainLog log;
};

TEST_F(CVxQtHDRLiveWindowImplD3DTest, AnHdrDisplayGetsTheHdrWindowWhichDrawsInLinearLight)
{
    presentHdr(40000);
    ASSERT_NE(widget->surface(), nullptr);
    EXPECT_TRUE(widget->surface()->hasHdrWindow());
    EXPECT_FALSE(widget->surface()->hasOpenGLWindow());
    EXPECT_EQ(log.initializeCalls, 1);
    EXPECT_EQ(log.presentedSize, windowSize);
    // The points are the middles of the four quarters of a 320 by 240 picture, far from the
    // borders where scaling blends neighbouring colours.
    const struct {
        QPoint point;
        QColor color;
    } quarters[] = { { { 80, 60 }, kQuarterColors[0] }, { { 240, 60 }, kQuarterColors[1] },
        { { 80, 180 }, kQuarterColors[2] }, { { 240, 180 }, kQuarterColors[3] } };
    for (const auto& q : quarters) {
        const std::array<float, 4> pixel = presentedAt(log, q.point.x(), q.point.y());
        EXPECT_NEAR(pixel[0], linearized(q.color.red()), 0.01f) << q.point.x() << "," << q.point.y();
        EXPECT_NEAR(pixel[1], linearized(q.color.green()), 0.01f) << q.point.x() << "," << q.point.y();
        EXPECT_NEAR(pixel[2], linearized(q.color.blue()), 0.01f) << q.point.x() << "," << q.point.y();
        // Alpha stays at 1; only the colour channels carry the 1.25 scale.
        EXPECT_NEAR(pixel[3], 1.0f, 0.001f);
    }
    EXPECT_TRUE(widget->liveWindowState().painted);

    // Back to SDR: the HDR window goes and the SDR surface of this Qt and renderer comes.
    widget->setDisplayMode(SVxLiveWindowState::DisplayModeSDR);
    // Checked without pumping events, so the change of surface has to be complete when
    // setDisplayMode returns.
    EXPECT_FALSE(widget->surface()->hasHdrWindow());
    EXPECT_EQ(widget->surface()->onWidgetPath(), !VxOpenGLDriverCallsSerialised());
}

TEST_F(CVxQtHDRLiveWindowImplD3DTest, FenceValuesOnlyGrowFromTheSetUpOn)
{
    presentHdr(40000);
    const int firstPresents = log.presents;
    ASSERT_TRUE(present(VxQuarterPicture(64, 36), 80000));
    ASSERT_TRUE(VxPumpUntil([&] { return log.presents > firstPresents; }));
    EXPECT_EQ(log.initialFence, 0u);
    // One signal from the set-up and three from each of two paints make seven; further paints may
    // add more. It is an ASSERT because the next check reads the first four.
    ASSERT_GE(log.fenceSignals.size(), 7u);
    // The set-up fenceSignals 1; the first paint 2 (queue), 3 (OpenGL) and 4 (after the present).
    EXPECT_EQ(std::vector<std::uint64_t>(log.fenceSignals.begin(), log.fenceSignals.begin() + 4),
        (std::vector<std::uint64_t> { 1, 2, 3, 4 }));
    EXPECT_TRUE(std::is_sorted(log.fenceSignals.begin(), log.fenceSignals.end()));
    // is_sorted lets equal neighbours through; finding no equal pair as well makes the values
    // strictly increasing.
    EXPECT_EQ(std::adjacent_find(log.fenceSignals.begin(), log.fenceSignals.end()), log.fenceSignals.end());
}

TEST_F(CVxQtHDRLiveWindowImplD3DTest, AFenceThatIsNotReachedStopsNoPaintAndIsReported)
{
    VxSetLogToFile(true);
    presentHdr(40000);
    // Set only after a first good paint, so the set-up is done with a working fence and the later
    // waits alone fail.
    log.fenceStuck = true;
    log.waitTimeouts.clear();
    const int before = log.presents;
    ASSERT_TRUE(present(VxQuarterPicture(64, 36), 80000));
    ASSERT_TRUE(VxPumpUntil([&] { return log.presents > before; }));
    // A resize while the fence is stuck waits no longer than a paint.
    const std::size_t resizes = log.resizes.size();
    widget->resize(widget->width() + 20, widget->height() + 10);
    ASSERT_TRUE(VxPumpUntil([&] { return log.resizes.size() > resizes; }));
    // Without this the loop below would pass when no wait had taken place.
    ASSERT_FALSE(log.waitTimeouts.empty());
    for (const int timeout : log.waitTimeouts) {
        // Both ends matter: each wait must allow some time and must still be bounded.
        EXPECT_GT(timeout, 0);
        EXPECT_LE(timeout, CVxQtHDRLiveWindowImplD3D::kFenceWaitMs);
    }
    // Matched literally, so a change to the message's wording or its number of milliseconds has to
    // be made here too.
    EXPECT_TRUE(logged("not reached within 5000 ms"));
}

TEST_F(CVxQtHDRLiveWindowImplD3DTest, AFailedSetUpPresentsNothingUntilAResizeRetriesIt)
{
    VxSetLogToFile(true);
    // Every set-up fails until the resize below: on a loaded machine the window system's own late
    // resize of the new window can come in first and retry too.
    log.failInitializeTimes = 1000;
    widget->setDisplayMode(SVxLiveWindowState::DisplayModeDependDevice);
    {
        const CVxComPtr<IVxVideoFrame> frame = producer->makeFrame(VxQuarterPicture(64, 36));
        producer->deliver(context, frame.get(), 40000, liveWindowId());
    }
    // At least one set-up, not exactly one, since a late resize may already have caused another.
    ASSERT_TRUE(VxPumpUntil([&] { return widget->streamTime() == 40000 && log.initializeCalls >= 1; }))
        << "stream time " << widget->streamTime() << ", set-ups " << log.initializeCalls;
    EXPECT_TRUE(logged("Init D3D12 failed!"));
    EXPECT_EQ(log.presents, 0);
    EXPECT_FALSE(widget->liveWindowState().painted);

    // A paint does not try again; a resize does.
    const int failedSetUps = log.initializeCalls;
    // Asks for a paint, which the event processing below delivers; the unchanged count then shows
    // that painting does not retry.
    widget->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.initializeCalls, failedSetUps);
    // Must come before the resize, or the retry it triggers would fail as well.
    log.failInitializeTimes = 0;
    widget->resize(300, 200);
    ASSERT_TRUE(VxPumpUntil([&] { return log.initializeCalls > failedSetUps && log.presents > 0; }));
    EXPECT_FALSE(log.resizes.empty());
}

// Uses no fixture and so sets no emulated platform. When run in one process after the tests above,
// it relies on their TearDown having cleared theirs.
TEST(VxCreateHdrLiveWindowTest, WithoutAnHdrDisplayThereIsNoHdrWindow)
{
    EXPECT_FALSE(VxLiveWindowDisplaySupportsHdr());
    EXPECT_EQ(VxHdrLiveWindowPlatform().createSwapChain(), nullptr);
    EXPECT_EQ(VxCreateHdrLiveWindow(nullptr), nullptr);
}

} // namespace
