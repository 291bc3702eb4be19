// The "video" element of one clip of a video track.
#include "TNClipElements_p.h"

#include "CTNTrack.h"
#include "CTNVideoClip.h"
#include "CVxProjVideoClip.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNEffectElements.h"
#include "TNElementValues_p.h"
#include "TNPositionerElement_p.h"
#include "TNPropertyFxElement_p.h"
#include "TNXmlText_p.h"

#include <QStringList>

#include <array>

namespace {

// The avfileType written for a still; other clips get 0.
constexpr int kImageFile = 1;
// The place of "ROI" in kMotionModes, so the two have to change together.
constexpr int kRegionMotion = 2;

// A name's place in the table is the mode's number, both when written and when read. Moving or
// inserting a name would change the meaning of documents already written; the same holds for the
// blending modes below.
const std::array<const char*, 3> kMotionModes { "zoomIn", "zoomOut", "ROI" };
const std::array<const char*, 19> kBlendingModes { "normal", "multiply", "subtract", "screen", "add", "exclusion",
    "darken", "burn", "linearBurn", "lighten", "dodge", "overlay", "softLight", "hardLight", "vividLight", "pinLight",
    "linearLight", "hardMix", "difference" };

// A number outside the table gets the first name: with the 19 blending modes, both -1 and 19 are
// written as "normal".
template <std::size_t Count> QString nameOf(const std::array<const char*, Count>& names, int value)
{
    return QLatin1String(value >= 0 && value < int(Count) ? names[std::size_t(value)] : names[0]);
}

// The caller says what an unknown name becomes, and a null or empty text is unknown too. The
// comparison is exact, including case.
template <std::size_t Count> int valueOf(const std::array<const char*, Count>& names, QStringView name, int unknown)
{
    for (std::size_t value = 0; value < Count; ++value) {
        if (name == QLatin1String(names[value]))
            return int(value);
    }
    return unknown;
}

QString regionText(const CTNVideoClip::Region& region)
{
    QStringList parts;
    for (const float side : region)
        parts.append(numberText(side));
    return parts.join(QLatin1Char(','));
}

// A text of other than four parts leaves the region as it is.
void readRegion(QStringView text, CTNVideoClip::Region* region)
{
    // Only the number of parts is checked. A part that is not a number becomes 0, as toFloat gives
    // that on failure.
    const QList<QStringView> parts = text.split(QLatin1Char(','));
    if (parts.size() != int(region->size()))
        return;
    for (std::size_t side = 0; side < region->size(); ++side)
        (*region)[side] = parts[int(side)].toFloat();
}

// Quarter turns from degrees; any other number is no turn.
int quarterTurns(int degrees)
{
    // The reverse of the multiplication by 90 in writeVideoClip: 270 gives 3, while 45, 360 and
    // -90 all give 0.
    return degrees == 90 || degrees == 180 || degrees == 270 ? degrees / 90 : 0;
}

// These values come from the wrapper and not from the SDK clip, so they are missing when a clip
// has no wrapper. Of them, readVideoClipProperties takes back the clip type, the crop and the two
// flags, but not the paths or the display name.
void writeWrapperAttributes(CVxXmlStreamWriter& writer, const CTNVideoClip& wrapper)
{
    writeAttribute(writer, "clipType", QString::number(wrapper.getClipType()));
    writeAttribute(writer, "cropTransX", numberText(wrapper.getCropTranslation().x()));
    writeAttribute(writer, "cropTransY", numberText(wrapper.getCropTranslation().y()));
    writeAttribute(writer, "cropScale", numberText(wrapper.getCropScale()));
    writeAttribute(writer, "blankClip", flagText(wrapper.isBlankClip()));
    writeAttribute(writer, "splitAudio", flagText(wrapper.isSplitAudio()));
    writeAttribute(writer, "oriPath", wrapper.getOriPath());
    writeAttribute(writer, "reversePath", wrapper.getReversePath());
    writeAttribute(writer, "publicPath", wrapper.getPublicPath());
    writeAttribute(writer, "displayName", wrapper.getDisplayName());
}

void writeImageMotion(CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip)
{
    CVxProjVideoClip::SVxRegion start;
    CVxProjVideoClip::SVxRegion end;
    clip.getImageMotionROI(&start, &end);
    writeAttribute(writer, "startROI", regionText(start));
    writeAttribute(writer, "endROI", regionText(end));
    writeAttribute(writer, "motionAnimationEnabled", flagText(clip.isImageMotionAnimationEnabled()));
    writeAttribute(writer, "motionMode", nameOf(kMotionModes, clip.getImageMotionMode()));
}

void removeVideoEffects(CTNVideoClip& clip)
{
    // Both loops run from the back, so that taking one effect out does not shift the indexes still
    // to be visited.
    for (int index = clip.getFxCount() - 1; index >= 0; --index)
        clip.removeFx(index);
    for (int index = clip.getRawFxCount() - 1; index >= 0; --index)
        clip.removeRawFx(index);
    removeAudioEffects(clip);
}

} // namespace

// Gives the wrapper bound to this very SDK clip, compared by address, or null when the track has
// none. Callers have to allow for null.
CTNClip* wrapperOf(const CVxProjClip& clip, const CTNTrack& track)
{
    // The wrappers keep the SDK track's order, so the clip's own index names its wrapper; only a
    // track out of step is searched, each look-up of a wrapper's clip walking the track again.
    CTNClip* atIndex = track.getClipByIndex(int(clip.getIndex()));
    if (atIndex && atIndex->getVxsProjClip() == &clip)
        return atIndex;
    for (int index = 0; index < track.getClipCount(); ++index) {
        CTNClip* wrapper = track.getClipByIndex(index);
        if (wrapper && wrapper->getVxsProjClip() == &clip)
            return wrapper;
    }
    return nullptr;
}

void writeVideoClip(
    CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip, const CTNTrack& track, ETNClipPath path, ETNClipForm form)
{
    writer.writeStartElement(CVxLatin1String("video"));
    // A video track's wrappers are video clips.
    auto* wrapper = static_cast<CTNVideoClip*>(wrapperOf(clip, track));
    // Without a wrapper the clip is still written from what the SDK holds; only these attributes
    // and the effect lists further down are left out.
    if (wrapper)
        writeWrapperAttributes(writer, *wrapper);
    const int fileType = clip.isImage() ? kImageFile : 0;
    writeAttribute(writer, "index", QString::number(clip.getIndex()));
    writeAttribute(writer, "path", clipPathText(clip, path));
    writeAttribute(writer, "avfileType", QString::number(fileType));
    writeAttribute(writer, "trimIn", timeText(clip.getTrimIn()));
    writeAttribute(writer, "trimOut", timeText(clip.getTrimOut()));
    writeAttribute(writer, "inPoint", timeText(clip.getInPoint()));
    writeAttribute(writer, "outPoint", timeText(clip.getOutPoint()));
    writeSoundAndSpeed(writer, clip);
    // The SDK counts quarter turns and the document holds degrees: 3 is written as 270.
    writeAttribute(writer, "extraRotation", QString::number(clip.getExtraRotation() * 90));
    writeAttribute(writer, "enableClipFreezeFrame", flagText(clip.isFreezeFrameEnabled()));
    writeAttribute(writer, "freezeFrameTrimPos", timeText(clip.getFreezeFrameTrimPos()));
    if (fileType == kImageFile)
        writeImageMotion(writer, clip);
    writeAttribute(writer, "blendingMode", nameOf(kBlendingModes, clip.getBlendingMode()));
    // A still moving over its own regions is not drawn raw.
    const bool raw = clip.isOriginalRender() && !(fileType == kImageFile && clip.getImageMotionMode() == kRegionMotion);
    writeAttribute(writer, "rawVideoFx", flagText(raw));
    // Child elements start here. An attribute belongs to the start tag, which the first child
    // closes, so a new attribute has to be written above this point.
    if (wrapper) {
        writeVideoFxs(writer, *wrapper);
        writeAudioFxs(writer, *wrapper);
    }
    writePositioner(writer, clip);
    writeClipTail(writer, clip, wrapper);
    // Only the snapshot form carries the property effect; the whole track and its compact form
    // both ask for the document form.
    if (form == ETNClipForm::Snapshot)
        writePropertyFx(writer, clip);
    writer.writeEndElement();
}

// The reader stands on the clip's start tag and is left at its end. Most settings change only when
// their attribute is present, so a partial element leaves the rest of the clip alone. With
// keepTiming the freeze frame settings are not touched, and readSoundAndSpeed is told of it too.
// Replace empties the effect lists before the children are read; with Rebind they stay and
// readVideoFxs is told to rebind.
void readVideoClipProperties(CVxXmlStreamReader& reader, CTNVideoClip& clip, bool keepTiming, ETNClipEffects effects)
{
    // Taken before the loop over the children moves the reader on, as the lambdas below use the
    // list throughout.
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const auto has = [&attributes](const char* name) { return attributes.hasAttribute(CVxLatin1String(name)); };
    const auto text = [&attributes](const char* name) { return attributeText(attributes, name); };
    if (has("clipType"))
        clip.setClipType(integerAttribute(attributes, "clipType"));
    if (has("blankClip"))
        clip.setBlankClip(flagAttribute(attributes, "blankClip"));
    if (has("splitAudio"))
        clip.setSplitAudio(flagAttribute(attributes, "splitAudio"));
    // Unlike its neighbours, the crop is set without asking whether it is present: an element
    // without cropScale puts the scale back to 1.
    clip.setCropInfo(QPointF(numberAttribute(attributes, "cropTransX"), numberAttribute(attributes, "cropTransY")),
        numberAttribute(attributes, "cropScale", 1.0f));
    readSoundAndSpeed(attributes, clip, keepTiming);
    if (has("extraRotation"))
        clip.setExtraRotation(quarterTurns(integerAttribute(attributes, "extraRotation")));
    if (!keepTiming && has("enableClipFreezeFrame"))
        clip.setFreezeFrameEnabled(flagAttribute(attributes, "enableClipFreezeFrame"));
    if (!keepTiming && has("freezeFrameTrimPos"))
        clip.setFreezeFrameTrimPos(timeAttribute(attributes, "freezeFrameTrimPos"));
    // The regions change only as a pair. They are filled from the clip first, so a malformed text
    // keeps the clip's own region: "0.1,0.2,0.3" for startROI leaves the start as it was while a
    // good endROI is still applied.
    if (has("startROI") && has("endROI")) {
        CTNVideoClip::Region start;
        CTNVideoClip::Region end;
        clip.getImageMotionROI(&start, &end);
        readRegion(text("startROI"), &start);
        readRegion(text("endROI"), &end);
        clip.setImageMotionROI(start, end);
    }
    if (has("motionAnimationEnabled"))
        clip.setImageMotionAnimationEnabled(flagAttribute(attributes, "motionAnimationEnabled"));
    // A name not in the table falls to region motion here, but to "normal" for the blending mode
    // below.
    if (has("motionMode"))
        clip.setImageMotionMode(valueOf(kMotionModes, text("motionMode"), kRegionMotion));
    if (has("blendingMode"))
        clip.setBlendingMode(valueOf(kBlendingModes, text("blendingMode"), 0));
    if (has("rawVideoFx"))
        clip.setRawVideoFx(flagAttribute(attributes, "rawVideoFx"));
    // A list the element leaves out is one the clip does not hold either.
    if (effects == ETNClipEffects::Replace)
        removeVideoEffects(clip);
    // Each branch has to read its element to the end, or the loop would go on inside a child and
    // take its descendants for the clip's own. Effects are read after the old ones were removed
    // above, so the order of the two must stay.
    while (reader.readNextStartElement()) {
        if (isElement(reader, "videoFxs") || isElement(reader, "rawVideoFxs"))
            readVideoFxs(reader, clip, isElement(reader, "rawVideoFxs"), effects == ETNClipEffects::Rebind);
        else if (isElement(reader, "positioner"))
            readPositioner(reader, clip);
        else if (isElement(reader, "propertyFx"))
            readPropertyFx(reader, clip);
        else
            readClipChild(reader, clip, effects);
    }
}
