/*
 * Writes the parameters of one effect instance as an "fxParams" element. Definitions from the
 * effect's descriptor are put in a fixed order, and each parameter then goes out either as
 * keyframes or as a plain value. Mask regions, particle emitter paths and expression variables
 * follow, since they are not ordinary values. A region may come from the instance or from a mask
 * effect's own parameter, so it is held aside during the loop and written after it. The keyframe
 * writer can also be called alone for a single parameter.
 */
#include "VxWriteTemplateFxParams.h"

#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxFileInfo.h"
#include "CVxLatin1String.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxXmlStreamWriter.h"
#include "VxTemplateWriting_p.h"
#include "IVxEffectContext.h"
#include "IVxParticleSystemEffectContext.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

using Regions = CVxRefPtr<CVxMaskGeneratorRegionInfo>;

// Commas stand between values only: three values give two commas, and a count of 0 gives an empty
// text.
CVxString joined(const float* values, int count)
{
    CVxString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += CVxChar(',');
        text += VxTemplateReal(values[i]);
    }
    return text;
}

// These effects carry their region in a parameter of their own, which both writers then prefer to
// the instance's region. Without a descriptor the name is empty and the answer is no.
bool isMaskEffect(const CVxAppFxInstance& instance)
{
    const CVxByteArray name = instance.descriptor() ? instance.descriptor()->getName() : CVxByteArray();
    return name == "Shape Mask" || name == "Mask Generator" || name == "Positioner";
}

// The values of these parameters are cut down to the bare file name when written.
bool isFilePathParam(const CVxByteArray& name)
{
    return name == "Alpha File" || name == "Data File Path" || name == "Pattern Path" || name == "Tex File Path";
}

// The values of these parameters are written empty, so no local folder gets into the template.
bool isResourceDirParam(const CVxByteArray& name)
{
    return name == "Resource Dir" || name == "resourceDirPath";
}

// The added reference belongs to the returned pointer, separate from the one the argument holds;
// without it the same reference would be released twice. A null object, or one of another class,
// gives a null result.
Regions regionOf(const CVxRefPtr<CVxRefCountedObjBase>& object)
{
    auto* region = dynamic_cast<CVxMaskGeneratorRegionInfo*>(object.get());
    if (region)
        region->addRef();
    return Regions(region);
}

// The geometry depends on the type, while the anchor, offset, rotation and scale are written for
// every shape. A type outside 0 to 3 gets no "type" attribute and no geometry.
void writeMaskShape(CVxXmlStreamWriter& writer, const SVxMaskRegion& region)
{
    writer.writeStartElement(CVxLatin1String("maskShape"));
    static const char* const kTypes[] = { "polygon", "cubicCurve", "ellipse", "mirror" };
    if (region.regionType >= 0 && region.regionType <= 3)
        writer.writeAttribute(CVxLatin1String("type"), CVxString(kTypes[region.regionType]));
    if (region.regionType == VxMaskRegionPolygon || region.regionType == VxMaskRegionCubicCurve) {
        // The points are a flat run of floats, so the count passed is of numbers, not of vertices.
        writer.writeAttribute(
            CVxLatin1String("vertices"), joined(region.points.data(), int(region.points.size())));
    } else if (region.regionType == VxMaskRegionEllipse) {
        writer.writeAttribute(CVxLatin1String("centerX"), VxTemplateReal(region.ellipse.centerX));
        writer.writeAttribute(CVxLatin1String("centerY"), VxTemplateReal(region.ellipse.centerY));
        writer.writeAttribute(CVxLatin1String("a"), VxTemplateReal(region.ellipse.a));
        writer.writeAttribute(CVxLatin1String("b"), VxTemplateReal(region.ellipse.b));
        writer.writeAttribute(CVxLatin1String("angle"), VxTemplateReal(region.ellipse.theta));
    } else if (region.regionType == VxMaskRegionMirror) {
        writer.writeAttribute(CVxLatin1String("centerX"), VxTemplateReal(region.mirror.centerX));
        writer.writeAttribute(CVxLatin1String("centerY"), VxTemplateReal(region.mirror.centerY));
        writer.writeAttribute(CVxLatin1String("distance"), VxTemplateReal(region.mirror.distance));
        writer.writeAttribute(CVxLatin1String("angle"), VxTemplateReal(region.mirror.theta));
    }
    writer.writeAttribute(CVxLatin1String("anchorX"), VxTemplateReal(region.anchorX));
    writer.writeAttribute(CVxLatin1String("anchorY"), VxTemplateReal(region.anchorY));
    writer.writeAttribute(CVxLatin1String("tx"), VxTemplateReal(region.tx));
    writer.writeAttribute(CVxLatin1String("ty"), VxTemplateReal(region.ty));
    writer.writeAttribute(CVxLatin1String("rotation"), VxTemplateReal(region.rotation));
    writer.writeAttribute(CVxLatin1String("scaleX"), VxTemplateReal(region.scaleX));
    writer.writeAttribute(CVxLatin1String("scaleY"), VxTemplateReal(region.scaleY));
    writer.writeEndElement();
}

// The form shared by all plain values: the type tells a reader how to parse the text in "value".
void writeValue(CVxXmlStreamWriter& writer, const char* type, const CVxByteArray& name, const CVxString& value)
{
    writer.writeStartElement(CVxLatin1String("fxParam"));
    writer.writeAttribute(CVxLatin1String("type"), CVxString(type));
    writer.writeAttribute(CVxLatin1String("key"), CVxString::fromUtf8(name));
    writer.writeAttribute(CVxLatin1String("value"), value);
    writer.writeEndElement();
}

// The plain value of a parameter without keyframes, when it is written; the region of a mask
// effect's structured parameter replaces the region data.
void writePlainValue(CVxXmlStreamWriter& writer, const CVxAppFxInstance& instance, const CVxByteArray& name,
    const SVxEffectParamDef& definition, Regions& region)
{
    // A parameter whose value cannot be read is left out without notice.
    SVxFxParamVal value;
    if (!instance.getParamValue(name, &value))
        return;
    switch (definition.type) {
    case VxParamTypeInt:
        // Numbers, booleans, menus and colors are written only when they differ from the declared
        // default, so a missing entry means the default. With default 10, a value of 10 writes
        // nothing and 12 writes "12".
        if (value.value.intValue != definition.intDefault)
            writeValue(writer, "int", name, CVxString::number(value.value.intValue));
        break;
    case VxParamTypeFloat:
        if (value.value.floatValue != definition.floatDefault)
            writeValue(writer, "float", name, VxTemplateReal(value.value.floatValue));
        break;
    case VxParamTypeBoolean:
        // Both sides are reduced to true or false first, so 1 and 2 count as equal. Only the low
        // byte of the default is used: 0x100 counts as false.
        if ((value.value.booleanValue != 0) != ((definition.booleanDefault & 0xFF) != 0))
            writeValue(writer, "bool", name, VxTemplateBoolean(value.value.booleanValue != 0));
        break;
    case VxParamTypeMenu:
        if (value.value.menuValue != definition.menuDefault)
            writeValue(writer, "menu", name, CVxString::number(value.value.menuValue));
        break;
    case VxParamTypeColor:
        // One differing component is enough to write all four.
        if (!std::equal(value.value.vector, value.value.vector + 4, definition.vectorDefault))
            writeValue(writer, "color", name, joined(value.value.vector, 4));
        break;
    case VxParamTypeString:
        // Strings are written even when they equal their default. A resource folder becomes empty,
        // and a file path keeps its last part: "/a/b/mask.png" becomes "mask.png".
        if (isResourceDirParam(name))
            writeValue(writer, "string", name, CVxString());
        else if (isFilePathParam(name))
            writeValue(writer, "string", name, CVxFileInfo(value.stringValue).fileName());
        else
            writeValue(writer, "string", name, value.stringValue);
        break;
    case VxParamTypeObject:
        // Nothing is written here: the region goes back to the caller, which writes it after the
        // loop. If several such parameters exist, the last one in order wins.
        if (isMaskEffect(instance) && value.objectValue)
            region = regionOf(value.objectValue);
        break;
    default:
        break;
    }
}

// Every declared parameter (kept in all) in the order of the built-in ids, so that the same
// instance always writes the same text. The order is of pointers: the records are large to move.
std::vector<const SVxAppFxParamInfo*> definitionsOf(
    const CVxAppFxInstance& instance, bool packaged, std::vector<SVxAppFxParamInfo>& all)
{
    // Without a descriptor nothing is declared; the caller can still write a region or emitter
    // paths.
    const CVxAppFxDesc* descriptor = instance.descriptor();
    if (!descriptor)
        return {};
    // A packaged effect contributes at most one parameter, its intensity, and only when that has
    // keyframes; its other parameters are not written. Other effects contribute everything the
    // descriptor declares.
    if (packaged) {
        SVxAppFxParamInfo intensity;
        if (instance.hasKeyframes("Filter Intensity") && descriptor->getParamDef("Filter Intensity", &intensity))
            all.push_back(intensity);
    } else {
        descriptor->getAllParamsDef(&all);
    }
    // The pointers lead into all, so it must be complete before this loop, and the caller must
    // neither grow nor destroy it while using the result.
    std::vector<const SVxAppFxParamInfo*> ordered;
    ordered.reserve(all.size());
    for (const SVxAppFxParamInfo& info : all)
        ordered.push_back(&info);
    // Equal ids are settled by name, as the sort does not keep the original order of equals. Ids
    // and names (3, b), (1, z), (3, a) come out as z, a, b.
    std::sort(ordered.begin(), ordered.end(), [](const SVxAppFxParamInfo* a, const SVxAppFxParamInfo* b) {
        return a->definition.id != b->definition.id ? a->definition.id < b->definition.id
                                                    : std::strcmp(a->name, b->name) < 0;
    });
    return ordered;
}

// Empty for an effect without an object and for one that is not a particle system, so it can be
// called on any instance.
IVxParticleSystemEffectContext::EmitterPositionKeys emitterPathsOf(CVxAppFxInstance& instance)
{
    CVxComPtr<IVxEffectContext> effect;
    instance.getEffectObject(&effect, true);
    IVxParticleSystemEffectContext* particles = nullptr;
    // A negative result is failure by COM convention; the pointer is tested as well before it is
    // used.
    if (!effect
        || effect->QueryInterface(IID_IVxParticleSystemEffectContext, reinterpret_cast<void**>(&particles)) < 0
        || !particles)
        return {};
    // Takes over the reference that QueryInterface added and releases it on every way out.
    const CVxComPtr<IVxParticleSystemEffectContext> held(particles);
    IVxParticleSystemEffectContext::EmitterPositionKeys keys;
    particles->GetEmitterPositionKeys(&keys);
    return keys;
}

// Each emitter's points become one flat list of time, x and y: (1, 2) at time 0 and (3, 4) at time
// 5 give the numbers 0, 1, 2, 5, 3, 4.
void writeEmitterPaths(CVxXmlStreamWriter& writer, const IVxParticleSystemEffectContext::EmitterPositionKeys& paths)
{
    writer.writeStartElement(CVxLatin1String("fxParam"));
    writer.writeAttribute(CVxLatin1String("type"), CVxString("particleEmitterPath"));
    for (const auto& [emitter, points] : paths) {
        CVxString text;
        for (const auto& [time, point] : points) {
            // An empty text marks the first point, which gets no comma before it.
            if (!text.isEmpty())
                text += CVxChar(',');
            text += VxTemplateReal(time) + CVxChar(',') + VxTemplateReal(point[0]) + CVxChar(',') + VxTemplateReal(point[1]);
        }
        writer.writeStartElement(CVxLatin1String("path"));
        writer.writeAttribute(CVxLatin1String("emitterName"), emitter);
        writer.writeAttribute(CVxLatin1String("path"), text);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

} // namespace

// With basic set, only keyframed parameters are written; plain values, masks, emitter paths and
// expression variables are left out.
void VxWriteTemplateFxParams(CVxXmlStreamWriter& writer, CVxAppFxInstance* instance, bool packaged, bool basic)
{
    if (!instance)
        return;
    std::vector<SVxAppFxParamInfo> all;
    // The definitions point into all, so the two must live equally long.
    const std::vector<const SVxAppFxParamInfo*> definitions = definitionsOf(*instance, packaged, all);
    // Starts as the instance's own region; writePlainValue may put a mask effect's region in its
    // place during the loop.
    Regions region;
    instance->getRegionData(&region);
    const IVxParticleSystemEffectContext::EmitterPositionKeys emitters = emitterPathsOf(*instance);
    // One declared parameter is enough to go on, so "fxParams" can come out empty when every value
    // is at its default.
    if (definitions.empty() && emitters.empty() && (!region || region->isEmpty()))
        return;
    writer.writeStartElement(CVxLatin1String("fxParams"));
    for (const SVxAppFxParamInfo* info : definitions) {
        // The descriptor's own text, which outlives the loop: no copy for the lookups.
        const CVxByteArray name = CVxByteArray::fromRawData(info->name, int(std::strlen(info->name)));
        // Keyframes win over the plain value; a parameter never writes both.
        if (instance->hasKeyframes(name))
            VxWriteTemplateParamKeyframes(writer, instance, name);
        else if (!basic)
            writePlainValue(writer, *instance, name, info->definition, region);
    }
    if (!basic) {
        // Has to come after the loop, when the region is final, and tests it again because it may
        // have been replaced by a null or empty one.
        if (region && !region->isEmpty()) {
            writer.writeStartElement(CVxLatin1String("fxParam"));
            writer.writeAttribute(CVxLatin1String("type"), CVxString("mask"));
            for (const SVxMaskRegion& shape : region->regions())
                writeMaskShape(writer, shape);
            writer.writeEndElement();
        }
        if (!emitters.empty())
            writeEmitterPaths(writer, emitters);
        // The map is sorted by name, which keeps the output the same from run to run.
        const std::map<CVxByteArray, CVxVariant> variables = instance->exprVars();
        if (!variables.empty()) {
            writer.writeStartElement(CVxLatin1String("exprVarMap"));
            for (const auto& [name, value] : variables) {
                writer.writeStartElement(CVxLatin1String("exprVar"));
                writer.writeAttribute(CVxLatin1String("name"), CVxString::fromUtf8(name));
                writer.writeAttribute(CVxLatin1String("value"), value.toString());
                writer.writeEndElement();
            }
            writer.writeEndElement();
        }
    }
    writer.writeEndElement();
}

// Numeric and boolean keys are gathered in one text attribute, regions in child elements. Both are
// collected before anything is written, since the "type" attribute is known only after the keys
// have been seen.
void VxWriteTemplateParamKeyframes(CVxXmlStreamWriter& writer, CVxAppFxInstance* instance, const CVxByteArray& name)
{
    if (!instance)
        return;
    VxFxKeyframeMap keyframes;
    instance->getParamKeyframes(name, &keyframes);
    if (keyframes.empty())
        return;
    // Decides where the region of a key comes from: the key's own value for a mask effect,
    // otherwise the instance at that time.
    const bool maskEffect = isMaskEffect(*instance);
    CVxString type;
    CVxString list;
    std::map<std::int64_t, Regions> masks;
    for (const auto& [time, value] : keyframes) {
        // Zero control points are written for a key that has none to report.
        double backward[2] = {};
        double forward[2] = {};
        instance->getKeyFrameControlPoint(name, time, backward, forward);
        // Backward pair first, then forward; the first number of each pair has two decimals, so
        // -333.333 becomes "-333.33".
        const CVxString points = CVxString::number(backward[0], 'f', 2) + CVxChar(',') + VxTemplateReal(backward[1])
            + CVxChar(',') + CVxString::number(forward[0], 'f', 2) + CVxChar(',') + VxTemplateReal(forward[1]);
        const CVxString at = CVxChar('(') + CVxString::number(static_cast<long long>(time)) + CVxChar(',');
        // An int key of value 5 at time 1000 becomes "(1000,5,", the four control numbers and
        // ")--". The closing "--" follows every entry, the last included. Types without a case add
        // nothing to the list.
        switch (value.type) {
        case VxParamTypeInt:
            type = CVxString("int");
            list += at + CVxString::number(value.value.intValue) + CVxChar(',') + points + CVxString(")--");
            break;
        case VxParamTypeFloat:
            type = CVxString("float");
            list += at + VxTemplateReal(value.value.floatValue) + CVxChar(',') + points + CVxString(")--");
            break;
        case VxParamTypeBoolean:
            type = CVxString("bool");
            // Boolean keys carry no control points, so their entries have two fields where numeric
            // ones have six.
            list += at + VxTemplateBoolean(value.value.booleanValue != 0) + CVxString(")--");
            break;
        case VxParamTypeObject:
            if (maskEffect) {
                if (value.objectValue) {
                    type = CVxString("mask");
                    // The result may be null when the object is not a region; the output loop
                    // passes over such entries.
                    masks[time] = regionOf(value.objectValue);
                }
            } else {
                type = CVxString("mask");
                Regions region;
                // Asked for at exactly the key's time, and stored only when the instance returns a
                // region.
                instance->getRegionDataAtTime(&region, time);
                if (region)
                    masks[time] = region;
            }
            break;
        default:
            break;
        }
    }
    // The attributes come first; the mask list below is a child element and would close the start
    // tag.
    writer.writeStartElement(CVxLatin1String("paramKeyframe"));
    writer.writeAttribute(CVxLatin1String("type"), type);
    writer.writeAttribute(CVxLatin1String("key"), CVxString::fromUtf8(name));
    if (!list.isEmpty())
        writer.writeAttribute(CVxLatin1String("list"), list);
    // The map yields the masks in order of time. It is tested for entries, not for usable regions,
    // so the list element may stay empty.
    if (!masks.empty()) {
        writer.writeStartElement(CVxLatin1String("maskShapeList"));
        for (const auto& [time, region] : masks) {
            // A key without shapes writes no "oneMask", so its time does not appear in the list.
            if (!region || region->isEmpty())
                continue;
            writer.writeStartElement(CVxLatin1String("oneMask"));
            writer.writeAttribute(CVxLatin1String("keyTime"), CVxString::number(static_cast<long long>(time)));
            for (const SVxMaskRegion& shape : region->regions())
                writeMaskShape(writer, shape);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}
