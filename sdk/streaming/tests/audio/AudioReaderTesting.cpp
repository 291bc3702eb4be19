#include "AudioReaderTesting.h"

#include "CVxFFmpegAudioReaderFactory.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {

CTemporaryFolder& audioMediaFolder()
{
    static CTemporaryFolder folder;
    return folder;
}

template <typename T> double valueAt(const std::uint8_t* plane, int index)
{
    T value;
    std::memcpy(&value, plane + index * sizeof(T), sizeof(T));
    return double(value);
}

} // namespace

void AudioReaderTest::SetUp()
{
    LoggerTest::SetUp();
    VxSetLogLevel(1);
    IVxAudioFileReaderFactory* made = nullptr;
    ASSERT_EQ(CreateFFmpegAudioReaderFactory(nullptr, &made), VxResultSuccess);
    factory.reset(made);
}

void AudioReaderTest::TearDown()
{
    factory.reset();
    LoggerTest::TearDown();
}

CVxString audioFile(const std::string& name, const STestAudioSpec& media)
{
    static std::map<std::string, CVxString> made;
    const auto found = made.find(name);
    if (found != made.end())
        return found->second;
    const CVxString path = audioMediaFolder().pathOf(name);
    EXPECT_TRUE(VxWriteTestAudioFile(audioMediaFolder().bytesOf(name), media)) << name;
    made.emplace(name, path);
    return path;
}

CVxComPtr<IVxAudioFileReader> AudioReaderTest::open(const CVxString& path, int audioStreamIndex)
{
    IVxAudioFileReader* reader = nullptr;
    EXPECT_EQ(factory->createReader(path, nullptr, audioStreamIndex, &reader), VxResultSuccess) << path.toStdString();
    return CVxComPtr<IVxAudioFileReader>(reader);
}

STestAudioSpec audioSpecOf(ETestAudioCodec codec, const char* container, int sampleRate, int channels, int durationMs)
{
    STestAudioSpec media;
    media.container = container;
    media.tracks = { STestAudioTrack { codec, sampleRate, channels } };
    media.durationMs = durationMs;
    return media;
}

double sampleValueOf(IVxAudioSamples* samples, int channel, int i)
{
    SVxAudioPlanes planes;
    if (samples->GetDataPlanes(&planes) != VxResultSuccess)
        return NAN;
    const int format = samples->GetSampleFormat();
    const bool planar = format >= VxSampleFormatU8Planar;
    const std::uint8_t* plane = planes.planes[planar ? channel : 0];
    const int index = planar ? i : i * samples->GetChannelCount() + channel;
    switch (planar ? format - VxSampleFormatU8Planar : format) {
    case VxSampleFormatU8:
        return (valueAt<std::uint8_t>(plane, index) - 128.0) / 128.0;
    case VxSampleFormatS16:
        return valueAt<std::int16_t>(plane, index) / 32768.0;
    case VxSampleFormatS32:
        return valueAt<std::int32_t>(plane, index) / 2147483648.0;
    case VxSampleFormatFloat:
        return valueAt<float>(plane, index);
    default:
        return valueAt<double>(plane, index);
    }
}

double toneErrorOf(IVxAudioSamples* samples, const STestAudioTrack& tone, int skip)
{
    const std::int64_t first = std::llround(double(samples->GetStreamTime()) * tone.sampleRate / 1e6);
    double error = 0;
    for (int ch = 0; ch < samples->GetChannelCount(); ++ch) {
        for (int i = skip; i < samples->GetActualSampleCount(); ++i)
            error = std::max(error, std::abs(sampleValueOf(samples, ch, i) - VxTestToneSample(tone, ch, first + i)));
    }
    return error;
}
