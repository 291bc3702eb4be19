#pragma once

#include "CVxGpuPipelineVariants_p.h"
#include "SVxRect.h"

#include <array>
#include <cstdint>

class CQelTexture;

// The four-vertex strip of a pass that reads three textures at once (mixes through a mask): per
// corner, in strip order top left, bottom left, top right, bottom right, the position and then one
// texture coordinate per texture, each texture upright whichever way its rows are stored. Drawn with
// VxFloatPairsLayout(4).
using VxThreeTextureStrip = std::array<std::array<float, 8>, 4>;
constexpr std::int32_t kVxThreeTextureStripBytes = sizeof(VxThreeTextureStrip);

// corners gives the strip's positions (left, top, right, bottom).
VxThreeTextureStrip VxMakeThreeTextureStrip(const SVxRectF& corners, const std::array<const CQelTexture*, 3>& textures);

// A pass over such a strip: the vertex stage of "blend with mask", which hands the fragment stage
// the three coordinates, with a fragment stage of its own.
SVxGpuPassProgram VxThreeTextureProgram(const char* fragmentShader);

// The program of "blend with mask" that draws such a strip: background (texture 0) and foreground
// (texture 1) mixed by the mask's red channel (texture 2), samplers at bindings 1 to 3 after a block
// of one float at binding 0, 1 to invert the mask.
SVxGpuPassProgram VxMaskMixProgram();
