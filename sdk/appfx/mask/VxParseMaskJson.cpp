#include "VxParseMaskJson.h"

#include "CVxBezierPathInfo.h"
#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxMessageLogger.h"

namespace {

// The array under key of the root object; empty when the text is JSON without one, and unset
// (false) when it is not JSON at all.
bool rootArray(const CVxByteArray& text, const char* key, CVxJsonArray* out)
{
    const CVxJsonDocument document = CVxJsonDocument::fromJson(text);
    if (document.isNull()) {
        CVxMessageLogger().error("Invalid json content of mask region info.");
        return false;
    }
    CVxJsonArray array = document.object().value(CVxLatin1String(key)).toArray();
    out->swap(array);
    return true;
}

// A missing number keeps the default; any other value that is not a number reads as 0.
void readNumber(const CVxJsonObject& object, const char* key, float* field)
{
    const CVxJsonValue value = object.value(CVxLatin1String(key));
    if (!value.isUndefined())
        *field = static_cast<float>(value.toDouble(0));
}

float number(const CVxJsonObject& object, const char* key)
{
    float value = 0;
    readNumber(object, key, &value);
    return value;
}

std::int32_t regionType(const CVxJsonObject& object)
{
    const CVxString name = object.value(CVxLatin1String("regionType")).toString();
    if (name == CVxString("cubicCurve"))
        return VxMaskRegionCubicCurve;
    if (name == CVxString("ellipse2d"))
        return VxMaskRegionEllipse;
    if (name == CVxString("mirror"))
        return VxMaskRegionMirror;
    return VxMaskRegionPolygon;
}

SVxMaskRegion regionOf(const CVxJsonObject& object)
{
    SVxMaskRegion region;
    region.regionType = regionType(object);
    if (region.regionType == VxMaskRegionEllipse) {
        const CVxJsonObject e = object.value(CVxLatin1String("ellipse2d")).toObject();
        readNumber(e, "centerX", &region.ellipse.centerX);
        readNumber(e, "centerY", &region.ellipse.centerY);
        readNumber(e, "a", &region.ellipse.a);
        readNumber(e, "b", &region.ellipse.b);
        readNumber(e, "theta", &region.ellipse.theta);
        return region;
    }
    if (region.regionType == VxMaskRegionMirror) {
        const CVxJsonObject m = object.value(CVxLatin1String("mirror")).toObject();
        readNumber(m, "centerX", &region.mirror.centerX);
        readNumber(m, "centerY", &region.mirror.centerY);
        readNumber(m, "distance", &region.mirror.distance);
        readNumber(m, "theta", &region.mirror.theta);
        return region;
    }
    const CVxJsonArray points = object.value(CVxLatin1String("points")).toArray();
    for (int i = 0; i < points.size(); ++i) {
        const CVxJsonObject p = points.at(i).toObject();
        region.points.push_back(number(p, "x"));
        region.points.push_back(number(p, "y"));
    }
    return region;
}

void readPoint(const CVxJsonObject& node, const char* key, float* x, float* y)
{
    const CVxJsonObject point = node.value(CVxLatin1String(key)).toObject();
    *x = number(point, "x");
    *y = number(point, "y");
}

} // namespace

void parseMaskRegionInfoJson(const CVxByteArray& text, CVxRefPtr<CVxFxArbitraryData>* slot)
{
    CVxJsonArray data;
    if (!slot || *slot || !rootArray(text, "data", &data) || data.isEmpty())
        return;
    CVxRefPtr<CVxMaskGeneratorRegionInfo> info(new CVxMaskGeneratorRegionInfo);
    for (int i = 0; i < data.size(); ++i) {
        const CVxJsonObject object = data.at(i).toObject();
        if (!object.isEmpty())
            info->regions().push_back(regionOf(object));
    }
    *slot = info;
}

void parseBezierPathInfoJson(const CVxByteArray& text, CVxRefPtr<CVxFxArbitraryData>* slot)
{
    CVxJsonArray path;
    if (!slot || *slot || !rootArray(text, "path", &path) || path.isEmpty())
        return;
    CVxRefPtr<CVxBezierPathInfo> info(new CVxBezierPathInfo);
    for (int i = 0; i < path.size(); ++i) {
        const CVxJsonObject object = path.at(i).toObject();
        if (object.isEmpty())
            continue;
        SVxBezierPoint node;
        readPoint(object, "endPt", &node.endPtX, &node.endPtY);
        readPoint(object, "bwdCtlPt", &node.bwdCtlPtX, &node.bwdCtlPtY);
        readPoint(object, "fwdCtlPt", &node.fwdCtlPtX, &node.fwdCtlPtY);
        info->nodes().push_back(node);
    }
    *slot = info;
}
