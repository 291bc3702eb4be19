#pragma once

#include "CVxBaseEffectContext.h"
#include "CVxLinePaintingGeometry_p.h"
#include "CVxSharedObjectCache.h"
#include "CVxString.h"

#include <memory>

// A geometry parsed from a description file, as the effect's cache holds it.
struct SVxCachedLinePainting {
    CVxRefPtr<CVxLinePaintingGeometry> geometry;
};
using CVxLinePaintingCache = CVxSharedObjectCache<SVxCachedLinePainting>;

// The state that one use of "line painting" keeps from render to render: the geometry it draws,
// borrowed from the effect's cache for a description file or owned for a description string. A
// description that fails is not remembered, so the next render tries it again. Used on the rendering
// thread of its effect; the cache is shared so that a context outliving its effect can still hand
// its geometry back.
class CVxLinePaintingContext : public CVxBaseEffectContext {
public:
    explicit CVxLinePaintingContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }

    // The file's geometry, parsed once per path and shared with the cache's other borrowers; with
    // noCache the path is handed back and looked up again. Null (logged) when the file fails.
    CVxLinePaintingGeometry* GetGeometryFromFile(
        const CVxString& path, bool noCache, const std::shared_ptr<CVxLinePaintingCache>& cache);
    // The text's geometry, parsed again only when the text changes. Null (logged) when it fails.
    CVxLinePaintingGeometry* GetGeometryFromString(const CVxString& text, const std::shared_ptr<CVxLinePaintingCache>& cache);
    // Hands the geometry back to the cache, or drops the owned one.
    void ReleaseGeometry();

protected:
    ~CVxLinePaintingContext() override { ReleaseGeometry(); }
    void OnCleanup(void*, void*, void*) override { ReleaseGeometry(); }

private:
    void HandBack();
    void TakeCache(const std::shared_ptr<CVxLinePaintingCache>& cache);

    bool m_fromFile = true;
    CVxString m_filePath;
    CVxString m_descString;
    CVxRefPtr<CVxLinePaintingGeometry> m_geometry;
    // The cache entry m_geometry was borrowed from, while it is.
    const SVxCachedLinePainting* m_borrowed = nullptr;
    std::shared_ptr<CVxLinePaintingCache> m_cache;
};
