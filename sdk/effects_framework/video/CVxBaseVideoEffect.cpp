/*
 * Sets up an effect, keeps the state its interface checks against, and gives the default answers
 * of the hooks. InitEffect comes first: it fills the binding, the resource manager and the format
 * table that the helpers read. The renderer is left until ensureRenderer is called. Most defaults
 * do nothing or report success, so an effect overrides only what it needs.
 */
#include "CVxBaseVideoEffect.h"

#include "CVxMessageLogger.h"
#include "IVxEffectDescriptor.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"
#include "VxRectF.h"

#include <algorithm>

CVxBaseVideoEffect::CVxBaseVideoEffect()
    : m_interface(*this)
{
}

CVxBaseVideoEffect::~CVxBaseVideoEffect() = default;

// The effect does not itself derive from IVxVideoEffect, so the inner object has to be handed out
// here; other IIDs go to the base class.
VxResult CVxBaseVideoEffect::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoEffect))
        return VxGetInterface(static_cast<IVxVideoEffect*>(&m_interface), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

void CVxBaseVideoEffect::InitEffect(
    IVxEffectDescriptor* descriptor, IVxVideoEffectResourceManager* resourceManager, std::int32_t creationFlag)
{
    // Must come before the format table is built, because maxInputCount is read from the bound
    // info.
    m_binding.bind(descriptor);
    // The reset below takes over a reference without adding one, so the effect adds its own first.
    if (resourceManager)
        resourceManager->AddRef();
    m_resourceManager.reset(resourceManager);
    m_creationFlag = std::uint8_t(creationFlag);
    // A negative maxInputCount is treated as 0, which leaves the table empty and every input index
    // unsupported.
    m_inputPixelFormats.assign(std::size_t(std::max(m_binding.info().maxInputCount, 0)), {});
    // This virtual call reaches the derived effect's override, which it could not do from the base
    // constructor.
    for (std::size_t i = 0; i < m_inputPixelFormats.size(); ++i)
        GetSupportedInputPixelFormats(std::uint32_t(i), &m_inputPixelFormats[i]);
}

// Runs InitRenderer until it succeeds once. A failure leaves the flag clear, so the next call
// tries again, for example after a context has become current.
VxResult CVxBaseVideoEffect::ensureRenderer()
{
    if (m_rendererInitialized)
        return VxResultSuccess;
    const VxResult result = InitRenderer();
    if (result < 0) {
        CVxMessageLogger().error("InitRenderer() failed for video effect %s", name().constData());
        return result;
    }
    m_rendererInitialized = true;
    return result;
}

bool CVxBaseVideoEffect::settingsMissing(IVxEffectSettings* settings) const
{
    // Null settings count as missing only when the effect's flags ask for them.
    return (m_binding.info().flags & VxVideoEffectNeedsSettings) && !settings;
}

bool CVxBaseVideoEffect::contextMissing(IVxEffectContext* context) const
{
    return (m_binding.info().flags & VxVideoEffectUsesContext) && !context;
}

bool CVxBaseVideoEffect::pixelFormatSupported(std::uint32_t inputIndex, std::int32_t pixelFormat) const
{
    // The table has one entry per possible input, so an index at or past maxInputCount is refused
    // rather than read out of bounds.
    if (inputIndex >= m_inputPixelFormats.size())
        return false;
    const std::vector<std::int32_t>& formats = m_inputPixelFormats[inputIndex];
    return std::find(formats.begin(), formats.end(), pixelFormat) != formats.end();
}

void CVxBaseVideoEffect::logInputError(std::uint32_t index, const char* text) const
{
    // The text must bring its own spaces: index 1 with " is null in " logs "The 1th input frame is
    // null in " and then the name.
    CVxMessageLogger().error("The %uth input frame%s%s", index, text, name().constData());
}

bool CVxBaseVideoEffect::IsPassThrough(
    IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings*, IVxEffectContext*, std::int32_t, std::uint32_t*)
{
    return false;
}

VxResult CVxBaseVideoEffect::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings*,
    IVxEffectContext*, std::int32_t, const SVxDefaultGeometry* defaultGeometry, SVxImagePosition* position,
    SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    // An input with zero width or height is passed over: given sizes 0 x 0 and 1280 x 720, the
    // second supplies position, aspect ratio and proxy scale together.
    for (const SVxInputGeometry& input : inputs) {
        if (input.imagePosition.width == 0 || input.imagePosition.height == 0)
            continue;
        *position = input.imagePosition;
        *pixelAspectRatio = input.pixelAspectRatio;
        *proxyScale = input.proxyScale;
        return VxResultSuccess;
    }
    *position = { std::uint32_t(defaultGeometry->width), std::uint32_t(defaultGeometry->height), 0, 0 };
    *pixelAspectRatio = defaultGeometry->pixelAspectRatio;
    *proxyScale = defaultGeometry->proxyScale;
    return VxResultSuccess;
}

// Unites the display rectangles, then converts the result to an image position with the chosen
// aspect ratio and proxy scale. Both outputs must therefore be written before position, which is
// computed from them.
VxResult CVxBaseVideoEffect::GetUnionOutputGeometry(const std::vector<SVxInputGeometry>& inputs,
    const SVxDefaultGeometry& reference, bool useReference, SVxImagePosition* position, SVxRational* pixelAspectRatio,
    SVxRational* proxyScale)
{
    // Stays null until an input with a width is found, so it also tells whether united holds
    // anything.
    const SVxInputGeometry* first = nullptr;
    SVxRectF united {};
    for (const SVxInputGeometry& input : inputs) {
        if (input.imagePosition.width == 0)
            continue;
        first = first ? first : &input;
        VxUniteRectF(united, input.displayRect, united);
    }
    *pixelAspectRatio = useReference || !first ? reference.pixelAspectRatio : first->pixelAspectRatio;
    *proxyScale = useReference || !first ? reference.proxyScale : first->proxyScale;
    *position = first ? VxImagePositionFromRectF(united, *pixelAspectRatio, *proxyScale) : SVxImagePosition { 1, 1, 0, 0 };
    return VxResultSuccess;
}

std::int32_t CVxBaseVideoEffect::GetOutputPixelFormat(
    IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings*, std::int32_t)
{
    // Null entries are skipped, so inputs of null and RGBA8 give RGBA8; a null array gives -1.
    for (std::uint32_t i = 0; inputs && i < count; ++i) {
        if (inputs[i])
            return inputs[i]->GetPixelFormat();
    }
    return -1;
}

void CVxBaseVideoEffect::SetResourceCacheLimit(std::uint32_t) { }

void CVxBaseVideoEffect::PrepareResources() { }

void CVxBaseVideoEffect::PrepareRenderObjects() { }

void CVxBaseVideoEffect::InitEffectContext(IVxEffectContext*, IVxEffectSettings*, void*, bool) { }

VxResult CVxBaseVideoEffect::LoadContextResources(IVxEffectContext*, IVxEffectSettings*, void*)
{
    return VxResultSuccess;
}

// Success by default lets ensureRenderer mark an effect without renderer setup as initialised.
VxResult CVxBaseVideoEffect::InitRenderer()
{
    return VxResultSuccess;
}

void CVxBaseVideoEffect::ReleaseRenderer() { }

void CVxBaseVideoEffect::SetRenderHint(std::int32_t) { }

void CVxBaseVideoEffect::PreRender(IVxEffectSettings*, IVxEffectContext*) { }

void CVxBaseVideoEffect::PostRender(IVxEffectSettings*, IVxEffectContext*) { }

bool CVxBaseVideoEffect::AcceptsMixedMemoryLocations(IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*)
{
    return false;
}

bool CVxBaseVideoEffect::AcceptsRotatedInputs()
{
    return false;
}

void CVxBaseVideoEffect::ReleaseCachedResources() { }

// By default no sub-effect is held back, whatever its name.
bool CVxBaseVideoEffect::ShouldPrepareSubEffect(const CVxByteArray&)
{
    return true;
}

VxResult CVxBaseVideoEffect::AttachContext(std::int32_t, IVxEffectContext*)
{
    return VxResultSuccess;
}

VxResult CVxBaseVideoEffect::DetachContext(std::int32_t, IVxEffectContext*)
{
    return VxResultSuccess;
}

void CVxBaseVideoEffect::ServiceContexts() { }
