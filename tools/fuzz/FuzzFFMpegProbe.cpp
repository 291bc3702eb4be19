// Probes arbitrary bytes as a media file through the SDK's file IO, the way the readers open
// resource-bundle media: the probe, the stream information and a few packets. No crash, no read
// out of bounds, and a bounded amount of work for any input.
#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "VxBoundFFMpegAllocations.h"
#include "VxCreateCustomFFMpegIO.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string g_path;

void writeMedia(const std::uint8_t* data, std::size_t size)
{
    CVxFile file(CVxString::fromUtf8(g_path.c_str()));
    if (!file.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), std::int64_t(size)) != std::int64_t(size))
        std::abort();
    file.close();
}

void probe(std::unique_ptr<CVxBaseCustomFFMpegIO> io)
{
    if (!io)
        return;
    AVFormatContext* context = avformat_alloc_context();
    context->probesize = 1 << 16;
    context->max_analyze_duration = 1000000;
    if (!io->installOnFormatContext(context)) {
        avformat_free_context(context);
        return;
    }
    if (avformat_open_input(&context, "", nullptr, nullptr) < 0)
        return; // frees the context
    if (avformat_find_stream_info(context, nullptr) >= 0) {
        AVPacket* packet = av_packet_alloc();
        for (int i = 0; i < 16 && av_read_frame(context, packet) >= 0; ++i)
            av_packet_unref(packet);
        av_packet_free(&packet);
    }
    avformat_close_input(&context);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken input logs
    av_log_set_level(AV_LOG_QUIET);
    VxBoundFFMpegAllocations(); // as the SDK's initialisation does
    std::string pattern = fs::temp_directory_path().string() + "/fuzz-ffmpeg-probe-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        std::abort();
    g_path = pattern + "/media";
    std::atexit([] { fs::remove_all(fs::path(g_path).parent_path()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeMedia(data, size);
    const CVxString path = CVxString::fromUtf8(g_path.c_str());
    probe(VxCreateFileFFMpegIO(path, false, 32768));
    // The same bytes less a first and last byte, seen through a region.
    if (size > 2)
        probe(VxCreateFileRegionFFMpegIO(path, 1, std::int64_t(size) - 1, 32768));
    return 0;
}
