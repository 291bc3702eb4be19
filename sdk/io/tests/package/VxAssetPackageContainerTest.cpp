#include "VxAssetPackageContainer.h"

#include "AssetPackageContainerReader.h"
#include "CTemporaryFolder.h"
#include "CVxZipWriter.h"
#include "LoggerTest.h"
#include "RawDeflate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Zip-like bytes: local headers at even offsets with data between them, then a directory. The data
// are random without a "K", so only the headers and the directory start segments.
std::string zipLikeBytes(std::size_t entries, std::size_t dataSize)
{
    std::mt19937 random(11);
    std::string bytes;
    for (std::size_t i = 0; i < entries; ++i) {
        bytes += std::string("PK\3\4", 4) + std::string(26, '\0');
        for (std::size_t j = 0; j < dataSize; ++j) {
            const char b = char(random() % 251 == 0 ? 'P' : random());
            bytes += b == 'K' ? 'k' : b;
        }
        if (bytes.size() % 2 == 1)
            bytes += 'x';
    }
    return bytes + std::string("PK\1\2", 4) + std::string(60, 'c') + std::string("PK\5\6", 4) + std::string(18, '\0');
}

std::string headerBytes(std::uint32_t version, std::uint32_t headerLength, std::uint32_t type)
{
    std::string bytes = "VXAP";
    for (std::uint32_t value : { version, headerLength, type })
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char(value >> shift);
    return bytes;
}

class VxAssetPackageContainerTest : public LoggerTest {
protected:
    CTemporaryFolder folder;
};

TEST_F(VxAssetPackageContainerTest, BelowVersionTwoTheZipFollowsTheHeaderUnchanged)
{
    const std::string zip = zipLikeBytes(3, 70000);
    const CVxString zipPath = folder.makeFile("in.zip", zip);
    struct Case {
        std::uint32_t version, headerLength;
        std::string padding;
    } cases[] = { { 1, 16, "" }, { 0, 16, "" }, { 1, 20, "    " }, { 1, 8, "" } };
    for (const Case& c : cases) {
        SVxAssetPackageHeader header;
        header.version = c.version;
        header.headerLength = c.headerLength;
        header.packageType = 13;
        ASSERT_EQ(writeAssetPackageContainer(zipPath, folder.pathOf("out.vxap"), header), 0);
        EXPECT_EQ(folder.contentsOf("out.vxap"), headerBytes(c.version, c.headerLength, 13) + c.padding + zip)
            << c.version << ' ' << c.headerLength;
    }
}

TEST_F(VxAssetPackageContainerTest, VersionTwoStoresSegmentsThatTheReaderRestores)
{
    // Several 128 KiB blocks, so that segments run across the blocks of both passes.
    const std::string zip = zipLikeBytes(5, 90001);
    const CVxString zipPath = folder.makeFile("in.zip", zip);
    SVxAssetPackageHeader header;
    header.packageType = 22;
    ASSERT_EQ(writeAssetPackageContainer(zipPath, folder.pathOf("out.vxap"), header), 0);

    const std::string container = folder.contentsOf("out.vxap");
    EXPECT_EQ(container.substr(0, 16), headerBytes(2, 16, 22));
    const SAssetPackageContents contents = readAssetPackageContainer(container);
    ASSERT_TRUE(contents.valid);
    EXPECT_EQ(contents.tableLength, 4 + 12 * contents.segments.size());
    EXPECT_EQ(contents.segments.size(), 5u * 2 + 1);
    EXPECT_EQ(contents.zip, zip);

    // The flagged segments are stored substituted, the others as they are.
    std::size_t stored = 16 + contents.tableLength;
    for (const SVxAssetPackageSegment& s : contents.segments) {
        const std::string original = zip.substr(s.offset, s.length);
        if (s.flag == 1)
            EXPECT_NE(container.substr(stored, s.length), original) << s.offset;
        else
            EXPECT_EQ(container.substr(stored, s.length), original) << s.offset;
        stored += s.length;
    }
}

TEST_F(VxAssetPackageContainerTest, ZipWriterArchivesSegmentAtTheirLocalHeaders)
{
    // Names whose length makes every entry, and so every next header, start at an even offset.
    std::vector<std::uint32_t> headers;
    std::uint32_t offset = 0;
    {
        CVxZipWriter zip(folder.pathOf("in.zip"), CVxIODevice::WriteOnly | CVxIODevice::Truncate);
        for (int i = 0; i < 4; ++i) {
            const std::string content = compressibleText(std::size_t(1000 + 777 * i));
            const std::string data = rawDeflate(content);
            ASSERT_EQ(data.find("PK"), std::string::npos) << "a signature inside the data would start a segment";
            const std::string name = "entry" + std::to_string(i) + (data.size() % 2 ? "x" : "");
            zip.addEntry(
                CVxZipWriter::File, CVxString::fromStdString(name), CVxByteArray(content.data(), int(content.size())));
            headers.push_back(offset);
            offset += std::uint32_t(30 + name.size() + data.size());
        }
    }
    const std::string zip = folder.contentsOf("in.zip");
    ASSERT_EQ(writeAssetPackageContainer(folder.pathOf("in.zip"), folder.pathOf("out.vxap"), {}), 0);
    const SAssetPackageContents contents = readAssetPackageContainer(folder.contentsOf("out.vxap"));
    ASSERT_TRUE(contents.valid);
    EXPECT_EQ(contents.zip, zip);

    const std::uint32_t directory = offset;
    headers.push_back(directory);
    std::vector<SVxAssetPackageSegment> expected;
    for (std::size_t i = 0; i + 1 < headers.size(); ++i) {
        expected.push_back({ headers[i], 22, 0 });
        expected.push_back({ headers[i] + 22, headers[i + 1] - headers[i] - 22, 1 });
    }
    expected.push_back({ directory, std::uint32_t(zip.size()) - directory, 0 });
    EXPECT_TRUE(contents.segments == expected);
}

TEST_F(VxAssetPackageContainerTest, EmptyZipGivesOneEmptySegment)
{
    const CVxString zipPath = folder.makeFile("empty.zip");
    ASSERT_EQ(writeAssetPackageContainer(zipPath, folder.pathOf("out.vxap"), SVxAssetPackageHeader()), 0);
    const SAssetPackageContents contents = readAssetPackageContainer(folder.contentsOf("out.vxap"));
    ASSERT_TRUE(contents.valid);
    ASSERT_EQ(contents.segments.size(), 1u);
    EXPECT_EQ(contents.segments[0].length, 0u);
    EXPECT_TRUE(contents.zip.empty());
}

TEST_F(VxAssetPackageContainerTest, FailuresAnswerMinusOneAndLeaveNoContainer)
{
    const CVxString zipPath = folder.makeFile("in.zip", zipLikeBytes(1, 10));
    struct Case {
        CVxString zip, container;
        std::string log;
    } cases[] = {
        { folder.pathOf("missing.zip"), folder.pathOf("out.vxap"),
            "Failed to open file " + folder.bytesOf("missing.zip") + "\n" },
        { zipPath, folder.pathOf("no/such/folder/out.vxap"),
            "Failed to open file " + folder.bytesOf("no/such/folder/out.vxap") + "\n" },
    };
    for (const Case& c : cases) {
        int result = 0;
        // The save file's temporary name may log on its own first.
        EXPECT_THAT(debugOutputOf([&] { result = writeAssetPackageContainer(c.zip, c.container, {}); }),
            testing::EndsWith(c.log));
        EXPECT_EQ(result, -1);
        EXPECT_FALSE(folder.exists("out.vxap"));
    }
}

TEST_F(VxAssetPackageContainerTest, UnreadableZipKeepsAnOlderContainer)
{
    // A folder opens on this system but cannot be read.
    const CVxString zipPath = folder.makeFolder("folder.zip");
    folder.makeFile("out.vxap", "older");
    for (std::uint32_t version : { 1u, 2u }) {
        SVxAssetPackageHeader header;
        header.version = version;
        EXPECT_EQ(writeAssetPackageContainer(zipPath, folder.pathOf("out.vxap"), header), -1);
        EXPECT_EQ(folder.contentsOf("out.vxap"), "older");
    }
}

} // namespace
