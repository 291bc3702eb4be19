#pragma once

#include "CVxCaptureItem.h"
#include "CVxProjAnimatedSticker.h"
#include "SVxVideoResolution.h"

class CVxStreamingContextResources;

// An animated sticker over the captured picture, from an installed sticker package. Outside any
// timeline, it takes the package's description and its animations for the capture's aspect ratio
// and lasts as long as the capture. GUI thread.
class CVxCaptureAnimatedSticker : public CVxCaptureItem, public CVxProjAnimatedSticker {
public:
    // instance: the sticker's "Storyboard" instance; resources (not owned, may be null) finds the
    // packages.
    CVxCaptureAnimatedSticker(
        CVxRefPtr<CVxAppFxInstance> instance, const CVxString& packageId, CVxStreamingContextResources* resources);

    // The package's description for the aspect ratio, as "Description String" and the base of the
    // animations (the one in use stays, animations and all), its folder as "Resource Dir", the
    // sticker information it gives, then updateForResolution. Nothing without the package; false
    // (logged) when the description gives no sticker information.
    bool prepareForCapture(int aspectRatioCode, const SVxVideoResolution& resolution);
    // The factor that fits the sticker's scene into the capture under the instance's "Fill Mode"
    // (vertical, for "Stretch"); 1 before the first resolution.
    float scale() const { return m_scale; }
    // The capture resolution last applied; zero before the first.
    const SVxVideoResolution& resolution() const { return m_resolution; }
    // The scale for the resolution; one of another shape also rebuilds the animations on it.
    void updateForResolution(const SVxVideoResolution& resolution);

protected:
    std::int32_t getDurationMs() const override { return kOpenEndedDurationMs; }
    CVxString getAssetPackageRootPath() const override;
    bool resolveAnimationPackage(const CVxString& id, int assetType, SVxStickerAnimationPackage& out) override;

private:
    CVxStreamingContextResources* const m_resources;
    float m_scale = 1.0f;
    SVxVideoResolution m_resolution;
};
