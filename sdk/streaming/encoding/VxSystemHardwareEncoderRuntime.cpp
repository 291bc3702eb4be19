#include "IVxHardwareEncoderRuntime_p.h"

#include "CQelOglContext.h"
#include "QelIdentifyGPU.h"

namespace {

class CVxSystemHardwareEncoderRuntime : public IVxHardwareEncoderRuntime {
public:
    bool currentGpuVendor(std::int32_t* vendor) override
    {
        const CQelContext* context = CQelContext::GetCurrent();
        if (!context)
            return false;
        *vendor = QelVendorUnknown;
        // The OpenGL back end is the only one; its vendor text names the GPU's maker.
        if (context->GetDeviceType() == QelDeviceOpenGL) {
            const auto* gl = static_cast<const CQelOglContext*>(context);
            *vendor = QelIdentifyGPU(gl->GetVendor().constData(), gl->GetRenderer().constData()).vendorId;
        }
        return true;
    }
    const AVCodec* findEncoder(const char* name) override { return avcodec_find_encoder_by_name(name); }
    int openEncoder(const char*, AVCodecContext* context, AVDictionary** options) override
    {
        return avcodec_open2(context, context->codec, options);
    }
};

} // namespace

std::shared_ptr<IVxHardwareEncoderRuntime> VxSystemHardwareEncoderRuntime()
{
    static const std::shared_ptr<IVxHardwareEncoderRuntime> runtime
        = std::make_shared<CVxSystemHardwareEncoderRuntime>();
    return runtime;
}
