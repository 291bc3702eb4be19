#include "CTNTimelineCaption.h"

#include "CVxFxArbitraryData.h"
#include "CVxProjTimelineCaption.h"
#include "TNAttachmentText.h"
#include "TNTransformControlPoints.h"

namespace {

const QString kClipTagKey = QStringLiteral("clipTag");

CVxString vx(const QString& text)
{
    return CVxString::fromQString(text);
}

} // namespace

CTNTimelineCaption::CTNTimelineCaption(const QString& text, std::int64_t inPoint, std::int64_t duration)
    : CTNTimelineObj(inPoint, duration)
    , m_text(text)
{
}

CTNTimelineCaption::~CTNTimelineCaption() = default;

void CTNTimelineCaption::setVxsCaption(CVxProjTimelineCaption* caption)
{
    m_caption = VxShareRef(caption);
    bindFilter(caption);
    if (!caption)
        return;
    m_modular = caption->isModular();
    m_text = caption->getText().toQString();
    caption->getAnchorPoint(&m_anchor.x, &m_anchor.y);
    m_scaleX = caption->getScaleX();
    m_scaleY = caption->getScaleY();
    m_rotation = caption->getRotationZ();
    caption->getCaptionTranslation(&m_translation.x, &m_translation.y);
    m_fontFilePath = caption->getFontFilePath().toQString();
    m_fontFamily = caption->getFontFamily().toQString();
    m_fontSize = caption->getFontSize();
    m_textColor = caption->getTextColor();
    m_bold = caption->isBold();
    m_italic = caption->isItalic();
    m_underline = caption->isUnderline();
    m_verticalLayout = caption->isVerticalLayout();
    m_textAlignment = caption->getTextAlignment();
    m_verticalAlignment = caption->getTextVerticalAlignment();
    m_drawShadow = caption->isDrawShadow();
    m_shadowColor = caption->getShadowColor();
    caption->getShadowOffset(&m_shadowOffset.x, &m_shadowOffset.y);
    m_shadowFeather = caption->getShadowFeather();
    m_drawOutline = caption->isDrawOutline();
    m_outlineColor = caption->getOutlineColor();
    m_outlineWidth = caption->getOutlineWidth();
    m_letterSpacingType = caption->isLetterSpacingAbsolute() ? 1 : 0;
    m_letterSpacing = caption->getLetterSpacing();
    m_lineSpacing = caption->getLineSpacing();
    m_captionStyleId = getCaptionStyleId();
    m_contextId = getCaptionContextId();
    m_rendererId = getCaptionRendererId();
    m_animationId = getCaptionAnimationId();
    m_inAnimationId = getCaptionInAnimationId();
    m_outAnimationId = getCaptionOutAnimationId();
    m_animationPeriod = caption->getAnimationPeriod();
    m_inAnimationDuration = caption->getInAnimationDuration();
    m_outAnimationDuration = caption->getOutAnimationDuration();
    m_opacity = caption->getOpacity();
    m_backgroundColor = caption->getBackgroundColor();
    m_backgroundRadius = caption->getBackgroundRadius();
    bindInstance(caption->effectInstance());
}

void CTNTimelineCaption::getVxsCaption(CVxRefPtr<CVxProjTimelineCaption>* out) const
{
    if (out && m_caption)
        *out = m_caption;
}









bool CTNTimelineCaption::applyCaptionAnimation(const QString& id)
{
    if (!m_caption || !m_caption->applyCaptionAnimation(vx(id)))
        return false;
    m_animationId = getCaptionAnimationId();
    return true;
}

bool CTNTimelineCaption::applyCaptionContext(const QString& id)
{
    if (!m_caption)
        return false;
    const bool applied = m_caption->applyCaptionContext(vx(id));
    if (applied)
        m_contextId = getCaptionContextId();
    convertLetterSpacing();
    return applied;
}

bool CTNTimelineCaption::applyCaptionInAnimation(const QString& id)
{
    if (!m_caption || !m_caption->applyCaptionInAnimation(vx(id)))
        return false;
    m_inAnimationId = getCaptionInAnimationId();
    return true;
}

bool CTNTimelineCaption::applyCaptionOutAnimation(const QString& id)
{
    if (!m_caption || !m_caption->applyCaptionOutAnimation(vx(id)))
        return false;
    m_outAnimationId = getCaptionOutAnimationId();
    return true;
}

bool CTNTimelineCaption::applyCaptionRenderer(const QString& id)
{
    if (!m_caption)
        return false;
    const bool applied = m_caption->applyCaptionRenderer(vx(id));
    if (applied)
        m_rendererId = getCaptionRendererId();
    convertLetterSpacing();
    return applied;
}

bool CTNTimelineCaption::applyCaptionStyle(const QString& id)
{
    if (!m_caption)
        return false;
    const bool applied = m_caption->applyCaptionStyle(vx(id), false);
    if (applied)
        m_captionStyleId = getCaptionStyleId();
    convertLetterSpacing();
    return applied;
}

QString CTNTimelineCaption::getCaptionAnimationId() const
{
    return m_caption ? m_caption->captionPackageIds().animation.toQString() : m_animationId;
}

QString CTNTimelineCaption::getCaptionContextId() const
{
    return m_caption ? m_caption->captionPackageIds().context.toQString() : m_contextId;
}

QString CTNTimelineCaption::getCaptionInAnimationId() const
{
    return m_caption ? m_caption->captionPackageIds().inAnimation.toQString() : m_inAnimationId;
}

QString CTNTimelineCaption::getCaptionOutAnimationId() const
{
    return m_caption ? m_caption->captionPackageIds().outAnimation.toQString() : m_outAnimationId;
}

QString CTNTimelineCaption::getCaptionRendererId() const
{
    return m_caption ? m_caption->captionPackageIds().renderer.toQString() : m_rendererId;
}

QString CTNTimelineCaption::getCaptionStyleId() const
{
    return m_caption ? m_caption->getCaptionStylePackageId().toQString() : m_captionStyleId;
}

void CTNTimelineCaption::convertLetterSpacing()
{
    if (!m_caption || m_caption->isLetterSpacingAbsolute())
        return;
    const float percent = m_caption->getLetterSpacing();
    const float lineSpacing = m_caption->getLineSpacing();
    quietly([&] {
        m_caption->setLetterSpacingType(true);
        m_caption->setLetterSpacing(float((double(percent) - 100.0) / 100.0 * 60.0));
        m_caption->setLineSpacing(lineSpacing);
    });
}

void CTNTimelineCaption::setRecordStyleChanges(bool record)
{
    if (!m_caption)
        return;
    m_recordStyleChanges = record;
    m_caption->setRecordStyleChanges(record);
}

void CTNTimelineCaption::setCurrentKeyFrameTime(std::int64_t time)
{
    if (m_caption)
        m_caption->setCurrentKeyFrameTime(time);
}

bool CTNTimelineCaption::getTransformKeyFrameControlPoint(const char* name, QPointF* first, QPointF* second) const
{
    return name && m_caption && readTransformControlPoints(*m_caption, name, first, second);
}

bool CTNTimelineCaption::setTransformKeyFrameControlPoint(const char* name, const QPointF& first, const QPointF& second)
{
    return name && m_caption && writeTransformControlPoints(*m_caption, name, first, second);
}

void CTNTimelineCaption::getBoundingVertices(QVector<CVxPointF>* points) const
{
    if (!m_caption || !points)
        return;
    std::vector<CVxPointF> corners;
    m_caption->getCaptionBoundingVertices(0, nullptr, corners);
    *points = QVector<CVxPointF>(corners.begin(), corners.end());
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

void CTNTimelineCaption::quietly(const std::function<void()>& change)
{
    m_caption->setRecordStyleChanges(false);
    change();
    m_caption->setRecordStyleChanges(true);
}
