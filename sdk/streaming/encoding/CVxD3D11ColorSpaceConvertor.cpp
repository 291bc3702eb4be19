#include "CVxD3D11ColorSpaceConvertor_p.h"

#include "CVxMessageLogger.h"

#include <cfloat>
#include <cstddef>
#include <cstring>

namespace {

constexpr std::uint32_t kQuadVertices = 6;
constexpr float kDisplayMaxLuminance = 100.0f;
constexpr float kDefaultMasteringLuminance = 1000.0f;
constexpr float kLeastLuminance = 100.0f;

// Two triangles over the target: (clip-space x, y, z; texture u, v) with v growing downwards.
void fillQuad(float left, float top, float right, float bottom, SVxD3D11Vertex* vertices)
{
    const SVxD3D11Vertex quad[kQuadVertices] = {
        { { -1.0f, -1.0f, 0.0f }, { left, bottom } },
        { { -1.0f, 1.0f, 0.0f }, { left, top } },
        { { 1.0f, -1.0f, 0.0f }, { right, bottom } },
        { { 1.0f, -1.0f, 0.0f }, { right, bottom } },
        { { -1.0f, 1.0f, 0.0f }, { left, top } },
        { { 1.0f, 1.0f, 0.0f }, { right, top } },
    };
    std::memcpy(vertices, quad, sizeof(quad));
}

// k, Rv, Gu, Gv, Bu of a colour code.
struct SYuvMatrix {
    float k;
    float rv;
    float gu;
    float gv;
    float bu;
};

SYuvMatrix matrixOf(int code)
{
    switch (code) {
    case CVxD3D11ColorSpaceConvertor::Bt601Limited:
        return { 1.16438f, 1.59603f, 0.39176f, 0.81297f, 2.01723f };
    case CVxD3D11ColorSpaceConvertor::Bt2020Limited:
        return { 1.16438f, 1.67867f, 0.18733f, 0.65042f, 2.14177f };
    case CVxD3D11ColorSpaceConvertor::Bt601Full:
        return { 1.0f, 1.40752f, 0.34549f, 0.71695f, 1.77898f };
    case CVxD3D11ColorSpaceConvertor::Bt709Full:
        return { 1.0f, 1.581f, 0.18806f, 0.46997f, 1.86291f };
    case CVxD3D11ColorSpaceConvertor::Bt2020Full:
        return { 1.0f, 1.199f, 0.189f, 0.464f, 2.158f };
    default:
        return { 1.16438f, 1.79274f, 0.21325f, 0.53291f, 2.1124f };
    }
}

bool isFullRange(int code)
{
    return code == CVxD3D11ColorSpaceConvertor::Bt601Full || code == CVxD3D11ColorSpaceConvertor::Bt709Full
        || code == CVxD3D11ColorSpaceConvertor::Bt2020Full;
}

} // namespace

bool CVxD3D11ColorSpaceConvertor::SQuadEdges::operator!=(const SQuadEdges& other) const
{
    return left != other.left || top != other.top || right != other.right || bottom != other.bottom;
}

CVxD3D11ColorSpaceConvertor::CVxD3D11ColorSpaceConvertor(std::shared_ptr<IVxD3D11Device> device, int width, int height)
    : m_width(width)
    , m_height(height)
    , m_device(std::move(device))
{
}

CVxD3D11ColorSpaceConvertor::~CVxD3D11ColorSpaceConvertor() = default;

bool CVxD3D11ColorSpaceConvertor::Init()
{
    m_context = m_device->immediateContext();
    if (!m_context) {
        CVxMessageLogger().error("D3D11 device GetImmediateContext() failed");
        return false;
    }
    if (!createShaders())
        return false;
    m_context->setVertexShader(m_vertexShader.get());
    m_context->setInputLayout(m_inputLayout.get());
    if (!createBuffers() || !createSampler())
        return false;
    m_context->setPixelSampler(0, m_sampler.get());
    m_initialised = true;
    return true;
}

bool CVxD3D11ColorSpaceConvertor::createShaders()
{
    const CVxMessageLogger log;
    m_vertexShader = m_device->createShader(EVxD3D11ShaderProgram::Vertex);
    if (!m_vertexShader) {
        log.error("Create D3D11 vertex shader failed.");
        return false;
    }
    m_nv12Shader = m_device->createShader(EVxD3D11ShaderProgram::Nv12Pixel);
    if (!m_nv12Shader) {
        log.error("Create D3D11 pixel shader nv12 failed.");
        return false;
    }
    m_hdrShader = m_device->createShader(EVxD3D11ShaderProgram::HdrPixel);
    if (!m_hdrShader) {
        log.error("Create D3D11 pixel shader nv12 with hdr failed.");
        return false;
    }
    m_inputLayout = m_device->createInputLayout(
        {
            { "POSITION", 0, EVxD3D11Format::R32G32B32Float, 0, 0 },
            { "TEXCOORD", 0, EVxD3D11Format::R32G32Float, 0, offsetof(SVxD3D11Vertex, texture) },
        },
        EVxD3D11ShaderProgram::Vertex);
    if (!m_inputLayout) {
        log.error("Create D3D11 shader input layout failed.");
        return false;
    }
    return true;
}

bool CVxD3D11ColorSpaceConvertor::createBuffers()
{
    const CVxMessageLogger log;
    SVxD3D11Vertex quad[kQuadVertices];
    fillQuad(m_quad.left, m_quad.top, m_quad.right, m_quad.bottom, quad);
    m_vertexBuffer = m_device->createDynamicBuffer(EVxD3D11BufferBinding::Vertex, sizeof(quad), quad);
    if (!m_vertexBuffer) {
        log.error("D3D11 create vertex buffer failed.");
        return false;
    }
    m_pixelConstants
        = m_device->createDynamicBuffer(EVxD3D11BufferBinding::Constant, sizeof(PixelShaderConstBuffer), nullptr);
    if (!m_pixelConstants) {
        log.error("D3D11 create pixel stage const buffer failed.");
        return false;
    }
    m_hdrConstants
        = m_device->createDynamicBuffer(EVxD3D11BufferBinding::Constant, sizeof(HDRTransferConstBuffer), nullptr);
    if (!m_hdrConstants) {
        log.error("D3D11 create hdr transfer const buffer failed.");
        return false;
    }
    return true;
}

bool CVxD3D11ColorSpaceConvertor::createSampler()
{
    SVxD3D11SamplerDesc desc;
    desc.filter = EVxD3D11Filter::MinMagMipPoint;
    desc.addressU = desc.addressV = desc.addressW = EVxD3D11AddressMode::Clamp;
    desc.mipLodBias = 0.0f;
    desc.maxAnisotropy = 1;
    desc.comparison = EVxD3D11Comparison::Never;
    desc.minLod = -FLT_MAX;
    desc.maxLod = FLT_MAX;
    m_sampler = m_device->createSampler(desc);
    if (!m_sampler) {
        CVxMessageLogger().error("D3D11 device CreateSamplerState() failed");
        return false;
    }
    return true;
}

void CVxD3D11ColorSpaceConvertor::Convert(IVxD3D11View* luma, IVxD3D11View* chroma, IVxD3D11View* target, int colorCode,
    bool tenBit, int transfer, const float* luminance, int textureWidth, int textureHeight,
    const SVxD3D11SourceRect& source)
{
    if (!m_initialised)
        return;
    m_context->setPixelShader(transfer != TransferNone ? m_hdrShader.get() : m_nv12Shader.get());
    m_context->setPixelShaderResources({ luma, chroma });
    SQuadEdges edges;
    if (source.bottom - source.top != textureHeight || source.right - source.left != textureWidth) {
        edges = { float(source.left) / float(textureWidth), float(source.top) / float(textureHeight),
            float(source.right) / float(textureWidth), float(source.bottom) / float(textureHeight) };
    }
    // A picture of the whole texture after a cropped one needs the full quad back.
    if (edges != m_quad && !writeQuad(edges))
        return;
    m_context->setVertexBuffer(m_vertexBuffer.get(), sizeof(SVxD3D11Vertex), 0);
    if (!writePixelConstants(colorCode, tenBit))
        return;
    if (transfer != TransferNone) {
        if (!writeHdrConstants(transfer, luminance, target))
            return;
        m_context->setPixelConstantBuffers({ m_pixelConstants.get(), m_hdrConstants.get() });
    } else {
        m_context->setPixelConstantBuffers({ m_pixelConstants.get() });
    }
    m_context->setRenderTarget(target);
    m_context->setViewport(0.0f, 0.0f, float(m_width), float(m_height), 0.0f, 1.0f);
    m_context->setTriangleListTopology();
    m_context->draw(kQuadVertices);
}

bool CVxD3D11ColorSpaceConvertor::writeQuad(const SQuadEdges& edges)
{
    void* mapped = m_context->mapDiscard(m_vertexBuffer.get());
    if (!mapped) {
        CVxMessageLogger().error("Map vertex buffer failed.");
        return false;
    }
    fillQuad(edges.left, edges.top, edges.right, edges.bottom, static_cast<SVxD3D11Vertex*>(mapped));
    m_context->unmap(m_vertexBuffer.get());
    m_quad = edges;
    return true;
}

bool CVxD3D11ColorSpaceConvertor::writePixelConstants(int colorCode, bool tenBit)
{
    void* mapped = m_context->mapDiscard(m_pixelConstants.get());
    if (!mapped) {
        CVxMessageLogger().error("Map shader const buffer failed.");
        return false;
    }
    const float chromaOffset = tenBit ? 512.0f / 1023.0f : 128.0f / 255.0f;
    const float lumaOffset = isFullRange(colorCode) ? 0.0f : tenBit ? 64.0f / 1023.0f : 16.0f / 255.0f;
    const SYuvMatrix m = matrixOf(colorCode);
    const PixelShaderConstBuffer constants {
        1.0f,
        { lumaOffset, chromaOffset, chromaOffset },
        { { m.k, 0.0f, m.rv, 0.0f }, { m.k, -m.gu, -m.gv, 0.0f }, { m.k, m.bu, 0.0f, 0.0f } },
    };
    std::memcpy(mapped, &constants, sizeof(constants));
    m_context->unmap(m_pixelConstants.get());
    return true;
}

bool CVxD3D11ColorSpaceConvertor::writeHdrConstants(int transfer, const float* luminance, const IVxD3D11View* target)
{
    void* mapped = m_context->mapDiscard(m_hdrConstants.get());
    if (!mapped) {
        CVxMessageLogger().error("Map hdr transfer const buffer failed.");
        return false;
    }
    const float mastering = luminance && luminance[0] >= kLeastLuminance ? luminance[0] : kDefaultMasteringLuminance;
    const float content = luminance && luminance[2] >= kLeastLuminance ? luminance[2] : mastering;
    // A half-float target shows values above 1.0, so it needs no tone mapping.
    const bool toneMap = !target || target->format() != EVxD3D11Format::R16G16B16A16Float;
    const HDRTransferConstBuffer constants { transfer, mastering, content, kDisplayMaxLuminance, toneMap ? 1 : 0, {} };
    std::memcpy(mapped, &constants, sizeof(constants));
    m_context->unmap(m_hdrConstants.get());
    return true;
}
