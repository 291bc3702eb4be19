/*
 * Gives the recorded clips either the applied sound or their own earlier one. Redo and undo share
 * one walk that picks the clips with an entry in m_previous, and one static apply that writes the
 * values; the host is told once at the end. The first undo sets m_undone, and until then redo has
 * nothing to do.
 */
#include "CTNCmdAudioApplyAll.h"

#include "CTNClip.h"
#include "TNApplyAllWalk.h"

CTNCmdAudioApplyAll::CTNCmdAudioApplyAll(ITNEditPanelHost* host, bool sourceIsVideo, int sourceTrack,
    int sourceClip, const TNSettingsByClip<STNAudioSettings>& previous, const STNAudioSettings& applied)
    : m_sourceIsVideo(sourceIsVideo)
    , m_sourceClip(sourceClip)
    , m_sourceTrack(sourceTrack)
    , m_previous(previous)
    , m_applied(applied)
    , m_host(host)
{
}

CTNCmdAudioApplyAll::~CTNCmdAudioApplyAll() = default;

void CTNCmdAudioApplyAll::apply(CTNClip& clip, const STNAudioSettings& settings, bool withSpeed)
{
    if (withSpeed)
        clip.changeSpeed(settings.speed, settings.keepPitch);
    clip.setVolumeGain(settings.gain);
    clip.setAudioFadeInDuration(settings.fadeIn);
    clip.setAudioFadeOutDuration(settings.fadeOut);
    // Only the effect at index 0 is taken off before the new one is appended, so a clip with one
    // effect still has one afterwards. An empty effect adds nothing.
    if (clip.getAudioFxByIndex(0))
        clip.removeAudioFx(0);
    if (!settings.audioFx.isEmpty())
        clip.appendAudioFx(settings.audioFx);
}

bool CTNCmdAudioApplyAll::redo()
{
    if (!m_undone)
        return true;
    // Works on a copy, so m_applied keeps the recorded values. They are used as they stand for an
    // audio source, or when the source clip is not found.
    STNAudioSettings settings = m_applied;
    if (m_sourceIsVideo) {
        // A video clip's gain and fades go over as the source has them now.
        if (const CTNClip* source = TNApplyAllWalk::clipAt(true, m_sourceTrack, m_sourceClip)) {
            const STNAudioSettings now = STNAudioSettings::of(*source);
            settings.gain = now.gain;
            settings.fadeIn = now.fadeIn;
            settings.fadeOut = now.fadeOut;
        }
    }
    forEachRecordedClip([&](CTNClip& clip, const STNAudioSettings&) { apply(clip, settings, !m_sourceIsVideo); });
    announce();
    return true;
}

void CTNCmdAudioApplyAll::undo()
{
    // The speed flag matches the one in redo: a video clip's speed was not changed, so it is not
    // written back either.
    forEachRecordedClip(
        [&](CTNClip& clip, const STNAudioSettings& saved) { apply(clip, saved, !m_sourceIsVideo); });
    announce();
    m_undone = true;
}

void CTNCmdAudioApplyAll::forEachRecordedClip(const std::function<void(CTNClip&, const STNAudioSettings&)>& visit)
{
    // The clips the panel changed, no others: a clip of another kind stays as it was.
    TNApplyAllWalk::forEachOtherClip(m_sourceIsVideo, m_sourceTrack, m_sourceClip, [&](int track, int index, CTNClip& clip) {
        // Redo passes over clips without an entry too, so it changes no clip that undo could not
        // give its values back.
        const auto saved = m_previous.constFind(track);
        if (saved != m_previous.constEnd() && saved->contains(index))
            visit(clip, saved->value(index));
    });
}

void CTNCmdAudioApplyAll::announce()
{
    if (!m_host)
        return;
    // The panels take the new values from the signal, not from a refresh of the whole timeline.
    m_host->setRefreshOnTimelineChange(false);
    m_host->emitApplyAll(m_sourceIsVideo);
    m_host->setRefreshOnTimelineChange(true);
}
