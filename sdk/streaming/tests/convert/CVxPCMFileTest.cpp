#include "CVxByteArrayAudioSamples_p.h"
#include "CVxPCMFileReader_p.h"
#include "CVxPCMFileWriter_p.h"
#include "ConvertTesting.h"
#include "IVxVideoFileReader.h"
#include "VxAudioTesting.h"
#include "VxSampleFormat.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Sample frame i of a test file: channel c holds i * (c + 1) in 16 bits, so that the order of
// frames and of channels inside a frame both show.
std::int16_t pcmSampleOf(int frame, int channel)
{
    return std::int16_t(std::uint16_t(frame * (channel + 1)));
}

std::string pcmBytes(int frames, int channels)
{
    std::string bytes;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const auto value = std::uint16_t(pcmSampleOf(i, c));
            bytes.push_back(char(value & 0xFF));
            bytes.push_back(char(value >> 8));
        }
    }
    return bytes;
}

std::int16_t pcmSampleAt(IVxAudioSamples* samples, int frame, int channel)
{
    SVxAudioPlanes planes;
    EXPECT_EQ(samples->GetDataPlanes(&planes), VxResultSuccess);
    std::int16_t value = 0;
    std::memcpy(&value, planes.planes[0] + 2 * (frame * samples->GetChannelCount() + channel), 2);
    return value;
}

CVxComPtr<CVxPCMFileReader> openPcmReader(const CVxString& path, int rate, int channels)
{
    return CVxComPtr<CVxPCMFileReader>(new CVxPCMFileReader(path,
        ConvertSettings({ { "convert_reverse_cache_audio_stream", CVxVariant(true) },
            { "convert_custom_audio_samplerate", CVxVariant(rate) },
            { "convert_custom_audio_channel", CVxVariant(channels) } })));
}

struct SPcmReadBack {
    std::vector<int> counts;
    std::vector<std::int64_t> times;
    // Frame numbers (channel 0) in the order the buffers give them.
    std::vector<int> frames;
    bool channelsIntact = true;
    VxResult end = VxResultSuccess;
};

// Reads buffers until the reader stops; frame numbers below 32768 only.
SPcmReadBack readPcmBackwards(IVxAudioFileReader* reader)
{
    SPcmReadBack back;
    for (;;) {
        IVxAudioSamples* made = nullptr;
        back.end = reader->readAudioSamples(&made, 0);
        if (back.end != VxResultSuccess)
            return back;
        const CVxComPtr<IVxAudioSamples> samples(made);
        back.counts.push_back(samples->GetActualSampleCount());
        back.times.push_back(samples->GetStreamTime());
        for (int i = 0; i < samples->GetActualSampleCount(); ++i) {
            const int frame = std::uint16_t(pcmSampleAt(samples.get(), i, 0));
            back.frames.push_back(frame);
            for (int c = 1; c < samples->GetChannelCount(); ++c)
                back.channelsIntact = back.channelsIntact && pcmSampleAt(samples.get(), i, c) == pcmSampleOf(frame, c);
        }
    }
}

std::vector<int> pcmFramesDescendingFrom(int first, int count)
{
    std::vector<int> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(std::uint16_t(pcmSampleOf(first - i, 0)));
    return frames;
}

using PCMFileTest = ConvertTest;

} // namespace

TEST_F(PCMFileTest, WriterAppendsTheWrittenSamplesInterleavedWithoutAHeader)
{
    const CVxComPtr<IVxAVFileWriter> writer(new CVxPCMFileWriter(outputPath("out.pcm")));
    ASSERT_EQ(writer->Start(), VxResultSuccess);
    int written = 0;
    for (const int count : { 1024, 300 }) {
        // A buffer with room for more than it holds: only what it holds reaches the file.
        const CVxComPtr<IVxAudioSamples> samples = allocateSamples(VxSampleFormatS16, 44100, 1024, 2);
        SVxAudioPlanes planes;
        ASSERT_EQ(samples->GetDataPlanes(&planes), VxResultSuccess);
        auto* values = reinterpret_cast<std::int16_t*>(planes.planes[0]);
        for (int i = 0; i < count; ++i) {
            values[2 * i] = pcmSampleOf(written + i, 0);
            values[2 * i + 1] = pcmSampleOf(written + i, 1);
        }
        samples->SetActualSampleCount(std::uint32_t(count));
        IVxAudioSamples* list[] = { samples.get() };
        const std::int64_t times[] = { 0 };
        ASSERT_EQ(writer->WriteAudioSamples(list, times), VxResultSuccess);
        written += count;
    }
    ASSERT_EQ(writer->Finish(), VxResultSuccess);
    EXPECT_EQ(folder.contentsOf("out.pcm"), pcmBytes(written, 2));
}

TEST_F(PCMFileTest, WriterRefusesWritesItCannotMake)
{
    const CVxComPtr<IVxAVFileWriter> writer(new CVxPCMFileWriter(outputPath("out.pcm")));
    const CVxComPtr<IVxAudioSamples> samples = allocateSamples(VxSampleFormatS16, 44100, 1024, 2);
    IVxAudioSamples* list[] = { samples.get() };
    const std::int64_t times[] = { 0 };
    EXPECT_EQ(writer->WriteAudioSamples(list, times), VxResultFailure);
    EXPECT_TRUE(logged(" file is not open!!"));
    EXPECT_FALSE(folder.exists("out.pcm"));

    ASSERT_EQ(writer->Start(), VxResultSuccess);
    IVxAudioSamples* none[] = { nullptr };
    EXPECT_EQ(writer->WriteAudioSamples(none, times), VxResultNullPointer);
    EXPECT_EQ(writer->WriteAudioSamples(nullptr, times), VxResultFailure);
    EXPECT_EQ(writer->WriteVideoFrame(nullptr, 0), VxResultFailure);

    const CVxComPtr<IVxAVFileWriter> nowhere(new CVxPCMFileWriter(outputPath("missing/out.pcm")));
    EXPECT_EQ(nowhere->Start(), VxResultFileNotOpened);
    EXPECT_TRUE(logged("open file error :"));
}

TEST_F(PCMFileTest, ReaderGivesTheFileBackwardsInBuffersOfTheBlocks)
{
    // 600000 bytes of stereo: a block of 524288 bytes from the end, then the 75712 before it.
    const int frames = 150000;
    const CVxString path = folder.makeFile("cache.pcm", pcmBytes(frames, 2));
    const CVxComPtr<CVxPCMFileReader> reader = openPcmReader(path, 48000, 2);
    ASSERT_TRUE(reader->hasAudioStream());
    ASSERT_EQ(reader->seek(0, 0), VxResultSuccess);

    const SPcmReadBack back = readPcmBackwards(reader.get());
    EXPECT_EQ(back.end, VxResultEndOfStream);
    EXPECT_EQ(back.frames, pcmFramesDescendingFrom(frames - 1, frames));
    EXPECT_TRUE(back.channelsIntact);
    // 128 full buffers fill the first block exactly; the second gives 18 and the 496 frames left.
    ASSERT_EQ(back.counts.size(), 147u);
    EXPECT_EQ(back.counts[127], 1024);
    EXPECT_EQ(back.counts[128], 1024);
    EXPECT_EQ(back.counts.back(), 496);
    // Each buffer is timed by the frames between the end of the file and its first frame.
    EXPECT_EQ(back.times[0], 0);
    EXPECT_NEAR(double(back.times[1]), 1024 * 1000000.0 / 48000, 1);
    EXPECT_NEAR(double(back.times[128]), 128 * 1024 * 1000000.0 / 48000, 1);
}

TEST_F(PCMFileTest, ReaderKeepsFramesWholeForChannelCountsThatDoNotDivideTheBlock)
{
    // Six bytes a frame do not divide 524288: a block must still start on a frame.
    const int frames = 100000;
    const CVxComPtr<CVxPCMFileReader> reader
        = openPcmReader(folder.makeFile("cache.pcm", pcmBytes(frames, 3)), 44100, 3);
    ASSERT_EQ(reader->seek(0, 0), VxResultSuccess);

    const SPcmReadBack back = readPcmBackwards(reader.get());
    EXPECT_EQ(back.frames, pcmFramesDescendingFrom(frames - 1, frames));
    EXPECT_TRUE(back.channelsIntact);
}

TEST_F(PCMFileTest, ReaderSeeksFromTheEndAndDescribesTheFile)
{
    // Mono at 16000 Hz, 32000 bytes and a stray byte that makes no frame.
    const CVxComPtr<CVxPCMFileReader> reader
        = openPcmReader(folder.makeFile("cache.pcm", pcmBytes(16000, 1) + "x"), 16000, 1);
    SVxAudioStreamInfo info {};
    ASSERT_EQ(reader->getAudioStreamInfo(&info), VxResultSuccess);
    EXPECT_EQ(info.duration, 1000000);
    EXPECT_EQ(info.sampleRate, 16000);
    EXPECT_EQ(info.channelCount, 1);
    EXPECT_EQ(reader->getAudioStreamInfo(nullptr), VxResultNullPointer);

    // Half a second before the end of the file, then the end again after reading.
    ASSERT_EQ(reader->seek(500000, 0), VxResultSuccess);
    SPcmReadBack back = readPcmBackwards(reader.get());
    EXPECT_EQ(back.frames, pcmFramesDescendingFrom(7999, 8000));
    EXPECT_EQ(back.times.front(), 500000);
    ASSERT_EQ(reader->seek(0, 0), VxResultSuccess);
    back = readPcmBackwards(reader.get());
    EXPECT_EQ(back.frames, pcmFramesDescendingFrom(15999, 16000));
}

TEST_F(PCMFileTest, BuffersKeepTheirSamplesWhenTheReaderReadsOn)
{
    const int frames = 150000;
    const CVxComPtr<CVxPCMFileReader> reader
        = openPcmReader(folder.makeFile("cache.pcm", pcmBytes(frames, 2)), 48000, 2);
    ASSERT_EQ(reader->seek(0, 0), VxResultSuccess);
    IVxAudioSamples* made = nullptr;
    ASSERT_EQ(reader->readAudioSamples(&made, 0), VxResultSuccess);
    const CVxComPtr<IVxAudioSamples> first(made);

    // Every other buffer, the second block included, is read and released while the first is held.
    const SPcmReadBack rest = readPcmBackwards(reader.get());
    EXPECT_EQ(rest.frames.size(), std::size_t(frames - 1024));
    for (const int i : { 0, 1, 1023 })
        EXPECT_EQ(std::uint16_t(pcmSampleAt(first.get(), i, 0)), std::uint16_t(pcmSampleOf(frames - 1 - i, 0)));
}

TEST_F(PCMFileTest, ReaderWithoutItsSettingsOrFileStaysClosed)
{
    const CVxString path = folder.makeFile("cache.pcm", pcmBytes(100, 2));
    const CVxComPtr<CVxPCMFileReader> noChannels(
        new CVxPCMFileReader(path, ConvertSettings({ { "convert_custom_audio_samplerate", CVxVariant(44100) } })));
    EXPECT_FALSE(noChannels->hasAudioStream());
    EXPECT_EQ(noChannels->seek(0, 0), VxResultFailure);
    EXPECT_TRUE(logged("Pcm file sample rate or channel count is invalid!"));

    const CVxComPtr<CVxPCMFileReader> missing = openPcmReader(folder.pathOf("missing.pcm"), 44100, 2);
    EXPECT_FALSE(missing->hasAudioStream());
    EXPECT_EQ(missing->seek(0, 0), VxResultFailure);
    IVxAudioSamples* made = nullptr;
    EXPECT_EQ(missing->readAudioSamples(&made, 0), VxResultFailure);
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(logged("open file error :"));
}

TEST_F(PCMFileTest, ByteArraySamplesCopyASharedArrayBeforeHandingOutItsBytes)
{
    CVxByteArray bytes(8, Vx::NoInit);
    std::memset(bytes.data(), 1, 8);
    const CVxByteArray kept = bytes;
    const CVxComPtr<IVxAudioSamples> samples(
        new CVxByteArrayAudioSamples({ VxSampleFormatS16, 44100, 1, 2 }, bytes, 4));
    SVxAudioPlanes planes;
    ASSERT_EQ(samples->GetDataPlanes(&planes), VxResultSuccess);
    EXPECT_EQ(planes.lineSize, 4);
    planes.planes[0][0] = 9;
    EXPECT_EQ(kept.constData()[4], 1);

    const CVxComPtr<IVxAudioSamples> planar(
        new CVxByteArrayAudioSamples({ VxSampleFormatS16Planar, 44100, 1, 2 }, bytes, 0));
    EXPECT_EQ(planar->GetDataPlanes(&planes), VxResultNullPointer);
    EXPECT_TRUE(logged("Can not support planar audio sample format for bytearray!"));
}
