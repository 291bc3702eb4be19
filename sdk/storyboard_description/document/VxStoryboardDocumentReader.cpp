/*
 * Turns the XML of a storyboard into the tree of tracks and groups that its description owns. The
 * root reader takes the scene size first, gives up without one, then passes child elements to the
 * reader for their kind or skips them; a group's reader does the same for its own children, so the
 * two levels recurse through VxReadStoryboardGroupEntry. A parsed effect is sorted into its owner
 * by the category and index of its definition, and a refused one is destroyed on the way out.
 * Collecting the CAF sources is a separate walk over a tree that has already been read.
 */
#include "VxStoryboardDocumentReader.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboardDescParser.h"
#include "VxStoryboardAttributes_p.h"
#include "VxStoryboardEffectElementReader.h"
#include "VxStoryboardReaderSteps_p.h"

#include <cmath>

namespace {

// A scene side that is negative, not a number or infinite gives no scene.
double sceneSide(const CVxXmlStreamAttributes& attributes, const char* name)
{
    const double side = VxAttribute(attributes, name).toDouble();
    return std::isfinite(side) && side > 0 ? side : 0;
}

// The rectangle is centred on the origin with y up, so 1920 by 1080 gives { -960, 540, 960, -540
// }. Both sides are stored even when one is 0; the caller tests them to tell whether there is a
// scene.
void readSceneSize(CVxStoryboardDescription& description, const CVxXmlStreamAttributes& attributes)
{
    const double width = sceneSide(attributes, "sceneWidth");
    const double height = sceneSide(attributes, "sceneHeight");
    description.sceneWidth = width;
    description.sceneHeight = height;
    description.sceneRect = { float(-width / 2), float(height / 2), float(width / 2), float(-height / 2) };
}

// stickerCenterX decides for all three values: without it, a stickerCenterY or a poster time on
// the same element is ignored. A negative poster time becomes 0.
void readSticker(CVxStoryboardDescription& description, const CVxXmlStreamAttributes& attributes)
{
    if (VxAttribute(attributes, "stickerCenterX").isNull())
        return;
    description.stickerCenterX = VxAttribute(attributes, "stickerCenterX").toDouble();
    description.stickerCenterY = VxAttribute(attributes, "stickerCenterY").toDouble();
    description.stickerPosterTime = std::max(0, VxAttribute(attributes, "stickerPosterTimeHint").toInt());
}

// Reads either wipe track; seen and transforms are the description's own fields for that side.
// elementName has to be the tag the reader is on, because its end tag is what stops the child
// loop.
void readWipeTrack(CVxStoryboardDescription& description, CVxXmlStreamReader& reader, bool& seen,
    std::vector<std::unique_ptr<CVxStoryboardParamSet>>& transforms, const char* elementName, const char* repeated)
{
    if (seen) {
        CVxMessageLogger().error("%s", repeated);
        reader.skipCurrentElement();
        return;
    }
    // Set before the children are read, so even a wipe track without a usable effect counts as the
    // one allowed.
    seen = true;
    VxReadChildElements(reader, CVxLatin1String(elementName), [&](const CVxStringRef& name) {
        if (!(name == CVxLatin1String("effect"))) {
            reader.skipCurrentElement();
            return;
        }
        // No clip is read for a wipe track, so its effects get an owner duration of 0.
        std::unique_ptr<CVxStoryboardParamSet> effect = VxReadStoryboardEffect(description, reader, 0);
        if (!effect)
            return;
        if (effect->effectDef()->index() != 1) {
            CVxMessageLogger().error("You can only add transform effect!");
            return;
        }
        transforms.push_back(std::move(effect));
    });
}

// With singleInstance the list holds one effect at most: the first in document order stays and a
// later one is destroyed when this returns.
bool attachTrackEffect(VxStoryboardEffectList& list, bool singleInstance, std::unique_ptr<CVxStoryboardParamSet> effect)
{
    if (singleInstance && !list.empty()) {
        CVxMessageLogger().error() << "You can't have more than one effect " << effect->GetEffectName();
        return false;
    }
    list.push_back(std::move(effect));
    return true;
}

// For the parts of a group that are one slot and not a list: the first effect stays, whatever
// singleInstance says in its definition.
bool attachSingle(std::unique_ptr<CVxStoryboardParamSet>& slot, std::unique_ptr<CVxStoryboardParamSet> effect)
{
    if (slot) {
        CVxMessageLogger().error() << "You can't have more than one effect " << effect->GetEffectName();
        return false;
    }
    slot = std::move(effect);
    return true;
}

// Answers false so that a caller can log and refuse in one return statement.
bool refuseCategory(int category)
{
    CVxMessageLogger().error() << "Invalid effect category " << category;
    return false;
}

// Goes depth first, which keeps document order; the depth limit applied while reading bounds the
// recursion. A file used by two tracks is appended twice.
void collectCafSources(const std::vector<SVxStoryboardTrackEntry>& entries, std::vector<SVxStoryboardCafSource>& out)
{
    for (const SVxStoryboardTrackEntry& entry : entries) {
        if (entry.isGroup()) {
            collectCafSources(entry.group->entries, out);
            continue;
        }
        const CVxStoryboardTrack& track = *entry.track;
        if (track.IsShowable() && track.source.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase))
            out.push_back({ track.source, nullptr, track.cafLoopMode });
    }
}

} // namespace

void ParseStoryboardDescription(CVxStoryboardDescription& description, CVxXmlStreamReader& reader, int flags)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    readSceneSize(description, attributes);
    // One missing side is enough to give up: a width of 1920 with a height of 0 adds no entries.
    if (description.sceneWidth == 0 || description.sceneHeight == 0) {
        reader.skipCurrentElement();
        return;
    }
    readSticker(description, attributes);
    // Wipe elements count only with the wipe flag; without it they reach the last branch and are
    // skipped like an unknown tag.
    VxReadChildElements(reader, CVxLatin1String("storyboard"), [&](const CVxStringRef& name) {
        if (name == CVxLatin1String("track") || name == CVxLatin1String("textTrack"))
            VxReadStoryboardTrackEntry(description, description.entries, reader, flags);
        else if (name == CVxLatin1String("trackGroup"))
            VxReadStoryboardGroupEntry(description, description.entries, reader, flags, 0);
        else if ((flags & VxStoryboardParseWipe) && name == CVxLatin1String("wipeSrcTrack"))
            ParseStoryboardWipeSrcTrack(description, reader);
        else if ((flags & VxStoryboardParseWipe) && name == CVxLatin1String("wipeDstTrack"))
            ParseStoryboardWipeDstTrack(description, reader);
        else
            reader.skipCurrentElement();
    });
}

void ParseStoryboardTrackGroup(CVxStoryboardTrackGroup& group, CVxXmlStreamReader& reader, int flags, int depth)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    // Read before the children, because the group's effects take it as their owner duration.
    group.duration = VxAttribute(attributes, "duration").toInt();
    if (!VxAttribute(attributes, "disableAntiAliasing").isNull())
        group.disableAntiAliasing = ParseBooleanString(VxAttribute(attributes, "disableAntiAliasing"));
    // Stretching is handed down as a flag bit that no nested group clears: inside a group with
    // stretch on, an inner group that says false is stretched as well.
    const bool stretch = ParseBooleanString(VxAttribute(attributes, "stretch"));
    const int childFlags = stretch ? (flags | VxStoryboardParseStretchInherited) : flags;
    group.stretch = stretch || (flags & VxStoryboardParseStretchInherited);
    CVxStoryboardDescription& description = *group.description;
    // A nested group has the same tag as this one, so a branch must consume its child up to the
    // end tag; an inner trackGroup end left unread would end this loop too early.
    VxReadChildElements(reader, CVxLatin1String("trackGroup"), [&](const CVxStringRef& name) {
        if (name == CVxLatin1String("track") || name == CVxLatin1String("textTrack")) {
            VxReadStoryboardTrackEntry(description, group.entries, reader, childFlags);
        } else if (name == CVxLatin1String("trackGroup")) {
            VxReadStoryboardGroupEntry(description, group.entries, reader, childFlags, depth + 1);
        } else if (name == CVxLatin1String("effect")) {
            // Null means the effect's name is unknown; its element has been read by then, so
            // nothing is left to skip.
            if (std::unique_ptr<CVxStoryboardParamSet> effect
                = VxReadStoryboardEffect(description, reader, group.duration))
                AttachGroupEffect(group, std::move(effect));
        } else {
            reader.skipCurrentElement();
        }
    });
}

void ParseStoryboardWipeSrcTrack(CVxStoryboardDescription& description, CVxXmlStreamReader& reader)
{
    readWipeTrack(description, reader, description.hasWipeSource, description.wipeSourceTransforms, "wipeSrcTrack",
        "Only one wipe source track is allowed!");
}

void ParseStoryboardWipeDstTrack(CVxStoryboardDescription& description, CVxXmlStreamReader& reader)
{
    readWipeTrack(description, reader, description.hasWipeDestination, description.wipeDestinationTransforms,
        "wipeDstTrack", "Only one wipe destination track is allowed!");
}

// A filter goes to the filters whatever its index. For a track effect the index picks the list: 0
// alpha patterns, 1 transforms, 2 time remaps; another index is refused.
bool AttachTrackEffect(CVxStoryboardTrack& track, std::unique_ptr<CVxStoryboardParamSet> effect)
{
    const CVxStoryboardEffectDef* def = effect->effectDef();
    if (def->category() == VxStoryboardFilter) {
        track.filters.push_back(std::move(effect));
        return true;
    }
    if (def->category() != VxStoryboardTrackEffect)
        return refuseCategory(def->category());
    switch (def->index()) {
    case 0:
        return attachTrackEffect(track.alphaPatterns, def->singleInstance(), std::move(effect));
    case 1:
        return attachTrackEffect(track.transforms, def->singleInstance(), std::move(effect));
    case 2:
        return attachTrackEffect(track.timeRemaps, def->singleInstance(), std::move(effect));
    default:
        return refuseCategory(def->category());
    }
}

// Sorts as for a track, but alpha pattern and time remap are single slots here, and transforms are
// added without asking for singleInstance.
bool AttachGroupEffect(CVxStoryboardTrackGroup& group, std::unique_ptr<CVxStoryboardParamSet> effect)
{
    const CVxStoryboardEffectDef* def = effect->effectDef();
    if (def->category() == VxStoryboardFilter) {
        group.filters.push_back(std::move(effect));
        return true;
    }
    if (def->category() != VxStoryboardTrackEffect)
        return refuseCategory(def->category());
    switch (def->index()) {
    case 0:
        return attachSingle(group.alphaPattern, std::move(effect));
    case 1:
        group.transforms.push_back(std::move(effect));
        return true;
    case 2:
        return attachSingle(group.timeRemap, std::move(effect));
    default:
        return refuseCategory(def->category());
    }
}

SVxStoryboardROI ParseStoryboardROI(const CVxStringRef& value)
{
    float parts[4] = { -1, 1, -1, 1 }; // left, right, bottom, top
    // Empty pieces are dropped before positions are counted, so "0.2,,0.5" sets left to 0.2 and
    // right to 0.5. Pieces after the fourth are ignored.
    const std::vector<CVxStringRef> texts = value.split(CVxChar(','), CVxString::DropEmpty);
    for (std::size_t i = 0; i < texts.size() && i < 4; ++i) {
        bool ok = false;
        const float part = texts[i].toFloat(&ok);
        // A piece that is no number leaves its default: "0.5,x" gives left 0.5 and right 1.
        if (ok)
            parts[i] = part;
    }
    SVxStoryboardROI roi;
    roi.left = parts[0];
    // "0.5,0.2" gives right 0.5, a region without width and not a reversed one; bottom and top are
    // taken as they come.
    roi.right = parts[1] < parts[0] ? parts[0] : parts[1];
    roi.bottom = parts[2];
    roi.top = parts[3];
    return roi;
}

void CollectStoryboardCafSources(const CVxStoryboardDescription& description, std::vector<SVxStoryboardCafSource>& out)
{
    collectCafSources(description.entries, out);
}
