// Edits arbitrary text as a caption description through the text-track setters and reads it back
// through the getters. What must hold for any input: a description without a textTrack start tag
// comes back unchanged; otherwise only the tag changes, and what was set reads back.
#include "VxTextTrackStyle.h"
#include "VxTextTrackTag.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool near(float a, float b)
{
    return std::fabs(a - b) <= 1e-5f;
}

bool sameColor(const SVxColor& a, const SVxColor& b)
{
    return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue) && near(a.alpha, b.alpha);
}

// The text around the tag is the original's.
void checkSurroundings(const CVxString& before, const CVxString& after, const CVxString& edited)
{
    CVxString editedBefore;
    CVxString editedTag;
    CVxString editedAfter;
    splitTextTrackTag(edited, editedBefore, editedTag, editedAfter);
    if (editedBefore != before || editedAfter != after || editedTag.isEmpty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    const CVxString text = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    CVxString before;
    CVxString tag;
    CVxString after;
    splitTextTrackTag(text, before, tag, after);
    if (before + tag + after != text)
        std::abort();

    const SVxColor color { 0.25f, 0.5f, 0.75f, 1 };
    const CVxString colored = setTextTrackColor(text, color);
    if (tag.isEmpty()) {
        if (colored != text)
            std::abort();
        return 0;
    }
    // A tag that cannot be parsed is left as it is.
    if (colored == text)
        return 0;
    checkSurroundings(before, after, colored);
    if (!sameColor(getTextTrackColor(colored), color))
        std::abort();

    const CVxString family = CVxString::fromUtf8("Sans \"<&>\"");
    const CVxString edited = setTextTrackFontFamily(
        setTextTrackShadow(setTextTrackBackgroundRadius(colored, 7.5f), true, color, 3, -4, 2), family);
    checkSurroundings(before, after, edited);
    bool shadow = false;
    SVxColor shadowColor {};
    float offsetX = 0;
    float offsetY = 0;
    float feather = 0;
    getTextTrackShadow(edited, &shadow, &shadowColor, &offsetX, &offsetY, &feather);
    if (!shadow || !sameColor(shadowColor, color) || !near(offsetX, 3) || !near(offsetY, -4) || !near(feather, 2))
        std::abort();
    if (!near(getTextTrackBackgroundRadius(edited), 7.5f) || !sameColor(getTextTrackColor(edited), color))
        std::abort();
    return 0;
}
