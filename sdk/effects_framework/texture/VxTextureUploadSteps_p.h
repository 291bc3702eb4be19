#pragma once

#include "CQelTexture.h"
#include "CVxLightUnknown.h"
#include "IVxVideoEffect.h"

#include <cstdint>

class CQelContext;
class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// The manager's host-to-GPU copier, or null when it has none.
CVxComPtr<IVxVideoEffect> VxTakeHostGpuCopier(IVxVideoEffectResourceManager* manager);

// Renders the copier from the host frame into the GPU frame.
bool VxRenderHostGpuCopier(IVxVideoEffect* copier, IVxVideoFrame* host, IVxVideoFrame* gpu);

// A new single-channel 8-bit texture holding the rows; null when the context refuses it.
CVxRefPtr<CQelTexture> VxUploadLuminanceTexture(
    CQelContext* context, const std::uint8_t* pixels, int bytesPerLine, SQelSize size, std::uint32_t usage);
