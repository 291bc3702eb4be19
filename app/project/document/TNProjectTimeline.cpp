/*
 * Turns a timeline into the "timeline" element and back. Writing takes the size and rates from the
 * SDK timeline and the content from the timeline object. Reading fills either the caller's
 * timeline, emptied first, or a new one made from the element's attributes, and then hands each
 * child element to its reader in document order.
 */
#include "TNProjectDocument.h"
#include "TNProjectTimeline_p.h"

#include "CTNAudioTrack.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNVideoTrack.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNEffectElements.h"
#include "TNReadChanges_p.h"
#include "TNTimelineItemElements.h"
#include "TNTrackElements_p.h"
#include "TNXmlText_p.h"

namespace {

// "25/1"; false unless there are exactly two parts.
bool readFrameRate(QStringView text, SVxRational* rate)
{
    // "30000/1001" gives 30000 over 1001. "25" has one part, so the rate is left alone and the
    // caller's default stands.
    const QList<QStringView> parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return false;
    *rate = SVxRational { parts[0].toInt(nullptr, 10), parts[1].toInt(nullptr, 10) };
    return true;
}

// Tracks are taken from the last to the first, so that each index stays valid.
void emptyTimeline(CTNTimeline& timeline)
{
    for (int index = timeline.getVideoTrackCount() - 1; index >= 0; --index)
        timeline.removeVideoTrack(index);
    for (int index = timeline.getAudioTrackCount() - 1; index >= 0; --index)
        timeline.removeAudioTrack(index);
    // The effects are collected into a list of their own first, so that removing one does not
    // disturb the loop.
    QList<CTNTimelineFilter*> fxs;
    timeline.getAllTimelineVideoFx(fxs);
    for (CTNTimelineFilter* fx : fxs)
        timeline.removeTimelineVideoFx(fx);
    // Each of these loops asks for the first item again after a removal and ends when there is
    // none, so it relies on the removal really taking that item out of the timeline.
    while (CTNTimelineCaption* caption = timeline.getFirstCaption())
        timeline.removeCaption(caption);
    while (CTNTimelineCompoundCaption* caption = timeline.getFirstCompoundCaption())
        timeline.removeCompoundCaption(caption);
    while (CTNTimelineSticker* sticker = timeline.getFirstAnimatedSticker())
        timeline.removeAnimatedSticker(sticker);
}

QSharedPointer<CTNTimeline> timelineOfDocument(CTNEngineManager& bridge, const CVxXmlStreamAttributes& attributes)
{
    // The settings start from the defaults of their types, and only what is set below differs from
    // them.
    SVxProjVideoSettings video;
    video.width = std::uint32_t(attributeText(attributes, "resWidth").toInt(nullptr, 10));
    video.height = std::uint32_t(attributeText(attributes, "resHeight").toInt(nullptr, 10));
    // The bridge's own rates where the document names none.
    SVxRational frameRate { 25, 1 };
    if (attributes.hasAttribute(CVxLatin1String("fps")))
        readFrameRate(attributeText(attributes, "fps"), &frameRate);
    SVxProjAudioSettings audio;
    audio.sampleFormat = 1;
    // Asked for first, because a missing attribute would be read as 0 and replace the default
    // rate.
    if (attributes.hasAttribute(CVxLatin1String("sampleRate")))
        audio.sampleRate = attributeText(attributes, "sampleRate").toInt(nullptr, 10);
    return bridge.createTimeline(video, frameRate, audio, 0);
}

void writeTracks(CVxXmlStreamWriter& writer, const CTNTimeline& timeline, bool video)
{
    const int count = video ? timeline.getVideoTrackCount() : timeline.getAudioTrackCount();
    // No element stands for no tracks. That is enough for reading into a given timeline, because
    // its old tracks are removed before any element is read.
    if (count == 0)
        return;
    writer.writeStartElement(CVxLatin1String(video ? "videoTracks" : "audioTracks"));
    for (int index = 0; index < count; ++index) {
        // The cast gives both branches the common base type; the two track pointer types have none
        // that the conditional operator would find by itself.
        const CTNTrack* track = video ? static_cast<const CTNTrack*>(timeline.getVideoTrackByIndex(index))
                                      : timeline.getAudioTrackByIndex(index);
        // A null track is logged and left out, so the tracks behind it move up: of three with the
        // middle one null, the document gets two.
        if (track)
            writeTrack(writer, *track, ETNTrackForm::Document);
        else
            CVxMessageLogger().error() << (video ? "video" : "audio") << " track is null, index: " << index;
    }
    writer.writeEndElement();
}

} // namespace

void writeTimeline(CVxXmlStreamWriter& writer, const CTNTimeline& timeline)
{
    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    timeline.getVxsTimeline(&sdkTimeline);
    // Checked before the start element is written, so that the document is not left with an open
    // or empty "timeline".
    if (!sdkTimeline) {
        CVxMessageLogger().error("timeline is null");
        return;
    }
    const SVxProjVideoSettings& video = sdkTimeline->videoSettings();
    const SVxRational& frameRate = sdkTimeline->frameRate();
    writer.writeStartElement(CVxLatin1String("timeline"));
    writeAttribute(writer, "resWidth", QString::number(video.width));
    writeAttribute(writer, "resHeight", QString::number(video.height));
    // The form that readFrameRate splits again: 25 and 1 become "25/1".
    writeAttribute(writer, "fps", QString::number(frameRate.num) + QLatin1Char('/') + QString::number(frameRate.den));
    writeAttribute(writer, "sampleRate", QString::number(std::uint32_t(sdkTimeline->audioSettings().sampleRate)));
    // Reading applies the children in the order they stand in, so with the tracks written first
    // they are already there when the effects, captions and stickers of the timeline are read.
    writeTracks(writer, timeline, true);
    writeTracks(writer, timeline, false);
    writeTimelineVideoFxs(writer, timeline);
    writeTimelineCaptions(writer, timeline);
    writeTimelineCompoundCaptions(writer, timeline);
    writeTimelineStickers(writer, timeline);
    writer.writeEndElement();
}

QSharedPointer<CTNTimeline> readTimeline(
    CTNEngineManager& bridge, CVxXmlStreamReader& reader, const QSharedPointer<CTNTimeline>& timeline)
{
    // Taken before the loop below moves the reader on to the children.
    const CVxXmlStreamAttributes attributes = reader.attributes();
    QSharedPointer<CTNTimeline> read = timeline;
    if (read) {
        emptyTimeline(*read);
        // Both values must be positive for either to count: 1920 by 0 keeps the timeline's whole
        // old size.
        const int width = attributeText(attributes, "resWidth").toInt(nullptr, 10);
        const int height = attributeText(attributes, "resHeight").toInt(nullptr, 10);
        // A missing or broken size would leave the timeline without a picture.
        if (width > 0 && height > 0)
            read->changeVideoSize(std::uint32_t(width), std::uint32_t(height), 0);
    } else {
        // The document's rates are used on this path alone, and the answer may be null.
        read = timelineOfDocument(bridge, attributes);
    }
    // Without a timeline every child goes to the last branch, so the loop still runs to the end of
    // "timeline" and the caller can go on with the element behind it.
    while (reader.readNextStartElement()) {
        if (read && isElement(reader, "videoTracks"))
            readVideoTracks(reader, *read);
        else if (read && isElement(reader, "audioTracks"))
            readAudioTracks(reader, *read);
        else if (read && isElement(reader, "timelineVideoFxs"))
            readTimelineVideoFxs(reader, *read);
        else if (read && isElement(reader, "timelineCaptions"))
            readTimelineCaptions(reader, *read);
        else if (read && isElement(reader, "timelineCompoundCaptions"))
            readTimelineCompoundCaptions(reader, *read);
        else if (read && isElement(reader, "timelineStickers"))
            readTimelineStickers(reader, *read);
        else
            leaveOutElement(reader, "timeline");
    }
    return read;
}
