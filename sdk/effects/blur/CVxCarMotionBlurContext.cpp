/*
 * Keeps the rolling history of "car motion blur" by copying a pushed frame into a texture that
 * belongs to the history.
 */
#include "CVxCarMotionBlurContext_p.h"

#include "CQelContext.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxPixelFormat.h"
#include "VxVideoEffectHelpers.h"

void CVxCarMotionBlurContext::PushFrame(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager)
{
    // Without a current GPU context or a source texture the history stays as it was.
    CQelContext* context = CQelContext::GetCurrent();
    CQelTexture* texture = frame ? frame->GetTexture() : nullptr;
    if (!context || !texture)
        return;
    const SQelSize size = texture->GetSize();
    if (!m_history.empty()) {
        // Looking at the newest copy is enough, because a change of size empties the whole list.
        const SQelSize held = m_history.front()->GetTexture()->GetSize();
        if (held.width != size.width || held.height != size.height)
            m_history.clear();
    }
    // Leaves seven at most, so that the new copy makes eight. The oldest is gone even if the
    // texture below cannot be made.
    while (m_history.size() >= kHistoryLength)
        m_history.pop_back();
    // The history needs its own texture: RenderBlur lets go of its scaled frame as soon as this
    // call returns.
    const CVxRefPtr<CQelTexture> copyTexture(
        context->CreateTexture(texture->GetFormat(), size, 1, QelTextureRenderTarget));
    if (!copyTexture)
        return;
    SVxRational aspect { 1, 1 };
    frame->GetPixelAspectRatio(&aspect);
    const int format = IsHalfFloatGpuFrame(frame) ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
    CVxComPtr<IVxVideoFrame> copy(
        new CVxQelTextureVideoFrameWrapper(copyTexture.get(), format, VxFramePosition(frame), aspect, { 1, 1 }, 0));
    CopyGpuVideoFrame(frame, copy.get(), manager);
    m_history.push_front(std::move(copy));
}
