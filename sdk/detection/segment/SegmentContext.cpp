#include "SegmentContext.h"

// No segmentation container is read yet: every buffer counts as malformed.
int SegmentContext::load(const std::uint8_t* /*data*/, std::size_t /*size*/, int /*threadCount*/)
{
    return 10;
}

int SegmentContext::run(const SVxImagePlanes& /*image*/, int /*width*/, int /*height*/, int /*pixelFormat*/,
    int /*rotationCode*/, SVxcSegmentResult* /*result*/, bool /*maskAtFrameSize*/, bool /*complement*/,
    bool /*frameOrientation*/, bool /*altPortrait*/)
{
    return 13;
}

int SegmentContext::rotate(const SVxcSegmentResult& /*source*/, SVxcSegmentResult* /*destination*/,
    int /*rotationCode*/, bool /*mirrorHorizontal*/, bool /*flipVertical*/)
{
    return 13;
}

void SegmentContext::setReuseInterval(int /*interval*/) { }
