/*
 * Gives CVxFontFileReader small font files built in memory and checks the names, style hints,
 * result and debug log that come out. A test describes its faces as STestFontFace values, turns
 * them into bytes with sfntFile or collectionFile, and damages them where a bad file is wanted.
 * The fixture's open writes the bytes to a temporary folder and runs a new reader on them. Two
 * tests make their own readers instead: one for repeated and failing opens, the other for a
 * collection installed on the system.
 */
#include "CVxFontFileReader.h"

#include "CTemporaryFolder.h"
#include "LoggerTest.h"
#include "SfntTestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Holds the temporary folder and the reader of the latest open. A second open in the same test
// destroys the first reader, so pointers and references taken from it must not be used afterwards.
class CVxFontFileReaderTest : public LoggerTest {
protected:
    // Opens a file holding bytes; the log goes to `log`.
    bool open(const std::string& bytes, CVxFontFileReader*& reader, bool collectAll = false, std::string* log = nullptr)
    {
        // The counter gives each file its own name, so a later open in the same test does not
        // overwrite an earlier file.
        const CVxString path = m_folder.makeFile("font" + std::to_string(++m_files) + ".ttf", bytes);
        m_reader = std::make_unique<CVxFontFileReader>(path, collectAll);
        // The caller gets a plain pointer; the fixture keeps ownership.
        reader = m_reader.get();
        bool result = false;
        // debugOutputOf returns the captured log, so the result of open has to leave the lambda
        // through a captured variable.
        const std::string output = debugOutputOf([&] { result = reader->open(); });
        if (log)
            *log = output;
        return result;
    }

    // Declared before m_reader and therefore destroyed after it, so the folder outlives the reader
    // that uses its files.
    CTemporaryFolder m_folder;
    std::unique_ptr<CVxFontFileReader> m_reader;
    int m_files = 0;
};

TEST_F(CVxFontFileReaderTest, ReadsTheNamesAndStyleHintsOfAFace)
{
    STestFontFace face = windowsFace("Test Sans", "TestSans-Bold", "Test Sans Family");
    // Three separate hints of boldness from different tables; each is expected back as stored,
    // with none worked out from another.
    face.macStyle = 1;
    face.weightClass = 700;
    face.panoseWeight = 8;
    // The fields are platform, encoding, language, name id and bytes. Platform 3 is Windows, whose
    // text is big-endian UTF-16, and name id 2 is the style name.
    face.names.push_back({ 3, 1, 1033, 2, utf16BigEndian("Bold") });
    CVxFontFileReader* reader = nullptr;
    ASSERT_TRUE(open(sfntFile(face), reader));
    ASSERT_EQ(reader->faces().size(), 1u);
    const SVxFontFaceInfo& info = reader->faces()[0];
    EXPECT_EQ(info.familyName, CVxString("Test Sans"));
    EXPECT_EQ(info.styleName, CVxString("Bold"));
    EXPECT_EQ(info.postScriptName, CVxString("TestSans-Bold"));
    EXPECT_EQ(info.typographicFamilyName, CVxString("Test Sans Family"));
    EXPECT_EQ(info.macStyle, 1);
    EXPECT_EQ(info.weightClass, 700);
    EXPECT_EQ(info.panoseWeight, 8);
    EXPECT_TRUE(info.familyNames.empty()) << "names by language only when all are collected";

    // "OTTO" marks a font with CFF outlines, which has to be accepted as well.
    face.sfntVersion = "OTTO";
    EXPECT_TRUE(open(sfntFile(face), reader));
}

TEST_F(CVxFontFileReaderTest, TheFirstNameOfEachKindWinsAndPlatformsDecodeTheirWay)
{
    STestFontFace face = windowsFace("Windows Family", "PS");
    // Records are sorted by platform, so a Macintosh name comes first.
    face.names.insert(face.names.begin(), { 1, 0, 0, 1, "Mac Family" });
    CVxFontFileReader* reader = nullptr;
    ASSERT_TRUE(open(sfntFile(face), reader));
    EXPECT_EQ(reader->faces()[0].familyName, CVxString("Mac Family"));

    // Platform and encoding together choose the decoder. For platform 2, encoding 1 means UTF-16
    // and 0 means Latin-1, so the single byte E9 becomes the UTF-8 pair C3 A9. In the Unicode
    // case, "Uni" takes six bytes and the seventh cannot form a character.
    const struct Case {
        const char* name;
        STestFontName record;
        const char* expected; // UTF-8
    } cases[] = {
        { "Unicode, a lone last byte ignored", { 0, 3, 0, 1, utf16BigEndian("Uni") + "x" }, "Uni" },
        { "Macintosh Chinese through GBK", { 1, 25, 33, 1, "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA\0junk" },
            "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91" },
        { "Macintosh UTF-8", { 1, 0, 0, 1, "Caf\xC3\xA9" }, "Caf\xC3\xA9" },
        { "ISO UTF-16", { 2, 1, 0, 1, utf16BigEndian("Iso") }, "Iso" },
        { "ISO Latin-1", { 2, 0, 0, 1, "Caf\xE9" }, "Caf\xC3\xA9" },
    };
    for (const Case& c : cases) {
        STestFontFace one;
        // This is the face's only record, so the family name can come from nowhere else.
        one.names = { c.record };
        ASSERT_TRUE(open(sfntFile(one), reader)) << c.name;
        EXPECT_EQ(reader->faces()[0].familyName, CVxString::fromUtf8(c.expected)) << c.name;
    }

    STestFontFace unknown = windowsFace("After", "PS");
    // Platform 7 is unknown: the record is logged and skipped, the next one supplies the name, and
    // open still succeeds.
    unknown.names.insert(unknown.names.begin(), { 7, 0, 0, 1, "Bad" });
    std::string log;
    ASSERT_TRUE(open(sfntFile(unknown), reader, false, &log));
    EXPECT_EQ(log, "Invalid platform id!\n");
    EXPECT_EQ(reader->faces()[0].familyName, CVxString("After"));
}

TEST_F(CVxFontFileReaderTest, CollectsEveryNameByLanguageKeepingTheFirstOfAKey)
{
    STestFontFace face = windowsFace("First", "PS");
    // English again, so it shares key 0 with "First" and is dropped.
    face.names.push_back({ 3, 1, 1033, 1, utf16BigEndian("Second English") });
    face.names.push_back({ 3, 1, 2052, 1, utf16BigEndian("Chinese") });
    face.names.push_back({ 3, 1, 1036, 1, utf16BigEndian("French") });
    // Name id 6 is the PostScript name. The unknown language maps to key 0, which "PS" already
    // holds.
    face.names.push_back({ 3, 1, 9999, 6, utf16BigEndian("Unknown language") });
    face.names.push_back({ 1, 0, 128, 1, "Mac 128" });
    CVxFontFileReader* reader = nullptr;
    ASSERT_TRUE(open(sfntFile(face), reader, true));
    const SVxFontFaceInfo& info = reader->faces()[0];
    EXPECT_EQ(info.familyName, CVxString("First"));
    EXPECT_EQ(info.familyNames.at(0), CVxString("First"));
    // Windows language ids are translated into Macintosh ones, which serve as keys: 1033 becomes
    // 0, 2052 becomes 33 and 1036 becomes 1.
    EXPECT_EQ(info.familyNames.at(33), CVxString("Chinese"));
    EXPECT_EQ(info.familyNames.at(1), CVxString("French"));
    EXPECT_EQ(info.familyNames.at(95), CVxString("Mac 128"));
    EXPECT_EQ(info.postScriptNames.at(0), CVxString("PS")) << "an unknown language keys 0, after the first";
    EXPECT_TRUE(info.typographicFamilyNames.empty());
}

TEST_F(CVxFontFileReaderTest, FacesSucceedWithoutOptionalTablesAndFailOnBadOnes)
{
    const auto withoutOs2 = [] {
        STestFontFace face = windowsFace("F", "P");
        face.hasOs2 = false;
        face.hasHead = false;
        return face;
    };
    const auto os2Version = [](std::uint16_t version) {
        STestFontFace face = windowsFace("F", "P");
        face.os2Version = version;
        return face;
    };
    const auto nameFormat = [](std::uint16_t format) {
        STestFontFace face = windowsFace("F", "P");
        face.nameFormat = format;
        return face;
    };
    // Has a PostScript name and a typographic family name, but no name id 1. Neither stands in for
    // the family name, so the face fails.
    STestFontFace noFamily;
    noFamily.names = { { 3, 1, 1033, 6, utf16BigEndian("PS") }, { 3, 1, 1033, 16, utf16BigEndian("Typo") } };
    // Some failures are logged and others are silent, so the whole log is compared each time. The
    // cut directory keeps 30 bytes: the 12-byte header, one 16-byte table record and two bytes of
    // the next.
    const struct Case {
        const char* name;
        std::string bytes;
        bool result;
        std::string log;
    } cases[] = {
        { "no OS/2 nor head", sfntFile(withoutOs2()), true, "" },
        { "OS/2 version 5", sfntFile(os2Version(5)), true, "" },
        { "OS/2 version 6", sfntFile(os2Version(6)), false, "Invalid OS/2 table version!\n" },
        { "name format 1", sfntFile(nameFormat(1)), true, "" },
        { "name format 2", sfntFile(nameFormat(2)), false, "Invalid name table format!\n" },
        { "no family name", sfntFile(noFamily), false, "" },
        { "too short", "ab", false, "Failed to read sfntVersion or ttcTag!\n" },
        { "other sfnt version", std::string("true") + std::string(20, '\0'), false,
            "Invalid OpenType font offse table!\n" },
        { "cut directory", sfntFile(windowsFace("F", "P")).substr(0, 30), false, "" },
        { "collection version 3", collectionFile({ windowsFace("F", "P") }, 3), false,
            "Invalid TTC header version!\n" },
        { "collection of no faces", collectionFile({}), false, "" },
    };
    for (const Case& c : cases) {
        CVxFontFileReader* reader = nullptr;
        std::string log;
        EXPECT_EQ(open(c.bytes, reader, false, &log), c.result) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
        if (c.result) {
            // Without an OS/2 table the weight stays 0. The name is compared as a std::string,
            // since comparing two plain char pointers would compare addresses.
            EXPECT_EQ(reader->faces()[0].weightClass, c.name == std::string("no OS/2 nor head") ? 0 : 400) << c.name;
        }
    }
}

TEST_F(CVxFontFileReaderTest, ACollectionKeepsTheFacesReadBeforeABadOne)
{
    STestFontFace bad = windowsFace("Bad", "Bad");
    // The bad face comes second, so the first has already been read when open fails.
    bad.sfntVersion = "true";
    CVxFontFileReader* reader = nullptr;
    std::string log;
    EXPECT_FALSE(open(collectionFile({ windowsFace("Good", "GoodPS"), bad }), reader, false, &log));
    EXPECT_EQ(log, "Invalid OpenType font offse table!\n");
    ASSERT_EQ(reader->faces().size(), 1u);
    EXPECT_EQ(reader->faces()[0].familyName, CVxString("Good"));

    // Version 2 of the collection header is accepted too, and faces keep the order of the file.
    ASSERT_TRUE(open(collectionFile({ windowsFace("A", "PA"), windowsFace("B", "PB") }, 2), reader));
    ASSERT_EQ(reader->faces().size(), 2u);
    EXPECT_EQ(reader->faces()[1].postScriptName, CVxString("PB"));
}

// A face count the file cannot hold was read as that many offsets: gigabytes for a tiny file.
TEST_F(CVxFontFileReaderTest, AFaceCountBeyondTheFileIsRefused)
{
    std::string header = collectionFile({ windowsFace("A", "PA") });
    // The face count follows the four-byte tag and the four-byte version, so it starts at byte 8.
    // The new value asks for 4294967295 offsets of four bytes, about 16 GiB. Four bytes replace
    // four, so the rest of the file stays in place.
    header.replace(8, 4, "\xff\xff\xff\xff");
    CVxFontFileReader* reader = nullptr;
    std::string log;
    EXPECT_FALSE(open(header, reader, false, &log));
    EXPECT_EQ(log, "");
    EXPECT_TRUE(reader->faces().empty());
}

TEST_F(CVxFontFileReaderTest, OpensOnceAndSaysWhatItCannotOpen)
{
    const CVxString path = m_folder.makeFile("once.ttf", sfntFile(windowsFace("Once", "P")));
    CVxFontFileReader reader(path, false);
    EXPECT_TRUE(reader.open());
    m_folder.setMode("once.ttf", 0);
    // With the file gone, the second open can succeed only from what the first one kept.
    std::remove(m_folder.bytesOf("once.ttf").c_str());
    EXPECT_TRUE(reader.open()) << "the file is not read again";
    EXPECT_EQ(reader.faces().size(), 1u);

    CVxFontFileReader missing(m_folder.pathOf("missing.ttf"), false);
    std::string log = debugOutputOf([&] { EXPECT_FALSE(missing.open()); });
    EXPECT_EQ(log, "Failed to open font file: " + m_folder.bytesOf("missing.ttf") + "\n");
    // An empty path fails without a message, while a missing file is logged with its path.
    CVxFontFileReader unnamed(CVxString(), false);
    log = debugOutputOf([&] { EXPECT_FALSE(unnamed.open()); });
    EXPECT_EQ(log, "");
}

TEST_F(CVxFontFileReaderTest, ReadsTheInstalledChineseCollection)
{
    // Needs this font installed at exactly this path; without it the test fails rather than being
    // skipped.
    CVxFontFileReader reader(CVxString("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"), true);
    ASSERT_TRUE(reader.open());
    ASSERT_EQ(reader.faces().size(), 2u);
    EXPECT_EQ(reader.faces()[0].familyName, CVxString("WenQuanYi Micro Hei"));
    EXPECT_EQ(reader.faces()[1].familyName, CVxString("WenQuanYi Micro Hei Mono"));
    EXPECT_FALSE(reader.faces()[0].postScriptName.isEmpty());
    // The simplified Chinese name "WenQuanYi micro black" is among its localised names.
    const auto& names = reader.faces()[0].familyNames;
    // Checked first because at throws when the key is missing. Key 33 is simplified Chinese.
    ASSERT_TRUE(names.count(33));
    EXPECT_EQ(
        names.at(33), CVxString::fromUtf8("\xE6\x96\x87\xE6\xB3\x89\xE9\xA9\xBF\xE5\xBE\xAE\xE7\xB1\xB3\xE9\xBB\x91"));
}

} // namespace
