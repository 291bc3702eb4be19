/*
 * Checks the caption and theme descriptions that are built in as resources. Each is read as text,
 * and the captions also go through the text track readers.
 */
#include "CVxFile.h"
#include "VxTextTrackDescReader.h"
#include "VxTextTrackStyle.h"

#include <gtest/gtest.h>

namespace {

// A resource that cannot be opened gives an empty string, so callers have to check for that before
// they trust the text.
CVxString readResource(const char* path)
{
    CVxFile file(CVxString::fromLatin1(path));
    if (!file.open(CVxIODevice::ReadOnly))
        return CVxString();
    return CVxString::fromUtf8(file.readAll());
}

// The captions' built-in descriptions are whole caption documents with an empty text at the
// default scene, so that a style applied over them starts from the documented defaults.
TEST(VxBuiltinDescriptionsTest, DefaultCaptionsAreEmptyTextsOfTheDefaultScene)
{
    for (const char* path : { ":/appfx/storyboard/default-caption.xml", ":/appfx/storyboard/no-fade-caption.xml",
             ":/appfx/storyboard/default-caption-context.xml" }) {
        const CVxString text = readResource(path);
        // Stops the whole test on a missing caption, before the readers get an empty document.
        ASSERT_FALSE(text.isEmpty()) << path;
        SVxTextTrackDesc desc;
        readTextTrackDesc(text, desc);
        EXPECT_EQ(desc.sceneWidth, 1280) << path;
        EXPECT_EQ(desc.sceneHeight, 720) << path;
        EXPECT_FLOAT_EQ(desc.height, 72) << path;
        EXPECT_EQ(desc.textAlign, VxTextAlignCenter) << path;
        EXPECT_TRUE(getTextTrackSource(text).isEmpty()) << path;
        EXPECT_EQ(getTextTrackColor(text), (SVxColor { 1, 1, 1, 1 })) << path;
    }
    EXPECT_TRUE(readResource(":/appfx/storyboard/default-caption.xml").contains(CVxString::fromLatin1("opacity")));
    // An unreadable resource would pass this check as well, but the loop above has already
    // required text at this path.
    EXPECT_FALSE(readResource(":/appfx/storyboard/no-fade-caption.xml").contains(CVxString::fromLatin1("opacity")));
    EXPECT_TRUE(readResource(":/appfx/storyboard/theme-ending.xml").contains(CVxString::fromLatin1("<storyboard")));
}

} // namespace
