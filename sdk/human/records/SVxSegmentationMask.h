#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"

// A mask frame with its scale. A stored mask holds exactly one reference on its frame, and storing
// sets the scale to 1.0; an empty slot holds no frame and scale 0.
class SVxSegmentationMask {
public:
    // Takes a reference on frame and drops the one on the mask it replaces; null empties the slot.
    void store(IVxVideoFrame* frame);
    void clear();

    IVxVideoFrame* frame() const { return m_frame.get(); }
    float scale() const { return m_scale; }

private:
    CVxComPtr<IVxVideoFrame> m_frame;
    float m_scale = 0;
};
