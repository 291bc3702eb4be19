#pragma once

#include "CVxByteArray.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxVariant.h"
#include "EVxProjObjectType.h"

#include <map>

class CVxAppFxInstance;
class CVxProjTimeline;
class IVxProjContextResources;
class IVxProjTimelineHost;

// The base of every object of the timeline model. Counted: the parent holds one reference to each
// child, the application's wrappers hold more, engine threads take some while they read. An object
// belongs to the model while it has context resources; detach takes it out for good, after which
// every model operation on it refuses. Everything but the count lives on the GUI thread.
class CVxProjObject : public CVxRefCountedObjBase {
public:
    CVxProjObject(IVxProjContextResources* resources, EVxProjObjectType type);

    EVxProjObjectType objectType() const { return m_type; }
    IVxProjContextResources* contextResources() const { return m_resources; }
    bool isDetached() const { return m_resources == nullptr; }

    // Extra attributes carried through templates and projects, in key order.
    CVxString getTemplateAttachment(const CVxString& key) const;
    void setTemplateAttachment(const CVxString& key, const CVxString& value);
    void removeTemplateAttachment(const CVxString& key);
    const std::map<CVxString, CVxString>& getTemplateAttachments() const { return m_attachments; }

    const CVxVariant& getUserData() const { return m_userData; }
    void setUserData(const CVxVariant& value) { m_userData = value; }

    // Leaves the model; overrides release their own parts first, then call this.
    virtual void detach(IVxProjTimelineHost* context);

    // New instances from the context resources; null when detached or the name is not registered.
    CVxRefPtr<CVxAppFxInstance> createVideoFxInstance(const CVxByteArray& name) const;
    CVxRefPtr<CVxAppFxInstance> createAudioFxInstance(const CVxByteArray& name) const;
    CVxRefPtr<CVxAppFxInstance> createDefaultVideoTransitionInstance() const;
    CVxRefPtr<CVxAppFxInstance> createDefaultAudioTransitionInstance() const;

    // Called before every edit of what the engine copies: the engine stops and drops its copy of
    // the timeline, so the edit may then write without locks.
    void notifyTimelineChanged(CVxProjTimeline* timeline) const;

protected:
    ~CVxProjObject() override = default;

private:
    CVxVariant m_userData;
    std::map<CVxString, CVxString> m_attachments;
    IVxProjContextResources* m_resources;
    const EVxProjObjectType m_type;
};
