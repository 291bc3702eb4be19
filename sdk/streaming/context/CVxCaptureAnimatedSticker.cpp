/*
 * Sets up a sticker over the capture from its asset package and keeps it fitted to the capture's
 * resolution. prepareForCapture loads the package's data into the sticker and ends in
 * updateForResolution, which can also be called by itself when the resolution changes. The stored
 * resolution decides whether the animations are rebuilt and for which aspect ratio their packages
 * are looked up.
 */
#include "CVxCaptureAnimatedSticker.h"

#include "CVxAnimatedStickerAssetPackage.h"
#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingContextResources.h"
#include "VxCaptureCanvas.h"
#include "VxComputeFitScale.h"
#include "VxReadAnimatedStickerInfo.h"
#include "VxResolveCaptionStyle.h"
#include "VxResolveStickerAnimation.h"

namespace {

// The fit modes of "Fill Mode": pan and scan (also for any other text), letter box, stretch.
int fitMode(const CVxString& fillMode)
{
    if (fillMode == CVxString::fromLatin1("Letter Box"))
        return 1;
    if (fillMode == CVxString::fromLatin1("Stretch"))
        return 2;
    return 0;
}

} // namespace

// The sticker starts with default information; the real scene size comes with prepareForCapture.
CVxCaptureAnimatedSticker::CVxCaptureAnimatedSticker(
    CVxRefPtr<CVxAppFxInstance> instance, const CVxString& packageId, CVxStreamingContextResources* resources)
    : CVxCaptureItem(instance)
    , CVxProjAnimatedSticker(instance.get(), SVxAnimatedStickerInfo(), false)
    , m_resources(resources)
{
    setPackageId(packageId);
}

bool CVxCaptureAnimatedSticker::prepareForCapture(int aspectRatioCode, const SVxVideoResolution& resolution)
{
    CVxAssetPackageManager* manager = m_resources ? m_resources->assetPackageManager() : nullptr;
    CVxAnimatedStickerAssetPackage* package = manager ? manager->getAnimatedStickerPackage(getPackageId()) : nullptr;
    // A missing package or effect counts as success, so false means only that the sticker
    // information could not be read.
    if (!package || !stickerEffect())
        return true;
    const CVxString description = package->stickerDescription(aspectRatioCode);
    setBaseDescription(description);
    stickerEffect()->setStringParam("Resource Dir", package->folder());
    SVxAnimatedStickerInfo info;
    if (!VxReadAnimatedStickerInfo(description, package->folder(), getAssetPackageRootPath(), info)) {
        CVxMessageLogger().error() << "Failed to read animated sticker information!";
        return false;
    }
    // The information must be in place before updateForResolution, which takes the scene's width
    // and height from it.
    setStickerInfo(info);
    updateForResolution(resolution);
    return true;
}

void CVxCaptureAnimatedSticker::updateForResolution(const SVxVideoResolution& resolution)
{
    if (stickerEffect() && resolution.width > 0 && resolution.height > 0) {
        // The scene's size as whole pixels, as the fit takes it.
        float scaleX = 1.0f;
        // This runs even when the shape stays the same, because a change from 1280x720 to
        // 1920x1080 still needs another scale. The horizontal factor is dropped.
        VxComputeFitScale(int(stickerInfo().sceneWidth), int(stickerInfo().sceneHeight),
            fitMode(stickerEffect()->getMenuParam("Fill Mode")), resolution.width, resolution.height,
            resolution.pixelAspectRatio.num, resolution.pixelAspectRatio.den, scaleX, m_scale);
    }
    if (!VxCaptureShapeChanged(resolution, m_resolution))
        return;
    // Stored before the rebuild, since resolveAnimationPackage derives its aspect ratio from this
    // member and would otherwise look for packages of the old shape.
    m_resolution = resolution;
    setVideoResolution(VxCaptureCanvas(resolution));
    rebuildAnimationStoryboard();
}

CVxString CVxCaptureAnimatedSticker::getAssetPackageRootPath() const
{
    return VxAssetPackageRootPath(m_resources);
}

bool CVxCaptureAnimatedSticker::resolveAnimationPackage(
    const CVxString& id, int assetType, SVxStickerAnimationPackage& out)
{
    return VxResolveStickerAnimationPackageForRatio(
        m_resources, VxCaptureAspectRatioCode(m_resolution), stickerEffect(), id, assetType, out);
}
