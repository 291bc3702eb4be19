#pragma once

#include "CVxBaseVideoFrame.h"

#include <cstdint>

class CQelTexture;

// Frame properties of an OpenGL texture handed to code outside the rendering abstraction.
inline constexpr const char* kVxOglTexTargetKey = "ogl-tex-target";
inline constexpr const char* kVxOglTexUpsideDownKey = "ogl-tex-upside-down";
inline constexpr int kVxGlTexture2D = 3553;

// A raw OpenGL texture name presented as a GPU video frame, for custom GPU effect callbacks and
// effect plug-ins. It owns nothing: whoever made it keeps the texture alive. The GL name is no QELA
// texture, so GetTexture answers null and the name is read with GetGLTextureName. Lives on the
// thread of the GL context the name belongs to.
class CVxOglTexVideoFrameWrapper : public CVxBaseVideoFrame {
public:
    CVxOglTexVideoFrameWrapper(std::uint32_t textureName, int pixelFormat, const SVxImagePosition& imagePosition,
        const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation);

    // An all-zero record.
    VxResult GetHostPlanes(SVxImagePlanes* out) override;
    CQelTexture* GetTexture() override { return nullptr; }
    // 0 when there is none.
    std::uint32_t GetGLTextureName() const { return m_textureName; }

protected:
    ~CVxOglTexVideoFrameWrapper() override;

private:
    const std::uint32_t m_textureName;
};

// The frame's texture as foreign GL code sees it: its name when the frame is a GPU frame of an
// OpenGL context (else 0), "ogl-tex-target" set to target and "ogl-tex-upside-down" set when the
// rows run top-down. The rest of the geometry is the frame's, without display rotation.
CVxComPtr<CVxOglTexVideoFrameWrapper> CreateOglTexVideoFrameWrapper(IVxVideoFrame* frame, int target);
// The same with the geometry of frame over another texture (a copy of the frame's), which may be null.
CVxComPtr<CVxOglTexVideoFrameWrapper> CreateOglTexVideoFrameWrapper(
    IVxVideoFrame* frame, CQelTexture* texture, int target);
