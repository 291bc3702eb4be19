#pragma once

#include "CVxObjectCache.h"
#include "CVxStoryboard3dAbstractor.h"

#include <cstdint>
#include <memory>

// A custom avatar part's description file as the avatar's description cache shares it by path.
struct SVxCustomAvatarDescriptionEntry {
    using Cache = CVxObjectCache<SVxCustomAvatarDescriptionEntry>;

    Cache* cache = nullptr;
    std::int32_t partIndex = 0; // the part (0 to 12) it was first loaded for
    std::unique_ptr<CVxStoryboard3dAbstractor> abstractor;
    CVxString path; // the cache key
    CVxString folder;
};

// Reads the file into a new entry, never null: one that cannot be opened holds an empty
// abstractor. The caller adds it to the cache under the path.
std::unique_ptr<SVxCustomAvatarDescriptionEntry> createDescriptionEntry(
    SVxCustomAvatarDescriptionEntry::Cache* cache, const CVxString& path, std::int32_t partIndex, bool layersOnly);
