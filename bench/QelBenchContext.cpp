/*
 * Makes one OpenGL context on the first call and returns the same pointer afterwards. A failure at
 * any checked step leaves it null, and as the holder is static, later calls do not try again.
 */
#include "QelBenchContext.h"

#include "CVxOpenGLContext.h"

#include <memory>

namespace {

// Detached before it goes, as every context must be.
struct SBenchContext {
    SBenchContext()
    {
        auto glContext = std::make_unique<CVxOpenGLContext>(1);
        if (!glContext->create(false, 0))
            return;
        SQelOglContextInitParams params;
        params.device.reset(CQelDevice::Create(QelDeviceOpenGL));
        params.glContext = glContext.release();
        context.reset(static_cast<CQelOglContext*>(CQelContext::Create(&params, 0)));
        // A context that cannot be made current is dropped, so callers test only for null.
        if (context && !context->MakeCurrent())
            context.reset();
    }
    ~SBenchContext()
    {
        if (context)
            context->DoneCurrent();
    }

    std::unique_ptr<CQelOglContext> context;
};

} // namespace

CQelOglContext* QelBenchContext()
{
    static SBenchContext bench;
    return bench.context.get();
}
