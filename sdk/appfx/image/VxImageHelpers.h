#pragma once

#include "CVxString.h"

#include <QImage>

class CVxImageCanvas;
class IVxVideoFrame;

// The options with which the SDK's callers load, wrap and save images, fixed in one place. Paths
// that begin with ":/" are files of the SDK's resource bundles. Reentrant: each call uses only its
// arguments.

// The image at its own size, turned upright by its orientation metadata; a null image for an empty
// path or an unreadable file.
QImage loadImageFile(const CVxString& path);
// The same, scaled to cover width x height with its aspect ratio kept; a side not above 0 loads the
// image at its own size.
QImage loadImageFileScaled(const CVxString& path, int width, int height);
// A null image for an empty canvas, otherwise a copy of its image.
QImage copyImageOfEntry(const CVxImageCanvas& entry);
// *out is null first; a null image gives no frame and logs nothing.
void videoFrameFromQImage(const QImage& image, int value, IVxVideoFrame** out);
// Makes the folder of path when it is missing, then writes the image in the format of the path's
// suffix; quality -1 is the format's default. False for a null image, an empty path, a folder that
// cannot be made or a failed write.
bool saveImageToFile(const QImage& image, const CVxString& path, int quality);
