#pragma once

#include "CQelTexture.h"
#include "CVxBaseVideoFrame.h"

// A QELA texture presented as a GPU video frame, so that a texture an effect rendered or loaded can
// go wherever frames go. The wrapper holds a reference to the texture; it lives, like the texture,
// on the thread of the texture's context.
class CVxQelTextureVideoFrameWrapper : public CVxBaseVideoFrame {
public:
    // The image is the texture's whole size, centred on the origin.
    CVxQelTextureVideoFrameWrapper(CQelTexture* texture, int pixelFormat, const SVxRational& pixelAspectRatio,
        const SVxRational& proxyScale, int displayRotation);
    CVxQelTextureVideoFrameWrapper(CQelTexture* texture, int pixelFormat, const SVxImagePosition& imagePosition,
        const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation);

    // An all-zero record.
    VxResult GetHostPlanes(SVxImagePlanes* out) override;
    CQelTexture* GetTexture() override { return m_texture.get(); }

protected:
    ~CVxQelTextureVideoFrameWrapper() override;

private:
    CVxRefPtr<CQelTexture> m_texture;
};

// Colour textures of 8 bits per channel give a GPU RGBA8 frame, wider ones a GPU RGBA16F frame;
// null for a missing or invalid texture and for depth and stencil formats.
CVxComPtr<CVxQelTextureVideoFrameWrapper> WrapQelTextureAsVideoFrame(
    CQelTexture* texture, const SVxRational& pixelAspectRatio);
