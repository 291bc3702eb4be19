/*
 * Draws a soft mask of face regions by turning landmarks into shapes and handing them to the
 * "shape mask" sub-effect. IsPassThrough first sorts out types and landmarks with nothing to draw;
 * RenderEffect then looks up the type, sets up the camera and calls RenderLayer for each layer.
 * One layer goes straight into the output, two go into intermediate frames that MixLayers
 * combines. The sub-effect, uniform buffer and samplers come from InitGpuObjects and last until
 * ReleaseRenderer, while landmarks and camera are passed along per render in SRenderState.
 */
#include "CVxHumanMaskEffect_p.h"

#include "CVxHumanMaskLandmarks.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <unordered_map>

namespace {

std::unordered_map<std::int32_t, CVxHumanMaskEffect::SMaskType> buildMaskTypes()
{
    using Layer = CVxHumanMaskEffect::SLayer;
    // A row holds the type, inverseMask, and per layer the region ids, inverseRegion and feather
    // width. Type 0 shows how the flags combine: the maximum of everything outside outline 8 and
    // the regions 0, 1, 2, 3 and 6, once inverted, leaves the outline with those regions cut out.
    // Type 8 cuts region 13 out of ellipses 11 and 12 in the same way.
    return {
        { 0, { true, { Layer { { 8 }, true, 50 }, Layer { { 0, 1, 2, 3, 6 }, false, 150 } } } },
        { 1, { false, { Layer { { 0, 1 }, false, 150 } } } },
        { 2, { false, { Layer { { 2, 3 }, false, 150 } } } },
        { 3, { false, { Layer { { 4, 5 }, false, 100 } } } },
        { 4, { false, { Layer { { 6 }, false, 150 } } } },
        { 5, { false, { Layer { { 7 }, false, 150 } } } },
        { 6, { false, { Layer { {}, false, 0 } } } },
        { 7, { false, { Layer { { 9, 10 }, false, 100 } } } },
        { 8, { true, { Layer { { 11, 12 }, true, 100 }, Layer { { 13 }, false, 50 } } } },
        { 9, { false, { Layer { { 14 }, false, 50 } } } },
        { 10, { false, { Layer { { 15 }, false, 50 } } } },
        { 11, { false, { Layer { { 8 }, false, 200 } } } },
    };
}

bool humanMaskHasPeople(IVxEffectSettings* settings)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(200, &object);
    const CVxRefPtr<CVxRefCountedObjBase> held(object);
    // Gives null for an unset parameter as well as for an object of another class, so both count
    // as nobody.
    const auto* landmarks = dynamic_cast<const CVxHumanMaskLandmarks*>(object);
    return landmarks
        && std::any_of(landmarks->groups().begin(), landmarks->groups().end(),
            [](const SVxHumanMaskGroup& group) { return !group.people.empty(); });
}

} // namespace

CVxHumanMaskEffect::CVxHumanMaskEffect()
    : m_mix(VxQuadPassProgram("HumanMaskMix.frag.zvc"))
{
}

const CVxHumanMaskEffect::SMaskType* CVxHumanMaskEffect::FindMaskType(std::int32_t type)
{
    // Built on the first call and not changed after, so the pointers handed out stay valid.
    static const std::unordered_map<std::int32_t, SMaskType> types = buildMaskTypes();
    const auto found = types.find(type);
    return found == types.end() ? nullptr : &found->second;
}

bool CVxHumanMaskEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // Checked before the landmarks, so a type from 12 up shows the input without touching the
    // model notice.
    if (settings->GetMenuParam(100) >= 12)
        return true;
    // With nobody in the landmarks every region is empty, and an inverted one would mark the whole
    // frame as a person: the input shows instead. Nobody comes without a face model.
    if (humanMaskHasPeople(settings))
        return false;
    m_modelNotice.modelLoaded(name(), creationFlag() != 0, VxDetectionModel::Faces);
    return true;
}

void CVxHumanMaskEffect::PrepareRenderObjects()
{
    // Only variant 0 is made ahead; RenderEffect asks for the half-float one when an output needs
    // it.
    m_mix.Ensure(0);
}

VxResult CVxHumanMaskEffect::InitGpuObjects(CQelContext&)
{
    m_shapeMask = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "shape mask");
    IVxVideoFrameAllocator* allocator = nullptr;
    // The allocator is only asked for to learn that there is one; its reference goes back at once.
    if (!m_shapeMask || resourceManager()->GetGpuFrameAllocator(&allocator) < 0 || !allocator)
        return VxResultFailure;
    allocator->Release();
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, 16);
    for (std::uint32_t slot = 0; slot < m_samplers.size(); ++slot)
        m_samplers[slot] = VxTakeClampSampler(slot, QelFilterNearest);
    return VxResultSuccess;
}

void CVxHumanMaskEffect::ReleaseRenderer()
{
    m_mix.Release();
    m_uniforms.reset();
    for (CVxRefPtr<CQelSampler>& sampler : m_samplers)
        sampler.reset();
    m_shapeMask.reset();
}

VxResult CVxHumanMaskEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    IVxVideoFrame* input = inputs[0];
    SVxImagePosition position {};
    input->GetImagePosition(&position);
    SRenderState state;
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(200, &object);
    // Keeps the landmarks object alive through the whole render, since state.landmarks is a bare
    // pointer to it.
    const CVxRefPtr<CVxRefCountedObjBase> held(object);
    state.landmarks = dynamic_cast<const CVxHumanMaskLandmarks*>(object);
    state.level = settings->GetFloatParam(400);
    CVxMatrix4x4 view;
    view.lookAt({ 0, 0, 0 }, { 0, 0, -1 }, { 0, 1, 0 });
    state.viewProjection.perspective(float(settings->GetFloatParam(300)),
        position.height ? float(position.width) / float(position.height) : 1.0f, 0.1f, 100000.0f);
    // The projection stands on the left, so a point passes through the view first.
    state.viewProjection *= view;

    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output) ? 1 : 0);
    const SMaskType* type = FindMaskType(std::int32_t(settings->GetMenuParam(100)));
    m_mix.Ensure(variant);
    // The output always holds a picture: the input where the mask cannot be drawn.
    const auto showInput = [&] {
        // The failure still reaches the caller, although the output now holds the input's picture.
        VxShowInputInstead(input, output, resourceManager());
        return VxResultFailure;
    };
    if (!type || !m_mix.Get(variant) || !m_uniforms || !m_shapeMask)
        return showInput();
    if (type->layers.size() != 2)
        return RenderLayer(input, state, type->layers.front(), output) ? VxResultSuccess : showInput();
    CVxComPtr<IVxVideoFrame> a, b;
    if (VxAllocateIntermediateFrame(resourceManager(), output, &a) < 0
        || VxAllocateIntermediateFrame(resourceManager(), output, &b) < 0)
        return showInput();
    // The chain stops at the first failure, so the mix does not read a layer that could not be
    // drawn.
    if (!RenderLayer(input, state, type->layers[0], a.get()) || !RenderLayer(input, state, type->layers[1], b.get())
        || !MixLayers(a.get(), b.get(), type->inverseMask, output))
        return showInput();
    return VxResultSuccess;
}

bool CVxHumanMaskEffect::RenderLayer(
    IVxVideoFrame* input, const SRenderState& state, const SLayer& layer, IVxVideoFrame* target)
{
    CVxRefPtr<CVxMaskGeneratorRegionInfo> info(new CVxMaskGeneratorRegionInfo);
    for (std::int32_t id : layer.regions) {
        const SVxHumanMaskRegion* region = VxFindHumanMaskRegion(id);
        // Region 8 needs its own path because its landmarks leave out the forehead, which has to
        // be constructed.
        if (region && id == 8)
            VxAddFaceOutlineRegion(*info, state.landmarks, *region);
        else if (region)
            VxAddHumanMaskRegion(*info, state.landmarks, state.viewProjection, *region);
    }
    IVxEffectSettings* made = nullptr;
    if (m_shapeMask->CreateEffectSettings(&made) < 0 || !made)
        return false;
    const CVxComPtr<IVxEffectSettings> settings(made);
    settings->SetBooleanParam(400, layer.inverseRegion);
    settings->SetObjectParam(200, info.get());
    settings->SetFloatParam(100, layer.featherWidth);
    settings->SetFloatParam(150, state.level);
    IVxVideoFrame* inputs[] = { input };
    return m_shapeMask->Render(inputs, 1, target, settings.get(), nullptr, 0) >= 0;
}

bool CVxHumanMaskEffect::MixLayers(IVxVideoFrame* a, IVxVideoFrame* b, bool inverseMask, IVxVideoFrame* output)
{
    CQelTexture* first = a->GetTexture();
    CQelTexture* second = b->GetTexture();
    CQelTexture* target = output->GetTexture();
    if (!first || !second || !target)
        return false;
    // RenderEffect has ensured this same variant from the same output before it gets here.
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output) ? 1 : 0);
    const float inverse = inverseMask ? 1.0f : 0.0f;
    // The flag travels as a float at offset 0: 1 inverts the combined mask, 0 leaves it as it is.
    m_uniforms->UploadData(0, &inverse, sizeof(inverse));
    const SVxGpuDraw draw { m_mix.Get(variant), VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, first),
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, first, m_samplers[0].get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, second, m_samplers[1].get()) } };
    return VxRecordGpuPass(
        target, std::uint32_t(target->GetSize().width), std::uint32_t(target->GetSize().height), { draw }, false);
}
