/*
 * Turns the package ids of a caption into description text and a resource folder, and puts the
 * package's default values on the caption's effect as expression variables. Styles go through
 * resolveStyle, which falls back to the default description when it finds no text. Contexts,
 * renderers and animations go through a message table and a lookup by asset type, with no
 * fallback. The timeline variants take the aspect ratio, and for styles the theme, from the
 * timeline and then run the same code.
 */
#include "VxResolveCaptionStyle.h"

#include "CVxAppFxInstance.h"
#include "CVxAnimationAssetPackage.h"
#include "CVxAssetPackageManager.h"
#include "CVxCaptionContextAssetPackage.h"
#include "CVxCaptionRendererAssetPackage.h"
#include "CVxProjCaption.h"
#include "CVxCaptionStyleAssetPackage.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "IVxProjContextResources.h"
#include "SVxAssetExpValue.h"
#include "SVxColor.h"
#include "SVxThemeDescription.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// theme: the timeline's theme when the id is "theme" and there is one.
bool resolveStyle(IVxProjContextResources* resources, int aspectRatioCode, const SVxThemeDescription* theme,
    CVxAppFxInstance* effect, const CVxString& packageId, CVxString* description, CVxString* resourceFolder,
    std::int32_t* styleKind)
{
    *styleKind = 1;
    *description = CVxString();
    *resourceFolder = CVxString();
    // The kind ends as 2 for a theme's style, 1 for a package's and 0 for the default description.
    // Without a theme or with an empty theme style the text stays empty here, which is no error
    // and leads to the default below.
    if (packageId == CVxString::fromLatin1("theme")) {
        if (theme && !theme->clipCaptionStyle.isEmpty()) {
            *description = theme->clipCaptionStyle;
            *resourceFolder = theme->folder.endsWith(CVxChar('/')) ? theme->folder.left(theme->folder.size() - 1)
                                                                   : theme->folder;
            *styleKind = 2;
        }
    } else if (!packageId.isEmpty()) {
        // Resources are used without a check here and below; both callers have already ruled out
        // null.
        CVxAssetPackageManager* manager = resources->assetPackageManager();
        CVxCaptionStyleAssetPackage* package = manager ? manager->getCaptionStylePackage(packageId) : nullptr;
        if (!package) {
            CVxMessageLogger().error() << "Invalid caption style package id " << packageId;
            return false;
        }
        if (!VxPackageUsable(*package)) {
            CVxMessageLogger().error() << "Caption style package " << packageId << " was not in an usable status!";
            return false;
        }
        *description = package->styleDescription(aspectRatioCode);
        *resourceFolder = package->folder();
        // Set once the package has passed its checks, so a refused package leaves the effect as it
        // was. Callers without an effect pass null.
        if (effect)
            VxSetPackageExpressionVariables(*package, *effect);
    }
    // Also reached by a package that has no text for this ratio; its folder and the variables it
    // set on the effect remain.
    if (description->isEmpty()) {
        *description = resources->getDefaultCaptionDesc();
        *styleKind = 0;
    }
    return true;
}

} // namespace

bool VxResolveCaptionStyle(IVxProjContextResources* resources, const CVxProjTimeline* timeline,
    CVxAppFxInstance* effect, const CVxString& packageId, CVxString* description, CVxString* resourceFolder,
    std::int32_t* styleKind)
{
    // This early return leaves the outputs untouched, whereas a refused package leaves them reset,
    // with empty strings and kind 1.
    if (!resources || !timeline)
        return false;
    const SVxThemeDescription* theme = packageId == CVxString::fromLatin1("theme")
        ? timeline->findThemePackage(timeline->themePackageId())
        : nullptr;
    return resolveStyle(
        resources, timeline->aspectRatioCode(), theme, effect, packageId, description, resourceFolder, styleKind);
}

// With no timeline there is no theme to look in, so the id "theme" gives the default description
// and kind 0.
bool VxResolveCaptionStyleForRatio(IVxProjContextResources* resources, int aspectRatioCode, CVxAppFxInstance* effect,
    const CVxString& packageId, CVxString* description, CVxString* resourceFolder, std::int32_t* styleKind)
{
    return resources
        && resolveStyle(resources, aspectRatioCode, nullptr, effect, packageId, description, resourceFolder, styleKind);
}

namespace {

// The log texts for one asset type; the package id is appended to the first and follows the
// second.
struct SPackageKind {
    const char* missing;
    const char* unusable; // null: a generic message
};

// Rows stand in asset type order from 8 to 12, so type 10 reads row 2. A new type needs a row, a
// wider range below and a case in findCaptionPackage.
const SPackageKind* packageKind(int assetType)
{
    static const SPackageKind kinds[] = {
        { "Invalid caption context package id ", nullptr },
        { "Invalid caption renderer package id ", "Caption renderer package " },
        { "Invalid caption animation package id ", "Caption animation package " },
        { "Invalid caption in animation package id ", "Caption in animation package " },
        { "Invalid caption out animation package id ", "Caption out animation package " },
    };
    return assetType >= 8 && assetType <= 12 ? &kinds[assetType - 8] : nullptr;
}

CVxAssetPackage* findCaptionPackage(CVxAssetPackageManager& manager, const CVxString& id, int assetType)
{
    switch (assetType) {
    case 8: return manager.getCaptionContextPackage(id);
    case 9: return manager.getCaptionRendererPackage(id);
    case 10: return manager.getCaptionAnimationPackage(id);
    case 11: return manager.getCaptionInAnimationPackage(id);
    // Stands for type 12 alone, because packageKind has turned away types outside 8 to 12 before
    // this is called.
    default: return manager.getCaptionOutAnimationPackage(id);
    }
}

// The casts rely on assetType being the one the package was looked up with; another value would
// treat the object as the wrong class. Only the fields of the kind are written: a renderer leaves
// referenceDuration as it was, and an animation leaves referenceFontSize.
void describePackage(const CVxAssetPackage& package, int assetType, int ratio, SVxCaptionPackage& out)
{
    out.folder = package.folder();
    if (assetType == 8) {
        out.description = static_cast<const CVxCaptionContextAssetPackage&>(package).contextDescription(ratio);
        out.referenceDuration = 0;
    } else if (assetType == 9) {
        const auto& renderer = static_cast<const CVxCaptionRendererAssetPackage&>(package);
        out.description = renderer.rendererDescription(ratio);
        out.referenceFontSize = std::int32_t(renderer.fontSize());
    } else {
        const auto& animation = static_cast<const CVxAnimationAssetPackage&>(package);
        out.description = animation.animationDescription(ratio);
        out.referenceDuration = animation.refDuration();
    }
}

} // namespace

bool VxResolveCaptionPackageForRatio(IVxProjContextResources* resources, int aspectRatioCode, CVxAppFxInstance* effect,
    const CVxString& packageId, int assetType, SVxCaptionPackage& out)
{
    // An empty id means no package and fails without a log entry.
    if (packageId.isEmpty() || !resources)
        return false;
    const SPackageKind* kind = packageKind(assetType);
    if (!kind) {
        CVxMessageLogger().error() << "Can not support current assetTyp for desc!";
        return false;
    }
    CVxAssetPackageManager* manager = resources->assetPackageManager();
    CVxAssetPackage* package = manager ? findCaptionPackage(*manager, packageId, assetType) : nullptr;
    if (!package) {
        CVxMessageLogger().error() << kind->missing << packageId;
        return false;
    }
    if (!VxPackageUsable(*package)) {
        if (kind->unusable)
            CVxMessageLogger().error() << kind->unusable << packageId << " was not in an usable status!";
        else
            CVxMessageLogger().error() << "Caption package " << packageId << " was not in an usable status!";
        return false;
    }
    // Reached after the last check, so a false result means that out has not been changed.
    describePackage(*package, assetType, aspectRatioCode, out);
    if (effect)
        VxSetPackageExpressionVariables(*package, *effect);
    return true;
}

bool VxResolveCaptionPackage(IVxProjContextResources* resources, const CVxProjTimeline* timeline,
    CVxAppFxInstance* effect, const CVxString& packageId, int assetType, SVxCaptionPackage& out)
{
    return timeline
        && VxResolveCaptionPackageForRatio(resources, timeline->aspectRatioCode(), effect, packageId, assetType, out);
}

CVxString VxAssetPackageRootPath(IVxProjContextResources* resources)
{
    CVxAssetPackageManager* manager = resources ? resources->assetPackageManager() : nullptr;
    return manager ? manager->rootFolder() : CVxString();
}

CVxString VxDefaultCaptionDescription(IVxProjContextResources* resources, bool modular)
{
    if (!resources)
        return CVxString();
    return modular ? resources->getDefaultCaptionContextDesc() : resources->getDefaultCaptionDesc();
}

bool VxPackageUsable(const CVxAssetPackage& package)
{
    // A package being upgraded still counts as usable, so captions can go on using it meanwhile.
    return package.status() == CVxAssetPackage::StatusReady || package.status() == CVxAssetPackage::StatusUpgrading;
}

void VxSetPackageExpressionVariables(const CVxAssetPackage& package, CVxAppFxInstance& effect)
{
    // Every call sets the defaults again, replacing values given earlier to variables of the same
    // names. Entries of other types are passed over.
    for (const SVxAssetExpValue& value : package.expValues()) {
        const CVxByteArray name = value.name.toLatin1();
        switch (value.type) {
        case SVxAssetExpValue::Int:
            effect.setExprVar(name, CVxVariant(int(value.intDefault)));
            break;
        case SVxAssetExpValue::Float:
            effect.setExprVar(name, CVxVariant(value.floatDefault));
            break;
        case SVxAssetExpValue::Bool:
            effect.setExprVar(name, CVxVariant(value.boolDefault));
            break;
        case SVxAssetExpValue::Color:
            effect.setExprVar(name, CVxVariant(SVxColor { value.color[0], value.color[1], value.color[2], value.color[3] }));
            break;
        default:
            break;
        }
    }
}

// Rounds to the nearest millisecond with halves going up, and gives at least 1: 2500 microseconds
// become 3, while 400, 0 or a negative length become 1. The clamp comes before the cast because
// converting a double outside the 32-bit range is undefined.
std::int32_t VxCaptionDurationMs(std::int64_t microseconds)
{
    const double milliseconds = std::round(double(microseconds) / 1000.0);
    return std::int32_t(std::clamp(milliseconds, 1.0, double(std::numeric_limits<std::int32_t>::max())));
}
