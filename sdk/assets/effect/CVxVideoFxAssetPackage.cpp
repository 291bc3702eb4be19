/*
 * Reads a video effect's own settings from the package's meta data and turns the effect type into
 * the name of the built-in effect. The base class opens the file and calls back with the parsed
 * object; paths are built on request from the base name "fx".
 */
#include "CVxVideoFxAssetPackage.h"

#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxLatin1String.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

namespace {

// An empty or unknown type falls through to "Storyboard". The constructor relies on this to have a
// valid name before load() runs.
CVxString effectNameOf(const CVxString& effectType)
{
    if (effectType.compare(CVxLatin1String("particle"), Vx::IgnoreCase) == 0)
        return CVxString(CVxLatin1String("Particle System"));
    if (effectType.compare(CVxLatin1String("storyboard3d"), Vx::IgnoreCase) == 0)
        return CVxString(CVxLatin1String("Storyboard 3D"));
    return CVxString(CVxLatin1String("Storyboard"));
}

} // namespace

CVxVideoFxAssetPackage::CVxVideoFxAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeVideoFx, status, uuid, id)
    , m_effectName(effectNameOf(CVxString()))
{
}

int CVxVideoFxAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open meta file ", [this](const CVxJsonObject& meta, const CVxString&) {
        m_noBackground = meta.value(CVxLatin1String("noBackground")).toBool();
        m_effectName = effectNameOf(meta.value(CVxLatin1String("effectType")).toString());
        readTranslations(meta);
        return int(VxAssetPackageOk);
    });
}

CVxString CVxVideoFxAssetPackage::descriptionFilePath(int ratio) const
{
    return ratioFilePath("fx", ratio);
}
