// The rows of the timeline editor numbered afresh: the timeline-level objects first (captions,
// compound captions, stickers and effects), those that belong together on one row, then the video
// tracks from the top down and the audio tracks.
#include "CTNEngineManager.h"

#include "ITNEffectWrappers.h"
#include "ITNTimelineItems.h"
#include "ITNTimelineWrappers.h"
#include "TNAttachmentText.h"

#include <QHash>
#include <QObject>
#include <QVariant>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// One timeline-level object of a run: a caption, compound caption or sticker (item), or a
// timeline effect (fx).
struct SLayerItem {
    STNTimelineItem item;
    CTNTimelineFilter* fx = nullptr;
    int zValue = 0;
    std::int64_t inPoint = 0;
    // The track an older draft kept the object on.
    std::uint32_t trackIndex = 0;
};

// The rows handed out so far: the last one, and the one each sharing key got.
class CRowNumbers {
public:
    int next() { return ++m_last; }
    int last() const { return m_last; }
    void setLast(int row) { m_last = row; }
    // The key's row, a new one when it has none yet.
    int rowOfKey(std::uint32_t key)
    {
        const auto found = m_rowOfKey.find(key);
        if (found != m_rowOfKey.end())
            return found->second;
        return m_rowOfKey[key] = next();
    }

private:
    int m_last = 0;
    std::map<std::uint32_t, int> m_rowOfKey;
};

QString fxAttachment(const ITNEffectWrappers& effects, const CTNTimelineFilter& fx, const QString& key)
{
    return attachmentText(effects.vxsFx(fx).get(), key);
}

// A group's members take the row after the last one; the row counts as handed out once the group
// is complete. A fresh adjustment group of three gets its members' "Adjust" names on the way.
class CEffectGroups {
public:
    CEffectGroups(const ITNEffectWrappers& effects, const QHash<QString, int>& adjustGroupSizes)
        : m_effects(effects)
        , m_adjustGroupSizes(adjustGroupSizes)
    {
    }
    void number(CTNTimelineFilter& fx, const QString& group, CRowNumbers& rows)
    {
        const int row = rows.last() + 1;
        m_effects.setUiIndex(fx, row);
        const QString adjust = fxAttachment(m_effects, fx, QStringLiteral("Adjust"));
        if (!adjust.isEmpty()) {
            if (m_adjustGroupSizes.contains(adjust))
                countMember(m_adjustGroupSizes.value(adjust), row, rows);
            return;
        }
        if (!group.startsWith(QLatin1String("fxgroup_adjust")))
            return;
        setAttachmentText(
            m_effects.vxsFx(fx).get(), QStringLiteral("Adjust"), QStringLiteral("filter%1").arg(m_member));
        countMember(kFreshAdjustGroupSize, row, rows);
    }

private:
    static constexpr int kFreshAdjustGroupSize = 3;

    void countMember(int groupSize, int row, CRowNumbers& rows)
    {
        if (m_member + 1 < groupSize) {
            ++m_member;
            return;
        }
        rows.setLast(row);
        m_member = 0;
    }

    const ITNEffectWrappers& m_effects;
    const QHash<QString, int> m_adjustGroupSizes;
    int m_member = 0;
};

void numberLayers(const CTNTimeline& timeline, bool sortByZValue, CRowNumbers& rows)
{
    const ITNEffectWrappers& effects = *effectWrappers();
    const ITNTimelineItems& objects = *timelineItems();
    std::vector<SLayerItem> items;
    for (const STNTimelineItem& item : objects.items(timeline)) {
        const std::uint32_t trackIndex = item.object ? item.object->property("track-index").toUInt() : 0;
        items.push_back({ item, nullptr, objects.zValue(item), objects.inPoint(item), trackIndex });
    }
    QHash<QString, int> adjustGroupSizes;
    for (CTNTimelineFilter* fx : timelineWrappers()->timelineFxs(timeline)) {
        items.push_back({ STNTimelineItem(), fx, effects.zValue(*fx), effects.inPoint(*fx), 0 });
        const QString adjust = fxAttachment(effects, *fx, QStringLiteral("Adjust"));
        if (!adjust.isEmpty())
            ++adjustGroupSizes[adjust];
    }
    std::sort(items.begin(), items.end(), [sortByZValue](const SLayerItem& first, const SLayerItem& second) {
        return sortByZValue ? first.zValue < second.zValue : first.inPoint < second.inPoint;
    });
    CEffectGroups groups(effects, adjustGroupSizes);
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (!item->fx) {
            objects.setUiIndex(
                item->item, rows.rowOfKey(sortByZValue ? std::uint32_t(item->zValue) : item->trackIndex));
            continue;
        }
        const QString group = fxAttachment(effects, *item->fx, QStringLiteral("ZVTemplate-FxGroup"));
        if (group.isEmpty())
            effects.setUiIndex(*item->fx, rows.rowOfKey(std::uint32_t(item->zValue)));
        else
            groups.number(*item->fx, group, rows);
    }
}

// From the top down: the tracks that carry captions and stickers first, then the others; an
// empty track gets no row. The audio tracks follow in their order.
void numberTracks(const CTNTimeline& timeline, CRowNumbers& rows)
{
    const ITNTimelineWrappers& wrappers = *timelineWrappers();
    std::vector<CTNTrack*> waiting;
    for (int index = wrappers.trackCount(timeline, true) - 1; index >= 1; --index) {
        CTNTrack* track = wrappers.track(timeline, true, index);
        const CTNClip* first = track && wrappers.clipCount(*track) > 0 ? wrappers.clip(*track, 0) : nullptr;
        if (!first)
            continue;
        if (wrappers.carriedKind(*first) != 0)
            wrappers.setUiIndex(*track, rows.next());
        else
            waiting.push_back(track);
    }
    for (CTNTrack* track : waiting)
        wrappers.setUiIndex(*track, rows.next());
    for (int index = 0; index < wrappers.trackCount(timeline, false); ++index) {
        if (CTNTrack* track = wrappers.track(timeline, false, index))
            wrappers.setUiIndex(*track, rows.next());
    }
}

} // namespace

bool CTNEngineManager::resetTimelineUiIndex(CTNTimeline* timeline, bool sortByZValue)
{
    if (!timeline || !timelineWrappers() || !effectWrappers() || !timelineItems())
        return false;
    CRowNumbers rows;
    numberLayers(*timeline, sortByZValue, rows);
    numberTracks(*timeline, rows);
    return true;
}
