// Reads arbitrary bytes with the list reader the first element names: the timeline's or a video
// track's captions, compound captions or stickers, over a context that holds the sticker and
// compound caption packages; then writes the lists again. Each input starts from an empty timeline
// list and a new track, so that items do not pile up.
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNVideoTrack.h"
#include "CVxStreamingContext.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "FuzzBridge.h"
#include "TNTimelineItemElements.h"
#include "TestPackages.h"
#include "VxTestMedia.h"

#include <cstdint>
#include <cstdlib>

namespace {

QSharedPointer<CTNTimeline> g_timeline;

void emptyTimelineLists(CTNTimeline& timeline)
{
    QList<CTNTimelineCaption*> captions;
    timeline.getAllCaptions(captions);
    for (CTNTimelineCaption* caption : captions)
        timeline.removeCaption(caption);
    QList<CTNTimelineCompoundCaption*> compoundCaptions;
    timeline.getAllCompoundCaptions(compoundCaptions);
    for (CTNTimelineCompoundCaption* caption : compoundCaptions)
        timeline.removeCompoundCaption(caption);
    QList<CTNTimelineSticker*> stickers;
    timeline.getAllAnimatedStickers(stickers);
    for (CTNTimelineSticker* sticker : stickers)
        timeline.removeAnimatedSticker(sticker);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_timeline = fuzzTimeline(fuzzBridge(argc, argv));
    const QString tone = qEnvironmentVariable("HOME") + QStringLiteral("/tone.m4a");
    if (!VxWriteTestAudio(tone.toStdString(), 48000, 2, 500)
        || !installTestStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), tone))
        std::abort();
    // The items must lie inside the timeline's content: a long still gives them an hour.
    CTNTrack* content = g_timeline->appendVideoTrack();
    if (!content || !content->appendClip(CTNEngineManager::getDefaultBlackImagePath(), 0, 3600000000LL))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CTNTimeline& timeline = *g_timeline;
    CTNVideoTrack* track = timeline.appendVideoTrack();
    if (!track)
        std::abort();
    CVxXmlStreamReader reader(CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    if (reader.readNextStartElement()) {
        const CVxStringRef name = reader.name();
        if (name == CVxLatin1String("timelineCaptions"))
            readTimelineCaptions(reader, timeline);
        else if (name == CVxLatin1String("timelineCompoundCaptions"))
            readTimelineCompoundCaptions(reader, timeline);
        else if (name == CVxLatin1String("timelineStickers"))
            readTimelineStickers(reader, timeline);
        else if (name == CVxLatin1String("trackCaptions"))
            readTrackCaptions(reader, *track);
        else if (name == CVxLatin1String("trackCompoundCaptions"))
            readTrackCompoundCaptions(reader, *track);
        else if (name == CVxLatin1String("trackStickers"))
            readTrackStickers(reader, *track);
    }
    CVxString text;
    {
        CVxXmlStreamWriter writer(&text);
        writeTimelineCaptions(writer, timeline);
        writeTimelineCompoundCaptions(writer, timeline);
        writeTimelineStickers(writer, timeline);
        writeTrackCaptions(writer, *track);
        writeTrackCompoundCaptions(writer, *track);
        writeTrackStickers(writer, *track);
    }
    emptyTimelineLists(timeline);
    if (!timeline.removeVideoTrack(timeline.getVideoTrackCount() - 1))
        std::abort();
    return 0;
}
