/*
 * Runs whole conversions and judges them by the files they leave: probed for stream properties,
 * decoded for frames and sound, or read as raw bytes. The sources carry numbered frames and known
 * tones, so a result shows which frame or channel it came from. Each test checks the completion
 * code before it looks at the output, and tests with several cases give each its own file name.
 * Two tests also look at the notices the getter received.
 */
#include "ConvertTesting.h"
#include "VxReaderTesting.h"
#include "VxTestMedia.h"
#include "WriterTesting.h"

#include <cmath>
#include <cstring>

namespace {

using FileConvertEngineOutputTest = ConvertTest;

// The samples of a raw PCM file as values of full scale 1, one vector per channel.
std::vector<std::vector<double>> pcmChannels(const std::string& bytes, int channels)
{
    std::vector<std::vector<double>> values;
    values.resize(std::size_t(channels));
    // Two bytes per sample and channel, so 4096 bytes of stereo are 1024 frames; an incomplete
    // frame at the end is dropped by the division.
    const std::size_t frames = bytes.size() / std::size_t(2 * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            std::int16_t sample = 0;
            // Copied bytewise because the string's data need not be aligned for a 16-bit read. In
            // stereo, channel 1 of frame 3 lies at byte 2 * (3 * 2 + 1) = 14.
            std::memcpy(&sample, bytes.data() + 2 * (i * std::size_t(channels) + std::size_t(c)), 2);
            values[std::size_t(c)].push_back(sample / 32768.0);
        }
    }
    return values;
}

// The tone frequency of a channel over its middle half second: crossings are twice the frequency.
double toneFrequencyOf(const std::vector<double>& channel, int rate)
{
    // Starting a quarter in keeps clear of the edges of an encoded file. For one second at 48000
    // Hz the window is samples 12000 to 35999. The channel must last at least two thirds of a
    // second for the window to fit.
    return CrossingsPerSecond(channel, channel.size() / 4, std::size_t(rate / 2), rate) / 2.0;
}

} // namespace

TEST_F(FileConvertEngineOutputTest, RangeIsTranscodedWithItsOwnFramesAndAudio)
{
    // The range is in microseconds. The source has 25 frames per second, so 0.4 s is the start of
    // frame 10 and 1.4 s that of frame 35, which is left out: frames 10 to 34 remain, 25 in all.
    const SConversion done
        = convert(TestVideo("convert_2s", 50, true), "out.mp4", 400000, 1400000, false, ConvertSettings({}));
    ASSERT_EQ(done.code, VxConvertCompleted);

    // The option makes the probe decode the stream and count its frames, which fills the
    // nb_read_frames field read below.
    const QJsonObject probe = ProbeMediaFile(outputBytesPath("out.mp4"), { "-count_frames" });
    const QJsonObject video = FirstStreamOf(probe, "video");
    EXPECT_EQ(video["width"].toInt(), 320);
    EXPECT_EQ(video["height"].toInt(), 240);
    EXPECT_EQ(NumberField(video, "nb_read_frames"), 25);
    const QJsonObject audio = FirstStreamOf(probe, "audio");
    EXPECT_EQ(NumberField(audio, "sample_rate"), 48000);
    EXPECT_EQ(audio["channels"].toInt(), 2);
    EXPECT_NEAR(NumberField(audio, "duration"), 1.0, 0.1);

    const std::vector<SNumberedFrame> frames = NumberedFramesOf(outputPath("out.mp4"));
    ASSERT_EQ(frames.size(), 25u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].number, int(i) + 10) << i;
        // Output times start again at 0 wherever the range began; the tolerance of 1 ms allows for
        // rounding to the file's time base.
        EXPECT_NEAR(double(frames[i].time), double(i) * 40000, 1000) << i;
    }
    // The source's tone goes on: 440 Hz left, 880 Hz right.
    const std::vector<std::vector<double>> samples = DecodeAudio(outputBytesPath("out.mp4"));
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_NEAR(toneFrequencyOf(samples[0], 48000), 440, 10);
    EXPECT_NEAR(toneFrequencyOf(samples[1], 48000), 880, 10);
}

TEST_F(FileConvertEngineOutputTest, OutputSizeFollowsTheSourceAndTheCustomHeight)
{
    STestVideoSpec odd;
    odd.width = 1000;
    odd.height = 562;
    odd.frameCount = 3;
    struct SCase {
        CVxString source;
        CVxSettingsMap settings;
        int width;
        int height;
    };
    // Both sides are rounded up to a multiple of 16: 1000 becomes 63 * 16 = 1008 and 562 becomes
    // 36 * 16 = 576. A custom height brings the width along by the source's ratio, so 144 gives
    // 144 * 320 / 240 = 192. A height above the source's, such as 480, does not enlarge the
    // picture.
    const SCase cases[] = {
        { sharedTestVideo("convert_1000x562", odd), {}, 1008, 576 },
        { TestVideo("convert_1s", 25, true), ConvertSettings({ { "convert_custom_video_height", CVxVariant(144) } }),
            192, 144 },
        // 160 x 120, the height rounded up to 16.
        { TestVideo("convert_1s", 25, true), ConvertSettings({ { "convert_custom_video_height", CVxVariant(120) } }),
            160, 128 },
        { TestVideo("convert_1s", 25, true), ConvertSettings({ { "convert_custom_video_height", CVxVariant(480) } }),
            320, 240 },
    };
    int index = 0;
    for (const SCase& c : cases) {
        const std::string name = "out" + std::to_string(index++) + ".mp4";
        SCOPED_TRACE(name);
        ASSERT_EQ(convert(c.source, name, 0, 0, false, c.settings).code, VxConvertCompleted);
        const QJsonObject video = FirstStreamOf(ProbeMediaFile(outputBytesPath(name)), "video");
        EXPECT_EQ(video["width"].toInt(), c.width);
        EXPECT_EQ(video["height"].toInt(), c.height);
    }
}

// A song cut from past its start, sound only, as a template export gathers it: the end of the
// stream ends the task cleanly.
TEST_F(FileConvertEngineOutputTest, ASoundOnlyCutFromPastTheStartEndsWithItsStream)
{
    ASSERT_TRUE(VxWriteTestAudio(outputBytesPath("song.m4a"), 48000, 2, 1500));
    // An end of 0 means the end of the source, so 1.5 s cut from 0.3 s on leaves 1.2 s.
    const SConversion done = convert(outputPath("song.m4a"), "cut.m4a", 300000, 0, false,
        ConvertSettings({ { "convert_no_video", CVxVariant(true) } }));
    ASSERT_EQ(done.code, VxConvertCompleted);
    const QJsonObject audio = FirstStreamOf(ProbeMediaFile(outputBytesPath("cut.m4a")), "audio");
    EXPECT_NEAR(NumberField(audio, "duration"), 1.2, 0.1);
}

TEST_F(FileConvertEngineOutputTest, AudioFormatFollowsTheSourceAndTheCustomSettings)
{
    struct SCase {
        const char* name;
        int sourceRate;
        int sourceChannels;
        CVxSettingsMap settings;
        int rate;
        int channels;
    };
    // A custom rate of 22050 is taken, but 8000 is too low and the source's rate stays. A source
    // that is itself at 8000 is raised to 44100. The channel count can be lowered but not raised:
    // 4 asked of a stereo source gives 2.
    const SCase cases[] = {
        { "custom rate", 44100, 2, ConvertSettings({ { "convert_custom_audio_samplerate", CVxVariant(22050) } }), 22050,
            2 },
        { "custom rate too low", 44100, 2, ConvertSettings({ { "convert_custom_audio_samplerate", CVxVariant(8000) } }),
            44100, 2 },
        { "source rate too low", 8000, 1, {}, 44100, 1 },
        { "custom mono", 44100, 2, ConvertSettings({ { "convert_custom_audio_channel", CVxVariant(1) } }), 44100, 1 },
        { "custom channels above the source's", 44100, 2,
            ConvertSettings({ { "convert_custom_audio_channel", CVxVariant(4) } }), 44100, 2 },
    };
    int index = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "out" + std::to_string(index) + ".m4a";
        // The index is raised here, after the output name was built from it, so that the input and
        // the output of a case share a number.
        const CVxString source
            = ToneWavFile(folder, "in" + std::to_string(index++) + ".wav", c.sourceRate, c.sourceChannels, 1000);
        ASSERT_EQ(convert(source, name, 0, 0, false, c.settings).code, VxConvertCompleted);
        const QJsonObject audio = FirstStreamOf(ProbeMediaFile(outputBytesPath(name)), "audio");
        EXPECT_EQ(NumberField(audio, "sample_rate"), c.rate);
        EXPECT_EQ(audio["channels"].toInt(), c.channels);
        const std::vector<std::vector<double>> samples = DecodeAudio(outputBytesPath(name));
        // Has to stop the test on failure, since the first channel is indexed below.
        ASSERT_EQ(samples.size(), std::size_t(c.channels));
        // Mono mixes the two tones; stereo keeps 440 Hz on the left.
        if (c.channels == 2) {
            EXPECT_NEAR(toneFrequencyOf(samples[0], c.rate), 440, 10);
        }
        // Holds for mono and stereo alike and catches a file of the right format that is silent.
        EXPECT_GT(RmsOf(samples[0], samples[0].size() / 4, std::size_t(c.rate / 2)), 0.1);
    }
}

TEST_F(FileConvertEngineOutputTest, PcmOutputHoldsTheSourceSamplesInterleavedWithoutAHeader)
{
    const CVxString source = ToneWavFile(folder, "in.wav", 44100, 2, 1000);
    const SConversion done
        = convert(source, "out.pcm", 0, 0, false, ConvertSettings({ { "convert_pcm_file", CVxVariant(true) } }));
    ASSERT_EQ(done.code, VxConvertCompleted);

    const std::string bytes = folder.contentsOf("out.pcm");
    // Whole buffers of 1024 frames of two 16-bit samples, the last one filled up with silence.
    EXPECT_EQ(bytes.size() % (1024 * 4), 0u);
    // One second is 44100 frames, which takes 44 buffers: 45056 frames or 180224 bytes, the last
    // 956 frames being filler.
    EXPECT_GE(bytes.size(), 44100u * 4);
    const std::vector<std::vector<double>> written = pcmChannels(bytes, 2);
    const std::vector<std::vector<double>> expected = DecodeAudio(folder.bytesOf("in.wav"));
    ASSERT_EQ(expected.size(), 2u);
    // Guards what follows: the loop indexes the written samples by the expected length, and the
    // unsigned difference of the two sizes must not wrap around.
    ASSERT_GE(written[0].size(), expected[0].size());
    double largestError = 0;
    for (int c = 0; c < 2; ++c) {
        for (std::size_t i = 0; i < expected[std::size_t(c)].size(); ++i)
            largestError = std::max(largestError, std::fabs(written[std::size_t(c)][i] - expected[std::size_t(c)][i]));
        // Looks at the filler after the source's last frame, which must be exactly zero and not
        // merely quiet.
        EXPECT_EQ(RmsOf(written[std::size_t(c)], expected[0].size(), written[0].size() - expected[0].size()), 0.0);
    }
    // Two steps of a 16-bit sample leave room for rounding, while swapped channels or a shift by a
    // frame would give a far larger error.
    EXPECT_LE(largestError, 2.0 / 32768.0);
}

TEST_F(FileConvertEngineOutputTest, ChannelMapChoosesTheSourceChannelOfEachConvertedOutputChannel)
{
    // 16-bit samples of 440 Hz left and 880 Hz right, converted for the AAC encoder.
    const CVxString source = ToneWavFile(folder, "in.wav", 44100, 2, 1000);
    struct SCase {
        const char* map;
        int channels;
        std::vector<double> frequencies;
    };
    // The map names a source channel for each output channel in turn, so "right,left" swaps the
    // two tones. With one name the mono output holds that channel alone, so a clean 440 or 880 Hz
    // must come out and not a mix of both.
    const SCase cases[] = {
        { "right,left", 2, { 880, 440 } },
        { "left", 1, { 440 } },
        { "right", 1, { 880 } },
    };
    int index = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.map);
        const std::string name = "out" + std::to_string(index++) + ".m4a";
        // The channel count is set along with the map so that each output channel has one name in
        // it.
        const CVxSettingsMap settings
            = ConvertSettings({ { "convert_audio_channel_map", CVxVariant(CVxString::fromLatin1(c.map)) },
                { "convert_custom_audio_channel", CVxVariant(c.channels) } });
        ASSERT_EQ(convert(source, name, 0, 0, false, settings).code, VxConvertCompleted);
        const std::vector<std::vector<double>> written = DecodeAudio(outputBytesPath(name));
        ASSERT_EQ(written.size(), c.frequencies.size());
        for (std::size_t channel = 0; channel < c.frequencies.size(); ++channel)
            EXPECT_NEAR(toneFrequencyOf(written[channel], 44100), c.frequencies[channel], 10) << channel;
    }
}

TEST_F(FileConvertEngineOutputTest, FrameRateLimitDropsFramesOnlyWithinItsRange)
{
    const CVxString source = TestVideo("convert_30fps", 60, false, 30);
    struct SCase {
        double limit;
        int frames;
    };
    int index = 0;
    // The source has 60 frames at 30 per second. A limit of 15 keeps every second one, 30 in all.
    // A limit of 5 is too low to be applied and 120 is above the source's rate, so both keep all
    // 60.
    for (const SCase& c : { SCase { 15, 30 }, SCase { 5, 60 }, SCase { 120, 60 } }) {
        SCOPED_TRACE(c.limit);
        const std::string name = "out" + std::to_string(index++) + ".mp4";
        ASSERT_EQ(convert(source, name, 0, 0, false,
                      ConvertSettings({ { "convert_custom_frame_rate", CVxVariant(c.limit) } }))
                      .code,
            VxConvertCompleted);
        const QJsonObject video = FirstStreamOf(ProbeMediaFile(outputBytesPath(name), { "-count_frames" }), "video");
        EXPECT_NEAR(NumberField(video, "nb_read_frames"), c.frames, 1);
    }
}

TEST_F(FileConvertEngineOutputTest, SilenceInMonoPcmOutputIsReported)
{
    // 2 s of tone, 3 s of silence, 1 s of tone.
    const int rate = 44100;
    // Mono, so a second is exactly rate samples and the positions of the silence below need no
    // channel factor.
    std::vector<std::int16_t> samples = ToneSamples(rate, 1, 6 * rate, 440.0);
    std::fill(samples.begin() + 2 * rate, samples.begin() + 5 * rate, std::int16_t(0));
    const CVxString source = WriteWavFile(folder, "in.wav", rate, 1, samples);
    const SConversion done = convert(source, "out.pcm", 0, 0, false,
        ConvertSettings(
            { { "convert_pcm_file", CVxVariant(true) }, { "convert_detected_mute_threshold", CVxVariant(-60.0) } }));
    ASSERT_EQ(done.code, VxConvertCompleted);

    const std::vector<SConvertNotice> mutes = getter->noticesOf(done.taskId, SConvertNotice::Mute);
    // Exactly one range: neither the tone before the silence nor the one after it may be reported.
    ASSERT_EQ(mutes.size(), 1u);
    // From the first whole quiet buffer of 1024 samples to the end of the first loud one.
    EXPECT_NEAR(double(mutes[0].muteStart), 87 * 1024 * 1000000.0 / rate, 2);
    // The silence starts at sample 88200, inside buffer 86 (88200 / 1024 = 86.1), so buffer 87 is
    // the first quiet one. The tone returns at sample 220500, inside buffer 215 (215.3), which
    // counts as loud and ends at 216 * 1024.
    EXPECT_NEAR(double(mutes[0].muteEnd), 216 * 1024 * 1000000.0 / rate, 2);
}

TEST_F(FileConvertEngineOutputTest, EightBitFramesForATenBitWriterRestartTheTaskInEightBits)
{
    // An HDR transfer makes the writer take 10-bit frames, which an 8-bit source cannot give.
    const SConversion done = convert(TestVideo("convert_1s", 25, true), "out.mp4", 0, 0, false,
        ConvertSettings({ { "video-color-transfer", CVxVariant(CVxString::fromLatin1("hlg")) } }));
    ASSERT_EQ(done.code, VxConvertCompleted);
    EXPECT_TRUE(logged("File writer not support 10bit, switch to 8Bit"));
    // The restart happens within the same task, so the getter must hear of one end and not two.
    EXPECT_EQ(getter->noticesOf(done.taskId, SConvertNotice::Finished).size(), 1u);
    const QJsonObject video = FirstStreamOf(ProbeMediaFile(outputBytesPath("out.mp4")), "video");
    // This pixel format has 8 bits per sample, which shows that the second attempt really wrote in
    // 8 bits.
    EXPECT_EQ(video["pix_fmt"].toString(), QStringLiteral("yuv420p"));
    // One second at 25 frames per second: the restart must neither lose frames nor leave some from
    // the first attempt in the file.
    EXPECT_EQ(NumberedFramesOf(outputPath("out.mp4")).size(), 25u);
}
