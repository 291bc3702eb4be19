/*
 * Moves the end of a caption to a new duration by rewriting its XML description. The clip of the
 * first text track is read first, and the distance from its old end to the new duration becomes
 * one delta. A start-tag callback handed to rewriteDescription then applies the change to each tag
 * according to its name and timeAmendmentMode.
 */
#include "VxCaptionDuration.h"

#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"
#include "VxCaptionXml_p.h"
#include "VxDescriptionRewrite.h"
#include "VxTextTrackTag.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Whole milliseconds; absent or not a number reads 0.
std::int64_t timeOf(const CVxXmlStreamAttributes& attributes, const char* name)
{
    // Widened to 64 bits so that sums such as an old duration plus the delta cannot overflow;
    // timeText brings the result back into the 32-bit range.
    return attributes.value(CVxLatin1String(name)).toString().toInt();
}

CVxString timeText(std::int64_t value)
{
    // Far beyond any caption: keeps the written number readable as the 32-bit time it must be.
    const std::int64_t clamped = std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    return CVxString::number(static_cast<long long>(clamped));
}

bool modeIs(const CVxXmlStreamAttributes& attributes, const char* mode)
{
    return attributes.value(CVxLatin1String("timeAmendmentMode")) == CVxLatin1String(mode);
}

// The clip of the first text track: its start (at least 0) and duration (at least 1).
bool readTextTrackClip(const CVxString& description, std::int64_t& clipStart, std::int64_t& clipDuration)
{
    CVxString before;
    CVxString tag;
    CVxString after;
    splitTextTrackTag(description, before, tag, after);
    clipStart = 0;
    clipDuration = 1;
    if (tag.isEmpty())
        return false;
    CVxXmlStreamReader reader(tag);
    if (!VxReadToFirstStartElement(reader))
        return false;
    const CVxXmlStreamAttributes attributes = reader.attributes();
    clipStart = std::max<std::int64_t>(0, timeOf(attributes, "clipStart"));
    clipDuration = std::max<std::int64_t>(1, timeOf(attributes, "clipDuration"));
    return true;
}

} // namespace

CVxString changeCaptionDescriptionDuration(const CVxString& description, int newDuration)
{
    if (newDuration <= 0) {
        CVxMessageLogger().error() << "Invalid duration!";
        return description;
    }
    std::int64_t clipStart = 0;
    std::int64_t clipDuration = 1;
    // The result is not checked: without a readable text track the start stays 0 and the duration
    // 1, so a new duration of 5000 gives a delta of 4999 for the other tracks.
    readTextTrackClip(description, clipStart, clipDuration);
    // Past this check newDuration - clipStart is at least 1, which keeps the clipDuration written
    // below positive.
    if (newDuration <= clipStart) {
        CVxMessageLogger().error() << "Duration is too small!";
        return description;
    }
    // How far the clip's end moves: with start 500, duration 2000 and a new duration of 3000 the
    // delta is 500, and the text track's clipDuration becomes 2500.
    const std::int64_t delta = newDuration - clipDuration - clipStart;
    if (delta == 0)
        return description;

    const auto startTag = [&](const CVxStringRef& name, const CVxXmlStreamAttributes& attributes,
                              CVxXmlStreamWriter& writer) {
        if (name == CVxLatin1String("textTrack")) {
            // The old value is left out of the copy because an element may not hold the same
            // attribute twice; the new one therefore ends up last in the tag.
            copyAttributesExcept(attributes, { CVxLatin1String("clipDuration") }, writer);
            writer.writeAttribute(CVxString::fromLatin1("clipDuration"), timeText(newDuration - clipStart));
        } else if (name == CVxLatin1String("track") && modeIs(attributes, "changeDuration")) {
            copyAttributesExcept(attributes, { CVxLatin1String("clipDuration") }, writer);
            writer.writeAttribute(
                CVxString::fromLatin1("clipDuration"), timeText(timeOf(attributes, "clipDuration") + delta));
        } else if (name == CVxLatin1String("track") && modeIs(attributes, "translation")) {
            // Only the start moves and the length stays: a clipStart of 1000 with a delta of -300
            // becomes 700.
            copyAttributesExcept(attributes, { CVxLatin1String("clipStart") }, writer);
            writer.writeAttribute(
                CVxString::fromLatin1("clipStart"), timeText(timeOf(attributes, "clipStart") + delta));
        } else if (name == CVxLatin1String("trackGroup") && modeIs(attributes, "changeDuration")) {
            copyAttributesExcept(attributes, { CVxLatin1String("duration") }, writer);
            // Held at 1 or more before and after the change, so a group shortened by more than its
            // length does not reach 0: 300 with a delta of -500 gives 1.
            const std::int64_t old = std::max<std::int64_t>(1, timeOf(attributes, "duration"));
            writer.writeAttribute(CVxString::fromLatin1("duration"), timeText(std::max<std::int64_t>(1, old + delta)));
        } else {
            writer.writeAttributes(attributes);
        }
    };
    CVxString rewritten;
    if (!rewriteDescription(description, startTag, nullptr, rewritten))
        return description;
    return rewritten;
}
