/*
 * Picks and hands out the depth and multisampled colour buffers a frame draws into.
 * AllocateRenderBuffers turns the frame's needs and the device caps into slot numbers, has
 * m_renderBuffers provide them and returns counted references. MakeRenderBuffer decodes the same
 * slot numbers into a format and a sample count, so both must keep to one numbering.
 */
#include "CVxStoryboard3D.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "QelRetain.h"
#include "QelTextureFormat.h"
#include "SVxStoryboard3DRenderState.h"

#include <set>

namespace {

// Pool slots: colour RGBA8 and RGBA16F, then the depth formats in pairs, single-sampled first.
enum EStoryboard3DRenderBufferSlot : std::uint32_t {
    Storyboard3DColorSlot = 0,
    Storyboard3DHalfFloatColorSlot = 1,
    // Depth slots start on even numbers so that adding one reaches the multisampled partner: 3, 5
    // and 7.
    Storyboard3DDepth16Slot = 2,
    Storyboard3DDepth24Slot = 4,
    Storyboard3DDepth32FSlot = 6,
};

std::int32_t storyboard3DDepthFormatOfSlot(std::uint32_t slot)
{
    // Testing from the highest slot down gives both members of a pair the same format: 4 and 5 are
    // both Depth24.
    if (slot >= Storyboard3DDepth32FSlot)
        return QelFormatDepth32F;
    return slot >= Storyboard3DDepth24Slot ? QelFormatDepth24 : QelFormatDepth16;
}

} // namespace

CQelRenderBuffer* CVxStoryboard3D::MakeRenderBuffer(std::uint32_t slot, std::uint32_t width, std::uint32_t height)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return nullptr;
    const SQelSize size { std::int32_t(width), std::int32_t(height) };
    if (slot <= Storyboard3DHalfFloatColorSlot) {
        return context->CreateRenderBuffer(QelRenderBufferColor,
            slot == Storyboard3DHalfFloatColorSlot ? QelFormatRGBA16F : QelFormatRGBA8, size, m_sampleCount, 0);
    }
    // Slot 7 becomes Depth32F with m_sampleCount samples, slot 6 the same format with one. The
    // colour slots above take m_sampleCount either way, as a colour buffer is wanted only for
    // multisampling.
    return context->CreateRenderBuffer(QelRenderBufferDepthStencil, storyboard3DDepthFormatOfSlot(slot), size,
        slot % 2 == 1 ? m_sampleCount : 1, 0);
}

// The two pointers are assigned at the very end, so they stay untouched on failure and when
// neither buffer is needed.
bool CVxStoryboard3D::AllocateRenderBuffers(const SVxStoryboard3DRenderState& state,
    CVxRefPtr<CQelRenderBuffer>* colorBuffer, CVxRefPtr<CQelRenderBuffer>* depthBuffer)
{
    const bool depthNeeded = state.depthTest;
    const bool colorNeeded = state.multisample && !m_caps.multisampleToTexture;
    if (!depthNeeded && !colorNeeded)
        return true;
    if (!m_renderBuffers)
        return false;
    const std::uint32_t colorSlot = state.hdrOutput ? Storyboard3DHalfFloatColorSlot : Storyboard3DColorSlot;
    std::uint32_t depthSlot = Storyboard3DDepth16Slot;
    // Depth32F comes first unless multisampling goes directly to a texture; after that Depth24 if
    // it can be rendered to, else Depth16.
    if (m_caps.depth32FRenderable && !(state.multisample && m_caps.multisampleToTexture))
        depthSlot = Storyboard3DDepth32FSlot;
    else if (m_caps.depth24Renderable)
        depthSlot = Storyboard3DDepth24Slot;
    // Depth has to match the sample count of the colour attachment, so a choice of slot 6 becomes
    // 7.
    if (state.multisample)
        ++depthSlot;
    const SVxImagePosition& size = state.imagePositions[SVxStoryboard3DRenderState::kOutputEntry];
    // Where attachments must share one size, every buffer is of the output's own size; elsewhere
    // a larger one serves, and both may come from one request.
    const bool atLeast = m_caps.mixedAttachmentSizes;
    // One request for both is made only where larger buffers are acceptable and a colour buffer is
    // needed; depth alone goes through Ensure below.
    if (atLeast && colorNeeded && m_caps.batchAllocation) {
        std::set<std::uint32_t> slots { colorSlot };
        if (depthNeeded)
            slots.insert(depthSlot);
        if (!m_renderBuffers->EnsureSlots(slots, size.width, size.height, 0)) {
            CVxMessageLogger().error("Can't batch alloc depth and multisample color buffer in stroyboard 3d!");
            return false;
        }
    } else {
        if (colorNeeded && !m_renderBuffers->Ensure(colorSlot, size.width, size.height, atLeast, 0)) {
            CVxMessageLogger().error("Can't alloc color render buffer in stroyboard 3d!");
            return false;
        }
        if (depthNeeded && !m_renderBuffers->Ensure(depthSlot, size.width, size.height, atLeast, 0)) {
            CVxMessageLogger().error("Can't alloc depth render buffer in stroyboard 3d!");
            return false;
        }
    }
    // The buffers are fetched after both slots have been ensured, and each gets its own reference
    // so that the caller can hold it until its commands are committed.
    if (colorNeeded)
        *colorBuffer = QelRetain(m_renderBuffers->Get(colorSlot));
    if (depthNeeded)
        *depthBuffer = QelRetain(m_renderBuffers->Get(depthSlot));
    return true;
}
