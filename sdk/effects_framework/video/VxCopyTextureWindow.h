#pragma once

#include <cstdint>

class CQelTexture;

// A block of texels, rows from the top. Plain value.
struct SVxTexelWindow {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Copies the source's window to (targetX, targetY) of the target texel for texel, with one texture
// copy in the current QELA context; the rest of the target is cleared to transparent first, so that
// no older picture shows where the window does not reach. The textures share one format; a window
// (or a part of it) outside either texture, or a null source, copies nothing. False when nothing
// could be recorded.
bool VxCopyTextureWindow(CQelTexture* source, const SVxTexelWindow& window, CQelTexture* target, std::uint32_t targetX,
    std::uint32_t targetY);
