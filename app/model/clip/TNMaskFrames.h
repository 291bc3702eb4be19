#pragma once

#include "CVxMaskGeneratorRegionInfo.h"

#include <QSizeF>

// The engine draws a clip's mask on the clip's picture fitted into the timeline's frame, in the
// frame's normalised coordinates (-1 to 1 across the frame, y up): the same shape on the picture
// has other coordinates in every frame the picture is fitted into. A mask frame names one of them;
// a region moves between two of them keeping its shape, size and place on the picture.
//
// Threads: any; plain values.
struct STNMaskFrame {
    QSizeF frame;
    // The picture's size inside the frame, in the frame's pixels.
    QSizeF picture;
};

namespace TNMaskFrames {

// The picture of the media's shape fitted into the frame at its centre, as the engine fits it.
STNMaskFrame fittedFrame(const QSizeF& media, const QSizeF& frame);
// The picture as its own frame: coordinates of -1 to 1 across the picture.
STNMaskFrame pictureFrame(const QSizeF& picture);
// The region's shapes as the other frame draws them on the same picture; a copy of the region
// when either frame is empty. Never the region itself: the engine may be drawing that one.
CVxRefPtr<CVxMaskGeneratorRegionInfo> moved(
    const CVxMaskGeneratorRegionInfo& region, const STNMaskFrame& from, const STNMaskFrame& to);

} // namespace TNMaskFrames
