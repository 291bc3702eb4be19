#include "SVxEngineGpuSetup_p.h"

#include "CVxMessageLogger.h"
#include "CVxOpenGLContext.h"

#include <EGL/egl.h>
#include <QOpenGLContext>
#include <QVariant>
#include <QtPlatformHeaders/QEGLNativeContext>

namespace {

// Qt's global share context, when the application has one over EGL, so that the frames the engine
// renders reach Qt's windows.
bool qtShareContext(SVxNativeOpenGLContext* native)
{
    QOpenGLContext* share = QOpenGLContext::globalShareContext();
    if (!share)
        return false;
    const QVariant handle = share->nativeHandle();
    if (!handle.canConvert<QEGLNativeContext>())
        return false;
    const QEGLNativeContext egl = handle.value<QEGLNativeContext>();
    native->display = egl.display();
    native->context = egl.context();
    return native->context != nullptr;
}

} // namespace

bool SVxEngineGpuSetup::createDeviceAndContexts()
{
    if (!device) {
        device.reset(CQelDevice::Create(QelDeviceOpenGL));
        if (!device) {
            CVxMessageLogger().error("Streaming engine: failed to create QELA device!");
            return false;
        }
    }
    if (device->GetDeviceType() != QelDeviceOpenGL)
        return false;
    videoSource = makeParams(nullptr, "Failed to create OpenGL context for video source!");
    if (!videoSource)
        return false;
    videoProcessor = makeParams(videoSource->glContext, "Failed to create OpenGL context for video processor!");
    if (!videoProcessor)
        return false;
    fileWriter = makeParams(videoSource->glContext, "Failed to create OpenGL context for file writer!");
    return fileWriter != nullptr;
}

std::unique_ptr<SQelOglContextInitParams> SVxEngineGpuSetup::makeParams(
    CVxOpenGLContext* shareWith, const char* failure) const
{
    auto context = std::make_unique<CVxOpenGLContext>(1);
    SVxNativeOpenGLContext native;
    if (shareWith)
        context->setShareContext(shareWith);
    else if (qtShareContext(&native))
        context->setNativeShareContext(native);
    if (!context->create(false, 0)) {
        CVxMessageLogger().error("%s", failure);
        return nullptr;
    }
    auto params = std::make_unique<SQelOglContextInitParams>();
    params->device = device;
    params->glContext = context.release();
    return params;
}

SVxEngineGpuInfo SVxEngineGpuSetup::queryDeviceInfo() const
{
    SVxEngineGpuInfo info;
    // The context stays the video source's: the probe only borrows it.
    videoSource->borrow = true;
    std::unique_ptr<CQelContext> context(CQelContext::Create(videoSource.get(), 0));
    if (context && context->MakeCurrent()) {
        info.identification = CQelContext::GetGLRendererString();
        info.sizeLimit = context->GetLimit(QelLimitMaxTextureSize);
        info.capability = context->IsFeatureSupported(3);
        context->DoneCurrent();
    }
    context.reset();
    videoSource->borrow = false;
    return info;
}
