// A row's views made again from the model: media views from its track, transition views over its
// joins, floating views from the timeline-level objects the track list hands it.
#include "CTNTrackWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrack.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTransition.h"
#include "CVxStreamingContext.h"
#include "SVxAVFileInfo.h"
#include "TNMediaFrameGrid.h"
#include "TNPackageCover.h"
#include "TNTimeUnits.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// A join without a model transition shows the length a new one gets, microseconds; beside a clip
// under a second (source milliseconds), that clip's length.
constexpr std::int64_t kDefaultTransitionLength = 1000000;
// Milliseconds, to compare with sourceLength(); kDefaultTransitionLength beside it is in
// microseconds.
constexpr std::int64_t kOneSecond = 1000;

// The file's information from the streaming context's cache: each file is probed once.
bool probe(const QString& path, SVxAVFileInfo& info)
{
    // Cleared first, so a failed probe leaves no values from an earlier use of the struct.
    info = {};
    return CVxStreamingContext::getInstance()->getAVFileInfo(CVxString::fromQString(path), &info, 0);
}

// Builds what audio and video rows share. The model counts in microseconds and the view in
// milliseconds. mediaLength starts as the clip's length on the timeline, which loadClips()
// replaces when the probe gives a usable length.
QSharedPointer<CTNClipData> mediaView(const CTNClip& clip, int kind)
{
    auto view = QSharedPointer<CTNClipData>::create();
    view->kind = kind;
    CTNTrackWidget::showModelClip(*view, clip);
    view->filePath = clip.getFilePath();
    view->resourceUrl = clip.getPublicPath();
    view->displayName = clip.getDisplayName();
    view->mediaLength = tnUsToMs(clip.getOutPoint() - clip.getInPoint());
    return view;
}

// The tagged effects of a clip: a packaged effect and a filter from the browser, found among the
// first effects.
void readEffectFlags(const CTNVideoClip& clip, CTNClipData& view)
{
    // Counts tagged effects of both sorts so the scan can end early: after two of them, the next
    // untagged effect stops it. Untagged effects ahead of the tagged ones, such as those from
    // addDefaultClipEffects(), do not end it. For three untagged, one TagEffect, one TagFilter and
    // one more untagged, the loop breaks at index 5.
    int tagged = 0;
    for (int index = 0; index < clip.getFxCount(); ++index) {
        const CTNVideoClipFilter* fx = clip.getFxByIndex(index);
        if (!fx)
            continue;
        if (!fx->getAttachment(QStringLiteral("TagEffect")).isEmpty()) {
            view.hasTaggedEffect = true;
            ++tagged;
        } else if (!fx->getAttachment(QStringLiteral("TagFilter")).isEmpty()) {
            view.hasTaggedFilter = true;
            ++tagged;
        } else if (tagged >= 2) {
            break;
        }
    }
}

// The source milliseconds a view shows.
std::int64_t sourceLength(const CTNClipData& view)
{
    // Taken from the trims, not from the span on the row, so the clip's speed plays no part.
    return view.trimOut - view.trimIn;
}

// A timeline-level item's view over the item's span.
template <class TItem> QSharedPointer<CTNClipData> floatingView(int kind, const TItem& item)
{
    auto view = QSharedPointer<CTNClipData>::create();
    view->kind = kind;
    // The end is computed from start and duration before converting, so rounding to milliseconds
    // happens once for each edge. The trim end and media length then follow the view's own length,
    // as the item has no media file to measure.
    view->setTimeRange(tnUsToMs(item.getInPoint()), tnUsToMs(item.getInPoint() + item.getDuration()), false);
    view->trimOut = view->length();
    view->mediaLength = view->length();
    return view;
}

// A caption with a renderer package, a marked one or a plain modular one.
int captionKind(const CTNTimelineCaption& caption)
{
    // The renderer is tested before uiType, so a caption with a renderer keeps the renderer kind
    // whatever its mark. The marks 1 and 2 are the ones createModelCaption() writes; both places
    // must agree, or a caption comes back from loading as another kind.
    if (!caption.getCaptionRendererId().isEmpty())
        return STNClipViewFields::kFirstCaption + 1;
    if (caption.uiType == 1)
        return STNClipViewFields::kLastCaption - 1;
    if (caption.uiType == 2)
        return STNClipViewFields::kLastCaption;
    return STNClipViewFields::kFirstCaption;
}

// Returns null for an object that is neither sort of caption, and loadModelObjects() then gives it
// no view.
QSharedPointer<CTNClipData> captionRowView(QObject* object)
{
    if (auto* caption = qobject_cast<CTNTimelineCaption*>(object)) {
        QSharedPointer<CTNClipData> view = floatingView(captionKind(*caption), *caption);
        view->displayName = caption->getText();
        view->modelObjects = { caption };
        view->refreshKeyframes();
        return view;
    }
    if (auto* compound = qobject_cast<CTNTimelineCompoundCaption*>(object)) {
        QSharedPointer<CTNClipData> view = floatingView(STNClipViewFields::kCompoundCaption, *compound);
        view->displayName = compound->displayName;
        view->modelObjects = { compound };
        return view;
    }
    return nullptr;
}

QSharedPointer<CTNClipData> stickerRowView(QObject* object)
{
    // An object of another type yields null and is skipped by the caller.
    auto* sticker = qobject_cast<CTNTimelineSticker*>(object);
    if (!sticker)
        return nullptr;
    QSharedPointer<CTNClipData> view = floatingView(STNClipViewFields::kSticker, *sticker);
    view->modelObjects = { sticker };
    view->refreshKeyframes();
    view->stickerIcon = CTNTrackWidget::stickerIconOf(sticker->getPackageId());
    return view;
}

// For a packaged transition the package id goes into displayName, where createModelTransition()
// looks for it when the view names no file. The built-in name is emptied in that case, so a view
// that changes from one sort to the other keeps no stale name.
void showModelTransition(CTNClipData& transition, const CTNVideoTransition& model)
{
    const bool builtin = model.getKind() == CTNVideoTransition::kBuiltin;
    transition.kind = builtin ? STNClipViewFields::kBuiltinTransition : STNClipViewFields::kPackagedTransition;
    transition.builtinTransitionName = builtin ? model.getNameOrPackageId() : QString();
    transition.displayName = builtin ? model.getDisplayName() : model.getNameOrPackageId();
    transition.hasTransition = true;
}

// The cut is in milliseconds but the duration in microseconds. The view is centred on the cut: a
// cut at 5000 with a duration of 1000000 gives 4500 to 5500 and a length of 1000. Each half is
// divided separately, so a duration of 33333 gives halves of 16 and a length of 33.
void placeTransition(CTNClipData& transition, std::int64_t cut, std::int64_t duration)
{
    const std::int64_t length = duration / 1000;
    transition.mediaLength = length;
    transition.trimIn = 0;
    transition.trimOut = length;
    transition.setTimeRange(cut - duration / 2000, cut + duration / 2000, false);
}

} // namespace

void CTNTrackWidget::showModelClip(CTNClipData& view, const CTNClip& clip)
{
    view.setTimeRange(tnUsToMs(clip.getInPoint()), tnUsToMs(clip.getOutPoint()), false);
    view.trimIn = tnUsToMs(clip.getTrimIn());
    view.trimOut = tnUsToMs(clip.getTrimOut());
    view.speed = float(clip.getSpeed());
    // A gain of 1 draws the waveform at half scale, which leaves room for a gain of 2 at full
    // scale.
    view.waveformScale = 0.5f * clip.getVolumeGain();
    if (const auto* video = qobject_cast<const CTNVideoClip*>(&clip))
        view.isFreeze = video->isFreezeFrameEnabled();
}

void CTNTrackWidget::loadClips()
{
    if (!m_track)
        return;
    // Audio and video rows alone hold clips; the other kinds are filled by loadModelObjects().
    const bool video = isVideoRow();
    if (!video && m_trackType != kAudioRow)
        return;
    for (int index = 0; index < m_track->getClipCount(); ++index) {
        const CTNClip* clip = m_track->getClipByIndex(index);
        if (!clip)
            continue;
        QSharedPointer<CTNClipData> view
            = mediaView(*clip, video ? STNClipViewFields::kVideoClip : STNClipViewFields::kAudioClip);
        // A video clip whose file is gone gets no view, while an audio clip gets one even then.
        if (video && !QFileInfo::exists(view->filePath))
            continue;
        SVxAVFileInfo info;
        if (probe(view->filePath, info)) {
            if (video) {
                view->isImage = info.avFileType == VxAVFileTypeImage;
                // The length the media page gave the material.
                const std::int64_t whole = mediaDurationOnFrameGrid(info.duration);
                // A length of zero or less is ignored, which keeps the timeline length that
                // mediaView() stored.
                if (whole > 0)
                    view->mediaLength = whole / 1000;
            } else {
                const std::int64_t whole = info.duration / 30 * 30;
                if (whole > 0)
                    view->mediaLength = whole / 1000;
            }
        }
        if (video) {
            // The mute state belongs to the whole main track, so it is copied to each view of the
            // main row and to no other row.
            if (m_trackType == kMainRow)
                view->originalSoundOff = m_timelineManager->m_mainTrackMuted;
            if (const auto* videoClip = qobject_cast<const CTNVideoClip*>(clip))
                readEffectFlags(*videoClip, *view);
            // Replaceable is the default: a missing attachment, or a value other than exactly
            // "false", leaves it on.
            view->footageReplaceable
                = clip->getAttachment(QStringLiteral("ZVTemplate-FootageCanReplace")) != QLatin1String("false");
            if (view->isImage)
                m_timelineManager->addImageThumbnail(view->filePath);
        }
        insertClipData(index, view);
        view->refreshKeyframes();
    }
    // Needs the finished list of clips, since a join depends on the clip after it as well.
    if (video)
        rebuildTransitions();
}

// Brings the transition views in line with the clips in three steps: index the existing views by
// their left clip, walk the clips to drop, make or refresh the view at each join, then sweep out
// views whose left clip has left the row. It changes views and leaves the model alone, so it can
// be run after an edit without altering the transitions.
void CTNTrackWidget::rebuildTransitions()
{
    if (!isVideoRow())
        return;
    // The views over the joins by the clip before each, kept in step below: a row of hundreds of
    // clips is rebuilt after every edit of a selection's items.
    QHash<const STNClipViewFields*, QSharedPointer<CTNClipData>> byLeft;
    byLeft.reserve(m_clips.views().size());
    for (const QSharedPointer<CTNClipData>& view : qAsConst(m_transitionList))
        if (!byLeft.contains(view->leftItem))
            byLeft.insert(view->leftItem, view);
    for (int index = 0; index < m_clips.views().size(); ++index) {
        CTNClipData& left = *m_clips.views()[index];
        // Null after the last clip, which the two tests below treat as having no join.
        const CTNClipData* right = getClipDataByIndex(index + 1);
        QSharedPointer<CTNClipData> transition = byLeft.value(&left);
        // A gap ends the join. With the left clip ending at 5000, a right clip starting at 5200
        // drops the view, while one starting at 5000 or earlier keeps it. List and index are
        // changed together, or the position search further down could find a view that is gone.
        if (transition && (!right || left.outPoint < right->inPoint)) {
            m_transitionList.removeOne(transition);
            byLeft.remove(&left);
            continue;
        }
        // What passes from here on is a join: either it has a view to refresh or it needs a new
        // one.
        if (!right || (!transition && left.outPoint < right->inPoint))
            continue;
        const auto* model = qobject_cast<const CTNVideoTransition*>(
            m_track ? m_track->getTransitionBySourceClipIndex(index) : nullptr);
        // An existing view without a model transition keeps its present length; a model transition
        // overrides it below.
        std::int64_t duration = transition ? tnMsToUs(transition->mediaLength) : kDefaultTransitionLength;
        const bool created = !transition;
        if (created) {
            transition = QSharedPointer<CTNClipData>::create();
            transition->kind = STNClipViewFields::kPackagedTransition;
            transition->leftItem = &left;
            int at = 0;
            // Keeps m_transitionList in the order of the clips. The nearest earlier clip that has
            // a view gives the place: with views after clips 0 and 2, a new one for clip 1 finds
            // that of clip 0 at position 0 and goes in at 1, ahead of that of clip 2. With none
            // earlier, it goes to the front.
            for (int earlier = index - 1; earlier >= 0; --earlier) {
                if (const QSharedPointer<CTNClipData> found = byLeft.value(m_clips.views()[earlier].data())) {
                    at = indexOfTransition(found.data()) + 1;
                    break;
                }
            }
            insertTransition(at, transition);
            // Recorded at once, so joins later in this pass can find their place by it.
            byLeft.insert(&left, transition);
        }
        // The model is only shown here: the edit commands fit its transitions to their clips, inside
        // what they take back, and loading fits a stored draft's.
        transition->hasTransition = false;
        // The model's duration wins over the view's. The fallback on short clips applies to a view
        // made in this pass alone: clips of 600 and 3000 milliseconds give 600000 microseconds.
        if (model) {
            duration = model->getDuration();
            showModelTransition(*transition, *model);
        } else if (created) {
            const std::int64_t a = sourceLength(left);
            const std::int64_t b = sourceLength(*right);
            if (a < kOneSecond || b < kOneSecond)
                duration = tnMsToUs(std::min(a, b));
        }
        // Done for old views too, because the cut moves with the left clip's end.
        placeTransition(*transition, left.outPoint, duration);
    }
    // The walk above visits clips still in the row, so views left behind by removed clips are
    // found here. leftItem serves just as an address to look up; the clip view it points to may be
    // gone and is not read.
    QSet<const STNClipViewFields*> clips;
    clips.reserve(m_clips.views().size());
    for (const QSharedPointer<CTNClipData>& view : m_clips.views())
        clips.insert(view.data());
    m_transitionList.erase(
        std::remove_if(m_transitionList.begin(), m_transitionList.end(),
            [&clips](const QSharedPointer<CTNClipData>& view) { return !clips.contains(view->leftItem); }),
        m_transitionList.end());
}

// In an adjustment row the objects sharing a key make one view together; in caption, sticker and
// effect rows each object is a candidate for a view of its own. Other kinds of row take nothing
// from the map.
void CTNTrackWidget::loadModelObjects(const QMultiMap<int, QObject*>& objects)
{
    if (m_trackType == kAdjustmentRow) {
        int position = 0;
        for (int key : objects.uniqueKeys()) {
            QList<QObject*> group = objects.values(key);
            // values() answers the latest insert first.
            std::reverse(group.begin(), group.end());
            // The group's first effect gives the view its span and name. The group cannot be
            // empty, as its key came from the map, but a first object of another type drops the
            // whole group.
            auto* first = qobject_cast<CTNTimelineFilter*>(group.first());
            if (!first)
                continue;
            const QSharedPointer<CTNClipData> view = floatingView(STNClipViewFields::kAdjustment, *first);
            view->displayName = first->getDisplayName();
            // All of the group is attached, so that moving or removing the view reaches every
            // effect of the adjustment.
            for (QObject* object : qAsConst(group))
                view->modelObjects.append(object);
            insertClipData(position++, view);
        }
    } else if (m_trackType == kCaptionRow || m_trackType == kStickerRow) {
        int position = 0;
        for (auto entry = objects.cbegin(); entry != objects.cend(); ++entry) {
            const QSharedPointer<CTNClipData> view
                = m_trackType == kCaptionRow ? captionRowView(entry.value()) : stickerRowView(entry.value());
            // The position advances just for views that were made, so a skipped object leaves no
            // hole in the numbering.
            if (view)
                insertClipData(position++, view);
        }
    } else if (m_trackType == kEffectRow) {
        int position = 0;
        for (auto entry = objects.cbegin(); entry != objects.cend(); ++entry, ++position) {
            auto* fx = qobject_cast<CTNTimelineFilter*>(entry.value());
            if (!fx)
                continue;
            // The reverse of what createModelEffect() stores: 0 for an effect, another value for a
            // filter.
            const QSharedPointer<CTNClipData> view = floatingView(
                fx->getUiType() == 0 ? STNClipViewFields::kTimelineEffect : STNClipViewFields::kTimelineFilter, *fx);
            view->displayName = fx->getDisplayName().isEmpty() ? fx->getFxNameOrPackageId() : fx->getDisplayName();
            view->modelObjects = { fx };
            insertClipData(position, view);
            view->refreshKeyframes();
        }
    }
    update();
}

QPixmap CTNTrackWidget::stickerIconOf(const QString& packageId)
{
    // The sticker materials keep their covers under this asset type's folder.
    constexpr int kStickerCoverAssetType = 18;
    const QPixmap cover = getPackageCoverPixmap(packageId, kStickerCoverAssetType);
    // A null cover is handed back unscaled, and callers can test for it. Others fit into 16 by 16
    // with their shape kept: 32 by 64 becomes 8 by 16.
    return cover.isNull() ? cover : cover.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Adds to the caller's map without clearing it, so one map can gather the counts of several rows.
// Views with an empty id are left out.
void CTNTrackWidget::countFootageIds(QMap<QString, int>& counts) const
{
    if (!isVideoRow())
        return;
    for (const QSharedPointer<CTNClipData>& view : m_clips.views()) {
        const QString id = view->getFootageId();
        if (!id.isEmpty())
            counts[id] += 1;
    }
}
