/*
 * Compares the records that describe template effects, their parameters, mask shapes, emitter
 * paths, compositors and positioners. Each operator is a plain chain of member comparisons that
 * stops at the first difference, and colours go through one shared helper. No member is skipped
 * because another one makes it irrelevant, so equal means the same stored data, not the same
 * visible result.
 */
#include "SVxTemplateFxDesc.h"

#include <algorithm>
#include <iterator>

namespace {

// Taking the arrays by reference keeps their length of 4 in the type, so an array of another size
// does not compile. A plain == on the arrays would compare their addresses.
bool sameFour(const float (&a)[4], const float (&b)[4])
{
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

} // namespace

bool SVxTemplateMaskShapeDesc::operator==(const SVxTemplateMaskShapeDesc& other) const
{
    // Values are not normalised: a rotation of 0 and one of 360 make two shapes unequal.
    return shapeType == other.shapeType && vertices == other.vertices && centerX == other.centerX
        && centerY == other.centerY && a == other.a && b == other.b && distance == other.distance
        && angle == other.angle && anchorX == other.anchorX && anchorY == other.anchorY && tx == other.tx
        && ty == other.ty && rotation == other.rotation && scaleX == other.scaleX && scaleY == other.scaleY;
}

bool SVxTemplateEmitterPathDesc::operator==(const SVxTemplateEmitterPathDesc& other) const
{
    return emitterName == other.emitterName && points == other.points;
}

bool SVxTemplateFxParamDesc::operator==(const SVxTemplateFxParamDesc& other) const
{
    // The type does not select which value is compared. Two parameters with the same type, key and
    // floatValue still differ if one has intValue 0 and the other 3, so code that builds a
    // parameter to compare should leave the unused values at their defaults.
    return type == other.type && key == other.key && boolValue == other.boolValue && intValue == other.intValue
        && floatValue == other.floatValue && sameFour(colorValue, other.colorValue)
        && stringValue == other.stringValue && maskShapes == other.maskShapes && emitterPaths == other.emitterPaths
        && exprVars == other.exprVars && list == other.list && maskKeyframes == other.maskKeyframes;
}

bool SVxTemplateFxDesc::operator==(const SVxTemplateFxDesc& other) const
{
    // isRaw has to take part, because a clip keeps its effects and raw effects in one list and
    // tells them apart by this flag alone. Labels such as displayName count as well, so a renamed
    // effect is no longer equal.
    return inPoint == other.inPoint && duration == other.duration && themeRole == other.themeRole
        && fillTimeline == other.fillTimeline && defType == other.defType && defName == other.defName
        && intensity == other.intensity && isRegional == other.isRegional
        && isIgnoreBackground == other.isIgnoreBackground && isInverseRegion == other.isInverseRegion
        && regionalFeatherWidth == other.regionalFeatherWidth
        && regionCoordinateSystemType == other.regionCoordinateSystemType && zValue == other.zValue
        && replaceId == other.replaceId && params == other.params && isRaw == other.isRaw
        && rawImgWidth == other.rawImgWidth && rawImgHeight == other.rawImgHeight && fxGroup == other.fxGroup
        && maskType == other.maskType && displayName == other.displayName;
}

bool SVxTemplateCompositorDesc::operator==(const SVxTemplateCompositorDesc& other) const
{
    // Timing and theme role count along with the description, so the same compositor placed at
    // another inPoint is a different record.
    return inPoint == other.inPoint && duration == other.duration && themeRole == other.themeRole
        && fillTimeline == other.fillTimeline && description == other.description
        && buddyTrackIndex == other.buddyTrackIndex && displayName == other.displayName && params == other.params;
}

bool SVxTemplatePositionerDesc::operator==(const SVxTemplatePositionerDesc& other) const
{
    // The other members are compared even when present is false on both sides, so two absent
    // positioners are equal only if the rest matches too. The package ids are compared slot by
    // slot: the same two ids swapped between packageId and package2Id make a difference.
    return present == other.present && defType == other.defType && pan == other.pan && scan == other.scan
        && scaleX == other.scaleX && scaleY == other.scaleY && rotation == other.rotation && tx == other.tx
        && ty == other.ty && anchorX == other.anchorX && anchorY == other.anchorY && bgMode == other.bgMode
        && bgBlurRadius == other.bgBlurRadius && sameFour(bgColor, other.bgColor)
        && bgImageName == other.bgImageName && bgImagePan == other.bgImagePan && opacity == other.opacity
        && packageId == other.packageId && postPackageId == other.postPackageId && package2Id == other.package2Id
        && postPackage2Id == other.postPackage2Id && packageEffectIn == other.packageEffectIn
        && packageEffectOut == other.packageEffectOut && package2EffectIn == other.package2EffectIn
        && package2EffectOut == other.package2EffectOut && params == other.params;
}
