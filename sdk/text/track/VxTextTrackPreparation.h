#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxStoryboardTextAnimation.h"
#include "IVxTextTrackDrawingHost.h"
#include "SVxStoryboardItemEntry.h"
#include "SVxStoryboardRenderParams.h"
#include "SVxTextTrackState.h"

#include <vector>

class CVxStoryboardTextDesc;
class CVxStoryboardTrackItem;
class CVxTextTrackDrawResources;

// The preparation of a frame's text tracks before they are drawn: once per frame every text track
// gets its animators, positioner and camera; then, before its drawing, its components are made
// ready: the background panel's rectangle, the height of its glyph images and, for a track with
// storyboard effects, its background, shadow and body rendered into frames of their own and run
// through the effects. A track whose text has no text context is neither prepared nor drawn. On the
// storyboard effect's rendering thread.

// What the preparation leaves with a text item of the render list until the item is drawn.
class CVxTextTrackItemState : public CVxRefCountedObjBase {
public:
    SVxTextTrackState track;

protected:
    ~CVxTextTrackItemState() override = default;
};

// Every text track of the list, groups walked through their own lists; a group whose list ends up
// empty is removed.
void PrepareTextTracks(IVxTextTrackDrawingHost& host, const SVxStoryboardRenderParams& renderParams,
    std::vector<SVxStoryboardItemEntry>& items);
// The state PrepareTextTracks left with a text item; null when it left none.
SVxTextTrackState* PreparedTextTrack(CVxStoryboardTrackItem& item);
// The track state of a text item at this frame, before its preparation.
SVxTextTrackState TextTrackStateOf(const CVxStoryboardTrackItem& item);

// The animators, positioner and camera of one track; false when its text has no text context.
bool PrepareTextTrack(
    IVxTextTrackDrawingHost& host, const SVxStoryboardRenderParams& renderParams, SVxTextTrackState& track);
// The first of the text's animations whose caption role is active at the frame's time ("in" during
// the in-duration, "out" during the out-duration at the end, any other role always); false for none.
bool FindActiveAnimationDesc(const SVxStoryboardRenderParams& renderParams, const CVxStoryboardTextDesc& description,
    const SVxStoryboardTextAnimationEntry** entry);
// The components of one prepared track, once a frame.
void PrepareTextTrackComponents(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, SVxTextTrackState& track);
