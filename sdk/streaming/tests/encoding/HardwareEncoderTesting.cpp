/*
 * Puts FFmpeg's software encoders behind the vendor encoder names, so that the hardware encoder
 * classes can run without the hardware. A class looks its encoder up by vendor name, fills a
 * context and opens it here. The open is noted down before it is decided whether it fails, so a
 * test can inspect the settings of refused opens as well. The failing encoder hands frames to its
 * base class until the third one, which it refuses and counts for the whole process.
 */
#include "HardwareEncoderTesting.h"

#include <atomic>
#include <cstring>

namespace {

// Every "<kind>_<vendor>" encoder stands for the software encoder of its codec.
const char* standInFor(const char* name)
{
    // "hevc_nvenc" gives libx265; a name without that prefix, such as "h264_nvenc", gives libx264.
    return std::strncmp(name, "hevc_", 5) == 0 ? "libx265" : "libx264";
}

// Shared by all failing encoders, as each export may have its own instance; atomic so that it can
// be read while another thread encodes.
std::atomic<int> failedExports { 0 };

} // namespace

bool CStandInEncoderRuntime::currentGpuVendor(std::int32_t* out)
{
    if (!hasContext)
        return false;
    *out = vendor;
    return true;
}

const AVCodec* CStandInEncoderRuntime::findEncoder(const char* name)
{
    if (missing.count(name))
        return nullptr;
    return avcodec_find_encoder_by_name(standInFor(name));
}

int CStandInEncoderRuntime::openEncoder(const char* name, AVCodecContext* context, AVDictionary** options)
{
    SEncoderOpen open;
    open.encoder = name;
    open.width = context->width;
    open.height = context->height;
    open.timeBase = context->time_base;
    open.pixelFormat = context->pix_fmt;
    open.maxBFrames = context->max_b_frames;
    open.bitRate = context->bit_rate;
    open.maxRate = context->rc_max_rate;
    open.minRate = context->rc_min_rate;
    open.compressionLevel = context->compression_level;
    open.gopSize = context->gop_size;
    open.closedGop = context->flags & AV_CODEC_FLAG_CLOSED_GOP;
    open.primaries = context->color_primaries;
    open.transfer = context->color_trc;
    open.matrix = context->colorspace;
    open.range = context->color_range;
    open.hardwareFrames = context->hw_frames_ctx != nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, and passing the previous entry
    // back moves on to the next, so the loop visits the whole dictionary.
    const AVDictionaryEntry* entry = nullptr;
    while (options && (entry = av_dict_get(*options, "", entry, AV_DICT_IGNORE_SUFFIX)))
        open.options[entry->key] = entry->value;
    opens.push_back(open);
    // An export of 1920 by 1080 that passes options is not taken for the check, nor is a 1280 by
    // 720 open without options.
    const bool check = !options && open.width == 1920 && open.height == 1080;
    if (failingOpens.count(name) || (!check && failingExportOpens.count(name)))
        return AVERROR_EXTERNAL;
    // The stand-in takes none of the vendor's options, and x264 would refuse the vendor's test
    // format: it opens with what it takes.
    if (context->pix_fmt == AV_PIX_FMT_NV12 && std::strcmp(context->codec->name, "libx265") == 0)
        context->pix_fmt = AV_PIX_FMT_YUV420P;
    // The options are not handed on, so the caller's dictionary keeps its entries and remains the
    // caller's to free.
    return avcodec_open2(context, context->codec, nullptr);
}

std::unique_ptr<CVxFFMpegVideoEncoder> CFailingNvenc::CreateEncoder() const
{
    // The new encoder fails in the same way and shares the runtime, so its opens land in the same
    // list.
    return std::make_unique<CFailingNvenc>(writer(), runtime());
}

int CFailingNvenc::failures()
{
    return failedExports.load();
}

bool CFailingNvenc::EncodeFrame(IVxVideoFrame* frame, std::int64_t streamTime)
{
    if (frameCounter() == 2) {
        ++failedExports;
        return false;
    }
    return CVxFFMpegVideoEncoderNVENC::EncodeFrame(frame, streamTime);
}
