#pragma once

#include <cstdint>

class CQelContext;

// What the 3D storyboard asks of the device once per renderer: which depth formats and index sizes
// it may use, and how it renders multisampled.
struct SVxStoryboard3DCapabilities {
    // Answers of the context; "Use uniform buffer object." is logged when it has them.
    static SVxStoryboard3DCapabilities Probe(const CQelContext& context);

    bool largeIndices = false;
    bool depth24Renderable = false;
    bool depth32FRenderable = false;
    // Attachments of one pass may differ in size, so that pooled buffers larger than the frame
    // serve it (false on OpenGL).
    bool mixedAttachmentSizes = false;
    bool multisampleUnsupported = true;
    // Multisampled drawing straight into single-sampled textures: no colour buffer of its own.
    bool multisampleToTexture = false;
    bool batchAllocation = false;
    std::int32_t maxSamples = 1; // 1 to 4
    std::int32_t maxTextureSize = 0;
    bool uniformBuffers = false;

    // The render-target flag of multisampled passes and pipelines.
    std::uint32_t multisampleTargetFlag() const { return multisampleToTexture ? 1u : 0u; }
    // The depth format of a frame's buffer and pipelines: 32-bit float unless the frame renders
    // multisampled into a texture, else 24-bit, else 16-bit.
    std::int32_t depthFormat(bool multisampled) const;
};
