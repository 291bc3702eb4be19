#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Direct3D 11 as the SDK's Direct3D 11 services use it: the process's hardware device, and what
// the colour-space convertor creates and draws with on a device. On Windows it is Direct3D 11
// itself, with the convertor's shader byte code stored in the backend; Linux has no Direct3D and
// registers no backend, so there is no device.
//
// Threads: a device is used from several threads once it is multithread-protected; an immediate
// context by one thread at a time.

// The formats the callers meet.
enum class EVxD3D11Format : std::int32_t {
    Unknown,
    R32G32B32Float,
    R32G32Float,
    B8G8R8A8Unorm,
    R8G8B8A8Unorm,
    R16G16B16A16Float,
};

// The compiled shaders the backend holds: the convertor's pass-through vertex shader and its two
// pixel shaders (YUV to RGB; YUV to RGB through the PQ or HLG transfer).
enum class EVxD3D11ShaderProgram : std::int32_t { Vertex, Nv12Pixel, HdrPixel };

enum class EVxD3D11BufferBinding : std::int32_t { Vertex, Constant };

// One vertex input of an input layout, read per vertex.
struct SVxD3D11InputElement {
    const char* semantic = nullptr;
    std::uint32_t semanticIndex = 0;
    EVxD3D11Format format = EVxD3D11Format::Unknown;
    std::uint32_t slot = 0;
    std::uint32_t offset = 0;
};

enum class EVxD3D11Filter : std::int32_t { MinMagMipPoint, MinMagMipLinear };
enum class EVxD3D11AddressMode : std::int32_t { Clamp, Wrap };
enum class EVxD3D11Comparison : std::int32_t { Never, Always };

struct SVxD3D11SamplerDesc {
    EVxD3D11Filter filter = EVxD3D11Filter::MinMagMipPoint;
    EVxD3D11AddressMode addressU = EVxD3D11AddressMode::Clamp;
    EVxD3D11AddressMode addressV = EVxD3D11AddressMode::Clamp;
    EVxD3D11AddressMode addressW = EVxD3D11AddressMode::Clamp;
    float mipLodBias = 0.0f;
    std::uint32_t maxAnisotropy = 1;
    EVxD3D11Comparison comparison = EVxD3D11Comparison::Never;
    float borderColor[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    float minLod = 0.0f;
    float maxLod = 0.0f;
};

// A shader, input layout, buffer or sampler of a device; destroying it releases it.
class IVxD3D11Object {
public:
    virtual ~IVxD3D11Object() = default;
};

// A shader resource or render target view that its maker owns.
class IVxD3D11View {
public:
    virtual ~IVxD3D11View() = default;
    virtual EVxD3D11Format format() const = 0;
};

// The device's immediate context: the pipeline state it binds and the draws it issues.
class IVxD3D11DeviceContext {
public:
    virtual ~IVxD3D11DeviceContext() = default;

    virtual void setVertexShader(IVxD3D11Object* shader) = 0;
    virtual void setInputLayout(IVxD3D11Object* layout) = 0;
    virtual void setPixelShader(IVxD3D11Object* shader) = 0;
    // Views into the pixel stage's slots from 0 on.
    virtual void setPixelShaderResources(const std::vector<IVxD3D11View*>& views) = 0;
    virtual void setPixelSampler(std::uint32_t slot, IVxD3D11Object* sampler) = 0;
    // Constant buffers into the pixel stage's slots from 0 on.
    virtual void setPixelConstantBuffers(const std::vector<IVxD3D11Object*>& buffers) = 0;
    // The whole dynamic buffer for writing, its old contents discarded; null when it cannot be
    // mapped.
    virtual void* mapDiscard(IVxD3D11Object* buffer) = 0;
    virtual void unmap(IVxD3D11Object* buffer) = 0;
    virtual void setVertexBuffer(IVxD3D11Object* buffer, std::uint32_t stride, std::uint32_t offset) = 0;
    // One render target, no depth.
    virtual void setRenderTarget(IVxD3D11View* target) = 0;
    virtual void setViewport(float x, float y, float width, float height, float minDepth, float maxDepth) = 0;
    virtual void setTriangleListTopology() = 0;
    virtual void draw(std::uint32_t vertexCount) = 0;
};

class IVxD3D11Device {
public:
    virtual ~IVxD3D11Device() = default;

    // Protects the device for use from several threads; false when it has no such switch.
    virtual bool setMultithreadProtected() = 0;
    // Null when the device gives none.
    virtual std::shared_ptr<IVxD3D11DeviceContext> immediateContext() = 0;
    // Each answers null when the device refuses.
    virtual std::unique_ptr<IVxD3D11Object> createShader(EVxD3D11ShaderProgram program) = 0;
    virtual std::unique_ptr<IVxD3D11Object> createInputLayout(
        const std::vector<SVxD3D11InputElement>& elements, EVxD3D11ShaderProgram vertexShader)
        = 0;
    // A dynamic buffer that the CPU writes; initial may be null.
    virtual std::unique_ptr<IVxD3D11Object> createDynamicBuffer(
        EVxD3D11BufferBinding binding, std::uint32_t size, const void* initial)
        = 0;
    virtual std::unique_ptr<IVxD3D11Object> createSampler(const SVxD3D11SamplerDesc& desc) = 0;
};

class IVxD3D11Backend {
public:
    virtual ~IVxD3D11Backend() = default;

    // A hardware device of the default adapter at feature level 11.0 or 11.1; null when none can
    // be made.
    virtual std::shared_ptr<IVxD3D11Device> createHardwareDevice() = 0;
};

// The system's backend: none on Linux.
IVxD3D11Backend* VxD3D11Backend();
