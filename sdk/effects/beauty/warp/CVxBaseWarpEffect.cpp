/*
 * Drives effects that warp the picture around faces. RenderEffect prepares the context, turns
 * faces and warps into control points, and draws those in batches, each pass reading what the one
 * before it wrote. Faces come from parameter arrays or from fitting a face model set, as the
 * context's flags say, while PrepareWarp, HasWarp and CollectWarps decide what to warp. When there
 * is no warp or no control point, the input is copied to the output.
 */
#include "CVxBaseWarpEffect_p.h"

#include "CVxWarpEffectContext_p.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxWarpBatches_p.h"

CVxWarpEffectContext* VxWarpContextOf(IVxEffectContext* context)
{
    // Null for a null context or one of another kind, which the callers test.
    return dynamic_cast<CVxWarpEffectContext*>(context);
}

CVxBaseWarpEffect::CVxBaseWarpEffect() = default;

CVxBaseWarpEffect::~CVxBaseWarpEffect() = default;

float CVxBaseWarpEffect::GetFaceMatrixValue(IVxEffectSettings* settings, std::uint32_t index)
{
    return settings->GetFloatArrayElement(-100, index);
}

std::uint32_t CVxBaseWarpEffect::GetFaceMatrixValueCount(IVxEffectSettings* settings)
{
    return settings->GetFloatArrayCount(-100);
}

float CVxBaseWarpEffect::GetFaceLandmarkValue(IVxEffectSettings* settings, std::uint32_t index)
{
    return settings->GetFloatArrayElement(-110, index);
}

std::uint32_t CVxBaseWarpEffect::GetFaceLandmarkValueCount(IVxEffectSettings* settings)
{
    return settings->GetFloatArrayCount(-110);
}

CVxRefPtr<CVxFxArbitraryDataFaceModel2DSet> CVxBaseWarpEffect::GetFaceModelSet(IVxEffectSettings* settings)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(100, &object);
    // Keeps the object alive until the result has its own reference; an object of another type
    // gives null.
    CVxRefPtr<CVxRefCountedObjBase> held(object);
    return VxShareRef(dynamic_cast<CVxFxArbitraryDataFaceModel2DSet*>(object));
}

bool CVxBaseWarpEffect::GivesFaces(IVxEffectSettings* settings)
{
    // Landmarks in the parameters settle it without touching the face model set.
    if (GetFaceLandmarkValueCount(settings) > 0)
        return true;
    const CVxRefPtr<CVxFxArbitraryDataFaceModel2DSet> set = GetFaceModelSet(settings);
    if (!set)
        return false;
    // The set is a shared object, so its face count is read under its own lock.
    const std::lock_guard<std::mutex> lock(set->Lock());
    return set->Faces().faceCount > 0;
}

// Passes input 0 through when there is no warp, or no face to put it on. The short circuit means
// modelLoaded is asked only when the settings give no faces; if it reports a loaded model, a warp
// is still rendered, and finding no faces then ends in a copy.
bool CVxBaseWarpEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    // Without faces in the parameters the warp needs a face model to have found some.
    const bool faceless
        = !GivesFaces(settings) && !m_modelNotice.modelLoaded(name(), creationFlag() != 0, VxDetectionModel::Faces);
    if (!faceless && HasWarp(settings))
        return false;
    if (passIndex)
        *passIndex = 0;
    return true;
}

void CVxBaseWarpEffect::InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void*, bool)
{
    // Prepares ahead of rendering; RenderEffect prepares again with the settings of the frame it
    // warps.
    if (CVxWarpEffectContext* warp = VxWarpContextOf(context))
        PrepareWarp(settings, warp);
}

VxResult CVxBaseWarpEffect::InitGpuObjects(CQelContext&)
{
    m_passes.Init();
    return VxResultSuccess;
}

void CVxBaseWarpEffect::ReleaseRenderer()
{
    m_passes.Release();
}

std::vector<SVxWarpFace> CVxBaseWarpEffect::FitFaces(
    IVxEffectSettings* settings, std::int32_t landmarkCount, const SVxImagePosition& input)
{
    // The fitter is created on the first call that needs it and kept for later ones.
    if (!m_faceModel) {
        m_faceModel = VxCreateFaceModelFitter();
        if (!m_faceModel->Load(landmarkCount == 106 ? 1 : -1))
            return {};
    }
    const CVxRefPtr<CVxFxArbitraryDataFaceModel2DSet> set = GetFaceModelSet(settings);
    if (!set)
        return {};
    // Fitting works on a copy of the records, not on the shared set.
    SVxFaceModel2DSetRecord faces;
    copyFaceModelSet(*set, &faces);
    const float aspect = input.height ? float(input.width) / float(input.height) : 1.0f;
    std::vector<SVxWarpFace> fitted;
    for (const SVxFittedFace& face : m_faceModel->Fit(faces, input, float(kVxWarpFieldOfView), false))
        fitted.push_back(VxFaceFromFit(face, aspect, landmarkCount));
    return fitted;
}

std::vector<SVxWarpFace> CVxBaseWarpEffect::GatherFaces(
    IVxEffectSettings* settings, std::int32_t flags, std::int32_t landmarkCount, const SVxImagePosition& input)
{
    // Bit 0 of the flags picks the fitted model; otherwise matrices and landmarks are read through
    // the getters above.
    if (flags & 1)
        return FitFaces(settings, landmarkCount, input);
    const auto read = [&](std::uint32_t count, float (CVxBaseWarpEffect::*value)(IVxEffectSettings*, std::uint32_t)) {
        std::vector<float> values(count);
        for (std::uint32_t i = 0; i < count; ++i)
            values[i] = (this->*value)(settings, i);
        return values;
    };
    return VxFacesFromArrays(read(GetFaceMatrixValueCount(settings), &CVxBaseWarpEffect::GetFaceMatrixValue),
        read(GetFaceLandmarkValueCount(settings), &CVxBaseWarpEffect::GetFaceLandmarkValue), landmarkCount);
}

std::size_t CVxBaseWarpEffect::ComputeControlPoints(SVxWarpPointLists* points, IVxEffectSettings* settings,
    CVxWarpEffectContext* context, const SVxImagePosition& input)
{
    points->clear();
    // Held to the end, across GatherFaces and CollectWarps. One thread must not lock a std::mutex
    // twice, so neither may take this lock itself.
    const std::lock_guard<std::mutex> lock(context->Lock());
    const std::int32_t landmarkCount = VxLandmarkCount(context->LandmarksType());
    if (landmarkCount == 0)
        return 0;
    // Faces come first, so without them no warps are collected. A result of 0 makes RenderEffect
    // copy the input.
    const std::vector<SVxWarpFace> faces = GatherFaces(settings, context->flags, landmarkCount, input);
    if (faces.empty())
        return 0;
    std::vector<SVxWarpEntry> warps;
    CollectWarps(settings, context, &warps);
    return VxComputeWarpPoints(warps, faces, landmarkCount, points);
}

VxResult CVxBaseWarpEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    CVxWarpEffectContext* warp = VxWarpContextOf(context);
    if (!warp || !HasWarp(settings)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultSuccess;
    }
    // Runs before ComputeControlPoints, which holds the context's lock while it collects the warps
    // from it.
    PrepareWarp(settings, warp);
    SVxWarpPointLists points;
    if (ComputeControlPoints(&points, settings, warp, VxFramePosition(inputs[0])) == 0) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultSuccess;
    }
    return DrawPasses(inputs[0], output, points);
}

VxResult CVxBaseWarpEffect::DrawPasses(IVxVideoFrame* input, IVxVideoFrame* output, const SVxWarpPointLists& points)
{
    // Distortion and zoom points have their own passes and batch sizes, so the lists are split
    // first.
    const SVxWarpPointLists distortions = VxWarpPointsOfOp(points, VxWarpOpDistortion);
    const SVxWarpPointLists zooms = VxWarpPointsOfOp(points, VxWarpOpZoom);
    const std::vector<SVxWarpBatch> distortionBatches = VxPlanWarpBatches(
        distortions.size(), CVxWarpPasses::kLargestDistortionBatch, CVxWarpPasses::kDistortionBatchStep);
    const std::vector<SVxWarpBatch> zoomBatches
        = VxPlanWarpBatches(zooms.size(), CVxWarpPasses::kLargestZoomBatch, CVxWarpPasses::kZoomBatchStep);
    CVxSharedDrawPrograms* programs = resourceManager()->GetDrawingPrograms();

    const std::size_t passCount = distortionBatches.size() + zoomBatches.size();
    CVxComPtr<IVxVideoFrame> source = VxHeldFrame(input);
    std::size_t pass = 0;
    const auto draw = [&](const SVxWarpBatch& batch, const SVxWarpPointLists& lists, bool distortion) -> VxResult {
        CVxComPtr<IVxVideoFrame> target;
        // The last pass writes to the output and the earlier ones to intermediate frames: with 2
        // distortion batches and 1 zoom batch, passes 1 and 2 get new frames and pass 3 the
        // output. passCount must therefore equal the number of draw calls below.
        if (++pass == passCount) {
            target = VxHeldFrame(output);
        } else {
            const VxResult allocated = VxAllocateIntermediateFrame(resourceManager(), output, &target);
            if (!target)
                return allocated;
        }
        const bool drawn = distortion
            ? m_passes.DrawDistortionPass(programs, source.get(), target.get(), lists, batch.first, batch.size)
            : m_passes.DrawZoomPass(programs, source.get(), target.get(), lists, batch.first, batch.size);
        // A pass that cannot draw passes its source on rather than leave its target undefined.
        if (!drawn)
            CopyGpuVideoFrame(source.get(), target.get(), resourceManager());
        // The next pass reads this result. Reassigning also drops the chain's reference to the
        // frame before it, so intermediates do not pile up here.
        source = target;
        return VxResultSuccess;
    };
    for (const SVxWarpBatch& batch : distortionBatches) {
        if (const VxResult result = draw(batch, distortions, true); result != VxResultSuccess)
            return result;
    }
    // Zooms run after the distortions and so act on the already distorted picture.
    for (const SVxWarpBatch& batch : zoomBatches) {
        if (const VxResult result = draw(batch, zooms, false); result != VxResultSuccess)
            return result;
    }
    return VxResultSuccess;
}
