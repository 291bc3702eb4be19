#include "CVxMaskGenerator_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxCopyGpuVideoFrame.h"

namespace {

// This effect's parameters and the shape mask's that take them.
constexpr std::int32_t kGeneratorRegions = 200;
constexpr std::int32_t kGeneratorFeather = 100;
constexpr std::int32_t kGeneratorKeepRgb = 300;
constexpr std::int32_t kGeneratorInverse = 400;
constexpr std::int32_t kGeneratorCoordinates = 500;
constexpr std::int32_t kGeneratorCompensation = 600;
constexpr std::int32_t kGeneratorText = 700;
constexpr std::int32_t kGeneratorFixedFeather = 800;
constexpr std::int32_t kShapeMaskFixedFeather = 700;

CVxRefPtr<CVxRefCountedObjBase> RegionsOf(IVxEffectSettings* settings)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(kGeneratorRegions, &object);
    return CVxRefPtr<CVxRefCountedObjBase>(object);
}

} // namespace

bool CVxMaskGenerator::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return !RegionsOf(settings) && settings->GetStringParam(kGeneratorText).isEmpty();
}

VxResult CVxMaskGenerator::InitGpuObjects(CQelContext&)
{
    m_shapeMask = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "shape mask");
    return m_shapeMask ? VxResultSuccess : VxResultFailure;
}

void CVxMaskGenerator::ReleaseRenderer()
{
    m_shapeMask.reset();
}

VxResult CVxMaskGenerator::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    if (settings->GetStringParam(kGeneratorText).isEmpty()) {
        RenderShapeMask(inputs[0], output, settings);
        return VxResultSuccess;
    }
    // Text masks need the storyboard effect; until then the clip shows as it is.
    CopyGpuVideoFrame(inputs[0], output, resourceManager());
    return VxResultFailure;
}

void CVxMaskGenerator::RenderShapeMask(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    IVxEffectSettings* made = nullptr;
    if (m_shapeMask->CreateEffectSettings(&made) < 0 || !made) {
        CopyGpuVideoFrame(input, output, resourceManager());
        return;
    }
    const CVxComPtr<IVxEffectSettings> mask(made);
    mask->SetObjectParam(kGeneratorRegions, RegionsOf(settings).get());
    for (const std::int32_t id : { kGeneratorKeepRgb, kGeneratorInverse, kGeneratorCompensation })
        mask->SetBooleanParam(id, settings->GetBooleanParam(id));
    mask->SetStringParam(kGeneratorCoordinates, settings->GetStringParam(kGeneratorCoordinates));
    mask->SetFloatParam(kGeneratorFeather, settings->GetFloatParam(kGeneratorFeather));
    mask->SetBooleanParam(kShapeMaskFixedFeather, settings->GetBooleanParam(kGeneratorFixedFeather));
    IVxVideoFrame* inputs[] = { input };
    // A mask without regions passes its input on; the output must still show it.
    std::uint32_t passIndex = 0;
    if (m_shapeMask->IsPassThrough(inputs, 1, mask.get(), nullptr, 0, &passIndex)) {
        CopyGpuVideoFrame(input, output, resourceManager());
        return;
    }
    m_shapeMask->Render(inputs, 1, output, mask.get(), nullptr, 0);
}
