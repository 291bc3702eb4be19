#pragma once

#include "CQelTexture.h"

#include <cstdint>

class CQelContext;
class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// The frame property that asks for a half-float texture in place of an 8-bit one.
inline constexpr const char* kVxUploadToGpuHalfFloatKey = "upload-to-gpu-half-float";

// The frame carries "upload-to-gpu-half-float" = true.
bool IsHalfFloatUploadRequested(IVxVideoFrame* frame);

// A new texture of the current context holding the host frame's picture: GRAY8 as a single-channel
// texture where the context has one, anything else converted to RGBA (RGBA16F when asked, else
// RGBA8) by the manager's host-to-GPU copier, row 0 at the top. Null for a GPU or missing frame, a
// missing manager, no current context or a failed conversion.
CVxRefPtr<CQelTexture> UploadHostVideoFrameToTexture(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager);

// A new texture of the current context holding the colour frame's picture times the alpha frame's
// first channel (RGBA16F when the colour frame asks for it, else RGBA8), row 0 at the top. Null for
// a missing or GPU frame, frames of different sizes or rotations, a missing manager, no current
// context or a failed conversion.
CVxRefPtr<CQelTexture> UploadHostVideoFrameWithAlphaToTexture(
    IVxVideoFrame* frame, IVxVideoFrame* alpha, IVxVideoEffectResourceManager* manager);

// A new RGBA8 texture of the context (render target, plus the extra usage flags) showing 8-bit gray
// pixels as grey, converted by the manager's host-to-GPU copier; for contexts without
// single-channel textures. The pixels are only read during the call. Null for missing pixels, a
// size below 1, a missing context or manager, or a failed conversion.
CVxRefPtr<CQelTexture> UploadGrayImageAsRgbaTexture(const std::uint8_t* pixels, int bytesPerLine, int width, int height,
    std::uint32_t extraUsage, CQelContext* context, IVxVideoEffectResourceManager* manager);
