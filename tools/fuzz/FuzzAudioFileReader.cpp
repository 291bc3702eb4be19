// Opens arbitrary bytes as an audio file the way the audio source does, through a resource bundle
// and so through the SDK's file IO: open, stream information, seeks and a bounded number of reads.
// No crash, no read out of bounds, and a bounded amount of work for any input.
#include "CVxFFmpegAudioReaderFactory.h"
#include "CVxMessageLogger.h"
#include "FuzzResourceMedia.h"
#include "VxBoundFFMpegAllocations.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMostReads = 32;

IVxAudioFileReaderFactory* g_factory = nullptr;

void readSome(IVxAudioFileReader* reader)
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

void exercise(IVxAudioFileReader* reader)
{
    SVxAudioStreamInfo info;
    reader->getAudioStreamInfo(&info);
    reader->hasAudioStream();
    for (const std::int64_t time : { std::int64_t(0), info.duration / 2, info.duration + 1000000, std::int64_t(-1) }) {
        if (reader->seek(time, 0) == VxResultSuccess)
            readSome(reader);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken input logs
    av_log_set_level(AV_LOG_QUIET);
    VxBoundFFMpegAllocations(); // as the SDK's initialisation does
    if (CreateFFmpegAudioReaderFactory(nullptr, &g_factory) != VxResultSuccess)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CFuzzResourceMedia media("fuzz/audio.m4a", data, size);
    // The first byte picks the stream, so that later streams are reached too.
    const int streamIndex = size > 0 ? int(data[0] % 4) - 1 : -1;
    IVxAudioFileReader* reader = nullptr;
    if (g_factory->createReader(media.path(), nullptr, streamIndex, &reader) == VxResultSuccess) {
        exercise(reader);
        reader->Release();
    }
    return 0;
}
