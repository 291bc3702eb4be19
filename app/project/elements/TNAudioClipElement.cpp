// The "audio" element of one clip of an audio track.
#include "TNClipElements_p.h"

#include "CTNClip.h"
#include "CVxLatin1String.h"
#include "CVxProjClip.h"
#include "TNAttachmentsElement_p.h"
#include "TNEffectElements.h"
#include "TNElementValues_p.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

void writeAudioClip(QXmlStreamWriter& writer, const CVxProjClip& clip, const CTNTrack& track)
{
    writer.writeStartElement(QStringLiteral("audio"));
    if (const CTNClip* wrapper = wrapperOf(clip, track)) {
        writer.writeAttribute(QStringLiteral("publicPath"), wrapper->getPublicPath());
        writer.writeAttribute(QStringLiteral("displayName"), wrapper->getDisplayName());
    }
    writer.writeAttribute(QStringLiteral("path"), clip.getFilePath().toQString());
    writer.writeAttribute(QStringLiteral("trimIn"), timeText(clip.getTrimIn()));
    writer.writeAttribute(QStringLiteral("trimOut"), timeText(clip.getTrimOut()));
    writer.writeAttribute(QStringLiteral("inPoint"), timeText(clip.getInPoint()));
    writer.writeAttribute(QStringLiteral("outPoint"), timeText(clip.getOutPoint()));
    writer.writeAttribute(QStringLiteral("canReplace"),
        clip.getTemplateAttachment(CVxString(CVxLatin1String("ZVTemplate-FootageCanReplace"))).toQString());
    writeSoundAndSpeed(writer, clip);
    if (const CTNClip* wrapper = wrapperOf(clip, track))
        writeAudioFxs(writer, *wrapper);
    writeAttachments(writer, &clip);
    writer.writeEndElement();
}

void readClipChild(QXmlStreamReader& reader, CTNClip& clip, ETNClipEffects effects)
{
    if (reader.name() == QLatin1String("audioFxs"))
        readAudioFxs(reader, clip, effects == ETNClipEffects::Rebind);
    else if (reader.name() == QLatin1String("attachments"))
        readAttachments(reader, clip.getVxsProjClip());
    else
        reader.skipCurrentElement();
}

void readAudioClipProperties(QXmlStreamReader& reader, CTNClip& clip, bool keepTiming, ETNClipEffects effects)
{
    readSoundAndSpeed(reader.attributes(), clip, keepTiming);
    // A list the element leaves out is one the clip does not hold either.
    if (effects == ETNClipEffects::Replace)
        removeAudioEffects(clip);
    while (reader.readNextStartElement())
        readClipChild(reader, clip, effects);
}

void removeAudioEffects(CTNClip& clip)
{
    for (int index = clip.getAudioFxCount() - 1; index >= 0; --index)
        clip.removeAudioFx(index);
}
