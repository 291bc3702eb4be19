/*
 * Builds a fixed edit on an empty timeline: five clips on one video track, a fade, music on one
 * audio track and a caption. Each step needs the pointer the step before it returned, so the first
 * null ends the build with false, and parts already added stay in the timeline. The last check
 * accepts the edit only when its total length equals kMixedEditDuration.
 */
#include "TNBenchEditorEdit.h"

#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"

namespace {

constexpr std::int64_t kSecond = 1000000;

} // namespace

bool buildEditorEdit(CTNTimeline& timeline, const SMixedEditMedia& media)
{
    CTNVideoTrack* pictures = timeline.appendVideoTrack();
    CTNAudioTrack* sound = timeline.appendAudioTrack();
    if (!pictures || !sound)
        return false;
    const auto path = [](const std::string& file) { return QString::fromStdString(file); };
    const std::int64_t cut = 6 * kSecond;
    // The screen clip runs from 0.5 s to 6.5 s of its file, so it still lasts 6 s like the camera
    // clip.
    const std::int64_t screenTrimIn = kSecond / 2;
    CTNClip* clips[] = { pictures->appendClip(path(media.camera), 0, cut),
        pictures->appendClip(path(media.screen), screenTrimIn, screenTrimIn + cut),
        pictures->appendClip(path(media.mjpeg)), pictures->appendClip(path(media.photo)),
        pictures->appendClip(path(media.gif)) };
    for (CTNClip* clip : clips) {
        if (!clip)
            return false;
        CTNTrackWidget::addDefaultClipEffects(clip);
    }
    CTNVideoTransition* fade = pictures->setBuiltinTransition(0, QStringLiteral("Fade"));
    if (!fade || !sound->appendClip(path(media.music), 0, kMixedEditDuration))
        return false;
    // The fade's own match mode is passed back, so only the duration is given a new value.
    fade->setDuration(kSecond, fade->getMatchMode());
    return timeline.addCaption(QStringLiteral("Tarnelo"), kSecond, 8 * kSecond, false, QString())
        && timeline.getMaxOutPointExceptBackgroundTrack() == kMixedEditDuration;
}
