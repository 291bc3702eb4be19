/*
 * Returns an entry ready for use but not yet inserted: the cache pointer is only stored, and path
 * and folder are set even when the file cannot be opened.
 */
#include "SVxCustomAvatarDescriptionEntry.h"

#include "CVxFileInfo.h"

std::unique_ptr<SVxCustomAvatarDescriptionEntry> createDescriptionEntry(
    SVxCustomAvatarDescriptionEntry::Cache* cache, const CVxString& path, std::int32_t partIndex, bool layersOnly)
{
    auto entry = std::make_unique<SVxCustomAvatarDescriptionEntry>();
    entry->cache = cache;
    entry->partIndex = partIndex;
    entry->abstractor = std::make_unique<CVxStoryboard3dAbstractor>();
    entry->abstractor->open(path, layersOnly);
    entry->path = path;
    entry->folder = CVxFileInfo(path).path();
    return entry;
}
