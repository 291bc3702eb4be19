/*
 * Lookups shared by the binding sub-commands: from a view to its model object, from a row to its
 * kind or last index, from a caption's tag to its clip. A miss is answered with null, -1 or false,
 * so callers must test the result.
 */
#include "CTNCmdBindingCaptionHelper.h"

#include "CTNEngineManager.h"
#include "CTNTimelineCaption.h"
#include "ITNTimelineEditor.h"

CTNCmdBindingCaptionHelper::~CTNCmdBindingCaptionHelper() = default;

CTNTimelineCaption* CTNCmdBindingCaptionHelper::liveCaptionOf(const STNClipViewFields& view)
{
    if (!view.isCaption())
        return nullptr;
    return qobject_cast<CTNTimelineCaption*>(view.modelObjects.value(0).data());
}

CTNTimelineObj* CTNCmdBindingCaptionHelper::timelineObjectOf(const STNClipViewFields& view)
{
    return qobject_cast<CTNTimelineObj*>(view.modelObjects.value(0).data());
}

int CTNCmdBindingCaptionHelper::lastIndexOf(CTNTrackWidget* row) const
{
    return trackList->getClipCount(row) - 1;
}

bool CTNCmdBindingCaptionHelper::isMediaRow(CTNTrackWidget* row) const
{
    // A null row is never passed to rowKind; it takes -1 instead.
    const int kind = row ? trackList->rowKind(row) : -1;
    return kind == ITNTimelineEditor::kMainRow || kind == ITNTimelineEditor::kVideoRow
        || kind == ITNTimelineEditor::kAudioRow;
}

CTNClip* CTNCmdBindingCaptionHelper::boundClipOf(const CTNTimelineCaption& caption) const
{
    // The tag is tested before its location is read, so an unbound caption never reaches the
    // lookup.
    if (caption.getClipTag().isEmpty())
        return nullptr;
    const TNClipLocation location = caption.getClipTagInfo();
    return CTNEngineManager::getClipByLocation(
        trackList->timeline(), location.clipIndex, location.trackIndex, location.trackType);
}
