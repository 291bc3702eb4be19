#pragma once

#include "CVxAssetPackage.h"

// A packaged video effect (type 0): the built-in effect that renders it and a description file
// per aspect ratio. Ownership and threads as for every package.
class CVxVideoFxAssetPackage : public CVxAssetPackage {
public:
    CVxVideoFxAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Own keys: "noBackground", "effectType" ("particle" and "storyboard3d" in any case, else the
    // storyboard effect), "translation".
    int load(const CVxString& folder) override;

    bool noBackground() const { return m_noBackground; }
    // "Storyboard", "Storyboard 3D" or "Particle System".
    const CVxString& effectName() const { return m_effectName; }
    // folder/fx<suffix>.xml, whether or not it exists.
    CVxString descriptionFilePath(int ratio) const;

private:
    bool m_noBackground = true;
    CVxString m_effectName;
};
