// The CAF animation reader: creation and its file information, frames at times under the loop
// modes, seeks and the frames that follow them, continuous playback that lags behind after a seek
// and catches up at a key frame, preloading, and colour joined with a separate alpha stream.
#include "CafTesting.h"
#include "IVxCafFile.h"
#include "IVxVideoEffectResourceManager.h"
#include "LoggerTest.h"
#include "VxCreateCafAnimationReaderFactory.h"
#include "VxFrameTesting.h"
#include "VxPixelFormat.h"
#include "VxVideoFrameProperties.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Times in these tests are microseconds, so frame n starts at n * 40000: frame 13 starts at
// 520000, which is 520 ms.
constexpr std::int64_t kFrameTime = 40000; // 25 frames a second

// 30 frames, a key frame every 10.
STestCafFile streamAnimation(bool withAlpha, std::uint32_t loopMode = 0)
{
    const std::string stream = VxTestCafStreamBytes();
    // The file starts with one payload, the colour stream; its frames carry their own number in
    // the luma, which shownFrame reads back.
    STestCafFile file = VxTestCafStreamsFile({ stream });
    file.defaultLoopMode = loopMode;
    // The alpha payload is the same stream again, so colour and alpha of one frame carry the same
    // number and a test can tell whether the two were paired correctly.
    if (withAlpha)
        file.payloads.push_back(stream);
    return file;
}

// What a frame shows: its red for pictures, the number drawn into its luma for streams.
int shownFrame(IVxVideoFrame* frame)
{
    // A missing frame gives -1, which no drawn number equals, so a comparison fails with a
    // readable value instead of dereferencing null.
    if (!frame)
        return -1;
    // Both formats hold luma in plane 0. The second one occurs when an alpha stream has been
    // joined to the colour.
    if (frame->GetPixelFormat() == VxPixelFormatYUV420P || frame->GetPixelFormat() == VxPixelFormatYUVA420P)
        return VxTestFrameNumberOfPlane(frame, 0);
    // Picture n is filled with a red of 20 * n + 10: a red of 70 gives (70 - 10) / 20 = 3.
    return (VxRedOfFrame(frame) - 10) / 20;
}

// Fixture that builds a host allocator, a resource manager on top of it and a factory on top of
// that. Tests write a file and open it with open(), then read through frameAt() or next(). The
// reader keeps a position and a current frame between calls, so the order of reads and seeks
// within a test is part of what it checks.
class CVxCafAnimationReaderTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        host = makeHostAllocator(16);
        IVxVideoEffectResourceManager* made = nullptr;
        // A fatal failure here ends SetUp and the test body does not run, so the tests may rely on
        // the manager being there.
        ASSERT_EQ(CreateVideoEffectResourceManager(host.get(), nullptr, nullptr, true, &made), VxResultSuccess);
        manager.reset(made);
        factory = makeFactory(manager.get());
    }
    // Taken down in the reverse of the order of creation: the factory was given the manager, and
    // the manager was given the host allocator. The host goes last, with the fixture's members.
    void TearDown() override
    {
        factory.reset();
        manager.reset();
        LoggerTest::TearDown();
    }

    // Static and with the manager as a parameter, so that a test can also build a factory without
    // one by passing null.
    static CVxComPtr<IVxVideoFileReaderFactory> makeFactory(IVxVideoEffectResourceManager* resources)
    {
        IVxVideoFileReaderFactory* made = nullptr;
        // EXPECT and not ASSERT, because the fatal form needs a function that returns void. After
        // a failure the caller gets whatever was stored in the pointer, null at first.
        EXPECT_EQ(VxCreateCafAnimationReaderFactory(resources, 0, nullptr, &made), VxResultSuccess);
        return CVxComPtr<IVxVideoFileReaderFactory>(made);
    }

    // Writes the file into the test folder, with the companion text beside it if there is one, and
    // opens a reader on it. Opening the same name twice writes the same path again. A failed
    // creation is reported here, and tests that depend on the reader check it or its first frame
    // themselves.
    CVxComPtr<IVxVideoFileReader> open(const std::string& name, const STestCafFile& file,
        const CVxSettingsMap& settings = {}, const std::optional<std::string>& companion = std::nullopt,
        IVxVideoFileReaderFactory* maker = nullptr)
    {
        const CVxString path = VxWriteTestCafFile(name, file, companion);
        IVxVideoFileReader* reader = nullptr;
        // Without a maker the fixture's own factory is used; the one test that needs a factory
        // without a manager passes its own.
        EXPECT_EQ((maker ? maker : factory.get())->createReader(path, settings, 0, nullptr, &reader), VxResultSuccess);
        return CVxComPtr<IVxVideoFileReader>(reader);
    }

    // The frame at the time; null with the result in *result.
    static CVxComPtr<IVxVideoFrame> frameAt(
        IVxVideoFileReader* reader, std::int64_t time, std::int64_t tolerance = 0, VxResult* result = nullptr)
    {
        // Starts as null, so a read that fails without storing a frame gives an empty pointer.
        IVxVideoFrame* frame = nullptr;
        const VxResult read = reader->getVideoFrameAtTime(time, tolerance, {}, 0, nullptr, &frame);
        // Most callers look at the frame alone; the result is for those that tell the end of the
        // stream from a failure.
        if (result)
            *result = read;
        return CVxComPtr<IVxVideoFrame>(frame);
    }
    // Reads on from the reader's position, so two calls in a row give different frames. After a
    // seek, the first call delivers the frame that the seek prepared.
    static CVxComPtr<IVxVideoFrame> next(IVxVideoFileReader* reader, VxResult* result = nullptr)
    {
        IVxVideoFrame* frame = nullptr;
        const VxResult read = reader->getNextVideoFrame({}, 0, nullptr, &frame);
        if (result)
            *result = read;
        return CVxComPtr<IVxVideoFrame>(frame);
    }

    // The declaration order matters: members are destroyed from the last to the first, so the host
    // outlives the manager and the manager outlives the factory.
    CVxComPtr<IVxVideoFrameAllocator> host;
    CVxComPtr<IVxVideoEffectResourceManager> manager;
    CVxComPtr<IVxVideoFileReaderFactory> factory;
};

} // namespace

TEST_F(CVxCafAnimationReaderTest, CreationNeedsAnAnimationAndAnOutPointer)
{
    const CVxString notCaf = VxCafTestFolder().makeFile("plain.caf", "no header here");
    // A value that is neither null nor a real reader: the check below passes only if the failing
    // call itself sets the pointer to null.
    IVxVideoFileReader* reader = reinterpret_cast<IVxVideoFileReader*>(1);
    debugOutputOf([&] { EXPECT_EQ(factory->createReader(notCaf, {}, 0, nullptr, &reader), VxResultFailure); });
    EXPECT_EQ(reader, nullptr);
    // The file is still no animation here, yet the result is the null pointer one: the missing out
    // pointer takes precedence over the bad file.
    EXPECT_EQ(factory->createReader(notCaf, {}, 0, nullptr, nullptr), VxResultNullPointer);
    EXPECT_EQ(VxCreateCafAnimationReaderFactory(nullptr, 0, nullptr, nullptr), VxResultNullPointer);
}

TEST_F(CVxCafAnimationReaderTest, TheFileInfoIsBuiltFromTheFileOrTakenFromTheCaller)
{
    const auto reader = open("info.caf", VxTestCafPictureAnimation(10, 0));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->getVideoStreamCount(), 1);
    EXPECT_EQ(reader->getCapabilities(), 6);
    EXPECT_EQ(reader->getReserved(), 0);
    EXPECT_EQ(reader->addCueTime(0, true), VxResultSuccess);
    SVxVideoStreamInfo info {};
    ASSERT_EQ(reader->getVideoStreamInfo(0, &info), VxResultSuccess);
    // 10 frames of 40000 each.
    EXPECT_EQ(info.duration, 400000);
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 8);
    EXPECT_EQ(info.frameRate.num, 25);
    EXPECT_EQ(info.componentBitDepth, 8);
    // The file has one stream, so index 1 is the first that is out of range. The record still
    // holds the values read before, which makes the clearing visible.
    EXPECT_EQ(reader->getVideoStreamInfo(1, &info), VxResultInvalidArgument);
    EXPECT_EQ(info.width, 0) << "the record is cleared";
    EXPECT_EQ(reader->getVideoStreamInfo(0, nullptr), VxResultNullPointer);

    SVxAVFileInfo given {};
    given.videoStreamCount = 1;
    // The file's own width is 16, so a 99 coming back can only be the caller's.
    given.videoStreamInfo.width = 99;
    IVxVideoFileReader* raw = nullptr;
    // Opens the file that open() wrote above, this time with the caller's information. The call
    // goes to the factory directly because open() passes null in that place.
    ASSERT_EQ(factory->createReader(VxCafTestFolder().pathOf("info.caf"), {}, 0, &given, &raw), VxResultSuccess);
    const CVxComPtr<IVxVideoFileReader> withInfo(raw);
    ASSERT_EQ(withInfo->getVideoStreamInfo(0, &info), VxResultSuccess);
    EXPECT_EQ(info.width, 99);
}

TEST_F(CVxCafAnimationReaderTest, PastTheLastFrameTheLoopModeDecides)
{
    struct SLoopCase {
        std::uint32_t loopMode;
        std::int64_t time;
        int expected; // -1: end of stream
    };
    // The animation has 10 frames and lasts 400000. Looping, 1000000 is frame 25, and 25 % 10 = 5.
    // In ping-pong, frame 10 is the first on the way back and shows 9 again, so frame 12 shows 19
    // - 12 = 7. Playing once, 360000 is still the last frame and 400000 is already the end.
    const SLoopCase cases[] = {
        { VxCafPlayOnce, 360000, 9 },
        { VxCafPlayOnce, 400000, -1 },
        { VxCafPlayLoop, 400000, 0 },
        { VxCafPlayLoop, 1000000, 5 },
        { VxCafPlayPingPong, 400000, 9 },
        { VxCafPlayPingPong, 480000, 7 },
        { VxCafPlayHoldLast, 4000000, 9 },
    };
    for (const SLoopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.loopMode << " at " << c.time);
        // Cases with the same mode write the same file name again; the reader of the case before
        // is gone by then, since it lives inside the loop body.
        const auto reader
            = open("loop-" + std::to_string(c.loopMode) + ".caf", VxTestCafPictureAnimation(10, c.loopMode));
        VxResult result = VxResultSuccess;
        const auto frame = frameAt(reader.get(), c.time, 0, &result);
        if (c.expected < 0) {
            EXPECT_EQ(result, VxResultEndOfStream);
            EXPECT_FALSE(frame);
            continue;
        }
        ASSERT_TRUE(frame);
        EXPECT_EQ(shownFrame(frame.get()), c.expected);
        // The stamp is the time asked for, not the time folded back into the animation: looping at
        // 400000 shows frame 0 but is stamped 400000.
        EXPECT_EQ(frame->GetStreamTime(), c.time);
    }
}

TEST_F(CVxCafAnimationReaderTest, AFrameWithinTheToleranceIsTheCurrentOne)
{
    const auto reader = open("tolerance.caf", VxTestCafPictureAnimation(10, 0));
    const auto first = frameAt(reader.get(), 80000);
    ASSERT_TRUE(first);
    // 95000 is 15000 away from the current frame at 80000 and so within 20000. Comparing the
    // pointers shows that the very same frame object comes back.
    EXPECT_EQ(frameAt(reader.get(), 95000, 20000).get(), first.get());
    // 120000 is 40000 away from the current frame, beyond the tolerance, so a new frame is read
    // and becomes the current one.
    const auto other = frameAt(reader.get(), 120000, 20000);
    ASSERT_TRUE(other);
    EXPECT_NE(other.get(), first.get());
    EXPECT_EQ(shownFrame(other.get()), 3);
    // Extreme times and tolerances do not overflow.
    EXPECT_EQ(frameAt(reader.get(), INT64_MAX, INT64_MAX).get(), other.get());
    // The distance from 120000 to this time does not fit into 64 signed bits, so a plain
    // subtraction would overflow. The check asks only that the current frame is not taken for a
    // match; whether a frame comes back at all is left open.
    EXPECT_FALSE(frameAt(reader.get(), INT64_MIN + 1, 10).get() == other.get());
}

TEST_F(CVxCafAnimationReaderTest, ACompanionPatternThatRepeatsForEverIsNotUsedByTheReader)
{
    // The pattern names the section from 80 to 200 ms, and its last number is the count of passes,
    // here 0.
    const auto reader = open("forever.caf", VxTestCafPictureAnimation(10, VxCafPlayLoop), {},
        std::string(R"({"repeatPattern":"80;200;0"})"));
    // The whole animation repeats: 520 ms is frame 13, shown as 3 (the pattern would show 4).
    const auto frame = frameAt(reader.get(), 520000);
    ASSERT_TRUE(frame);
    // Following the pattern, 520 ms would be 80 + (520 - 80) % 120 = 160 ms, frame 4. The reader
    // folds over the whole animation instead: 13 % 10 = 3.
    EXPECT_EQ(shownFrame(frame.get()), 3);
    const auto counted = open(
        "twice.caf", VxTestCafPictureAnimation(10, VxCafPlayLoop), {}, std::string(R"({"repeatPattern":"80;200;2"})"));
    // 300 ms is in the second pass of the section, 360 ms past both.
    EXPECT_EQ(shownFrame(frameAt(counted.get(), 300000).get()), 4);
    // With a count the pattern is followed. 300 ms is 100 ms into the second pass, so it reads as
    // 180 ms, frame 4. Two passes end at 320 ms; after them time runs 120 ms behind, so 360 ms
    // reads as 240 ms, frame 6.
    EXPECT_EQ(shownFrame(frameAt(counted.get(), 360000).get()), 6);
}

TEST_F(CVxCafAnimationReaderTest, ASeekPreparesTheFrameThatTheNextReadsFollow)
{
    const auto reader = open("seek.caf", VxTestCafPictureAnimation(10, VxCafPlayLoop));
    // The seek hands out no frame itself; the first read after it gives frame 3 and not 4.
    ASSERT_EQ(reader->seek(3 * kFrameTime, 0, 0, 0), VxResultSuccess);
    for (const int expected : { 3, 4, 5, 6 }) {
        const auto frame = next(reader.get());
        ASSERT_TRUE(frame);
        EXPECT_EQ(shownFrame(frame.get()), expected);
        EXPECT_EQ(frame->GetStreamTime(), expected * kFrameTime);
    }
    // A seek within the tolerance of the current frame delivers it again.
    const auto current = frameAt(reader.get(), 6 * kFrameTime);
    // 1000 off the current frame with a tolerance of 5000. The next read must give the same
    // object, and the one after it must move on to 7, so the repeat does not hold up the position.
    ASSERT_EQ(reader->seek(6 * kFrameTime + 1000, 5000, 0, 0), VxResultSuccess);
    EXPECT_EQ(next(reader.get()).get(), current.get());
    EXPECT_EQ(shownFrame(next(reader.get()).get()), 7);
    // The loop goes on past the end.
    ASSERT_EQ(reader->seek(9 * kFrameTime, 0, 0, 0), VxResultSuccess);
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i)
        shown.push_back(shownFrame(next(reader.get()).get()));
    // The step from 9 to 0 is the wrap: reading on follows the file's loop mode just as reading by
    // time does.
    EXPECT_EQ(shown, (std::vector<int> { 9, 0, 1 }));
}

TEST_F(CVxCafAnimationReaderTest, ReadsPastTheEndOfAnAnimationPlayedOnceEndTheStream)
{
    const auto reader = open("once.caf", VxTestCafPictureAnimation(3, VxCafPlayOnce));
    // The animation ends at 120000 and this asks for 200000. The seek itself reports the end,
    // without waiting for the next read, and the valid seek after it still works.
    EXPECT_EQ(reader->seek(5 * kFrameTime, 0, 0, 0), VxResultEndOfStream);
    ASSERT_EQ(reader->seek(2 * kFrameTime, 0, 0, 0), VxResultSuccess);
    EXPECT_TRUE(next(reader.get()));
    VxResult result = VxResultSuccess;
    // Frame 2 was the last one, so the read after it gives no frame and the end of the stream as
    // its result.
    EXPECT_FALSE(next(reader.get(), &result));
    EXPECT_EQ(result, VxResultEndOfStream);
}

TEST_F(CVxCafAnimationReaderTest, PreloadingPreparesTheFrameAtThePreloadTime)
{
    CVxSettingsMap settings;
    // The time lies 1000 past the start of frame 5, so it has to be mapped to the frame that is
    // showing then.
    settings[CVxString::fromUtf8("preload-time")] = CVxVariant(std::int64_t(5 * kFrameTime + 1000));
    const auto reader = open("preload.caf", VxTestCafPictureAnimation(10, 0), settings);
    const auto prepared = frameAt(reader.get(), 5 * kFrameTime);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(shownFrame(prepared.get()), 5);
    // The second request for the same time must give the same object, not a second read of frame
    // 5.
    EXPECT_EQ(frameAt(reader.get(), 5 * kFrameTime).get(), prepared.get()) << "the preloaded frame is kept";
    // Reading on continues after the preloaded frame.
    EXPECT_EQ(shownFrame(next(reader.get()).get()), 6);

    // A negative time turns preloading off. The map is reused, so this replaces the earlier value.
    settings[CVxString::fromUtf8("preload-time")] = CVxVariant(std::int64_t(-1));
    const auto idle = open("preload-none.caf", VxTestCafPictureAnimation(10, 0), settings);
    EXPECT_EQ(shownFrame(next(idle.get()).get()), 0) << "nothing prepared: reading starts at frame 0";
}

TEST_F(CVxCafAnimationReaderTest, ContinuousPlaybackLagsBehindAfterASeekAndCatchesUpAtTheKeyFrame)
{
    const unsigned continuous = SVxVideoReadRequest::Continuous;
    const auto reader = open("lag.caf", streamAnimation(false));
    // Frame 13 is more than a quarter interval before key frame 20: start at key frame 10.
    ASSERT_EQ(reader->seek(13 * kFrameTime, 0, 0, continuous), VxResultSuccess);
    // The number drawn into a frame and its stamp are recorded apart, since the lag is the
    // difference between the two.
    std::vector<int> shown;
    std::vector<std::int64_t> stamps;
    // Nine reads cover the five lagging frames, the jump to the key frame and three frames after
    // it.
    for (int i = 0; i < 9; ++i) {
        const auto frame = next(reader.get());
        ASSERT_TRUE(frame) << i;
        shown.push_back(shownFrame(frame.get()));
        stamps.push_back(frame->GetStreamTime() / kFrameTime);
    }
    // 13 to 17 show frames three behind; at 18 the key frame is near and the reader jumps to it, in
    // time as well, and goes on from there without stepping back.
    EXPECT_EQ(shown, (std::vector<int> { 10, 11, 12, 13, 14, 20, 21, 22, 23 }));
    // Key frames are 10 apart, so a quarter interval is 2.5 frames. Time 17 is 3 before key frame
    // 20 and still lags; time 18 is 2 before it and triggers the jump. The stamps skip 18 and 19,
    // which ends the lag: from 20 on, stamp and shown number agree.
    EXPECT_EQ(stamps, (std::vector<std::int64_t> { 13, 14, 15, 16, 17, 20, 21, 22, 23 }));

    // Frame 19 is near key frame 20: the seek jumps there at once.
    ASSERT_EQ(reader->seek(2 * kFrameTime, 0, 0, 0), VxResultSuccess);
    // This plain seek moves the reader off frame 23, so that frame 20 can next be reached only
    // through the jump.
    EXPECT_EQ(shownFrame(next(reader.get()).get()), 2);
    ASSERT_EQ(reader->seek(19 * kFrameTime, 0, 0, continuous), VxResultSuccess);
    const auto jumped = next(reader.get());
    ASSERT_TRUE(jumped);
    EXPECT_EQ(shownFrame(jumped.get()), 20);
    // The stamp is that of the key frame and not the 19 that was asked for, so the following reads
    // carry on from 20.
    EXPECT_EQ(jumped->GetStreamTime(), 20 * kFrameTime);
    // Without the continuous flag a seek shows the frame asked for.
    ASSERT_EQ(reader->seek(13 * kFrameTime, 0, 0, 0), VxResultSuccess);
    // Frame 13 itself, although a continuous seek to the same time started at key frame 10 above.
    EXPECT_EQ(shownFrame(next(reader.get()).get()), 13);
}

TEST_F(CVxCafAnimationReaderTest, AContinuousSeekFromAFrameOnTheWayStartsThere)
{
    const unsigned continuous = SVxVideoReadRequest::Continuous;
    const auto reader = open("on-the-way.caf", streamAnimation(false));
    // Makes 11 the current frame, which the seek below can carry on from instead of going back to
    // key frame 10.
    ASSERT_TRUE(frameAt(reader.get(), 11 * kFrameTime));
    // The current frame 11 lies between key frame 10 and frame 13.
    ASSERT_EQ(reader->seek(13 * kFrameTime, 0, 0, continuous), VxResultSuccess);
    // Time 13 shows frame 11, a lag of two where starting at the key frame would give three. The
    // frame after it is 12, so the lag stays.
    EXPECT_EQ(shownFrame(next(reader.get()).get()), 11);
    EXPECT_EQ(shownFrame(next(reader.get()).get()), 12);
    // Without a lag, asking again for a time already shown changes nothing.
    ASSERT_TRUE(frameAt(reader.get(), 5 * kFrameTime));
    ASSERT_EQ(reader->seek(3 * kFrameTime, 0, 0, continuous), VxResultSuccess);
    // The current frame 5 is already past time 3. The continuous seek succeeds without moving
    // back, and reading goes on with 6, not with 3 or 4.
    EXPECT_EQ(shownFrame(next(reader.get()).get()), 6);
}

TEST_F(CVxCafAnimationReaderTest, AnAlphaStreamIsJoinedIntoAStraightYuvaFrame)
{
    const auto reader = open("joined.caf", streamAnimation(true));
    const auto frame = frameAt(reader.get(), 7 * kFrameTime);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetPixelFormat(), VxPixelFormatYUVA420P);
    // Straight alpha means that the colour has not been multiplied by it; whoever draws the frame
    // learns this from the property.
    EXPECT_TRUE(frame->GetProperty(VxPropertyNonPremultiplied).toBool());
    EXPECT_EQ(VxTestFrameNumberOfPlane(frame.get(), 0), 7);
    // Plane 3 is the alpha. Its number must match the luma's, which shows that both streams were
    // read at the same frame.
    EXPECT_EQ(VxTestFrameNumberOfPlane(frame.get(), 3), 7);
    EXPECT_EQ(frame->GetStreamTime(), 7 * kFrameTime);
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    EXPECT_EQ(position.width, 256u);
    EXPECT_EQ(position.height, 64u);
}

TEST_F(CVxCafAnimationReaderTest, WithoutAResourceManagerAnAlphaStreamGivesNoFrame)
{
    // Neither creating the factory nor opening the reader needs the manager; its absence shows at
    // the first read of a frame that has alpha.
    const CVxComPtr<IVxVideoFileReaderFactory> bare = makeFactory(nullptr);
    const auto reader = open("no-manager.caf", streamAnimation(true), {}, std::nullopt, bare.get());
    VxResult result = VxResultSuccess;
    EXPECT_FALSE(frameAt(reader.get(), 0, 0, &result));
    EXPECT_EQ(result, VxResultNullPointer);
    // The counterpart: colour alone does not need the manager, so the same factory gives a frame
    // here.
    const auto colourOnly = open("no-manager-colour.caf", streamAnimation(false), {}, std::nullopt, bare.get());
    EXPECT_TRUE(frameAt(colourOnly.get(), 0));
}

TEST_F(CVxCafAnimationReaderTest, AFrameThatCannotBeReadIsLoggedAndLeavesNoCurrentFrame)
{
    STestCafFile file = VxTestCafPictureAnimation(4, VxCafPlayLoop);
    // Spoils the data of frame 2 alone. The file still opens, because a frame's data is decoded
    // when that frame is asked for.
    file.payloads[2] = "broken";
    const auto reader = open("unreadable.caf", file);
    // A good read first, so that there is a current frame which the failing read could wrongly
    // hand out again.
    ASSERT_TRUE(frameAt(reader.get(), kFrameTime));
    VxResult result = VxResultSuccess;
    const std::string output = debugOutputOf([&] { EXPECT_FALSE(frameAt(reader.get(), 2 * kFrameTime, 0, &result)); });
    EXPECT_EQ(result, VxResultFailure);
    EXPECT_NE(output.find("Caf Animation Reader read frame:2 failed!"), std::string::npos) << output;
    // The next frame number still moves on past the failure.
    const std::string seekOutput
        = debugOutputOf([&] { EXPECT_EQ(reader->seek(2 * kFrameTime, 0, 0, 0), VxResultFailure); });
    // The same line is logged a second time: the failure is not remembered, and the frame is tried
    // again.
    EXPECT_NE(seekOutput.find("Caf Animation Reader read frame:2 failed!"), std::string::npos) << seekOutput;
    // The first read after the failed seek gives nothing and the second gives frame 3, so one
    // unreadable frame does not stop playback for good.
    EXPECT_EQ(next(reader.get()).get(), nullptr);
    EXPECT_EQ(shownFrame(next(reader.get()).get()), 3);
}
