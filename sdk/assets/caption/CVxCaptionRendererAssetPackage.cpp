/*
 * Loads a caption renderer package, keeping the font size from its meta data, and reads the
 * "renderer" description for a ratio on each request.
 */
#include "CVxCaptionRendererAssetPackage.h"

#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxLatin1String.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

#include <algorithm>
#include <limits>

CVxCaptionRendererAssetPackage::CVxCaptionRendererAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeCaptionRenderer, status, uuid, id)
{
}

int CVxCaptionRendererAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open meta file: ", [this](const CVxJsonObject& meta, const CVxString&) {
        // A JSON number may lie beyond what a float holds.
        const double largest = std::numeric_limits<float>::max();
        // Clamped while still a double, since narrowing a value outside the float range is
        // undefined: 1e300 becomes the largest float, 48 stays 48.
        m_fontSize = float(std::clamp(meta.value(CVxLatin1String("fontSize")).toDouble(72), -largest, largest));
        readTranslations(meta);
        return int(VxAssetPackageOk);
    });
}

CVxString CVxCaptionRendererAssetPackage::rendererDescription(int ratio) const
{
    return readTextFile(ratioFilePath("renderer", ratio));
}
