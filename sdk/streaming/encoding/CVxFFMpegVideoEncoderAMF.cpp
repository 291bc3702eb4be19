#include "CVxFFMpegVideoEncoderAMF_p.h"

#include "CVxMessageLogger.h"

extern "C" {
#include <libavutil/hwcontext.h>
}

namespace {

// The first step of the Direct3D 11 frames set-up. Its device record, the interop texture and the
// video processor exist only where FFmpeg has the D3D11VA device type; without it the encoder reads
// frames back.
void checkD3D11Device()
{
    AVBufferRef* device = av_hwdevice_ctx_alloc(AV_HWDEVICE_TYPE_D3D11VA);
    if (!device) {
        CVxMessageLogger().error("av_hwdevice_ctx_alloc() failed.");
        return;
    }
    av_buffer_unref(&device);
}

} // namespace

CVxFFMpegVideoEncoderAMF::CVxFFMpegVideoEncoderAMF(
    CVxFFMpegFileWriter* writer, std::shared_ptr<IVxHardwareEncoderRuntime> runtime)
    : CVxFFMpegHardwareVideoEncoder(VxVideoEncoderAmf, writer, std::move(runtime), "h264_amf", "hevc_amf")
{
}

std::unique_ptr<CVxFFMpegVideoEncoder> CVxFFMpegVideoEncoderAMF::CreateEncoder() const
{
    return std::make_unique<CVxFFMpegVideoEncoderAMF>(writer(), runtime());
}

bool CVxFFMpegVideoEncoderAMF::IsAvailable()
{
    return H264EncoderOpens();
}

bool CVxFFMpegVideoEncoderAMF::OpenEncoder(AVFormatContext*, AVCodecContext* context, const SVxVideoResolution&,
    const AVRational& frameRate, bool gpuInput, std::int32_t)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "quality", "speed", 0);
    av_dict_set(&options, "me_half_pel", "0", 0);
    av_dict_set(&options, "me_quarter_pel", "0", 0);
    SetHardwareRateControl(context, frameRate);
    if (gpuInput)
        checkD3D11Device();
    SetColorDescription(context);
    return OpenLogged(context, &options, "AMF");
}
