#pragma once

#include "CVxBaseEffectContext.h"
#include "CVxLineStrokingInfo_p.h"
#include "CVxLineStrokingMeshCache_p.h"
#include "CVxSharedObjectCache.h"
#include "CVxString.h"

#include <memory>

using CVxLineStrokingDescriptionCache = CVxSharedObjectCache<CVxLineStrokingInfo>;

// What a "line stroking" effect lends its contexts: infos parsed from files, shared by path, and the
// meshes built from every info. Shared, so that a context outliving its effect can still hand back.
struct SVxLineStrokingCaches {
    std::shared_ptr<CVxLineStrokingDescriptionCache> infos;
    std::shared_ptr<CVxLineStrokingMeshCache> meshes;
};

// The state that one use of "line stroking" keeps from render to render: the info it draws,
// borrowed from the info cache for a file or owned for a text, and the meshes of the last info it
// loaded, which stay drawn when a later one fails. A failed path or text is not remembered, so the
// next render tries it again. Used on the rendering thread of its effect.
class CVxLineStrokingContext : public CVxBaseEffectContext {
public:
    explicit CVxLineStrokingContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }

    // Nothing happens for the path or text already held; failures are logged.
    void UpdateFromFile(const SVxLineStrokingCaches& caches, const CVxString& path);
    void UpdateFromString(const SVxLineStrokingCaches& caches, const CVxString& text);
    // Hands the info back (the meshes stay).
    void ReleaseInfo();

    // Null until an info has been loaded.
    const std::shared_ptr<const CVxLineStrokingMeshSet>& meshSet() const { return m_meshSet; }

protected:
    ~CVxLineStrokingContext() override { ReleaseInfo(); }
    void OnCleanup(void*, void*, void*) override { ReleaseInfo(); }

private:
    void TakeCaches(const SVxLineStrokingCaches& caches);
    void HandBack();
    void Use(const CVxLineStrokingInfo& info);

    bool m_fromFile = false;
    CVxString m_filePath;
    CVxString m_infoString;
    // Borrowed from the info cache, or owned; at most one is set.
    CVxLineStrokingInfo* m_borrowed = nullptr;
    std::unique_ptr<CVxLineStrokingInfo> m_owned;
    std::shared_ptr<const CVxLineStrokingMeshSet> m_meshSet;
    SVxLineStrokingCaches m_caches;
};
