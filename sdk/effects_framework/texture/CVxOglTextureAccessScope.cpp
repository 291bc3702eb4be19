/*
 * Lends the textures of video frames to foreign OpenGL code for the lifetime of a scope object.
 * Begin collects inputs and outputs, drawing a turned copy of an input whose row order does not
 * suit, and then enters external GL; the destructor leaves it and brings the texture bookkeeping
 * up to date. The scope retains the textures because the frame wrappers it hands out own nothing.
 */
#include "CVxOglTextureAccessScope.h"

#include "CQelContext.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "QelRetain.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxQelTextureOrientation.h"

namespace {

// A missing texture counts as suitable, so TurnedCopy is called only for a real texture and can
// dereference it.
bool meetsOrientation(CQelTexture* texture, int orientation)
{
    if (!texture || orientation == VxOglTextureAnyOrientation)
        return true;
    const bool bottomUp = texture->IsFlipped() != 0;
    return orientation == VxOglTextureBottomUp ? bottomUp : !bottomUp;
}

} // namespace

CVxOglTextureAccessScope::CVxOglTextureAccessScope(CQelContext* context, IVxVideoEffectResourceManager* resourceManager)
    : m_context(context)
    , m_resourceManager(resourceManager)
{
    if (resourceManager)
        resourceManager->AddRef();
}

std::unique_ptr<CVxOglTextureAccessScope> CVxOglTextureAccessScope::Begin(
    IVxVideoEffectResourceManager* resourceManager, const SVxOglTextureAccessInput* inputs, std::size_t inputCount,
    const SVxOglTextureAccessOutput* outputs, std::size_t outputCount)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context || (inputCount && !inputs) || (outputCount && !outputs))
        return nullptr;
    std::unique_ptr<CVxOglTextureAccessScope> scope(new CVxOglTextureAccessScope(context, resourceManager));
    for (std::size_t i = 0; i < inputCount; ++i)
        scope->AddInput(inputs[i]);
    for (std::size_t i = 0; i < outputCount; ++i) {
        IVxVideoFrame* frame = outputs[i].frame;
        scope->m_outputs.push_back({ outputs[i].mode, QelRetain(frame ? frame->GetTexture() : nullptr) });
        scope->m_outputFrames.push_back(CreateOglTexVideoFrameWrapper(frame, kVxGlTexture2D));
    }
    // The turned copies are drawn through the context, so all inputs are gathered before external
    // GL begins. If it cannot begin, m_active is still false and the destructor skips
    // EndExternalGL and the bookkeeping.
    if (!context->BeginExternalGL())
        return nullptr;
    scope->m_active = true;
    return scope;
}

void CVxOglTextureAccessScope::AddInput(const SVxOglTextureAccessInput& input)
{
    CQelTexture* texture = input.frame ? input.frame->GetTexture() : nullptr;
    // An absent frame still takes a slot in both lists, so that entry i keeps belonging to input
    // i.
    if (!input.frame) {
        m_inputTextures.emplace_back();
        m_inputFrames.push_back({});
        return;
    }
    m_inputTextures.push_back(
        meetsOrientation(texture, input.orientation) ? QelRetain(texture) : TurnedCopy(input.frame));
    // The foreign code gets the texture it asked for: the turned copy where one was made.
    m_inputFrames.push_back(
        CreateOglTexVideoFrameWrapper(input.frame, texture ? m_inputTextures.back().get() : nullptr, kVxGlTexture2D));
}

CVxRefPtr<CQelTexture> CVxOglTextureAccessScope::TurnedCopy(IVxVideoFrame* frame)
{
    CQelTexture* texture = frame->GetTexture();
    CVxRefPtr<CQelTexture> copy(
        m_context->CreateTexture(texture->GetFormat(), texture->GetSize(), 1, QelTextureRenderTarget));
    CVxComPtr<CVxQelTextureVideoFrameWrapper> target = WrapQelTextureAsVideoFrame(copy.get(), { 1, 1 });
    if (!target)
        return {};
    // The copy draw keeps the picture and stores it bottom-up; a bottom-up source is turned over
    // in the draw instead and its copy stored top-down, so the rows run the other way either way.
    const bool bottomUp = texture->IsFlipped() != 0;
    CopyGpuVideoFrameWithFlip(frame, target.get(), m_resourceManager.get(), false, bottomUp);
    VxSetQelTextureBottomUp(copy.get(), !bottomUp);
    return copy;
}

CVxOglTextureAccessScope::~CVxOglTextureAccessScope()
{
    if (!m_active)
        return;
    // External GL ends first; then the remembered state of the textures is dropped, as foreign
    // code may have changed it without the context knowing.
    m_context->EndExternalGL();
    for (const CVxRefPtr<CQelTexture>& texture : m_inputTextures)
        VxForgetQelTextureState(texture.get());
    for (const SOutputRecord& output : m_outputs)
        VxForgetQelTextureState(output.texture.get());
    for (const SOutputRecord& output : m_outputs) {
        // An output without a mode keeps the orientation it had. With one, anything but
        // kVxOglOutputWrittenTopDown marks the rows as bottom-up.
        if (output.mode)
            VxSetQelTextureBottomUp(output.texture.get(), *output.mode != kVxOglOutputWrittenTopDown);
    }
}

const CVxOglTextureAccessScope::Frames& CVxOglTextureAccessScope::InputFrames(const CVxOglTextureAccessScope* scope)
{
    // A static list lets a null scope be answered with a reference that stays valid after the
    // return.
    static const Frames empty;
    return scope ? scope->m_inputFrames : empty;
}

const CVxOglTextureAccessScope::Frames& CVxOglTextureAccessScope::OutputFrames(const CVxOglTextureAccessScope* scope)
{
    static const Frames empty;
    return scope ? scope->m_outputFrames : empty;
}
