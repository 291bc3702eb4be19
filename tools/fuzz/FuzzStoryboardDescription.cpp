// Reads arbitrary text as a storyboard description, as a plain one or (first byte odd) as a wipe
// description, and evaluates it at a few times with and without caption timing. What must hold for
// any input: every kept track is showable, no group nests deeper than the limit, reading ends at the
// element's end or the input's, and every item of a render list points into the description.
#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardGroupItem.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxStoryboardTrackGroup.h"
#include "CVxStoryboardTrackItem.h"
#include "VxStoryboardDocumentReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace {

void checkEntries(const std::vector<SVxStoryboardTrackEntry>& entries, int depth,
    std::unordered_set<const CVxStoryboardTextDesc*>& texts)
{
    if (depth > kVxStoryboardMaxGroupDepth)
        std::abort();
    for (const SVxStoryboardTrackEntry& entry : entries) {
        if (entry.isGroup()) {
            if (entry.group->entries.empty())
                std::abort();
            checkEntries(entry.group->entries, depth + 1, texts);
            continue;
        }
        const CVxStoryboardTrack& track = *entry.track;
        if (!track.IsShowable() || track.clipEnd <= track.clipStart)
            std::abort();
        if (track.isText != (track.textDesc != nullptr))
            std::abort();
        if (track.textDesc)
            texts.insert(track.textDesc.get());
    }
}

void checkItems(
    const std::vector<SVxStoryboardItemEntry>& items, const std::unordered_set<const CVxStoryboardTextDesc*>& texts)
{
    for (const SVxStoryboardItemEntry& item : items) {
        if (item.isGroup()) {
            if (item.group->children.empty())
                std::abort();
            checkItems(item.group->children, texts);
            continue;
        }
        const CVxStoryboardTextDesc* text = item.track->textDesc;
        if (text && !texts.count(text))
            std::abort();
        if (text) {
            CVxString name;
            int number = 0;
            int loop = 0;
            for (int span = -1; span < 3; ++span)
                text->GetGlyphLayerImage(span, 0, 5, name, number, loop);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 16))
        return 0;
    static CVxStoryboardDescParser parser;
    const int flags = (data[0] & 1) ? VxStoryboardParseWipe : 0;
    CVxXmlStreamReader reader(CVxString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1)));
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement || !(reader.name() == CVxLatin1String("storyboard")))
            continue;
        const std::unique_ptr<CVxStoryboardDescription> description = parser.CreateDescription(reader, flags);
        if (!reader.atEnd() && reader.tokenType() != CVxXmlStreamReader::EndElement)
            std::abort();
        std::unordered_set<const CVxStoryboardTextDesc*> texts;
        checkEntries(description->entries, 0, texts);
        if (description->textTracks.size() != texts.size())
            std::abort();
        std::vector<SVxStoryboardCafSource> cafs;
        CollectStoryboardCafSources(*description, cafs);
        const SVxStoryboardCaptionTiming timing { 3000, 500, 800 };
        const double times[] = { 0, 480, 1000, 2999.5, -40, 1e12, std::nan("") };
        for (const double time : times) {
            for (const SVxStoryboardCaptionTiming* captionTiming :
                { &timing, (const SVxStoryboardCaptionTiming*)nullptr }) {
                std::vector<SVxStoryboardItemEntry> items;
                description->Evaluate(time, captionTiming, 0.75f, 1.5, nullptr, items);
                checkItems(items, texts);
            }
            description->EvaluateWipeSource(time, nullptr);
            description->EvaluateWipeDestination(time, nullptr);
        }
    }
    return 0;
}
