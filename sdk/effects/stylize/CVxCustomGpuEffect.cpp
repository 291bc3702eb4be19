/*
 * Lets a renderer supplied by the application draw the frame with its own OpenGL calls. The three
 * overrides get that renderer from the effect's context through stateOf and rendererOf; when there
 * is none, IsPassThrough picks input 0 if it exists. Initialize and Render are both called while a
 * CVxOglTextureAccessScope is open, and Render gets the frames that scope yields.
 */
#include "CVxCustomGpuEffect_p.h"

#include "CVxCustomGpuEffectContext_p.h"
#include "CVxMessageLogger.h"
#include "CVxOglTextureAccessScope.h"
#include "IVxEffectSettings.h"

#include <vector>

namespace {

// Null for a null context or one of another class, which rendererOf then treats as having no
// renderer.
CVxCustomGpuEffectContext* stateOf(IVxEffectContext* context)
{
    return dynamic_cast<CVxCustomGpuEffectContext*>(context);
}

CVxComPtr<IVxCustomVideoEffectRenderer> rendererOf(CVxCustomGpuEffectContext* state)
{
    IVxCustomVideoEffectRenderer* renderer = nullptr;
    if (state)
        state->GetRenderer(&renderer);
    // GetRenderer has already added a reference, so the holder takes that one over and adds none.
    return CVxComPtr<IVxCustomVideoEffectRenderer>(renderer);
}

// The renderer writes the output bottom-up.
constexpr int kOutputBottomUp = 1;

} // namespace

CVxCustomGpuEffect::~CVxCustomGpuEffect()
{
    if (m_textures && m_textures->outstanding() > 0)
        CVxMessageLogger().warning("Custom Effect: Found un-released textures!");
}

CVxCustomGpuTextures* CVxCustomGpuEffect::Textures()
{
    // Made on first use and then kept, so the textures a renderer allocates in one frame can be
    // reclaimed in a later one.
    if (!m_textures)
        m_textures.reset(new CVxCustomGpuTextures(resourceManager()));
    return m_textures.get();
}

bool CVxCustomGpuEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t count, IVxEffectSettings*,
    IVxEffectContext* context, std::int32_t, std::uint32_t* passIndex)
{
    if (count == 0 || rendererOf(stateOf(context)))
        return false;
    *passIndex = 0;
    return true;
}

void CVxCustomGpuEffect::InitEffectContext(IVxEffectContext* context, IVxEffectSettings*, void*, bool)
{
    const CVxComPtr<IVxCustomVideoEffectRenderer> renderer = rendererOf(stateOf(context));
    if (!renderer)
        return;
    const auto scope = CVxOglTextureAccessScope::Begin(resourceManager(), nullptr, 0, nullptr, 0);
    if (scope)
        renderer->Initialize();
}

VxResult CVxCustomGpuEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    CVxCustomGpuEffectContext* state = stateOf(context);
    const CVxComPtr<IVxCustomVideoEffectRenderer> renderer = rendererOf(state);
    // A renderer can only come from a non-null state, so state may be dereferenced after this
    // check.
    if (!renderer)
        return VxResultFailure;
    // The object the engine set last, held for this render whatever it sets meanwhile.
    const CVxComPtr<IUnknown> userObject = state->TakeUserObject();

    std::vector<SVxOglTextureAccessInput> lent;
    for (std::uint32_t i = 0; i < count; ++i)
        lent.push_back({ VxOglTextureAnyOrientation, inputs[i] });
    const SVxOglTextureAccessOutput written[] = { { &kOutputBottomUp, output } };
    const auto scope = CVxOglTextureAccessScope::Begin(resourceManager(), lent.data(), lent.size(), written, 1);
    if (!scope)
        return VxResultFailure;
    const auto& inputFrames = CVxOglTextureAccessScope::InputFrames(scope.get());
    // These are borrowed pointers: the scope's frames own them, so scope must outlive the Render
    // call.
    std::vector<IVxVideoFrame*> frames;
    for (const auto& frame : inputFrames)
        frames.push_back(frame.get());
    renderer->Render(frames.data(), std::uint32_t(frames.size()), userObject.get(),
        CVxOglTextureAccessScope::OutputFrames(scope.get())[0].get(), settings, Textures());
    return VxResultSuccess;
}
