/*
 * Each override fills an SCall through prepare() and forwards the frames or geometry to the
 * wrapped effect with it. The SCall is local to the call, so settings and references do not carry
 * over from one call to the next. Two bit masks fixed at construction steer this: m_contextUse
 * decides which calls pass the effect context on, and m_behaviour can answer before anything is
 * prepared.
 */
#include "CVxStoryboardWrappedEffectFilter.h"

#include "CVxStoryboardEffectInstanceContext.h"

CVxStoryboardWrappedEffectFilter::CVxStoryboardWrappedEffectFilter(const CVxStoryboardEffectDef* definition,
    IVxVideoEffectResourceManager* resourceManager, const char* effectName, unsigned contextUse, unsigned behaviour)
    : CVxStoryboardBaseFilter(definition, resourceManager)
    , m_effectName(effectName)
    , m_contextUse(contextUse)
    , m_behaviour(behaviour)
{
}

// On false, call may be half filled, with an effect but no settings, so callers return without
// using it. The use argument is the single context bit that stands for the calling method.
bool CVxStoryboardWrappedEffectFilter::prepare(
    CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info, unsigned use, SCall& call)
{
    call.effect = GetSubEffect(m_effectName.constData());
    if (!call.effect)
        return false;
    IVxEffectSettings* settings = nullptr;
    call.effect->CreateEffectSettings(&settings);
    call.settings.reset(settings);
    if (!call.settings)
        return false;
    ApplyParams(ctx, info, call.settings.get());
    // With a mask of 3, the identity test (1) and the render (2) get the context, while the
    // geometry call gets null because 3 & 4 is 0.
    if (m_contextUse & use)
        call.context = ctx->GetEffectContext();
    return true;
}

bool CVxStoryboardWrappedEffectFilter::IsIdentity(
    CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* input)
{
    if (m_behaviour & NeverIdentity)
        return false;
    SCall call;
    if (!prepare(ctx, info, IdentityWithContext, call))
        return !(m_behaviour & NotIdentityWithoutEffect);
    // IsPassThrough needs somewhere to write an index. With a single input only its yes or no
    // matters, so the index is dropped.
    std::uint32_t passIndex = 0;
    return call.effect->IsPassThrough(&input, 1, call.settings.get(), call.context.get(), 0, &passIndex);
}

bool CVxStoryboardWrappedEffectFilter::Render(CVxStoryboardEffectInstanceContext* ctx, IVxVideoFrame* input,
    const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* output)
{
    SCall call;
    if (!prepare(ctx, info, RenderWithContext, call))
        return false;
    // A negative status is a failure; zero and positive codes count as success.
    return call.effect->Render(&input, 1, output, call.settings.get(), call.context.get(), 0) >= 0;
}

bool CVxStoryboardWrappedEffectFilter::CalcOutputGeometry(CVxStoryboardEffectInstanceContext* ctx,
    const SVxStoryboardFilterRenderInfo* info, SVxImagePosition* position, SVxRational* aspect, SVxRational* proxyScale)
{
    if (m_behaviour & KeepsInputGeometry)
        return CVxStoryboardBaseFilter::CalcOutputGeometry(ctx, info, position, aspect, proxyScale);
    SCall call;
    // On this failure position, aspect and proxyScale have not been written, so the caller must
    // check the result before reading them.
    if (!prepare(ctx, info, GeometryWithContext, call))
        return false;
    SVxInputGeometry input;
    input.imagePosition = info->inputPosition;
    input.pixelAspectRatio = info->inputAspect;
    input.proxyScale = info->inputProxyScale;
    input.displayRect = info->inputImageRect;
    // The fallback describes the input itself, so the effect is given the unchanged size, aspect
    // and proxy scale as its default answer.
    SVxDefaultGeometry fallback;
    fallback.width = std::int32_t(info->inputPosition.width);
    fallback.height = std::int32_t(info->inputPosition.height);
    fallback.pixelAspectRatio = info->inputAspect;
    fallback.proxyScale = info->inputProxyScale;
    return call.effect->QueryOutputGeometry(
               { input }, call.settings.get(), call.context.get(), 0, &fallback, position, aspect, proxyScale)
        >= 0;
}
