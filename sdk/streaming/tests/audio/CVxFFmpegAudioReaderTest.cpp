#include "AudioReaderTesting.h"
#include "CTestResourceBundle.h"
#include "CVxFFmpegAudioReaderFactory.h"
#include "IVxVideoFileReader.h"
#include "VxGetAVFileInfo.h"
#include "VxSampleFormat.h"
#include "VxStreamTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

struct SAudioFormatCase {
    const char* name;
    STestAudioSpec media;
    int sampleFormat; // what the decoder gives
    // Largest distance from the tone: a few steps for lossless codecs, the coding noise for lossy
    // ones. Raw MPEG layer 2 keeps no record of the encoder's delay, so its tone arrives late and
    // only its level can be compared.
    double tolerance;
    // Decoded samples beyond the written ones that a codec's last frame may add.
    int tailSlack;
};

std::vector<SAudioFormatCase> audioFormatCases()
{
    return {
        { "pcm.wav", audioSpecOf(ETestAudioCodec::PcmS16, "wav", 22050, 1), VxSampleFormatS16, 1e-4, 0 },
        { "flac.flac", audioSpecOf(ETestAudioCodec::Flac, "flac", 48000, 2), VxSampleFormatS16, 1e-4, 0 },
        { "aac.m4a", audioSpecOf(ETestAudioCodec::Aac, "ipod", 44100, 2), VxSampleFormatFloatPlanar, 0.06, 0 },
        { "mp3.mp3", audioSpecOf(ETestAudioCodec::Mp3, "mp3", 44100, 2), VxSampleFormatFloatPlanar, 0.03, 1152 },
        { "mp2.mp2", audioSpecOf(ETestAudioCodec::Mp2, "mp2", 48000, 2), VxSampleFormatS16Planar, 0.6, 1152 },
    };
}

// The formats whose seeks land on exact sample times. After a seek into MP3 the first frame lacks
// the bits it borrows from frames before it, and the demuxer's times are a few samples off.
struct SSeekCase {
    SAudioFormatCase format;
    double firstTolerance;
    double tolerance;
};

std::vector<SSeekCase> seekCases()
{
    const std::vector<SAudioFormatCase> formats = audioFormatCases();
    return { { formats[0], 1e-4, 1e-4 }, { formats[1], 1e-4, 1e-4 }, { formats[2], 0.06, 0.06 },
        { formats[3], 0.4, 0.1 } };
}

std::int64_t samplesToTime(std::int64_t samples, int rate)
{
    return std::int64_t(std::llround(double(samples) * 1e6 / rate));
}

CVxComPtr<IVxAudioSamples> readOne(IVxAudioFileReader* reader, VxResult expected = VxResultSuccess)
{
    IVxAudioSamples* out = nullptr;
    EXPECT_EQ(reader->readAudioSamples(&out, 0), expected);
    return CVxComPtr<IVxAudioSamples>(out);
}

using FFmpegAudioReaderTest = AudioReaderTest;

TEST_F(FFmpegAudioReaderTest, DecodesEveryFormatInItsOwnFormatAsJoinedBuffersOfTheTone)
{
    for (const SAudioFormatCase& c : audioFormatCases()) {
        const STestAudioTrack& tone = c.media.tracks[0];
        CVxComPtr<IVxAudioFileReader> reader = open(audioFile(c.name, c.media));
        ASSERT_TRUE(reader) << c.name;
        EXPECT_TRUE(reader->hasAudioStream());
        SVxAudioStreamInfo info;
        ASSERT_EQ(reader->getAudioStreamInfo(&info), VxResultSuccess) << c.name;
        EXPECT_EQ(info.sampleRate, tone.sampleRate) << c.name;
        EXPECT_EQ(info.channelCount, tone.channels) << c.name;
        EXPECT_NEAR(double(info.duration), 1e6, 60000.0) << c.name;
        EXPECT_FALSE(info.decoderAvailable) << c.name;

        ASSERT_EQ(reader->seek(0, 0), VxResultSuccess) << c.name;
        const std::int64_t written = tone.sampleRate;
        std::int64_t firstTime = VxNoStreamTime;
        std::int64_t samples = 0;
        double error = 0;
        for (;;) {
            IVxAudioSamples* out = nullptr;
            const VxResult read = reader->readAudioSamples(&out, 0);
            if (read == VxResultEndOfStream)
                break;
            ASSERT_EQ(read, VxResultSuccess) << c.name;
            CVxComPtr<IVxAudioSamples> buffer(out);
            EXPECT_EQ(buffer->GetSampleFormat(), c.sampleFormat) << c.name;
            EXPECT_EQ(buffer->GetSampleRate(), tone.sampleRate) << c.name;
            ASSERT_EQ(buffer->GetChannelCount(), tone.channels) << c.name;
            if (firstTime == VxNoStreamTime)
                firstTime = buffer->GetStreamTime();
            // Times are the running sample count: no gap, no overlap.
            EXPECT_EQ(buffer->GetStreamTime(), firstTime + samplesToTime(samples, tone.sampleRate))
                << c.name << " at " << samples;
            // The encoders fade the tone in and out at the ends; it is compared between them.
            if (samples >= 2048 && samples + 4096 < written)
                error = std::max(error, toneErrorOf(buffer.get(), tone));
            samples += buffer->GetActualSampleCount();
        }
        EXPECT_LT(firstTime, 5000) << c.name;
        EXPECT_LT(error, c.tolerance) << c.name;
        const std::int64_t end = samples + std::llround(double(firstTime) * tone.sampleRate / 1e6);
        EXPECT_GE(end, written) << c.name;
        EXPECT_LE(end, written + c.tailSlack) << c.name;
        // The end stays the end until the next seek.
        readOne(reader.get(), VxResultEndOfStream);
        readOne(reader.get(), VxResultEndOfStream);
        EXPECT_EQ(reader->seek(0, 0), VxResultSuccess) << c.name;
        EXPECT_TRUE(readOne(reader.get())) << c.name;
    }
}

TEST_F(FFmpegAudioReaderTest, ASeekHandsOutFirstTheBufferThatCoversTheTargetWithTheToneAtItsTime)
{
    for (const SSeekCase& s : seekCases()) {
        const SAudioFormatCase& c = s.format;
        const STestAudioTrack& tone = c.media.tracks[0];
        CVxComPtr<IVxAudioFileReader> reader = open(audioFile(c.name, c.media));
        ASSERT_TRUE(reader) << c.name;
        for (const std::int64_t target : { 450000, 250000, 333333, 100000 }) {
            ASSERT_EQ(reader->seek(target, 0), VxResultSuccess) << c.name << " " << target;
            CVxComPtr<IVxAudioSamples> first = readOne(reader.get());
            ASSERT_TRUE(first) << c.name;
            const std::int64_t start = first->GetStreamTime();
            const std::int64_t end = start + samplesToTime(first->GetActualSampleCount(), tone.sampleRate);
            EXPECT_LE(start, target) << c.name;
            EXPECT_GT(end, target) << c.name;
            // A time off by a fraction of a millisecond puts the 440 Hz tone out of phase.
            EXPECT_LT(toneErrorOf(first.get(), tone), s.firstTolerance) << c.name << " " << target;
            CVxComPtr<IVxAudioSamples> second = readOne(reader.get());
            ASSERT_TRUE(second);
            EXPECT_EQ(second->GetStreamTime(), end) << c.name;
            EXPECT_LT(toneErrorOf(second.get(), tone), s.tolerance) << c.name << " " << target;
        }
        // In the last half second the demuxer is asked for an earlier time and the decoder gives
        // up after a few batches: the buffer starts before the target, and its time still holds.
        ASSERT_EQ(reader->seek(900000, 0), VxResultSuccess) << c.name;
        CVxComPtr<IVxAudioSamples> late = readOne(reader.get());
        ASSERT_TRUE(late) << c.name;
        EXPECT_LE(late->GetStreamTime(), 900000) << c.name;
        EXPECT_GE(late->GetStreamTime(), 500000 - 50000) << c.name;
        EXPECT_LT(toneErrorOf(late.get(), tone), s.tolerance) << c.name;
    }
}

TEST_F(FFmpegAudioReaderTest, SeeksOutsideTheFileAreClampedToItsEnds)
{
    for (const SAudioFormatCase& c : audioFormatCases()) {
        CVxComPtr<IVxAudioFileReader> reader = open(audioFile(c.name, c.media));
        ASSERT_TRUE(reader) << c.name;
        ASSERT_EQ(reader->seek(0, 0), VxResultSuccess) << c.name;
        CVxComPtr<IVxAudioSamples> start = readOne(reader.get());
        ASSERT_TRUE(start) << c.name;
        ASSERT_EQ(reader->seek(-5000000, 0), VxResultSuccess) << c.name;
        CVxComPtr<IVxAudioSamples> first = readOne(reader.get());
        ASSERT_TRUE(first) << c.name;
        EXPECT_EQ(first->GetStreamTime(), start->GetStreamTime()) << c.name;

        // The demuxer is asked for half a second before the end; the decoder then runs towards
        // the target for a few batches and stops there, or at the end of the stream.
        const VxResult late = reader->seek(60000000, 0);
        if (late == VxResultSuccess) {
            CVxComPtr<IVxAudioSamples> buffer = readOne(reader.get());
            ASSERT_TRUE(buffer) << c.name;
            EXPECT_GE(buffer->GetStreamTime(), 300000) << c.name;
            EXPECT_LT(buffer->GetStreamTime(), 1000000) << c.name;
        } else {
            EXPECT_EQ(late, VxResultEndOfStream) << c.name;
        }
        ASSERT_EQ(reader->seek(0, 0), VxResultSuccess) << c.name;
        CVxComPtr<IVxAudioSamples> again = readOne(reader.get());
        ASSERT_TRUE(again) << c.name;
        EXPECT_EQ(again->GetStreamTime(), start->GetStreamTime()) << c.name;
    }
}

TEST_F(FFmpegAudioReaderTest, TheStreamIndexCountsAudioStreamsAndFallsBackToTheFirst)
{
    STestAudioSpec media;
    media.container = "matroska";
    media.tracks = { STestAudioTrack { ETestAudioCodec::Flac, 44100, 1, 440.0 },
        STestAudioTrack { ETestAudioCodec::PcmS16, 48000, 2, 660.0 } };
    const CVxString path = audioFile("two-streams.mkv", media);
    struct SStreamCase {
        int index;
        int track;
        const char* message;
    };
    const SStreamCase cases[] = {
        { -1, 0, nullptr },
        { 0, 0, nullptr },
        { 1, 1, nullptr },
        { 5, 0, "Select audio stream index(5) in invalid, fallback to default stream!" },
        { 2, 0, "Select audio stream index(2) in invalid, fallback to default stream!" },
    };
    VxSetLogLevel(3);
    for (const SStreamCase& c : cases) {
        CVxComPtr<IVxAudioFileReader> reader;
        const std::string output = debugOutputOf([&] { reader = open(path, c.index); });
        ASSERT_TRUE(reader) << c.index;
        if (c.message)
            EXPECT_NE(output.find(c.message), std::string::npos) << output;
        else
            EXPECT_EQ(output, "") << c.index;
        const STestAudioTrack& tone = media.tracks[std::size_t(c.track)];
        SVxAudioStreamInfo info;
        ASSERT_EQ(reader->getAudioStreamInfo(&info), VxResultSuccess);
        EXPECT_EQ(info.sampleRate, tone.sampleRate) << c.index;
        EXPECT_EQ(info.channelCount, tone.channels) << c.index;
        // Matroska keeps times in milliseconds; from the start they are exact.
        ASSERT_EQ(reader->seek(0, 0), VxResultSuccess);
        CVxComPtr<IVxAudioSamples> buffer = readOne(reader.get());
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->GetStreamTime(), 0);
        EXPECT_LT(toneErrorOf(buffer.get(), tone), 1e-4) << c.index;
    }
}

TEST_F(FFmpegAudioReaderTest, TheDefaultStreamIsTheFirstOneWithADecoder)
{
    STestAudioSpec media;
    media.container = "matroska";
    media.tracks = { STestAudioTrack { ETestAudioCodec::PcmS16, 48000, 2, 660.0 },
        STestAudioTrack { ETestAudioCodec::Flac, 44100, 1, 440.0 } };
    const CVxString made = audioFile("undecodable-first.mkv", media);
    // The first track's codec becomes one that no decoder knows.
    std::ifstream in(made.toStdString(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t codec = bytes.find("A_PCM/INT/LIT");
    ASSERT_NE(codec, std::string::npos);
    bytes.replace(codec, 13, "A_XYZ/INT/LIT");
    CTemporaryFolder folder;
    const CVxString path = folder.makeFile("undecodable-first.mkv", bytes);

    CVxComPtr<IVxAudioFileReader> reader = open(path, -1);
    ASSERT_TRUE(reader);
    SVxAudioStreamInfo info;
    ASSERT_EQ(reader->getAudioStreamInfo(&info), VxResultSuccess);
    EXPECT_EQ(info.sampleRate, 44100);
    ASSERT_EQ(reader->seek(0, 0), VxResultSuccess);
    CVxComPtr<IVxAudioSamples> buffer = readOne(reader.get());
    ASSERT_TRUE(buffer);
    EXPECT_LT(toneErrorOf(buffer.get(), media.tracks[1]), 1e-4);

    VxSetLogLevel(3);
    IVxAudioFileReader* chosen = nullptr;
    const std::string output
        = debugOutputOf([&] { EXPECT_EQ(factory->createReader(path, nullptr, 0, &chosen), VxResultFailure); });
    EXPECT_NE(output.find("Failed to find decoder for "), std::string::npos) << output;
}

TEST_F(FFmpegAudioReaderTest, DamagedPacketsAreSkippedAndTheRestIsRead)
{
    for (const SAudioFormatCase& c : { audioFormatCases()[1], audioFormatCases()[3], audioFormatCases()[4] }) {
        std::ifstream in(audioFile(c.name, c.media).toStdString(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A run of noise in the middle spoils a few packets.
        for (std::size_t i = bytes.size() * 2 / 5; i < bytes.size() / 2; ++i)
            bytes[i] = char(i * 7919 % 251);
        CTemporaryFolder folder;
        CVxComPtr<IVxAudioFileReader> reader = open(folder.makeFile(c.name, bytes));
        ASSERT_TRUE(reader) << c.name;
        ASSERT_EQ(reader->seek(0, 0), VxResultSuccess) << c.name;
        std::int64_t last = VxNoStreamTime;
        for (int i = 0; i < 1000; ++i) {
            IVxAudioSamples* out = nullptr;
            const VxResult read = reader->readAudioSamples(&out, 0);
            if (read == VxResultEndOfStream)
                break;
            ASSERT_EQ(read, VxResultSuccess) << c.name;
            CVxComPtr<IVxAudioSamples> buffer(out);
            EXPECT_GT(buffer->GetStreamTime(), last) << c.name;
            last = buffer->GetStreamTime();
        }
        // The buffers go on after the damage, joined to those before it.
        EXPECT_GT(last, 500000) << c.name;
    }
}

TEST_F(FFmpegAudioReaderTest, AGivenFileRecordIsTakenInsteadOfAProbe)
{
    STestAudioSpec media;
    media.container = "matroska";
    media.tracks = { STestAudioTrack { ETestAudioCodec::Flac, 44100, 1, 440.0 },
        STestAudioTrack { ETestAudioCodec::PcmS16, 48000, 2, 660.0 } };
    const CVxString path = audioFile("two-streams.mkv", media);
    SVxAVFileInfo probed;
    ASSERT_TRUE(VxGetAVFileInfo(path, &probed, 0));
    ASSERT_EQ(probed.audioStreamCount, 2);
    IVxAudioFileReader* made = nullptr;
    ASSERT_EQ(factory->createReader(path, &probed, 1, &made), VxResultSuccess);
    CVxComPtr<IVxAudioFileReader> second(made);
    SVxAudioStreamInfo info;
    ASSERT_EQ(second->getAudioStreamInfo(&info), VxResultSuccess);
    EXPECT_EQ(info.sampleRate, 48000);

    // The record's stream count decides which indices exist.
    SVxAVFileInfo oneStream = probed;
    oneStream.audioStreamCount = 1;
    ASSERT_EQ(factory->createReader(path, &oneStream, 1, &made), VxResultSuccess);
    CVxComPtr<IVxAudioFileReader> fallback(made);
    ASSERT_EQ(fallback->getAudioStreamInfo(&info), VxResultSuccess);
    EXPECT_EQ(info.sampleRate, 44100);
    EXPECT_TRUE(fallback->hasAudioStream());
}

// A file's start time is taken off the times, whether written (Matroska) or added by the muxer
// (MPEG-TS delays everything by 1.4 s).
TEST_F(FFmpegAudioReaderTest, TheStartTimeIsTakenOffTheTimes)
{
    struct {
        const char* name;
        // FLAC blocks of 4608 samples at 48 kHz last 96 ms, which Matroska's milliseconds hold exactly.
        STestAudioSpec media;
        std::int64_t start;
        double tolerance;
    } cases[] = {
        { "start12.mkv", audioSpecOf(ETestAudioCodec::Flac, "matroska", 48000, 1), 12000000, 1e-4 },
        { "start3.mkv", audioSpecOf(ETestAudioCodec::Flac, "matroska", 48000, 1), 3000000, 1e-4 },
        { "muxed.ts", audioSpecOf(ETestAudioCodec::Mp2, "mpegts", 48000, 1), 0, 0.6 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.media.startTime = c.start;
        const STestAudioTrack& tone = c.media.tracks[0];
        CVxComPtr<IVxAudioFileReader> reader = open(audioFile(c.name, c.media));
        ASSERT_TRUE(reader);
        ASSERT_EQ(reader->seek(0, 0), VxResultSuccess);
        CVxComPtr<IVxAudioSamples> first = readOne(reader.get());
        ASSERT_TRUE(first);
        EXPECT_EQ(first->GetStreamTime(), 0);
        EXPECT_LT(toneErrorOf(first.get(), tone), c.tolerance);
        ASSERT_EQ(reader->seek(500000, 0), VxResultSuccess);
        CVxComPtr<IVxAudioSamples> middle = readOne(reader.get());
        ASSERT_TRUE(middle);
        EXPECT_LE(middle->GetStreamTime(), 500000);
        EXPECT_GT(middle->GetStreamTime() + samplesToTime(middle->GetActualSampleCount(), 48000), 500000);
        EXPECT_LT(toneErrorOf(middle.get(), tone), c.tolerance);
    }
}

TEST_F(FFmpegAudioReaderTest, ReadsResourceMediaThroughTheSdkFiles)
{
    const SAudioFormatCase c = audioFormatCases()[1];
    std::ifstream in(audioFile(c.name, c.media).toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    CTestResourceBundle bundle({ { "audio/tone.flac", bytes.str() } }, 2, false);
    ASSERT_TRUE(bundle.registerData());
    CVxComPtr<IVxAudioFileReader> reader = open(CVxString::fromUtf8(":/audio/tone.flac"));
    ASSERT_TRUE(reader);
    ASSERT_EQ(reader->seek(300000, 0), VxResultSuccess);
    CVxComPtr<IVxAudioSamples> buffer = readOne(reader.get());
    ASSERT_TRUE(buffer);
    EXPECT_LE(buffer->GetStreamTime(), 300000);
    EXPECT_LT(toneErrorOf(buffer.get(), c.media.tracks[0]), c.tolerance);
    buffer.reset();
    reader.reset();
    EXPECT_TRUE(bundle.unregisterData());
}

TEST_F(FFmpegAudioReaderTest, FilesWithoutUsableAudioFailToOpenWithTheirReason)
{
    CTemporaryFolder folder;
    STestVideoSpec video;
    ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("video.mp4"), video));
    folder.makeFile("noise.m4a", std::string(4096, '\x5a'));
    const CVxString wav = audioFile(audioFormatCases()[0].name, audioFormatCases()[0].media);
    SVxAVFileInfo silent = {};
    struct SFailureCase {
        CVxString path;
        const SVxAVFileInfo* fileInfo;
        const char* message;
    };
    const SFailureCase cases[] = {
        { folder.pathOf("video.mp4"), nullptr, "Failed to determine media duration for " },
        { wav, &silent, " doesn't contain an audio stream!" },
        { folder.pathOf("missing.wav"), nullptr, "avformat_open_input() failed for " },
        { CVxString::fromUtf8(":/audio/missing.wav"), nullptr, "" },
        { folder.pathOf("noise.m4a"), nullptr, "avformat_open_input() failed for " },
    };
    VxSetLogLevel(3);
    for (const SFailureCase& c : cases) {
        IVxAudioFileReader* reader = nullptr;
        const std::string output = debugOutputOf(
            [&] { EXPECT_EQ(factory->createReader(c.path, c.fileInfo, -1, &reader), VxResultFailure) << c.message; });
        EXPECT_EQ(reader, nullptr);
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
    EXPECT_EQ(factory->createReader(wav, nullptr, -1, nullptr), VxResultNullPointer);
    EXPECT_EQ(CreateFFmpegAudioReaderFactory(nullptr, nullptr), VxResultInvalidArgument);
}

TEST_F(FFmpegAudioReaderTest, AnswersItsInterfacesAndKeepsTheOwnersValue)
{
    const SAudioFormatCase c = audioFormatCases()[0];
    CVxComPtr<IVxAudioFileReader> reader = open(audioFile(c.name, c.media));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->getUserValue(), 0);
    reader->setUserValue(-77);
    EXPECT_EQ(reader->getUserValue(), -77);
    void* asked = nullptr;
    ASSERT_EQ(reader->QueryInterface(IID_IVxAudioFileReader, &asked), VxResultSuccess);
    EXPECT_EQ(asked, static_cast<void*>(reader.get()));
    reader->Release();
    ASSERT_EQ(factory->QueryInterface(IID_IVxAudioFileReaderFactory, &asked), VxResultSuccess);
    EXPECT_EQ(asked, static_cast<void*>(factory.get()));
    factory->Release();
    EXPECT_EQ(reader->QueryInterface(IID_IVxAudioFileReaderFactory, &asked), VxResultNoInterface);
    EXPECT_EQ(reader->readAudioSamples(nullptr, 0), VxResultNullPointer);
    EXPECT_EQ(reader->getAudioStreamInfo(nullptr), VxResultNullPointer);
}

} // namespace
