#pragma once

// Test-only: a Direct3D 11 of the tests' own. Objects are records; buffers are bytes that map and
// unmap; every draw keeps a copy of the state it drew with, so that tests read what a caller wrote
// and bound. Each creation and map can be made to fail.

#include "IVxD3D11Backend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct SEmulatedD3D11Object : IVxD3D11Object {
    std::string kind; // "shader", "layout", "buffer", "sampler"
    EVxD3D11ShaderProgram program = EVxD3D11ShaderProgram::Vertex;
    EVxD3D11BufferBinding binding = EVxD3D11BufferBinding::Vertex;
    std::vector<std::uint8_t> bytes;
    std::vector<SVxD3D11InputElement> elements;
    SVxD3D11SamplerDesc sampler;
    int mapCount = 0;
    bool mapped = false;
    // Counts the objects alive and their releases, in order.
    std::vector<std::string>* releases = nullptr;
    ~SEmulatedD3D11Object() override;
};

struct SEmulatedD3D11View : IVxD3D11View {
    explicit SEmulatedD3D11View(EVxD3D11Format viewFormat = EVxD3D11Format::R8G8B8A8Unorm)
        : viewFormat(viewFormat)
    {
    }
    EVxD3D11Format format() const override { return viewFormat; }
    EVxD3D11Format viewFormat;
};

// What one draw saw.
struct SEmulatedD3D11Draw {
    const SEmulatedD3D11Object* pixelShader = nullptr;
    std::vector<IVxD3D11View*> resources;
    // Copies of the constant buffers bound, slot by slot.
    std::vector<std::vector<std::uint8_t>> constants;
    std::vector<std::uint8_t> vertices;
    std::uint32_t stride = 0;
    IVxD3D11View* target = nullptr;
    float viewport[6] = {};
    bool triangleList = false;
    std::uint32_t vertexCount = 0;
};

// The recorded state of one device and its immediate context.
struct SEmulatedD3D11State {
    // Failing calls: "device", "multithread", "context", "shader:vertex", "shader:nv12",
    // "shader:hdr", "layout", "buffer:<n>" (the n-th buffer made, from 0), "sampler", and
    // "map:<n>" (maps of the n-th buffer).
    std::set<std::string> failing;
    bool multithreadProtected = false;
    int buffersMade = 0;
    std::vector<SEmulatedD3D11Object*> buffers;
    const SEmulatedD3D11Object* vertexShader = nullptr;
    const SEmulatedD3D11Object* inputLayout = nullptr;
    std::map<std::uint32_t, const SEmulatedD3D11Object*> samplers;
    std::vector<SEmulatedD3D11Draw> draws;
    std::vector<std::string> releases;

    // Bound and not yet drawn.
    SEmulatedD3D11Draw pending;
    const SEmulatedD3D11Object* vertexBuffer = nullptr;
    std::vector<const SEmulatedD3D11Object*> constantBuffers;
};

class CVxEmulatedD3D11Backend : public IVxD3D11Backend {
public:
    explicit CVxEmulatedD3D11Backend(std::shared_ptr<SEmulatedD3D11State> state);
    std::shared_ptr<IVxD3D11Device> createHardwareDevice() override;

private:
    std::shared_ptr<SEmulatedD3D11State> m_state;
};

// A device over the state, made without a backend.
std::shared_ptr<IVxD3D11Device> MakeEmulatedD3D11Device(std::shared_ptr<SEmulatedD3D11State> state);
