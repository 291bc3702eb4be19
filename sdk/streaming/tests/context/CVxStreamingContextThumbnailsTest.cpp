/*
 * Runs icon and waveform requests through a streaming context against small media files written
 * for each test. Requests return a positive id at once, and their results come later through the
 * event loop, so the tests pump until a recording receiver has counted the expected calls. Both
 * engines are made on demand: a fresh context has no waveform engine, and its icon cache misses.
 * The context is a single instance that a test may destroy and make again, and destroying it has
 * to silence requests still in flight.
 */
#include "CVxStreamingContext.h"

#include "CEnvironmentGuard.h"
#include "CVxWaveformEngine.h"
#include "IconEngineTesting.h"
#include "SVxIcon.h"
#include "WaveformTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// A 16:9 picture, so that a wrongly scaled thumbnail shows in its width as well as its height.
STestVideoSpec wideClip()
{
    STestVideoSpec recipe;
    recipe.width = 1920;
    recipe.height = 1080;
    recipe.frameCount = 3;
    // With a group of one, each frame is a key frame and can be decoded without its neighbours.
    recipe.gopSize = 1;
    return recipe;
}

// 200 ms at 48 kHz is 9600 samples per channel, a number the waveform test divides by its samples
// per point.
STestAudioSpec shortTone()
{
    STestAudioSpec recipe;
    recipe.container = "wav";
    recipe.tracks = { STestAudioTrack { ETestAudioCodec::PcmS16, 48000, 2, 440.0 } };
    recipe.durationMs = 200;
    return recipe;
}

class ContextThumbnailsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        makeContext();
    }
    void TearDown() override
    {
        // The context goes first, while what the base fixture set up still stands. A test may
        // already have destroyed it, so this call must also work with no instance left.
        CVxStreamingContext::destroyInstance();
        EngineTest::TearDown();
    }

    // Stores the context in the member instead of returning it, because ASSERT_NE can stand only
    // in a function returning void.
    void makeContext()
    {
        context = VxInitStreamingContext(nullptr, 0);
        ASSERT_NE(context, nullptr);
    }
    CVxString video(const std::string& name)
    {
        // EXPECT and not ASSERT, since the function returns a value; the streamed name tells which
        // file could not be written.
        EXPECT_TRUE(VxWriteTestVideo(folder.bytesOf(name), wideClip())) << name;
        return folder.pathOf(name);
    }
    CVxString tone(const std::string& name)
    {
        EXPECT_TRUE(VxWriteTestAudioFile(folder.bytesOf(name), shortTone())) << name;
        return folder.pathOf(name);
    }

    CTemporaryFolder folder;
    CVxStreamingContext* context = nullptr;
};

} // namespace

// The icon size is read once, when the first thumbnail is asked for; what is not a size gives 160.
TEST_F(ContextThumbnailsTest, TheIconSizeComesFromTheEnvironment)
{
    const CVxString path = video("wide.mp4");
    // The size sets the height of this clip's icon and the width follows its shape: 160 * 1920 /
    // 1080 is 284.4, giving 284, while 90 gives exactly 160.
    const struct {
        std::optional<std::string> value;
        QSize size;
    } cases[] = {
        { std::nullopt, { 284, 160 } },
        { "0", { 284, 160 } },
        { "-5", { 284, 160 } },
        { "icons", { 284, 160 } },
        { "90", { 160, 90 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("unset"));
        // The size is read only once, so each case needs a new context; otherwise the second case
        // would still see the first one's size.
        CVxStreamingContext::destroyInstance();
        // Lives for one pass of the loop, so a value set for one case is put back before the next
        // begins.
        CEnvironmentGuard environment;
        environment.set("VX_ICON_SIZE", c.value.value_or(""));
        if (!c.value)
            unsetenv("VX_ICON_SIZE"); // the guard still puts back what was there
        makeContext();
        ASSERT_TRUE(context->ensureIconEngine());

        const CVxRefPtr<CRecordingIconGetter> receiver = CRecordingIconGetter::make();
        ASSERT_GT(context->requestIcon(receiver.get(), path, 0, 0), 0);
        ASSERT_TRUE(pumpUntil([&] { return receiver->callCount() == 1; }));
        const CRecordingIconGetter::SCall call = receiver->calls().front();
        ASSERT_TRUE(call.ready);
        EXPECT_EQ(call.image.size(), c.size);
    }
}

TEST_F(ContextThumbnailsTest, TheCacheAnswersOnlyAfterARequest)
{
    const CVxString path = video("wide.mp4");
    const CVxRefPtr<CRecordingIconGetter> receiver = CRecordingIconGetter::make();
    // Without an icon engine nothing is cached and nothing is pending.
    CVxRefPtr<SVxIcon> cached(new SVxIcon(QImage(), 0));
    // The pointer starts out holding an icon, so the null check below proves that a miss clears it
    // and doesn't merely leave it alone.
    EXPECT_FALSE(context->getIconFromCache(path, 0, &cached, 0));
    EXPECT_EQ(cached.get(), nullptr);
    // Cancelling for a receiver that never asked, before there is an engine, must do nothing and
    // not fail.
    context->cancelIconRequests(receiver.get());

    ASSERT_GT(context->requestIcon(receiver.get(), path, 0, 0), 0);
    ASSERT_TRUE(pumpUntil([&] { return receiver->callCount() == 1; }));
    // The icon was asked for at time 0. It still answers for 33333, the last time within reach,
    // and no longer for 33334.
    ASSERT_TRUE(context->getIconFromCache(path, 33333, &cached, 0));
    EXPECT_EQ(cached->image.size(), QSize(284, 160));
    EXPECT_FALSE(context->getIconFromCache(path, 33334, &cached, 0));
}

TEST_F(ContextThumbnailsTest, TheFirstWaveformRequestMakesTheEngine)
{
    EXPECT_EQ(context->waveformEngine(), nullptr);
    const CVxString path = tone("tone.wav");
    const CVxRefPtr<CRecordingWaveformGetter> getter = CRecordingWaveformGetter::make();
    // Both requests are made before the ids are checked, so the engine pointer can be compared
    // around the second one.
    const std::int64_t first = context->requestWaveform(getter.get(), path, 4800, 0, 0);
    CVxWaveformEngine* const engine = context->waveformEngine();
    ASSERT_NE(engine, nullptr);
    const std::int64_t second = context->requestWaveform(getter.get(), path, 960, 0, 0);
    EXPECT_EQ(context->waveformEngine(), engine);
    ASSERT_GT(first, 0);
    EXPECT_GT(second, first);

    ASSERT_TRUE(pumpUntil([&] { return getter->callCount() == 2; }));
    // The loop takes samplesPerPoint from the answer itself, so it fits either request: 4800 gives
    // 2 points and 4 values, 960 gives 10 points and 20 values.
    for (const CRecordingWaveformGetter::SCall& call : getter->calls()) {
        ASSERT_TRUE(call.ready);
        // 200 ms of 48 kHz: two values a point.
        EXPECT_EQ(call.leftPeaks.size(), std::size_t(2 * 9600 / call.samplesPerPoint));
    }
}

// A receiver outliving the context hears nothing more once the context is gone, even of work that
// was under way.
TEST_F(ContextThumbnailsTest, DestroyingTheContextDropsWhatIsPending)
{
    const CVxString picture = video("wide.mp4");
    const CVxString sound = tone("tone.wav");
    const CVxRefPtr<CRecordingIconGetter> receiver = CRecordingIconGetter::make();
    const CVxRefPtr<CRecordingWaveformGetter> getter = CRecordingWaveformGetter::make();
    for (int i = 0; i < 4; ++i) {
        ASSERT_GT(context->requestIcon(receiver.get(), picture, i * 40000, 0), 0);
        // 480, 960, 1440 and 1920 lie far apart, so no request can be answered from another's
        // waveform.
        ASSERT_GT(context->requestWaveform(getter.get(), sound, 480 * (i + 1), 0, 0), 0);
    }
    // Nothing has pumped the event loop yet, so no result can have been delivered. The pump that
    // follows would bring out any delivery that survived the context.
    CVxStreamingContext::destroyInstance();
    pump();
    EXPECT_EQ(receiver->callCount(), 0u);
    EXPECT_EQ(getter->callCount(), 0u);
}
