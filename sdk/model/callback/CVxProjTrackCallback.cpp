#include "CVxProjTrackCallback.h"

#include "CVxProjVideoTrack.h"

CVxVariant CVxProjTrackCallback::getAttribute(const CVxString& key)
{
    if (m_track->trackType() != 0)
        return CVxVariant();
    const auto* track = static_cast<const CVxProjVideoTrack*>(m_track);
    if (key == CVxString("videotrack-original-render"))
        return CVxVariant(track->isOriginalRender());
    if (key == CVxString("videotrack-proxy-scale"))
        return CVxVariant(static_cast<unsigned long long>(track->getPackedProxyScale()));
    return CVxVariant();
}
