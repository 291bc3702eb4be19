#pragma once

#include "CVxObjectCache.h"
#include "SVxCustomAvatarMaterial.h"

#include <cstdint>
#include <map>
#include <memory>

// A custom avatar material file as the avatar's material cache shares it by path. Filled once when
// made, then read-only.
struct SVxCustomAvatarMaterialEntry {
    using Cache = CVxObjectCache<SVxCustomAvatarMaterialEntry>;

    // Reads the file; the first material of an index wins.
    void load(const CVxString& path, std::int32_t partIndex);

    Cache* cache = nullptr;
    std::int32_t partIndex = 0; // the material slot (0 to 9) it was loaded for
    // Path, folder and base name are set only when the file was read and parsed.
    CVxString path;
    CVxString folder;
    CVxString baseName;
    std::map<std::int32_t, SVxCustomAvatarMaterial> materials;
};

// A new entry holding the file's materials, never null; the caller adds it to the cache under
// the path.
std::unique_ptr<SVxCustomAvatarMaterialEntry> createMaterialEntry(
    SVxCustomAvatarMaterialEntry::Cache* cache, const CVxString& path, std::int32_t partIndex);
