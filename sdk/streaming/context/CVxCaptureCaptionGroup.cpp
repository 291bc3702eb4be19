/*
 * Styles, scales and orders the captions of one compound package over the capture. The constructor
 * only reserves the items; updateForResolution finds the package again by its id, loads each
 * item's style and then derives the group's frame and scale from the result. Rendering order and
 * stream-time resets work on the instances the items hold, so items without one are skipped there.
 */
#include "CVxCaptureCaptionGroup.h"

#include "CVxAssetPackageManager.h"
#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingContextResources.h"
#include "VxCompoundCaptionPackageItems.h"
#include "VxComputeFitScale.h"
#include "VxRatioClass.h"

#include <algorithm>

CVxCaptureCaptionGroup::CVxCaptureCaptionGroup(
    const CVxCompoundCaptionAssetPackage& package, CVxStreamingContextResources* resources)
    : CVxCaptureItem(nullptr)
    , CVxProjCompoundCaption(nullptr, package.id(), package.folder(), VxCompoundCaptionFrameBoundings(package))
    , m_resources(resources)
{
    reserveItems(package.getCaptionCount(), package.frameBounding());
}

// The pixel aspect ratio matters for the scale but not for the choice of style: 1440x1080 with 4:3
// pixels is classed by 1.33, not 1.78. A size that is not positive loads the 16:9 styles and
// leaves the scale alone.
void CVxCaptureCaptionGroup::updateForResolution(const SVxVideoResolution& resolution)
{
    if (!m_resources)
        return;
    CVxAssetPackageManager* manager = m_resources->assetPackageManager();
    if (!manager) {
        CVxMessageLogger().error() << "effect sdk asset manager is null";
        return;
    }
    CVxCompoundCaptionAssetPackage* package = manager->getCompoundCaptionPackage(packageId());
    if (!package) {
        CVxMessageLogger().error() << "compound caption package is null";
        return;
    }
    // The styles follow the stored shape of the capture, not its displayed one.
    const int aspectRatioCode = resolution.width > 0 && resolution.height > 0
        ? VxAspectRatioCode(float(resolution.width) / float(resolution.height))
        : int(VxAspectRatio16v9);
    // An item that has no instance yet passes 0 as its item id.
    for (int i = 0; i < getCaptionCount(); ++i) {
        const CVxRefPtr<CVxAppFxInstance>& effect = items()[std::size_t(i)].effect;
        loadItemStyle(VxCompoundCaptionItemDescAt(*package, i, aspectRatioCode, effect ? effect->itemId() : 0), i);
    }
    // The frame comes after the loop so that it is refreshed once, with every item's style already
    // requested.
    refreshFrame(aspectRatioCode);
    if (items().empty() || resolution.width <= 0 || resolution.height <= 0)
        return;
    // The first item's scene stands for the whole group, which has a single scale factor.
    const SVxTextTrackDesc& scene = items().front().styleInfo;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    VxComputeFitScale(scene.sceneWidth, scene.sceneHeight, 0, resolution.width, resolution.height,
        resolution.pixelAspectRatio.num, resolution.pixelAspectRatio.den, scaleX, scaleY);
    setScaleFactor(scaleX);
}

void CVxCaptureCaptionGroup::loadItemStyle(const SVxCompoundCaptionItemDesc& request, int index)
{
    if (index >= 0 && index < getCaptionCount())
        loadItemAt(request, index);
}

std::vector<CVxRefPtr<CVxAppFxInstance>> CVxCaptureCaptionGroup::instancesInRenderOrder() const
{
    std::vector<const SVxCompoundCaptionItem*> ordered;
    for (const SVxCompoundCaptionItem& item : items()) {
        if (item.effect)
            ordered.push_back(&item);
    }
    // Stability keeps equal orders in item order: render orders 2, 1, 1 give items 1, 2, 0. The
    // sorted pointers refer into items() and are used only within this call.
    std::stable_sort(
        ordered.begin(), ordered.end(), [](const SVxCompoundCaptionItem* a, const SVxCompoundCaptionItem* b) {
            return a->renderOrder < b->renderOrder;
        });
    std::vector<CVxRefPtr<CVxAppFxInstance>> instances;
    for (const SVxCompoundCaptionItem* item : ordered)
        instances.push_back(item->effect);
    return instances;
}

void CVxCaptureCaptionGroup::onStreamTimeReset(bool userSetToo)
{
    // The group passes a null instance to its base, so resetStreamTime clears nothing itself and
    // the items' keys are removed here.
    for (const SVxCompoundCaptionItem& item : items()) {
        if (item.effect)
            forgetStreamTime(*item.effect, userSetToo);
    }
}

CVxRefPtr<CVxAppFxInstance> CVxCaptureCaptionGroup::createItemEffect()
{
    return m_resources ? m_resources->createVideoAppFx(CVxByteArray("Storyboard")) : nullptr;
}
