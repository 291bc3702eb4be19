/*
 * Reads a transition's kind, background setting and filter names from the meta data, and builds
 * the paths of its description files for a given aspect ratio. load() hands the parsed object to
 * readOwnKeys, whose result decides whether the package is accepted. The path getters then combine
 * the stored names with the package folder.
 */
#include "CVxVideoTransitionAssetPackage.h"

#include "CVxFile.h"
#include "CVxJsonArray.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxLatin1String.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

namespace {

// "GRAPH" gives KindGraph; an empty or unknown word gives KindNone.
int kindNamed(const CVxString& type)
{
    const struct {
        const char* name;
        int kind;
    } kKinds[] = {
        { "3D", CVxVideoTransitionAssetPackage::Kind3D },
        { "2D", CVxVideoTransitionAssetPackage::Kind2DWipe },
        { "graph", CVxVideoTransitionAssetPackage::KindGraph },
    };
    for (const auto& entry : kKinds) {
        if (type.compare(CVxLatin1String(entry.name), Vx::IgnoreCase) == 0)
            return entry.kind;
    }
    return CVxVideoTransitionAssetPackage::KindNone;
}

} // namespace

CVxVideoTransitionAssetPackage::CVxVideoTransitionAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeVideoTransition, status, uuid, id)
{
}

int CVxVideoTransitionAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open meta file ",
        [this](const CVxJsonObject& meta, const CVxString& metaPath) { return readOwnKeys(meta, metaPath); });
}

int CVxVideoTransitionAssetPackage::readOwnKeys(const CVxJsonObject& meta, const CVxString& metaPath)
{
    m_noBackground = meta.value(CVxLatin1String("noBackground")).toBool();
    // "type" wins over "is3D" whenever it is present: "2D" with "is3D" true stays a 2D wipe, and
    // an unknown word does not fall back to "is3D".
    if (meta.contains(CVxLatin1String("type")))
        m_kind = kindNamed(meta.value(CVxLatin1String("type")).toString());
    else
        m_kind = meta.value(CVxLatin1String("is3D")).toBool() ? Kind3D : Kind2DWipe;
    const CVxJsonArray filters = meta.value(CVxLatin1String("filters")).toArray();
    for (int i = 0; i < filters.size(); ++i) {
        const CVxString name = filters.at(i).toString();
        if (name.isEmpty())
            continue;
        // The first name that leads outside ends the reading, before the translations are read.
        if (!namesFileInside(name, metaPath))
            return VxAssetPackageMetaRefused;
        // Indexes count the kept names: "a", "", "b" puts "b" at index 1.
        m_filters.push_back(name);
    }
    readTranslations(meta);
    return VxAssetPackageOk;
}

CVxString CVxVideoTransitionAssetPackage::wipeMaskFilePath(int ratio) const
{
    return ratioFilePath("wipemask", ratio);
}

CVxString CVxVideoTransitionAssetPackage::wipeOverlayFilePath(int ratio) const
{
    // The disk is asked on each call, so the answer follows the file's presence.
    const CVxString path = ratioFilePath("wipeoverlay", ratio);
    return CVxFile::exists(path) ? path : CVxString();
}

CVxString CVxVideoTransitionAssetPackage::transition3DFilePath(int ratio) const
{
    return ratioFilePath("transition3d", ratio);
}

CVxString CVxVideoTransitionAssetPackage::graphFilePath(int ratio) const
{
    return ratioFilePath("graph", ratio);
}

CVxString CVxVideoTransitionAssetPackage::filterFilePath(int index, int ratio) const
{
    // Checked before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= filterCount())
        return CVxString();
    return ratioFilePath(m_filters[std::size_t(index)], ratio);
}
