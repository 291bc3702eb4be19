/*
 * Translates pixel and sample format codes between the SDK and FFmpeg. Both pixel format lookups
 * scan the one table kPixelFormats, so a new row makes a format known in both directions at once.
 * Sample formats need no table, only a range check, because the two numberings agree.
 */
#include "VxFFMpegFormats.h"

#include "VxPixelFormat.h"
#include "VxSampleFormat.h"

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/samplefmt.h>
}

namespace {

// One row of the table. A scan stops at its first match, so a code should stand only once in its
// column; a second row with it would never be reached from that side.
struct SPixelFormatPair {
    int sdk;
    AVPixelFormat av;
};

// By FFmpeg's names: the numbers of FFmpeg's formats move between its versions.
constexpr SPixelFormatPair kPixelFormats[] = {
    { VxPixelFormatYUV420P, AV_PIX_FMT_YUV420P },
    { VxPixelFormatYUYV422, AV_PIX_FMT_YUYV422 },
    { VxPixelFormatYUV422P, AV_PIX_FMT_YUV422P },
    { VxPixelFormatUYVY422, AV_PIX_FMT_UYVY422 },
    { VxPixelFormatNV12, AV_PIX_FMT_NV12 },
    { VxPixelFormatNV21, AV_PIX_FMT_NV21 },
    { VxPixelFormatYUVA420P, AV_PIX_FMT_YUVA420P },
    { VxPixelFormatGRAY8, AV_PIX_FMT_GRAY8 },
    { VxPixelFormatRGB24, AV_PIX_FMT_RGB24 },
    { VxPixelFormatBGR24, AV_PIX_FMT_BGR24 },
    { VxPixelFormatARGB, AV_PIX_FMT_ARGB },
    { VxPixelFormatRGBA, AV_PIX_FMT_RGBA },
    { VxPixelFormatBGRA, AV_PIX_FMT_BGRA },
    { VxPixelFormatYUV420P10LE, AV_PIX_FMT_YUV420P10LE },
    { VxPixelFormatYUV422P10LE, AV_PIX_FMT_YUV422P10LE },
    { VxPixelFormatP010LE, AV_PIX_FMT_P010LE },
};

} // namespace

int VxPixelFormatToAV(int pixelFormat)
{
    for (const SPixelFormatPair& pair : kPixelFormats) {
        if (pair.sdk == pixelFormat)
            return pair.av;
    }
    return AV_PIX_FMT_NONE;
}

int VxPixelFormatFromAV(int avPixelFormat)
{
    // The J formats are handled apart from the table because they have no way back: YUVJ420P
    // becomes VxPixelFormatYUV420P, which VxPixelFormatToAV turns into plain YUV420P. The returned
    // code does not carry the full range.
    if (avPixelFormat == AV_PIX_FMT_YUVJ420P)
        return VxPixelFormatYUV420P;
    if (avPixelFormat == AV_PIX_FMT_YUVJ422P)
        return VxPixelFormatYUV422P;
    for (const SPixelFormatPair& pair : kPixelFormats) {
        if (pair.av == avPixelFormat)
            return pair.sdk;
    }
    return VxPixelFormatNone;
}

int VxSampleFormatToAV(int sampleFormat)
{
    // Checked at compile time at both ends of the numbering, since the function returns its
    // argument unchanged as an FFmpeg code.
    static_assert(
        int(AV_SAMPLE_FMT_U8) == int(VxSampleFormatU8) && int(AV_SAMPLE_FMT_DBLP) == int(VxSampleFormatDoublePlanar),
        "the SDK's sample formats are numbered like FFmpeg's");
    // Keeps negative codes and FFmpeg formats beyond the SDK's last one from passing through as
    // valid.
    if (sampleFormat < 0 || sampleFormat >= VxSampleFormatCount)
        return AV_SAMPLE_FMT_NONE;
    return sampleFormat;
}
