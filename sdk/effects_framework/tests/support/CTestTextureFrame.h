#pragma once

// Test-only GPU frame over a texture the test made: pixel format 14 for a half-float texture, else
// 13, of the image size the test gives.

#include "CQelTexture.h"
#include "CVxBaseVideoFrame.h"
#include "QelTextureFormat.h"
#include "VxPixelFormat.h"

class CTestTextureFrame : public CVxBaseVideoFrame {
public:
    static CVxComPtr<IVxVideoFrame> create(CQelTexture* texture, int width, int height)
    {
        SVxVideoFrameShape shape;
        shape.pixelFormat
            = texture->GetFormat() == QelFormatRGBA16F ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
        shape.memoryLocation = VxMemoryLocationGpu;
        shape.imagePosition = { std::uint32_t(width), std::uint32_t(height), 0, 0 };
        shape.pixelAspectRatio = { 1, 1 };
        return CVxComPtr<IVxVideoFrame>(new CTestTextureFrame(shape, texture));
    }
    VxResult GetHostPlanes(SVxImagePlanes*) override { return VxResultNotPossible; }
    CQelTexture* GetTexture() override { return m_texture.get(); }

private:
    CTestTextureFrame(const SVxVideoFrameShape& shape, CQelTexture* texture)
        : CVxBaseVideoFrame(shape, SVxVideoFrameMetadata())
        , m_texture(texture)
    {
        texture->addRef();
    }
    CVxRefPtr<CQelTexture> m_texture;
};
