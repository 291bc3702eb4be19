#include "CVxSlowMotionBlender_p.h"

#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "SVxFrameGeometry.h"
#include "VxBuiltinEffects.h"
#include "VxPixelFormat.h"

namespace {

constexpr std::int32_t kBlendProgressParam = 100;

} // namespace

CVxSlowMotionBlender::CVxSlowMotionBlender(IVxVideoEffectResourceManager* manager)
    : m_manager(manager)
{
}

bool CVxSlowMotionBlender::ensureFade()
{
    if (m_fade)
        return true;
    IVxVideoEffect* made = nullptr;
    if (CreateBuiltinVideoEffect("video fade", m_manager, 0, &made) != VxResultSuccess || !made) {
        CVxMessageLogger().error("Failed to create video fade effect for slow motion!");
        return false;
    }
    m_fade.reset(made);
    return true;
}

CVxComPtr<IVxVideoFrame> CVxSlowMotionBlender::blend(IVxVideoFrame* previous, std::int64_t previousTime,
    IVxVideoFrame* current, std::int64_t currentTime, std::int64_t time)
{
    if (!previous || !current || previous->GetMemoryLocation() != VxMemoryLocationGpu
        || current->GetMemoryLocation() != VxMemoryLocationGpu || currentTime <= previousTime || !ensureFade())
        return nullptr;
    IVxEffectSettings* madeSettings = nullptr;
    if (m_fade->CreateEffectSettings(&madeSettings) != VxResultSuccess || !madeSettings)
        return nullptr;
    const CVxComPtr<IVxEffectSettings> settings(madeSettings);
    settings->SetFloatParam(
        kBlendProgressParam, float(double(time - previousTime) / double(currentTime - previousTime)));
    const int pixelFormat = current->GetPixelFormat() == VxPixelFormatTextureRGBA16F ? VxPixelFormatTextureRGBA16F
                                                                                     : VxPixelFormatTextureRGBA8;
    CVxComPtr<IVxVideoFrame> blended;
    if (VxAllocateGpuFrame(m_manager, pixelFormat, VxFrameGeometryOf(current), &blended) != VxResultSuccess)
        return nullptr;
    IVxVideoFrame* const inputs[] = { previous, current };
    if (m_fade->Render(inputs, 2, blended.get(), settings.get(), nullptr, 0) != VxResultSuccess) {
        CVxMessageLogger().error("Failed to blend slow motion video frames!");
        return nullptr;
    }
    blended->SetStreamTime(time);
    return blended;
}
