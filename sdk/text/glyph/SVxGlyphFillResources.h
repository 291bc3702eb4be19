#pragma once

#include "CQelTexture.h"
#include "CVxString.h"
#include "SVxGradientStop.h"
#include "VxStringHash.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

// Gradient stop lists as keys: equal in count and in the red, green, blue and position of every
// stop (alpha is not compared), bit for bit.
struct SVxGradientStopsHash {
    std::size_t operator()(const std::vector<SVxGradientStop>& stops) const;
};
struct SVxGradientStopsEqual {
    bool operator()(const std::vector<SVxGradientStop>& a, const std::vector<SVxGradientStop>& b) const;
};

// An animated image's frame.
using VxCafFrameKey = std::pair<CVxString, std::int32_t>;
struct SVxCafFrameKeyHash {
    std::size_t operator()(const VxCafFrameKey& key) const;
};

// The textures the gradient, image and mask fills of one update draw with: 256 x 1 ramps by stop
// list, still images by path and animation frames by path and frame. Each holds its textures; on
// the rendering thread of their context.
struct SVxGlyphFillResources {
    SVxGlyphFillResources();

    std::unordered_map<std::vector<SVxGradientStop>, CVxRefPtr<CQelTexture>, SVxGradientStopsHash,
        SVxGradientStopsEqual>
        gradientRamps;
    std::unordered_map<CVxString, CVxRefPtr<CQelTexture>> imageTextures;
    std::unordered_map<VxCafFrameKey, CVxRefPtr<CQelTexture>, SVxCafFrameKeyHash> cafTextures;
};
