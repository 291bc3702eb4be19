#include "VxWriteTemplatePositioner.h"

#include "CVxAppFxInstance.h"
#include "CVxFileInfo.h"
#include "CVxLatin1String.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxXmlStreamWriter.h"
#include "VxTemplateWriting_p.h"
#include "VxWriteTemplateFxParams.h"

namespace {

const char* const kPackageParams[][2] = { { "packageId", "Package Id" }, { "postPackageId", "Post Package Id" },
    { "package2Id", "Package2 Id" }, { "postPackage2Id", "Post Package2 Id" } };
const char* const kEffectPoints[][2] = { { "packageEffectIn", "Package Effect In" },
    { "packageEffectOut", "Package Effect Out" }, { "package2EffectIn", "Package2 Effect In" },
    { "package2EffectOut", "Package2 Effect Out" } };
const char* const kPlacement[][2] = { { "scaleX", "Scale X" }, { "scaleY", "Scale Y" }, { "tx", "Trans X" },
    { "ty", "Trans Y" }, { "rotation", "Rotation" }, { "opacity", "Opacity" }, { "anchorX", "Anchor X" },
    { "anchorY", "Anchor Y" } };

std::uint32_t menuIndex(const CVxAppFxInstance& instance, const char* name)
{
    SVxFxParamVal value;
    return instance.getParamValue(name, &value) ? value.value.menuValue : 0;
}

bool isAdvanced(const CVxAppFxInstance& instance)
{
    for (const auto& param : kPackageParams) {
        if (!instance.getStringParam(param[1]).isEmpty())
            return true;
    }
    CVxRefPtr<CVxFxArbitraryData> mask;
    instance.getArbDataParam("Mask Region Info", &mask);
    return bool(mask);
}

void writeFloat(CVxXmlStreamWriter& writer, const CVxAppFxInstance& instance, const char* attribute, const char* name)
{
    writer.writeAttribute(CVxLatin1String(attribute), VxTemplateReal(instance.getFloatParam(name)));
}

void writeBackground(CVxXmlStreamWriter& writer, const CVxAppFxInstance& instance)
{
    switch (menuIndex(instance, "Background Mode")) {
    case 0: {
        writer.writeAttribute(CVxLatin1String("bgMode"), CVxString("color"));
        float rgba[4] = {};
        instance.getColorParam("Background Color", rgba);
        writer.writeAttribute(CVxLatin1String("bgColor"), VxTemplateFour(rgba));
        break;
    }
    case 1:
        writer.writeAttribute(CVxLatin1String("bgMode"), CVxString("blur"));
        writeFloat(writer, instance, "bgBlurRadius", "Background Blur Radius");
        break;
    case 2: {
        writer.writeAttribute(CVxLatin1String("bgMode"), CVxString("image"));
        const CVxString image = instance.getStringParam("Background Image");
        if (!image.isEmpty()) {
            writer.writeAttribute(CVxLatin1String("bgImageName"), CVxFileInfo(image).fileName());
            writeFloat(writer, instance, "bgImagePan", "Background Image Pan");
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

void VxWriteTemplatePositioner(CVxXmlStreamWriter& writer, CVxProjVideoClip& clip)
{
    if (!clip.isPropertyVideoFxEnabled())
        return;
    CVxProjVideoFx* fx = clip.getPropertyVideoFx();
    CVxAppFxInstance* instance = fx ? fx->effectInstance() : nullptr;
    if (!instance)
        return;
    const bool advanced = isAdvanced(*instance);
    writer.writeStartElement(CVxLatin1String("positioner"));
    writer.writeAttribute(CVxLatin1String("defType"), CVxString(advanced ? "advanced" : "basic"));
    for (const auto& param : kPackageParams) {
        const CVxString id = instance->getStringParam(param[1]);
        if (!id.isEmpty())
            writer.writeAttribute(CVxLatin1String(param[0]), id);
    }
    if (advanced) {
        for (const auto& point : kEffectPoints)
            writeFloat(writer, *instance, point[0], point[1]);
    }
    if (menuIndex(*instance, "Fill Mode") == 0) {
        writeFloat(writer, *instance, "pan", "Pan Value");
        writeFloat(writer, *instance, "scan", "Scan Value");
    }
    for (const auto& placement : kPlacement)
        writeFloat(writer, *instance, placement[0], placement[1]);
    writeBackground(writer, *instance);
    VxWriteTemplateFxParams(writer, instance, false, !advanced);
    writer.writeEndElement();
}
