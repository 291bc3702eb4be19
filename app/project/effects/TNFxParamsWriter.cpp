// Writing the "fxParams" element of one effect instance.
#include "TNFxParamsElement.h"

#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxExpressionVarCtx.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNFxValueText_p.h"
#include "TNMaskShapes_p.h"
#include "TNNumberText_p.h"
#include "TNXmlText_p.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Picks out the effects that keep a mask in an object parameter of their own. The answer decides
// where a keyframe's region is read from, and whether the static mask element carries a key.
bool hasOwnMask(const CVxAppFxInstance& instance)
{
    const CVxByteArray name = instance.descriptor()->getName();
    return name == CVxByteArray("Shape Mask") || name == CVxByteArray("Mask Generator")
        || name == CVxByteArray("Positioner");
}

// The cast gives null both for a value without an object and for one that holds another kind of
// object, so the caller needs a single null test before it asks the instance instead.
CVxRefPtr<CVxMaskGeneratorRegionInfo> regionOf(const SVxFxParamVal& value)
{
    return VxShareRef(dynamic_cast<CVxMaskGeneratorRegionInfo*>(value.objectValue.get()));
}

bool hasShapes(const CVxMaskGeneratorRegionInfo* region)
{
    return region && !region->isEmpty();
}

// The comparison is exact, with no tolerance: a channel that differs from its default only in the
// last bit counts as changed and is written.
bool sameChannels(const float* a, const float* b, int count)
{
    return std::equal(a, a + count, b);
}

// Appends the plain value's text when it differs from the declared default.
bool appendChangedValue(QString& out, const CVxAppFxInstance& instance, const SVxAppFxParamInfo& param)
{
    const SVxEffectParamDef& def = param.definition;
    switch (def.type) {
    case VxParamTypeInt:
    case VxParamTypeMenu: {
        const std::int32_t value = instance.getIntParam(param.name);
        // The menu default is compared as unsigned, so the signed value is cast first; the text is
        // still made from the signed value.
        if (def.type == VxParamTypeInt ? value == def.intDefault : std::uint32_t(value) == def.menuDefault)
            return false;
        appendInteger(out, value);
        return true;
    }
    case VxParamTypeFloat: {
        const double value = instance.getFloatParam(param.name);
        if (value == def.floatDefault)
            return false;
        appendNumber(out, value);
        return true;
    }
    case VxParamTypeBoolean: {
        const bool value = instance.getBoolParam(param.name);
        // Only the low byte of the declared default counts: 0x100 stands for false, 0x101 for
        // true.
        if (value == ((def.booleanDefault & 0xff) != 0))
            return false;
        out += flagText(value);
        return true;
    }
    case VxParamTypeString: {
        // The return value, not the text, tells whether there is something to write. With a
        // default of "abc" and a current value of "", nothing is appended but the result is true,
        // so the empty string still gets its element.
        const CVxString value = instance.getStringParam(param.name);
        if (value == def.defaultString)
            return false;
        out += value.toQString();
        return true;
    }
    case VxParamTypeColor: {
        float value[4] = {};
        instance.getColorParam(param.name, value);
        if (sameChannels(value, def.vectorDefault, 4))
            return false;
        appendColour(out, value);
        return true;
    }
    case VxParamTypePosition2D:
    case VxParamTypePosition3D: {
        SVxFxParamVal value;
        const int size = positionSize(def.type);
        // A failed read is treated like an unchanged value. The size limits the comparison to the
        // two or three members the type has.
        if (!instance.getParamValue(CVxByteArray(param.name), &value)
            || sameChannels(value.value.vector, def.vectorDefault, size))
            return false;
        appendPosition(out, value.value.vector, size);
        return true;
    }
    default:
        return false;
    }
}

void writePlainValue(CVxXmlStreamWriter& writer, const CVxAppFxInstance& instance, const SVxAppFxParamInfo& param)
{
    // The text is made before any element is opened, so a parameter at its default leaves nothing
    // in the document.
    QString value;
    if (!appendChangedValue(value, instance, param))
        return;
    writer.writeEmptyElement(CVxLatin1String("fxParam"));
    writeAttribute(writer, "type", fxTypeName(param.definition.type));
    writeAttribute(writer, "key", QLatin1String(param.name));
    writeAttribute(writer, "value", value);
}

// One list entry: "(time,value)" and, for a number with control points, ",c1x,c1y,c2x,c2y" before
// the ")"; then the "--" behind every entry.
void appendKeyframe(QString& list, const SVxKeyframeEntry& keyframe)
{
    // An int of 3 at time 40 without control points gives "(40,3)--". The format follows the type
    // stored in the keyframe's value.
    const SVxFxParamVal& value = keyframe.value;
    list += QLatin1Char('(');
    appendInteger(list, keyframe.time);
    list += QLatin1Char(',');
    switch (value.type) {
    case VxParamTypeInt:
    case VxParamTypeFloat: {
        if (value.type == VxParamTypeInt)
            appendInteger(list, value.value.intValue);
        else
            appendNumber(list, value.value.floatValue);
        // The four numbers carry no names, so their order is the format: backward pair first, then
        // forward. Control points on the other value types are not written.
        if (keyframe.hasControlPoints) {
            list += QLatin1Char(',');
            appendFixed2(list, keyframe.backward[0]);
            list += QLatin1Char(',');
            appendNumber(list, keyframe.backward[1]);
            list += QLatin1Char(',');
            appendFixed2(list, keyframe.forward[0]);
            list += QLatin1Char(',');
            appendNumber(list, keyframe.forward[1]);
        }
        break;
    }
    case VxParamTypeBoolean:
        list += flagText(value.value.booleanValue != 0);
        break;
    case VxParamTypeMenu:
        appendInteger(list, value.value.intValue);
        break;
    case VxParamTypeString:
        // Unescaped, a "--" or a comma inside the text would look like the list's own separators;
        // "a--b" goes out as "a%2D%2Db".
        appendEscapedKeyframeText(list, value.stringValue.toQString());
        break;
    case VxParamTypeColor:
        appendColour(list, value.value.vector);
        break;
    default:
        appendPosition(list, value.value.vector, positionSize(value.type));
        break;
    }
    list += QLatin1String(")--");
}

// The map gives its regions in ascending time, whatever order the keyframes came in. Each pointer
// is dereferenced without a test, so the caller must store no null ones.
void writeRegionKeyframes(
    CVxXmlStreamWriter& writer, const std::map<std::int64_t, CVxRefPtr<CVxMaskGeneratorRegionInfo>>& regions)
{
    writer.writeStartElement(CVxLatin1String("maskShapeList"));
    // A keyframe without shapes is written too: it is a keyframe all the same.
    for (const auto& [time, region] : regions) {
        writer.writeStartElement(CVxLatin1String("fxParam"));
        writeAttribute(writer, "type", QStringLiteral("mask"));
        writeAttribute(writer, "keyTime", timeText(time));
        writeMaskShapes(writer, *region);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void writeExprVarMap(CVxXmlStreamWriter& writer, const CVxAppFxInstance& instance)
{
    // A missing context and one without variables are treated alike: no exprVarMap element is
    // written, rather than an empty one.
    const CVxRefPtr<CVxExpressionVarCtx> context = instance.createExprVarContext();
    if (!context || context->variables().empty())
        return;
    // The map has no order of its own; sorted names keep the document the same from save to save.
    std::vector<std::pair<QString, QString>> variables;
    for (const auto& [name, value] : context->variables())
        variables.emplace_back(QString::fromLatin1(name.constData(), name.size()), value.toString().toQString());
    std::sort(variables.begin(), variables.end());
    writer.writeStartElement(CVxLatin1String("exprVarMap"));
    for (const auto& [name, value] : variables) {
        writer.writeEmptyElement(CVxLatin1String("exprVar"));
        writeAttribute(writer, "name", name);
        writeAttribute(writer, "value", value);
    }
    writer.writeEndElement();
}

// The names are compared byte by byte, so capitals come before small letters: "Zoom" precedes
// "amount". The order also matters to writeFxParams, where a later mask parameter replaces an
// earlier one.
std::vector<SVxAppFxParamInfo> declaredParams(const CVxAppFxInstance& instance)
{
    std::vector<SVxAppFxParamInfo> params;
    instance.descriptor()->getAllParamsDef(&params);
    // The descriptor keeps no order of declaration; names keep the document the same from save to save.
    std::sort(params.begin(), params.end(),
        [](const SVxAppFxParamInfo& a, const SVxAppFxParamInfo& b) { return qstrcmp(a.name, b.name) < 0; });
    return params;
}

} // namespace

void writeParamKeyframes(CVxXmlStreamWriter& writer, CVxAppFxInstance& instance, const char* name)
{
    const CVxByteArray key(name);
    // An undeclared name, or one without keyframes, writes nothing. Past this test the
    // paramKeyframe element is written even if each keyframe is dropped below and it ends up with
    // neither list nor shapes.
    const SVxAppFxParamDef* def = instance.descriptor()->findParamDef(key);
    if (!def || !instance.hasKeyframes(key))
        return;
    const int type = def->definition.type;
    std::vector<SVxKeyframeEntry> keyframes;
    instance.getKeyframeEntries(key, &keyframes);
    QString list;
    list.reserve(int(keyframes.size()) * 48);
    std::map<std::int64_t, CVxRefPtr<CVxMaskGeneratorRegionInfo>> regions;
    const bool ownMask = hasOwnMask(instance);
    for (const SVxKeyframeEntry& keyframe : keyframes) {
        if (type == VxParamTypeObject) {
            CVxRefPtr<CVxMaskGeneratorRegionInfo> region = regionOf(keyframe.value);
            // A mask effect's keyframe supplies its own region if it holds one. In the other cases
            // the instance is asked for the region at the keyframe's time.
            if (!ownMask || !region)
                instance.getRegionDataAtTime(&region, keyframe.time);
            // Skipping a missing region keeps null pointers out of the map. If two keyframes share
            // a time, the later entry replaces the earlier.
            if (region)
                regions[keyframe.time] = region;
            continue;
        }
        // The element states one type for the whole list, so a keyframe whose value has another
        // type is left out.
        if (keyframe.value.type != type)
            continue;
        appendKeyframe(list, keyframe);
    }
    writer.writeStartElement(CVxLatin1String("paramKeyframe"));
    writeAttribute(writer, "type", fxTypeName(type));
    writeAttribute(writer, "key", QLatin1String(name));
    if (type == VxParamTypeString)
        writeAttribute(writer, "encoding", QStringLiteral("percent"));
    if (!list.isEmpty())
        writeAttribute(writer, "list", list);
    if (!regions.empty())
        writeRegionKeyframes(writer, regions);
    writer.writeEndElement();
}

void writeFxParams(CVxXmlStreamWriter& writer, CVxAppFxInstance* instance, bool skipDeclaredParams, bool keyframesOnly)
{
    if (!instance)
        return;
    // With the declared parameters skipped, the loop below does nothing, and a mask with shapes is
    // then needed for the element to be written at all.
    const std::vector<SVxAppFxParamInfo> params
        = skipDeclaredParams ? std::vector<SVxAppFxParamInfo>() : declaredParams(*instance);
    CVxRefPtr<CVxMaskGeneratorRegionInfo> mask;
    instance->getRegionData(&mask);
    // A mask effect names the parameter its mask came from; any other effect's is its "Region Data".
    const char* maskKey = "Region Data";
    if (params.empty() && !hasShapes(mask.get()))
        return;
    writer.writeStartElement(CVxLatin1String("fxParams"));
    const bool ownMask = hasOwnMask(*instance);
    for (const SVxAppFxParamInfo& param : params) {
        // An animated parameter goes out as keyframes alone; its plain value is not written beside
        // them.
        if (instance->hasKeyframes(CVxByteArray(param.name))) {
            writeParamKeyframes(writer, *instance, param.name);
            continue;
        }
        if (keyframesOnly)
            continue;
        if (param.definition.type != VxParamTypeObject) {
            writePlainValue(writer, *instance, param);
            continue;
        }
        // "Region Data" was already fetched by getRegionData above, so only a mask effect's other
        // object parameters are looked at here.
        if (!ownMask || qstrcmp(param.name, "Region Data") == 0)
            continue;
        CVxRefPtr<CVxFxArbitraryData> value;
        instance->getArbDataParam(param.name, &value);
        // If several parameters hold a region, the last in name order wins. The local reference
        // ends with this pass of the loop, so mask takes its own; maskKey only borrows the name,
        // which must stay alive until the key is written.
        if (auto* region = dynamic_cast<CVxMaskGeneratorRegionInfo*>(value.get())) {
            mask = VxShareRef(region);
            maskKey = param.name;
        }
    }
    // This path has to close fxParams itself, since it leaves before the static mask and the
    // variable map.
    if (keyframesOnly) {
        writer.writeEndElement();
        return;
    }
    if (hasShapes(mask.get())) {
        writer.writeStartElement(CVxLatin1String("fxParam"));
        writeAttribute(writer, "type", QStringLiteral("mask"));
        if (ownMask)
            writeAttribute(writer, "key", QLatin1String(maskKey));
        writeMaskShapes(writer, *mask);
        writer.writeEndElement();
    }
    writeExprVarMap(writer, *instance);
    writer.writeEndElement();
}
