#include "CTNSubCmdCaptionProportyApplyAll.h"

#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"

#include <algorithm>

CTNSubCmdCaptionProportyApplyAll::CTNSubCmdCaptionProportyApplyAll() = default;

CTNSubCmdCaptionProportyApplyAll::~CTNSubCmdCaptionProportyApplyAll() = default;

void CTNSubCmdCaptionProportyApplyAll::setSource(const CTNTimelineCaption& source)
{
    m_clip = source.getClipTagInfo();
    m_sourceZValue = source.getZValue();
    m_sourceInPoint = source.getInPoint();
}

void CTNSubCmdCaptionProportyApplyAll::setPreviousProperties(const QMap<int, QMap<qint64, STNCaptionProperty>>& previous)
{
    m_previous = previous;
}

void CTNSubCmdCaptionProportyApplyAll::setProperties(const STNCaptionProperty& properties)
{
    m_properties = properties;
}

bool CTNSubCmdCaptionProportyApplyAll::redo()
{
    if (!m_reapply)
        return true;
    for (CTNTimelineCaption* caption : otherBoundCaptions())
        applyCaptionProperty(*caption, m_properties);
    return true;
}

void CTNSubCmdCaptionProportyApplyAll::undo()
{
    for (CTNTimelineCaption* caption : otherBoundCaptions()) {
        const auto previous = m_previous.constFind(caption->getZValue());
        if (previous != m_previous.constEnd() && previous->contains(caption->getInPoint()))
            applyCaptionProperty(*caption, previous->value(caption->getInPoint()));
    }
    m_reapply = true;
}

QList<CTNTimelineCaption*> CTNSubCmdCaptionProportyApplyAll::otherBoundCaptions() const
{
    const QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    CTNClip* clip = timeline
        ? CTNEngineManager::getClipByLocation(timeline.data(), m_clip.clipIndex, m_clip.trackIndex, m_clip.trackType)
        : nullptr;
    QList<CTNTimelineCaption*> others = timeline ? timeline->getBoundCaptions(clip) : QList<CTNTimelineCaption*>();
    others.erase(std::remove_if(others.begin(), others.end(),
                     [this](const CTNTimelineCaption* caption) {
                         return caption->getZValue() == m_sourceZValue && caption->getInPoint() == m_sourceInPoint;
                     }),
        others.end());
    return others;
}
