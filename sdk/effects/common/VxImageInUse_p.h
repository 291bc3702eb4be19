#pragma once

#include "CQelTexture.h"
#include "CVxImageTextureCache.h"
#include "CVxString.h"

// The image file's texture from a cache that holds only the image in use: a cached one, else the
// cache emptied and the file loaded. Null when the file cannot be loaded.
CVxRefPtr<CQelTexture> VxImageInUse(CVxImageTextureCache& cache, const CVxString& path);
