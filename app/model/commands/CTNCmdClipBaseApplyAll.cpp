#include "CTNCmdClipBaseApplyAll.h"

#include "CTNTrack.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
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

void CTNCmdClipBaseApplyAll::apply(CTNClip& clip, const STNClipBaseSettings& settings)
{
    auto* video = qobject_cast<CTNVideoClip*>(&clip);
    if (!video)
        return;
    video->setDisableAmbiguousCrop(true);
    CTNVideoClipFilter* fx = video->getPropertyVideoFx();
    if (!fx)
        return;
    fx->setFloatVal("Opacity", settings.opacity);
    fx->setFloatVal("Rotation", settings.rotation);
    fx->setFloatVal("Scale X", settings.scale);
    fx->setFloatVal("Scale Y", settings.scale);
    fx->setFloatVal("Trans X", settings.transX);
    fx->setFloatVal("Trans Y", settings.transY);
}

bool CTNCmdClipBaseApplyAll::redo()
{
    return !m_undone || applyToTracks([this](int, int) { return &m_applied; });
}

void CTNCmdClipBaseApplyAll::undo()
{
    const bool done = applyToTracks([this](int track, int index) -> const STNClipBaseSettings* {
        const auto saved = m_previous.constFind(track);
        return saved != m_previous.constEnd() && saved->contains(index) ? &(*saved->find(index)) : nullptr;
    });
    if (done)
        m_undone = true;
}

bool CTNCmdClipBaseApplyAll::applyToTracks(
    const std::function<const STNClipBaseSettings*(int track, int index)>& settingsOf)
{
    bool complete = true;
    TNApplyAllWalk::forEachTrack(true, [&](int trackIndex, CTNTrack& track) {
        CTNTrackWidget* row = m_editor->trackWidgetAt(track.getUiIndex());
        if (!row) {
            complete = false;
            return false;
        }
        for (int index = 0; index < track.getClipCount(); ++index) {
            const STNClipBaseSettings* settings = settingsOf(trackIndex, index);
            CTNClip* clip = track.getClipByIndex(index);
            if (settings && clip && (trackIndex != m_sourceTrack || index != m_sourceClip))
                apply(*clip, *settings);
        }
        m_editor->emitUpdateTrack();
        return true;
    });
    return complete;
}
