#pragma once

// The scale that places content of one pixel size into a frame of another, whose pixels have the
// aspect pixelAspectNum / pixelAspectDen. Mode 1 fits the content inside the frame, mode 2
// stretches it to the frame on each axis, and mode 0 and every other value fill the frame.
//
// Content without area has no scale that fits it and gets 1 and 1; a pixel aspect that is not a
// positive ratio counts as square pixels.
void VxComputeFitScale(int contentWidth, int contentHeight, int mode, int frameWidth, int frameHeight,
    int pixelAspectNum, int pixelAspectDen, float& scaleX, float& scaleY);
