#include "CTNCmdClipBaseApplyAll.h"

#include "CTNEngineManager.h"
#include "CTNTrack.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "STNTransformParamNames.h"
#include "TNApplyAllWalk.h"

CTNCmdClipBaseApplyAll::CTNCmdClipBaseApplyAll(ITNTimelineEditor* editor, int sourceTrack, int sourceClip,
    const TNSettingsByClip<STNClipBaseSettings>& previous, const STNClipBaseSettings& applied)
    : m_sourceClip(sourceClip)
    , m_sourceTrack(sourceTrack)
    , m_previous(previous)
    , m_applied(applied)
    , m_editor(editor)
{
}

CTNCmdClipBaseApplyAll::~CTNCmdClipBaseApplyAll() = default;

namespace {

constexpr int kVideoFxAssetType = 0;

bool isTagged(const CTNVideoClipFilter* fx)
{
    return fx && (!fx->getAttachment(QStringLiteral("TagFilter")).isEmpty()
               || !fx->getAttachment(QStringLiteral("TagEffect")).isEmpty());
}

void removeTaggedFx(CTNVideoClip& clip)
{
    for (int index = clip.getRawFxCount() - 1; index >= 0; --index)
        if (isTagged(clip.getRawFxByIndex(index)))
            clip.removeRawFx(index);
    for (int index = clip.getFxCount() - 1; index >= 0; --index)
        if (isTagged(clip.getFxByIndex(index)))
            clip.removeFx(index);
}

// The key names "TagFilter" or "TagEffect"; its "Src" and "UUid" keys go beside it.
bool addTaggedFx(CTNVideoClip& clip, const STNTaggedFx& tagged, const QString& key)
{
    if (!tagged.present)
        return false;
    const QString packageId = CTNEngineManager::instance()->installAsset(tagged.sourcePath, kVideoFxAssetType);
    CTNVideoClipFilter* fx = packageId.isEmpty() ? nullptr : clip.appendPackagedFx(packageId);
    if (!fx)
        return false;
    if (key == QLatin1String("TagFilter"))
        fx->setFilterIntensity(tagged.intensity);
    fx->setAttachment(key, tagged.tag);
    fx->setAttachment(key + QStringLiteral("Src"), tagged.sourcePath);
    fx->setAttachment(key + QStringLiteral("UUid"), packageId);
    return true;
}

} // namespace

std::optional<CTNCmdClipBaseApplyAll::TaggedMarks> CTNCmdClipBaseApplyAll::apply(
    CTNClip& clip, const STNClipBaseSettings& settings)
{
    auto* video = qobject_cast<CTNVideoClip*>(&clip);
    if (!video)
        return std::nullopt;
    video->setDisableAmbiguousCrop(true);
    CTNVideoClipFilter* fx = video->getPropertyVideoFx();
    if (!fx)
        return std::nullopt;
    const STNTransformParamNames& names = STNTransformParamNames::get();
    fx->setFloatVal(names.opacity, settings.opacity);
    fx->setFloatVal(names.rotation, settings.rotation);
    fx->setFloatVal(names.scaleX, settings.scale);
    fx->setFloatVal(names.scaleY, settings.scaleY.value_or(settings.scale));
    fx->setFloatVal(names.transX, settings.transX);
    fx->setFloatVal(names.transY, settings.transY);
    removeTaggedFx(*video);
    TaggedMarks marks;
    for (const STNTaggedFx& filter : settings.filters)
        marks.filter = addTaggedFx(*video, filter, QStringLiteral("TagFilter")) || marks.filter;
    for (const STNTaggedFx& effect : settings.effects)
        marks.effect = addTaggedFx(*video, effect, QStringLiteral("TagEffect")) || marks.effect;
    return marks;
}

bool CTNCmdClipBaseApplyAll::redo()
{
    return !m_undone || applyToOtherClips(m_editor, m_sourceTrack, m_sourceClip, [this](int, int) { return &m_applied; });
}

void CTNCmdClipBaseApplyAll::undo()
{
    const bool done = applyToOtherClips(
        m_editor, m_sourceTrack, m_sourceClip, [this](int track, int index) -> const STNClipBaseSettings* {
            const auto saved = m_previous.constFind(track);
            return saved != m_previous.constEnd() && saved->contains(index) ? &(*saved->find(index)) : nullptr;
        });
    if (done)
        m_undone = true;
}

bool CTNCmdClipBaseApplyAll::applyToOtherClips(
    ITNTimelineEditor* editor, int sourceTrack, int sourceClip, const SettingsOf& settingsOf)
{
    const auto target = [&](int trackIndex, int index, CTNTrack& track) -> CTNVideoClip* {
        if (trackIndex == sourceTrack && index == sourceClip)
            return nullptr;
        return settingsOf(trackIndex, index) ? qobject_cast<CTNVideoClip*>(track.getClipByIndex(index)) : nullptr;
    };
    // A run stopped half-way would leave clips changed that no step gives back.
    bool ready = true;
    TNApplyAllWalk::forEachTrack(true, [&](int trackIndex, CTNTrack& track) {
        ready = editor->trackWidgetAt(track.getUiIndex()) != nullptr;
        for (int index = 0; ready && index < track.getClipCount(); ++index)
            if (CTNVideoClip* clip = target(trackIndex, index, track))
                ready = clip->hasPropertyVideoFx();
        return ready;
    });
    if (!ready)
        return false;
    TNApplyAllWalk::forEachTrack(true, [&](int trackIndex, CTNTrack& track) {
        CTNTrackWidget* row = editor->trackWidgetAt(track.getUiIndex());
        for (int index = 0; index < track.getClipCount(); ++index)
            if (CTNVideoClip* clip = target(trackIndex, index, track))
                if (const std::optional<TaggedMarks> marks = apply(*clip, *settingsOf(trackIndex, index)))
                    editor->setTaggedMarks(row, index, marks->effect, marks->filter);
        editor->emitUpdateTrack();
        return true;
    });
    return true;
}
