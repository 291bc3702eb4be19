#include "CTNTrackCompoundCaption.h"

#include "CVxProjTrackCompoundCaption.h"

CTNTrackCompoundCaption::CTNTrackCompoundCaption(std::int64_t inPoint, std::int64_t duration, const QString& packageId)
    : CTNTrackObj(inPoint, duration)
    , CTNCompoundCaptionLook(packageId)
{
}

CTNTrackCompoundCaption::~CTNTrackCompoundCaption() = default;

void CTNTrackCompoundCaption::setVxsCompoundCaption(CVxProjTrackCompoundCaption* caption)
{
    m_caption = VxShareRef(caption);
    bindLook(caption);
    bindFilter(caption);
}

void CTNTrackCompoundCaption::getVxsCompoundCaption(CVxRefPtr<CVxProjTrackCompoundCaption>* out) const
{
    if (out && m_caption)
        *out = m_caption;
}
