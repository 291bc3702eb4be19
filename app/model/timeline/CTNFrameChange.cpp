#include "CTNFrameChange.h"

#include "CTNEngineManager.h"
#include "CTNItemTransform.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxAppFxInstance.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjVideoTrack.h"
#include "TNMaskFrames.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

const char* const kRegionInfo = "Region Info";
// Video track 0 is the background's, 1 the main row's; the rows over it follow.
constexpr int kMainTrack = 1;

} // namespace

// One caption, compound caption or sticker: its transform as it was, and the scene-to-frame
// factor it had; the SDK gives it a new factor for the new frame.
struct CTNFrameChange::SKeptItem {
    explicit SKeptItem(CTNItemTransform kept)
        : transform(std::move(kept))
    {
    }

    float factorBefore = 1;
    std::function<float()> factor;
    std::function<void()> refresh;
    CTNItemTransform transform;
};

namespace {

using KeptItems = std::vector<std::unique_ptr<CTNFrameChange::SKeptItem>>;

template <typename Caption> void keepCaption(Caption* caption, KeptItems& items)
{
    if (!caption->captionEffect() || caption->isPanoramic())
        return;
    auto item = std::make_unique<CTNFrameChange::SKeptItem>(CTNItemTransform(*caption));
    item->factorBefore = caption->scaleFactor();
    const CVxRefPtr<Caption> held(VxShareRef(caption));
    item->factor = [held] { return held->scaleFactor(); };
    // The render resolution follows the largest scale keyframe.
    item->refresh = [held] { held->updateCaptionScaleFactor(); };
    items.push_back(std::move(item));
}

template <typename Compound> void keepCompoundCaption(Compound* compound, KeptItems& items)
{
    if (compound->items().empty())
        return;
    auto item = std::make_unique<CTNFrameChange::SKeptItem>(CTNItemTransform(*compound));
    item->factorBefore = compound->scaleFactor();
    const CVxRefPtr<Compound> held(VxShareRef(compound));
    item->factor = [held] { return held->scaleFactor(); };
    items.push_back(std::move(item));
}

template <typename Sticker> void keepSticker(Sticker* sticker, KeptItems& items)
{
    if (!sticker->stickerEffect() || sticker->isPanoramic())
        return;
    auto item = std::make_unique<CTNFrameChange::SKeptItem>(CTNItemTransform(*sticker));
    item->factorBefore = sticker->fillScaleFactor();
    const CVxRefPtr<Sticker> held(VxShareRef(sticker));
    item->factor = [held] { return held->fillScaleFactor(); };
    items.push_back(std::move(item));
}

// Every item of one of the owner's lanes, in the owner's order.
template <typename Owner, typename Item>
void keepLane(const Owner& owner, Item* (Owner::*first)() const, Item* (Owner::*next)(const Item*) const,
    void (*keep)(Item*, KeptItems&), KeptItems& items)
{
    for (Item* item = (owner.*first)(); item; item = (owner.*next)(item))
        keep(item, items);
}

QSize sizeOf(const CTNTimeline& timeline)
{
    return QSize(int(timeline.getVideoResolution().width), int(timeline.getVideoResolution().height));
}

void moveMaskOf(CTNVideoClipFilter* mask, const QSize& picture, const QSize& from, const QSize& to)
{
    const STNMaskFrame before = TNMaskFrames::fittedFrame(picture, from);
    const STNMaskFrame after = TNMaskFrames::fittedFrame(picture, to);
    CVxRefPtr<CVxFxArbitraryData> value;
    mask->getArbDataVal(kRegionInfo, &value);
    if (const auto* region = dynamic_cast<const CVxMaskGeneratorRegionInfo*>(value.get()))
        mask->setArbDataVal(kRegionInfo, TNMaskFrames::moved(*region, before, after).get());
    VxFxKeyframeMap keyframes;
    mask->getParamKeyframes(kRegionInfo, &keyframes);
    for (const auto& [time, keyframe] : keyframes) {
        if (const auto* region = dynamic_cast<const CVxMaskGeneratorRegionInfo*>(keyframe.objectValue.get()))
            mask->setArbDataValAtTime(kRegionInfo, TNMaskFrames::moved(*region, before, after).get(), time);
    }
}

} // namespace

CTNFrameChange::CTNFrameChange(const CTNTimeline& timeline, QSize to)
    : m_timeline(timeline)
    , m_from(sizeOf(timeline))
    , m_to(to)
{
    if (m_from == m_to || m_from.isEmpty() || m_to.isEmpty())
        return;
    keepItems();
    keepClips();
}

CTNFrameChange::~CTNFrameChange() = default;

void CTNFrameChange::keepItems()
{
    CVxRefPtr<CVxProjTimeline> timeline;
    m_timeline.getVxsTimeline(&timeline);
    if (!timeline)
        return;
    keepLane(*timeline, &CVxProjTimeline::getFirstCaption, &CVxProjTimeline::getNextCaption,
        &keepCaption<CVxProjTimelineCaption>, m_items);
    keepLane(*timeline, &CVxProjTimeline::getFirstCompoundCaption, &CVxProjTimeline::getNextCompoundCaption,
        &keepCompoundCaption<CVxProjTimelineCompoundCaption>, m_items);
    keepLane(*timeline, &CVxProjTimeline::getFirstAnimatedSticker, &CVxProjTimeline::getNextAnimatedSticker,
        &keepSticker<CVxProjTimelineAnimatedSticker>, m_items);
    for (std::uint32_t index = 0; index < timeline->videoTrackCount(); ++index) {
        const CVxProjVideoTrack& track = *timeline->getVideoTrackByIndex(index);
        keepLane(track, &CVxProjVideoTrack::getFirstTrackCaption, &CVxProjVideoTrack::getNextTrackCaption,
            &keepCaption<CVxProjTrackCaption>, m_items);
        keepLane(track, &CVxProjVideoTrack::getFirstTrackCompoundCaption,
            &CVxProjVideoTrack::getNextTrackCompoundCaption, &keepCompoundCaption<CVxProjTrackCompoundCaption>,
            m_items);
        keepLane(track, &CVxProjVideoTrack::getFirstTrackAnimatedSticker,
            &CVxProjVideoTrack::getNextTrackAnimatedSticker, &keepSticker<CVxProjTrackAnimatedSticker>, m_items);
    }
}

// Media clips only: a transparent carrier under a track caption or sticker shows nothing.
void CTNFrameChange::keepClips()
{
    for (int index = 0; index < m_timeline.getVideoTrackCount(); ++index) {
        const CTNVideoTrack* track = m_timeline.getVideoTrackByIndex(index);
        for (int position = 0; track && position < track->getClipCount(); ++position) {
            auto* clip = qobject_cast<CTNVideoClip*>(track->getClipByIndex(position));
            if (!clip || clip->getClipType() != 0)
                continue;
            if (index > kMainTrack || CTNClipPlacement::hasOwnPlace(*clip))
                m_clips.emplace_back(*clip, pictureOf(*clip));
        }
    }
}

void CTNFrameChange::apply()
{
    if (m_from == m_to || m_from.isEmpty() || m_to.isEmpty())
        return;
    // The old frame fitted into the new one.
    const double fit = std::min(double(m_to.width()) / m_from.width(), double(m_to.height()) / m_from.height());
    for (const std::unique_ptr<SKeptItem>& item : m_items) {
        const float factor = item->factor();
        if (!(factor > 0) || !(item->factorBefore > 0))
            continue;
        const double k = fit * item->factorBefore / factor;
        item->transform.writeScaled(k);
        if (item->refresh)
            item->refresh();
    }
    for (const CTNClipPlacement& clip : m_clips)
        clip.writeForFrame(m_from, m_to);
    moveMasks();
}

// Clips of one file share their picture: each file is probed once.
QSize CTNFrameChange::pictureOf(const CTNVideoClip& clip)
{
    auto known = m_pictures.find(clip.getFilePath());
    if (known == m_pictures.end())
        known = m_pictures.insert(clip.getFilePath(), clip.getPictureSize());
    return *known;
}

void CTNFrameChange::moveMasks()
{
    for (int index = 0; index < m_timeline.getVideoTrackCount(); ++index) {
        const CTNVideoTrack* track = m_timeline.getVideoTrackByIndex(index);
        for (int position = 0; track && position < track->getClipCount(); ++position) {
            auto* clip = qobject_cast<CTNVideoClip*>(track->getClipByIndex(position));
            if (CTNVideoClipFilter* mask = clip ? CTNEngineManager::getUserMaskFilter(clip) : nullptr)
                moveMaskOf(mask, pictureOf(*clip), m_from, m_to);
        }
    }
}
