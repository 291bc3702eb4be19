#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CQelRenderBuffer.h"
#include "CQelSampler.h"
#include "CVxTexturePool.h"

#include <array>
#include <cstdint>
#include <unordered_map>

class CQelContext;

// What the device lets the positioner do, read once when its renderer starts.
struct SVxPositionerDevice {
    // Repeating and mirrored wrapping of textures of any size; without it tiles clamp to the edge.
    bool tilingWrap = false;
    bool multisample = false;
    // Multisampled drawing straight into a texture, resolved by the driver.
    bool implicitMultisample = false;
    std::int32_t sampleCount = 8;

    static SVxPositionerDevice Of(CQelContext& context);
};

// The bits of a pipeline key; each key owns one cached pipeline.
constexpr std::uint32_t VxPositionerHalfFloat = 1;
constexpr std::uint32_t VxPositionerBlend = 2;
constexpr std::uint32_t VxPositionerScissor = 4;
constexpr std::uint32_t VxPositionerMultisampled = 8;

enum EVxPositionerSampler : std::uint32_t {
    VxPositionerNearestClamp = 0,
    VxPositionerLinearClamp = 1,
    VxPositionerLinearMirroredRepeat = 2,
    VxPositionerLinearRepeat = 3,
};

// The GPU objects the positioner keeps from frame to frame: the mesh pipelines (the clip with its
// feathered ring) and the preload pipelines (a copy into a multisample buffer) by key, the mesh's
// index list, its samplers and the multisample render buffers, one for each output format.
//
// Lives on the positioner's rendering thread; everything is made in the context current there.
class CVxPositionerGpuObjects {
public:
    // Drops what it held, then makes the index list, the clamp samplers and the render buffer pool;
    // false when one of them cannot be made.
    bool Init(CQelContext& context, const SVxPositionerDevice& device);
    void Release();

    const SVxPositionerDevice& Device() const { return m_device; }
    // Built on first use; null when it cannot be built.
    CQelGraphicsPipelineState* MeshPipeline(std::uint32_t key);
    CQelGraphicsPipelineState* PreloadPipeline(std::uint32_t key);
    // Filled on first use; null when the context cannot make it.
    CQelSampler* Sampler(EVxPositionerSampler sampler);
    // The 42 16-bit indices of the mesh's fourteen triangles.
    CQelBuffer* MeshIndices() const { return m_indices.get(); }
    // A multisample colour buffer of the output's format that holds at least width x height; null
    // when none can be made.
    CQelRenderBuffer* MultisampleBuffer(bool halfFloat, std::uint32_t width, std::uint32_t height);

private:
    using PipelineCache = std::unordered_map<std::uint32_t, CVxRefPtr<CQelGraphicsPipelineState>>;
    CQelGraphicsPipelineState* Pipeline(PipelineCache& cache, std::uint32_t key, bool mesh);

    SVxPositionerDevice m_device;
    PipelineCache m_meshPipelines;
    PipelineCache m_preloadPipelines;
    CVxRefPtr<CQelBuffer> m_indices;
    std::array<CVxRefPtr<CQelSampler>, 4> m_samplers;
    CVxTexturePool<CQelRenderBuffer> m_multisampleBuffers { 0, {}, 0 };
};
