#pragma once

#include "CQelBuffer.h"
#include "CQelTexture.h"

#include <cstdint>

// The full-target strip of (pos, texCoord, secondTexCoord) vertices that reads two textures upright
// whichever way each stores its rows, as the set-alpha vertex stage takes it.
constexpr std::int32_t kVxTwoTextureQuadBytes = 4 * 6 * sizeof(float);

// Uploads the strip into a vertex buffer of kVxTwoTextureQuadBytes; false without a current context
// or when the upload fails.
bool VxUploadTwoTextureQuad(CQelBuffer* vertices, const CQelTexture* first, const CQelTexture* second);
