#pragma once

#include "CQelBuffer.h"
#include "CQelSampler.h"
#include "CVxBuiltinGpuEffect_p.h"
#include "CVxFaceMeshGrid.h"
#include "CVxFaceMeshSelection_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxGrowableBuffer.h"
#include "CVxModelNotLoadedNotice_p.h"

#include <vector>

class CVxFaceMeshModel;

// "face mesh internal" and "face mesh external": a regular grid over the frame whose vertices near
// the face follow the offsets of the face's control points, the input drawn through it. The
// landmarks come as pairs in the detection image (float array -1000, else the text of 700), placed
// by "Detect Image Width" and "Detect Image Height"; the offsets from the selected descriptions,
// turned with the head by Pitch, Yaw and Roll. A render that cannot place the face (no detection
// size, no eye distance), has no description or no program copies its input and fails.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxFaceMesh : public CVxBuiltinGpuEffect {
public:
    CVxFaceMesh();
    ~CVxFaceMesh() override;

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    // Builds the 8-bit program ahead of the first render.
    void PrepareRenderObjects() override;
    // Loads the descriptions into the store ahead of rendering.
    VxResult LoadContextResources(IVxEffectContext* context, IVxEffectSettings* settings, void* value) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The landmark pairs of the settings: the float array, or the text when the array holds fewer
    // than two values.
    static std::vector<float> ControlPointPairs(IVxEffectSettings* settings);
    // The eye distance of this render: measured on a near-frontal face or at the first render,
    // otherwise the last one measured.
    float MeasureEyeDistance(IVxEffectSettings* settings, const CVxFaceMeshModel& model);
    // The grid of that many cells per side and its buffers, built again only for a new count.
    bool UpdateGrid(int cells);
    bool DrawMesh(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings,
        const CVxFaceMeshModel& model);

    CVxFaceMeshSelection m_selection;
    CVxGpuPipelineVariants m_programs;
    CVxFaceMeshGrid m_grid;
    CVxGrowableBuffer m_indices;
    CVxGrowableBuffer m_vertices;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelSampler> m_sampler;
    std::uint32_t m_indexCount = 0;
    float m_eyeDistance = -1;
    int m_gridCells = 0;
    CVxModelNotLoadedNotice m_modelNotice;
};
