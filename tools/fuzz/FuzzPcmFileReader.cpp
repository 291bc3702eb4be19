// Reads arbitrary bytes backwards as the raw PCM cache of a reversed conversion, through the SDK's
// file IO: stream information, seeks from the end and reads to the start of the file. No crash,
// no read out of bounds, and a bounded amount of work for any input.
#include "CVxMessageLogger.h"
#include "CVxPCMFileReader_p.h"
#include "FuzzResourceMedia.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The input is at most a few blocks: this reads all of it.
constexpr int kMostReads = 4096;

CVxSettingsMap settingsFor(int sampleRate, int channels)
{
    CVxSettingsMap settings;
    settings[CVxString::fromLatin1("convert_reverse_cache_audio_stream")] = CVxVariant(true);
    settings[CVxString::fromLatin1("convert_custom_audio_samplerate")] = CVxVariant(sampleRate);
    settings[CVxString::fromLatin1("convert_custom_audio_channel")] = CVxVariant(channels);
    return settings;
}

void readToTheStart(IVxAudioFileReader* reader)
{
    for (int i = 0; i < kMostReads; ++i) {
        IVxAudioSamples* samples = nullptr;
        if (reader->readAudioSamples(&samples, 0) != VxResultSuccess)
            return;
        SVxAudioPlanes planes;
        samples->GetDataPlanes(&planes);
        samples->Release();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken input logs
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CFuzzResourceMedia media("fuzz/cache.pcm", data, size);
    // The first byte picks the channel count, 0 and above 8 included.
    const int channels = size > 0 ? int(data[0] % 10) : 2;
    const CVxComPtr<CVxPCMFileReader> reader(new CVxPCMFileReader(media.path(), settingsFor(44100, channels)));
    SVxAudioStreamInfo info {};
    reader->getAudioStreamInfo(&info);
    for (const std::int64_t time : { std::int64_t(0), info.duration / 2, info.duration + 1000000, std::int64_t(-1) }) {
        if (reader->seek(time, 0) == VxResultSuccess)
            readToTheStart(reader.get());
    }
    return 0;
}
