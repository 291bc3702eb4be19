#pragma once

#include "CVxAssetPackage.h"

// The animation packages of captions and stickers (types 10, 11, 12 and 16, 17, 18): an animation
// description per aspect ratio and the duration it was made for. They load alike and differ only
// in their type and in the files they read: "animation", "in-animation" or "out-animation".
// Ownership and threads as for every package.
class CVxAnimationAssetPackage : public CVxAssetPackage {
public:
    // Own keys: "refDuration" (a number, truncated; below 1 it becomes 1), "translation".
    int load(const CVxString& folder) override;

    // Milliseconds: 1000 until loaded, then at least 1.
    int refDuration() const { return m_refDuration; }
    // The text of folder/<animation file><suffix>.xml; empty when it cannot be read.
    CVxString animationDescription(int ratio) const;

protected:
    CVxAnimationAssetPackage(int type, const char* fileStem, int status, const CVxUuid& uuid, const CVxString& id);

private:
    const char* m_fileStem;
    int m_refDuration = 1000;
};

class CVxCaptionAnimationAssetPackage : public CVxAnimationAssetPackage {
public:
    CVxCaptionAnimationAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);
};

// Type 11 with in, 12 without.
class CVxCaptionInOutAnimationAssetPackage : public CVxAnimationAssetPackage {
public:
    CVxCaptionInOutAnimationAssetPackage(int status, const CVxUuid& uuid, const CVxString& id, bool in);
};

class CVxAnimatedStickerAnimationAssetPackage : public CVxAnimationAssetPackage {
public:
    CVxAnimatedStickerAnimationAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);
};

// Type 17 with in, 18 without.
class CVxAnimatedStickerInOutAnimationAssetPackage : public CVxAnimationAssetPackage {
public:
    CVxAnimatedStickerInOutAnimationAssetPackage(int status, const CVxUuid& uuid, const CVxString& id, bool in);
};
