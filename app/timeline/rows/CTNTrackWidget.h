#pragma once

#include "CTNTrack.h"

#include <QList>
#include <QColor>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <QPointer>
#include <QSharedPointer>

#include <cstdint>

class CTNClip;
class CTNClipData;
class CTNTimeline;
class CTNTransition;
struct STNClipViewFields;

// One row of the timeline editor: the clip views of one model track (or of timeline-level items)
// in ascending order of their in points, and on video rows a transition view over every join of
// two touching clips, which shows the model's transition there when it holds one. The main track
// has two rows, the main row and its frozen copy, each with views of its own.
//
// Not drawn yet: the rows are what the edit commands and their tests work on.
//
// Owned by its track list; it owns its views through QSharedPointers.
//
// Topics: the views (CTNTrackWidget.cpp), the model objects behind them (_model.cpp).
//
// Threads: GUI thread only.
class CTNTrackWidget : public QWidget {
    Q_OBJECT

public:
    // The row kinds.
    static constexpr int kMainRow = 0;
    static constexpr int kVideoRow = 1;
    static constexpr int kAudioRow = 2;
    static constexpr int kCaptionRow = 3;
    static constexpr int kStickerRow = 4;
    static constexpr int kEffectRow = 5;
    static constexpr int kAdjustmentRow = 6;
    static constexpr int kTopSpacerRow = 7;
    static constexpr int kBottomSpacerRow = 8;

    // The row kind that holds views of the kind; -1 for transitions, which live beside clips.
    static int rowKindFor(int clipKind, bool mainRow);
    // Where a view sits in its row, and the body colour of its kind.
    static QRect clipRect(const CTNClipData* view);
    static QColor clipColor(const CTNClipData* view);

    CTNTrackWidget(int trackType, CTNTrack* track, bool frozen = false);
    ~CTNTrackWidget() override;

    int getTrackType() const { return m_trackType; }
    bool isFrozen() const { return m_frozen; }
    CTNTrack* getTrack() const { return m_track.data(); }
    // The frozen copy is shown only while the main row is scrolled out of view.
    bool isPinnedShown() const { return m_pinnedShown; }
    void setPinnedShown(bool shown) { m_pinnedShown = shown; }
    bool acceptsClip(const STNClipViewFields& view) const;

    // Lookups.
    int getClipCount() const { return m_clipList.size(); }
    const QList<QSharedPointer<CTNClipData>>& clipDatas() const { return m_clipList; }
    const QList<QSharedPointer<CTNClipData>>& transitionDatas() const { return m_transitionList; }
    // Null outside the list.
    QSharedPointer<CTNClipData> getSharedClipDataByIndex(int index) const;
    CTNClipData* getClipDataByIndex(int index) const { return getSharedClipDataByIndex(index).data(); }
    int indexOfClipData(const STNClipViewFields* view) const;
    // The index of the first view that starts later; the count when none does.
    int getInsertIndexForTime(std::int64_t time) const;
    // The transition view over the join after the clip view at the index; null when none.
    QSharedPointer<CTNClipData> getTransitionAfterIndex(int index) const;
    CTNClip* getModelClipByIndex(int index) const;
    // The model's transition after the clip view a transition view follows.
    CTNTransition* getModelTransitionAfter(const STNClipViewFields* transitionView) const;

    // Changes of the views alone.
    // The row becomes the view's owner; a negative index inserts at the front, one past the end
    // appends; a view the row holds already stays where it is.
    void insertClipData(int index, const QSharedPointer<CTNClipData>& view);
    // Ripple insert before the first view that starts at or after the time; those move right by
    // the view's length.
    void insertClipDataAtTime(std::int64_t time, const QSharedPointer<CTNClipData>& view);
    QSharedPointer<CTNClipData> takeClipDataAt(int index);
    // The views from..to (inclusive, those outside the list skipped) move by the delta.
    void shiftClips(int from, int to, std::int64_t delta);
    // The views from the index to the last move left by the delta.
    void shiftClipsLeft(int fromIndex, std::int64_t delta);
    // The keyframe marks of the view at the index from the cut (milliseconds) on go to the view
    // behind it (the one after that with a gap), measured from that view's start; a view with a
    // single mark keeps it.
    void splitKeyframes(std::int64_t cutTime, int index, bool gap);
    // The transition views follow the clip views and the model track's transitions: one over each
    // join of two touching clips, centred on it, marked when the model holds a transition there.
    void layoutTransitions();

    // The model objects behind the views (_model.cpp). Creates the object of a view that is in the
    // row: its clip on the track at its index (appended or inserted on the main row, at its start
    // elsewhere), its transition after its left clip, its built-in timeline effect.
    bool createModelObject(const QSharedPointer<CTNClipData>& view, CTNTimeline* timeline);
    // Removes a view with its model object; the main row closes the clip's gap, video rows keep it
    // when asked, audio rows always. A transition view stays, unmarked.
    void removeModelObject(const QSharedPointer<CTNClipData>& view, bool keepGap, CTNTimeline* timeline);
    // Every view goes with its model object, and the transition views with them.
    void removeAllModelObjects(CTNTimeline* timeline);

private:
    QSharedPointer<CTNClipData> transitionViewOf(const CTNClipData* leftClip) const;

    bool m_frozen;
    bool m_pinnedShown = true;
    QPointer<CTNTrack> m_track;
    QList<QSharedPointer<CTNClipData>> m_clipList;
    QList<QSharedPointer<CTNClipData>> m_transitionList;
    int m_trackType;
};
