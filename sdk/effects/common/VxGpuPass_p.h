#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CQelSampler.h"
#include "CQelStd140Writer.h"
#include "CQelTexture.h"
#include "CVxGrowableBuffer.h"
#include "SQelResourceBinding.h"

#include <cstdint>
#include <vector>

class CVxSharedDrawPrograms;

// The steps every built-in GPU effect takes the same way: its samplers and uniform buffers, the
// standard quad and the recording of a pass. All of them work in the calling thread's current QELA
// context and answer null or false without one.

// A clamp-to-edge sampler without mipmaps from the context's cache slot; filter is QelFilterNearest
// or QelFilterLinear.
CVxRefPtr<CQelSampler> VxTakeClampSampler(std::uint32_t slot, std::int32_t filter);
// The same with the wrap of the two axes (EQelWrap); the third axis clamps.
CVxRefPtr<CQelSampler> VxTakeSampler(std::uint32_t slot, std::int32_t filter, std::int32_t wrapS, std::int32_t wrapT);
// A static buffer of the usage holding the bytes, or null when it cannot be made or filled.
CVxRefPtr<CQelBuffer> VxCreateStaticBuffer(std::uint32_t usage, const void* data, std::size_t size);
// A dynamic buffer of the usage and size (uniform blocks: exactly the std140 size of the block).
CVxRefPtr<CQelBuffer> VxCreateDynamicBuffer(std::uint32_t usage, std::int32_t size);

// The buffer grown to hold the data and filled with it; false when it cannot be.
template <typename T> bool VxUploadGrowable(CVxGrowableBuffer& buffer, const std::vector<T>& data)
{
    const std::uint32_t bytes = std::uint32_t(data.size() * sizeof(T));
    return buffer.Reserve(bytes, false) && buffer.Get()->UploadData(0, data.data(), std::int32_t(bytes));
}

// The texture stores its rows bottom-up, as a render pass leaves them (an upload stores them
// top-down).
inline bool VxIsRendered(const CQelTexture* texture)
{
    return texture->IsFlipped() == 1;
}

// The shared quad that draws the texture upright over the whole target: the vertically flipped quad
// for a texture that stores its rows bottom-up, else the plain one. Variant 0 or 1 as the pipelines.
CQelBuffer* VxStandardQuad(CVxSharedDrawPrograms* programs, std::uint32_t variant, const CQelTexture* texture);

// Writes the block through a mapping of its whole size; false (the buffer keeps what it held) when
// the mapping yields no memory.
template <typename Fill> bool VxWriteUniforms(CQelBuffer* buffer, Fill fill)
{
    SQelBufferMapping mapping(buffer, 0, buffer->GetSize());
    if (!mapping.Data())
        return false;
    CQelStd140Writer writer(mapping.Data());
    fill(writer);
    return true;
}

// The standard quad's vertex stage that hands the fragment stage the first four vec4 of the uniform
// block at binding 0 as inputs ("layout(location = 1) in vec4 vUniforms[4]", the same at every
// corner), and the size of block it reads. On llvmpipe a fragment stage's uniforms cost a gather each.
constexpr const char* kVxUniformInputsVertexShader = "DrawQuadWithUniformInputs.vert.zvc";
constexpr std::int32_t kVxUniformInputBytes = 64;

// One four-vertex strip of a pass, or with indices the indexCount 32-bit (16-bit with shortIndices)
// indices of a mesh.
struct SVxGpuDraw {
    CQelGraphicsPipelineState* pipeline = nullptr;
    CQelBuffer* vertices = nullptr;
    std::vector<SQelResourceBinding> bindings;
    CQelBuffer* indices = nullptr;
    std::uint32_t indexCount = 0;
    bool shortIndices = false;
};

// Records the draws in order into one pass over the target's viewport (0, 0, width, height) and
// commits it. clear starts the pass from transparent black, otherwise the pass does not care what the
// target held. False when nothing could be recorded.
bool VxRecordGpuPass(
    CQelTexture* target, std::uint32_t width, std::uint32_t height, const std::vector<SVxGpuDraw>& draws, bool clear);
// The source drawn over the whole target with the host's shared copy program (sampler at binding 0)
// and the given sampler, upright whichever way the source's rows are stored. False when nothing
// could be drawn.
bool VxDrawCopy(CVxSharedDrawPrograms* programs, CQelTexture* source, CQelTexture* target, std::uint32_t width,
    std::uint32_t height, std::uint32_t variant, CQelSampler* sampler);

// The draw of that copy, for a pass that draws more over it; false when it cannot be drawn.
bool VxCopyDraw(CVxSharedDrawPrograms* programs, CQelTexture* source, std::uint32_t variant, CQelSampler* sampler,
    SVxGpuDraw* draw);

// The same over what the target holds, for draws that blend onto it or cover only part of it.
bool VxRecordGpuPassOver(
    CQelTexture* target, std::uint32_t width, std::uint32_t height, const std::vector<SVxGpuDraw>& draws);
