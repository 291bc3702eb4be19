/*
 * Packs a small source tree with the system's zip command and checks that the SDK's own unzip code
 * gives back the same bytes. The fixture builds the tree anew for each test, and the extraction
 * tests compare a map of the extracted tree with one of the source. The last test takes a one-file
 * archive through memory instead, with no folder to extract into.
 */
#include "CCreationMaskGuard.h"
#include "CTemporaryFolder.h"
#include "CVxZipReader.h"
#include "RawDeflate.h"
#include "VxUnzipSingleEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every file below root with its bytes, and every folder with an empty value and a trailing '/'.
std::map<std::string, std::string> contentsOf(const std::string& root)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string path = entry.path().lexically_relative(root).string();
        if (entry.is_directory()) {
            contents[path + "/"] = "";
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        // For an empty file this insertion sets failbit on the target stream, which leaves the
        // string empty as wanted.
        bytes << file.rdbuf();
        contents[path] = bytes.str();
    }
    return contents;
}

bool run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

// Keeps spaces and $ in a path away from the shell. The path must hold no single quote itself,
// which would end the quoting.
std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

class CVxZipReaderInteropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a machine without zip
        // gives one clear message.
        ASSERT_TRUE(run("command -v zip >/dev/null 2>&1"))
            << "the zip command is missing; scripts/install-deps installs it";
        folder.makeFolder("source");
        folder.makeFile("source/empty");
        folder.makeFile("source/text.txt", compressibleText(200000));
        folder.makeFile("source/random.bin", randomBytes(300000));
        folder.makeFolder("source/sub");
        folder.makeFolder("source/sub/deeper");
        folder.makeFolder("source/sub/empty folder");
        folder.makeFile("source/sub/deeper/caf\xC3\xA9 menu.txt", "espresso\n");
        folder.makeFile("source/sub/tool.sh", "#!/bin/sh\necho hi\n");
        folder.setMode("source/sub/tool.sh", 0755);
        folder.makeFolder("out");
    }

    // Archives the source folder with the zip command and its extra options.
    std::string zipSource(const std::string& options)
    {
        const std::string archive = folder.bytesOf("source.zip");
        // The cd makes the entry names relative to the source, so the archive path has to be
        // absolute. zip adds to an archive that exists; a caller that wants a fresh one removes it
        // first.
        EXPECT_TRUE(
            run("cd " + quoted(folder.bytesOf("source")) + " && zip -q -r " + options + " " + quoted(archive) + " ."));
        return archive;
    }

    CTemporaryFolder folder;
};

TEST_F(CVxZipReaderInteropTest, ArchivesOfTheZipCommandExtractByteForByte)
{
    const CCreationMaskGuard mask(022);
    for (const char* options : { "", "-0", "-9" }) {
        SCOPED_TRACE(std::string("zip ") + options);
        // Files left from the previous option could hide that this round extracted nothing.
        fs::remove_all(folder.bytesOf("out"));
        folder.makeFolder("out");
        fs::remove(folder.bytesOf("source.zip"));
        CVxZipReader reader(CVxString::fromUtf8(zipSource(options).c_str()));
        EXPECT_TRUE(reader.extractAll(folder.pathOf("out")));
        EXPECT_EQ(contentsOf(folder.bytesOf("out")), contentsOf(folder.bytesOf("source")));
        EXPECT_EQ(folder.modeOf("out/sub/tool.sh") & 0777, 0755u);
        EXPECT_EQ(folder.modeOf("out/text.txt") & 0777, 0644u);
    }
}

TEST_F(CVxZipReaderInteropTest, ArchivesWithoutFolderEntriesExtractEveryFile)
{
    const CCreationMaskGuard mask(022);
    CVxZipReader reader(CVxString::fromUtf8(zipSource("-D").c_str()));
    EXPECT_TRUE(reader.extractAll(folder.pathOf("out")));
    // Only a folder that holds no file is lost with the folder entries.
    std::map<std::string, std::string> expected = contentsOf(folder.bytesOf("source"));
    // sub/ and sub/deeper/ stay in the expectation, since the files in them bring them back
    // through their paths.
    expected.erase("sub/empty folder/");
    EXPECT_EQ(contentsOf(folder.bytesOf("out")), expected);
}

TEST_F(CVxZipReaderInteropTest, SingleEntryArchivesOfTheZipCommandUnzipInMemory)
{
    const std::string archive = folder.bytesOf("one.zip");
    // The empty option lets zip deflate the text, while -0 stores it, so both ways of holding the
    // data are read.
    for (const char* options : { "", "-0" }) {
        SCOPED_TRACE(std::string("zip ") + options);
        fs::remove(archive);
        ASSERT_TRUE(run(
            "cd " + quoted(folder.bytesOf("source")) + " && zip -q " + options + " " + quoted(archive) + " text.txt"));
        std::ifstream file(archive, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        const std::string data = bytes.str();
        const CVxByteArray content = unzipSingleEntry(CVxByteArray(data.data(), int(data.size())));
        EXPECT_TRUE(
            std::string(content.constData(), std::size_t(content.size())) == folder.contentsOf("source/text.txt"));
    }
}

} // namespace
