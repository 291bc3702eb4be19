/*
 * Implements what model objects share: attachments, leaving the model, creating effect instances
 * and warning the engine of edits. The context resources pointer drives most of it: while set,
 * calls are forwarded to it, and once detach clears it, instance creation returns null and change
 * notices do nothing. Attachments don't depend on it and stay readable after a detach.
 */
#include "CVxProjObject.h"

#include "CVxAppFxInstance.h"
#include "CVxProjTimeline.h"
#include "IVxProjContextResources.h"
#include "IVxProjTimelineHost.h"

CVxProjObject::CVxProjObject(IVxProjContextResources* resources, EVxProjObjectType type)
    : m_resources(resources)
    , m_type(type)
{
}

CVxString CVxProjObject::getTemplateAttachment(const CVxString& key) const
{
    // Looks up without inserting, so asking for an unknown key adds no entry to the map.
    const auto found = m_attachments.find(key);
    if (found == m_attachments.end())
        return CVxString();
    return found->second;
}

void CVxProjObject::setTemplateAttachment(const CVxString& key, const CVxString& value)
{
    // Replaces the value of a key that is already present.
    m_attachments[key] = value;
}

void CVxProjObject::removeTemplateAttachment(const CVxString& key)
{
    m_attachments.erase(key);
}

void CVxProjObject::detach(IVxProjTimelineHost*)
{
    // A repeated detach ends here, so the resources are told once per object.
    if (!m_resources)
        return;
    // Told before the pointer is cleared, so the object does not yet count as detached during the
    // call.
    m_resources->onProjectObjectDetached(this);
    m_resources = nullptr;
}

CVxRefPtr<CVxAppFxInstance> CVxProjObject::createVideoFxInstance(const CVxByteArray& name) const
{
    if (!m_resources)
        return nullptr;
    return m_resources->createVideoAppFx(name);
}

CVxRefPtr<CVxAppFxInstance> CVxProjObject::createAudioFxInstance(const CVxByteArray& name) const
{
    if (!m_resources)
        return nullptr;
    return m_resources->createAudioAppFx(name);
}

CVxRefPtr<CVxAppFxInstance> CVxProjObject::createDefaultVideoTransitionInstance() const
{
    if (!m_resources)
        return nullptr;
    return m_resources->createVideoAppFx(m_resources->getDefaultVideoTransitionName());
}

CVxRefPtr<CVxAppFxInstance> CVxProjObject::createDefaultAudioTransitionInstance() const
{
    if (!m_resources)
        return nullptr;
    return m_resources->createAudioAppFx(m_resources->getDefaultAudioTransitionName());
}

void CVxProjObject::notifyTimelineChanged(CVxProjTimeline* timeline) const
{
    if (!m_resources || !timeline)
        return;
    IVxProjTimelineHost* context = timeline->streamingContext();
    // The timeline's own host comes first; the resources' host stands in when it has none. With
    // neither, there is nothing to release.
    if (!context)
        context = m_resources->timelineHost();
    if (!context)
        return;
    context->releaseEngineTimeline(timeline);
}
