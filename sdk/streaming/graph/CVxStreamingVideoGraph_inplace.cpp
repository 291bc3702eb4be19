/*
 * Lets effects that follow one another draw over their own input frame, gathering the drawing in
 * one command buffer. TryJoinInPlaceGroup checks that the input's texture can be drawn to, creates
 * the group when there is none and gives the input back as the target. The group stays open across
 * joins until CommitInPlaceGroup commits the buffer and drops it, so the next join starts a new
 * one.
 */
#include "CVxStreamingVideoGraph.h"

#include "CQelContext.h"
#include "CQelTexture.h"
#include "CVxInPlaceVideoEffectRenderGroupInfo.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "SVxFrameGeometry.h"
#include "VxGraphEffectCalls_p.h"

namespace {

// The effect would draw a frame of another geometry, so it cannot draw over the input.
bool changesGeometry(IVxVideoEffect* effect, IVxVideoFrame* input, IVxEffectSettings* settings,
    IVxEffectContext* effectObject, const SVxVideoResolution& resolution)
{
    const SVxDefaultGeometry fallback = VxDefaultGeometryOf(resolution);
    SVxFrameGeometry output;
    // An effect that cannot report its output geometry counts as changing it, which keeps it out
    // of the group.
    if (effect->GetOutputGeometry(&input, 1, settings, effectObject, 0, &fallback, &output.position,
            &output.pixelAspectRatio, &output.proxyScale)
        < 0)
        return true;
    const SVxFrameGeometry current = VxFrameGeometryOf(input);
    const SVxImagePosition& p = output.position;
    const SVxImagePosition& q = current.position;
    return p.width != q.width || p.height != q.height || p.centerX != q.centerX || p.centerY != q.centerY
        || !VxRationalEquals(output.pixelAspectRatio, current.pixelAspectRatio)
        || !VxRationalEquals(output.proxyScale, current.proxyScale);
}

} // namespace

bool CVxStreamingVideoGraph::TryJoinInPlaceGroup(IVxVideoEffect* effect, IVxVideoFrame* input,
    IVxEffectSettings* settings, IVxEffectContext* effectObject, const SVxVideoResolution& resolution,
    IVxVideoFrame** target)
{
    CQelContext* context = CQelContext::GetCurrent();
    CQelTexture* texture = input ? input->GetTexture() : nullptr;
    if (!context || !texture || texture->GetContext() != context || !texture->HasUsage(QelTextureRenderTarget))
        return false;
    if (IsVariantSizeMode() && changesGeometry(effect, input, settings, effectObject, resolution))
        return false;
    if (!m_inPlaceGroup) {
        const CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
        if (!commands)
            return false;
        m_inPlaceGroup
            = CVxRefPtr<CVxInPlaceVideoEffectRenderGroupInfo>(new CVxInPlaceVideoEffectRenderGroupInfo(commands));
    }
    // True for the first join after a commit and false for those that follow, so the flag is read
    // here before it is set below.
    m_inPlaceGroup->SetFirstOfGroup(!m_inPlaceGroupOpen);
    m_inPlaceGroupOpen = true;
    if (settings)
        settings->SetRenderGroupInfo(m_inPlaceGroup.get());
    *target = input;
    // The target is the input pointer itself with no reference added, so the caller must keep the
    // input alive while it draws.
    return true;
}

void CVxStreamingVideoGraph::CommitInPlaceGroup()
{
    m_inPlaceGroupOpen = false;
    if (!m_inPlaceGroup)
        return;
    m_inPlaceGroup->CommandBuffer()->Commit();
    m_inPlaceGroup.reset();
}
