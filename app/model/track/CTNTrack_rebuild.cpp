// Wrappers made for what an SDK track already holds, as a timeline the SDK built from a template
// comes without any.
#include "CTNTrack.h"

#include "CTNAudioTransition.h"
#include "CTNVideoClip.h"
#include "CTNVideoTransition.h"
#include "CVxProjTrack.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTransition.h"

namespace {

// A wrapper of the kind of the SDK transition, bound to it.
QSharedPointer<CTNTransition> wrapSdkTransition(int index, CVxProjTransition& transition)
{
    QSharedPointer<CTNTransition> wrapper;
    const QString name = QString::fromUtf8(transition.getFxName().toQByteArray());
    if (transition.objectType() == VxProjAudioTransitionType) {
        wrapper.reset(new CTNAudioTransition(index, name, CTNTransition::kAudioTransition));
    } else {
        const auto& video = static_cast<const CVxProjVideoTransition&>(transition);
        wrapper.reset(video.isPackaged()
                ? new CTNVideoTransition(index, video.packageId().toQString(), CTNTransition::kVideoTransition,
                    CTNVideoTransition::kPackaged)
                : new CTNVideoTransition(index, name, CTNTransition::kVideoTransition, CTNVideoTransition::kBuiltin));
    }
    wrapper->attachVxsTransition(&transition);
    return wrapper;
}

} // namespace

void CTNTrack::rebuildTrack(bool forProject)
{
    if (!m_track)
        return;
    for (std::uint32_t index = 0; index < m_track->getClipCount(); ++index) {
        CVxProjClip* sdkClip = m_track->getClipByIndex(index);
        // In the list first: a clip finds its SDK clip by its own index.
        const QSharedPointer<CTNClip> clip = wrapSdkClip(sdkClip->getFilePath().toQString(), sdkClip);
        m_clips.append(clip);
        // A template's clips keep the gains the template gives them: a fixed footage plays its own
        // sound at its own volume, and a slot's placeholder is a silent picture.
        if (m_trackType == kAudioTrack)
            clip->rebuildAudioFxWrappers();
        else if (forProject)
            static_cast<CTNVideoClip&>(*clip).rebuildFxWrappers(static_cast<CVxProjVideoClip*>(sdkClip));
        if (CVxProjTransition* transition = m_track->getTransitionBySourceClipIndex(index))
            m_transitions.insert(int(index), wrapSdkTransition(int(index), *transition));
    }
}
