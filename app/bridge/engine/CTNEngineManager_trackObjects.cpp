// Older drafts keep captions, compound captions and stickers on tracks of their own, over
// placeholder clips; the editor keeps them above all tracks, ordered by z value.
#include "CTNEngineManager.h"

#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjVideoTrack.h"
#include "ITNEffectWrappers.h"
#include "ITNTimelineItems.h"
#include "ITNTimelineWrappers.h"
#include "TNTimelineAccess_p.h"

#include <QObject>
#include <QVariant>

#include <tuple>
#include <vector>

namespace {

// A track as older drafts kept their captions, compound captions and stickers: at least one of
// them, and nothing but their placeholder clips. A track that also holds media clips is the user's,
// whatever kind a damaged or foreign document gives its clips, and stays as it is.
bool isObjectTrack(const ITNTimelineWrappers& wrappers, const CTNTrack* track, const CVxProjVideoTrack* sdkTrack)
{
    if (!track || !sdkTrack || wrappers.clipCount(*track) == 0)
        return false;
    if (!sdkTrack->getFirstTrackCaption() && !sdkTrack->getFirstTrackCompoundCaption()
        && !sdkTrack->getFirstTrackAnimatedSticker())
        return false;
    for (int index = 0; index < wrappers.clipCount(*track); ++index) {
        const CTNClip* clip = wrappers.clip(*track, index);
        if (!clip || wrappers.carriedKind(*clip) == 0)
            return false;
    }
    return true;
}

QByteArray utf8(const CVxString& text)
{
    return text.toQString().toUtf8();
}

// Makes one track's objects again at timeline level, each with the track's z value and index;
// false after the error record (a plain caption without style gives none).
class CTrackObjectsConverter {
public:
    CTrackObjectsConverter(CTNEngineManager& bridge, CTNTimeline& timeline, const ITNTimelineItems& items)
        : m_bridge(bridge)
        , m_timeline(timeline)
        , m_items(items)
    {
    }

    bool convert(CVxProjVideoTrack& track, int trackIndex, int zValue)
    {
        m_trackIndex = trackIndex;
        m_zValue = zValue;
        for (CVxProjTrackCaption* caption = track.getFirstTrackCaption(); caption;
             caption = track.getNextTrackCaption(caption)) {
            if (!convertCaption(*caption))
                return false;
        }
        for (CVxProjTrackCompoundCaption* caption = track.getFirstTrackCompoundCaption(); caption;
             caption = track.getNextTrackCompoundCaption(caption)) {
            if (!convertCompoundCaption(*caption))
                return false;
        }
        for (CVxProjTrackAnimatedSticker* sticker = track.getFirstTrackAnimatedSticker(); sticker;
             sticker = track.getNextTrackAnimatedSticker(sticker)) {
            if (!convertSticker(*sticker))
                return false;
        }
        return true;
    }

private:
    using CaptionPackage = ITNTimelineItems::CaptionPackage;
    using StickerAnimation = ITNTimelineItems::StickerAnimation;

    void place(const STNTimelineItem& item) const
    {
        m_items.setZValue(item, m_zValue);
        item.object->setProperty("track-index", m_trackIndex);
    }

    bool convertCaption(CVxProjTrackCaption& trackCaption) const
    {
        const QString text = trackCaption.getText().toQString();
        const std::int64_t inPoint = trackCaption.getInPoint();
        const std::int64_t duration = trackCaption.getOutPoint() - inPoint;
        const bool modular = trackCaption.isModular();
        const QString styleId = trackCaption.getCaptionStylePackageId().toQString();
        if (!modular && styleId.isEmpty())
            return false;
        const STNTimelineItem item = m_items.addCaption(m_timeline, text, inPoint, duration, modular, styleId);
        if (!item.caption) {
            m_log.error("changeTrackEffectToTimelineEffect::addCaption[%s] failed!", text.toUtf8().constData());
            return false;
        }
        place(item);
        if (modular) {
            const SVxCaptionPackageIds& ids = trackCaption.captionPackageIds();
            for (const auto& [kind, id, step] : {
                     std::tuple { CaptionPackage::Renderer, &ids.renderer, "applyCaptionRenderer" },
                     std::tuple { CaptionPackage::Context, &ids.context, "applyCaptionContext" },
                     std::tuple { CaptionPackage::Animation, &ids.animation, "applyCaptionAnimation" },
                     std::tuple { CaptionPackage::InAnimation, &ids.inAnimation, "applyCaptionInAnimation" },
                     std::tuple { CaptionPackage::OutAnimation, &ids.outAnimation, "applyCaptionOutAnimation" },
                 }) {
                if (!id->isEmpty() && !m_items.applyCaptionPackage(*item.caption, kind, id->toQString())) {
                    m_log.error("changeTrackEffectToTimelineEffect::%s[%s] failed!", step, text.toUtf8().constData());
                    return false;
                }
            }
        }
        if (!m_bridge.switchCaptionStyle(&trackCaption, m_items.vxsCaption(*item.caption).get(), true)) {
            m_log.error("switchTrackCaptionStyleToTimelineCaptionStyle failed!");
            return false;
        }
        if (modular)
            m_items.reload(item);
        return true;
    }

    bool convertCompoundCaption(CVxProjTrackCompoundCaption& trackCaption) const
    {
        const std::int64_t inPoint = trackCaption.getInPoint();
        const STNTimelineItem item = m_items.addCompoundCaption(
            m_timeline, inPoint, trackCaption.getOutPoint() - inPoint, trackCaption.packageId().toQString());
        if (!item.compoundCaption) {
            m_log.error("changeTrackEffectToTimelineEffect::addCompoundCaption[%s] failed!",
                utf8(trackCaption.packageId()).constData());
            return false;
        }
        place(item);
        if (!m_bridge.switchCompoundCaptionStyle(
                &trackCaption, m_items.vxsCompoundCaption(*item.compoundCaption).get(), true)) {
            m_log.error("switchTrackCompoundCaptionStyleToTimelineStyle failed!");
            return false;
        }
        m_items.reload(item);
        return true;
    }

    bool convertSticker(CVxProjTrackAnimatedSticker& trackSticker) const
    {
        const std::int64_t inPoint = trackSticker.getInPoint();
        const STNTimelineItem item = m_items.addAnimatedSticker(
            m_timeline, inPoint, trackSticker.getOutPoint() - inPoint, trackSticker.getPackageId().toQString());
        if (!item.sticker) {
            m_log.error("changeTrackEffectToTimelineEffect::addAnimatedSticker[%s] failed!",
                utf8(trackSticker.getPackageId()).constData());
            return false;
        }
        place(item);
        for (const auto& [kind, id, step] : {
                 std::tuple { StickerAnimation::In, &trackSticker.inAnimationId(), "applyStickerInAnimation" },
                 std::tuple { StickerAnimation::Out, &trackSticker.outAnimationId(), "applyStickerOutAnimation" },
                 std::tuple {
                     StickerAnimation::Period, &trackSticker.periodAnimationId(), "applyStickerPeriodAnimation" },
             }) {
            if (!id->isEmpty() && !m_items.applyStickerAnimation(*item.sticker, kind, id->toQString())) {
                m_log.error("changeTrackEffectToTimelineEffect::%s[%s] failed!", step, utf8(*id).constData());
                return false;
            }
        }
        if (!m_bridge.switchStickerStyle(&trackSticker, m_items.vxsSticker(*item.sticker).get(), true)) {
            m_log.error("switchTrackStickerStyleToTimelineStickerStyle failed!");
            return false;
        }
        m_items.reload(item);
        return true;
    }

    CTNEngineManager& m_bridge;
    CTNTimeline& m_timeline;
    const ITNTimelineItems& m_items;
    const CVxMessageLogger m_log;
    int m_trackIndex = 0;
    int m_zValue = 0;
};

} // namespace

bool CTNEngineManager::changeTrackEffectToTimelineEffect(CTNTimeline* timeline, bool* changed)
{
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    const ITNEffectWrappers* effects = effectWrappers();
    const ITNTimelineItems* items = timelineItems();
    if (!timeline || !wrappers || !effects || !items)
        return false;
    bool ignored = false;
    bool& anyChanged = changed ? *changed : ignored;
    anyChanged = false;
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    if (sdkTimeline)
        sdkTimeline->setEnableZOrder(true);

    // The objects of the n-th such track come to z value n; their track goes.
    std::vector<int> objectTracks;
    CTrackObjectsConverter converter(*this, *timeline, *items);
    for (int index = 1; index < wrappers->trackCount(*timeline, true); ++index) {
        CVxProjVideoTrack* sdkTrack = sdkTimeline ? sdkTimeline->getVideoTrackByIndex(std::uint32_t(index)) : nullptr;
        if (!isObjectTrack(*wrappers, wrappers->track(*timeline, true, index), sdkTrack))
            continue;
        const int zValue = int(objectTracks.size());
        objectTracks.push_back(index);
        if (!converter.convert(*sdkTrack, index, zValue))
            return false;
    }
    int zValue = int(objectTracks.size());
    for (CTNTimelineFilter* fx : wrappers->timelineFxs(*timeline))
        effects->setZValue(*fx, zValue++);
    if (objectTracks.empty())
        return true;

    anyChanged = true;
    const CVxMessageLogger log;
    // The last first, so that the indices of those still to go stay.
    for (auto index = objectTracks.rbegin(); index != objectTracks.rend(); ++index) {
        if (!wrappers->removeVideoTrack(*timeline, *index)) {
            log.error("changeTrackEffectToTimelineEffect::removeVideoTrack[%d] failed!", *index);
            return false;
        }
    }
    if (!resetTimelineUiIndex(timeline, false)) {
        log.error("changeTrackEffectToTimelineEffect::resetTimelineUiIndex failed!");
        return false;
    }
    return true;
}
