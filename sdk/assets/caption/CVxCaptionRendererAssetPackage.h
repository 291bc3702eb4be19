#pragma once

#include "CVxAssetPackage.h"

// A packaged caption renderer (type 9): a renderer description per aspect ratio and the font size
// it was made for. Ownership and threads as for every package.
class CVxCaptionRendererAssetPackage : public CVxAssetPackage {
public:
    CVxCaptionRendererAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Own keys: "fontSize" (72 when absent or no number), "translation".
    int load(const CVxString& folder) override;

    float fontSize() const { return m_fontSize; }
    // The text of folder/renderer<suffix>.xml; empty when it cannot be read.
    CVxString rendererDescription(int ratio) const;

private:
    float m_fontSize = 72.0f;
};
