#include "CVxAssetPackageExtractor.h"

#include "RawDeflate.h"
#include "VxAssetPackageSubstitution.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kId = kTestPackageId;

std::string segmentEntry(std::uint32_t start, std::uint32_t length, std::uint32_t flag)
{
    return littleEndian32(start) + littleEndian32(length) + littleEndian32(flag);
}

class CVxAssetPackageExtractorTest : public LoggerTest {
protected:
    CVxAssetPackageExtractorTest()
        : m_extractor(m_root.path())
        , m_image(randomBytes(3000, 7))
        , m_zip(testZip(m_scratch,
              { { kId + "/", "" }, { kId + "/info.json", "{}" }, { kId + "/images/", "" },
                  { kId + "/images/a.png", m_image } }))
    {
    }

    // Extracts a container holding bytes, asked for assetType; the intermediate zip's path goes
    // to zipPath.
    int extract(const std::string& container, int assetType, std::string* log = nullptr)
    {
        const CVxString packagePath = m_scratch.makeFile(kId + ".videofx", container);
        int result = -1;
        const std::string output = debugOutputOf([&] {
            result = m_extractor.extractAssetPackage(CVxString(kTestPackageId), assetType, packagePath, m_zipPath);
        });
        if (log)
            *log = output;
        EXPECT_EQ(m_scratch.contentsOf(kId + ".videofx"), container) << "the container must stay as it was";
        return result;
    }
    int unpack(const std::string& zip, std::string* log = nullptr)
    {
        const CVxString zipPath = m_scratch.makeFile("intermediate.zip", zip);
        int result = -1;
        const std::string output = debugOutputOf(
            [&] { result = m_extractor.unpackAssetPackage(CVxString(kTestPackageId), 0, zipPath, m_folder); });
        if (log)
            *log = output;
        return result;
    }
    std::string videoFxDir() const { return m_root.bytesOf("videofx"); }
    std::string intermediateZip() const { return contentsOfFile(videoFxDir() + "/packages/" + kId + ".assetpackage"); }
    // Every path below the temporary root, relative to it.
    std::set<std::string> pathsBelowRoot() const
    {
        std::set<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(m_root.bytesOf("")))
            paths.insert(fs::relative(entry.path(), m_root.bytesOf("")).string());
        return paths;
    }
    std::set<std::string> unpackedPackagePaths(const std::string& name = kId) const
    {
        return { "videofx", "videofx/" + name, "videofx/" + name + "/info.json", "videofx/" + name + "/images",
            "videofx/" + name + "/images/a.png" };
    }

    CTemporaryFolder m_scratch;
    CTemporaryFolder m_root;
    CVxAssetPackageExtractor m_extractor;
    const std::string m_image;
    const std::string m_zip;
    CVxString m_zipPath;
    CVxString m_folder;
};

TEST_F(CVxAssetPackageExtractorTest, WrittenContainersGiveBackTheirZipAndUnpack)
{
    const struct Case {
        const char* name;
        std::string container;
    } cases[] = {
        { "version 1", testContainer(m_scratch, m_zip, 1, 0) },
        { "version 2", testContainer(m_scratch, m_zip, 2, 0) },
        { "payload behind padding", containerHeader(1, 40, 0) + std::string(24, ' ') + m_zip },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(extract(c.container, 0), 0) << c.name;
        EXPECT_EQ(m_zipPath.toStdString(), videoFxDir() + "/packages/" + kId + ".assetpackage");
        EXPECT_TRUE(intermediateZip() == m_zip) << c.name;

        ASSERT_EQ(unpack(m_zip), 0) << c.name;
        EXPECT_EQ(m_folder.toStdString(), videoFxDir() + "/" + kId);
        EXPECT_EQ(contentsOfFile(videoFxDir() + "/" + kId + "/images/a.png"), m_image) << c.name;
        std::set<std::string> expected = unpackedPackagePaths();
        expected.insert({ "videofx/packages", "videofx/packages/" + kId + ".assetpackage" });
        EXPECT_EQ(pathsBelowRoot(), expected) << c.name;
    }
}

TEST_F(CVxAssetPackageExtractorTest, AnAssetTypeOutOfRangeExpectsTypeZero)
{
    EXPECT_EQ(extract(testContainer(m_scratch, m_zip, 2, 0), 23), 0);
    EXPECT_EQ(m_zipPath.toStdString(), m_root.bytesOf("unknown/packages/") + kId + ".assetpackage");
    EXPECT_EQ(extract(testContainer(m_scratch, m_zip, 2, 13), 13), 0);
    EXPECT_EQ(m_zipPath.toStdString(), m_root.bytesOf("template/packages/") + kId + ".assetpackage");
}

TEST_F(CVxAssetPackageExtractorTest, BadContainersAreRefusedWithoutAnIntermediateZip)
{
    const std::string path = m_scratch.bytesOf(kId + ".videofx");
    const std::string v2 = containerHeader(2, 16, 0);
    const struct Case {
        const char* name;
        std::string container;
        int result;
        std::string log;
    } cases[] = {
        { "six bytes", std::string("VXAP\x01\x00", 6), 7, "" },
        { "empty", "", 7, "" },
        { "other magic", "VXZP" + m_zip, 7, "Invalid signature in " + path + "\n" },
        { "version 0", containerHeader(0, 16, 0) + m_zip, 7, "Unsupported file version(0) in " + path + "\n" },
        { "version 3", containerHeader(3, 16, 0) + m_zip, 7, "Unsupported file version(3) in " + path + "\n" },
        { "short header", containerHeader(1, 16, 0).substr(0, 12), 7, "Invalid header in " + path + "\n" },
        { "a template as a video effect", testContainer(m_scratch, m_zip, 2, 13), 8,
            "Invalid assetTypeOfFileFormat in " + path + "\n" },
        { "no table size", v2 + "\x10", 7, "Invalid header in " + path + "\n" },
        { "table size below 4", v2 + littleEndian32(3), 7, "Invalid header in " + path + "\n" },
        // The size must not be trusted for an allocation of nearly 4 GiB.
        { "table size beyond the file", v2 + littleEndian32(0xFFFFFFF0u) + segmentEntry(0, 10, 0), 7,
            "Invalid header in " + path + "\n" },
        { "table cut short", v2 + littleEndian32(4 + 24) + segmentEntry(0, 10, 0) + "\1\2", 7,
            "Invalid header in " + path + "\n" },
    };
    for (const Case& c : cases) {
        std::string log;
        EXPECT_EQ(extract(c.container, 0, &log), c.result) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
        EXPECT_FALSE(fs::exists(videoFxDir() + "/packages/" + kId + ".assetpackage")) << c.name;
    }
}

TEST_F(CVxAssetPackageExtractorTest, SegmentTablesAreFollowedAsTheyStand)
{
    std::string substituted = m_zip;
    VxSubstituteAssetPackageBytes(reinterpret_cast<std::uint8_t*>(&substituted[0]), substituted.size());
    const std::uint32_t size = std::uint32_t(m_zip.size());
    const std::string v2 = containerHeader(2, 16, 0);
    const struct Case {
        const char* name;
        std::string container;
        std::string zip;
    } cases[] = {
        { "no segments", v2 + littleEndian32(4) + m_zip, "" },
        // The start fields are not read; any flag other than 0 marks substituted bytes.
        { "one substituted segment", v2 + littleEndian32(16) + segmentEntry(999, size, 7) + substituted, m_zip },
        { "cut anywhere",
            v2 + littleEndian32(28) + segmentEntry(0, 5, 0) + segmentEntry(0, size - 5, 1) + m_zip.substr(0, 5)
                + substituted.substr(5),
            m_zip },
        { "a table that is no multiple of 12", v2 + littleEndian32(21) + segmentEntry(0, size, 0) + "abcde" + m_zip,
            m_zip },
        { "segments beyond the end",
            v2 + littleEndian32(28) + segmentEntry(0, size + 1000, 0) + segmentEntry(0, 9, 0) + m_zip, m_zip },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(extract(c.container, 0), 0) << c.name;
        EXPECT_TRUE(intermediateZip() == c.zip) << c.name;
    }

    std::string log;
    EXPECT_EQ(unpack("", &log), 6);
    EXPECT_NE(log.find("Failed to extract "), std::string::npos) << log;
    EXPECT_EQ(pathsBelowRoot(),
        std::set<std::string>({ "videofx", "videofx/packages", "videofx/packages/" + kId + ".assetpackage" }));
}

TEST_F(CVxAssetPackageExtractorTest, AMissingContainerIsAFileError)
{
    const CVxString missing = m_scratch.pathOf("missing.videofx");
    std::string log = debugOutputOf(
        [&] { EXPECT_EQ(m_extractor.extractAssetPackage(CVxString(kTestPackageId), 0, missing, m_zipPath), 13); });
    EXPECT_EQ(log.rfind("Failed to open " + utf8Of(missing) + " due to ", 0), 0u) << log;
}

TEST_F(CVxAssetPackageExtractorTest, TheTopFolderIsFoundInAnyCaseAndNothingElseStays)
{
    const std::string lower = CVxString(kTestPackageId).toLower().toStdString();
    const std::string zip = testZip(m_scratch,
        { { "stray.txt", "x" }, { "OTHER/", "" }, { "OTHER/a", "y" }, { lower + "/", "" },
            { lower + "/info.json", "{}" }, { lower + "/images/", "" }, { lower + "/images/a.png", m_image } });
    ASSERT_EQ(unpack(zip), 0);
    EXPECT_EQ(m_folder.toStdString(), videoFxDir() + "/" + lower);
    EXPECT_EQ(pathsBelowRoot(), unpackedPackagePaths(lower));

    // Spelt exactly, the id wins over another spelling.
    const std::string both = testZip(
        m_scratch, { { lower + "/", "" }, { lower + "/a", "lower" }, { kId + "/", "" }, { kId + "/a", "exact" } });
    ASSERT_EQ(unpack(both), 0);
    EXPECT_EQ(m_folder.toStdString(), videoFxDir() + "/" + kId);
    EXPECT_EQ(contentsOfFile(videoFxDir() + "/" + kId + "/a"), "exact");
}

TEST_F(CVxAssetPackageExtractorTest, AZipWithoutThePackageFolderLeavesNothing)
{
    std::string log;
    EXPECT_EQ(unpack(testZip(m_scratch, { { "OTHER/", "" }, { "OTHER/info.json", "{}" } }), &log), 7);
    EXPECT_EQ(log, "Failed to find directory " + videoFxDir() + "/" + kId + "\n");
    EXPECT_EQ(pathsBelowRoot(), std::set<std::string>({ "videofx" }));
}

TEST_F(CVxAssetPackageExtractorTest, HostileOrBrokenZipsLeaveNothingBehind)
{
    std::string corrupt = testZip(m_scratch,
        { { kId + "/", "" }, { kId + "/a.txt", "first" }, { kId + "/b.bin", randomBytes(5000, 3) },
            { kId + "/c.txt", "last" } });
    corrupt[corrupt.find(kId + "/b.bin") + kId.size() + 6 + 200] ^= 0x55;
    const struct Case {
        const char* name;
        std::string zip;
    } cases[] = {
        { "a parent inside the package", testZip(m_scratch, { { kId + "/../../escape.txt", "x" } }) },
        { "corrupt data", corrupt },
    };
    for (const Case& c : cases) {
        // An older unpacked folder goes in any case.
        fs::create_directories(videoFxDir() + "/" + kId);
        m_root.makeFile("videofx/" + kId + "/stale.txt", "old");
        std::string log;
        EXPECT_EQ(unpack(c.zip, &log), 6) << c.name;
        EXPECT_NE(log.find("Failed to extract "), std::string::npos) << c.name << ": " << log;
        EXPECT_EQ(pathsBelowRoot(), std::set<std::string>({ "videofx" })) << c.name;
        EXPECT_FALSE(fs::exists(m_root.bytesOf("escape.txt"))) << c.name;
        EXPECT_FALSE(fs::exists(m_root.bytesOf("../escape.txt"))) << c.name;
    }
}

// The zip reader reads leading periods and slashes away and skips links; what lands beside the
// package goes with the staging folder.
TEST_F(CVxAssetPackageExtractorTest, AbsoluteNamesLeadingParentsAndLinksStayInside)
{
    const std::string zip = testZip(m_scratch,
        { { "../escape.txt", "x" }, { "/" + kId + "/", "" }, { "/" + kId + "/info.json", "{}" },
            { kId + "/images/", "" }, { kId + "/images/a.png", m_image }, { kId + "/etc", "/etc", true },
            { kId + "/up", "../../..", true } });
    ASSERT_EQ(unpack(zip), 0);
    EXPECT_EQ(pathsBelowRoot(), unpackedPackagePaths());
    EXPECT_FALSE(fs::exists(m_root.bytesOf("escape.txt")));
}

TEST_F(CVxAssetPackageExtractorTest, PackageIdsMustBeSingleNames)
{
    const CVxString container = m_scratch.makeFile("c", testContainer(m_scratch, m_zip, 1, 0));
    const CVxString zip = m_scratch.makeFile("z", m_zip);
    for (const char* id : { "", ".", "..", "../x", "a/b", "a\\b" }) {
        CVxString zipPath;
        CVxString folder;
        debugOutputOf([&] {
            EXPECT_EQ(m_extractor.extractAssetPackage(CVxString(id), 0, container, zipPath), 7) << id;
            EXPECT_EQ(m_extractor.unpackAssetPackage(CVxString(id), 0, zip, folder), 7) << id;
        });
    }
    EXPECT_TRUE(pathsBelowRoot().empty());
}

TEST_F(CVxAssetPackageExtractorTest, UnzippingNeedsAnArchiveWithEntries)
{
    const CVxString target = m_scratch.pathOf("made/on/demand");
    const struct Case {
        const char* name;
        CVxString zipPath;
        std::string log;
    } cases[] = {
        { "missing", m_scratch.pathOf("missing.zip"), "zip file doesn't exist:" + m_scratch.bytesOf("missing.zip") },
        { "no zip", m_scratch.makeFile("text.zip", "plain text"),
            "Failed to decompress:" + m_scratch.bytesOf("text.zip") },
    };
    for (const Case& c : cases) {
        bool unzipped = true;
        const std::string log = debugOutputOf([&] { unzipped = unzipToDirectory(c.zipPath, target); });
        EXPECT_FALSE(unzipped) << c.name;
        EXPECT_NE(log.find(c.log), std::string::npos) << c.name << ": " << log;
    }
    EXPECT_TRUE(fs::is_directory(utf8Of(target)));
    EXPECT_TRUE(unzipToDirectory(m_scratch.makeFile("good.zip", m_zip), target + CVxString("/")));
    EXPECT_EQ(contentsOfFile(utf8Of(target) + "/" + kId + "/images/a.png"), m_image);
}

} // namespace
