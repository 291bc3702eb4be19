#pragma once

#include "IVxD3D11Backend.h"

#include <cstdint>
#include <memory>

// The pixel stage's constants (register b0): the NV12 shader multiplies its RGB by rgbGain; both
// shaders subtract yuvOffset from (Y, U, V) and take R, G and B from the rows of matYuvToRgb.
struct PixelShaderConstBuffer {
    float rgbGain;
    float yuvOffset[3];
    float matYuvToRgb[3][4]; // rows of 16 bytes
};
static_assert(sizeof(PixelShaderConstBuffer) == 64, "the shaders' layout");

// The HDR shader's constants (register b1).
struct HDRTransferConstBuffer {
    std::int32_t transferFunc; // 1 PQ, 2 HLG, 0 none
    float masteringMaxLuminance; // the tone-mapping white, cd/m2
    float contentMaxLuminance; // not read by the shader
    float displayMaxLuminance; // linear 1.0 in cd/m2
    std::int32_t enableTonemap;
    std::uint8_t zero[12];
};
static_assert(sizeof(HDRTransferConstBuffer) == 32, "the shaders' layout");

struct SVxD3D11Vertex {
    float position[3];
    float texture[2];
};
static_assert(sizeof(SVxD3D11Vertex) == 20, "the input layout");

// Texels of the decoder's textures.
struct SVxD3D11SourceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Draws a decoded NV12 or P010 picture (its luma and chroma plane views) into an RGBA render
// target of the device that owns the picture: YUV to RGB with the picture's matrix and range, and
// for PQ and HLG pictures linear light, tone mapping for SDR targets, BT.2020 to BT.709 and gamma.
// Owned by its hardware reader, and used on that reader's decoding thread only.
class CVxD3D11ColorSpaceConvertor {
public:
    // The colour codes of the reader; any other code is BT.709 in limited range.
    enum EColorCode : int {
        Bt601Limited = 1,
        Bt2020Limited = 3,
        Bt601Full = 4,
        Bt709Full = 5,
        Bt2020Full = 6,
    };
    enum ETransfer : int { TransferNone = 0, TransferPq = 1, TransferHlg = 2 };

    // The target's size.
    CVxD3D11ColorSpaceConvertor(std::shared_ptr<IVxD3D11Device> device, int width, int height);
    ~CVxD3D11ColorSpaceConvertor();
    CVxD3D11ColorSpaceConvertor(const CVxD3D11ColorSpaceConvertor&) = delete;
    CVxD3D11ColorSpaceConvertor& operator=(const CVxD3D11ColorSpaceConvertor&) = delete;

    // Makes every object and binds the fixed state; false after the failure is logged.
    bool Init();
    // Draws one picture. luminance is null or holds the mastering display's maximum (element 0) and
    // the content's maximum light level (element 2) in cd/m2. Nothing is drawn when a buffer cannot
    // be written.
    void Convert(IVxD3D11View* luma, IVxD3D11View* chroma, IVxD3D11View* target, int colorCode, bool tenBit,
        int transfer, const float* luminance, int textureWidth, int textureHeight, const SVxD3D11SourceRect& source);

private:
    // The texture coordinates of the quad's left, top, right and bottom edges.
    struct SQuadEdges {
        float left = 0.0f;
        float top = 0.0f;
        float right = 1.0f;
        float bottom = 1.0f;
        bool operator!=(const SQuadEdges& other) const;
    };

    bool createShaders();
    bool createBuffers();
    bool createSampler();
    bool writeQuad(const SQuadEdges& edges);
    bool writePixelConstants(int colorCode, bool tenBit);
    bool writeHdrConstants(int transfer, const float* luminance, const IVxD3D11View* target);

    const int m_width;
    const int m_height;
    bool m_initialised = false;
    const std::shared_ptr<IVxD3D11Device> m_device;
    std::shared_ptr<IVxD3D11DeviceContext> m_context;
    std::unique_ptr<IVxD3D11Object> m_vertexShader;
    std::unique_ptr<IVxD3D11Object> m_nv12Shader;
    std::unique_ptr<IVxD3D11Object> m_hdrShader;
    std::unique_ptr<IVxD3D11Object> m_inputLayout;
    std::unique_ptr<IVxD3D11Object> m_vertexBuffer;
    std::unique_ptr<IVxD3D11Object> m_pixelConstants;
    std::unique_ptr<IVxD3D11Object> m_hdrConstants;
    std::unique_ptr<IVxD3D11Object> m_sampler;
    // What the vertex buffer holds now.
    SQuadEdges m_quad;
};
