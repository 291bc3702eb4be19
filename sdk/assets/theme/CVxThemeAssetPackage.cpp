/*
 * Checks only the header of theme.xml at load and leaves the description to the first request for
 * a ratio. The supported flag nearest to that ratio is both the key of the kept description and
 * the ratio it is read for, so requests that end at one flag share one object.
 */
#include "CVxThemeAssetPackage.h"

#include "CVxByteArray.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

CVxThemeAssetPackage::CVxThemeAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeTheme, status, uuid, id)
{
}

int CVxThemeAssetPackage::load(const CVxString& folder)
{
    const CVxString path = folder + CVxLatin1String("/theme.xml");
    CVxByteArray bytes;
    if (!readMetaFile(path, "Failed to open theme meta file ", bytes))
        return VxAssetPackageWrongType;
    if (const int result = readThemeMetaHeader(bytes))
        return reportMetaFailure(result, path);
    return VxAssetPackageOk;
}

const SVxThemeDescription* CVxThemeAssetPackage::getThemeDescription(
    int aspectRatio, const VxVideoFxDescriptorLookup& effects)
{
    const int flag = nearestSupportedAspectRatio(aspectRatio);
    auto& cached = m_descriptions[flag];
    if (cached)
        return cached.get();
    auto description = std::make_unique<SVxThemeDescription>();
    if (!description->read(folder(), flag, translations(), effects)) {
        CVxMessageLogger().error() << "Failed to load theme from " << folder();
        // The lookup above added an empty entry, which goes again here. The reference cached is
        // invalid from this point on.
        m_descriptions.erase(flag);
        return nullptr;
    }
    cached = std::move(description);
    return cached.get();
}
