/*
 * Checks how package ids are formed, from a file path and from a UUID value. Both ways lead to the
 * same spelling, upper case without braces, so ids from either source can be compared as plain
 * text.
 */
#include "VxPackageIds.h"

#include <gtest/gtest.h>

namespace {

TEST(VxPackageIdsTest, PackageIdComesFromTheNameBeforeItsFirstDot)
{
    // The name starts after the last slash or backslash and ends at its first dot, so
    // "...AB.1.zip" loses both ".1" and ".zip". A name two digits too long or with an X among its
    // digits gives no id.
    const struct Case {
        const char* path;
        const char* id;
    } cases[] = {
        { "", "" },
        { "5a1b2c3d-0000-4e5f-8a9b-0123456789ab.videofx", "" }, // no folder part
        { "/downloads/.assetpackage", "" },
        { "/downloads/5a1b2c3d-0000-4e5f-8a9b-0123456789ab.videofx", "5A1B2C3D-0000-4E5F-8A9B-0123456789AB" },
        { "/downloads/5A1B2C3D-0000-4E5F-8A9B-0123456789AB.1.zip", "5A1B2C3D-0000-4E5F-8A9B-0123456789AB" },
        { "C:\\downloads\\{5a1b2c3d-0000-4e5f-8a9b-0123456789ab}.arscene", "5A1B2C3D-0000-4E5F-8A9B-0123456789AB" },
        { "/packages/videofx/5A1B2C3D-0000-4E5F-8A9B-0123456789AB", "5A1B2C3D-0000-4E5F-8A9B-0123456789AB" },
        // Names that are no UUID would all key the same all-zero package.
        { "/downloads/sunset.videofx", "" },
        { "/downloads/00000000-0000-0000-0000-000000000000.videofx", "" },
        { "/downloads/5A1B2C3D-0000-4E5F-8A9B-0123456789ABCD.videofx", "" },
        { "/downloads/5A1B2C3D-0000-4E5F-8A9B-0123456789AX.videofx", "" },
        { "/downloads/x5A1B2C3D-0000-4E5F-8A9B-0123456789AB}.videofx", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(getPackageIdFromFilePath(CVxString(c.path)), CVxString(c.id)) << c.path;
}

TEST(VxPackageIdsTest, PackageIdOfAUuidIsItsUpperCaseTextWithoutBraces)
{
    // Built from lower case with braces to show that the input's spelling is not kept.
    const CVxUuid uuid(CVxString("{5a1b2c3d-0000-4e5f-8a9b-0123456789ab}"));
    EXPECT_EQ(uuidToPackageId(uuid), CVxString("5A1B2C3D-0000-4E5F-8A9B-0123456789AB"));
    EXPECT_EQ(uuidToPackageId(CVxUuid()), CVxString("00000000-0000-0000-0000-000000000000"));
}

} // namespace
