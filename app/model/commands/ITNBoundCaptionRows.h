#pragma once

#include "STNClipViewFields.h"
#include "TNAutoCaptionList.h"

#include <QList>
#include <QSharedPointer>

#include <cstdint>

class CTNTimeline;
class CTNTrackWidget;
struct STNCopyData;

using TNClipViewPtr = QSharedPointer<STNClipViewFields>;

// What the binding sub-commands ask of the timeline editor's track list: its rows, the caption
// views in them, and the views' bound caption views (a media view's "boundItems"). The members
// that ITNTimelineEditor has too are declared alike, so that the track list's one member serves
// both. Rows are known by pointer only; times are milliseconds unless said.
//
// Threads: GUI thread only.
class ITNBoundCaptionRows {
public:
    // The track list.
    virtual CTNTimeline* timeline() const = 0;
    // Null outside the rows between the spacers.
    virtual CTNTrackWidget* trackWidgetAt(int row) const = 0;
    virtual CTNTrackWidget* mainTrackWidget() const = 0;
    // -1 when absent; a row that is gone is absent.
    virtual int rowOfTrackWidget(CTNTrackWidget* row) const = 0;
    // ITNTimelineEditor's row kinds.
    virtual int rowKind(CTNTrackWidget* row) const = 0;
    // A new row of the kind that fits the view at the list row, holding the view; null when refused.
    virtual CTNTrackWidget* insertTrackRow(int row, const TNClipViewPtr& view, int trackIndex) = 0;
    // A new row at the list row holding the views in their order; null for none.
    virtual CTNTrackWidget* placeInCaptionRow(int row, const QList<TNClipViewPtr>& views, int trackIndex) = 0;
    // Rows other than the main row that hold no view go, with their model tracks.
    virtual void removeEmptyTracks() = 0;
    // Every clip that captions of the caption rows name in their tags takes its list again.
    virtual void rebuildCaptionBindings() = 0;
    // The video and audio rows between the two list rows (the higher one left out) take their
    // bound caption views again and put their captions where the views stand.
    virtual void realignRowCaptions(int a, int b) = 0;
    // Repaints the caption rows.
    virtual void updateCaptionTracks() = 0;
    // The snapshot of the item a view shows; false, the record unchanged, when it cannot be taken.
    virtual bool copy(CTNTrackWidget* row, const STNClipViewFields& view, STNCopyData* record) = 0;
    // Makes the model object of the view (already in the row) again from a snapshot at the time.
    virtual bool pasteCopyData(
        std::int64_t time, const STNCopyData& record, CTNTrackWidget* row, const TNClipViewPtr& view)
        = 0;

    // A row.
    virtual int getClipCount(CTNTrackWidget* row) const = 0;
    virtual void insertClipData(CTNTrackWidget* row, int index, const TNClipViewPtr& view) = 0;
    // Before the first view that starts later.
    virtual void insertClipDataInOrder(CTNTrackWidget* row, const TNClipViewPtr& view) = 0;
    // The given views the row held, taken out of it.
    virtual QList<TNClipViewPtr> takeItems(CTNTrackWidget* row, const QList<TNClipViewPtr>& views) = 0;
    // Whether no other view of the row overlaps the span of the views.
    virtual bool canHold(CTNTrackWidget* row, const QList<TNClipViewPtr>& views, int kind) const = 0;
    // Media views from..to (inclusive), the excepted one left out, take their bound caption views
    // again.
    virtual void refreshBoundItems(CTNTrackWidget* row, int from, int to, const STNClipViewFields* except) = 0;
    // Media views first..last (inclusive) put their bound captions where the caption views stand.
    virtual void syncBoundCaptions(CTNTrackWidget* row, int first, int last, bool repaint) = 0;
    // The captions bound to the clip at the index go to the piece they lie in; the answer is the
    // clip's list before the cut.
    virtual TNAutoCaptionList splitBoundCaptions(CTNTrackWidget* row, std::int64_t cutTime, int index, bool gap) = 0;
    virtual void repaint(CTNTrackWidget* row) = 0;

    // A view. Null when the view is in no row.
    virtual CTNTrackWidget* ownerTrack(const STNClipViewFields& view) const = 0;
    virtual QList<TNClipViewPtr> boundItems(const STNClipViewFields& view) const = 0;
    // The media view's bound caption views, collected again from its clip's list.
    virtual void collectBoundItems(STNClipViewFields* view) = 0;
    virtual void removeBoundItem(STNClipViewFields* view, const STNClipViewFields* item) = 0;
    virtual void shiftBoundItems(STNClipViewFields* view, std::int64_t delta) = 0;
    virtual TNAutoCaptionList getAutoCaptionList(const STNClipViewFields& view) const = 0;
    virtual void setAutoCaptionList(STNClipViewFields* view, const TNAutoCaptionList& list) = 0;
    // The captions the media view's clip lists take the clip's current place as their tag.
    virtual void rebindAutoCaptions(STNClipViewFields* view) = 0;
    // The views leave their rows, their captions the timeline and their pairs the media view's clip.
    virtual void removeAutoCaptionItems(STNClipViewFields* view, const QList<TNClipViewPtr>& items) = 0;
    // The pair (z value, in point in microseconds) leaves the list of the caption view's clip.
    virtual void removeFromBoundClip(STNClipViewFields* view, int zValue, std::int64_t inPoint) = 0;

protected:
    ITNBoundCaptionRows() = default;
    ~ITNBoundCaptionRows() = default;
};
