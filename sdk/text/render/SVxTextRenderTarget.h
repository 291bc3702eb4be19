#pragma once

#include <cstdint>

class CQelCommandBuffer;
class CVxBufferRecycler;

// Where the text renderer draws: a command buffer inside a graphics pass on the target, the
// viewport's inclusive pixel corners, the blend mode of the draws (0 to 19) and the recyclers of
// their uniform and vertex buffers. Plain value; it holds no references.
struct SVxTextRenderTarget {
    CQelCommandBuffer* commandBuffer = nullptr;
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t blendMode = 1;
    CVxBufferRecycler* uniformBuffers = nullptr;
    CVxBufferRecycler* vertexBuffers = nullptr;
};
