#include "CVxFFMpegVideoEncoderQSV_p.h"

#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"

extern "C" {
#include <libavutil/hwcontext.h>
#include <libavutil/hwcontext_qsv.h>
}

namespace {

constexpr int kFastestTargetUsage = 7;
constexpr int kSurfacePoolSize = 8;

CVxAVBufferRefPtr qsvFrames(const AVCodecContext* context)
{
    const CVxMessageLogger log;
    AVBufferRef* made = nullptr;
    const int created = av_hwdevice_ctx_create(&made, AV_HWDEVICE_TYPE_QSV, "hw", nullptr, 0);
    const CVxAVBufferRefPtr device(made);
    if (created < 0 || !device) {
        log.error() << "av_hwdevice_ctx_create() failed for QSV! error string=" << VxAVErrorText(created);
        return nullptr;
    }
    CVxAVBufferRefPtr frames(av_hwframe_ctx_alloc(device.get()));
    if (!frames)
        return nullptr;
    auto* framesContext = reinterpret_cast<AVHWFramesContext*>(frames->data);
    framesContext->format = AV_PIX_FMT_QSV;
    framesContext->sw_format = AV_PIX_FMT_NV12;
    framesContext->width = context->width;
    framesContext->height = context->height;
    framesContext->initial_pool_size = kSurfacePoolSize;
    static_cast<AVQSVFramesContext*>(framesContext->hwctx)->frame_type = MFX_MEMTYPE_VIDEO_MEMORY_DECODER_TARGET;
    const int initialised = av_hwframe_ctx_init(frames.get());
    if (initialised < 0) {
        log.error() << "av_hwframe_ctx_init() failed for QSV! error string=" << VxAVErrorText(initialised);
        return nullptr;
    }
    return frames;
}

// The first step of the Media SDK conversion into the frames: the Direct3D 9 device manager of
// FFmpeg's session. Sessions here carry a VA display instead, and the surfaces, their OpenGL
// interop and the conversion exist only over Direct3D 9, so the set-up ends here.
void checkD3D9DeviceManager(AVBufferRef* frames)
{
    const auto* framesContext = reinterpret_cast<const AVHWFramesContext*>(frames->data);
    const auto* device = static_cast<const AVQSVDeviceContext*>(framesContext->device_ctx->hwctx);
    mfxHDL manager = nullptr;
    if (MFXVideoCORE_GetHandle(device->session, MFX_HANDLE_D3D9_DEVICE_MANAGER, &manager) != MFX_ERR_NONE || !manager)
        CVxMessageLogger().error("MFXVideoCORE_GetHandle() failed to get d3d9 device manager!");
}

} // namespace

CVxFFMpegVideoEncoderQSV::CVxFFMpegVideoEncoderQSV(
    CVxFFMpegFileWriter* writer, std::shared_ptr<IVxHardwareEncoderRuntime> runtime)
    : CVxFFMpegHardwareVideoEncoder(VxVideoEncoderQuickSync, writer, std::move(runtime), "h264_qsv", "hevc_qsv")
{
}

std::unique_ptr<CVxFFMpegVideoEncoder> CVxFFMpegVideoEncoderQSV::CreateEncoder() const
{
    return std::make_unique<CVxFFMpegVideoEncoderQSV>(writer(), runtime());
}

bool CVxFFMpegVideoEncoderQSV::IsAvailable()
{
    return H264EncoderOpens();
}

bool CVxFFMpegVideoEncoderQSV::OpenEncoder(AVFormatContext*, AVCodecContext* context, const SVxVideoResolution&,
    const AVRational& frameRate, bool gpuInput, std::int32_t)
{
    SetHardwareRateControl(context, frameRate);
    context->compression_level = kFastestTargetUsage;
    if (gpuInput) {
        // Frames are read back whatever the set-up finds; the frames made for it go again.
        const CVxAVBufferRefPtr frames = qsvFrames(context);
        if (frames)
            checkD3D9DeviceManager(frames.get());
    }
    SetColorDescription(context);
    return OpenLogged(context, nullptr, "QSV");
}
