#pragma once

#include "CVxCaptureItem.h"
#include "CVxProjCompoundCaption.h"
#include "SVxVideoResolution.h"

#include <vector>

class CVxCompoundCaptionAssetPackage;
class CVxStreamingContextResources;

// The captions of a compound caption package over the captured picture, moving as one. Outside any
// timeline, each item takes its style file for the capture's aspect ratio, keeping what the user
// changed of it (EVxCompoundItemChange); an item gets its "Storyboard" instance from its first
// style. The group itself has no instance: its items have theirs. GUI thread.
class CVxCaptureCaptionGroup : public CVxCaptureItem, public CVxProjCompoundCaption {
public:
    // One item per caption of the package; resources (not owned, may be null) finds the package
    // again and makes the instances.
    CVxCaptureCaptionGroup(const CVxCompoundCaptionAssetPackage& package, CVxStreamingContextResources* resources);

    // Every item's style for the aspect ratio of width / height, then the group's frame and its
    // scale: the first item's scene filling the capture. Nothing without resources; without the
    // asset package manager or the package, logged.
    void updateForResolution(const SVxVideoResolution& resolution);
    // Item index (ignored out of range) from the request; a style file that cannot be read
    // (logged) leaves the item as it was but for its render order.
    void loadItemStyle(const SVxCompoundCaptionItemDesc& request, int index);
    // The items' instances in ascending render order, equal orders in item order; items without
    // one are left out.
    std::vector<CVxRefPtr<CVxAppFxInstance>> instancesInRenderOrder() const;

protected:
    // The items' instances forget their start too.
    void onStreamTimeReset(bool userSetToo) override;
    CVxRefPtr<CVxAppFxInstance> createItemEffect() override;
    CVxProjTimeline* compoundTimeline() const override { return nullptr; }

private:
    CVxStreamingContextResources* const m_resources;
};
