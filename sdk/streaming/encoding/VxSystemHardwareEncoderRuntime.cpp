#include "IVxHardwareEncoderRuntime_p.h"

#include "CQelOglContext.h"
#include "CVxOpenGLContext.h"
#include "CVxOpenGLFunctions.h"
#include "QelIdentifyGPU.h"

namespace {

const char* glText(CVxOpenGLFunctions& gl, GLenum name)
{
    const GLubyte* text = gl.table() ? gl->glGetString(name) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

// A thread without a rendering context of the engine (the settings asking before any export)
// learns the GPU through an OpenGL context made for the question.
bool probedGpuVendor(std::int32_t* vendor)
{
    CVxOpenGLContext context(1);
    if (!context.create(false, 0) || !context.makeCurrent())
        return false;
    CVxOpenGLFunctions gl(&context);
    *vendor = QelIdentifyGPU(glText(gl, GL_VENDOR), glText(gl, GL_RENDERER)).vendorId;
    context.doneCurrent();
    return true;
}

class CVxSystemHardwareEncoderRuntime : public IVxHardwareEncoderRuntime {
public:
    bool currentGpuVendor(std::int32_t* vendor) override
    {
        const CQelContext* context = CQelContext::GetCurrent();
        if (!context)
            return probedGpuVendor(vendor);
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
