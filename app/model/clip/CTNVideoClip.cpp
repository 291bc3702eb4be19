#include "CTNVideoClip.h"

CTNVideoClip::CTNVideoClip(const QString& path, CTNTrack* track)
    : CTNClip(kVideoClip, path, track)
{
}
