/*
 * Turns a decoded AVFrame into an SDK video frame on one of two paths: wrapClone shares the
 * decoder's planes, while convertToHostFrame writes the picture as YUV420P or RGBA into a new
 * buffer. An interlaced frame may then be reduced to one field. Colour and HDR properties come
 * last, because extractField can replace the frame object and properties set earlier would go with
 * the old one. They are read from the source AVFrame, not from the converted picture.
 */
#include "VxCreateVideoFrameFromAVFrame.h"

#include "CVxAlignedBuffer.h"
#include "CVxFFMpegVideoFrame.h"
#include "CVxHostVideoFrameWrapper.h"
#include "CVxLightUnknown.h"
#include "CVxMessageLogger.h"
#include "VxFFMpegColor.h"
#include "VxFFMpegFormats.h"
#include "VxHostBufferAlignment_p.h"
#include "VxImageRowOperations.h"
#include "VxVideoFrameProperties.h"
#include "VxcConvertYuv411pToYuv420p.h"
#include "VxcDirectKernels.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/hdr_dynamic_metadata.h>
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// What both paths take from the source frame; extractField reuses it, so that a replacement frame
// keeps the size, aspect ratio and rotation.
struct SFrameGeometry {
    int width;
    int height;
    SVxRational pixelAspectRatio;
    int rotation;
};

SVxRational pixelAspectRatioOf(const AVFrame& frame)
{
    // FFmpeg marks an unknown ratio with a numerator of 0, so both parts must be positive to count
    // as given.
    const bool given = frame.sample_aspect_ratio.num > 0 && frame.sample_aspect_ratio.den > 0;
    SVxRational ratio { frame.sample_aspect_ratio.num, frame.sample_aspect_ratio.den };
    // Standard-definition PAL and NTSC frames without an aspect ratio are not square.
    if (frame.width == 720 && frame.height == 576)
        return given ? ratio : SVxRational { 16, 15 };
    // The defaults make both sizes 4:3 on screen: 720 x 16/15 = 768 by 576, and 720 x 9/10 = 648
    // by 486.
    if (frame.width == 720 && frame.height == 486)
        return given ? ratio : SVxRational { 9, 10 };
    if (!given)
        return { 1, 1 };
    VxReduceRational(&ratio);
    return ratio;
}

// A host image of the format and size in a buffer of its own; false when memory fails.
bool allocateImage(int format, int width, int height, CVxAlignedBuffer* buffer, SVxImagePlanes* planes)
{
    buffer->init(kVxHostBufferAlignment, 1);
    const std::uint32_t size = VxImageBufferSize(format, width, height, kVxHostLineAlignment);
    // A computed size of 0 counts as a failure too, and the callers report both as out of memory.
    if (size == 0 || !buffer->reserve(size))
        return false;
    // The planes point into the buffer, so the two belong together: callers move the buffer into
    // the wrapper that receives the planes.
    VxFillImagePlanes(planes, buffer->data(), format, width, height, kVxHostLineAlignment);
    return true;
}

SVxImagePlanes planesOf(const AVFrame& frame)
{
    SVxImagePlanes planes;
    for (int i = 0; i < 4; ++i) {
        planes.data[i] = frame.data[i];
        planes.lineSize[i] = frame.linesize[i];
    }
    return planes;
}

VxResult scaleIntoImage(const AVFrame& frame, int targetFormat, const SVxImagePlanes& target)
{
    // Knows just the two targets that convertToHostFrame chooses; anything other than RGBA is
    // taken as YUV420P.
    const AVPixelFormat avTarget = targetFormat == VxPixelFormatRGBA ? AV_PIX_FMT_RGBA : AV_PIX_FMT_YUV420P;
    // Source and target sizes are equal, so only the pixel format and the chroma resolution
    // change. With a null first argument a new scaler is made on each call, which is why it is
    // freed below.
    SwsContext* scaler = sws_getCachedContext(nullptr, frame.width, frame.height, AVPixelFormat(frame.format),
        frame.width, frame.height, avTarget, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!scaler) {
        CVxMessageLogger().error("sws_getCachedContext() failed!");
        // The code has its high bit set and so is negative, which the < 0 tests up the call chain
        // rely on.
        return static_cast<VxResult>(0x86666FFFu);
    }
    const int rows = sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, target.data, target.lineSize);
    sws_freeContext(scaler);
    if (rows != frame.height)
        CVxMessageLogger().error("sws_scale() return 0!");
    return VxResultSuccess;
}

// Formats without an SDK code, and 10-bit formats bound for 8-bit output, become a host copy.
VxResult convertToHostFrame(const AVFrame& frame, const SFrameGeometry& geometry, IVxVideoFrame** out)
{
    // Null for a format number that FFmpeg itself does not know, which could not be converted
    // either.
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(AVPixelFormat(frame.format));
    if (!descriptor)
        return static_cast<VxResult>(0x86666FFFu);
    // YUV420P has no room for alpha, so formats that carry it become RGBA instead.
    const int targetFormat = (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA) ? VxPixelFormatRGBA : VxPixelFormatYUV420P;
    CVxAlignedBuffer buffer;
    SVxImagePlanes target;
    if (!allocateImage(targetFormat, geometry.width, geometry.height, &buffer, &target))
        return VxResultOutOfMemory;
    const SVxImagePlanes source = planesOf(frame);
    // The formats with a kernel of their own have no alpha, so the target is YUV420P in those
    // cases, as the kernels need. The rest, P010LE included, goes through swscale.
    switch (frame.format) {
    case AV_PIX_FMT_YUV420P10LE:
        VxcConvertYuv420p10ToYuv420p(&source, &target, geometry.width, geometry.height);
        break;
    case AV_PIX_FMT_YUV422P10LE:
        VxcConvertYuv422p10ToYuv420p(&source, &target, geometry.width, geometry.height);
        break;
    case AV_PIX_FMT_YUV411P:
        VxcConvertYuv411pToYuv420p(&source, &target, geometry.width, geometry.height);
        break;
    default:
        if (const VxResult scaled = scaleIntoImage(frame, targetFormat, target); scaled < 0)
            return scaled;
        break;
    }
    *out = new CVxHostVideoFrameWrapper(std::move(buffer), target, targetFormat, geometry.width, geometry.height,
        geometry.pixelAspectRatio, geometry.rotation, { 1, 1 });
    return VxResultSuccess;
}

VxResult wrapClone(const AVFrame& frame, int format, const SFrameGeometry& geometry, IVxVideoFrame** out)
{
    // The clone takes its own references to the frame's buffers, so the planes stay valid after
    // the caller unreferences its frame.
    AVFrame* clone = av_frame_clone(&frame);
    if (!clone) {
        CVxMessageLogger().error("Failed to clone AVFrame!");
        return VxResultOutOfMemory;
    }
    SVxVideoFrameShape shape;
    shape.pixelFormat = format;
    shape.imagePosition = { unsigned(geometry.width), unsigned(geometry.height), 0, 0 };
    shape.pixelAspectRatio = geometry.pixelAspectRatio;
    *out = new CVxFFMpegVideoFrame(clone, shape, geometry.rotation);
    return VxResultSuccess;
}

// One field of the frame, every line written twice; the whole frame stays where the format has no
// line-doubling (the deinterlace logs why).
VxResult extractField(const SFrameGeometry& geometry, bool topField, CVxComPtr<IVxVideoFrame>* frame)
{
    // The format is asked of the SDK frame, not the AVFrame, because conversion may have changed
    // it: a YUV422P10LE source can arrive here as YUV420P.
    const int format = (*frame)->GetPixelFormat();
    SVxImagePlanes source;
    (*frame)->GetHostPlanes(&source);
    if (format == VxPixelFormatNV12 || format == VxPixelFormatNV21 || format == VxPixelFormatP010LE) {
        VxDeinterlaceImage(&source, nullptr, format, topField, geometry.width, geometry.height);
        return VxResultSuccess;
    }
    CVxAlignedBuffer buffer;
    SVxImagePlanes target;
    if (!allocateImage(format, geometry.width, geometry.height, &buffer, &target))
        return VxResultOutOfMemory;
    VxDeinterlaceImage(&source, &target, format, topField, geometry.width, geometry.height);
    // reset lets go of the old frame, and the source planes with it, so the field has to be
    // written out before this.
    frame->reset(new CVxHostVideoFrameWrapper(std::move(buffer), target, format, geometry.width, geometry.height,
        geometry.pixelAspectRatio, geometry.rotation, { 1, 1 }));
    return VxResultSuccess;
}

// Untagged pictures get the usual guess by size: standard definition is BT.601, as FFmpeg writes
// such clips from RGB and reads them back (read as BT.709 their greens and magentas came out a
// fifth too dark), high definition BT.709.
bool isStandardDefinition(int width, int height)
{
    return width < 1280 && height <= 576;
}

// Gives 1 for BT.601, 2 for BT.2020 and 0 for everything else, BT.709 included. Size matters only
// for untagged frames: 720 x 576 gives 1, 1280 x 720 gives 0, and so does 1024 x 600, since both
// limits must hold.
int yuvColorMatrixOf(const AVFrame& frame)
{
    const int colorSpace = frame.colorspace;
    if (colorSpace == AVCOL_SPC_BT470BG || colorSpace == AVCOL_SPC_SMPTE170M)
        return 1;
    if (colorSpace == AVCOL_SPC_BT2020_NCL || colorSpace == AVCOL_SPC_BT2020_CL)
        return 2;
    if (colorSpace == AVCOL_SPC_UNSPECIFIED && isStandardDefinition(frame.width, frame.height))
        return 1;
    return 0;
}

// Called only for frames with an HDR transfer. It stores three floats in a fixed order, maximum
// and minimum mastering luminance and then MaxCLL, and adds the HDR10+ record where it applies.
void setHdrProperties(const AVFrame& frame, IVxVideoFrame* result)
{
    // These defaults stand for whatever the side data does not supply, so the property is complete
    // even for a frame without any.
    float hdrInfo[3] = { 1000.0f, 0.001f, 1000.0f };
    const AVDynamicHDRPlus* hdrPlus = nullptr;
    for (int i = 0; i < frame.nb_side_data; ++i) {
        const AVFrameSideData* side = frame.side_data[i];
        if (side->type == AV_FRAME_DATA_MASTERING_DISPLAY_METADATA) {
            const auto* mastering = reinterpret_cast<const AVMasteringDisplayMetadata*>(side->data);
            // Both denominators are checked because the divisions below are integer ones, where a
            // zero would be undefined behaviour.
            if (mastering->has_luminance && mastering->max_luminance.den && mastering->min_luminance.den) {
                hdrInfo[0] = float(mastering->max_luminance.num / mastering->max_luminance.den);
                hdrInfo[1] = float(mastering->min_luminance.num / mastering->min_luminance.den);
            }
        } else if (side->type == AV_FRAME_DATA_CONTENT_LIGHT_LEVEL) {
            hdrInfo[2] = float(reinterpret_cast<const AVContentLightMetadata*>(side->data)->MaxCLL);
        } else if (side->type == AV_FRAME_DATA_DYNAMIC_HDR_PLUS && side->size >= sizeof(AVDynamicHDRPlus)) {
            // Only remembered here: the pointer leads into the frame's side data, and the property
            // gets a copy below.
            hdrPlus = reinterpret_cast<const AVDynamicHDRPlus*>(side->data);
        }
    }
    result->SetProperty(VxPropertyHdrInfo, CVxByteArray(reinterpret_cast<const char*>(hdrInfo), sizeof(hdrInfo)));
    // HDR10+ metadata is passed on only with the PQ curve (SMPTE 2084). With another HDR transfer,
    // such as HLG, the frame keeps just the three floats set above.
    if (!hdrPlus || frame.color_trc != AVCOL_TRC_SMPTE2084)
        return;
    // Filled with zeros first, so that bytes the copy does not write have a defined value in the
    // property.
    CVxByteArray record(int(sizeof(AVDynamicHDRPlus)), '\0');
    VxCopyDynamicHdrPlus(*hdrPlus, reinterpret_cast<AVDynamicHDRPlus*>(record.data()));
    result->SetProperty(VxPropertyHdrPlusMetadata, record);
}

void setColorProperties(const AVFrame& frame, bool nonPremultiplied, IVxVideoFrame* result)
{
    if (nonPremultiplied)
        result->SetProperty(VxPropertyNonPremultiplied, true);
    result->SetProperty(VxPropertyYuvColorMatrix, yuvColorMatrixOf(frame));
    if (VxIsBt2020Primaries(frame.color_primaries))
        result->SetProperty(VxPropertyColorPrimaries, 1);
    // The YUVJ formats mean full range by themselves, so they count even when color_range is not
    // set.
    const bool fullRange = frame.color_range == AVCOL_RANGE_JPEG || frame.format == AV_PIX_FMT_YUVJ420P
        || frame.format == AV_PIX_FMT_YUVJ422P || frame.format == AV_PIX_FMT_YUVJ444P;
    if (fullRange)
        result->SetProperty(VxPropertyFullRangeYuv, true);
    // 0 means no HDR transfer: such a frame gets neither the transfer nor the HDR properties, even
    // if it carries mastering side data.
    const int transfer = VxHdrTransferFromAV(frame.color_trc);
    if (transfer == 0)
        return;
    result->SetProperty(VxPropertyColorTransfer, transfer);
    setHdrProperties(frame, result);
}

} // namespace

VxResult VxCreateVideoFrameFromAVFrame(const AVFrame* frame, int rotation, bool nonPremultiplied,
    bool convertHighBitDepth, int fieldMode, IVxVideoFrame** out)
{
    if (!frame || !out)
        return VxResultNullPointer;
    *out = nullptr;
    const int format = VxPixelFormatFromAV(frame->format);
    // A missing SDK code alone is no error, since convertToHostFrame handles those formats; only a
    // frame with no pixel format at all is refused here.
    if (format == VxPixelFormatNone && frame->format == AV_PIX_FMT_NONE) {
        CVxMessageLogger().error("Pixel format(%d) of AVFrame is not supported!", frame->format);
        return VxResultInvalidArgument;
    }
    if (frame->width < 1 || frame->height < 1) {
        CVxMessageLogger().error("Invalid AVFrame size!");
        return VxResultInvalidArgument;
    }
    const SFrameGeometry geometry { frame->width, frame->height, pixelAspectRatioOf(*frame), rotation };
    const bool highBitDepth
        = format == VxPixelFormatYUV420P10LE || format == VxPixelFormatYUV422P10LE || format == VxPixelFormatP010LE;
    CVxComPtr<IVxVideoFrame> result;
    IVxVideoFrame* made = nullptr;
    // A YUV420P10LE frame is reduced to 8 bits when convertHighBitDepth is set; otherwise its
    // clone is wrapped and keeps the 10 bits.
    const VxResult created = format == VxPixelFormatNone || (highBitDepth && convertHighBitDepth)
        ? convertToHostFrame(*frame, geometry, &made)
        : wrapClone(*frame, format, geometry, &made);
    if (created < 0)
        return created;
    result.reset(made);
    // Modes up to 1 keep both fields, 2 takes the top field and anything higher the bottom one.
    // Progressive frames stay whole in every mode.
    if (frame->interlaced_frame && fieldMode > 1) {
        if (const VxResult extracted = extractField(geometry, fieldMode == 2, &result); extracted < 0)
            return extracted;
    }
    setColorProperties(*frame, nonPremultiplied, result.get());
    // The smart pointer gives up its reference on return, so the caller needs one of its own.
    result->AddRef();
    *out = result.get();
    return VxResultSuccess;
}
