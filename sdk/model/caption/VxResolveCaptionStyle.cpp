#include "VxResolveCaptionStyle.h"

#include "CVxAppFxInstance.h"
#include "CVxAssetPackageManager.h"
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

bool VxResolveCaptionStyle(IVxProjContextResources* resources, const CVxProjTimeline* timeline,
    CVxAppFxInstance* effect, const CVxString& packageId, CVxString* description, CVxString* resourceFolder,
    std::int32_t* styleKind)
{
    if (!resources || !timeline)
        return false;
    *styleKind = 1;
    *description = CVxString();
    *resourceFolder = CVxString();
    if (packageId == CVxString::fromLatin1("theme")) {
        const SVxThemeDescription* theme = timeline->findThemePackage(timeline->themePackageId());
        if (theme && !theme->clipCaptionStyle.isEmpty()) {
            *description = theme->clipCaptionStyle;
            *resourceFolder = theme->folder.endsWith(CVxChar('/')) ? theme->folder.left(theme->folder.size() - 1)
                                                                   : theme->folder;
            *styleKind = 2;
        }
    } else if (!packageId.isEmpty()) {
        CVxAssetPackageManager* manager = resources->assetPackageManager();
        CVxCaptionStyleAssetPackage* package = manager ? manager->getCaptionStylePackage(packageId) : nullptr;
        if (!package) {
            CVxMessageLogger().error() << "Invalid caption style package id " << packageId;
            return false;
        }
        if (package->status() != CVxAssetPackage::StatusReady && package->status() != CVxAssetPackage::StatusUpgrading) {
            CVxMessageLogger().error() << "Caption style package " << packageId << " was not in an usable status!";
            return false;
        }
        *description = package->styleDescription(timeline->aspectRatioCode());
        *resourceFolder = package->folder();
        if (effect)
            VxSetPackageExpressionVariables(*package, *effect);
    }
    if (description->isEmpty()) {
        *description = resources->getDefaultCaptionDesc();
        *styleKind = 0;
    }
    return true;
}

void VxSetPackageExpressionVariables(const CVxAssetPackage& package, CVxAppFxInstance& effect)
{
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

std::int32_t VxCaptionDurationMs(std::int64_t microseconds)
{
    const double milliseconds = std::round(double(microseconds) / 1000.0);
    return std::int32_t(std::clamp(milliseconds, 1.0, double(std::numeric_limits<std::int32_t>::max())));
}
