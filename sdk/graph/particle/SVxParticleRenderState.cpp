#include "SVxParticleRenderState.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "QelTextureFormat.h"
#include "SVxParticleSystemDesc.h"
#include "VxGpuPass_p.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int32_t kColorTableTexels = 256;
constexpr std::uint64_t kVertexBufferStep = 65536;

// Corners of a particle's square in vertex order, and their texture coordinates without an atlas.
constexpr float kParticleCorners[4][2] = { { 0, 1 }, { 0, 0 }, { 1, 1 }, { 1, 0 } };
constexpr float kParticlePlainTexCoords[4][2] = { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } };

} // namespace

const std::array<float, 4>* SVxSpriteFrames::FrameAt(float birthTime, float time) const
{
    if (rects.empty())
        return nullptr;
    const std::uint32_t n = std::uint32_t(rects.size());
    if (frameRate == 0)
        return &rects[0];
    const std::uint32_t m = std::uint32_t(std::max(0.0f, time - birthTime) * frameRate);
    std::uint32_t frame = m;
    if (m >= n) {
        if (loopMode == 3) {
            frame = n - 1;
        } else if (loopMode == 2) {
            const std::uint32_t r = m % n;
            frame = (m / n) % 2 == 0 ? r : n - 1 - r;
        } else {
            frame = m % n;
        }
    }
    return &rects[frame];
}

SVxParticleRenderState::SVxParticleRenderState(const SVxParticleEmitterDesc* description)
    : description(description)
{
    if (description->hasRotation)
        renderMode = Rotation;
    else if (description->colorAnimation || description->opacityAnimation || description->sizeAnimation)
        renderMode = Table;
    std::fill(std::begin(opacityTable), std::end(opacityTable), 1.0f);
    std::fill(std::begin(sizeTable), std::end(sizeTable), 1.0f);
    if (renderMode == Simple)
        return;
    if (description->opacityAnimation)
        description->opacityAnimation->BakeFloatTable(opacityTable, kTableSize, 1.0f);
    if (description->sizeAnimation)
        description->sizeAnimation->BakeFloatTable(sizeTable, kTableSize, 1.0f);
}

SVxParticleRenderState::~SVxParticleRenderState()
{
    ReleaseGpuResources();
}

CVxRefPtr<CQelTexture> SVxParticleRenderState::GetColorTexture()
{
    if (colorTexture)
        return colorTexture;
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return {};
    colorTexture.reset(context->CreateTexture(QelFormatRGBA8, { kColorTableTexels, 1 }, 1, 0));
    if (!colorTexture)
        return {};
    std::vector<std::uint8_t> texels(std::size_t(kColorTableTexels) * 4, 255);
    if (description->colorAnimation)
        description->colorAnimation->BakeColorTable(texels.data(), kColorTableTexels, 255, 255, 255, 255);
    context->UploadTextureImage(colorTexture.get(), texels.data(), kColorTableTexels * 4, 0, 0, kColorTableTexels, 1, 0, 0);
    return colorTexture;
}

void SVxParticleRenderState::WriteVertices(const SVxParticle& particle, float time, float* out) const
{
    const std::array<float, 4>* frame = nullptr;
    const std::array<float, 4> none = { 0, 0, 0, 0 };
    if (description->usesAtlas) {
        const std::size_t index = std::size_t(std::max(particle.spriteIndex, 0));
        frame = index < atlas.frames.size() ? atlas.frames[index].FrameAt(particle.birthTime, time) : nullptr;
        if (!frame)
            frame = &none;
    }
    for (int corner = 0; corner < 4; ++corner) {
        float* v = out;
        *v++ = particle.position[0];
        *v++ = particle.position[1];
        *v++ = particle.birthTime;
        *v++ = particle.lifeTime;
        *v++ = particle.startSize;
        *v++ = particle.endSize;
        *v++ = particle.velocity[0];
        *v++ = particle.velocity[1];
        *v++ = particle.acceleration[0];
        *v++ = particle.acceleration[1];
        for (std::uint8_t channel : particle.color)
            *v++ = float(channel) / 255.0f;
        *v++ = kParticleCorners[corner][0];
        *v++ = kParticleCorners[corner][1];
        if (frame) {
            // (left, top), (left, bottom), (right, top), (right, bottom).
            *v++ = (*frame)[corner < 2 ? 0 : 2];
            *v++ = (*frame)[corner % 2 == 0 ? 1 : 3];
        } else {
            *v++ = kParticlePlainTexCoords[corner][0];
            *v++ = kParticlePlainTexCoords[corner][1];
        }
        if (renderMode == Rotation) {
            *v++ = particle.angle;
            *v++ = particle.angularVelocity;
            *v++ = particle.autoRotation ? 1.0f : 0.0f;
        }
        out = v;
    }
}

void SVxParticleRenderState::FillVertices(const std::vector<const Queue*>& queues, std::int32_t timeMs)
{
    if (description->sources.empty())
        return;
    std::uint64_t particles = 0;
    for (const Queue* queue : queues)
        particles += queue->size();
    if (particles == 0)
        return;
    const std::uint64_t bytes = particles * StrideBytes() * 4;
    if (bytes > std::uint64_t(std::numeric_limits<std::int32_t>::max())) {
        CVxMessageLogger().error("Vertex buffer too big!");
        return;
    }
    if (!vertexBuffer || std::uint64_t(vertexBuffer->GetSize()) < bytes) {
        const std::uint64_t rounded = (bytes + kVertexBufferStep - 1) / kVertexBufferStep * kVertexBufferStep;
        CVxRefPtr<CQelBuffer> grown = VxCreateDynamicBuffer(
            QelBufferVertex, std::int32_t(std::min<std::uint64_t>(rounded, std::numeric_limits<std::int32_t>::max())));
        if (!grown)
            return;
        vertexBuffer = grown;
    }
    SQelBufferMapping mapping(vertexBuffer.get(), 0, std::int32_t(bytes));
    auto* data = static_cast<float*>(static_cast<void*>(mapping.Data()));
    if (!data)
        return;
    const float time = float(timeMs) / 1000.0f;
    const std::uint32_t floatsPerVertex = StrideBytes() / 4;
    vertexCount = 0;
    for (const Queue* queue : queues) {
        for (const std::unique_ptr<SVxParticle>& particle : *queue) {
            WriteVertices(*particle, time, data + std::size_t(vertexCount) * floatsPerVertex);
            vertexCount += 4;
        }
    }
}

void SVxParticleRenderState::ReleaseGpuResources()
{
    vertexBuffer.reset();
    colorTexture.reset();
    vertexCount = 0;
    atlas = SVxSpriteAtlas();
}
