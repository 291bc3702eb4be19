#pragma once

#include "ResizeLayout.h"
#include "VxcImageView.h"

#include <memory>

// The crop region of ResizeHelper::resizeToCrop, in source pixels after rotation; (offsetX,
// offsetY) is where the frame's top-left corner lies inside it.
struct SVxcResizeCrop {
    int width;
    int height;
    int offsetX;
    int offsetY;
};

// Turns a frame into a network's input size: a colour picture (the packed source format, or RGBA
// for planar sources) and/or a grey one (the planar source itself, or NV12 for packed sources),
// turned upright by the rotation code (1-3 for 90-270 degrees; others count as 0). All memory is
// taken at init, so no frame allocates. Belongs to one owner, which serialises the calls; views are
// overwritten by the next call.
class ResizeHelper {
public:
    enum EOutputKind { ColourOnly = 0, GreyOnly = 1, ColourAndGrey = 2 };

    ResizeHelper();
    ~ResizeHelper();
    ResizeHelper(const ResizeHelper&) = delete;
    ResizeHelper& operator=(const ResizeHelper&) = delete;

    // Once: a second call logs "ResizeHelper had already inited." and keeps the first size. The
    // alignment is kept for the callers' sake; lines are always 64-byte aligned.
    bool init(int targetWidth, int targetHeight, int alignment);
    // The whole frame stretched to the target size (no padding, aspect not kept).
    bool resize(
        const VxcImageView& image, int rotationCode, int outputKind, VxcImageView outViews[2], ResizeLayout* layout);
    // The frame scaled so that the crop region maps onto the target, inside a border of 127. True
    // with layout->valid cleared, and no views, when the region has another aspect than the target
    // or the frame does not lie wholly inside it.
    bool resizeToCrop(const VxcImageView& image, int rotationCode, int outputKind, const SVxcResizeCrop& crop,
        VxcImageView outViews[2], ResizeLayout* layout);
    // Frees the buffers; no conversion runs after it.
    void release();

private:
    struct State;

    bool convert(const VxcImageView& image, int rotationCode, int outputKind, const ResizeLayout& layout);

    std::unique_ptr<State> m_state;
    bool m_initialised = false;
};
