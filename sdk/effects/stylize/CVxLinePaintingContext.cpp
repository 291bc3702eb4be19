#include "CVxLinePaintingContext_p.h"

#include "CVxMessageLogger.h"
#include "VxParseLinePainting_p.h"

void CVxLinePaintingContext::HandBack()
{
    if (m_borrowed && m_cache)
        m_cache->put(m_borrowed);
    m_borrowed = nullptr;
    m_geometry.reset();
}

// A borrowed geometry goes back to the cache it came from before another cache is taken.
void CVxLinePaintingContext::TakeCache(const std::shared_ptr<CVxLinePaintingCache>& cache)
{
    if (cache != m_cache) {
        HandBack();
        m_cache = cache;
    }
}

CVxLinePaintingGeometry* CVxLinePaintingContext::GetGeometryFromFile(
    const CVxString& path, bool noCache, const std::shared_ptr<CVxLinePaintingCache>& cache)
{
    TakeCache(cache);
    if (m_fromFile) {
        if (!noCache && m_geometry && path == m_filePath)
            return m_geometry.get();
        HandBack();
    } else {
        m_geometry.reset();
        m_fromFile = true;
        m_descString = CVxString();
    }
    m_filePath = path;
    if (m_cache) {
        if (SVxCachedLinePainting* hit = m_cache->acquire(path)) {
            m_borrowed = hit;
            m_geometry = hit->geometry;
            return m_geometry.get();
        }
    }
    CVxRefPtr<CVxLinePaintingGeometry> parsed = ParseLinePaintingFile(path);
    if (!parsed) {
        CVxMessageLogger().error("Invalid line painting description file: %s", path.toUtf8().constData());
        m_filePath = CVxString();
        return nullptr;
    }
    m_geometry = parsed;
    if (m_cache) {
        auto entry = std::make_unique<SVxCachedLinePainting>(SVxCachedLinePainting { parsed });
        const SVxCachedLinePainting* added = entry.get();
        // Refused only when another loader added the path first: this context keeps its own copy.
        m_borrowed = m_cache->add(path, entry) ? added : nullptr;
    }
    return m_geometry.get();
}

CVxLinePaintingGeometry* CVxLinePaintingContext::GetGeometryFromString(
    const CVxString& text, const std::shared_ptr<CVxLinePaintingCache>& cache)
{
    TakeCache(cache);
    if (m_fromFile) {
        HandBack();
        m_fromFile = false;
        m_filePath = CVxString();
    } else {
        if (m_geometry && text == m_descString)
            return m_geometry.get();
        m_geometry.reset();
    }
    m_descString = text;
    m_geometry = ParseLinePaintingString(text.toUtf8());
    if (!m_geometry) {
        CVxMessageLogger().error("Invalid line painting description string: %s", text.toUtf8().constData());
        m_descString = CVxString();
    }
    return m_geometry.get();
}

void CVxLinePaintingContext::ReleaseGeometry()
{
    HandBack();
    m_fromFile = true;
    m_filePath = CVxString();
    m_descString = CVxString();
}
