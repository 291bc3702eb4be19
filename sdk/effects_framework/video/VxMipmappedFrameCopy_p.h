#pragma once

#include "CQelTexture.h"

class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// A copy of the GPU frame's texture in a new mipmapped render-target texture of the same size (16-bit
// float for wide formats, else 8-bit), drawn in the current context, for effects that sample a
// shrunk picture. Its mip levels are still to be generated. Null when the texture cannot be made.
CVxRefPtr<CQelTexture> VxMipmappedFrameCopy(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager);
