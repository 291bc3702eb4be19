/*
 * Reads one track element into a CVxStoryboardTrack and decides whether it, or the group around
 * it, joins the tree. The source comes first because it fixes the kind, and a text track uses its
 * size differently from the others; then follow placement, timing and the attributes that depend
 * on them, and last the children. What concerns the whole storyboard, such as its duration, poster
 * time and image files, is recorded in the shared description along the way and stays there even
 * when the track is dropped later. A step that gives up consumes the rest of the element, so the
 * parent's loop can go on.
 */
#include "CVxMessageLogger.h"
#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardTextDesc.h"
#include "VxCaptionSpanList.h"
#include "VxComplexRenderReader.h"
#include "VxStoryboardAttributes_p.h"
#include "VxStoryboardDocumentReader.h"
#include "VxStoryboardEffectElementReader.h"
#include "VxStoryboardReaderSteps_p.h"
#include "VxStoryboardTextReader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

bool isPresent(const CVxXmlStreamAttributes& attributes, const char* name)
{
    return !VxAttribute(attributes, name).isNull();
}

// Negative values and NaN both fail the comparison and become 0.
float nonNegativeFloat(const CVxXmlStreamAttributes& attributes, const char* name)
{
    const float value = VxAttribute(attributes, name).toFloat();
    return value > 0 ? value : 0;
}

// Lets callers add in 64 bits and cut afterwards: 2000000000 + 1000000000 becomes 2147483647 and
// does not overflow.
std::int32_t clampToInt(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The index of the text among the words, or fallback.
int wordIndex(const CVxStringRef& text, std::initializer_list<const char*> words, int fallback)
{
    int index = 0;
    for (const char* word : words) {
        if (text == CVxLatin1String(word))
            return index;
        ++index;
    }
    // Callers pass -1 to leave a field's default alone, or a slot past the words to pick the last
    // value of a table.
    return fallback;
}

// Logs why the track cannot be read and skips the rest of its element; the keep rule then drops it.
void refuseTrack(CVxXmlStreamReader& reader, const char* message)
{
    // Called before the timing is read, so clipStart and clipEnd are still both 0, which is what
    // makes IsShowable answer false.
    CVxMessageLogger().error("%s", message);
    reader.skipCurrentElement();
}

// The source decides the kind; false when the track was refused.
bool readSource(CVxStoryboardTrack& track, CVxXmlStreamReader& reader, int flags)
{
    CVxStoryboardDescription& description = *track.description;
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const bool wipe = (flags & VxStoryboardParseWipe) != 0;
    const CVxString& source = track.source;
    // Tested before the source prefixes, so a text track stays text even when its source reads
    // ":1".
    if (track.isText) {
        if (wipe) {
            refuseTrack(reader, "Text track is not allowed in wipe storyboard!");
            return false;
        }
        track.sourceKind = VxStoryboardSourceText;
        // Has to leave track.textDesc set, which readPlacement dereferences for text, and the
        // reader where readChildren can go on from it.
        ParseStoryboardTextDesc(track, reader);
        return true;
    }
    if (source == CVxLatin1String(":1")) {
        if (wipe) {
            refuseTrack(reader, "You can't use input video as source in wipe storyboard!");
            return false;
        }
        track.sourceGroupName = VxAttribute(attributes, "sourceGroupName").toString();
        track.sourceKind = VxStoryboardSourceInputVideo;
        description.usesInputVideo = true;
        return true;
    }
    if (source.startsWith(CVxLatin1String(":!1"))) {
        if (wipe) {
            refuseTrack(reader, "You can't use external input video as source in wipe storyboard!");
            return false;
        }
        track.sourceKind = VxStoryboardSourceExternalInputVideo;
        return true;
    }
    if (source.startsWith(CVxLatin1String(":$"))) {
        if (wipe) {
            refuseTrack(reader, "You can't external image as source in wipe storyboard!");
            return false;
        }
        bool ok = false;
        const int number = source.mid(2).toInt(&ok);
        if (!ok) {
            refuseTrack(reader, "Invalid external source!");
            return false;
        }
        // The number in the source counts from 1 and the index from 0: ":$3" gives index 2, while
        // ":$1" and ":$0" both give 0. The subtraction is done in 64 bits because INT_MIN - 1
        // would overflow an int. The description's set keeps the number as written, here 3.
        track.sourceKind = VxStoryboardSourceExternalImage;
        track.externalIndex = std::max(0, clampToInt(std::int64_t(number) - 1));
        description.externalImages.insert(number);
        return true;
    }
    if (source.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase)) {
        track.sourceKind = VxStoryboardSourceCaf;
        track.cafLoopMode = 0;
        const CVxStringRef loop = VxAttribute(attributes, "cafLoopMode");
        if (!loop.isNull()) {
            // In the order of the words below; the last slot serves an unknown word, which gives 0
            // like "none", while "default" gives -1.
            static const int modes[] = { 0, 1, 2, 3, -1, 0 };
            track.cafLoopMode = modes[wordIndex(loop, { "none", "repeat", "mirror", "repeatLastFrame", "default" }, 5)];
        }
        return true;
    }
    // Whatever matched no form above is taken as the name of an image file.
    track.sourceKind = VxStoryboardSourceImage;
    description.imageFiles.insert(source);
    return true;
}

void readPlacement(CVxStoryboardTrack& track, const CVxXmlStreamAttributes& attributes, float width, float height)
{
    // For text the height is the font size and the rectangle stays empty, which is why IsShowable
    // does not ask a text track for one.
    if (track.isText) {
        track.textDesc->fontSize = VxRoundHalfUpToInt(height);
        return;
    }
    const float centerX = VxAttribute(attributes, "centerX").toFloat();
    const float centerY = VxAttribute(attributes, "centerY").toFloat();
    // The centre and size become edges with y up: centerX 100 and width 50 give 75 to 125, centerY
    // 0 and height 20 give -10 to 10.
    track.rect.left = centerX - width / 2;
    track.rect.right = track.rect.left + width;
    track.rect.bottom = centerY - height / 2;
    track.rect.top = track.rect.bottom + height;
}

void readTiming(CVxStoryboardTrack& track, const CVxXmlStreamAttributes& attributes, int flags)
{
    track.clipStart = std::max(0, VxAttribute(attributes, "clipStart").toInt());
    // A missing or negative duration counts as 1 ms, so a clip starting at 1000 ends at 1001. Only
    // a start at INT_MAX still gives an empty clip, because the end is clamped to the same value.
    const std::int32_t clipDuration = std::max(1, VxAttribute(attributes, "clipDuration").toInt());
    track.clipEnd = clampToInt(std::int64_t(track.clipStart) + clipDuration);
    track.description->duration = std::max(track.description->duration, double(track.clipEnd));
    track.repeat = ParseBooleanString(VxAttribute(attributes, "repeat"));
    // Repeating and stretching exclude each other: a repeating track does not stretch even inside
    // a stretching group.
    if (track.repeat)
        track.repeatInterval = std::max(0, VxAttribute(attributes, "repeatInterval").toInt());
    else
        track.stretch
            = ParseBooleanString(VxAttribute(attributes, "stretch")) || (flags & VxStoryboardParseStretchInherited);
}

void readRegionOfInterest(
    CVxStoryboardTrack& track, const CVxXmlStreamAttributes& attributes, float width, float height)
{
    if (width == 0 || height == 0)
        return;
    const CVxStringRef start = VxAttribute(attributes, "startROI");
    const CVxStringRef end = VxAttribute(attributes, "endROI");
    SVxStoryboardRegionOfInterest& roi = track.roi;
    // A start alone gives a region that stands still, so it is copied to the end before endROI is
    // looked at. An end alone moves there from the default start, the whole source.
    if (!start.isNull()) {
        roi.roiEnabled = true;
        roi.startROI = ParseStoryboardROI(start);
        roi.endROI = roi.startROI;
    }
    if (!end.isNull()) {
        roi.roiEnabled = true;
        roi.endROI = ParseStoryboardROI(end);
    }
    if (!roi.roiEnabled)
        return;
    roi.roiWidth = width;
    roi.roiHeight = height;
    // Needs the clip, so readTiming has to run first.
    roi.roiDuration = float(track.clipEnd - track.clipStart);
}

// The first text track whose time is not 0 fixes the description's poster time.
void readPosterTime(CVxStoryboardTrack& track, const CVxXmlStreamAttributes& attributes)
{
    CVxStoryboardDescription& description = *track.description;
    // A poster time of 0 doubles as not yet set: a text track that yields 0 leaves the choice to
    // the next one.
    if (!track.isText || description.posterTime != 0)
        return;
    const CVxStringRef hint = VxAttribute(attributes, "posterTimeHint");
    if (hint.isNull()) {
        description.posterTime = track.clipStart;
        return;
    }
    // The hint counts from the clip's start and is kept inside the clip. For a clip from 1000 to
    // 3000, a hint of 500 gives 1500, 5000 gives 2999 and -200 gives 1000.
    const std::int64_t hinted = std::max<std::int64_t>(std::int64_t(track.clipStart) + hint.toInt(), track.clipStart);
    description.posterTime = clampToInt(std::min<std::int64_t>(std::int64_t(track.clipEnd) - 1, hinted));
}

void readGlyphMotion(CVxStoryboardTrack& track, const CVxXmlStreamAttributes& attributes)
{
    // Without hasGlyphMotion the other glyph attributes are ignored and the defaults stay.
    if (track.isText || !ParseBooleanString(VxAttribute(attributes, "hasGlyphMotion")))
        return;
    SVxStoryboardGlyphMotion& motion = track.glyphMotion;
    motion.hasGlyphMotion = true;
    track.description->hasGlyphMotion = true;
    // Translates the position of the word into the field's code: "right" is word 1 and becomes 2.
    // An unknown or missing word leaves the default, and the same goes for the word lists that
    // follow.
    static const int horizontal[] = { 0, 2, 1 };
    if (const int word = wordIndex(VxAttribute(attributes, "horAlignToGlyph"), { "left", "right", "center" }, -1);
        word >= 0)
        motion.horAlignToGlyph = horizontal[word];
    // "bottom", "top" and "center" become 4, 3 and 5.
    static const int vertical[] = { 4, 3, 5 };
    if (const int word = wordIndex(VxAttribute(attributes, "vertAlignToGlyph"), { "bottom", "top", "center" }, -1);
        word >= 0)
        motion.vertAlignToGlyph = vertical[word];
    if (isPresent(attributes, "offsetToGlyph"))
        motion.offsetToGlyph = std::clamp(VxAttribute(attributes, "offsetToGlyph").toFloat(), 0.0f, 1000.0f);
    if (isPresent(attributes, "heightMapToGlyph"))
        motion.heightMapToGlyph = std::clamp(VxAttribute(attributes, "heightMapToGlyph").toFloat(), 0.0f, 1000.0f);
    // These words stand in the order of their codes, so the position is stored directly;
    // reordering them would change the meaning.
    if (const int word
        = wordIndex(VxAttribute(attributes, "glyphMotionMode"), { "none", "liner", "linerUp", "parabolaDown" }, -1);
        word >= 0)
        motion.glyphMotionMode = word;
    // Shifted by one because 0 means no role: "in" gives 1 and "out" gives 2.
    if (const int word = wordIndex(VxAttribute(attributes, "captionRole"), { "in", "out" }, -1); word >= 0)
        motion.captionRole = word + 1;
    if (isPresent(attributes, "frameIntervalPerGlyphInCaf"))
        motion.frameIntervalPerGlyphInCaf = VxAttribute(attributes, "frameIntervalPerGlyphInCaf").toInt();
}

void readDrawing(CVxStoryboardTrack& track, const CVxXmlStreamAttributes& attributes, int flags)
{
    // The default is 4 in a wipe storyboard and 0 elsewhere; a blendingMode attribute replaces
    // either.
    track.blendingMode = (flags & VxStoryboardParseWipe) ? 4 : 0;
    const CVxStringRef blending = VxAttribute(attributes, "blendingMode");
    if (!blending.isNull())
        track.blendingMode = track.description->parser->ParseStoryboardBlendingMode(blending.toString());
    if (isPresent(attributes, "disableAntiAliasing"))
        track.disableAntiAliasing = ParseBooleanString(VxAttribute(attributes, "disableAntiAliasing"));
    track.captionConstraint = !VxIsMissing(VxAttribute(attributes, "captionConstraint"));
}

void readChildren(CVxStoryboardTrack& track, CVxXmlStreamReader& reader, const CVxString& elementName)
{
    // The length of the clip is what the track's effects and text animations get as their owner
    // duration.
    const double ownerDuration = double(track.clipEnd) - double(track.clipStart);
    CVxStoryboardTextDesc* text = track.textDesc.get();
    VxReadChildElements(reader, elementName, [&](const CVxStringRef& name) {
        if (name == CVxLatin1String("effect")) {
            if (std::unique_ptr<CVxStoryboardParamSet> effect
                = VxReadStoryboardEffect(*track.description, reader, ownerDuration))
                AttachTrackEffect(track, std::move(effect));
        } else if (name == CVxLatin1String("complexRender") && text && !text->complexRender) {
            // The first one read stays; once it is set, a further complexRender fails the
            // condition and is skipped.
            text->complexRender = ParseComplexRenderElement(reader);
        } else if (name == CVxLatin1String("charAnimationDesc")) {
            ParseStoryboardCharAnimationDesc(track, reader, ownerDuration);
        } else if (name == CVxLatin1String("textAnimatorDesc")) {
            ParseStoryboardTextAnimatorDesc(track, reader, ownerDuration);
        } else if (name == CVxLatin1String("spanList") && text) {
            // Uses the font size that readPlacement stored, so the children must be read after the
            // placement.
            readCaptionSpans(reader, float(text->fontSize), text->spans);
        } else {
            reader.skipCurrentElement();
        }
    });
}

// The still images of the first alpha pattern belong to the files the effect loads.
void collectAlphaImages(CVxStoryboardTrack& track)
{
    if (track.alphaPatterns.empty())
        return;
    static const CVxString names[] = { CVxString("source"), CVxString("alphaChannelSource") };
    for (const CVxString& name : names) {
        const CVxString file = track.alphaPatterns.front()->GetString(name, 0, nullptr);
        // A CAF file and ":1", the input video, are not still images and stay out of the set.
        if (!file.isEmpty() && !file.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase)
            && !(file == CVxLatin1String(":1")))
            track.description->imageFiles.insert(file);
    }
}

} // namespace

int VxRoundHalfUpToInt(float value)
{
    // Adds 0.5 and cuts towards zero: 2.5 gives 3 and 2.4 gives 2, but -1.7 gives -1. The sum is
    // made in double, where a large float does not swallow the half.
    const double rounded = std::trunc(double(value) + 0.5);
    // Written as a negated comparison so that NaN, which fails every ordering, lands here too and
    // gives 0.
    if (!(rounded > double(INT_MIN)))
        return std::isnan(rounded) ? 0 : INT_MIN;
    return rounded < double(INT_MAX) ? int(rounded) : INT_MAX;
}

std::unique_ptr<CVxStoryboardParamSet> VxReadStoryboardEffect(CVxStoryboardDescription& description,
    CVxXmlStreamReader& reader, double ownerDuration, const CVxString& nameOverride, const CVxString& endElementName)
{
    auto effect = std::make_unique<CVxStoryboardParamSet>(&description.parser->registry());
    ParseStoryboardEffectElement(effect.get(), reader, ownerDuration, nameOverride, endElementName);
    // The element has been consumed even when null is returned, so the caller must not skip it
    // again.
    if (effect->IsEmpty())
        return nullptr;
    return effect;
}

void VxReadStoryboardTrackEntry(CVxStoryboardDescription& description, std::vector<SVxStoryboardTrackEntry>& entries,
    CVxXmlStreamReader& reader, int flags)
{
    // Kept as a string of its own because the reader moves on while the name is still needed to
    // recognise the end tag.
    const CVxString elementName = reader.name().toString();
    auto track = std::make_unique<CVxStoryboardTrack>(&description, elementName == CVxLatin1String("textTrack"));
    ParseStoryboardTrack(*track, reader, elementName, flags);
    if (!track->IsShowable())
        return;
    // The description keeps a plain pointer and the entry owns the track. Moving the unique_ptr,
    // or growing the list, does not move the track itself, so the pointer holds as long as the
    // entry lives.
    if (track->isText)
        description.textTracks.push_back(track.get());
    entries.emplace_back(std::move(track));
}

void VxReadStoryboardGroupEntry(CVxStoryboardDescription& description, std::vector<SVxStoryboardTrackEntry>& entries,
    CVxXmlStreamReader& reader, int flags, int depth)
{
    // Groups at the root have depth 0, so 32 levels are read, and a group at depth 32 is skipped
    // with all its tracks.
    if (depth >= kVxStoryboardMaxGroupDepth) {
        CVxMessageLogger().error() << "Track groups nest deeper than " << kVxStoryboardMaxGroupDepth
                                   << " levels; the inner ones are skipped!";
        reader.skipCurrentElement();
        return;
    }
    auto group = std::make_unique<CVxStoryboardTrackGroup>(&description);
    ParseStoryboardTrackGroup(*group, reader, flags, depth);
    // Only a group without entries is dropped. A kept text track therefore keeps its group and the
    // groups around it, and the pointers in textTracks do not outlive their tracks here.
    if (!group->entries.empty())
        entries.emplace_back(std::move(group));
}

void ParseStoryboardTrack(
    CVxStoryboardTrack& track, CVxXmlStreamReader& reader, const CVxString& elementName, int flags)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    track.source = VxAttribute(attributes, "source").toString();
    if (track.source.isEmpty()) {
        // A text track without a source is dropped silently; for other tracks it is an error.
        if (!track.isText)
            CVxMessageLogger().error("Source is empty!");
        reader.skipCurrentElement();
        return;
    }
    // On false the element has already been skipped to its end, and a second skip would run on
    // into the parent.
    if (!readSource(track, reader, flags))
        return;
    const float width = nonNegativeFloat(attributes, "width");
    const float height = nonNegativeFloat(attributes, "height");
    // The order matters from here: the region of interest and the poster time use the clip that
    // readTiming sets.
    readPlacement(track, attributes, width, height);
    readTiming(track, attributes, flags);
    readRegionOfInterest(track, attributes, width, height);
    readPosterTime(track, attributes);
    readGlyphMotion(track, attributes);
    readDrawing(track, attributes, flags);
    // Checked before the children, so no effects are read for a track that will be dropped.
    if (!track.IsShowable()) {
        reader.skipCurrentElement();
        return;
    }
    readChildren(track, reader, elementName);
    if (track.isText)
        FinishStoryboardTextDesc(track);
    // Comes after the children, since the alpha patterns it looks at are attached there.
    collectAlphaImages(track);
}
