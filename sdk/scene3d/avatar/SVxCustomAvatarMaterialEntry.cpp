/*
 * Turns a material file into a map from material index to material, leaving the parsing of the
 * array and its elements to the readers shared with material info files.
 */
#include "SVxCustomAvatarMaterialEntry.h"

#include "CVxFileInfo.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "VxMaterialFileReading_p.h"

void SVxCustomAvatarMaterialEntry::load(const CVxString& filePath, std::int32_t part)
{
    partIndex = part;
    CVxJsonArray elements;
    if (!VxReadMaterialArray(filePath, "Failed to open custom avatar material file ", "Custom avatar material file: ",
            &elements))
        return;
    const CVxFileInfo info(filePath);
    path = filePath;
    folder = info.path();
    baseName = info.baseName();
    for (int i = 0; i < elements.size(); ++i) {
        // emplace leaves an existing key alone, so of two elements with index 3 the second is
        // dropped. An element VxReadMaterial refuses is skipped and the loop goes on.
        SVxCustomAvatarMaterial material;
        if (VxReadMaterial(elements.at(i).toObject(), folder, &material))
            materials.emplace(material.index, material);
    }
}

std::unique_ptr<SVxCustomAvatarMaterialEntry> createMaterialEntry(
    SVxCustomAvatarMaterialEntry::Cache* cache, const CVxString& path, std::int32_t partIndex)
{
    auto entry = std::make_unique<SVxCustomAvatarMaterialEntry>();
    entry->cache = cache;
    entry->load(path, partIndex);
    return entry;
}
