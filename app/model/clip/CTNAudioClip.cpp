#include "CTNAudioClip.h"

CTNAudioClip::CTNAudioClip(const QString& path, CTNTrack* track)
    : CTNClip(kAudioClip, path, track)
{
}
