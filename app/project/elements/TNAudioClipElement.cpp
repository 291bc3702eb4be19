// The "audio" element of one clip of an audio track.
#include "TNClipElements_p.h"

#include "CTNClip.h"
#include "CVxLatin1String.h"
#include "CVxProjClip.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNAttachmentsElement_p.h"
#include "TNEffectElements.h"
#include "TNElementValues_p.h"
#include "TNReadChanges_p.h"
#include "TNXmlText_p.h"

void writeAudioClip(CVxXmlStreamWriter& writer, const CVxProjClip& clip, const CTNTrack& track, ETNClipPath path)
{
    writer.writeStartElement(CVxLatin1String("audio"));
    // May be null. The element is then written from the SDK clip alone, without the public path,
    // display name, audio effects and volume effect.
    CTNClip* wrapper = wrapperOf(clip, track);
    if (wrapper) {
        writeAttribute(writer, "publicPath", wrapper->getPublicPath());
        writeAttribute(writer, "displayName", wrapper->getDisplayName());
    }
    writeAttribute(writer, "path", clipPathText(clip, path));
    writeAttribute(writer, "trimIn", timeText(clip.getTrimIn()));
    writeAttribute(writer, "trimOut", timeText(clip.getTrimOut()));
    writeAttribute(writer, "inPoint", timeText(clip.getInPoint()));
    writeAttribute(writer, "outPoint", timeText(clip.getOutPoint()));
    writeAttribute(writer, "canReplace",
        clip.getTemplateAttachment(CVxString(CVxLatin1String("ZVTemplate-FootageCanReplace"))).toQString());
    writeSoundAndSpeed(writer, clip);
    if (wrapper)
        writeAudioFxs(writer, *wrapper);
    writeClipTail(writer, clip, wrapper);
    writer.writeEndElement();
}

// The children that close a clip's element: attachments come from the SDK clip, the volume effect
// needs the wrapper.
void writeClipTail(CVxXmlStreamWriter& writer, const CVxProjClip& clip, CTNClip* wrapper)
{
    writeAttachments(writer, &clip);
    if (wrapper)
        writeVolumeFx(writer, *wrapper);
}

// Handles one child and leaves the reader past it, so it can be called from any loop over a clip's
// children. An unknown child is handed to leaveOutElement.
void readClipChild(CVxXmlStreamReader& reader, CTNClip& clip, ETNClipEffects effects)
{
    if (isElement(reader, "audioFxs"))
        readAudioFxs(reader, clip, effects == ETNClipEffects::Rebind);
    else if (isElement(reader, "attachments"))
        readAttachments(reader, clip.getVxsProjClip());
    else if (isElement(reader, "volumeFx"))
        readVolumeFx(reader, clip.getAudioVolumeFx().data());
    else
        leaveOutElement(reader, "clip");
}

void readAudioClipProperties(CVxXmlStreamReader& reader, CTNClip& clip, bool keepTiming, ETNClipEffects effects)
{
    // Must come before the loop, while the reader still stands on the clip's own start element.
    readSoundAndSpeed(reader.attributes(), clip, keepTiming);
    // A list the element leaves out is one the clip does not hold either.
    if (effects == ETNClipEffects::Replace)
        removeAudioEffects(clip);
    // With Rebind the clip's effects were kept above, and readAudioFxs is told to bind to them
    // instead of adding more.
    while (reader.readNextStartElement())
        readClipChild(reader, clip, effects);
}

void removeAudioEffects(CTNClip& clip)
{
    // Runs from the last effect to the first, so that a removal does not shift the indices still
    // to come: three effects go as 2, 1, 0.
    for (int index = clip.getAudioFxCount() - 1; index >= 0; --index)
        clip.removeAudioFx(index);
}
