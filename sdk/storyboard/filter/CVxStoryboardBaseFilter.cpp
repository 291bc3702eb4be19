/*
 * Supplies the default behaviour that concrete filters override, and the helpers they use to drive
 * the owner's sub-effects. ApplyParams is the path from an element's values to a wrapped effect's
 * settings, by way of the virtual FillSettings. Sub-effect lookups go through the owner, so they
 * find nothing until SetOwner has been called.
 */
#include "CVxStoryboardBaseFilter.h"

// The definition is kept as a bare pointer and has to outlive the filter. With a null resource
// manager the frame allocator stays null too, so subclasses have to allow for that.
CVxStoryboardBaseFilter::CVxStoryboardBaseFilter(
    const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
    : m_definition(definition)
    , m_resourceManager(VxComRetain(resourceManager))
{
    if (!resourceManager)
        return;
    IVxVideoFrameAllocator* allocator = nullptr;
    resourceManager->GetGpuFrameAllocator(&allocator);
    m_frameAllocator.reset(allocator);
}

CVxStoryboardBaseFilter::~CVxStoryboardBaseFilter() = default;

CVxString CVxStoryboardBaseFilter::ResolveResource(const CVxString& name) const
{
    return VxResolveStoryboardResource(m_resourceFolder, name);
}

bool CVxStoryboardBaseFilter::InitResources()
{
    return true;
}

void CVxStoryboardBaseFilter::ReleaseResources() { }

void CVxStoryboardBaseFilter::PrepareResources() { }

bool CVxStoryboardBaseFilter::IsIdentity(
    CVxStoryboardEffectInstanceContext*, const SVxStoryboardFilterRenderInfo*, IVxVideoFrame*)
{
    return false;
}

bool CVxStoryboardBaseFilter::CalcOutputGeometry(CVxStoryboardEffectInstanceContext*,
    const SVxStoryboardFilterRenderInfo* info, SVxImagePosition* position, SVxRational* aspect, SVxRational* proxyScale)
{
    *position = info->inputPosition;
    *aspect = info->inputAspect;
    *proxyScale = info->inputProxyScale;
    return true;
}

void CVxStoryboardBaseFilter::ReleaseCachedResources() { }

void CVxStoryboardBaseFilter::FillSettings(
    CVxStoryboardEffectInstanceContext*, const SVxStoryboardFilterRenderInfo*, IVxEffectSettings*)
{
}

CVxComPtr<IVxVideoEffect> CVxStoryboardBaseFilter::GetSubEffect(const char* name) const
{
    if (!m_owner)
        return nullptr;
    IVxVideoEffect* effect = nullptr;
    m_owner->GetSubEffect(CVxByteArray(name), &effect);
    return CVxComPtr<IVxVideoEffect>(effect);
}

void CVxStoryboardBaseFilter::ApplyParams(
    CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info, IVxEffectSettings* settings)
{
    if (!ctx || !info || !settings)
        return;
    // Set before FillSettings, so an override can still replace the gain.
    settings->SetSdrToHdrRgbGain(info->hdrGain);
    FillSettings(ctx, info, settings);
}

float CVxStoryboardBaseFilter::ScaleLength(float value, const SVxStoryboardFilterRenderInfo* info)
{
    // Dividing by the proxy scale means multiplying by den / num: length 10 at 2 pixels per unit
    // and proxy 1/2 gives 40. The numerator must not be zero.
    return value * info->pixelsPerUnit * float(info->inputProxyScale.den) / float(info->inputProxyScale.num);
}

bool CVxStoryboardBaseFilter::RequiresSamePosition() const
{
    return ownEffectDemands(VxVideoEffectMatchPosition);
}

bool CVxStoryboardBaseFilter::RequiresSameAspect() const
{
    return ownEffectDemands(VxVideoEffectMatchAspectRatio);
}

bool CVxStoryboardBaseFilter::ownEffectDemands(std::uint32_t flag) const
{
    // The temporary byte array lives until the end of this statement, so the pointer from
    // constData() must not be stored for later use.
    const CVxComPtr<IVxVideoEffect> effect = GetSubEffect(m_definition->name().toLatin1().constData());
    if (!effect)
        return true;
    SVxEffectInfo info;
    effect->GetEffectInfo(&info);
    return (info.flags & flag) != 0;
}
