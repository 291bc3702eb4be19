#include "ResourceFolderScan.h"

#include "CTemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResourceFolderScanTest, AddsFilesAndEmptyFoldersByTheirRelativePaths)
{
    CTemporaryFolder folder;
    folder.makeFolder("sub");
    folder.makeFolder("sub/empty");
    folder.makeFile("sub/a.txt", "alpha");
    folder.makeFile("\xC3\xA9t\xC3\xA9.txt", "summer");
    CResourceBundleWriter writer;
    std::string error;
    ASSERT_TRUE(addResourceFolder(folder.bytesOf(""), &writer, &error)) << error;
    // Each is in the bundle already, so adding it again as a file is refused.
    for (const char* taken : { "sub/a.txt", "\xC3\xA9t\xC3\xA9.txt", "sub/empty" })
        EXPECT_FALSE(writer.addFile(CVxString::fromUtf8(taken), "x", &error)) << taken;
    EXPECT_TRUE(writer.addFile(CVxString("sub/b.txt"), "x", &error)) << error;
}

TEST(ResourceFolderScanTest, FailsForAFolderThatCannotBeListedOrANameThatIsNotUtf8)
{
    CTemporaryFolder folder;
    CResourceBundleWriter writer;
    std::string error;
    EXPECT_FALSE(addResourceFolder(folder.bytesOf("missing"), &writer, &error));
    EXPECT_NE(error.find("cannot list"), std::string::npos) << error;

    folder.makeFile("latin1-\xE9.txt", "x");
    error.clear();
    EXPECT_FALSE(addResourceFolder(folder.bytesOf(""), &writer, &error));
    EXPECT_NE(error.find("not UTF-8"), std::string::npos) << error;
}

} // namespace
