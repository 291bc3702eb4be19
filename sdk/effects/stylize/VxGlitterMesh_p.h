#pragma once

#include <cstdint>
#include <vector>

// The sprites of "glitter": one quad fanned around its centre for every spot of the glitter map
// whose red byte is above 0 and that lies within no stronger spot's sprite, sized by that strength
// (so that the spots along a bright edge make sparkles, not a band of stacked sprites); vertices of (pos.xy in clip space, texCoord.xy,
// opacity), 32-bit indices so that any number of spots can be drawn.
struct SVxGlitterMesh {
    static constexpr std::uint32_t kVertexFloats = 5;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
};

// From the map's RGBA rows (row 0 the top of the picture), lineBytes apart; glitterSize from 0
// (sprites of a tenth of the longer side at full strength) to 1 (three tenths).
void VxBuildGlitterMesh(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height, std::uint32_t lineBytes,
    float glitterSize, SVxGlitterMesh* mesh);
