// The positioner of a video clip: its transform, background and animation packages.
#include "TNPositionerElement_p.h"

#include "CTNEngineManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxProjVideoClip.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNAttachmentsElement_p.h"
#include "TNElementValues_p.h"
#include "TNFxParamsElement.h"
#include "TNSingleName.h"
#include "TNXmlText_p.h"

#include <QFileInfo>
#include <QStringList>

#include <array>

namespace {

// The "Fill Mode" value at which pan and scan are written; at any other value both attributes are
// left out.
constexpr int kPanAndScan = 0;

// Attribute and parameter, in the order written.
struct SNamedParam {
    const char* attribute;
    const char* param;
};
// The order matters to readPositioner: entries come in pairs, and the pair starting at index 0 or
// 2 belongs with the two times at the same indices of kPackageTimes.
const std::array<SNamedParam, 4> kPackageIds { { { "packageId", "Package Id" }, { "postPackageId", "Post Package Id" },
    { "package2Id", "Package2 Id" }, { "postPackage2Id", "Post Package2 Id" } } };
const std::array<SNamedParam, 4> kPackageTimes { { { "packageEffectIn", "Package Effect In" },
    { "packageEffectOut", "Package Effect Out" }, { "package2EffectIn", "Package2 Effect In" },
    { "package2EffectOut", "Package2 Effect Out" } } };
const std::array<SNamedParam, 2> kPanScan { { { "pan", "Pan Value" }, { "scan", "Scan Value" } } };
// readPositioner picks entries by position: 0 to 4 first, then 6 and 7 for the anchor, then 5 for
// the opacity. Moving or inserting an entry means changing those numbers too.
const std::array<SNamedParam, 8> kPlacement { { { "scaleX", "Scale X" }, { "scaleY", "Scale Y" }, { "tx", "Trans X" },
    { "ty", "Trans Y" }, { "rotation", "Rotation" }, { "opacity", "Opacity" }, { "anchorX", "Anchor X" },
    { "anchorY", "Anchor Y" } } };
// The index is the value of "Background Mode": 0 is color, 1 is blur, 2 is image. Both writing and
// reading go by it.
const std::array<const char*, 3> kBackgroundModes { "color", "blur", "image" };

QString stringParam(const CVxAppFxInstance& instance, const char* name)
{
    return instance.getStringParam(name).toQString();
}

void writeFloats(CVxXmlStreamWriter& writer, const CVxAppFxInstance& instance, const SNamedParam* params, int count)
{
    for (int index = 0; index < count; ++index)
        writeAttribute(writer, params[index].attribute, numberText(instance.getFloatParam(params[index].param)));
}

// Joins the four channels in the order getColorParam fills them. readBackground takes a colour
// back only when it splits into exactly four parts.
QString colourText(const CVxAppFxInstance& instance, const char* name)
{
    float rgba[4] = { 0, 0, 0, 0 };
    instance.getColorParam(name, rgba);
    QStringList parts;
    for (const float channel : rgba)
        parts.append(numberText(channel));
    return parts.join(QLatin1Char(','));
}

void writeBackground(CVxXmlStreamWriter& writer, const CVxAppFxInstance& instance)
{
    const int mode = instance.getIntParam("Background Mode");
    // A mode outside 0 to 2 has no name in the table, so the element gets no background attribute
    // at all.
    if (mode < 0 || mode >= int(kBackgroundModes.size()))
        return;
    writeAttribute(writer, "bgMode", QLatin1String(kBackgroundModes[std::size_t(mode)]));
    if (mode == 0) {
        writeAttribute(writer, "bgColor", colourText(instance, "Background Color"));
    } else if (mode == 1) {
        // Only the values of the current mode are written; in image mode with an empty picture,
        // bgMode stands alone.
        writeAttribute(writer, "bgBlurRadius", numberText(instance.getFloatParam("Background Blur Radius")));
    } else if (const QString picture = stringParam(instance, "Background Image"); !picture.isEmpty()) {
        // The folder is dropped, so "/a/b/sky.png" is written as "sky.png"; backgroundPicture
        // looks for the file again on reading.
        writeAttribute(writer, "bgImageName", QFileInfo(picture).fileName());
        writeAttribute(writer, "bgImagePan", numberText(instance.getFloatParam("Background Image Pan")));
    }
}

// The picture a stored name stands for; empty when it is found nowhere or is no single name.
QString backgroundPicture(const QString& name)
{
    // The name is joined to a folder path below, so one with more than a single name in it is
    // turned away before any lookup.
    if (!isSingleName(name))
        return QString();
    const QString path = CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/clipbackground/") + name;
    if (QFileInfo(path).isFile())
        return path;
    // The map is asked with the full path built above, not with the bare name.
    return CTNEngineManager::instance()->getBackgroundImageFile(path);
}

// Takes a pointer and a count so that a part of a table can be read, as readPositioner does with
// kPlacement.
void readFloats(const CVxXmlStreamAttributes& attributes, CTNFilter& fx, const SNamedParam* params, int count)
{
    for (int index = 0; index < count; ++index) {
        const char* const attribute = params[index].attribute;
        // An absent attribute leaves the parameter as it was instead of setting it to 0.
        if (attributes.hasAttribute(CVxLatin1String(attribute)))
            fx.setFloatVal(params[index].param, numberAttribute(attributes, attribute));
    }
}

void readBackground(const CVxXmlStreamAttributes& attributes, CTNFilter& fx)
{
    const QStringView mode = attributeText(attributes, "bgMode");
    for (std::size_t index = 0; index < kBackgroundModes.size(); ++index) {
        // A mode that matches no entry sets neither mode nor colour. The attributes after the loop
        // are read whatever the mode is.
        if (mode != QLatin1String(kBackgroundModes[index]))
            continue;
        fx.setMenuVal("Background Mode", int(index));
        const QList<QStringView> channels = attributeText(attributes, "bgColor").split(QLatin1Char(','));
        // The colour counts only in mode 0 and with four parts: "1,0,0" splits into three and is
        // passed over. A part that is no number reads as 0.
        if (index == 0 && channels.size() == 4)
            fx.setColorVal("Background Color",
                { channels[0].toFloat(), channels[1].toFloat(), channels[2].toFloat(), channels[3].toFloat() });
    }
    if (attributes.hasAttribute(CVxLatin1String("bgBlurRadius")))
        fx.setFloatVal("Background Blur Radius", numberAttribute(attributes, "bgBlurRadius"));
    // A picture that is not found still sets the parameter, to an empty text, so the effect does
    // not keep an earlier picture.
    if (attributes.hasAttribute(CVxLatin1String("bgImageName")))
        fx.setStringVal("Background Image", backgroundPicture(attributeText(attributes, "bgImageName").toString()));
    if (attributes.hasAttribute(CVxLatin1String("bgImagePan")))
        fx.setFloatVal("Background Image Pan", numberAttribute(attributes, "bgImagePan"));
}

// A package id names an installed package, never a folder of its own.
void readPackageId(const CVxXmlStreamAttributes& attributes, CTNFilter& fx, const SNamedParam& package)
{
    // A present but empty id is set and so replaces an earlier package; an absent one, or one that
    // is no single name, leaves the parameter alone.
    const QString id = attributeText(attributes, package.attribute).toString();
    if (attributes.hasAttribute(CVxLatin1String(package.attribute)) && (id.isEmpty() || isSingleName(id)))
        fx.setStringVal(package.param, id);
}

} // namespace

void writePositioner(CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip)
{
    const CVxProjVideoFx* fx = clip.isPropertyVideoFxEnabled() ? clip.findPropertyVideoFx() : nullptr;
    CVxAppFxInstance* instance = fx ? fx->effectInstance() : nullptr;
    if (!instance)
        return;
    writer.writeStartElement(CVxLatin1String("positioner"));
    bool advanced = false;
    // One id out of the four is enough for "advanced". The times of both pairs are then written,
    // even for a pair without an id.
    for (const SNamedParam& id : kPackageIds)
        advanced = advanced || !stringParam(*instance, id.param).isEmpty();
    writeAttribute(writer, "type", advanced ? QStringLiteral("advanced") : QStringLiteral("basic"));
    for (const SNamedParam& id : kPackageIds) {
        if (const QString value = stringParam(*instance, id.param); !value.isEmpty())
            writeAttribute(writer, id.attribute, value);
    }
    if (advanced)
        writeFloats(writer, *instance, kPackageTimes.data(), int(kPackageTimes.size()));
    if (instance->getIntParam("Fill Mode") == kPanAndScan)
        writeFloats(writer, *instance, kPanScan.data(), int(kPanScan.size()));
    writeFloats(writer, *instance, kPlacement.data(), int(kPlacement.size()));
    writeBackground(writer, *instance);
    writeFxParams(writer, instance, false, false);
    writeAttachments(writer, fx);
    writer.writeEndElement();
}

void readPositioner(CVxXmlStreamReader& reader, CTNVideoClip& clip)
{
    // Comes before the effect is asked for, so it takes hold even when there is no effect and the
    // element is skipped.
    clip.setDisableAmbiguousCrop(true);
    CTNVideoClipFilter* fx = clip.getPropertyVideoFx();
    if (!fx) {
        reader.skipCurrentElement();
        return;
    }
    // Taken while the reader still stands on the start element; reading the children below moves
    // it on.
    const CVxXmlStreamAttributes attributes = reader.attributes();
    readFloats(attributes, *fx, kPanScan.data(), int(kPanScan.size()));
    // Scale, place and turn; anchor; background; opacity; then each package pair with its times.
    readFloats(attributes, *fx, kPlacement.data(), 5);
    readFloats(attributes, *fx, &kPlacement[6], 2);
    readBackground(attributes, *fx);
    readFloats(attributes, *fx, &kPlacement[5], 1);
    if (attributes.hasAttribute(CVxLatin1String("rawVideoFx")))
        clip.setRawVideoFx(flagAttribute(attributes, "rawVideoFx"));
    // Goes in steps of two: at 0 it reads packageId and postPackageId with packageEffectIn and
    // packageEffectOut, at 2 package2Id and postPackage2Id with package2EffectIn and
    // package2EffectOut.
    for (std::size_t pair = 0; pair < kPackageIds.size(); pair += 2) {
        readPackageId(attributes, *fx, kPackageIds[pair]);
        readPackageId(attributes, *fx, kPackageIds[pair + 1]);
        readFloats(attributes, *fx, &kPackageTimes[pair], 2);
    }
    // Runs to the end of "positioner", passing over unknown children with their content, so the
    // caller can read on from there.
    while (reader.readNextStartElement()) {
        if (isElement(reader, "fxParams"))
            readFxParams(reader, fx);
        else if (isElement(reader, "attachments"))
            readAttachments(reader, fx->getVxsFx());
        else
            reader.skipCurrentElement();
    }
}
