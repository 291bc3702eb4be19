// The host's detection frame as the working image of a frame in single buffer mode: on the GPU and
// drawn upright in the output's shape.
#include "CVxARScene_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "SVxFrameGeometry.h"
#include "VxDuplicateGpuVideoFrame.h"
#include "VxGpuTransform2DParams.h"
#include "VxUploadVideoFrameToGpu.h"

namespace {

// A GPU frame of the detection frame's picture that is ours to change: the upload of a host frame
// or a copy of a GPU one, since the host's frame is read by the detection meanwhile.
CVxComPtr<IVxVideoFrame> ownGpuCopy(IVxVideoFrame* detectionFrame, IVxVideoEffectResourceManager* manager)
{
    if (detectionFrame->GetMemoryLocation() == VxMemoryLocationGpu)
        return DuplicateGpuVideoFrame(detectionFrame, manager);
    IVxVideoFrame* uploaded = nullptr;
    if (UploadVideoFrameToGpu(detectionFrame, manager, &uploaded) < 0)
        return CVxComPtr<IVxVideoFrame>();
    return CVxComPtr<IVxVideoFrame>(uploaded);
}

} // namespace

CVxComPtr<IVxVideoFrame> CVxARScene::MakeSingleBufferImage(
    IVxVideoFrame* detectionFrame, const SVxARSceneFrameState& state) const
{
    IVxVideoEffectResourceManager* manager = resourceManager();
    if (!detectionFrame || !manager)
        return CVxComPtr<IVxVideoFrame>();
    const SVxFrameGeometry geometry = VxFrameGeometryOf(detectionFrame);
    const std::int32_t rotation = geometry.displayRotation & 3;
    const bool mirrored = detectionFrame->GetProperty("fliphorizontally").toBool();
    const bool upright = rotation == 0 && !mirrored
        && VxRationalEquals(geometry.pixelAspectRatio, state.pixelAspectRatio)
        && VxRationalEquals(geometry.proxyScale, state.proxyScale);
    if (upright && detectionFrame->GetMemoryLocation() == VxMemoryLocationGpu) {
        detectionFrame->AddRef();
        return CVxComPtr<IVxVideoFrame>(detectionFrame);
    }
    const CVxComPtr<IVxVideoFrame> source = ownGpuCopy(detectionFrame, manager);
    if (!source || upright)
        return source;

    CVxComPtr<IVxVideoEffect> transform;
    VxTakeFromManager(manager, &IVxVideoEffectResourceManager::GetGpuTransform2D, &transform);
    IVxEffectSettings* madeSettings = nullptr;
    if (transform)
        transform->CreateEffectSettings(&madeSettings);
    const CVxComPtr<IVxEffectSettings> settings(madeSettings);
    const CVxComPtr<IVxVideoFrame> placed = settings ? AllocateFrameLike(state) : CVxComPtr<IVxVideoFrame>();
    if (!placed)
        return CVxComPtr<IVxVideoFrame>();
    // The transform draws only the difference of the two rotations, so the turn is its own.
    source->SetDisplayRotation(placed->GetDisplayRotation());
    settings->SetFloatParam(VxTransform2DScaleXParam, mirrored ? -1.0 : 1.0);
    settings->SetFloatParam(VxTransform2DRotationParam, -90.0 * rotation);
    IVxVideoFrame* input = source.get();
    if (transform->Render(&input, 1, placed.get(), settings.get(), nullptr, 0) != VxResultSuccess)
        return CVxComPtr<IVxVideoFrame>();
    return placed;
}
