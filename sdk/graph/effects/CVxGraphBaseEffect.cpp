/*
 * Runs a built-in effect on behalf of a graph node. The effect is looked up through the owner by
 * the template's name, so SetOwnerEffect has to come first. Each preparation then creates new
 * settings, writes the frame's gain and the subclass's values into them, and adds the node's
 * effect context. The pass-through test and resource preparation use Prepare, which follows the
 * effect's flags; both render calls use PrepareRender, which makes settings and context regardless
 * of them. No node's values stay in the object between calls.
 */
#include "CVxGraphBaseEffect.h"

#include "CVxGraphEffectInstanceContext.h"
#include "CVxGraphParamTemplate.h"
#include "IVxDetectionDataConsumer.h"
#include "IVxEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "VxGraphEffectNames.h"
#include "VxRenderVideoEffect.h"

namespace {

CVxComPtr<IVxEffectSettings> graphBaseCreateSettings(IVxVideoEffect* effect)
{
    // The outcome is judged by the pointer, not by the call's return value: if it stays null, the
    // callers see an empty settings pointer.
    IVxEffectSettings* settings = nullptr;
    effect->CreateEffectSettings(&settings);
    return CVxComPtr<IVxEffectSettings>(settings);
}

// The wrapped segmentation effect reads the detector's results from its context.
void graphBaseHandOverSegmentation(IVxEffectContext* context, IUnknown* source)
{
    // A context without this interface leaves the pointer null and the hand-over is skipped. A
    // successful QueryInterface adds a reference, which the Release below gives back.
    IVxDetectionDataConsumer* consumer = nullptr;
    context->QueryInterface(IID_IVxSegmentationDetectionData, reinterpret_cast<void**>(&consumer));
    if (!consumer)
        return;
    consumer->SetDetectionData(source);
    consumer->Release();
}

} // namespace

CVxGraphBaseEffect::CVxGraphBaseEffect(
    const CVxGraphParamTemplate* graphTemplate, IVxVideoEffectResourceManager* hostObject)
    : m_template(graphTemplate)
    , m_hostObject(VxComRetain(hostObject))
{
}

CVxGraphBaseEffect::~CVxGraphBaseEffect() = default;

CVxComPtr<IVxVideoEffect> CVxGraphBaseEffect::GetSubEffect() const
{
    // The owner is set after construction, so until then there is no sub-effect and everything
    // built on this lookup fails or does nothing.
    if (!m_owner || !m_template)
        return nullptr;
    const CVxByteArray name = GetGraphEffectBuiltinName(m_template->name());
    if (name.isEmpty())
        return nullptr;
    IVxVideoEffect* effect = nullptr;
    m_owner->GetSubEffect(name, &effect);
    return CVxComPtr<IVxVideoEffect>(effect);
}

bool CVxGraphBaseEffect::GetSubEffectInfo(SVxEffectInfo* out) const
{
    const CVxComPtr<IVxVideoEffect> effect = GetSubEffect();
    return effect && out && effect->GetEffectInfo(out) == VxResultSuccess;
}

void CVxGraphBaseEffect::ApplyParams(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    // Written before the node's values, so a subclass that sets the gain itself has the last word.
    settings->SetSdrToHdrRgbGain(info.floatFactor);
    ApplyParamValues(context, info, settings);
}

// Without an override the gain is the only value set here.
void CVxGraphBaseEffect::ApplyParamValues(
    CVxGraphEffectInstanceContext*, const SVxGraphNodeRenderInfo&, IVxEffectSettings*)
{
}

bool CVxGraphBaseEffect::UsesTargetGeometry() const
{
    return false;
}

bool CVxGraphBaseEffect::Prepare(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, SPrepared* out)
{
    out->effect = GetSubEffect();
    if (!out->effect || !context)
        return false;
    SVxEffectInfo effectInfo;
    out->effect->GetEffectInfo(&effectInfo);
    // Missing settings are a failure only for an effect whose flags ask for them. For the others
    // settings stay null and the result is still true; the same holds for the context below.
    if (effectInfo.flags & VxVideoEffectNeedsSettings) {
        out->settings = graphBaseCreateSettings(out->effect.get());
        if (!out->settings)
            return false;
        ApplyParams(context, info, out->settings.get());
    }
    if (effectInfo.flags & VxVideoEffectUsesContext)
        out->context = VxComRetain(context->effectContext());
    return true;
}

// Also false when the preparation fails, so false does not prove that the effect would change the
// picture.
bool CVxGraphBaseEffect::IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count,
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info)
{
    SPrepared prepared;
    if (!Prepare(context, info, &prepared))
        return false;
    // Needed for the call only; the pass index it may receive is not used here.
    std::uint32_t passIndex = 0;
    return prepared.effect->IsPassThrough(
        inputs, count, prepared.settings.get(), prepared.context.get(), 0, &passIndex);
}

void CVxGraphBaseEffect::PrepareResources(CVxGraphEffectInstanceContext* context,
    IVxEffectSettings* rendererSettings, const SVxGraphNodeRenderInfo& info)
{
    SPrepared prepared;
    // A failed preparation is skipped without notice, as there is no result to report it through.
    if (Prepare(context, info, &prepared))
        prepared.effect->InitEffectContext(
            prepared.context.get(), prepared.settings.get(), rendererSettings, false);
}

bool CVxGraphBaseEffect::PrepareRender(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, SPrepared* out)
{
    out->effect = GetSubEffect();
    if (!out->effect)
        return false;
    out->settings = graphBaseCreateSettings(out->effect.get());
    // Unlike in Prepare, null settings do not stop the render; the effect is then dispatched
    // without them.
    if (out->settings)
        ApplyParams(context, info, out->settings.get());
    // Render and RenderToFrame reject a null context before coming here, because this line
    // dereferences it.
    out->context = VxComRetain(context->effectContext());
    SVxEffectInfo effectInfo;
    out->effect->GetEffectInfo(&effectInfo);
    // Chosen by the built-in's own name, not the template's. It happens before the dispatch, so
    // that the results are in the context when the effect runs.
    if (out->context && effectInfo.name == "segmentation")
        graphBaseHandOverSegmentation(out->context.get(), info.segmentationSource.get());
    return true;
}

bool CVxGraphBaseEffect::Render(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame** out,
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo* info)
{
    // Null inputs are accepted when count is 0, for a render without input frames.
    if ((count && !inputs) || !context || !info || !out)
        return false;
    SPrepared prepared;
    if (!PrepareRender(context, *info, &prepared))
        return false;
    // The geometry flag is added to the node's own flags, never replacing them; the compositors
    // ask for it through UsesTargetGeometry.
    const std::uint32_t dispatchFlags
        = std::uint32_t(info->renderFlags) | (UsesTargetGeometry() ? VxDispatchKeepDefaultGeometry : 0u);
    RenderVideoEffect(prepared.effect.get(), inputs, count, prepared.settings.get(), prepared.context.get(), 0,
        info->targetDescription, dispatchFlags, out);
    return true;
}

bool CVxGraphBaseEffect::RenderToFrame(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo* info)
{
    if ((count && !inputs) || !context || !info || !output)
        return false;
    SPrepared prepared;
    if (!PrepareRender(context, *info, &prepared))
        return false;
    RenderVideoEffectToFrame(prepared.effect.get(), inputs, count, prepared.settings.get(), prepared.context.get(), 0,
        info->targetDescription, output);
    return true;
}

void CVxGraphBaseEffect::ReleaseCachedResources()
{
    // Looked up again rather than kept, so without a sub-effect there is nothing to release and
    // the call does nothing.
    if (const CVxComPtr<IVxVideoEffect> effect = GetSubEffect())
        effect->ReleaseCachedResources();
}
