/*
 * Plays the part of Direct3D 11 for tests: nothing is rendered, and calls are recorded in one
 * SEmulatedD3D11State that the backend, its devices and their contexts share. The state's failing
 * set names the steps to refuse, such as "device" or "buffer:1". Bindings gather in the state
 * until a draw copies the pending ones together with the buffer contents of that moment. Objects
 * report their destruction to the same state.
 */
#include "CVxEmulatedD3D11Backend.h"

#include <cstring>

namespace {

// These names complete the "shader:" keys both for refusing a creation and for recording a
// release, so one spelling serves both.
const char* programName(EVxD3D11ShaderProgram program)
{
    switch (program) {
    case EVxD3D11ShaderProgram::Vertex:
        return "vertex";
    case EVxD3D11ShaderProgram::Nv12Pixel:
        return "nv12";
    case EVxD3D11ShaderProgram::HdrPixel:
        return "hdr";
    }
    return "";
}

// The cast is unchecked, so only objects made by this backend may be passed. Null stays null.
SEmulatedD3D11Object* emulated(IVxD3D11Object* object)
{
    return static_cast<SEmulatedD3D11Object*>(object);
}

class CEmulatedContext : public IVxD3D11DeviceContext {
public:
    explicit CEmulatedContext(std::shared_ptr<SEmulatedD3D11State> state)
        : m_state(std::move(state))
    {
    }

    void setVertexShader(IVxD3D11Object* shader) override { m_state->vertexShader = emulated(shader); }
    void setInputLayout(IVxD3D11Object* layout) override { m_state->inputLayout = emulated(layout); }
    void setPixelShader(IVxD3D11Object* shader) override { m_state->pending.pixelShader = emulated(shader); }
    void setPixelShaderResources(const std::vector<IVxD3D11View*>& views) override
    {
        m_state->pending.resources = views;
    }
    void setPixelSampler(std::uint32_t slot, IVxD3D11Object* sampler) override
    {
        m_state->samplers[slot] = emulated(sampler);
    }
    void setPixelConstantBuffers(const std::vector<IVxD3D11Object*>& buffers) override
    {
        // The new list replaces the former one whole, so a shorter list leaves no old buffer
        // bound.
        m_state->constantBuffers.clear();
        for (IVxD3D11Object* buffer : buffers)
            m_state->constantBuffers.push_back(emulated(buffer));
    }
    void* mapDiscard(IVxD3D11Object* buffer) override
    {
        SEmulatedD3D11Object* object = emulated(buffer);
        // The number in a "map:" key is the position among the buffers successfully made, while a
        // "buffer:" key counts attempts. If attempt 0 was refused, the next buffer is "buffer:1"
        // but "map:0".
        for (std::size_t i = 0; i < m_state->buffers.size(); ++i) {
            if (m_state->buffers[i] == object && m_state->failing.count("map:" + std::to_string(i)))
                return nullptr;
        }
        ++object->mapCount;
        object->mapped = true;
        // Discarded contents are not kept.
        std::memset(object->bytes.data(), 0xCD, object->bytes.size());
        return object->bytes.data();
    }
    void unmap(IVxD3D11Object* buffer) override { emulated(buffer)->mapped = false; }
    // The offset is not recorded; a draw captures the buffer from its start.
    void setVertexBuffer(IVxD3D11Object* buffer, std::uint32_t stride, std::uint32_t) override
    {
        m_state->vertexBuffer = emulated(buffer);
        m_state->pending.stride = stride;
    }
    void setRenderTarget(IVxD3D11View* target) override { m_state->pending.target = target; }
    void setViewport(float x, float y, float width, float height, float minDepth, float maxDepth) override
    {
        const float viewport[6] = { x, y, width, height, minDepth, maxDepth };
        std::memcpy(m_state->pending.viewport, viewport, sizeof(viewport));
    }
    void setTriangleListTopology() override { m_state->pending.triangleList = true; }
    void draw(std::uint32_t vertexCount) override
    {
        // A copy, so later bindings leave this record alone. The pending state is not reset and
        // carries over to the next draw.
        SEmulatedD3D11Draw drawn = m_state->pending;
        drawn.vertexCount = vertexCount;
        if (m_state->vertexBuffer)
            drawn.vertices = m_state->vertexBuffer->bytes;
        // Contents are copied rather than pointers, because the next mapDiscard overwrites the
        // same bytes. Each bound buffer must be non-null and still alive here.
        for (const SEmulatedD3D11Object* buffer : m_state->constantBuffers)
            drawn.constants.push_back(buffer->bytes);
        m_state->draws.push_back(drawn);
    }

private:
    std::shared_ptr<SEmulatedD3D11State> m_state;
};

class CEmulatedDevice : public IVxD3D11Device {
public:
    explicit CEmulatedDevice(std::shared_ptr<SEmulatedD3D11State> state)
        : m_state(std::move(state))
    {
    }

    bool setMultithreadProtected() override
    {
        if (m_state->failing.count("multithread"))
            return false;
        m_state->multithreadProtected = true;
        return true;
    }
    std::shared_ptr<IVxD3D11DeviceContext> immediateContext() override
    {
        if (m_state->failing.count("context"))
            return nullptr;
        // Each call gives a new context, but the bindings live in the shared state and so outlast
        // it.
        return std::make_shared<CEmulatedContext>(m_state);
    }
    std::unique_ptr<IVxD3D11Object> createShader(EVxD3D11ShaderProgram program) override
    {
        if (m_state->failing.count(std::string("shader:") + programName(program)))
            return nullptr;
        auto shader = make("shader");
        shader->program = program;
        return shader;
    }
    std::unique_ptr<IVxD3D11Object> createInputLayout(
        const std::vector<SVxD3D11InputElement>& elements, EVxD3D11ShaderProgram program) override
    {
        if (m_state->failing.count("layout"))
            return nullptr;
        auto layout = make("layout");
        layout->elements = elements;
        layout->program = program;
        return layout;
    }
    std::unique_ptr<IVxD3D11Object> createDynamicBuffer(
        EVxD3D11BufferBinding binding, std::uint32_t size, const void* initial) override
    {
        // Counted before the refusal check, so a refused attempt uses up its number: with only
        // "buffer:0" failing, the second attempt is number 1 and succeeds.
        const int index = m_state->buffersMade++;
        if (m_state->failing.count("buffer:" + std::to_string(index)))
            return nullptr;
        auto buffer = make("buffer");
        buffer->binding = binding;
        buffer->bytes.assign(size, 0);
        if (initial)
            std::memcpy(buffer->bytes.data(), initial, size);
        // The caller owns the buffer; the state keeps a plain pointer by which mapDiscard finds
        // its position.
        m_state->buffers.push_back(buffer.get());
        return buffer;
    }
    std::unique_ptr<IVxD3D11Object> createSampler(const SVxD3D11SamplerDesc& desc) override
    {
        if (m_state->failing.count("sampler"))
            return nullptr;
        auto sampler = make("sampler");
        sampler->sampler = desc;
        return sampler;
    }

private:
    std::unique_ptr<SEmulatedD3D11Object> make(const char* kind)
    {
        auto object = std::make_unique<SEmulatedD3D11Object>();
        object->kind = kind;
        // This pointer does not keep the state alive, so the state must outlive the object.
        object->releases = &m_state->releases;
        return object;
    }

    std::shared_ptr<SEmulatedD3D11State> m_state;
};

} // namespace

// Releases are listed in order of destruction: a shader with its program, for example
// "shader:nv12", other objects by kind alone. An object without a list records nothing.
SEmulatedD3D11Object::~SEmulatedD3D11Object()
{
    if (releases)
        releases->push_back(kind == "shader" ? std::string("shader:") + programName(program) : kind);
}

CVxEmulatedD3D11Backend::CVxEmulatedD3D11Backend(std::shared_ptr<SEmulatedD3D11State> state)
    : m_state(std::move(state))
{
}

std::shared_ptr<IVxD3D11Device> CVxEmulatedD3D11Backend::createHardwareDevice()
{
    if (m_state->failing.count("device"))
        return nullptr;
    return MakeEmulatedD3D11Device(m_state);
}

// Does not look at the "device" key, so it gives a device even when createHardwareDevice would
// refuse.
std::shared_ptr<IVxD3D11Device> MakeEmulatedD3D11Device(std::shared_ptr<SEmulatedD3D11State> state)
{
    return std::make_shared<CEmulatedDevice>(std::move(state));
}
