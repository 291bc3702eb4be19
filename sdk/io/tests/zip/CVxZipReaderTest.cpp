/*
 * Runs the zip reader against hand-built archives, sound ones and deliberately damaged ones, and
 * checks the listing, the extracted tree, the log and the status. Test entries are turned into
 * archive bytes, some of them patched at known header offsets, and written to a temporary folder
 * before the reader extracts them into the folder "out". Two rules recur: what can be judged from
 * the headers is judged before the first write, and a failure found while writing takes back what
 * the extraction created. "out" outlives a single extraction, so tests with several rounds clear
 * it or rely on nothing having been written.
 */
#include "CVxZipReader.h"
#include "CCreationMaskGuard.h"
#include "CTemporaryFolder.h"
#include "LoggerTest.h"
#include "RawDeflate.h"
#include "TestZipArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Every entry below root, folders with a trailing '/', links not followed.
std::set<std::string> treeOf(const std::string& root)
{
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = entry.path().lexically_relative(root).string();
        // is_directory() follows a link, so a link to a folder needs the second test to be listed
        // as a plain name. The iterator does not descend into such a link by default.
        entries.insert(entry.is_directory() && !entry.is_symlink() ? path + "/" : path);
    }
    return entries;
}

class CVxZipReaderTest : public LoggerTest {
protected:
    // Writes to the same archive.zip on every call, so a later archive takes the place of an
    // earlier one, and its path can be had again from the folder.
    CVxString archive(const std::vector<STestZipEntry>& entries, const STestZipOptions& options = {})
    {
        return folder.makeFile("archive.zip", buildTestZip(entries, options));
    }
    // Extracts the archive into the folder "out", made for it; the warnings go to log.
    bool extract(const CVxString& archivePath, std::string* log = nullptr)
    {
        // An "out" that is already there is kept, which lets a test put files or links into it
        // first. A test that extracts several times has to remove it itself when it needs an empty
        // one.
        if (!folder.exists("out"))
            folder.makeFolder("out");
        CVxZipReader reader(archivePath);
        bool result = false;
        const std::string output = debugOutputOf([&] { result = reader.extractAll(folder.pathOf("out")); });
        if (log)
            *log = output;
        return result;
    }
    std::set<std::string> extracted() const { return treeOf(folder.bytesOf("out")); }

    CTemporaryFolder folder;
    // Fixed for the whole test, since the modes of extracted files depend on it: 0777 becomes
    // 0755.
    CCreationMaskGuard mask { 022 };
};

// Cleaning drops a leading ./, / or ../ and the dot of .hidden with it, and turns a backslash into
// a slash. ./x.txt and /x.txt thus both become x.txt, and the later entry wins.
TEST_F(CVxZipReaderTest, EntryNamesAreCleanedBelowTheDestination)
{
    const CVxString path = archive({
        STestZipEntry::file("./x.txt", "first x"),
        STestZipEntry::folder("dir/"),
        STestZipEntry::file("dir\\y.txt", "y"),
        STestZipEntry::file("/x.txt", "second x"),
        STestZipEntry::file("../.hidden", "no longer hidden"),
    });
    ASSERT_TRUE(extract(path));
    EXPECT_EQ(extracted(), (std::set<std::string> { "dir/", "dir/y.txt", "hidden", "x.txt" }));
    EXPECT_EQ(folder.contentsOf("out/x.txt"), "second x");
    EXPECT_EQ(folder.contentsOf("out/dir/y.txt"), "y");
}

// The expected permissions hold the Unix owner digit twice, then group and others, one hex digit
// each: mode 0640 gives 0x6640 and 0751 gives 0x7751. The FAT, NTFS and VFAT entries have no such
// mode; their files give 0x6666, or 0x4444 when read-only, and their folders 0x7777.
TEST_F(CVxZipReaderTest, FileInfoFollowsTheHostOfEachEntry)
{
    const struct Case {
        const char* name;
        STestZipEntry entry;
        bool isDir, isFile, isSymLink;
        std::uint32_t permissions;
        const char* filePath;
    } cases[] = {
        { "unix file", STestZipEntry::file("a/f.txt", "f", 0640), false, true, false, 0x6640, "a/f.txt" },
        { "unix executable", STestZipEntry::file("run", "r", 0751), false, true, false, 0x7751, "run" },
        { "unix folder", STestZipEntry::folder("a/b/", 0755), true, false, false, 0x7755, "a/b" },
        { "unix link", STestZipEntry::symlink("l", "f"), false, false, true, 0x7777, "l" },
        { "fat file", STestZipEntry::file("d.txt", "d").withVersionMadeBy(0x0014), false, true, false, 0x6666,
            "d.txt" },
        { "ntfs read-only file", STestZipEntry::file("r.txt", "r").withVersionMadeBy(0x0B14), false, true, false,
            0x4444, "r.txt" },
        { "vfat folder", STestZipEntry::folder("v/").withVersionMadeBy(0x0E14), true, false, false, 0x7777, "v" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STestZipEntry entry = c.entry;
        // The high byte of versionMadeBy is the host, and 3 is Unix. Other hosts get DOS
        // attributes here: 0x10 for a folder, 0x20 for a file, plus 0x01 for read-only, so r.txt
        // carries 0x21.
        if (entry.versionMadeBy >> 8 != 3) {
            const bool folderEntry = c.isDir;
            entry.externalAttributes = (folderEntry ? 0x10 : 0x20) | (c.permissions == 0x4444 ? 0x01 : 0);
        }
        CVxZipReader reader(archive({ entry }));
        const std::vector<CVxZipReader::FileInfo> infos = reader.fileInfoList();
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_EQ(utf8Of(infos[0].filePath), c.filePath);
        EXPECT_EQ(infos[0].isDir, c.isDir);
        EXPECT_EQ(infos[0].isFile, c.isFile);
        EXPECT_EQ(infos[0].isSymLink, c.isSymLink);
        EXPECT_EQ(infos[0].permissions, c.permissions);
        EXPECT_EQ(infos[0].crc, crcOf(entry.content));
        EXPECT_EQ(infos[0].size, std::int64_t(entry.content.size()));
    }
}

// The entry of the unknown host 0x13 keeps its place in the listing as a blank record, so
// positions still match the directory. Neither it nor the link fails the extraction; both are left
// out.
TEST_F(CVxZipReaderTest, EntriesOfUnknownHostsAndLinksAreSkipped)
{
    const CVxString path = archive({
        STestZipEntry::file("kept.txt", "kept"),
        STestZipEntry::file("amiga.txt", "skipped").withVersionMadeBy(0x1314),
        STestZipEntry::symlink("link", "kept.txt"),
    });
    CVxZipReader reader(path);
    std::vector<CVxZipReader::FileInfo> infos;
    EXPECT_EQ(debugOutputOf([&] { infos = reader.fileInfoList(); }), "Zip: Zip entry format at 1 is not supported.\n");
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_TRUE(infos[1].filePath.isEmpty());
    EXPECT_FALSE(infos[1].isDir || infos[1].isFile || infos[1].isSymLink);
    EXPECT_EQ(infos[1].permissions | infos[1].crc | std::uint32_t(infos[1].size), 0u);

    std::string log;
    EXPECT_TRUE(extract(path, &log));
    EXPECT_NE(log.find("Zip: We don't support symbolic link right now!\n"), std::string::npos) << log;
    EXPECT_EQ(extracted(), std::set<std::string> { "kept.txt" });
}

// A harmless file and folder come before the bad entry in each archive, so an extraction that
// checked names only as it reached them would leave first.txt and made/ behind.
TEST_F(CVxZipReaderTest, PathsThatLeaveTheDestinationAreRefusedBeforeAnythingIsWritten)
{
    folder.makeFolder("outside");
    folder.makeFolder("out");
    folder.makeLink("out/escape", folder.bytesOf("outside"));
    folder.makeLink("out/pointer", folder.bytesOf("outside/target.txt"));
    const std::set<std::string> before = extracted();
    // Unlike a leading ../, which cleaning drops, a parent segment further inside is refused, even
    // in a/.. which would end at the destination itself. The zero character needs the explicit
    // length 3, or the name would end after a.
    const struct Case {
        const char* name;
        std::string entryName;
    } cases[] = {
        { "parent segment", "a/../../x" },
        { "trailing parent segment", "a/.." },
        { "windows parent segment", "a\\..\\..\\x" },
        { "zero character", std::string("a\0b", 3) },
        { "through a link folder", "escape/x.txt" },
        { "onto a link", "pointer" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxString path = archive({ STestZipEntry::file("first.txt", "written first"),
            STestZipEntry::folder("made/"), STestZipEntry::file(c.entryName, "escaped") });
        std::string log;
        EXPECT_FALSE(extract(path, &log));
        EXPECT_NE(log.find("would leave the destination folder"), std::string::npos) << log;
        EXPECT_EQ(extracted(), before);
        EXPECT_TRUE(treeOf(folder.bytesOf("outside")).empty());
    }
}

// Errors that show in the headers are found for the whole archive before the first entry is
// written. Where an archive has two entries the sound one comes first, so a late check would leave
// good.txt in "out".
TEST_F(CVxZipReaderTest, UnreadableDataFailTheExtractionBeforeAnythingIsWritten)
{
    const std::string content = compressibleText(20000);
    const STestZipEntry good = STestZipEntry::file("good.txt", content);
    std::string shifted = buildTestZip({ good, STestZipEntry::file("bad.txt", content) });
    // The second entry's local header offset, at 42 of the second central header.
    const std::size_t secondCentral = shifted.find("PK\x01\x02", shifted.find("PK\x01\x02") + 4);
    // Little-endian 5 points into the middle of the first local header, where no signature stands.
    // The length 4 is given because the zero bytes would end the literal early.
    shifted.replace(secondCentral + 42, 4, "\x05\x00\x00\x00", 4);
    // Both central records name the same local header and its data.
    std::string overlapping = buildTestZip({ good, good.withMethod(8) });
    overlapping.replace(secondCentral + 42, 4, "\x00\x00\x00\x00", 4);
    // The first entry's compressed size, at 20 of its central header, reaches past the archive.
    std::string pastTheEnd = buildTestZip({ good });
    pastTheEnd.replace(pastTheEnd.find("PK\x01\x02") + 20, 4, "\xFF\xFF\xFF\x00", 4);
    // An empty log marks the sound archive, which must extract. Flags 0x0801 set bit 0 for
    // encryption next to bit 11 for UTF-8 names.
    const struct Case {
        const char* name;
        std::string archive;
        const char* log;
    } cases[] = {
        { "encrypted", buildTestZip({ good, good.withFlags(0x0801) }), "Unsupported encryption method" },
        { "method 12", buildTestZip({ good, good.withMethod(12).withData("xx") }),
            "Unsupported compression method 12" },
        { "newer version", buildTestZip({ good, good.withVersionNeeded(45) }), "zip format version 45 is needed" },
        { "no local header", shifted, "No local header for bad.txt at 5" },
        { "data past the end", pastTheEnd, "The data of good.txt lie outside the archive." },
        { "sound archive", buildTestZip({ good }), "" },
        { "overlapping entries", overlapping, "overlap" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The control leaves good.txt in "out", and the case after it expects an empty folder.
        std::filesystem::remove_all(folder.bytesOf("out"));
        folder.makeFile("archive.zip", c.archive);
        std::string log;
        const bool result = extract(folder.pathOf("archive.zip"), &log);
        if (!*c.log) {
            EXPECT_TRUE(result) << log; // the control
            continue;
        }
        EXPECT_FALSE(result);
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        EXPECT_TRUE(extracted().empty());
    }
}

// These errors show only once the data are read, after good.txt has been written, so the empty
// folder at the end proves that finished files are taken back too. The declared size is checked
// both ways against the 40000 real bytes: 39999 is exceeded and 40001 is not reached.
TEST_F(CVxZipReaderTest, ContentThatDoesNotMatchItsEntryLeavesNothingOfTheExtraction)
{
    const std::string content = compressibleText(40000);
    const STestZipEntry deflated = STestZipEntry::file("bad.bin", content);
    const STestZipEntry stored = deflated.withMethod(0);
    // The first byte of a deflate stream holds the final flag in bit 0 and the block type in bits
    // 1 and 2. 0x07, put in its place below, is binary 111: final, type 3.
    const std::string stream = rawDeflate(content);
    // A last block of type 3, which does not exist.
    const std::string corrupt = "\x07" + stream.substr(1);
    const struct Case {
        const char* name;
        STestZipEntry entry;
        const char* log;
    } cases[] = {
        { "wrong crc", deflated.withCrc(crcOf(content) + 1), "Zip: CRC-32 mismatch in bad.bin.\n" },
        { "stored, wrong crc", stored.withCrc(7), "Zip: CRC-32 mismatch in bad.bin.\n" },
        { "inflates past its size", deflated.withUncompressedSize(39999),
            "Zip: bad.bin holds more than the 39999 bytes it declares.\n" },
        { "inflates short of its size", deflated.withUncompressedSize(40001),
            "Zip: bad.bin holds 40000 bytes instead of 40001.\n" },
        { "stored short of its size", stored.withUncompressedSize(40001),
            "Zip: bad.bin holds 40000 bytes instead of 40001.\n" },
        { "stream cut short", deflated.withData(stream.substr(0, stream.size() - 100)),
            "Zip: The data of bad.bin are corrupt.\n" },
        { "empty data for content", deflated.withData(""), "Zip: bad.bin holds 0 bytes instead of 40000.\n" },
        { "corrupt stream", deflated.withData(corrupt),
            "Failed to inflate. error code:-3\nZip: The data of bad.bin are corrupt.\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.bytesOf("out"));
        const CVxString path = archive({ STestZipEntry::file("good.txt", "good"), c.entry });
        std::string log;
        EXPECT_FALSE(extract(path, &log));
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        EXPECT_TRUE(extracted().empty());
    }
}

// Sizes around the extraction's chunk of 64 KiB and past several chunks: the checks must hold
// whether an entry inflates in one call or in many.
TEST_F(CVxZipReaderTest, SizeChecksHoldAtEveryChunkBoundary)
{
    // 65536 is one full chunk, its neighbours end just before and just after it, and 200000 is
    // three chunks and 3392 bytes. With size 1 the smaller declared size is 0, so an entry that
    // claims to be empty must still be caught holding a byte.
    for (const std::size_t size : { 1u, 65535u, 65536u, 65537u, 200000u }) {
        SCOPED_TRACE(size);
        const std::string content = compressibleText(size);
        const STestZipEntry deflated = STestZipEntry::file("f.bin", content);
        const std::uint32_t declared = std::uint32_t(size);
        for (const STestZipEntry& entry : { deflated, deflated.withMethod(0) }) {
            std::filesystem::remove_all(folder.bytesOf("out"));
            ASSERT_TRUE(extract(archive({ entry })));
            EXPECT_EQ(folder.contentsOf("out/f.bin"), content);
        }
        const struct Case {
            STestZipEntry entry;
            std::string log;
        } cases[] = {
            { deflated.withUncompressedSize(declared - 1),
                "holds more than the " + std::to_string(declared - 1) + " bytes it declares" },
            { deflated.withUncompressedSize(declared + 1),
                "holds " + std::to_string(size) + " bytes instead of " + std::to_string(declared + 1) },
        };
        for (const Case& c : cases) {
            std::filesystem::remove_all(folder.bytesOf("out"));
            std::string log;
            EXPECT_FALSE(extract(archive({ c.entry }), &log));
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
            EXPECT_TRUE(extracted().empty());
        }
    }
}

// The stricter mask replaces the fixture's 022 until the test ends. 0777 without 027 is 0750,
// while 0600 shares no bits with the mask and stays.
TEST_F(CVxZipReaderTest, ModesFromTheArchiveAreMaskedByTheCreationMask)
{
    const CCreationMaskGuard strict(027);
    const CVxString path = archive({ STestZipEntry::folder("d/", 0777), STestZipEntry::file("d/all", "a", 0777),
        STestZipEntry::file("d/own", "o", 0600) });
    ASSERT_TRUE(extract(path));
    EXPECT_EQ(folder.modeOf("out/d") & 07777, 0750u);
    EXPECT_EQ(folder.modeOf("out/d/all") & 07777, 0750u);
    EXPECT_EQ(folder.modeOf("out/d/own") & 07777, 0600u);
}

TEST_F(CVxZipReaderTest, FilesThatExistedGetTheArchivesModeToo)
{
    // Opening an existing file for writing does not change its mode, so a creation mode alone
    // would leave old.txt at 0600. The same goes for twice.txt, which the first entry makes with
    // 0600 and the second must leave with its own contents and 0644.
    folder.makeFolder("out");
    folder.makeFile("out/old.txt", "old contents");
    folder.setMode("out/old.txt", 0600);
    const CVxString path = archive({ STestZipEntry::file("old.txt", "new", 0644),
        STestZipEntry::file("twice.txt", "first", 0600), STestZipEntry::file("twice.txt", "second", 0644) });
    ASSERT_TRUE(extract(path));
    EXPECT_EQ(folder.contentsOf("out/old.txt"), "new");
    EXPECT_EQ(folder.modeOf("out/old.txt") & 07777, 0644u);
    EXPECT_EQ(folder.contentsOf("out/twice.txt"), "second");
    EXPECT_EQ(folder.modeOf("out/twice.txt") & 07777, 0644u);
}

TEST_F(CVxZipReaderTest, UnixEntriesWithoutTypeBitsAreFoldersByTheirTrailingSlash)
{
    STestZipEntry untypedFolder = STestZipEntry::folder("plain/");
    // Mode 0 for the folder must not keep plain/f.txt from being written into it, or the tree from
    // being listed.
    untypedFolder.externalAttributes = 0;
    STestZipEntry untypedFile = STestZipEntry::file("plain/f.txt", "f");
    // The mode sits in the upper 16 bits; 0600 alone carries no type bits, unlike 0100600 for a
    // regular file.
    untypedFile.externalAttributes = 0600u << 16;
    CVxZipReader reader(archive({ untypedFolder, untypedFile }));
    const std::vector<CVxZipReader::FileInfo> infos = reader.fileInfoList();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_TRUE(infos[0].isDir);
    EXPECT_TRUE(infos[1].isFile);
    EXPECT_TRUE(extract(folder.pathOf("archive.zip")));
    EXPECT_EQ(extracted(), (std::set<std::string> { "plain/", "plain/f.txt" }));
}

// As every unzip does: archives made without folder entries (zip -D, most libraries) name a file's
// folders only in its path.
TEST_F(CVxZipReaderTest, FilesGetTheirMissingFolders)
{
    const CVxString path = archive({ STestZipEntry::file("a/b/c.txt", "c"), STestZipEntry::file("d.txt", "d"),
        STestZipEntry::file("a/e.txt", "e") });
    CVxZipReader reader(path);
    // Neither out nor out/new exists yet; the destination is made with its parents.
    ASSERT_TRUE(reader.extractAll(folder.pathOf("out/new")));
    EXPECT_EQ(treeOf(folder.bytesOf("out")),
        (std::set<std::string> { "new/", "new/a/", "new/a/b/", "new/a/b/c.txt", "new/a/e.txt", "new/d.txt" }));
    EXPECT_EQ(folder.contentsOf("out/new/a/b/c.txt"), "c");
    EXPECT_EQ(folder.modeOf("out/new/a/b") & 0777, 0755u);

    // A relative destination is refused; position 0 means that the log starts with the mkpath
    // message.
    EXPECT_EQ(
        debugOutputOf([&] { EXPECT_FALSE(reader.extractAll(CVxString("relative/out"))); }).find("CVxDir::mkpath"), 0u);
}

// What the extraction created goes, and what was there stays: kept/ and mine.txt survive, and only
// added.txt is taken out of that folder again. The failing entry comes last so that everything
// before it has already been written.
TEST_F(CVxZipReaderTest, FailedExtractionTakesAwayOnlyWhatItMade)
{
    folder.makeFolder("out");
    folder.makeFolder("out/kept");
    folder.makeFile("out/kept/mine.txt", "mine");
    folder.makeFile("out/replaced.txt", "before");
    folder.makeFile("out/old.txt", "old");
    const STestZipEntry failing = STestZipEntry::file("old.txt", "new").withCrc(1);
    const CVxString path = archive({
        STestZipEntry::folder("made/"),
        STestZipEntry::file("made/deep/new.txt", "new"),
        STestZipEntry::file("kept/added.txt", "added"),
        STestZipEntry::file("replaced.txt", "after"),
        failing,
    });
    std::string log;
    EXPECT_FALSE(extract(path, &log));
    EXPECT_NE(log.find("Zip: CRC-32 mismatch in old.txt."), std::string::npos) << log;
    EXPECT_EQ(extracted(), (std::set<std::string> { "kept/", "kept/mine.txt", "old.txt", "replaced.txt" }));
    // A file that was there before keeps its old content when its own entry fails, and the new one
    // when it was written whole before the failure.
    EXPECT_EQ(folder.contentsOf("out/old.txt"), "old");
    EXPECT_EQ(folder.contentsOf("out/replaced.txt"), "after");

    // A destination that the extraction made goes too.
    CVxZipReader reader(archive({ STestZipEntry::file("a/x.txt", "x"), failing }));
    debugOutputOf([&] { EXPECT_FALSE(reader.extractAll(folder.pathOf("out/fresh"))); });
    EXPECT_FALSE(folder.exists("out/fresh"));
}

TEST_F(CVxZipReaderTest, DirectoriesThatCannotBeReadWholeFailTheExtraction)
{
    const std::string sound = buildTestZip({ STestZipEntry::file("a", "a"), STestZipEntry::file("b", "b") });
    // The end record counts one more record than there is, at 10 of the record.
    std::string overCounted = sound;
    // Without a comment the end record is the last 22 bytes, with the count for this disk at 8 and
    // the total at 10. Both now say 3 while the directory has two records.
    overCounted[sound.size() - 22 + 8] = overCounted[sound.size() - 22 + 10] = 3;
    // A file that is no archive at all counts as an empty one: it logs, but the status stays
    // NoError and extractAll succeeds. The 70000 trailing bytes push the end record out of reach,
    // since a comment has at most 65535. Cutting 30 bytes takes the 22-byte end record and 8 bytes
    // of the directory. With a record missing, the two that were read are still listed, although
    // the extraction fails.
    const struct Case {
        const char* name;
        std::string bytes;
        const char* log;
        bool extracts;
        CVxZipReader::Status status;
        std::size_t listed;
    } cases[] = {
        { "not an archive", "just some text that is no archive", "Zip: not a zip file!\n", true, CVxZipReader::NoError,
            0 },
        { "no end record", buildTestZip({ STestZipEntry::file("a", "a") }, { "", std::string(70000, 'x') }),
            "Zip: EndOfDirectory not found\n", false, CVxZipReader::FormatError, 0 },
        { "cut short", sound.substr(0, sound.size() - 30), "Zip: EndOfDirectory not found\n", false,
            CVxZipReader::FormatError, 0 },
        { "record missing", overCounted, "Zip: Failed to read complete header, index may be incomplete\n", false,
            CVxZipReader::FormatError, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxZipReader reader(folder.makeFile("archive.zip", c.bytes));
        std::vector<CVxZipReader::FileInfo> infos;
        EXPECT_EQ(debugOutputOf([&] { infos = reader.fileInfoList(); }), c.log);
        EXPECT_EQ(infos.size(), c.listed);
        EXPECT_EQ(reader.status(), c.status);
        EXPECT_EQ(extract(folder.pathOf("archive.zip")), c.extracts);
        EXPECT_TRUE(extracted().empty());
    }
}

TEST_F(CVxZipReaderTest, ArchivesBeyondTheEntryCountsFailWithTheirOwnStatus)
{
    std::vector<STestZipEntry> entries;
    // 65537 entries do not fit the 16-bit count, which wraps to 65537 - 65536 = 1. The 65536 taken
    // below are the smallest number past the limit of 65535.
    for (int i = 0; i < 65537; ++i)
        entries.push_back(STestZipEntry::file("f" + std::to_string(i), "").withMethod(0));
    const std::vector<STestZipEntry> two(entries.begin(), entries.begin() + 2);
    const std::vector<STestZipEntry> overCount(entries.begin(), entries.begin() + 65536);
    const struct Case {
        const char* name;
        std::string bytes;
        const char* log;
    } cases[] = {
        { "ZIP64 end records", buildTestZip(overCount, { "", "", true }),
            "Zip: The archive needs ZIP64, which is not supported.\n" },
        // 65537 entries counted as 1.
        { "count cut to 16 bits", buildTestZip(entries),
            "Zip: The directory holds more entries than its end record counts.\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxZipReader reader(folder.makeFile("archive.zip", c.bytes));
        EXPECT_EQ(debugOutputOf([&] { reader.fileInfoList(); }), c.log);
        EXPECT_EQ(reader.status(), CVxZipReader::UnsupportedFormatError);
        EXPECT_FALSE(extract(folder.pathOf("archive.zip")));
        EXPECT_TRUE(extracted().empty());
    }
    // ZIP64 records that some writers add although every count fits take nothing away.
    CVxZipReader reader(archive(two, { "", "", true }));
    EXPECT_EQ(reader.fileInfoList().size(), 2u);
    EXPECT_EQ(reader.status(), CVxZipReader::NoError);
    EXPECT_TRUE(extract(folder.pathOf("archive.zip")));
    EXPECT_EQ(extracted(), (std::set<std::string> { "f0", "f1" }));
}

TEST_F(CVxZipReaderTest, ArchiveCommentsAreFoundBehindTheEndRecord)
{
    const STestZipEntry entry = STestZipEntry::file("a.txt", "a");
    // The comment's ten bytes are counted by the end record, so it is read without a message. The
    // four bytes of junk are not, so the record does not end where the file does; that is logged,
    // but the directory is still used.
    for (const STestZipOptions& options : { STestZipOptions { "ten bytes!", "" }, STestZipOptions { "", "junk" } }) {
        CVxZipReader reader(archive({ entry }, options));
        std::vector<CVxZipReader::FileInfo> infos;
        EXPECT_EQ(debugOutputOf([&] { infos = reader.fileInfoList(); }),
            options.trailing.empty() ? "" : "Zip: failed to parse zip file.\n");
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_EQ(utf8Of(infos[0].filePath), "a.txt");
    }
}

// The constructor already tries to open the file, so the failure shows before any other call. A
// failed open is not final: the same reader lists the archive once it exists.
TEST_F(CVxZipReaderTest, MissingArchiveReportsItsOpenFailure)
{
    CVxZipReader reader(folder.pathOf("missing.zip"));
    EXPECT_EQ(reader.status(), CVxZipReader::FileOpenError);
    EXPECT_FALSE(reader.isReadable());
    EXPECT_TRUE(reader.fileInfoList().empty());
    // The reader tries again when it needs the directory.
    folder.makeFile("missing.zip", buildTestZip({ STestZipEntry::file("late.txt", "late") }));
    EXPECT_EQ(reader.fileInfoList().size(), 1u);
    EXPECT_TRUE(reader.isReadable());
}

} // namespace
