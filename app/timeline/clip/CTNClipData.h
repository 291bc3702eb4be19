#pragma once

#include "CTNIconGenerator.h"
#include "CTNLineCache.h"
#include "CTNTimelineKeyframeNode.h"
#include "CTNWaveformGenerator.h"
#include "ITNWaveformGeneratorCallBack.h"
#include "IVxIconGeneratorCallBack.h"
#include "STNClipViewFields.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSharedPointer>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CTNAudioClipFilter;
class CTNClip;
class CTNFilter;
class CTNTimelineFilter;
class CTNTimelineObj;
class CTNTrackWidget;
class CTNVideoClipFilter;

// The view of one item that a row of the timeline editor shows: its times in milliseconds, its
// flags and names (STNClipViewFields, which the edit commands read and write) and the row that
// holds it. A clip view finds its model clip again by its index in its row.
//
// Owned by its row (and by the commands that keep it while it is out of a row) through a
// QSharedPointer; it knows its row only through a guarded pointer.
//
// Its thumbnails (60 x 34, keyed by source time in microseconds on the zoom's grid) and its waveform
// come from its own generators over the streaming context's engines (_thumbnails.cpp,
// _waveform.cpp); results that arrive after the view is gone go nowhere.
//
// Threads: GUI thread only.
class CTNClipData : public QObject,
                    public STNClipViewFields,
                    public ITNWaveformGeneratorCallBack,
                    public IVxIconGeneratorCallBack {
    Q_OBJECT

public:
    CTNClipData();
    // The fields a copy for another row takes: kind, paths, names, times, speed, flags and a
    // sticker's icon; no row, no model objects, no selection, no transition data.
    explicit CTNClipData(const CTNClipData& other);
    ~CTNClipData() override;

    CTNClipData& operator=(const CTNClipData&) = delete;

    // The model clip of a clip view: the row's track's clip at the view's index; null for other
    // kinds, without a row or a model track.
    CTNClip* getModelClip() const;
    QObject* getFirstModelObject() const;
    // The timeline effects among the model objects, in their order.
    std::vector<CTNTimelineFilter*> modelEffects() const;
    // The caption, compound caption or sticker a view shows, and the effect that holds its
    // keyframed parameters; null for other views.
    CTNTimelineObj* getTimelineItem() const;
    CTNFilter* getTimelineItemEffect() const;
    // The model clip's effects; null without a model clip (and for the video one, an audio clip).
    QSharedPointer<CTNAudioClipFilter> getAudioVolumeFx() const;
    CTNVideoClipFilter* getPropertyVideoFx() const;

    // The span on the timeline. With moveBound, and no edge trim in progress, the bound items move
    // first by the change of the in point.
    void setTimeRange(std::int64_t inPoint, std::int64_t outPoint, bool moveBound);
    // Moves the bound items of a clip by the delta in the order of their in points, never below 0:
    // an item that would go below 0 lands at 0 when the clip itself lands at 0 (the rest move by
    // what it moved), else it and the rest stay.
    void shiftBoundItems(std::int64_t delta);

    // The template footage id of the model clip; empty, and not written, without one.
    QString getFootageId() const;
    void setFootageId(const QString& id);
    // The group label of template footage: "templateGroup" and the footage number plus one.
    void updateTemplateGroup();

    // Size in a row: the shown source span at the zoom (0 for an empty or inverted trim), and the
    // height of the kind.
    int viewWidth() const;
    int viewHeight() const;
    // The row milliseconds the trimmed source takes at the speed.
    std::int64_t shownLength() const;

    // The thumbnail of an image, cut to the aspect of the size about its centre and scaled to it.
    static QImage scaleThumbnail(const QImage& image, int width, int height);

    // Thumbnails: with a time (microseconds of source) that one; with -1 the missing tiles of the
    // strip inside the preload window, those inside the visible window when visibleOnly, the others
    // when not. The engine's cache answers at once, the rest arrives through iconReady.
    void getIcons(bool visibleOnly, std::int64_t time);
    // One in five cached tiles outside the window (milliseconds) stays, once the cache is large.
    void pruneThumbnails(std::int64_t start, std::int64_t end);
    // Requests the whole file's waveform at one group per pixel of the view; the request's id, 0
    // when nothing was requested.
    std::int64_t getWaveform();
    void iconReady(SVxIcon* icon, std::int64_t time, std::int64_t requestId) override;

    // Cloud media (_cloud.cpp): the thumbnail at the time from its local file or by download, and
    // the two waveform channels the same way. Files are read on a worker; false when nothing could
    // be started (no record, an unusable name, a folder that cannot be made, no download).
    bool getThumbnailForPublic(const QString& path, const QString& key, std::int64_t time);
    bool getWaveDataForPublic();
    // Starts reading a channel file into the left or right samples; false for an empty path or a
    // file that cannot be read. A file that fails to load changes nothing.
    bool getWaveDataFromLocalFile(const QString& path, bool left);
    void waveformReady(const std::vector<float>& left, const std::vector<float>& right, std::int64_t samplesPerGroup,
        std::int64_t rangeStart, std::int64_t taskId, const CVxString& tag) override;

    struct SThumbnail {
        // -1 for an entry without an image, 0 once one is stored.
        std::int64_t marker = -1;
        QImage image;
    };
    static constexpr int kThumbnailWidth = 60;
    static constexpr int kThumbnailHeight = 34;
    static constexpr int kPruneAbove = 3000;
    // Whether the media file is a still picture, as the bridge's probe says; false when it cannot
    // be read.
    static bool isPictureFile(const QString& path);

    // Keyframes (_keyframes.cpp). The effect that holds a keyframed parameter of the item: an
    // effect of its model clip, or its timeline effect; null when it has none.
    CTNFilter* getParamOwner(const QString& name) const;
    void refreshKeyframes();
    void restoreKeyframes(const TNKeyframeTable& table);
    // The values of the keyframed parameters at the time (microseconds from the item's start),
    // floats interpolated between their keyframes, others held from the one before.
    QMap<QString, SVxFxParamVal> valuesAt(std::int64_t time) const;
    // Sets the parameters without keyframes.
    void setConstantValues(const QMap<QString, SVxFxParamVal>& values);
    // Moves one keyframe of the effects (not of the table, which the next refresh reads again).
    void moveKeyframe(std::int64_t from, std::int64_t to, const QMap<QString, SVxFxParamVal>& values);
    void removeAllKeyframes();
    // Drops the keyframes the table holds at those times, of the parameters it lists there; the
    // table itself waits for the next refresh.
    void removeKeyframesAt(const QList<std::int64_t>& times);
    // While a trim is dragged: the table becomes the pressed one with every keyframe moved back by
    // the delta when asked, those then outside the item left out; the effects are not touched.
    void previewShiftKeyframes(const TNKeyframeTable& pressed, std::int64_t delta, bool apply);
    // After a trim: every keyframe moves by the delta when asked, onto frames, and those that then
    // lie outside the item are dropped.
    void shiftKeyframes(std::int32_t delta, bool apply);
    // A reversed clip's keyframes mirrored in time, onto frames.
    void reverseKeyframes();

    // Curves between keyframes (_curves.cpp): the two keyframes around the time, the earlier
    // first (both null when there are not two), and a curve preset of the editor state applied
    // between them by its menu name; false, nothing written, for a missing pair or an empty preset.
    using TNKeyframePair = std::pair<CTNTimelineKeyframeNode*, CTNTimelineKeyframeNode*>;
    TNKeyframePair getCurveKeyframePair(std::int64_t time) const;
    bool applyKeyframeCurve(const QString& curveName, const TNKeyframePair& pair);

    // After the clip's speed changed by the factor (new speed / old speed; _speed.cpp): the
    // keyframes' times are divided by it, onto frames, those beyond the item dropped; the bound
    // captions' offsets from the item and their lengths likewise, and the clip's list follows.
    void rescaleForSpeed(double factor);
    void scaleKeyframes(double factor);
    void rescaleAutoCaptions(double factor);

    // The caption views bound to a media view (_captions.cpp): those its model clip's list names
    // by layer and caption in point (microseconds), found among the caption rows' views; none for
    // other kinds or without a model clip.
    void buildBoundCaptions(const QMap<int, QMap<std::int64_t, QSharedPointer<CTNClipData>>>& captions);
    // The same with the view's model clip as its row found it by the view's index, which a row
    // of hundreds of views asks once a view.
    void buildBoundCaptions(
        const QMap<int, QMap<std::int64_t, QSharedPointer<CTNClipData>>>& captions, const CTNClip* clip);
    // A media view whose clip has bound captions puts each bound caption where its view stands,
    // names the clip in its tag again and, with bound views, lists exactly those in the clip.
    void syncAutoCaptions();
    // The captions the clip's list names take the clip's current place as their tag.
    void rebindAutoCaptions();
    // A caption view whose caption names a clip it is bound to.
    bool hasClipTag() const;

    // Whether the media file is a video with at least one audio stream; false without a path.
    bool isVideoWithAudio() const;

    QPointer<CTNTrackWidget> ownerTrack;
    // True while the view stands in a row's clip list, false in its transition list.
    bool inClipList = true;
    // A browser drag not dropped yet: a grey block in its row.
    bool placeholder = false;
    // Set by the gestures once a pressed view may be dragged.
    bool isValid = false;
    // Half the clip's volume gain: the height of its waveform.
    float waveformScale = 0.5f;
    bool hasTaggedEffect = false;
    bool hasTaggedFilter = false;
    // The clip's keyer settings while its keyer is off, given back when it is switched on again.
    QColor keyerColor = QColor(0, 0, 0, 0);
    double keyerColorErase = 0;
    double keyerEdgeTrim = 0;
    bool moving = false;
    bool trimming = false;
    bool visible = true;
    QPixmap stickerIcon;
    // The caption views bound to a clip view; the rows keep them valid.
    QList<CTNClipData*> boundItems;
    QString templateGroupLabel;
    bool footageReplaceable = true;
    // Of a material dragged in with others: the row next to which it wants a new row (-1 for
    // none), and the side (1 below, 0 above).
    int dropRow = -1;
    int dropSide = 0;
    // What the browser knew of the material: taken from the user's authorised materials, or from
    // the user's own private ones. Carried into copies and snapshots.
    bool authedMaterial = false;
    bool privateMaterial = false;

    // The keyframes the user selected, their dragged copy and the drag's offset (microseconds
    // from the item's start).
    QList<std::int64_t> selectedKeyframes;
    QList<std::int64_t> draggedKeyframes;
    std::int64_t keyframeDragOffset = 0;
    // One node per keyframe time, linked in time order, made again at every refresh.
    std::map<std::int64_t, std::unique_ptr<CTNTimelineKeyframeNode>> curveHandles;

    CTNIconGenerator iconGetter;
    QList<std::int64_t> pendingThumbnails;
    QMap<std::int64_t, SThumbnail> thumbnails;
    QMap<std::int64_t, QString> thumbnailDownloads;
    QMap<QString, QString> waveformDownloads;
    CTNWaveformGenerator waveformGetter;
    bool waveformNeedsRequest = true;
    std::int64_t audioSampleCount = 0;
    std::int64_t samplesPerGroup = 0;
    std::int64_t waveformRequestId = 0;
    std::vector<float> leftSamples;
    std::vector<float> rightSamples;
    // The waveform's lines as the row last drew them.
    CTNLineCache waveformLines;

public slots:
    void onDownloadFileFinished(QString taskId, bool success, QString message);

private:
    // What both constructors make: the generators with this view as their receiver.
    void attachGenerators();
    // Captions and stickers write their keyframes through the edit panels' relay, as their panels
    // do; clips, effects and compound captions into the effects that hold them. False, nothing
    // written, when the item's object is gone.
    bool takesObjectPath() const;
    bool writeKeyframe(std::int64_t time, const QMap<QString, SVxFxParamVal>& values);
    // The keyframe at the time of each parameter listed, by the same path.
    void removeKeyframe(std::int64_t time, const QMap<QString, SVxFxParamVal>& values);
    void rebuildCurveHandles();
    // Every keyframe moved to the time the function gives, onto frames of 30 per second (the
    // item's end at most); those that leave the item go. The effects hold the result.
    void remapKeyframes(const std::function<std::int64_t(std::int64_t)>& move);
    void storeThumbnail(std::int64_t key, const QImage& image);
    void loadThumbnailFile(std::int64_t key, const QString& file);
    void repaintRowList();
    // The band of the view that holds the preload window, where new tiles show.
    QRect thumbnailRepaintRect() const;
};
