/*
 * Writes the effects of a clip as XML lists and reads them back. Writing walks the SDK clip's
 * effects and uses the wrapper just for the masks of raw effects. Reading goes through the wrapper
 * clip in one of two ways: Rebind pairs the elements by position with effects the clip already
 * holds, otherwise new effects are appended. In the second case the clip's old effects have to be
 * removed first, or the lists would grow. Once a wrapper is found, readEffectBody fills it the
 * same way in both.
 */
#include "TNClipEffectLists_p.h"

#include "CTNAudioClipFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxMessageLogger.h"
#include "CVxProjAudioFx.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "TNAttachmentsElement_p.h"
#include "TNEffectElements_p.h"
#include "TNFxParamsElement.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

void writeVideoFx(QXmlStreamWriter& writer, const CVxProjVideoFx& fx, bool raw, const CTNVideoClipFilter* wrapper)
{
    writer.writeStartElement(QStringLiteral("videoFx"));
    writeEffectIdentity(writer, QStringLiteral("type"), fx.fxKind(), fx, fx.packageId().toQString());
    writeEffectSettings(writer, fx.effectInstance());
    // Mask data needs a raw effect, a wrapper for it and a mask that has been set; if one is
    // missing, no element is written.
    if (raw && wrapper && wrapper->getMaskInfo().set)
        writeMaskData(writer, wrapper->getMaskInfo());
    // A package declares what a packaged effect of the effect list starts from.
    writeFxParams(writer, fx.effectInstance(), !raw && fx.fxKind() == kPackagedEffect, false);
    writeAttachments(writer, &fx);
    writer.writeEndElement();
}

void writeVideoFxList(QXmlStreamWriter& writer, const CVxProjVideoClip& clip, const CTNVideoClip* wrapper, bool raw)
{
    // The count and the getter in the loop must come from the same list, which is why both depend
    // on raw.
    const int count = raw ? clip.getRawFxCount() : clip.getFxCount();
    if (count == 0)
        return;
    writer.writeStartElement(raw ? QStringLiteral("rawVideoFxs") : QStringLiteral("videoFxs"));
    for (int index = 0; index < count; ++index) {
        const CVxProjVideoFx* fx = raw ? clip.getRawVideoFxByIndex(index) : clip.getVideoFxByIndex(index);
        if (!fx) {
            CVxMessageLogger().error() << (raw ? "video clip raw fx is null, index: "
                                               : "video clip fx is null, index: ")
                                       << index;
            continue;
        }
        // The raw wrapper is looked up under the SDK effect's index. Effects of the other list get
        // null, as no mask is written for them.
        writeVideoFx(writer, *fx, raw, raw && wrapper ? wrapper->getRawFxByIndex(index) : nullptr);
    }
    writer.writeEndElement();
}

// The effect's settings and children; the reader stands on its element and ends on its end element.
template <typename Wrapper> void readEffectBody(QXmlStreamReader& reader, Wrapper& fx)
{
    // The settings are attributes of the effect's own element, so they are read before the loop
    // moves to its children.
    readEffectSettings(reader.attributes(), fx);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("fxParams"))
            readFxParams(reader, &fx);
        else if (reader.name() == QLatin1String("attachments"))
            readAttachments(reader, fx.getVxsFx());
        else if constexpr (std::is_same_v<Wrapper, CTNVideoClipFilter>) {
            // Compiled for video effects alone: readMaskData takes their wrapper type, and an
            // audio effect's "maskData" would be skipped like any unknown child.
            if (reader.name() == QLatin1String("maskData"))
                readMaskData(reader, &fx);
            else
                reader.skipCurrentElement();
        } else {
            reader.skipCurrentElement();
        }
    }
}

bool isBuiltin(const QXmlStreamAttributes& attributes)
{
    // A missing type counts as builtin, as do "builtin" and "plugin"; any other type makes
    // readVideoFxs pass the effect over when it creates effects.
    const QStringRef type = attributes.value(QLatin1String("type"));
    return !attributes.hasAttribute(QLatin1String("type")) || type == QLatin1String("builtin")
        || type == QLatin1String("plugin");
}

} // namespace

void writeVideoEffectLists(QXmlStreamWriter& writer, const CVxProjVideoClip& clip, const CTNVideoClip* wrapper)
{
    writeVideoFxList(writer, clip, wrapper, false);
    writeAudioEffectList(writer, clip);
    writeVideoFxList(writer, clip, wrapper, true);
}

void writeAudioEffectList(QXmlStreamWriter& writer, const CVxProjClip& clip)
{
    if (clip.getAudioFxCount() == 0)
        return;
    writer.writeStartElement(QStringLiteral("audioFxs"));
    for (int index = 0; index < clip.getAudioFxCount(); ++index) {
        const CVxProjAudioFx* fx = clip.getAudioFxByIndex(index);
        if (!fx) {
            CVxMessageLogger().error() << "audio clip fx is null, index: " << index;
            continue;
        }
        writer.writeStartElement(QStringLiteral("audioFx"));
        writer.writeAttribute(QStringLiteral("type"), QStringLiteral("builtin"));
        writer.writeAttribute(QStringLiteral("defName"), QString::fromUtf8(fx->getFxName().toQByteArray()));
        writeFxParams(writer, fx->effectInstance(), false, false);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void readVideoFxs(QXmlStreamReader& reader, CTNVideoClip& clip, bool raw, ETNClipEffects effects)
{
    // The index counts "videoFx" elements while rebinding, so a foreign element between two
    // effects does not shift the second: they still get 0 and 1.
    for (int index = 0; reader.readNextStartElement();) {
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString name = attributes.value(QLatin1String("defName")).toString();
        CTNVideoClipFilter* fx = nullptr;
        // Rebinding does not ask for the type, since the SDK clip already holds the effect and
        // nothing has to be created.
        if (reader.name() == QLatin1String("videoFx") && effects == ETNClipEffects::Rebind)
            fx = clip.wrapFx(name, index++, raw);
        else if (reader.name() == QLatin1String("videoFx") && isBuiltin(attributes))
            fx = raw ? clip.appendRawBuiltinFx(name) : clip.appendBuiltinFx(name);
        // A null wrapper leaves its element unread, so it is skipped whole and the loop stays
        // among the list's direct children.
        if (fx)
            readEffectBody(reader, *fx);
        else
            reader.skipCurrentElement();
    }
}

void readAudioFxs(QXmlStreamReader& reader, CTNClip& clip, ETNClipEffects effects)
{
    for (int index = 0; reader.readNextStartElement();) {
        const QString name = reader.attributes().value(QLatin1String("defName")).toString();
        CTNAudioClipFilter* fx = nullptr;
        // As with video effects, the index advances for "audioFx" elements alone, and appending
        // does not use it.
        if (reader.name() == QLatin1String("audioFx"))
            fx = effects == ETNClipEffects::Rebind ? clip.wrapAudioFx(name, index++) : clip.appendAudioFx(name);
        if (fx)
            readEffectBody(reader, *fx);
        else
            reader.skipCurrentElement();
    }
}

void removeVideoEffects(CTNVideoClip& clip)
{
    // Backwards, so that a removal leaves the lower indices valid; the raw list is numbered
    // separately and gets its own loop.
    for (int index = clip.getFxCount() - 1; index >= 0; --index)
        clip.removeFx(index);
    for (int index = clip.getRawFxCount() - 1; index >= 0; --index)
        clip.removeRawFx(index);
    removeAudioEffects(clip);
}

void removeAudioEffects(CTNClip& clip)
{
    // The count is taken once, before the first removal, and counting down keeps it valid: with
    // two effects, 1 goes and then 0. An empty list starts at -1 and removes nothing.
    for (int index = clip.getAudioFxCount() - 1; index >= 0; --index)
        clip.removeAudioFx(index);
}
