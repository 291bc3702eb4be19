/*
 * Holds the steps the texture uploads share: getting a copier, running it, and filling a
 * single-channel texture. Each reports failure as an empty pointer or false, so a caller has one
 * value to test.
 */
#include "VxTextureUploadSteps_p.h"

#include "CQelContext.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "QelTextureFormat.h"

CVxComPtr<IVxVideoEffect> VxTakeHostGpuCopier(IVxVideoEffectResourceManager* manager)
{
    IVxVideoEffect* made = nullptr;
    // Success without an object counts as having no copier.
    if (manager->GetHostGpuCopier(&made) < 0 || !made)
        return {};
    return CVxComPtr<IVxVideoEffect>(made);
}

bool VxRenderHostGpuCopier(IVxVideoEffect* copier, IVxVideoFrame* host, IVxVideoFrame* gpu)
{
    IVxVideoFrame* const inputs[] = { host };
    return copier->Render(inputs, 1, gpu, nullptr, nullptr, 0) >= 0;
}

CVxRefPtr<CQelTexture> VxUploadLuminanceTexture(
    CQelContext* context, const std::uint8_t* pixels, int bytesPerLine, SQelSize size, std::uint32_t usage)
{
    CVxRefPtr<CQelTexture> texture(context->CreateTexture(QelFormatLuminance8, size, 1, usage));
    if (!texture || !texture->IsValid())
        return {};
    // A failed upload drops the new texture, so the caller does not get one without its picture.
    if (!context->UploadTextureImage(
            texture.get(), pixels, bytesPerLine, 0, 0, std::uint32_t(size.width), std::uint32_t(size.height), 0, 0))
        return {};
    return texture;
}
