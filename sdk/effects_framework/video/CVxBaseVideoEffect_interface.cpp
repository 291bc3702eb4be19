// IVxVideoEffect as every effect answers it: the checks of the flag word, then the hooks.
#include "CVxBaseVideoEffect.h"

#include "CVxMessageLogger.h"
#include "IVxEffectDescriptor.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"

VxResult CVxBaseVideoEffect::CInterface::GetEffectDescriptor(IVxEffectDescriptor** out)
{
    return m_effect.m_binding.GetEffectDescriptor(out);
}

VxResult CVxBaseVideoEffect::CInterface::GetEffectInfo(SVxEffectInfo* out)
{
    return m_effect.m_binding.GetEffectInfo(out);
}

// An effect made without a manager still answers success, with null in *out. Otherwise the caller
// receives a reference of its own to release.
VxResult CVxBaseVideoEffect::CInterface::GetResourceManager(IVxVideoEffectResourceManager** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = m_effect.m_resourceManager.get();
    if (*out)
        (*out)->AddRef();
    return VxResultSuccess;
}

VxResult CVxBaseVideoEffect::CInterface::CreateEffectSettings(IVxEffectSettings** out)
{
    return m_effect.m_binding.CreateEffectSettings(out);
}

// Names the flag that marks effects with a context, the same one InitEffectContext tests, for the
// binding to work with.
VxResult CVxBaseVideoEffect::CInterface::CreateEffectContext(bool creationFlag, IVxEffectContext** out)
{
    return m_effect.m_binding.CreateEffectContext(VxVideoEffectUsesContext, creationFlag, out);
}

// Every refusal reads as false, so a caller that gets it has to render, and *passIndex is left
// unwritten by these checks. A missing context is not tested here, so the hook must be ready for a
// null one.
bool CVxBaseVideoEffect::CInterface::IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex)
{
    if (!passIndex || m_effect.CheckInputFrames(inputs, count) < 0)
        return false;
    if (m_effect.settingsMissing(settings)) {
        CVxMessageLogger().error("Effect settings object is missing! video effect=%s", m_effect.name().constData());
        return false;
    }
    return m_effect.IsPassThrough(inputs, count, settings, context, renderFlags, passIndex);
}

// The list is emptied first, so a refused index never leaves the caller with old contents.
void CVxBaseVideoEffect::CInterface::GetSupportedInputPixelFormats(
    std::uint32_t inputIndex, std::vector<std::int32_t>* out)
{
    if (!out)
        return;
    out->clear();
    // Widening keeps a huge index positive: 4294967295 stays itself, where a cast to 32 signed
    // bits would turn it into -1 and pass the test. With a maximum of 2, indices 0 and 1 pass and
    // 2 is refused.
    if (std::int64_t(inputIndex) >= m_effect.m_binding.info().maxInputCount) {
        CVxMessageLogger().error("Input frame index out of bound");
        return;
    }
    // An index within the maximum but past the end of the stored lists gives an empty list and no
    // error.
    if (inputIndex < m_effect.m_inputPixelFormats.size())
        *out = m_effect.m_inputPixelFormats[inputIndex];
}

// Works from geometry alone, so it can be asked before any frame exists. It ends in the same hook
// as GetOutputGeometry, which keeps the two answers consistent for equal geometry.
VxResult CVxBaseVideoEffect::CInterface::QueryOutputGeometry(const std::vector<SVxInputGeometry>& inputs,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags,
    const SVxDefaultGeometry* defaultGeometry, SVxImagePosition* position, SVxRational* pixelAspectRatio,
    SVxRational* proxyScale)
{
    if (!defaultGeometry || !position || !pixelAspectRatio || !proxyScale)
        return VxResultNullPointer;
    if (m_effect.settingsMissing(settings) || m_effect.contextMissing(context))
        return VxResultNullPointer;
    return m_effect.GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

VxResult CVxBaseVideoEffect::CInterface::GetOutputGeometry(IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags,
    const SVxDefaultGeometry* defaultGeometry, SVxImagePosition* position, SVxRational* pixelAspectRatio,
    SVxRational* proxyScale)
{
    if (!defaultGeometry || !position || !pixelAspectRatio || !proxyScale)
        return VxResultNullPointer;
    // Must precede the loop below, which indexes the array and relies on count and pointer having
    // been accepted.
    const VxResult checked = m_effect.CheckInputFrames(inputs, count);
    if (checked < 0)
        return checked;
    if (m_effect.settingsMissing(settings) || m_effect.contextMissing(context))
        return VxResultNullPointer;
    // One entry per input, null ones included, so that index i in the vector is still input i for
    // the hook. A null frame contributes zeros and 1/1 ratios.
    std::vector<SVxInputGeometry> geometries;
    for (std::uint32_t i = 0; i < count; ++i)
        geometries.push_back(VxInputGeometryOfFrame(inputs[i]));
    return m_effect.GetOutputGeometry(
        geometries, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

// Uses -1 for every refusal because the return value is the format itself, leaving no room for a
// result code.
std::int32_t CVxBaseVideoEffect::CInterface::GetOutputPixelFormat(
    IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings, std::int32_t renderFlags)
{
    if (m_effect.CheckInputFrames(inputs, count) < 0)
        return -1;
    // CheckInputFrames does not look at formats, so they are tested here. A null entry gets this
    // far only when the effect allows it, and has no format to test.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (inputs[i] && !m_effect.pixelFormatSupported(i, inputs[i]->GetPixelFormat())) {
            m_effect.logInputError(i, "'s pixel format is not supported! video effect=");
            return -1;
        }
    }
    if (m_effect.settingsMissing(settings)) {
        CVxMessageLogger().error("Effect settings object is missing! video effect=%s", m_effect.name().constData());
        return -1;
    }
    return m_effect.GetOutputPixelFormat(inputs, count, settings, renderFlags);
}

void CVxBaseVideoEffect::CInterface::SetResourceCacheLimit(std::uint32_t limit)
{
    m_effect.SetResourceCacheLimit(limit);
}

// The renderer comes first because the hooks below may count on it. If it cannot be set up,
// nothing is prepared and the caller is not told, as there is no result.
void CVxBaseVideoEffect::CInterface::PrepareResources()
{
    if (m_effect.ensureRenderer() < 0)
        return;
    m_effect.PrepareResources();
    m_effect.PrepareRenderObjects();
    // Sub-effects are prepared through their public interface, after this effect's own resources,
    // and only those the hook picks by name.
    for (const auto& [name, subEffect] : m_effect.m_subEffects) {
        if (m_effect.ShouldPrepareSubEffect(name))
            subEffect->PrepareResources();
    }
}

void CVxBaseVideoEffect::CInterface::InitEffectContext(
    IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag)
{
    // Effects without the context flag ignore the call, as does a null context; neither is logged.
    if (!(m_effect.m_binding.info().flags & VxVideoEffectUsesContext) || !context)
        return;
    if (m_effect.settingsMissing(settings))
        CVxMessageLogger().error(
            "You must provice effect settings object! video effect=%s", m_effect.name().constData());
    if (m_effect.ensureRenderer() < 0)
        return;
    m_effect.InitEffectContext(context, settings, value, flag);
}

// Passed on with no check and without setting up the renderer, so the hook gets the arguments
// exactly as given. The attach, detach, pre-render and post-render calls below do the same.
VxResult CVxBaseVideoEffect::CInterface::LoadContextResources(
    IVxEffectContext* context, IVxEffectSettings* settings, void* value)
{
    return m_effect.LoadContextResources(context, settings, value);
}

VxResult CVxBaseVideoEffect::CInterface::AttachContext(std::int32_t value, IVxEffectContext* context)
{
    return m_effect.AttachContext(value, context);
}

void CVxBaseVideoEffect::CInterface::SetRenderHint(std::int32_t hint)
{
    m_effect.SetRenderHint(hint);
}

VxResult CVxBaseVideoEffect::CInterface::DetachContext(std::int32_t value, IVxEffectContext* context)
{
    return m_effect.DetachContext(value, context);
}

void CVxBaseVideoEffect::CInterface::PreRender(IVxEffectSettings* settings, IVxEffectContext* context)
{
    m_effect.PreRender(settings, context);
}

void CVxBaseVideoEffect::CInterface::PostRender(IVxEffectSettings* settings, IVxEffectContext* context)
{
    m_effect.PostRender(settings, context);
}

VxResult CVxBaseVideoEffect::CInterface::Render(IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxVideoFrame* output, IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags)
{
    // A negative value such as -1 goes straight to the renderer, and the caller then answers for
    // the frames, settings and context; 0 and above are checked. The value reaches the hook
    // unchanged either way.
    if (renderFlags >= 0) {
        const VxResult checked = m_effect.CheckRenderFrames(inputs, count, output, settings, context);
        if (checked < 0)
            return checked;
    }
    // Placed after the checks so that a refused call does not start a renderer. Its failure code
    // goes back to the caller as it is.
    const VxResult initialized = m_effect.ensureRenderer();
    if (initialized < 0)
        return initialized;
    return m_effect.RenderEffect(inputs, count, output, settings, context, renderFlags);
}

// Leaves m_rendererInitialized alone: dropping cached resources does not count as releasing the
// renderer.
void CVxBaseVideoEffect::CInterface::ReleaseCachedResources()
{
    m_effect.ReleaseCachedResources();
}

// Calling this twice, or before any renderer was set up, does nothing. The flag is cleared after
// the hook, so during the hook it still reads as initialized.
void CVxBaseVideoEffect::CInterface::ReleaseRenderer()
{
    if (!m_effect.m_rendererInitialized)
        return;
    m_effect.ReleaseRenderer();
    m_effect.m_rendererInitialized = false;
}

void CVxBaseVideoEffect::CInterface::ServiceContexts()
{
    m_effect.ServiceContexts();
}

void CVxBaseVideoEffect::CInterface::SetSubEffect(const CVxByteArray& name, IVxVideoEffect* effect)
{
    // The duplicate test has to come before AddRef; the other way round, a refused effect would
    // keep a reference that no one releases.
    if (!effect || m_effect.m_subEffects.count(name))
        return;
    // The smart pointer takes over a reference without adding one, so the map's own is taken here
    // and the caller keeps his.
    effect->AddRef();
    m_effect.m_subEffects.emplace(name, CVxComPtr<IVxVideoEffect>(effect));
}

// A found effect comes with a new reference for the caller to release; the map keeps its own.
void CVxBaseVideoEffect::CInterface::GetSubEffect(const CVxByteArray& name, IVxVideoEffect** out)
{
    if (!out)
        return;
    *out = nullptr;
    const auto found = m_effect.m_subEffects.find(name);
    if (found == m_effect.m_subEffects.end())
        return;
    *out = found->second.get();
    (*out)->AddRef();
}
