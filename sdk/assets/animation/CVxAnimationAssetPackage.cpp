/*
 * Loads the packages that animate captions and stickers and reads their description files. The
 * subclasses only pass a type and a file stem to the shared base class. load takes the reference
 * duration and the translations from the meta data, while animationDescription reads its file anew
 * on each call, choosing it by stem and ratio.
 */
#include "CVxAnimationAssetPackage.h"

#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxLatin1String.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

#include <limits>

namespace {

constexpr const char* kAnimation = "animation";
constexpr const char* kInAnimation = "in-animation";
constexpr const char* kOutAnimation = "out-animation";

// Truncated; far too long durations saturate rather than overflow.
int durationOf(double milliseconds)
{
    // Both limits are tested before the cast, because converting a double outside the range of int
    // is undefined. So 0.4 gives 1, 1500.9 gives 1500 and 3e9 gives 2147483647.
    if (milliseconds < 1)
        return 1;
    if (milliseconds >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(milliseconds);
}

} // namespace

// Keeps the fileStem pointer without copying the text, so the text must outlive the package. The
// constants above do, as string literals.
CVxAnimationAssetPackage::CVxAnimationAssetPackage(
    int type, const char* fileStem, int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(type, status, uuid, id)
    , m_fileStem(fileStem)
{
}

int CVxAnimationAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open meta file: ", [this](const CVxJsonObject& meta, const CVxString&) {
        m_refDuration = durationOf(meta.value(CVxLatin1String("refDuration")).toDouble(1000));
        readTranslations(meta);
        return int(VxAssetPackageOk);
    });
}

CVxString CVxAnimationAssetPackage::animationDescription(int ratio) const
{
    return readTextFile(ratioFilePath(m_fileStem, ratio));
}

CVxCaptionAnimationAssetPackage::CVxCaptionAnimationAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAnimationAssetPackage(VxAssetTypeCaptionAnimation, kAnimation, status, uuid, id)
{
}

// The flag in picks type and file stem together; the two must agree, or the package would read the
// other direction's file.
CVxCaptionInOutAnimationAssetPackage::CVxCaptionInOutAnimationAssetPackage(
    int status, const CVxUuid& uuid, const CVxString& id, bool in)
    : CVxAnimationAssetPackage(in ? VxAssetTypeCaptionInAnimation : VxAssetTypeCaptionOutAnimation,
        in ? kInAnimation : kOutAnimation, status, uuid, id)
{
}

CVxAnimatedStickerAnimationAssetPackage::CVxAnimatedStickerAnimationAssetPackage(
    int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAnimationAssetPackage(VxAssetTypeAnimatedStickerAnimation, kAnimation, status, uuid, id)
{
}

CVxAnimatedStickerInOutAnimationAssetPackage::CVxAnimatedStickerInOutAnimationAssetPackage(
    int status, const CVxUuid& uuid, const CVxString& id, bool in)
    : CVxAnimationAssetPackage(in ? VxAssetTypeAnimatedStickerInAnimation : VxAssetTypeAnimatedStickerOutAnimation,
        in ? kInAnimation : kOutAnimation, status, uuid, id)
{
}
