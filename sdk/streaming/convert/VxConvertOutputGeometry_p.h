#pragma once

// The picture geometry of a conversion: the output size that the source and the
// "convert_custom_video_height" setting give, and the part of the source that fills it.

// A rectangle of the source picture in pixels, from its top left corner.
struct SVxConvertCrop {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct SVxConvertSize {
    int width = 0;
    int height = 0;
};

// The source size, scaled to customHeight when that is above 1 and below the source height, then
// snapped: a common width or height stays, any other is rounded up to a multiple of 16.
SVxConvertSize VxConvertOutputSize(int sourceWidth, int sourceHeight, int customHeight);

// The largest centred part of the source with the output's aspect: the x offset a multiple of 16,
// the y offset and both sizes even; the whole picture when a size would be below 2.
SVxConvertCrop VxConvertCrop(int sourceWidth, int sourceHeight, const SVxConvertSize& output);
