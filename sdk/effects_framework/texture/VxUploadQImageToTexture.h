#pragma once

#include "CQelTexture.h"
#include "CVxString.h"

#include <QImage>
#include <QSize>

class IVxVideoEffectResourceManager;

// A new texture of the current context holding the image, row 0 at the top: 8-bit alpha and gray
// images as a single-channel texture where the context has one (else grey RGBA8), anything else as
// RGBA8 through the manager's host-to-GPU copier. Null for a null image, a missing manager, no
// current context or a failed conversion.
CVxRefPtr<CQelTexture> UploadQImageToTexture(const QImage& image, IVxVideoEffectResourceManager* manager);

// The image file uploaded as above, stretched to the size hint when both its dimensions are
// positive. An unreadable file logs "Failed to load image file <path>" and gives null.
CVxRefPtr<CQelTexture> LoadImageFileToTexture(
    const CVxString& path, const QSize& sizeHint, IVxVideoEffectResourceManager* manager);
// The loader effects name for an image file's texture at its own size.
CVxRefPtr<CQelTexture> LoadImageTexture(const CVxString& path, IVxVideoEffectResourceManager* manager);
