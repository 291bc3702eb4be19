/*
 * Sorts the editor's selection into clips and captions and works out from it whether binding or
 * unbinding can be offered. captionBindingState classifies first, then compares each caption's
 * stored clip location with that of the one selected clip. Locations are positions, not
 * identities, so they match only while kind, track and index agree.
 */
#include "TNCaptionBindingSelection.h"

#include "CTNClip.h"
#include "CTNTimelineCaption.h"
#include "ITNTimelineEditor.h"

CTNTimelineCaption* captionOfView(const STNClipViewFields& view)
{
    return view.modelObjects.isEmpty() ? nullptr : qobject_cast<CTNTimelineCaption*>(view.modelObjects.first().data());
}

STNBindingSelection classifyBindingSelection(const QList<STNClipViewFields*>& selection)
{
    STNBindingSelection classified;
    for (STNClipViewFields* view : selection) {
        if (!view)
            continue;
        if (view->isClip()) {
            // Views of other kinds, such as stickers, fall through and don't block the binding.
            classified.media.append(view);
        } else if (view->isPlainCaption()) {
            classified.captions.append(view);
            const CTNTimelineCaption* caption = captionOfView(*view);
            classified.anyBound = classified.anyBound || (caption && !caption->getClipTag().isEmpty());
        }
    }
    return classified;
}

TNClipLocation locationOfClip(const CTNClip& clip)
{
    return TNClipLocation { clip.getClipKind(), clip.getTrackIndex(), clip.getIndex() };
}

bool captionBindingState(
    const ITNTimelineEditor& editor, const QList<STNClipViewFields*>& selection, bool* canBind, bool* canUnbind)
{
    const STNBindingSelection classified = classifyBindingSelection(selection);
    if (!classified.usable())
        return false;
    if (classified.media.isEmpty()) {
        // Unbinding needs no clip, so one bound caption among the selected is enough.
        if (!classified.anyBound)
            return false;
        *canBind = false;
        *canUnbind = true;
        return true;
    }
    const CTNClip* clip = editor.modelClipOf(*classified.media.first());
    if (!clip)
        return false;
    const TNClipLocation location = locationOfClip(*clip);
    *canBind = false;
    *canUnbind = false;
    for (STNClipViewFields* view : classified.captions) {
        const CTNTimelineCaption* caption = captionOfView(*view);
        if (!caption)
            continue;
        // One caption not bound to this clip decides for binding: with the first bound here and
        // the second elsewhere, canUnbind is set, then withdrawn.
        if (caption->getClipTag().isEmpty() || !(caption->getClipTagInfo() == location)) {
            *canBind = true;
            *canUnbind = false;
            return true;
        }
        *canUnbind = true;
    }
    return *canBind || *canUnbind;
}
