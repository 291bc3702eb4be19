#pragma once

#include "CQelTexture.h"
#include "CVxString.h"

#include <vector>

class CVxImageTextureCache;
class IVxVideoFrame;

// Cube maps kept in an image texture cache under the concatenation of their face keys. The faces
// come level by level, six per level in cube-face order; level 0's faces are square and of one
// size, and each further level has the halved size of the one before (mipmapped). A cube met
// before is found in the cache; a new one is assembled on the GPU in the current QELA context.
// Problems are logged; the result is false and nothing is cached.

// Faces decoded from image files.
bool GetCubeTextureFromFiles(
    CVxImageTextureCache* cache, const std::vector<CVxString>& paths, CVxRefPtr<CQelTexture>* out);
// Faces uploaded from host frames; the keys name them, one per frame.
bool GetCubeTextureFromFrames(CVxImageTextureCache* cache, const std::vector<CVxString>& keys,
    const std::vector<IVxVideoFrame*>& frames, CVxRefPtr<CQelTexture>* out);
