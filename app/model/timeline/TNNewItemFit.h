#pragma once

#include "CVxPointF.h"

class CTNTimeline;
class CTNTimelineCaption;
class CTNTimelineCompoundCaption;
class CTNTimelineSticker;
class CTNTrackCaption;
class CTNTrackCompoundCaption;
class CTNTrackSticker;

// A caption, compound caption or sticker the user makes now is drawn as large as the same item
// made in a 16:9 frame and then taken into this frame as a new frame size takes it (CTNFrameChange:
// the 16:9 frame fitted into this one, at its centre). The engine lets an item's scene cover the
// frame, so that a new 16:9-scene item would be drawn 1.78 times as large in a 9:16 frame as in
// 16:9 and run off both sides; here it is whole wherever the 16:9 one is whole. In a 16:9 frame,
// and for an item whose scene has the frame's shape, this changes nothing; panoramic items have no
// place in the frame. Only for items made afresh: an item read back or pasted keeps what it holds.
//
// Threads: GUI thread only.
namespace TNNewItemFit {

void fitToFrame(const CTNTimeline& timeline, CTNTimelineCaption& caption);
void fitToFrame(const CTNTimeline& timeline, CTNTimelineCompoundCaption& compound);
void fitToFrame(const CTNTimeline& timeline, CTNTimelineSticker& sticker);
// The material browser's preview of an item on a track of its own.
void fitToFrame(const CTNTimeline& timeline, CTNTrackCaption& caption);
void fitToFrame(const CTNTimeline& timeline, CTNTrackCompoundCaption& compound);
void fitToFrame(const CTNTimeline& timeline, CTNTrackSticker& sticker);

// Where a caption of this look stands when it is made now in the timeline's frame: its scale on
// both axes and its translation on the canvas. Putting a caption back to its first size and place
// means these: scale 1 and no translation in 16:9, less than 1 where the frame is narrower.
struct STNNewCaptionPlace {
    double scale = 1;
    CVxPointF translation { 0, 0 };
};
STNNewCaptionPlace newCaptionPlace(const CTNTimeline& timeline, const CTNTimelineCaption& caption);

} // namespace TNNewItemFit
