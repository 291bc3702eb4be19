#include "VxPositionerMask_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoFrame.h"
#include "VxPositionerFrames_p.h"

namespace {

constexpr std::int32_t kRegionParam = 3800;
constexpr std::int32_t kFeatherParam = 3900;
constexpr std::int32_t kInverseParam = 4000;
constexpr std::int32_t kCoordinateSpaceParam = 4100;

// "shape mask" parameters.
constexpr std::int32_t kMaskFeatherParam = 100;
constexpr std::int32_t kMaskRegionParam = 200;
constexpr std::int32_t kMaskOverInputParam = 300;
constexpr std::int32_t kMaskInverseParam = 400;
constexpr std::int32_t kMaskCoordinateSpaceParam = 500;

} // namespace

VxResult VxMaskPositionerClip(const FVxPositionerSubEffect& subEffect, IVxVideoEffectResourceManager* manager,
    IVxEffectSettings* settings, CVxComPtr<IVxVideoFrame>* clip)
{
    CVxRefCountedObjBase* foundRegion = nullptr;
    settings->GetObjectParam(kRegionParam, &foundRegion);
    const CVxRefPtr<CVxRefCountedObjBase> region(foundRegion);
    if (!region)
        return VxResultSuccess;

    const CVxComPtr<IVxVideoEffect> shapeMask = subEffect("shape mask");
    IVxEffectSettings* madeSettings = nullptr;
    if (!shapeMask || shapeMask->CreateEffectSettings(&madeSettings) < 0 || !madeSettings)
        return VxResultFailure;
    const CVxComPtr<IVxEffectSettings> maskSettings(madeSettings);
    maskSettings->SetObjectParam(kMaskRegionParam, region.get());
    maskSettings->SetBooleanParam(kMaskInverseParam, settings->GetBooleanParam(kInverseParam));
    maskSettings->SetStringParam(kMaskCoordinateSpaceParam, settings->GetStringParam(kCoordinateSpaceParam));
    maskSettings->SetFloatParam(kMaskFeatherParam, settings->GetFloatParam(kFeatherParam));
    maskSettings->SetBooleanParam(kMaskOverInputParam, true);

    CVxComPtr<IVxVideoFrame> masked;
    if (VxNewPositionerFrame(manager, (*clip)->GetPixelFormat(), clip->get(), &masked) < 0)
        return VxResultFailure;
    IVxVideoFrame* inputs[] = { clip->get() };
    if (shapeMask->Render(inputs, 1, masked.get(), maskSettings.get(), nullptr, 0) < 0)
        return VxResultFailure;
    *clip = masked;
    return VxResultSuccess;
}
