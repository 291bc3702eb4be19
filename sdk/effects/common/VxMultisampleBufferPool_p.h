#pragma once

#include "CQelRenderBuffer.h"
#include "CVxTexturePool.h"

#include <cstdint>

// The multisample colour buffers of the mesh-drawing effects: slot 0 RGBA8, slot 1 RGBA16F, each of
// the sample count, made in the calling thread's current QELA context at a size granularity of 128.
CVxTexturePool<CQelRenderBuffer> VxMultisampleBufferPool(std::int32_t samples);
