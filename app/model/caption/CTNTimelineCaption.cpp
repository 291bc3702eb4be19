/*
 * Ties one SDK caption to the three bases that work on it and stores the clip link as an
 * attachment on that caption. setVxsCaption is the single entry: it takes the count, then hands
 * the raw pointer to the filter and look parts. Clip tag calls all pass through getAttachment and
 * setAttachment.
 */
#include "CTNTimelineCaption.h"

#include "CVxFxArbitraryData.h"
#include "CVxProjTimelineCaption.h"
#include "TNAttachmentText.h"

namespace {

const QString kClipTagKey = QStringLiteral("clipTag");

} // namespace

CTNTimelineCaption::CTNTimelineCaption(const QString& text, std::int64_t inPoint, std::int64_t duration)
    : CTNTimelineObj(inPoint, duration)
    , CTNCaptionLook(text, true)
{
}

CTNTimelineCaption::~CTNTimelineCaption() = default;

void CTNTimelineCaption::setVxsCaption(CVxProjTimelineCaption* caption)
{
    // The count is taken before the bases receive the pointer, since they rely on this member to
    // keep the caption alive.
    m_caption = VxShareRef(caption);
    bindFilter(caption);
    bindLook(caption);
    // Null skips this step because the effect instance is read from the caption itself.
    if (caption)
        bindInstance(caption->effectInstance());
}

void CTNTimelineCaption::getVxsCaption(CVxRefPtr<CVxProjTimelineCaption>* out) const
{
    if (out && m_caption)
        *out = m_caption;
}

QString CTNTimelineCaption::getAttachment(const QString& key) const
{
    return attachmentText(m_caption.get(), key);
}

void CTNTimelineCaption::setAttachment(const QString& key, const QString& value)
{
    setAttachmentText(m_caption.get(), key, value);
}

QMap<QString, QString> CTNTimelineCaption::getAttachments() const
{
    QMap<QString, QString> attachments;
    if (m_caption)
        for (const auto& [key, value] : m_caption->getTemplateAttachments())
            attachments.insert(key.toQString(), value.toQString());
    return attachments;
}

QString CTNTimelineCaption::getClipTag() const
{
    return getAttachment(kClipTagKey);
}

void CTNTimelineCaption::clearClipTag()
{
    setAttachment(kClipTagKey, QString());
}

void CTNTimelineCaption::setClipTag(int clipIndex, int trackIndex, int trackType)
{
    // The argument order is reversed on the way: setClipTag(4, 1, 0) stores type 0, track 1, clip
    // 4.
    setClipTag(TNClipLocation { trackType, trackIndex, clipIndex });
}

void CTNTimelineCaption::setClipTag(const TNClipLocation& location)
{
    setAttachment(kClipTagKey, clipTagText(location));
}

TNClipLocation CTNTimelineCaption::getClipTagInfo() const
{
    return readClipTag(getClipTag());
}

