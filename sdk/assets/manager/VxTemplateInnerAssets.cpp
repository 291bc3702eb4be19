/*
 * Finds the asset packages inside an unpacked template by walking its direct subfolders and
 * keeping the files of those named after an inner type. VxTemplateInnerAssetFiles does that walk,
 * with VxTemplateInnerAssetType deciding on each folder name. VxListTemplateInnerAssets runs the
 * same walk but hands the list over only when it agrees with the count in "info.json".
 */
#include "VxTemplateInnerAssets_p.h"

#include "CVxDirIterator.h"
#include "CVxFile.h"
#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

#include <algorithm>
#include <utility>

int VxTemplateInnerAssetType(const CVxString& folderName)
{
    // A folder named after a type that is not in this list is passed over like an unrelated one,
    // so its files neither appear in the result nor enter the count check.
    static const EVxAssetPackageType kInnerTypes[]
        = { VxAssetTypeVideoFx, VxAssetTypeVideoTransition, VxAssetTypeCaptionStyle, VxAssetTypeAnimatedSticker,
              VxAssetTypeARScene, VxAssetTypeCompoundCaption, VxAssetTypeCaptionContext, VxAssetTypeCaptionRenderer,
              VxAssetTypeCaptionAnimation, VxAssetTypeCaptionInAnimation, VxAssetTypeCaptionOutAnimation,
              VxAssetTypeAnimatedStickerAnimation, VxAssetTypeAnimatedStickerInAnimation,
              VxAssetTypeAnimatedStickerOutAnimation, VxAssetTypeFaceMesh, VxAssetTypeWarp };
    for (const EVxAssetPackageType type : kInnerTypes) {
        if (assetTypeName(type) == folderName)
            return type;
    }
    return -1;
}

std::vector<SVxTemplateInnerAsset> VxTemplateInnerAssetFiles(const CVxString& templateFolder)
{
    std::vector<SVxTemplateInnerAsset> assets;
    CVxDirIterator folders(templateFolder, CVxDirIterator::ListDirs | CVxDirIterator::SkipDot | CVxDirIterator::SkipDotDot);
    while (folders.hasNext()) {
        const CVxString folder = folders.next();
        const int type = VxTemplateInnerAssetType(folders.fileInfo().fileName());
        if (type < 0)
            continue;
        // Neither recursion nor hidden files are asked for, so only visible files directly in the
        // type folder are listed; a type added to kInnerTypes must keep its packages at that
        // level.
        CVxDirIterator files(folder, CVxDirIterator::ListFiles);
        while (files.hasNext())
            assets.push_back({ files.next(), type });
    }
    return assets;
}

int VxListTemplateInnerAssets(const CVxString& templateFolder, std::vector<SVxTemplateInnerAsset>& assets)
{
    // Emptied before the first possible return, so a failure cannot leave the caller with the list
    // of an earlier template.
    assets.clear();
    const CVxString metaPath = templateFolder + CVxLatin1String("/info.json");
    CVxFile meta(metaPath);
    if (!meta.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open template info file " << metaPath;
        return VxAssetPackageBadData;
    }
    const int total = CVxJsonDocument::fromJson(meta.readAll())
                          .object()
                          .value(CVxLatin1String("innerAssetTotalCount"))
                          .toInt();
    std::vector<SVxTemplateInnerAsset> found = VxTemplateInnerAssetFiles(templateFolder);
    // A missing key reads as 0 and a negative count is raised to 0, so both agree only with a
    // template that has no inner files: -1 with no file passes, -1 with one file is refused.
    if (int(found.size()) != std::max(total, 0)) {
        CVxMessageLogger().error() << "template inner asset count is mismatched in " << metaPath;
        return VxAssetPackageBadData;
    }
    assets = std::move(found);
    return VxAssetPackageOk;
}
