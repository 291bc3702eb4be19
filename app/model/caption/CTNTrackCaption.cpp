#include "CTNTrackCaption.h"

#include "CVxFxArbitraryData.h"
#include "CVxProjTrackCaption.h"
#include "TNAttachmentText.h"

CTNTrackCaption::CTNTrackCaption(const QString& text, std::int64_t inPoint, std::int64_t duration)
    : CTNTrackObj(inPoint, duration)
    , CTNCaptionLook(text, false)
{
}

CTNTrackCaption::~CTNTrackCaption() = default;

void CTNTrackCaption::setVxsCaption(CVxProjTrackCaption* caption)
{
    m_caption = VxShareRef(caption);
    bindLook(caption);
    bindFilter(caption);
}

void CTNTrackCaption::getVxsCaption(CVxRefPtr<CVxProjTrackCaption>* out) const
{
    if (out && m_caption)
        *out = m_caption;
}

void CTNTrackCaption::setAttachment(const QString& key, const QString& value)
{
    setAttachmentText(m_caption.get(), key, value);
}
