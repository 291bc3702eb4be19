/*
 * Converts ranges backwards and checks the order of the frames, the reversed sound and the cache
 * files used on the way. The numbers read back from the output's frames prove the order, and a
 * listing of the cache folder shows what is held or left behind. To look at a task halfway, a test
 * waits for its progress through a gated getter, inspects or cancels it, then opens the gate and
 * waits for the end.
 */
#include "ConvertTesting.h"
#include "WriterTesting.h"

#include <algorithm>
#include <filesystem>

namespace {

class FileConvertEngineReverseTest : public ConvertTest {
protected:
    bool cacheHolds(const std::string& prefix) const
    {
        const std::vector<std::string> names = cacheFiles();
        // Searching backwards from position 0 can match only at the start of the name, which makes
        // this a prefix test.
        return std::any_of(
            names.begin(), names.end(), [&](const std::string& name) { return name.rfind(prefix, 0) == 0; });
    }
};

std::vector<int> frameNumbersOf(const std::vector<SNumberedFrame>& frames)
{
    std::vector<int> numbers;
    for (const SNumberedFrame& frame : frames)
        numbers.push_back(frame.number);
    return numbers;
}

// Both ends are included, so 57 to 52 gives six numbers; a start below the end gives none.
std::vector<int> descendingNumbers(int from, int to)
{
    std::vector<int> numbers;
    for (int n = from; n >= to; --n)
        numbers.push_back(n);
    return numbers;
}

} // namespace

TEST_F(FileConvertEngineReverseTest, ReversedRangeHoldsItsFramesBackToFront)
{
    const CVxString source = TestVideo("convert_4s", 100, false);
    // The cache limit must not change the result: both values have to give the same 50 frames.
    for (const int framesInMemory : { 0, 3 }) {
        SCOPED_TRACE(::testing::Message() << "frames in memory " << framesInMemory);
        const std::string name = "reversed" + std::to_string(framesInMemory) + ".mp4";
        const SConversion done = convert(source, name, kSecond, 3 * kSecond, true,
            ConvertSettings({ { "convert_max_cache_size_in_memory", CVxVariant(framesInMemory) } }));
        ASSERT_EQ(done.code, VxConvertCompleted);

        const std::vector<SNumberedFrame> frames = NumberedFramesOf(outputPath(name));
        // At 25 frames per second, 1 s is frame 25 and 3 s is frame 75, which is left out, so the
        // output runs from 74 down to 25.
        EXPECT_EQ(frameNumbersOf(frames), descendingNumbers(74, 25));
        // The frames get new times that rise from 0 in steps of 40 ms, although their source times
        // fall.
        for (std::size_t i = 0; i < frames.size(); ++i)
            EXPECT_NEAR(double(frames[i].time), double(i) * 40000, 1000) << i;
        EXPECT_FALSE(cacheHolds("reverseconvert_"));
    }
}

TEST_F(FileConvertEngineReverseTest, ShortRangeEndsWithTheFrameShownAtItsStart)
{
    // The end at 2.3 s falls within frame 57, which starts at 2.28 s; frame 58 would start at 2.32
    // s.
    const SConversion done = convert(TestVideo("convert_4s", 100, false), "short.mp4", 2100000, 2300000, true);
    ASSERT_EQ(done.code, VxConvertCompleted);
    // Frames 57 to 52: the frame at 2.08 s is shown from the range start on.
    EXPECT_EQ(frameNumbersOf(NumberedFramesOf(outputPath("short.mp4"))), descendingNumbers(57, 52));
}

TEST_F(FileConvertEngineReverseTest, ReversedVideoWithAudioRunsTwoPassesAndFinishesOnce)
{
    const SConversion done = convert(TestVideo("convert_4s_audio", 100, true), "reversed.mp4", kSecond, 3 * kSecond,
        true, ConvertSettings({ { "convert_reverse_cache_audio_stream", CVxVariant(true) } }));
    ASSERT_EQ(done.code, VxConvertCompleted);

    // The pass that caches the sound must not be announced as the end of the task.
    EXPECT_EQ(getter->noticesOf(done.taskId, SConvertNotice::Finished).size(), 1u);
    // The first pass, which writes the audio cache, reports no progress: it never runs backwards.
    float previous = 0;
    for (const SConvertNotice& notice : getter->noticesOf(done.taskId, SConvertNotice::Progress)) {
        // Progress from both passes would climb, then drop back as the second began, and fail
        // here.
        EXPECT_GE(notice.progress, previous);
        previous = notice.progress;
    }
    EXPECT_EQ(frameNumbersOf(NumberedFramesOf(outputPath("reversed.mp4"))), descendingNumbers(74, 25));
    const QJsonObject audio = FirstStreamOf(ProbeMediaFile(outputBytesPath("reversed.mp4")), "audio");
    EXPECT_NEAR(NumberField(audio, "duration"), 2.0, 0.1);
    EXPECT_TRUE(cacheFiles().empty());
}

TEST_F(FileConvertEngineReverseTest, ReversedAudioPlaysFromTheEndOfTheRange)
{
    const int rate = 44100;
    // The audio cache holds one or two channels: more are mixed down to two in both passes, so
    // that the second reads the cache as the first wrote it.
    for (const int channels : { 1, 2, 3 }) {
        SCOPED_TRACE(channels);
        // One second of silence, then one second of tone.
        std::vector<std::int16_t> samples = ToneSamples(rate, channels, 2 * rate, 440.0);
        // Samples are interleaved, so one second takes the rate times the channel count.
        std::fill(samples.begin(), samples.begin() + channels * rate, std::int16_t(0));
        const std::string name = "reversed" + std::to_string(channels);
        const CVxString source = WriteWavFile(folder, name + ".wav", rate, channels, samples);
        const SConversion done = convert(source, name + ".m4a", 0, 0, true,
            ConvertSettings({ { "convert_reverse_cache_audio_stream", CVxVariant(true) } }));
        ASSERT_EQ(done.code, VxConvertCompleted);

        const std::vector<std::vector<double>> written = DecodeAudio(outputBytesPath(name + ".m4a"));
        // Three source channels come out as two; one and two stay as they are.
        ASSERT_EQ(written.size(), std::size_t(std::min(channels, 2)));
        // Up to 4096 samples may be missing, which allows for the encoder's block size and delay.
        ASSERT_GE(written[0].size(), std::size_t(2 * rate - 4096));
        // Away from the encoder's delay and the turn in the middle.
        EXPECT_GT(RmsOf(written[0], 4096, std::size_t(rate / 2)), 0.1);
        // The source's silent first second must now come last. The window is samples 48196 to
        // 70245, past the turn at 44100 and short of the end at 88200.
        EXPECT_LT(RmsOf(written[0], std::size_t(rate + 4096), std::size_t(rate / 2)), 0.01);
        EXPECT_TRUE(cacheFiles().empty());
    }
}

TEST_F(FileConvertEngineReverseTest, CancelledReversalDeletesItsCacheFiles)
{
    const CVxRefPtr<CGatedGetter> gated(new CGatedGetter());
    const CVxRefPtr<CVxFileConvertEngine> engine = makeEngine();
    const std::int64_t id
        = engine->ConvertFile(gated.get(), TestVideo("convert_long", 250, true), outputPath("reversed.mp4"), 0, 0, true,
            ConvertSettings({ { "convert_reverse_cache_audio_stream", CVxVariant(true) } }));
    // The cache files can be checked only once the task is under way, so wait for its first
    // progress.
    ASSERT_TRUE(gated->waitProgress(id));
    EXPECT_TRUE(cacheHolds("reverseconvert_"));
    EXPECT_TRUE(cacheHolds("cachepcmaudio.pcm"));

    // Cancelled before the gate opens, so that the task cannot run to completion first.
    engine->CancelConvert(id);
    gated->open();
    EXPECT_EQ(gated->waitFinished(id), VxConvertCancelled);
    EXPECT_TRUE(cacheFiles().empty());
    // The unfinished output must go as well as the cache.
    EXPECT_FALSE(folder.exists("reversed.mp4"));
}

TEST_F(FileConvertEngineReverseTest, NewEngineLeavesTheCacheFilesOfARunningOneAlone)
{
    const CVxRefPtr<CGatedGetter> gated(new CGatedGetter());
    const CVxRefPtr<CVxFileConvertEngine> engine = makeEngine();
    const std::int64_t id = engine->ConvertFile(
        gated.get(), TestVideo("convert_4s", 100, false), outputPath("reversed.mp4"), 0, 0, true, {});
    ASSERT_TRUE(gated->waitProgress(id));
    const std::vector<std::string> held = cacheFiles();
    // With no files held, the loop below would check nothing and pass.
    ASSERT_FALSE(held.empty());

    // Created while the first engine's task is still unfinished: setting up an engine must not
    // clear the cache folder the two share.
    const CVxRefPtr<CVxFileConvertEngine> second = makeEngine();
    for (const std::string& name : held)
        EXPECT_TRUE(std::filesystem::exists(cacheFolder() + name)) << name;
    gated->open();
    ASSERT_EQ(gated->waitFinished(id), VxConvertCompleted);
    // The files existing is not enough: all 100 frames in reverse order show that their contents
    // stayed usable for the first engine.
    EXPECT_EQ(frameNumbersOf(NumberedFramesOf(outputPath("reversed.mp4"))), descendingNumbers(99, 0));
}
