#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxModelNotLoadedNotice_p.h"
#include "CVxWarpPasses_p.h"
#include "IVxFaceModelFitter.h"
#include "SVxWarpControlPoint.h"
#include "VxWarpControlPoints_p.h"

#include <memory>

class CVxWarpEffectContext;

// What the face warps share: faces from their parameters (arrays of landmarks with matrices, or a
// 2D face set that the face model fits), the control points of the warps the effect selects placed
// on every face, and the distortion and zoom passes that draw them. Every warp reads its faces
// from parameters -100, -110 and 100; the concrete effect says which warps apply.
//
// Lives on its resource manager's rendering thread, like every effect; drivers may change the
// context's points from other threads meanwhile (the context's lock).
class CVxBaseWarpEffect : public CVxBuiltinGpuEffect {
protected:
    CVxBaseWarpEffect();
    ~CVxBaseWarpEffect() override;

    // Float-array parameter -100: 16 values per face, its matrix in row order.
    float GetFaceMatrixValue(IVxEffectSettings* settings, std::uint32_t index);
    std::uint32_t GetFaceMatrixValueCount(IVxEffectSettings* settings);
    // Float-array parameter -110: 3 values per landmark.
    float GetFaceLandmarkValue(IVxEffectSettings* settings, std::uint32_t index);
    std::uint32_t GetFaceLandmarkValueCount(IVxEffectSettings* settings);
    // Object parameter 100, with a reference; null when it holds no face set.
    CVxRefPtr<CVxFxArbitraryDataFaceModel2DSet> GetFaceModelSet(IVxEffectSettings* settings);
    // 0 for a type the effect does not have.
    virtual float GetWarpStrength(IVxEffectSettings* settings, std::int32_t warpType) = 0;
    // Brings the context's table up to date with the parameters.
    virtual void PrepareWarp(IVxEffectSettings* settings, CVxWarpEffectContext* context) = 0;
    // False when the parameters cannot change the picture.
    virtual bool HasWarp(IVxEffectSettings* settings) = 0;
    // The warps of this frame; the caller holds the context's lock.
    virtual void CollectWarps(
        IVxEffectSettings* settings, CVxWarpEffectContext* context, std::vector<SVxWarpEntry>* warps)
        = 0;
    // The frame's points: every collected warp on every face. Holds the context's lock throughout.
    virtual std::size_t ComputeControlPoints(SVxWarpPointLists* points, IVxEffectSettings* settings,
        CVxWarpEffectContext* context, const SVxImagePosition& input);

    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    // The framework's preparation of a use: the table follows the parameters.
    void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // Whether the parameters hold any face: landmark arrays or a face set with faces.
    bool GivesFaces(IVxEffectSettings* settings);
    // The faces of the frame by bit 0 of the flags: fitted from the face set, or from the arrays.
    std::vector<SVxWarpFace> GatherFaces(
        IVxEffectSettings* settings, std::int32_t flags, std::int32_t landmarkCount, const SVxImagePosition& input);
    std::vector<SVxWarpFace> FitFaces(
        IVxEffectSettings* settings, std::int32_t landmarkCount, const SVxImagePosition& input);
    // The passes over the points, distortion batches first; the last writes the output.
    VxResult DrawPasses(IVxVideoFrame* input, IVxVideoFrame* output, const SVxWarpPointLists& points);

    CVxWarpPasses m_passes;
    // Made on the first frame with fitted faces; a model that failed to load is not tried again.
    std::unique_ptr<IVxFaceModelFitter> m_faceModel;
    CVxModelNotLoadedNotice m_modelNotice;
};

// The effect's context as a warp context; null for another kind.
CVxWarpEffectContext* VxWarpContextOf(IVxEffectContext* context);
