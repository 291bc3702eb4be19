/*
 * Blends the input with copies of earlier frames kept in the context. RenderEffect first pushes a
 * copy of the input into the history, then Blend selects frames from it and pairs each with a gain
 * and an opacity. DrawPass draws one group of eight slots; when more frames are selected, the
 * result of a pass becomes the first slot of the next, and the last pass writes to the output. The
 * uniform buffer and the samplers are shared by all passes, so InitGpuObjects has to come first.
 */
#include "CVxVideoEcho_p.h"

#include "CVxColorArray.h"
#include "CVxFloatArray.h"
#include "CVxVideoEchoContext_p.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxFrameGeometry.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxPixelFormat.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEchoPlan_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>

namespace {

// Eight gains and eight opacities, each at a 16-byte stride.
constexpr std::int32_t kVideoEchoUniformBytes = 256;

SVxGpuPassProgram videoEchoProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "VideoEcho.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

// Reads an object parameter as a T. An unset parameter or an object of another type gives null,
// because dynamic_cast does, and Blend then works with an empty list. The local reference keeps
// the object alive until the typed one has been made.
template <typename T> CVxRefPtr<T> objectParam(IVxEffectSettings* settings, std::int32_t id)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(id, &object);
    const CVxRefPtr<CVxRefCountedObjBase> held(object);
    return VxShareRef(dynamic_cast<T*>(object));
}

} // namespace

CVxVideoEcho::CVxVideoEcho()
    : m_pipelines(videoEchoProgram())
{
}

VxResult CVxVideoEcho::InitGpuObjects(CQelContext&)
{
    // One sampler for each texture slot of a pass, taken under that slot's number.
    for (std::size_t slot = 0; slot < m_samplers.size(); ++slot)
        m_samplers[slot] = VxTakeClampSampler(std::uint32_t(slot), QelFilterNearest);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kVideoEchoUniformBytes);
    return VxResultSuccess;
}

void CVxVideoEcho::PrepareRenderObjects()
{
    m_pipelines.Ensure(0);
}

void CVxVideoEcho::ReleaseRenderer()
{
    m_pipelines.Release();
    for (CVxRefPtr<CQelSampler>& sampler : m_samplers)
        sampler.reset();
    m_uniforms.reset();
}

// Copies a frame in its own depth, so that the history holds pictures independent of the input
// frame. Returns null when no frame can be allocated.
CVxComPtr<IVxVideoFrame> CVxVideoEcho::CopyForHistory(IVxVideoFrame* frame)
{
    SVxFrameGeometry geometry;
    geometry.position = VxFramePosition(frame);
    const int format = IsHalfFloatGpuFrame(frame) ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
    CVxComPtr<IVxVideoFrame> copy;
    if (VxAllocateGpuFrame(resourceManager(), format, geometry, &copy) < 0 || !copy)
        return {};
    CopyGpuVideoFrame(frame, copy.get(), resourceManager());
    return copy;
}

VxResult CVxVideoEcho::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    auto* state = static_cast<CVxVideoEchoContext*>(context);
    // Settings outside the ranges are pulled in: a count of 0 acts as 2 and an interval of 9 as 5.
    const int count = std::clamp(settings->GetIntParam(100), 2, 22);
    const int interval = std::clamp(settings->GetIntParam(200), 1, 5);
    // The push comes before anything that can stop the blend, so the history keeps up with the
    // input even when this frame fails to draw.
    if (state)
        state->PushFrame(CopyForHistory(inputs[0]), count, interval);

    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_pipelines.Ensure(variant);
    // Whatever stops the blend, the output shows the input rather than an older picture.
    if (!state || state->history().empty() || !m_pipelines.Get(variant) || !m_uniforms
        || !VxHasDrawPrograms(resourceManager()) || !Blend(*state, settings, count, interval, output)) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    return VxResultSuccess;
}

bool CVxVideoEcho::Blend(
    const CVxVideoEchoContext& state, IVxEffectSettings* settings, int count, int interval, IVxVideoFrame* output)
{
    // The selection holds indices into the history, while the gains go by position in the
    // selection.
    const std::vector<std::size_t> selection = VxVideoEchoSelection(state.history().size(), count, interval);
    const CVxRefPtr<CVxFloatArray> opacityArray = objectParam<CVxFloatArray>(settings, 300);
    const CVxRefPtr<CVxColorArray> colorArray = objectParam<CVxColorArray>(settings, 400);
    const std::vector<float> opacities = opacityArray ? opacityArray->values() : std::vector<float> {};
    const std::vector<std::array<float, 3>> gains
        = VxVideoEchoGains(count, colorArray ? colorArray->colors() : std::vector<CVxColorArray::Color> {});

    CVxComPtr<IVxVideoFrame> previous;
    std::size_t next = 0;
    // The first pass takes up to 8 frames and each later one up to 7, as its first slot carries
    // the result so far. 22 selected frames therefore need three passes: 8 + 7 + 7.
    while (next < selection.size()) {
        std::array<SSlot, kVxVideoEchoSlots> passSlots {};
        // At least one slot gets filled, since the loop runs only while frames remain. The padding
        // below can thus repeat the slot before it, which gives all eight texture bindings a
        // frame.
        std::size_t used = 0;
        // The earlier result enters with gain and opacity 1.
        if (previous)
            passSlots[used++] = { previous.get(), { 1, 1, 1 }, 1 };
        // The gain follows the position in the whole selection, the opacity the slot within this
        // pass: the first new frame of a second pass takes gains[8] but slot 1.
        for (; used < kVxVideoEchoSlots && next < selection.size(); ++used, ++next)
            passSlots[used] = { state.history()[selection[next]].get(), gains[next], VxVideoEchoOpacity(used, opacities) };
        // Slots past the last frame add nothing.
        for (std::size_t j = used; j < kVxVideoEchoSlots; ++j)
            passSlots[j] = { passSlots[j - 1].frame, { 0, 0, 0 }, 0 };
        CVxComPtr<IVxVideoFrame> target;
        // Frames left over mean another pass has to read this result, so it goes to an
        // intermediate frame; with none left, target stays null and the pass draws to the output.
        if (next < selection.size()) {
            if (VxAllocateIntermediateFrame(resourceManager(), output, &target) < 0 || !target)
                return false;
        }
        if (!DrawPass(passSlots, target ? target.get() : output))
            return false;
        // Keeps the intermediate alive for the next pass, whose slot holds just a raw pointer, and
        // lets go of the one before it.
        previous = target;
    }
    return true;
}

bool CVxVideoEcho::DrawPass(std::array<SSlot, 8> passSlots, IVxVideoFrame* target)
{
    float gains[3 * kVxVideoEchoSlots];
    float opacities[kVxVideoEchoSlots];
    // Flattens the slots for the uniform writer: slot j has its three gains at 3j to 3j + 2, so
    // slot 2 starts at 6.
    for (std::size_t j = 0; j < kVxVideoEchoSlots; ++j) {
        std::copy(passSlots[j].gain.begin(), passSlots[j].gain.end(), gains + 3 * j);
        opacities[j] = passSlots[j].opacity;
    }
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteVec3Array(gains, kVxVideoEchoSlots);
            writer.WriteFloatArray(opacities, kVxVideoEchoSlots);
        }))
        return false;
    CQelTexture* first = passSlots[0].frame->GetTexture();
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), std::uint32_t(IsHalfFloatGpuFrame(target)), first);
    if (!first || !quad || !target->GetTexture())
        return false;
    SVxGpuDraw draw { m_pipelines.Get(std::uint32_t(IsHalfFloatGpuFrame(target))), quad,
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()) } };
    // Binding 0 is taken by the uniform block, so slot j goes to j + 1, that is 1 to 8. One slot
    // without a texture fails the whole pass before anything is recorded.
    for (std::size_t j = 0; j < kVxVideoEchoSlots; ++j) {
        CQelTexture* texture = passSlots[j].frame->GetTexture();
        if (!texture)
            return false;
        draw.bindings.push_back(SQelResourceBinding::SampledTexture(
            std::uint32_t(j + 1), QelStageMaskFragment, texture, m_samplers[j].get()));
    }
    const SVxImagePosition position = VxFramePosition(target);
    return VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, false);
}
