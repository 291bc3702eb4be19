#pragma once

#include "CQelTexture.h"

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
