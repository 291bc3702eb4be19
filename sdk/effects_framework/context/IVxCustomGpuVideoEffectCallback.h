#pragma once

#include "VxUnknown.h"

#include <cstdint>

class IVxVideoFrame;

// What "custom gpu" offers its renderer during IVxCustomVideoEffectRenderer::Render: RGBA textures
// of its own, which stay the renderer's until reclaimed (the effect never deletes them), and the
// upload of a host frame into one. Called on the rendering thread inside Render only.
class IVxCustomGpuVideoEffectCallback : public IUnknown {
public:
    // A new GL_RGBA, GL_UNSIGNED_BYTE texture of the size without contents; 0 on failure.
    virtual std::uint32_t AllocateRgbaTexture(std::int32_t width, std::int32_t height) = 0;
    // Deletes a texture that AllocateRgbaTexture made; any other name is logged and left alone.
    virtual void ReclaimTexture(std::uint32_t texture) = 0;
    // The host frame's picture into the texture's level 0 from its corner, converted to packed RGBA
    // first where it is not; false when it could not be.
    virtual bool UploadFrameToTexture(IVxVideoFrame* frame, std::uint32_t texture) = 0;

protected:
    ~IVxCustomGpuVideoEffectCallback() = default;
};
