/*
 * Copies one clip's transform and tagged effects onto many clips, or gives many clips back their
 * own. Both directions share a static walk that first collects the targets and then changes them,
 * asking a callback which settings each place gets: redo answers with the one applied set, undo
 * looks the place up in the record. That look-up is a binary search, so the record has to stay
 * sorted by track and then clip index. An undo that succeeded is what arms later redos.
 */
#include "CTNCmdClipBaseApplyAll.h"

#include "CTNEngineManager.h"
#include "CTNTrack.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "STNTransformParamNames.h"
#include "TNApplyAllWalk.h"

#include <algorithm>
#include <utility>

CTNCmdClipBaseApplyAll::CTNCmdClipBaseApplyAll(ITNTimelineEditor* editor, int sourceTrack, int sourceClip,
    Record previous, const STNClipBaseSettings& applied)
    : m_sourceClip(sourceClip)
    , m_sourceTrack(sourceTrack)
    , m_previous(std::move(previous))
    , m_applied(applied)
    , m_editor(editor)
{
}

CTNCmdClipBaseApplyAll::~CTNCmdClipBaseApplyAll() = default;

namespace {

constexpr int kVideoFxAssetType = 0;

// Text in either attachment is enough. A null effect counts as untagged, so the removal loop steps
// over it.
bool isTagged(const CTNVideoClipFilter* fx)
{
    return fx && (!fx->getAttachment(QStringLiteral("TagFilter")).isEmpty()
               || !fx->getAttachment(QStringLiteral("TagEffect")).isEmpty());
}

// Takes the clip's tagged effects away; with a record, their tags go into it first.
void removeTaggedFx(CTNVideoClip& clip, STNClipBaseSettings* own)
{
    // Raw and ordinary effects are counted and indexed separately, so each list gets its own pass.
    for (const bool raw : { true, false }) {
        int count = raw ? clip.getRawFxCount() : clip.getFxCount();
        // A removal moves the next effect into the same index, so the count drops and the index
        // stays; a refused removal steps on, which keeps the loop finite. With three effects,
        // tagged at 1 and 2, index 1 is visited twice and the count ends at 1.
        for (int index = 0; index < count;) {
            const CTNVideoClipFilter* fx = raw ? clip.getRawFxByIndex(index) : clip.getFxByIndex(index);
            // The tags have to be read before the removal below, after which the pointer must not
            // be used.
            if (own && fx)
                own->takeTagsOf(*fx, raw);
            if (isTagged(fx) && (raw ? clip.removeRawFx(index) : clip.removeFx(index)))
                --count;
            else
                ++index;
        }
    }
}

// The key names "TagFilter" or "TagEffect"; its "Src" and "UUid" keys go beside it.
bool addTaggedFx(CTNVideoClip& clip, const STNTaggedFx& tagged, const QString& key)
{
    // The id comes from this installation and not from the settings; an empty one means there is
    // nothing to append.
    const QString packageId = CTNEngineManager::instance()->installAsset(tagged.sourcePath, kVideoFxAssetType);
    CTNVideoClipFilter* fx = packageId.isEmpty() ? nullptr : clip.appendPackagedFx(packageId);
    if (!fx)
        return false;
    if (key == QLatin1String("TagFilter"))
        fx->setFilterIntensity(tagged.intensity);
    fx->setAttachment(key, tagged.tag);
    // For the key "TagFilter" these two become "TagFilterSrc" and "TagFilterUUid".
    fx->setAttachment(key + QStringLiteral("Src"), tagged.sourcePath);
    fx->setAttachment(key + QStringLiteral("UUid"), packageId);
    return true;
}

// A clip an apply-to-all changes, found with its row and transform effect before anything changes.
struct SClipBaseTarget {
    CTNTrackWidget* row;
    int track;
    int index;
    CTNVideoClip* clip;
    CTNVideoClipFilter* fx;
};

// Gives the clip the settings; with a record, the clip's own go into it first. Whether the clip
// then has a tagged effect and a tagged filter.
std::pair<bool, bool> applyClipBase(
    CTNVideoClip& clip, CTNVideoClipFilter& fx, const STNClipBaseSettings& settings, STNClipBaseSettings* own)
{
    clip.setDisableAmbiguousCrop(true);
    const STNTransformParamNames& names = STNTransformParamNames::get();
    // Each value read as it is replaced: a look-up of its own would cost as much as the write.
    STNClipBaseSettings before;
    before.opacity = float(fx.exchangeFloatVal(names.opacity, settings.opacity));
    before.rotation = float(fx.exchangeFloatVal(names.rotation, settings.rotation));
    before.scale = float(fx.exchangeFloatVal(names.scaleX, settings.scale));
    // Settings without a vertical scale use the horizontal one for both: a scale of 1.5 alone
    // writes 1.5 to each axis.
    before.scaleY = float(fx.exchangeFloatVal(names.scaleY, settings.scaleY.value_or(settings.scale)));
    before.transX = float(fx.exchangeFloatVal(names.transX, settings.transX));
    before.transY = float(fx.exchangeFloatVal(names.transY, settings.transY));
    // Removal has to come before the additions below, or the new effects, being tagged as well,
    // would go with the old.
    removeTaggedFx(clip, own ? &before : nullptr);
    if (own)
        *own = std::move(before);
    bool effect = false;
    bool filter = false;
    // The adding call stands left of the "or", so each present entry is added even after one has
    // succeeded; the other way round, the second would be skipped.
    for (const STNTaggedFx& tagged : settings.filters)
        filter = (tagged.present && addTaggedFx(clip, tagged, QStringLiteral("TagFilter"))) || filter;
    for (const STNTaggedFx& tagged : settings.effects)
        effect = (tagged.present && addTaggedFx(clip, tagged, QStringLiteral("TagEffect"))) || effect;
    return { effect, filter };
}

} // namespace

bool CTNCmdClipBaseApplyAll::redo()
{
    return !m_undone || applyToOtherClips(m_editor, m_sourceTrack, m_sourceClip, [this](int, int) { return &m_applied; });
}

void CTNCmdClipBaseApplyAll::undo()
{
    // The flag is set only when the clips really went back. If the first undo is refused, the
    // clips still hold the applied settings and redo has nothing to do.
    if (applyToOtherClips(m_editor, m_sourceTrack, m_sourceClip, [this](int track, int index) { return previousOf(track, index); }))
        m_undone = true;
}

const STNClipBaseSettings* CTNCmdClipBaseApplyAll::previousOf(int track, int index) const
{
    // The search stops at the first record not before the wanted place, which may be a different
    // place, hence the comparison below. With records at (1, 0) and (1, 2), asking for (1, 1)
    // stops at (1, 2) and gives null.
    const auto place = std::lower_bound(m_previous.cbegin(), m_previous.cend(), std::make_pair(track, index),
        [](const SClipSettings& each, const std::pair<int, int>& at) { return std::make_pair(each.track, each.index) < at; });
    return place != m_previous.cend() && place->track == track && place->index == index ? &place->settings : nullptr;
}

bool CTNCmdClipBaseApplyAll::applyToOtherClips(
    ITNTimelineEditor* editor, int sourceTrack, int sourceClip, const SettingsOf& settingsOf, Record* previous)
{
    // Every target is found before anything changes: a run stopped half-way would leave clips
    // changed that no step gives back.
    std::vector<SClipBaseTarget> targets;
    bool ready = true;
    TNApplyAllWalk::forEachTrack(true, [&](int trackIndex, CTNTrack& track) {
        CTNTrackWidget* row = editor->trackWidgetAt(track.getUiIndex());
        ready = row != nullptr;
        for (int index = 0; ready && index < track.getClipCount(); ++index) {
            // Places without settings are passed over before their effect is looked up, so on undo
            // an unrecorded clip lacking a transform effect cannot make the run fail.
            if ((trackIndex == sourceTrack && index == sourceClip) || !settingsOf(trackIndex, index))
                continue;
            if (auto* clip = qobject_cast<CTNVideoClip*>(track.getClipByIndex(index))) {
                CTNVideoClipFilter* fx = clip->getPropertyVideoFx();
                ready = fx != nullptr;
                targets.push_back({ row, trackIndex, index, clip, fx });
            }
        }
        return ready;
    });
    if (!ready)
        return false;
    if (previous)
        previous->reserve(previous->size() + targets.size());
    for (const SClipBaseTarget& target : targets) {
        STNClipBaseSettings* own = nullptr;
        // The pointer leads into the record's own storage and is used for this round only.
        if (previous)
            own = &previous->emplace_back(SClipSettings { target.track, target.index, {} }).settings;
        const auto [effect, filter] = applyClipBase(*target.clip, *target.fx, *settingsOf(target.track, target.index), own);
        editor->setTaggedMarks(target.row, target.index, effect, filter);
    }
    editor->emitUpdateTrack();
    return true;
}
