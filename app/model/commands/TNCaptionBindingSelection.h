#pragma once

#include "TNClipTag.h"

#include <QList>

class CTNClip;
class CTNTimelineCaption;
class ITNTimelineEditor;
struct STNClipViewFields;

// The selected views as caption binding sees them: the media views (video and audio clips) and
// the caption views (the kinds from kFirstCaption to kLastCaption but the compound caption). A
// caption view's caption is its first model object.
struct STNBindingSelection {
    QList<STNClipViewFields*> media;
    QList<STNClipViewFields*> captions;
    bool anyBound = false;

    // Captions to bind or unbind, and at most one clip to do it with.
    bool usable() const { return !captions.isEmpty() && media.size() <= 1; }
};

STNBindingSelection classifyBindingSelection(const QList<STNClipViewFields*>& selection);
// Null without a live caption.
CTNTimelineCaption* captionOfView(const STNClipViewFields& view);
TNClipLocation locationOfClip(const CTNClip& clip);
// Whether the selection can be bound (canBind) or unbound (canUnbind) as the binding button and
// the menu entries offer it; false, the flags untouched, when neither can be asked.
bool captionBindingState(
    const ITNTimelineEditor& editor, const QList<STNClipViewFields*>& selection, bool* canBind, bool* canUnbind);
