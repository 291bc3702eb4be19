#pragma once

#include "CTNRowViews.h"
#include "CTNTrack.h"
#include "TNAutoCaptionList.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QSharedPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <cstdint>

class CTNClip;
class CTNClipData;
class CTNTimeline;
class CTNTimelineCaption;
class CTNTimelineFilter;
class CTNTimelineObj;
class CTNTimelineWidgetManager;
class CTNTrackListWidget;
class CTNTransition;
class QPainter;
struct STNAssetItemInfo;
struct STNClipViewFields;

// One row of the timeline editor: the clip views of one model track (or of timeline-level items)
// in ascending order of their in points, and on video rows a transition view over every join of
// two touching clips, which shows the model's transition there when it holds one. The main track
// has two rows, the main row and its frozen copy, each with views of its own.
//
// The row answers what lies at a time, an index or a point, whether an item fits, moves its views
// as commands and gestures ask, rebuilds them from the model and paints them. It takes no mouse
// input: its track list handles every event.
//
// Owned by its track list; it owns its views through QSharedPointers.
//
// Topics: structure, lookups and placement (CTNTrackWidget.cpp), the operations of commands and
// gestures (_operations.cpp), views made from the model (_load.cpp), the model objects behind
// views (_model.cpp), painting of rows and bodies (_paint.cpp) and of what lies inside a body:
// thumbnails, waveform, animation marks, keyframes (_paintContents.cpp).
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
    // The length a media view's label shows: its span on the timeline, as "hh:mm:ss".
    static QString durationLabelOf(const CTNClipData* view);

    explicit CTNTrackWidget(int trackType, QWidget* parent = nullptr);
    ~CTNTrackWidget() override;

    int getTrackType() const { return m_trackType; }
    bool isFrozen() const { return m_frozen; }
    // Only the track list's pinned copy of the main row is frozen.
    void setFrozen(bool frozen) { m_frozen = frozen; }
    CTNTrack* getTrack() const { return m_track.data(); }
    void setTrack(CTNTrack* track) { m_track = track; }
    int getTrackIndex() const { return m_trackIndex; }
    void setTrackIndex(int index) { m_trackIndex = index; }
    // The frozen copy is shown only while the main row is scrolled out of view.
    bool isPinnedShown() const { return m_pinnedShown; }
    void setPinnedShown(bool shown) { m_pinnedShown = shown; }
    bool isHighlighted() const { return m_highlighted; }
    bool acceptsClip(const STNClipViewFields& view) const;
    CTNTrackListWidget* getTrackListWidget() const;

    // Lookups.
    int getClipCount() const { return m_clips.views().size(); }
    const QList<QSharedPointer<CTNClipData>>& clipDatas() const { return m_clips.views(); }
    // The views' spans, searched by the placement questions of the rows and the track list.
    CTNRowViews::SSpanRange clipSpansMeeting(std::int64_t from, std::int64_t to) const
    {
        return m_clips.spansMeeting(from, to);
    }
    const QList<QSharedPointer<CTNClipData>>& transitionDatas() const { return m_transitionList; }
    // Null outside the list.
    QSharedPointer<CTNClipData> getSharedClipDataByIndex(int index) const;
    CTNClipData* getClipDataByIndex(int index) const { return getSharedClipDataByIndex(index).data(); }
    // Null when the row does not hold the view.
    QSharedPointer<CTNClipData> getSharedClipData(const CTNClipData* view) const;
    // The row's pointers of those views it holds, in the order given.
    QList<QSharedPointer<CTNClipData>> getSharedClipDatas(const QList<CTNClipData*>& views) const;
    int indexOfClipData(const STNClipViewFields* view) const;
    // The index of the first view that starts later; the count when none does.
    int getInsertIndexForTime(std::int64_t time) const;
    // The first view over [in, out) of the time, or whose rectangle spans the x.
    CTNClipData* getClipDataAtTime(std::int64_t time) const;
    CTNClipData* getClipDataAtX(int x) const;
    // The transition view a press at the time and point (in the parent's coordinates) hits.
    CTNClipData* getTransitionAt(std::int64_t time, const QPoint& pos) const;
    // The transition the press hits, else the view at the time.
    CTNClipData* getItemAt(std::int64_t time, const QPoint& pos) const;
    // The transition view after a clip view, or after the clip view at the index; null when none.
    QSharedPointer<CTNClipData> getTransitionOf(const CTNClipData* clip) const;
    QSharedPointer<CTNClipData> getTransitionAfterIndex(int index) const;
    int indexOfTransition(const CTNClipData* view) const;
    int indexOfTransitionAfterIndex(int index) const;
    bool hasTransition(const CTNClipData* view) const { return indexOfTransition(view) >= 0; }
    CTNClip* getModelClipByIndex(int index) const;
    // The model's transition after the clip view a transition view follows.
    CTNTransition* getModelTransitionAfter(const STNClipViewFields* transitionView) const;

    // Changes of the views alone.
    // The row becomes the view's owner; a negative index inserts at the front, one past the end
    // appends; a view the row holds already stays where it is.
    void insertClipData(int index, const QSharedPointer<CTNClipData>& view);
    void insertClipDataSorted(const QSharedPointer<CTNClipData>& view);
    void insertTransition(int index, const QSharedPointer<CTNClipData>& view);
    // Ripple insert: before the clip under the time when the time lies in its first half, after
    // it otherwise, else first or last; the views behind move right by the view's length and
    // their transitions stay centred on their cuts.
    void insertClipDataAtTime(std::int64_t time, const QSharedPointer<CTNClipData>& view);
    void removeClipData(const QSharedPointer<CTNClipData>& view);
    QSharedPointer<CTNClipData> takeClipDataAt(int index);
    void sortByInPoint();
    void clearClipDatas();

    // Placement tests. A new item (a negative start becomes 0 for the caller too) may not touch
    // the clip after it; a moved view may end where the next one starts; a group's span may touch
    // its neighbours.
    bool canPlaceAt(std::int64_t& start, std::int64_t duration, int clipKind) const;
    bool canMoveClipTo(const CTNClipData* view, std::int64_t start, std::int64_t end) const;
    bool canPlaceClips(const QList<CTNClipData*>& views, int clipKind) const;

    void setClipsMuted(bool muted);
    // Spacer rows are never highlighted.
    void setHighlighted(bool on);
    // The layer of the row, given to the timeline-level objects of its views; whether a caption,
    // compound caption or sticker took another one.
    bool setModelObjectsTrackIndex(int index);
    // The row's number, stored as the row position of those objects (their "uiIndex").
    void applyTrackIndexToModelObjects();

    // Operations of commands and gestures (_operations.cpp). Index ranges are inclusive; indices
    // outside the list are skipped. Every shift centres the moved view's transition on its out.
    void shiftClips(int from, int to, std::int64_t delta);
    void shiftClipsWithBinding(int from, int to, std::int64_t delta, bool moveBound);
    // Only views with an index in bindFrom..bindTo carry their bound captions.
    void shiftClipsBindingRange(int from, int to, std::int64_t delta, int bindFrom, int bindTo);
    // The views from the index to the last move left by the delta.
    void shiftClipsLeft(int fromIndex, std::int64_t delta);
    void moveBoundCaptions(int from, int to, std::int64_t delta);
    // On media rows: the views in from..to put their bound captions where the caption views stand
    // (the caption rows repainted when asked), or take their bound caption views again from their
    // clips' lists (up to the last view, but for the one excepted).
    void syncBoundCaptions(int from, int to, bool repaintCaptionRows);
    void rebuildBoundCaptions(int from, int to, const CTNClipData* except);
    void recenterTransitionOf(CTNClipData* clip);
    // Drag steps: free, attracted to a neighbour within 12 pixels (true, with the time of the
    // attraction line), and the reorder of the main row.
    void placeClipAtX(CTNClipData* clip, int x);
    bool placeClipAtXAttracted(CTNClipData* clip, int x, std::int64_t& attractTime);
    void moveClipInMainTrack(CTNClipData* clip, int x, bool movingLeft);
    // The extent and rectangle of a drag of several materials: the longer of its video and its
    // audio views.
    static std::int64_t groupDuration(const QList<QSharedPointer<CTNClipData>>& views);
    static QRect groupRect(const QList<QSharedPointer<CTNClipData>>& views, int& anchorIndex);
    static bool hitsTransitionIcon(const QPoint& point, const CTNClipData* view);
    QRect muteButtonRect() const;
    // The centre of the source at the aspect of the size, scaled to it.
    static QImage cropImageToSize(const QImage& source, int width, int height);
    // Asks for the missing thumbnails in the preload window (those in the visible window first)
    // when requestIcons, and repaints the window.
    void refreshVisibleIcons(bool requestIcons);

    // Views made from the model (_load.cpp). Media rows from their track (a clip whose file is
    // gone gets no view), floating rows from their objects by key.
    void loadClips();
    // What a media view shows of its model clip: its times, trims, speed, sound and freeze frame.
    static void showModelClip(CTNClipData& view, const CTNClip& clip);
    // The transition views follow the clip views and the model track's transitions: one over each
    // join of two touching clips, centred on it, as long as the model's transition there or, at a
    // join without one, a slot. The model is left as it is.
    void rebuildTransitions();
    void loadModelObjects(const QMultiMap<int, QObject*>& objects);
    // A sticker package's cover in 16 x 16, null when the package has none.
    static QPixmap stickerIconOf(const QString& packageId);
    void countFootageIds(QMap<QString, int>& counts) const;

    // After a cut at the time (milliseconds) of the view at the index into it and the view behind
    // it (with a gap: a freeze frame between them), the pieces share what hung on the whole
    // (_splits.cpp). Its keyframes: those before the cut stay, the others go behind, measured from
    // that view's start, and the values at the cut join both sides (a freeze frame holds them);
    // a view with a single keyframe keeps it. Its bound captions: those before the cut stay, the
    // others go behind; the answer is the clip's list before (empty off the media rows).
    void splitKeyframes(std::int64_t cutTime, int index, bool gap);
    TNAutoCaptionList splitBoundCaptions(std::int64_t cutTime, int index, bool gap);

    // The model objects behind the views (_model.cpp). Creates the object of a view that is in the
    // row: its clip on the track at its index (appended or inserted on the main row, at its start
    // elsewhere; a video clip with image motion off and the default effects), its transition after
    // its left clip (a packaged one installed from its file), its caption, compound caption or
    // sticker (a package installed from its file; the sticker's icon its material's cover), its
    // timeline effect, the three effects of an adjustment group. The first media of an empty main
    // row makes the main track and sizes the timeline by its picture.
    bool createModelObject(const QSharedPointer<CTNClipData>& view, CTNTimeline* timeline);
    // A caption made again whole becomes the model object of the view in the row, at the view's
    // start on the row's layer.
    void adoptModelCaption(CTNClipData& view, CTNTimelineCaption& caption) const;
    // The size a timeline takes from its first media: upright, and 720 lines on its shorter side
    // when larger than 1280 x 720.
    static QSize timelineSizeForMedia(int width, int height, int rotation);
    // "BasicImageAdjust", "Sharpen" (its amount 0) and "Tint", marked "default"; nothing for a
    // clip that is not a video clip.
    static void addDefaultClipEffects(CTNClip* clip);
    // Built-in timeline effects of the names over the span (microseconds), in order; all or none:
    // one left behind would export with no view to undo it by.
    static QList<CTNTimelineFilter*> addBuiltinEffects(
        CTNTimeline& timeline, std::int64_t inPoint, std::int64_t duration, const QStringList& names);
    // The smallest n whose group "filter<n>" no timeline effect's "Adjust" names.
    static int nextAdjustGroupNumber(const CTNTimeline& timeline);
    // A media file dropped from the file system as a material (_assetFile.cpp): its path, name,
    // kind, cover, length (4 s for a still, else down to whole 1/30 s) and length text; false when
    // it cannot be probed or is no video, sound or picture.
    static bool fillAssetItemFromFile(const QString& path, STNAssetItemInfo* item);
    // A timeline-level view's objects move to its in point; the one object, null for an
    // adjustment and for media.
    QObject* moveModelObjectToClipData(CTNClipData* view);
    // Removes a view with its model object; the main row closes the clip's gap, video rows keep it
    // when asked, audio rows always. A transition view stays, unmarked.
    void removeModelObject(const QSharedPointer<CTNClipData>& view, bool keepGap, CTNTimeline* timeline);
    // Every view goes with its model object, and the transition views with them.
    void removeAllModelObjects(CTNTimeline* timeline);

    // A reversed copy of a local source video, made while the reverse dialog waits (_reverse.cpp),
    // under a name no other copy has; its path, empty when it failed or the user cancelled. Cloud
    // media's would come from the server.
    QString reverseLocalClip(const QString& sourcePath);
    QString reverseNetClip(const QString& sourcePath);

signals:
    void mainTrackPosChanged();
    void mainTrackSizeChanged(int width);

public slots:
    // The pinned copy follows the main row's width.
    void on_mainTrackSizeChanged(int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool createMainTrackFor(const CTNClipData& view, CTNTimeline& timeline);
    bool createModelClip(CTNClipData& view, CTNTimeline& timeline);
    bool createModelTransition(CTNClipData& view);
    bool createModelCaption(CTNClipData& view, CTNTimeline& timeline);
    bool createModelCompoundCaption(CTNClipData& view, CTNTimeline& timeline);
    bool createModelSticker(CTNClipData& view, CTNTimeline& timeline);
    bool createModelEffect(CTNClipData& view, CTNTimeline& timeline);
    bool createModelAdjustment(CTNClipData& view, CTNTimeline& timeline);
    void placeOnRow(CTNTimelineFilter& fx) const;
    void placeOnRow(CTNTimelineObj& item) const;
    // The timeline effects behind the views of a row of kind 3 to 6; none for other rows.
    QList<CTNTimelineFilter*> timelineFilters() const;
    // The captions, compound captions and stickers behind the views of a caption or sticker row.
    QList<CTNTimelineObj*> timelineItems() const;
    bool acceptsKind(int clipKind) const;
    bool isMainRow() const { return m_trackType == kMainRow && !m_frozen; }
    bool isVideoRow() const { return m_trackType == kMainRow || m_trackType == kVideoRow; }
    void centreTransition(CTNClipData& transition, std::int64_t cut) const;
    void shiftRange(int from, int to, std::int64_t delta, int bindFrom, int bindTo);

    // Painting (_paint.cpp, _paintContents.cpp).
    bool meetsPreloadWindow(const CTNClipData* view) const;
    void paintEmptyTip(QPainter* painter);
    void paintClipData(QPainter* painter, const QRegion& region, CTNClipData* view);
    void paintVideoClip(QPainter* painter, const QRect& rect, CTNClipData* view);
    void paintAudioClip(QPainter* painter, const QRect& rect, CTNClipData* view);
    void paintCaptionClip(QPainter* painter, const QRect& rect, CTNClipData* view);
    void paintEffectClip(QPainter* painter, const QRect& rect, CTNClipData* view);
    void paintReplaceableMark(QPainter* painter, const QRect& rect, CTNClipData* view);
    void paintSelectionFrame(QPainter* painter, const QRegion& region, CTNClipData* view);
    void paintTransition(QPainter* painter, const QRegion& region, CTNClipData* view, bool selected);
    // The icon of a label at the left of a body, cut to the body.
    void paintLabelIcon(QPainter* painter, const QRect& rect, const QPixmap& icon) const;
    // The name of a floating item after its icon.
    void paintItemName(QPainter* painter, const QRect& rect, const QString& name);
    // The duration, badges and name of a media body.
    void paintMediaLabels(QPainter* painter, const QRect& rect, CTNClipData* view);
    bool paintThumbnailStrip(QPainter* painter, const QRect& rect, CTNClipData* view);
    void paintWaveform(QPainter* painter, const QRect& rect, CTNClipData* view);
    void paintAnimationMarks(QPainter* painter, CTNClipData* view);
    // The marks' lengths in milliseconds by their keys: a video clip's from its property effect,
    // a caption's or sticker's from the item.
    static QMap<int, double> clipAnimationMarks(const CTNClipData& view);
    static QMap<int, double> itemAnimationMarks(const CTNClipData& view);
    void paintKeyframes(QPainter* painter, const QRect& rect, CTNClipData* view);

    bool m_frozen = false;
    bool m_pinnedShown = true;
    QPointer<CTNTrack> m_track;
    CTNRowViews m_clips;
    QList<QSharedPointer<CTNClipData>> m_transitionList;
    CTNTimelineWidgetManager* m_timelineManager;
    int m_trackType;
    bool m_highlighted = false;
    int m_trackIndex = -1;

    QPixmap m_handleLeftPixmap;
    QPixmap m_handleRightPixmap;
    QPixmap m_stickerPixmap;
    QPixmap m_captionPixmap;
    QPixmap m_compoundCaptionPixmap;
    QPixmap m_effectPixmap;
    QPixmap m_filterPixmap;
    QPixmap m_effectMarkPixmap;
    QPixmap m_filterMarkPixmap;
    QPixmap m_adjustPixmap;
    QPixmap m_clipMutePixmap;
    QPixmap m_muteButtonPixmap;
    QPixmap m_unmuteButtonPixmap;
    QPixmap m_transitionPixmap;
    QPixmap m_transitionNonePixmap;
    QPixmap m_checkedPixmap;
    QPixmap m_uncheckedPixmap;
};
