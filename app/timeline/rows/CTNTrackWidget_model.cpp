// The model objects behind a row's views: clips of its track (the main track made with the first
// media, which fixes the timeline's size), transitions at its joins, captions, compound captions and
// stickers (as large as made in 16:9 and fitted into the timeline's frame), timeline effects and the
// three effects of an adjustment.
#include "CTNTrackWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNTrack.h"
#include "CTNTrackListWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "CVxMessageLogger.h"
#include "SVxAVFileInfo.h"
#include "TNEditorSteps.h"
#include "TNNewItemFit.h"
#include "TNTimeUnits.h"

#include <QFileInfo>
#include <QSet>

#include <array>

namespace {

// The type numbers that installAsset() takes with a package file; each creator below passes the
// one for its own sort of package.
constexpr int kVideoFxAsset = 0;
constexpr int kVideoTransitionAsset = 1;
constexpr int kCaptionStyleAsset = 2;
constexpr int kStickerAsset = 3;
constexpr int kCompoundCaptionAsset = 7;
constexpr int kCaptionRendererAsset = 9;
// Placed relative to the ends of the caption range in the same way as in captionKind(), which
// reads these kinds back when a row is loaded. The two must change together.
constexpr int kRendererCaption = STNClipViewFields::kFirstCaption + 1;
constexpr int kMarkedCaption = STNClipViewFields::kLastCaption - 1;
// A transition this long or longer keeps the model's own length, microseconds.
constexpr std::int64_t kFullTransitionLength = 1000000;
// A first media of more pixels than 1280 x 720 gives the timeline its shape at 720 lines.
constexpr std::int64_t kLargestFirstMediaPixels = 921600;
// The length of the shorter side after scaling, so an upright picture gets it as its width.
constexpr int kScaledLines = 720;
constexpr std::array<const char*, 3> kDefaultEffects = { "BasicImageAdjust", "Sharpen", "Tint" };
const QString kAdjustKey = QStringLiteral("Adjust");
const QString kAdjustPrefix = QStringLiteral("filter");

// A view names its package by the package file, installed first, or by the package id itself (a
// view made from a snapshot).
QString packageIdOf(const CTNClipData& view, int assetType)
{
    // A path that is no file is passed on as an id, the empty one included. Callers therefore test
    // the result for emptiness before using it.
    if (!QFileInfo(view.filePath).isFile())
        return view.filePath;
    return CTNEngineManager::instance()->installAsset(view.filePath, assetType);
}

// Copies back what the model settled on. The main row's append and insert take no start time, and
// a speed change alters the length, so the times the view asked for may not be those the clip got.
void takeModelTimes(const CTNClip& clip, CTNClipData& view)
{
    view.setTimeRange(tnUsToMs(clip.getInPoint()), tnUsToMs(clip.getOutPoint()), false);
    view.trimIn = tnUsToMs(clip.getTrimIn());
    view.trimOut = tnUsToMs(clip.getTrimOut());
}

} // namespace

// Rotations 1 and 3 swap the sides before anything is measured. A 1920 by 1080 picture with
// rotation 1 counts as 1080 by 1920, has a ratio of 0.5625 and gives 720 by 1280.
QSize CTNTrackWidget::timelineSizeForMedia(int width, int height, int rotation)
{
    if (rotation == 1 || rotation == 3)
        std::swap(width, height);
    // The product is taken in 64 bits so that large sides cannot overflow it. Exactly 1280 by 720
    // is still kept as it is. Sizes of zero or less also pass through unchanged, and
    // createMainTrackFor() refuses them as empty.
    if (width <= 0 || height <= 0 || std::int64_t(width) * height <= kLargestFirstMediaPixels)
        return QSize(width, height);
    const float ratio = float(width) / float(height);
    if (ratio >= 1.0f)
        return QSize(int(ratio * float(kScaledLines)), kScaledLines);
    return QSize(kScaledLines, int(float(kScaledLines) / ratio));
}

// Clips that are not video are passed over without an error. The effects carry neither TagEffect
// nor TagFilter, so readEffectFlags() does not count them as effects chosen in the browser.
void CTNTrackWidget::addDefaultClipEffects(CTNClip* clip)
{
    auto* video = qobject_cast<CTNVideoClip*>(clip);
    if (!video)
        return;
    for (const char* name : kDefaultEffects) {
        CTNVideoClipFilter* fx = video->appendBuiltinFx(QString::fromLatin1(name));
        if (!fx)
            continue;
        fx->setAttachment(QStringLiteral("default"), QStringLiteral("true"));
        // Sharpen starts with an amount of 0, the same as in createModelAdjustment().
        if (qstrcmp(name, "Sharpen") == 0)
            fx->setFloatVal("Amount", 0);
    }
}

// Finds the lowest number not in use, so numbers freed by removal are taken again: with filter0
// and filter2 present the answer is 1. Effects without the attachment belong to no adjustment and
// are ignored.
int CTNTrackWidget::nextAdjustGroupNumber(const CTNTimeline& timeline)
{
    QList<CTNTimelineFilter*> fxs;
    timeline.getAllTimelineVideoFx(fxs);
    QSet<QString> groups;
    for (const CTNTimelineFilter* fx : qAsConst(fxs))
        if (const QString group = fx->getAttachment(kAdjustKey); !group.isEmpty())
            groups.insert(group);
    int number = 0;
    while (groups.contains(kAdjustPrefix + QString::number(number)))
        ++number;
    return number;
}

// The first media of an empty main row: its picture, upright and at most 720 lines when large,
// sizes the timeline, and the main track is made for both main rows.
bool CTNTrackWidget::createMainTrackFor(const CTNClipData& view, CTNTimeline& timeline)
{
    // Other rows cannot create their track here, so a clip for a row without one is refused.
    if (m_trackType != kMainRow)
        return false;
    SVxAVFileInfo info {};
    // Probing comes before any change to the timeline, so an unreadable file leaves it untouched.
    if (!CTNEngineManager::instance()->getAVFileInfo(view.filePath, &info)) {
        CVxMessageLogger().error("file is not supported: %s", qPrintable(view.filePath));
        return false;
    }
    if (info.avFileType != VxAVFileTypeAudioVideo && info.avFileType != VxAVFileTypeImage)
        return false;
    const SVxVideoStreamInfo& picture = info.videoStreamInfo;
    const QSize size = timelineSizeForMedia(picture.width, picture.height, picture.displayRotation);
    // The size is set before the track is added, and a refused size ends the attempt with no track
    // made.
    if (size.isEmpty() || !timeline.changeVideoSize(std::uint32_t(size.width()), std::uint32_t(size.height()), 0))
        return false;
    CTNVideoTrack* track = timeline.appendVideoTrack();
    if (!track)
        return false;
    track->setUiIndex(1);
    CTNTrackListWidget* list = getTrackListWidget();
    if (list) {
        // Both main rows show the same model track, so both receive it, whichever of them took the
        // media.
        list->mainTrackWidget()->setTrack(track);
        list->frozenTrackWidget()->setTrack(track);
    }
    // Also covers a row that has no track list around it.
    setTrack(track);
    // Sent last, when the rows already have their track, so a receiver can work with the new
    // state.
    if (list)
        emit list->firstMediaShapedTimeline();
    return true;
}

// The view must already stand in the row, since its place there decides where the clip goes in the
// model. On success the view's times are replaced by those of the clip.
bool CTNTrackWidget::createModelClip(CTNClipData& view, CTNTimeline& timeline)
{
    const int index = indexOfClipData(&view);
    if (index < 0 || !acceptsClip(view))
        return false;
    if (!m_track && !createMainTrackFor(view, timeline))
        return false;
    const bool audio = view.kind == STNClipViewFields::kAudioClip;
    // A clip kind must meet a track of its own sort: audio on an audio track, anything else on
    // another.
    if (audio != (m_track->getTrackType() == CTNTrack::kAudioTrack))
        return false;
    const std::int64_t trimIn = tnMsToUs(view.trimIn);
    const std::int64_t trimOut = tnMsToUs(view.trimOut);
    CTNClip* clip = nullptr;
    // Rows other than the main one place a clip by its start time; the main row places it by
    // order. The view is already counted in the row but not in the model: with two model clips, a
    // view at index 1 is inserted there, while one at index 2 has no clip to go before and is
    // appended.
    if (m_trackType != kMainRow)
        clip = m_track->addClip(view.filePath, tnMsToUs(view.inPoint), trimIn, trimOut, view.filePath, QString(),
            view.resourceUrl, view.displayName);
    else if (getClipCount() == 1 || index >= m_track->getClipCount())
        clip = m_track->appendClip(view.filePath, trimIn, trimOut);
    else
        clip = m_track->insertClip(view.filePath, trimIn, trimOut, index);
    if (!clip)
        return false;
    // Transitions are looked up by the index of the clip before them, so those behind the new clip
    // must move up by one. removeModelObject() makes the opposite call.
    m_track->shiftTransitions(index, 1, true);
    // Appending and inserting pass no more than the file and the trims, so the remaining names are
    // set here for all three ways.
    clip->setOriPath(view.filePath);
    clip->setPublicPath(view.resourceUrl);
    clip->setDisplayName(view.displayName);
    if (auto* video = qobject_cast<CTNVideoClip*>(clip)) {
        video->setImageMotionAnimationEnabled(false);
        video->setImageMotionMode(0);
        addDefaultClipEffects(video);
    }
    // Must come before the times are read back, because the speed changes the length on the
    // timeline.
    if (view.speed != 1.0f)
        clip->changeSpeed(view.speed, false);
    takeModelTimes(*clip, view);
    return true;
}

// A packaged transition's view names its package file, or its package id once installed.
bool CTNTrackWidget::createModelTransition(CTNClipData& view)
{
    // The transition has no index of its own: it is addressed by the clip to its left, and one
    // whose clip is not in the row is refused.
    const int left = indexOfClipData(view.leftItem);
    if (!m_track || left < 0)
        return false;
    CTNVideoTransition* transition = nullptr;
    if (view.kind == STNClipViewFields::kBuiltinTransition) {
        transition = m_track->setBuiltinTransition(left, view.builtinTransitionName);
    } else {
        // A view without a file holds the package id in displayName, as showModelTransition()
        // leaves it.
        const QString packageId = view.filePath.isEmpty()
            ? view.displayName
            : CTNEngineManager::instance()->installAsset(view.filePath, kVideoTransitionAsset);
        transition = packageId.isEmpty() ? nullptr : m_track->setPackagedTransition(left, packageId);
    }
    if (!transition)
        return false;
    // A view of 600 milliseconds sets 600000 microseconds. At 1000 or more nothing is set.
    const std::int64_t length = tnMsToUs(view.trimOut - view.trimIn);
    if (length < kFullTransitionLength)
        transition->setDuration(length, 1);
    transition->setDisplayName(view.displayName);
    view.hasTransition = true;
    return true;
}

// The timeline-level object takes the row's number as its stored row and the row's layer.
void CTNTrackWidget::placeOnRow(CTNTimelineFilter& fx) const
{
    fx.setUiIndex(m_trackIndex);
    // Without a track list there is no layer to ask for, and the effect keeps the one it has.
    if (const CTNTrackListWidget* list = getTrackListWidget())
        fx.setTrackIndex(list->getLayerIndex(const_cast<CTNTrackWidget*>(this)));
}

void CTNTrackWidget::placeOnRow(CTNTimelineObj& item) const
{
    TNEditorSteps::setItemRowPosition(item, m_trackIndex);
    if (const CTNTrackListWidget* list = getTrackListWidget())
        item.setZValue(list->getLayerIndex(const_cast<CTNTrackWidget*>(this)));
}

// Ties a view to a caption that already exists instead of making one. movePosition() takes an
// offset, so a view at 5000 milliseconds and a caption at 3000000 microseconds move it by 2000000.
// An equal start causes no move.
void CTNTrackWidget::adoptModelCaption(CTNClipData& view, CTNTimelineCaption& caption) const
{
    if (const std::int64_t start = tnMsToUs(view.inPoint); start != caption.getInPoint())
        caption.movePosition(start - caption.getInPoint());
    placeOnRow(caption);
    view.modelObjects = { &caption };
}

// A caption: modular (a renderer's applied after), or of a style package, whose kinds the item keeps
// as its mark.
bool CTNTrackWidget::createModelCaption(CTNClipData& view, CTNTimeline& timeline)
{
    const std::int64_t inPoint = tnMsToUs(view.inPoint);
    const std::int64_t duration = tnMsToUs(view.length());
    CTNTimelineCaption* caption = nullptr;
    // The last caption kind cannot exist without its style package, so an empty id fails before
    // the timeline is touched.
    if (view.kind == STNClipViewFields::kLastCaption) {
        const QString style = packageIdOf(view, kCaptionStyleAsset);
        caption = style.isEmpty() ? nullptr : timeline.addCaption(view.displayName, inPoint, duration, false, style);
        if (!caption)
            return false;
        // Without this mark captionKind() would take the caption for a plain modular one on the
        // next load.
        caption->uiType = 2;
        caption->applyCaptionStyle(style);
    } else {
        QString renderer;
        // The renderer is resolved before the caption is added, so a package that fails to install
        // leaves no caption behind. This kind needs no uiType, as it is recognised by its renderer
        // id.
        if (view.kind == kRendererCaption) {
            renderer = packageIdOf(view, kCaptionRendererAsset);
            if (renderer.isEmpty())
                return false;
        }
        caption = timeline.addModularCaption(view.displayName, inPoint, duration);
        if (!caption)
            return false;
        if (view.kind == kMarkedCaption)
            caption->uiType = 1;
        if (!renderer.isEmpty())
            caption->applyCaptionRenderer(renderer);
    }
    TNNewItemFit::fitToFrame(timeline, *caption);
    placeOnRow(*caption);
    view.modelObjects = { caption };
    return true;
}

bool CTNTrackWidget::createModelCompoundCaption(CTNClipData& view, CTNTimeline& timeline)
{
    // An empty id skips the call and ends in the same refusal as a failed one, with the view
    // unchanged.
    const QString packageId = packageIdOf(view, kCompoundCaptionAsset);
    CTNTimelineCompoundCaption* compound = packageId.isEmpty()
        ? nullptr
        : timeline.addCompoundCaption(tnMsToUs(view.inPoint), tnMsToUs(view.length()), packageId);
    if (!compound)
        return false;
    TNNewItemFit::fitToFrame(timeline, *compound);
    placeOnRow(*compound);
    // Kept on the object too, since captionRowView() takes the name from there when the row is
    // loaded again.
    compound->displayName = view.displayName;
    view.modelObjects = { compound };
    return true;
}

bool CTNTrackWidget::createModelSticker(CTNClipData& view, CTNTimeline& timeline)
{
    const QString packageId = packageIdOf(view, kStickerAsset);
    CTNTimelineSticker* sticker = packageId.isEmpty() ? nullptr
                                                      : timeline.addAnimatedSticker(tnMsToUs(view.inPoint),
                                                          tnMsToUs(view.length()), packageId, false, false, QString());
    if (!sticker)
        return false;
    TNNewItemFit::fitToFrame(timeline, *sticker);
    placeOnRow(*sticker);
    view.modelObjects = { sticker };
    // An icon already on the view stays when the package has no cover.
    if (const QPixmap icon = stickerIconOf(packageId); !icon.isNull())
        view.stickerIcon = icon;
    return true;
}

// A browser material names its package file (or, once installed, its package id), whose effect it
// shows; only a view that names none stands for a built-in effect of its name.
bool CTNTrackWidget::createModelEffect(CTNClipData& view, CTNTimeline& timeline)
{
    const std::int64_t inPoint = tnMsToUs(view.inPoint);
    const std::int64_t duration = tnMsToUs(view.length());
    CTNTimelineFilter* fx = nullptr;
    if (view.filePath.isEmpty()) {
        // A package that gives no id does not fall back to a built-in effect: fx stays null and
        // the call fails.
        fx = timeline.addBuiltinTimelineVideoFx(inPoint, duration, view.displayName);
    } else if (const QString packageId = packageIdOf(view, kVideoFxAsset); !packageId.isEmpty()) {
        fx = timeline.addPackagedTimelineVideoFx(inPoint, duration, packageId);
    }
    if (!fx)
        return false;
    // loadModelObjects() tells effects from filters by this value.
    fx->setUiType(view.kind == STNClipViewFields::kTimelineEffect ? 0 : 1);
    fx->setDisplayName(view.displayName);
    placeOnRow(*fx);
    view.modelObjects = { fx };
    return true;
}

// All or nothing: when one name fails, the effects made before it are removed again and the list
// comes back empty. On success the effects stand in the order of the names.
QList<CTNTimelineFilter*> CTNTrackWidget::addBuiltinEffects(
    CTNTimeline& timeline, std::int64_t inPoint, std::int64_t duration, const QStringList& names)
{
    QList<CTNTimelineFilter*> made;
    for (const QString& name : names) {
        CTNTimelineFilter* fx = timeline.addBuiltinTimelineVideoFx(inPoint, duration, name);
        if (!fx) {
            for (CTNTimelineFilter* done : qAsConst(made))
                timeline.removeTimelineVideoFx(done);
            return {};
        }
        made.append(fx);
    }
    return made;
}

bool CTNTrackWidget::createModelAdjustment(CTNClipData& view, CTNTimeline& timeline)
{
    // The number is chosen before the effects exist; the three then share one group name, such as
    // filter0, which marks them as a single adjustment.
    const QString group = kAdjustPrefix + QString::number(nextAdjustGroupNumber(timeline));
    QStringList names;
    for (const char* name : kDefaultEffects)
        names.append(QString::fromLatin1(name));
    const QList<CTNTimelineFilter*> fxs
        = addBuiltinEffects(timeline, tnMsToUs(view.inPoint), tnMsToUs(view.length()), names);
    if (fxs.isEmpty())
        return false;
    view.modelObjects.clear();
    for (CTNTimelineFilter* fx : fxs) {
        if (fx->getFxNameOrPackageId() == QLatin1String("Sharpen"))
            fx->setFloatVal("Amount", 0);
        placeOnRow(*fx);
        fx->setAttachment(kAdjustKey, group);
        fx->setDisplayName(view.displayName);
        view.modelObjects.append(fx);
    }
    return true;
}

// Picks the creator by the view's kind, and the order matters. Adjustments are taken out before
// the general test for effects, and compound captions and stickers before the one for timeline
// items, because whatever reaches that last test is made as a caption. Clips and transitions also
// need a row that holds them.
bool CTNTrackWidget::createModelObject(const QSharedPointer<CTNClipData>& view, CTNTimeline* timeline)
{
    if (!view || !timeline)
        return false;
    if (view->isClip())
        return createModelClip(*view, *timeline);
    if (view->isTransition())
        return createModelTransition(*view);
    if (view->kind == STNClipViewFields::kAdjustment)
        return createModelAdjustment(*view, *timeline);
    if (view->isTimelineEffect())
        return createModelEffect(*view, *timeline);
    if (view->kind == STNClipViewFields::kCompoundCaption)
        return createModelCompoundCaption(*view, *timeline);
    if (view->kind == STNClipViewFields::kSticker)
        return createModelSticker(*view, *timeline);
    if (view->isTimelineItem())
        return createModelCaption(*view, *timeline);
    return false;
}

// Carries a view's new start over to its model object. Null does not always mean that nothing
// moved: an adjustment's effects are moved, but there is no single object to return for them.
// Clips and transitions are not handled here.
QObject* CTNTrackWidget::moveModelObjectToClipData(CTNClipData* view)
{
    if (!view || view->isClip() || view->isTransition())
        return nullptr;
    if (CTNTimelineObj* item = view->getTimelineItem()) {
        item->movePosition(tnMsToUs(view->inPoint) - item->getInPoint());
        return item;
    }
    const std::vector<CTNTimelineFilter*> fxs = view->modelEffects();
    // The offset is worked out for each effect from its own start, so all of them end at the
    // view's start.
    for (CTNTimelineFilter* fx : fxs)
        fx->movePosition(tnMsToUs(view->inPoint) - fx->getInPoint());
    if (view->kind == STNClipViewFields::kAdjustment || fxs.empty())
        return nullptr;
    return fxs.front();
}

void CTNTrackWidget::removeModelObject(const QSharedPointer<CTNClipData>& view, bool keepGap, CTNTimeline* timeline)
{
    if (!view)
        return;
    // The view stays in its list with hasTransition off, because the join it stands over is still
    // there.
    if (view->isTransition()) {
        const int left = indexOfClipData(view->leftItem);
        if (m_track && left >= 0 && m_track->getTransitionBySourceClipIndex(left))
            m_track->setBuiltinTransition(left, QString());
        view->hasTransition = false;
        return;
    }
    // Looked up before the view is taken out, while the row's index still matches the clip in the
    // model.
    const int index = indexOfClipData(view.data());
    if (index < 0)
        return;
    takeClipDataAt(index);
    if (view->isClip()) {
        // An audio row keeps the gap whatever was asked, a video row when asked, and the main row
        // closes it.
        const bool gapKept = m_trackType == kAudioRow || (m_trackType == kVideoRow && keepGap);
        if (m_track && m_track->removeClip(index, gapKept))
            m_track->shiftTransitions(index, 1, false);
        // The views close up by the removed length, in step with the model clip removed without a
        // gap.
        if (!gapKept)
            shiftClipsLeft(index, view->length());
        // The removed clip may have ended two joins and made a new one between its neighbours.
        rebuildTransitions();
        return;
    }
    if (timeline) {
        QObject* item = view->getTimelineItem();
        // At most one branch applies; with no timeline item the casts all give null and just the
        // effects are removed.
        if (auto* caption = qobject_cast<CTNTimelineCaption*>(item))
            timeline->removeCaption(caption);
        else if (auto* compound = qobject_cast<CTNTimelineCompoundCaption*>(item))
            timeline->removeCompoundCaption(compound);
        else if (auto* sticker = qobject_cast<CTNTimelineSticker*>(item))
            timeline->removeAnimatedSticker(sticker);
        for (CTNTimelineFilter* fx : view->modelEffects())
            timeline->removeTimelineVideoFx(fx);
    }
    // Done even without a timeline, so the view keeps no pointers to objects it no longer stands
    // for.
    view->modelObjects.clear();
}

// Transitions go first, because removing one needs its left clip still in the row.
void CTNTrackWidget::removeAllModelObjects(CTNTimeline* timeline)
{
    // The lists change under each removal: it works on copies.
    for (const QSharedPointer<CTNClipData>& transition : QList<QSharedPointer<CTNClipData>>(m_transitionList))
        removeModelObject(transition, true, timeline);
    m_transitionList.clear();
    // Each clip removed from a video row rebuilds the transition views, which can bring some back
    // over joins that remain. Once the last clip is gone, the sweep in rebuildTransitions() leaves
    // none.
    for (const QSharedPointer<CTNClipData>& view : QList<QSharedPointer<CTNClipData>>(m_clips.views()))
        removeModelObject(view, true, timeline);
}
