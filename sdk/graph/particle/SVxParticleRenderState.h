#pragma once

#include "CQelBuffer.h"
#include "CQelTexture.h"
#include "SVxParticle.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

struct SVxParticleEmitterDesc;

// The frames of one sprite source in an atlas: rectangles {left, top, right, bottom} in texture
// coordinates (top the smaller row), played at frameRate (0: a still image) with the animated
// file's loop mode (0 none, 1 repeat, 2 mirror, 3 hold the last frame).
struct SVxSpriteFrames {
    std::vector<std::array<float, 4>> rects;
    float frameRate = 0;
    std::int32_t loopMode = 0;

    // The rectangle a particle born at birthTime shows at time (seconds); null without rectangles.
    const std::array<float, 4>* FrameAt(float birthTime, float time) const;
};

// One texture holding every frame of an emitter's sources, with each source's frames in order.
struct SVxSpriteAtlas {
    CVxRefPtr<CQelTexture> texture;
    std::vector<SVxSpriteFrames> frames;
};

// What the particle programs need to draw one emitter's (or sub-emitter group's) particles: the
// drawing kind, the tables over life, the colour-over-life texture, the atlas and the vertices,
// refilled every frame. GPU objects are made lazily and released on the render thread, with the
// effect's QELA context current.
struct SVxParticleRenderState {
    enum ERenderMode : std::int32_t { Simple = 0, Table = 1, Rotation = 2 };
    static constexpr std::int32_t kTableSize = 64;
    // Floats per vertex: pos 2, data 4, dir 4, color 4, location 2, texCoord 2, rotation 3.
    static constexpr std::uint32_t kSimpleFloats = 18;
    static constexpr std::uint32_t kRotationFloats = 21;

    using Queue = std::deque<std::unique_ptr<SVxParticle>>;

    explicit SVxParticleRenderState(const SVxParticleEmitterDesc* description);
    ~SVxParticleRenderState();
    SVxParticleRenderState(const SVxParticleRenderState&) = delete;
    SVxParticleRenderState& operator=(const SVxParticleRenderState&) = delete;

    std::uint32_t StrideBytes() const { return 4 * (renderMode == Rotation ? kRotationFloats : kSimpleFloats); }
    // The colour over life as a 256 x 1 texture, made on the first call; null without a context.
    CVxRefPtr<CQelTexture> GetColorTexture();
    // Writes the particles of the queues, oldest first, into the vertex buffer; timeMs chooses the
    // sprite frames.
    void FillVertices(const std::vector<const Queue*>& queues, std::int32_t timeMs);
    // The four vertices of the particle at out (StrideBytes() x 4 bytes).
    void WriteVertices(const SVxParticle& particle, float time, float* out) const;
    void ReleaseGpuResources();

    const SVxParticleEmitterDesc* description;
    std::int32_t renderMode = Simple;
    float opacityTable[kTableSize];
    float sizeTable[kTableSize];
    CVxRefPtr<CQelBuffer> vertexBuffer;
    std::uint32_t vertexCount = 0;
    CVxRefPtr<CQelTexture> colorTexture;
    SVxSpriteAtlas atlas;
};
