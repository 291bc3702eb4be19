#include "CVxFFMpegVideoEncoderNVENC_p.h"

#include "CQelTexture.h"
#include "CVxMessageLogger.h"
#include "QelIdentifyGPU.h"
#include "VxAVErrorText_p.h"
#include "VxCopyGlTextureToCudaFrame_p.h"

extern "C" {
#include <libavutil/hwcontext.h>
#include <libavutil/hwcontext_cuda.h>
}

namespace {

constexpr int kDeviceNameSize = 80;

} // namespace

CVxFFMpegVideoEncoderNVENC::CVxFFMpegVideoEncoderNVENC(
    CVxFFMpegFileWriter* writer, std::shared_ptr<IVxHardwareEncoderRuntime> runtime)
    : CVxFFMpegHardwareVideoEncoder(VxVideoEncoderNvenc, writer, std::move(runtime), "h264_nvenc", "hevc_nvenc")
{
}

std::unique_ptr<CVxFFMpegVideoEncoder> CVxFFMpegVideoEncoderNVENC::CreateEncoder() const
{
    return std::make_unique<CVxFFMpegVideoEncoderNVENC>(writer(), runtime());
}

bool CVxFFMpegVideoEncoderNVENC::IsAvailable()
{
    std::int32_t vendor = QelVendorUnknown;
    if (!runtime()->currentGpuVendor(&vendor))
        return false;
    const CVxMessageLogger log;
    if (vendor != QelVendorNVIDIA) {
        log.info("Current GPU device isn't nvidia, gpuVendor = %d", int(vendor));
        return false;
    }
    if (!H264EncoderFound()) {
        log.info("Can't find h264_nvenc encoder in ffmpeg.");
        return false;
    }
    if (!H264EncoderOpens()) {
        log.info("Open h264_nvenc encoder failed!");
        return false;
    }
    return true;
}

bool CVxFFMpegVideoEncoderNVENC::OpenEncoder(AVFormatContext*, AVCodecContext* context, const SVxVideoResolution&,
    const AVRational& frameRate, bool gpuInput, std::int32_t)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "preset", "fast", 0);
    SetHardwareRateControl(context, frameRate);
    if (gpuInput) {
        const AVPixelFormat hostFormat = context->pix_fmt;
        if (setUpGpuInput(context)) {
            CVxMessageLogger().info("Using GPU input frame for encoder.");
        } else {
            m_libraries.unload();
            av_buffer_unref(&context->hw_frames_ctx);
            context->pix_fmt = hostFormat;
        }
    }
    SetColorDescription(context);
    return OpenLogged(context, &options, "NVENC");
}

bool CVxFFMpegVideoEncoderNVENC::setUpGpuInput(AVCodecContext* context)
{
    if (!m_libraries.load())
        return false;
    const CVxMessageLogger log;
    if (m_libraries.cuda()->cuInit(0) != CUDA_SUCCESS) {
        log.error("cuInit() falied!");
        return false;
    }
    char deviceName[kDeviceNameSize] = {};
    if (!cudaDeviceName(deviceName, kDeviceNameSize)) {
        log.error("GetCUDADeviceName() failed.");
        return false;
    }
    return setUpCudaFrames(context, deviceName);
}

bool CVxFFMpegVideoEncoderNVENC::cudaDeviceName(char* name, int size) const
{
    const CudaFunctions& cuda = *m_libraries.cuda();
    const CVxMessageLogger log;
    int count = 0;
    if (cuda.cuDeviceGetCount(&count) != CUDA_SUCCESS || count < 1) {
        log.error("CUDA device no found for ffmpeg hardware writer.");
        return false;
    }
    CUdevice device = 0;
    if (cuda.cuDeviceGet(&device, 0) != CUDA_SUCCESS) {
        log.error("cuDeviceGet() falied!");
        return false;
    }
    if (cuda.cuDeviceGetName(name, size, device) != CUDA_SUCCESS) {
        log.error("cuDeviceGetName() falied!");
        return false;
    }
    return true;
}

bool CVxFFMpegVideoEncoderNVENC::setUpCudaFrames(AVCodecContext* context, const char* deviceName)
{
    const CVxMessageLogger log;
    AVBufferRef* made = nullptr;
    // FFmpeg reads the name as device number 0.
    const int created = av_hwdevice_ctx_create(&made, AV_HWDEVICE_TYPE_CUDA, deviceName, nullptr, 0);
    const CVxAVBufferRefPtr device(made);
    if (created < 0 || !device) {
        log.error() << "av_hwdevice_ctx_create() failed due to: " << VxAVErrorText(created);
        return false;
    }
    const auto* deviceContext = reinterpret_cast<const AVHWDeviceContext*>(device->data);
    m_cudaContext = static_cast<const AVCUDADeviceContext*>(deviceContext->hwctx)->cuda_ctx;
    if (!m_cudaContext) {
        log.error("Can't get cuda device from ffmpeg device context.");
        return false;
    }
    CVxAVBufferRefPtr frames(av_hwframe_ctx_alloc(device.get()));
    if (!frames) {
        log.error("av_hwframe_ctx_alloc() failed.");
        return false;
    }
    auto* framesContext = reinterpret_cast<AVHWFramesContext*>(frames->data);
    framesContext->format = AV_PIX_FMT_CUDA;
    framesContext->sw_format = AV_PIX_FMT_RGB0;
    framesContext->width = context->width;
    framesContext->height = context->height;
    const int initialised = av_hwframe_ctx_init(frames.get());
    if (initialised < 0) {
        log.error() << "av_hwframe_ctx_init() failed due to: " << VxAVErrorText(initialised);
        return false;
    }
    context->hw_frames_ctx = frames.release();
    context->pix_fmt = AV_PIX_FMT_CUDA;
    return true;
}

bool CVxFFMpegVideoEncoderNVENC::EncodeFrame(IVxVideoFrame* frame, std::int64_t streamTime)
{
    AVCodecContext* context = codecContext();
    if (context->pix_fmt != AV_PIX_FMT_CUDA)
        return CVxFFMpegHardwareVideoEncoder::EncodeFrame(frame, streamTime);
    const CVxAVFrame cudaFrame(av_frame_alloc());
    if (!cudaFrame)
        return false;
    const int got = av_hwframe_get_buffer(context->hw_frames_ctx, cudaFrame.get(), 0);
    if (got < 0) {
        CVxMessageLogger().error() << "av_hwframe_get_buffer() failed due to: " << VxAVErrorText(got);
        return false;
    }
    if (!copyIntoCudaFrame(frame, cudaFrame.get()))
        return false;
    cudaFrame->pts = frameCounter();
    return SendFrame(cudaFrame.get());
}

bool CVxFFMpegVideoEncoderNVENC::copyIntoCudaFrame(IVxVideoFrame* frame, AVFrame* cudaFrame)
{
    const CQelTexture* texture = frame->GetTexture();
    if (!texture)
        return false;
    const AVCodecContext* context = codecContext();
    return VxCopyGlTextureToCudaFrame(*m_libraries.cuda(), m_libraries.setMapFlags(), m_cudaContext,
        GLuint(texture->GetNativeHandle().handle), context->width, context->height,
        CUdeviceptr(reinterpret_cast<std::uintptr_t>(cudaFrame->data[0])), cudaFrame->linesize[0]);
}
