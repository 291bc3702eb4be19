/*
 * Writes parsed template parameter records onto an effect instance and turns mask shape records
 * into region data. VxApplyTemplateFxParams walks the records in order, and applyValue picks the
 * setter by the record's type string. Bool, float and int records get their static value first and
 * then go on to applyKeyframes; masks and emitter paths have helpers of their own. A type string
 * that matches no case writes no value, yet the record's expression variables are still set. No
 * state is kept between calls, so what lasts is on the instance or in the region info passed in.
 */
#include "VxApplyTemplateFxParams.h"

#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxLatin1String.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxMessageLogger.h"
#include "CVxStringList.h"
#include "CVxVariant.h"
#include "IVxEffectContext.h"
#include "IVxParticleSystemEffectContext.h"
#include "VxDescriptionValues.h"
#include "VxTemplateFiles.h"

#include <cmath>

namespace {

// String parameters whose value names a file or folder. A name outside this list is set as plain
// text and is not resolved against the base folder, so a new path parameter has to be added here
// as well.
const char* const kPathParams[] = { "Alpha File", "Data File Path", "Pattern Path", "Tex File Path", "Resource Dir",
    "resourceDirPath" };

bool isPathParam(const CVxString& name)
{
    for (const char* path : kPathParams) {
        if (name == CVxLatin1String(path))
            return true;
    }
    return false;
}

double numberOf(const CVxString& text)
{
    bool ok = false;
    // Text that is no number, and an infinity or a NaN, both give 0, so no such value reaches the
    // effect.
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

std::int64_t timeOf(const CVxString& text)
{
    return text.trimmed().toLongLong();
}

// The tuples of a keyframe list: "(" and ")" dropped, keyframes split at "--", fields at ",";
// a tuple of another size than the type's is passed over.
std::vector<CVxStringList> keyframeTuples(const CVxString& list, int size)
{
    // For example "(0,1)--(500,0)" with size 2 becomes "0,1--500,0" and then the tuples 0, 1 and
    // 500, 0. A single minus sign survives, since only a doubled one separates keyframes. An empty
    // list yields no tuple.
    CVxString text = list;
    text.remove(CVxChar('('));
    text.remove(CVxChar(')'));
    std::vector<CVxStringList> tuples;
    for (const CVxString& part : text.split(CVxString("--"))) {
        CVxStringList fields = part.split(CVxChar(','));
        if (int(fields.size()) == size)
            tuples.push_back(std::move(fields));
    }
    return tuples;
}

void applyKeyframes(CVxAppFxInstance& instance, const SVxTemplateFxParamDesc& param, const CVxByteArray& name)
{
    // Bool keyframes are pairs of time and value and carry no control points, hence their own loop
    // with size 2.
    if (param.type == CVxLatin1String("bool")) {
        for (const CVxStringList& tuple : keyframeTuples(param.list, 2))
            instance.setBoolParamAtTime(name.constData(), ParseBooleanString(tuple[1]), timeOf(tuple[0]));
        return;
    }
    const bool isFloat = param.type == CVxLatin1String("float");
    if (!isFloat && param.type != CVxLatin1String("int"))
        return;
    // The six fields are time, value, the backward control point and the forward one, two numbers
    // each. So 40,2,30,1,50,3 sets the value 2 at time 40 with the points (30, 1) and (50, 3).
    for (const CVxStringList& tuple : keyframeTuples(param.list, 6)) {
        const std::int64_t time = timeOf(tuple[0]);
        if (isFloat)
            instance.setFloatParamAtTime(name.constData(), float(numberOf(tuple[1])), time);
        else
            instance.setIntParamAtTime(name.constData(), tuple[1].trimmed().toInt(), time);
        const double backward[2] = { numberOf(tuple[2]), numberOf(tuple[3]) };
        const double forward[2] = { numberOf(tuple[4]), numberOf(tuple[5]) };
        // The control points go by the same name and time as the key set just above, so they come
        // after it.
        instance.setKeyFrameControlPoint(name, time, backward, forward);
    }
}

CVxRefPtr<CVxMaskGeneratorRegionInfo> regionOf(const std::vector<SVxTemplateMaskShapeDesc>& shapes)
{
    CVxRefPtr<CVxMaskGeneratorRegionInfo> info(new CVxMaskGeneratorRegionInfo);
    VxBuildTemplateMaskRegion(shapes, *info);
    return info;
}

// Mask effects and the positioner keep their region in a parameter of their own; every other
// effect in its region data.
void applyMask(CVxAppFxInstance& instance, const SVxTemplateFxParamDesc& param)
{
    // An instance without a descriptor gives an empty name, which matches none of the effects
    // below; its region then goes to the region data.
    const CVxByteArray effect = instance.descriptor() ? instance.descriptor()->getName() : CVxByteArray();
    const char* target = nullptr;
    if (effect == "Shape Mask" || effect == "Mask Generator")
        target = "Region Info";
    else if (effect == "Positioner")
        target = "Mask Region Info";
    // Keyframes win over the static mask: with at least one present, maskShapes is not written.
    if (!param.maskKeyframes.empty()) {
        for (const auto& [time, shapes] : param.maskKeyframes) {
            const CVxRefPtr<CVxMaskGeneratorRegionInfo> region = regionOf(shapes);
            if (target)
                instance.setArbDataParamAtTime(target, region.get(), time);
            else
                instance.setRegionDataAtTime(region.get(), time);
        }
        return;
    }
    const CVxRefPtr<CVxMaskGeneratorRegionInfo> region = regionOf(param.maskShapes);
    if (target)
        instance.setArbDataParam(target, region.get());
    else
        instance.setRegionData(region.get());
}

void applyEmitterPaths(CVxAppFxInstance& instance, const SVxTemplateFxParamDesc& param)
{
    // Emitter positions go to the effect's context object and not through the instance's
    // parameters. Without that object or its particle interface the paths are dropped with an
    // error in the log.
    CVxComPtr<IVxEffectContext> effect;
    instance.getEffectObject(&effect, true);
    if (!effect) {
        CVxMessageLogger().error("Failed to get particle effect context");
        return;
    }
    IVxParticleSystemEffectContext* particles = nullptr;
    if (effect->QueryInterface(IID_IVxParticleSystemEffectContext, reinterpret_cast<void**>(&particles)) < 0
        || !particles) {
        CVxMessageLogger().error("Failed to QueryInterface particle effect context");
        return;
    }
    const CVxComPtr<IVxParticleSystemEffectContext> held(particles);
    for (const SVxTemplateEmitterPathDesc& path : param.emitterPaths) {
        for (const SVxTemplateEmitterPathDesc::SPoint& point : path.points) {
            const float position[2] = { point.x, point.y };
            particles->AddEmitterPositionKey(path.emitterName, float(point.time), position);
        }
    }
}

void applyValue(
    CVxAppFxInstance& instance, const SVxTemplateFxParamDesc& param, const CVxString& baseFolder)
{
    // The setters take a pointer into this text, so it has to stay in a local until they have
    // returned.
    const CVxByteArray name = param.key.toUtf8();
    if (param.type == CVxLatin1String("bool")) {
        instance.setBoolParam(name.constData(), param.boolValue);
        applyKeyframes(instance, param, name);
    } else if (param.type == CVxLatin1String("string")) {
        if (!isPathParam(param.key)) {
            instance.setStringParam(name.constData(), param.stringValue);
            return;
        }
        // An empty result means the path was not resolved; the instance then keeps the value it
        // had.
        const CVxString path = VxResolveTemplateFile(baseFolder, param.stringValue);
        if (!path.isEmpty())
            instance.setStringParam(name.constData(), path);
    } else if (param.type == CVxLatin1String("float")) {
        instance.setFloatParam(name.constData(), param.floatValue);
        applyKeyframes(instance, param, name);
    } else if (param.type == CVxLatin1String("int")) {
        instance.setIntParam(name.constData(), param.intValue);
        applyKeyframes(instance, param, name);
    } else if (param.type == CVxLatin1String("color")) {
        instance.setColorParam(name.constData(), param.colorValue);
    } else if (param.type == CVxLatin1String("menu")) {
        // The index comes in the same field as an int value. The keyframe list is not read for
        // this type, nor for strings and colours.
        instance.setMenuParamIndex(name.constData(), param.intValue);
    } else if (param.type == CVxLatin1String("mask")) {
        applyMask(instance, param);
    } else if (param.type == CVxLatin1String("particleEmitterPath")) {
        applyEmitterPaths(instance, param);
    }
}

} // namespace

void VxApplyTemplateFxParams(CVxAppFxInstance* instance, const VxTemplateFxParams& params, const CVxString& baseFolder)
{
    if (!instance) {
        CVxMessageLogger().error("fxInstance is null");
        return;
    }
    for (const SVxTemplateFxParamDesc& param : params) {
        applyValue(*instance, param, baseFolder);
        // These are set for each record whatever its type, also when its own value was passed
        // over.
        for (const auto& [name, value] : param.exprVars)
            instance->setExprVar(name.toUtf8(), CVxVariant(float(numberOf(value))));
    }
}

void VxBuildTemplateMaskRegion(const std::vector<SVxTemplateMaskShapeDesc>& shapes, CVxMaskGeneratorRegionInfo& info)
{
    std::vector<SVxMaskRegion>& regions = info.regions();
    // The old regions go first, so filling the same info twice does not add up. No shapes leave it
    // without regions.
    regions.clear();
    for (const SVxTemplateMaskShapeDesc& shape : shapes) {
        SVxMaskRegion region;
        if (shape.shapeType == CVxLatin1String("polygon") || shape.shapeType == CVxLatin1String("cubicCurve")) {
            region.regionType
                = shape.shapeType == CVxLatin1String("polygon") ? VxMaskRegionPolygon : VxMaskRegionCubicCurve;
            // Points are flattened into x, y pairs: the vertices (0, 1) and (2, 3) become 0, 1, 2,
            // 3.
            for (const auto& [x, y] : shape.vertices) {
                region.points.push_back(x);
                region.points.push_back(y);
            }
        } else if (shape.shapeType == CVxLatin1String("ellipse")) {
            region.regionType = VxMaskRegionEllipse;
            region.ellipse = { shape.centerX, shape.centerY, shape.a, shape.b, shape.angle };
        } else if (shape.shapeType == CVxLatin1String("mirror")) {
            region.regionType = VxMaskRegionMirror;
            region.mirror = { shape.centerX, shape.centerY, shape.distance, shape.angle };
        }
        // The transform is copied for an unknown shape type too, so regions and shapes keep the
        // same count and order.
        region.anchorX = shape.anchorX;
        region.anchorY = shape.anchorY;
        region.scaleX = shape.scaleX;
        region.scaleY = shape.scaleY;
        region.rotation = shape.rotation;
        region.tx = shape.tx;
        region.ty = shape.ty;
        regions.push_back(std::move(region));
    }
}
