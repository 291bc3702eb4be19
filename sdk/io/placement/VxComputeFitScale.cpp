#include "VxComputeFitScale.h"

namespace {

enum EFitMode { Fill = 0, FitInside = 1, Stretch = 2 };

} // namespace

void VxComputeFitScale(int contentWidth, int contentHeight, int mode, int frameWidth, int frameHeight,
    int pixelAspectNum, int pixelAspectDen, float& scaleX, float& scaleY)
{
    if (contentWidth <= 0 || contentHeight <= 0) {
        scaleX = scaleY = 1.0f;
        return;
    }
    const bool squarePixels = pixelAspectNum <= 0 || pixelAspectDen <= 0;
    const float pixelAspect = squarePixels ? 1.0f : float(pixelAspectNum) / float(pixelAspectDen);
    const float fx = pixelAspect * float(frameWidth) / float(contentWidth);
    const float fy = float(frameHeight) / float(contentHeight);
    switch (mode) {
    case FitInside:
        scaleX = scaleY = fy < fx ? fy : fx;
        return;
    case Stretch:
        scaleX = fx;
        scaleY = fy;
        return;
    case Fill:
    default:
        scaleX = scaleY = fy > fx ? fy : fx;
        return;
    }
}
