#pragma once

#include "CVxCaptureItem.h"
#include "CVxProjCaption.h"
#include "SVxVideoResolution.h"

class CVxStreamingContextResources;

// A caption over the captured picture. Outside any timeline, it takes its styles for the capture's
// aspect ratio and lasts as long as the capture; the capture chain hands its description to the
// engine at each rebuild. GUI thread.
class CVxCaptureCaption : public CVxCaptureItem, public CVxProjCaption {
public:
    // instance: the caption's "Storyboard" instance; resources (not owned, may be null) resolves
    // its styles and fonts.
    CVxCaptureCaption(CVxRefPtr<CVxAppFxInstance> instance, const CVxString& text, bool isModular,
        CVxStreamingContextResources* resources);

    // The capture resolution last applied; zero before the first.
    const SVxVideoResolution& resolution() const { return m_resolution; }
    // A resolution of another shape: the caption lays itself out on it and takes its style again
    // (a modular caption its packages), keeping the user's changes. The same shape costs nothing.
    void updateForResolution(const SVxVideoResolution& resolution);

protected:
    void notifyChanged() override { }
    CVxString getFontFamilyOfFile(const CVxString& path) override;
    std::int32_t getDurationMs() const override { return kOpenEndedDurationMs; }
    bool resolveCaptionStyle(const CVxString& packageId, CVxString* description, CVxString* resourceFolder,
        std::int32_t* styleKind) override;
    CVxString getAssetPackageRootPath() const override;
    CVxString getDefaultDescription() override;
    bool resolveCaptionPackage(const CVxString& packageId, int assetType, SVxCaptionPackage& out) override;

private:
    CVxStreamingContextResources* const m_resources;
    SVxVideoResolution m_resolution;
};
