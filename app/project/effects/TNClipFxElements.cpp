// The effect lists of a clip: "videoFxs" and "rawVideoFxs" of a video clip, "audioFxs" and
// "volumeFx" of any clip.
#include "TNEffectElements.h"

#include "CTNAudioClipFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxMessageLogger.h"
#include "CVxProjAudioFx.h"
#include "CVxProjClip.h"
#include "CVxProjVideoFx.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNAttachmentsElement_p.h"
#include "TNEffectSettings_p.h"
#include "TNFxParamsElement.h"
#include "TNReadChanges_p.h"
#include "TNXmlText_p.h"

#include <QSize>

namespace {

constexpr int kPackagedClipFx = 1;

QString fxName(const CVxProjAppFx& fx)
{
    return QString::fromUtf8(fx.getFxName().toQByteArray());
}

// rawSize, when valid, is the size of the picture a raw effect draws on.
void writeVideoFx(
    CVxXmlStreamWriter& writer, const CTNVideoClipFilter& wrapper, CVxProjVideoFx& fx, bool raw, const QSize& rawSize)
{
    const bool packaged = wrapper.getFxType() == kPackagedClipFx;
    writer.writeStartElement(CVxLatin1String("videoFx"));
    if (rawSize.isValid()) {
        writeAttribute(writer, "rawImgWidth", QString::number(rawSize.width()));
        writeAttribute(writer, "rawImgHeight", QString::number(rawSize.height()));
    }
    writeEffectIdentity(writer, "type", wrapper.getFxType(), packaged ? wrapper.getPackageId() : fxName(fx));
    writeEffectSettings(writer, fx.effectInstance());
    if (raw && wrapper.getMaskInfo().set)
        writeMaskData(writer, wrapper.getMaskInfo());
    // A packaged effect's parameters come with its package.
    writeFxParams(writer, fx.effectInstance(), packaged && !raw, false);
    writeAttachments(writer, &fx);
    writer.writeEndElement();
}

void writeVideoFxList(CVxXmlStreamWriter& writer, const CTNVideoClip& clip, bool raw)
{
    const int count = raw ? clip.getRawFxCount() : clip.getFxCount();
    if (count == 0)
        return;
    writer.writeStartElement(CVxLatin1String(raw ? "rawVideoFxs" : "videoFxs"));
    const QSize rawSize = raw ? clip.getPictureSize() : QSize();
    for (int index = 0; index < count; ++index) {
        const CTNVideoClipFilter* wrapper = raw ? clip.getRawFxByIndex(index) : clip.getFxByIndex(index);
        CVxProjVideoFx* fx = wrapper ? wrapper->getVxsFx() : nullptr;
        if (!fx) {
            CVxMessageLogger().error(
                raw ? "video clip raw fx is null, index: %d" : "video clip fx is null, index: %d", index);
            continue;
        }
        writeVideoFx(writer, *wrapper, *fx, raw, rawSize);
    }
    writer.writeEndElement();
}

// The children of an effect element, up to its end element.
void readFxChildren(CVxXmlStreamReader& reader, CTNFilter& wrapper, CVxProjObject* sdkFx, CTNVideoClipFilter* masked)
{
    while (reader.readNextStartElement()) {
        const QStringView name = textView(reader.name());
        if (name == QLatin1String("fxParams"))
            readFxParams(reader, &wrapper);
        else if (name == QLatin1String("attachments"))
            readAttachments(reader, sdkFx);
        else if (name == QLatin1String("maskData") && masked)
            readMaskData(reader, masked);
        else
            reader.skipCurrentElement();
    }
}

// The document keeps a mask's shape without its feather, which the effect's "Feather Width" holds:
// the mask's editors show the shape's.
void restoreMaskFeather(CTNVideoClipFilter& wrapper)
{
    STNMaskInfo info = wrapper.getMaskInfo();
    if (!info.set || !wrapper.getInstance())
        return;
    info.setFeather(float(wrapper.getFloatVal("Feather Width")));
    wrapper.setMaskInfo(info);
}

// Reads the list's elements named element, each applied to what make gives for it (null passes
// it over); make is told the element's position among those handled.
template <typename Make, typename Apply>
void readFxList(CVxXmlStreamReader& reader, const char* element, const Make& make, const Apply& apply)
{
    int position = 0;
    while (reader.readNextStartElement()) {
        auto* wrapper = isElement(reader, element) ? make(reader.attributes(), position++) : nullptr;
        if (!wrapper) {
            leaveOutElement(reader, "effects");
            continue;
        }
        applyEffectSettings(reader.attributes(), *wrapper);
        apply(*wrapper);
    }
}

} // namespace

void writeVideoFxs(CVxXmlStreamWriter& writer, const CTNVideoClip& clip)
{
    writeVideoFxList(writer, clip, false);
    writeVideoFxList(writer, clip, true);
}

void readVideoFxs(CVxXmlStreamReader& reader, CTNVideoClip& clip, bool raw, bool rebind)
{
    const bool hasSdkClip = clip.getVxsProjClip() != nullptr;
    const auto make = [&](const CVxXmlStreamAttributes& attributes, int position) -> CTNVideoClipFilter* {
        const QString name = attributeText(attributes, "defName").toString();
        // A clip whose wrappers are made again gets one for each effect it holds.
        if (rebind)
            return hasSdkClip ? clip.wrapFx(name, position, raw) : nullptr;
        // Without a type the effect is a built-in one; packaged raw effects cannot be made again yet.
        const QStringView type = attributeText(attributes, "type");
        if (!type.isEmpty() && !isBuiltinType(type))
            return !raw && type == QLatin1String("package") ? clip.appendPackagedFx(name) : nullptr;
        return raw ? clip.appendRawBuiltinFx(name) : clip.appendBuiltinFx(name);
    };
    readFxList(reader, "videoFx", make, [&reader](CTNVideoClipFilter& wrapper) {
        readFxChildren(reader, wrapper, wrapper.getVxsFx(), &wrapper);
        restoreMaskFeather(wrapper);
    });
}

void writeAudioFxs(CVxXmlStreamWriter& writer, const CTNClip& clip)
{
    const int count = clip.getAudioFxCount();
    if (count == 0)
        return;
    writer.writeStartElement(CVxLatin1String("audioFxs"));
    for (int index = 0; index < count; ++index) {
        const CTNAudioClipFilter* wrapper = clip.getAudioFxByIndex(index);
        CVxProjAudioFx* fx = wrapper ? wrapper->getVxsFx() : nullptr;
        if (!fx) {
            CVxMessageLogger().error("audio clip fx is null, index: %d", index);
            continue;
        }
        writer.writeStartElement(CVxLatin1String("audioFx"));
        writeAttribute(writer, "type", QStringLiteral("builtin"));
        writeAttribute(writer, "defName", fxName(*fx));
        writeFxParams(writer, fx->effectInstance(), false, false);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void readAudioFxs(CVxXmlStreamReader& reader, CTNClip& clip, bool rebind)
{
    const bool hasSdkClip = clip.getVxsProjClip() != nullptr;
    const auto make = [&](const CVxXmlStreamAttributes& attributes, int position) -> CTNAudioClipFilter* {
        const QString name = attributeText(attributes, "defName").toString();
        if (rebind)
            return hasSdkClip ? clip.wrapAudioFx(name, position) : nullptr;
        return clip.appendAudioFx(name);
    };
    readFxList(reader, "audioFx", make,
        [&reader](CTNAudioClipFilter& wrapper) { readFxChildren(reader, wrapper, wrapper.getVxsFx(), nullptr); });
}

void writeVolumeFx(CVxXmlStreamWriter& writer, CTNClip& clip)
{
    // Writing makes no effect the clip does not hold.
    const CVxProjClip* sdkClip = clip.getVxsProjClip();
    if (!sdkClip || !sdkClip->findAudioVolumeFx())
        return;
    const QSharedPointer<CTNAudioClipFilter> volume = clip.getAudioVolumeFx();
    if (!volume || !volume->getInstance())
        return;
    writer.writeStartElement(CVxLatin1String("volumeFx"));
    writeFxParams(writer, volume->getInstance(), false, false);
    writer.writeEndElement();
}

void readVolumeFx(CVxXmlStreamReader& reader, CTNAudioClipFilter* volumeFilter)
{
    if (volumeFilter)
        resetEveryParam(*volumeFilter);
    while (reader.readNextStartElement()) {
        if (isElement(reader, "fxParams") && volumeFilter)
            readFxParams(reader, volumeFilter);
        else
            reader.skipCurrentElement();
    }
}
