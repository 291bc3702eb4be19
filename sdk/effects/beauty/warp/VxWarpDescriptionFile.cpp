/*
 * Reads warp descriptions from XML files and keeps parsed ones in a process-wide map. The two
 * halves do not call each other: a caller looks up, reads and inserts by itself.
 */
#include "VxWarpDescriptionFile_p.h"

#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"
#include "VxReadWarpDescription.h"

bool VxReadWarpDescriptionFile(const CVxString& path, std::int32_t warpType, SVxWarpDescription* out)
{
    *out = SVxWarpDescription();
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly | CVxIODevice::Text)) {
        CVxMessageLogger().error("Warp Description file loading failed");
        return false;
    }
    CVxXmlStreamReader reader(&file);
    // The result only tells that the file was opened; a document whose reading stops early still
    // returns true.
    ReadWarpDescriptionDocument(reader, warpType, out);
    return true;
}

CVxWarpDescriptionCache& CVxWarpDescriptionCache::Instance()
{
    static CVxWarpDescriptionCache cache;
    return cache;
}

bool CVxWarpDescriptionCache::Find(const CVxString& path, SVxWarpDescription* out)
{
    // The copy is made under the lock, so the caller's description is independent of later
    // inserts.
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_descriptions.find(path);
    if (found == m_descriptions.end())
        return false;
    *out = found->second;
    return true;
}

void CVxWarpDescriptionCache::Insert(const CVxString& path, const SVxWarpDescription& description)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_descriptions.emplace(path, description);
}
