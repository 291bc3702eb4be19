#include "CTNTransition.h"

#include "CVxFxArbitraryData.h"
#include "CVxProjVideoTransition.h"
#include "TNAttachmentText.h"

CTNTransition::CTNTransition(int sourceClipIndex, const QString& nameOrPackageId, int type)
    : m_sourceClipIndex(sourceClipIndex)
    , m_type(type)
    , m_nameOrPackageId(nameOrPackageId)
{
}

CTNTransition::~CTNTransition() = default;

void CTNTransition::attachVxsTransition(CVxProjTransition* transition)
{
    m_transition = VxShareRef(transition);
    if (!transition)
        return;
    m_duration = transition->getDuration();
    m_matchMode = transition->getMatchMode();
}

std::int64_t CTNTransition::getDuration() const
{
    return m_transition ? m_transition->getDuration() : m_duration;
}

int CTNTransition::getMatchMode() const
{
    return m_transition ? m_transition->getMatchMode() : m_matchMode;
}

void CTNTransition::setDuration(std::int64_t duration, int matchMode)
{
    if (!m_transition)
        return;
    m_transition->setDuration(duration, matchMode);
    m_duration = duration;
    m_matchMode = matchMode;
}

QString CTNTransition::getTransitionName() const
{
    if (!m_transition)
        return QString();
    if (m_transition->objectType() == VxProjVideoTransitionType) {
        const auto* video = static_cast<const CVxProjVideoTransition*>(m_transition.get());
        if (video->isPackaged())
            return video->packageId().toQString();
    }
    return QString::fromUtf8(m_transition->getFxName().toQByteArray());
}

QString CTNTransition::getAttachment(const QString& key) const
{
    return key.isEmpty() ? QString() : attachmentText(m_transition.get(), key);
}

void CTNTransition::setAttachment(const QString& key, const QString& value)
{
    if (!key.isEmpty() && !value.isEmpty())
        setAttachmentText(m_transition.get(), key, value);
}
