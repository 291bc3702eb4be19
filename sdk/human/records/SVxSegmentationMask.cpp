/*
 * Fills and empties a mask slot, changing the frame reference and scale together.
 */
#include "SVxSegmentationMask.h"

void SVxSegmentationMask::store(IVxVideoFrame* frame)
{
    if (!frame) {
        clear();
        return;
    }
    m_frame = VxComRetain(frame);
    m_scale = 1.0f;
}

void SVxSegmentationMask::clear()
{
    m_frame.reset();
    m_scale = 0;
}
