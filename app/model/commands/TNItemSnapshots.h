#pragma once

#include "ITNTimelineEditor.h"

class CTNTimelineCaption;
class CTNTimelineCompoundCaption;
class CTNTimelineSticker;
struct STNCopyData;

// The timeline-level item a caption, compound caption or sticker view shows, and a snapshot given
// back to it.
namespace TNItemSnapshots {

// The first of the view's model objects as the kind; null for a view of another kind.
CTNTimelineCaption* captionOf(const STNClipViewFields& view);
CTNTimelineCompoundCaption* compoundCaptionOf(const STNClipViewFields& view);
CTNTimelineSticker* stickerOf(const STNClipViewFields& view);
// A caption takes the snapshot's text first, then its look and settings; a compound caption and a
// sticker their look and settings. False when the view shows none of them.
bool applyToItem(const STNClipViewFields& view, const STNCopyData& snapshot);

} // namespace TNItemSnapshots
