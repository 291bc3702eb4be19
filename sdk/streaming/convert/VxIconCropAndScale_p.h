#pragma once

#include "IVxVideoFrame.h"
#include "VxcScaleImage.h"

#include <QImage>

// Fills the thumbnail image (RGBA, even width and height) from the host frame: the frame is
// cropped at its centre to the image's display aspect, taking the frame's pixel aspect ratio into
// account, and the crop is converted and scaled into the image with the frame's YUV matrix and
// range. The crop's left edge lies on a multiple of 16 and its other edges are even, so that the
// subsampled planes start on whole samples. False for an odd image size, an empty crop, a frame
// without host planes or of a format other than 8-bit YUV 4:2:0, 4:2:2, the packed and
// semi-planar YUV formats, GRAY8 and 8-bit RGB, and when the scaler fails.
bool VxIconCropAndScale(IVxVideoFrame* frame, QImage* image, VxcScaleContext* context);
