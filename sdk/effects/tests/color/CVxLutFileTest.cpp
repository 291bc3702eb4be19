// Reading ".zvlut" colour tables: the grid and sample order of good files, the header fields that
// refuse a file (some quietly), and files cut short anywhere.
#include "CTemporaryFolder.h"
#include "CVxLutFile_p.h"
#include "LoggerTest.h"
#include "SLutFileLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Each test writes its own bytes to "table.zvlut" in a temporary folder and lets CVxLutFile read
// that path, so a case is described by its bytes alone. What the reader reports is checked through
// the log records of LoggerTest.
class CVxLutFileTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }

    CVxString Write(const std::string& bytes) { return folder.makeFile("table.zvlut", bytes); }

    // Ends each record with a newline, so even a record without text would show: an empty result
    // means that nothing was logged.
    static std::string Logged()
    {
        std::string all;
        for (const std::string& record : fileRecords())
            all += record + "\n";
        return all;
    }

    // The state after a refusal, whatever the cause. Nothing read before the refusal may show
    // through: a file of version 2 still reports version 0, and an object without a table still
    // calls itself 3D.
    static void ExpectEmpty(const CVxLutFile& lut)
    {
        EXPECT_FALSE(lut.IsValid());
        EXPECT_EQ(lut.GetLevelCount(), 0u);
        EXPECT_EQ(lut.GetLevels(), nullptr);
        EXPECT_EQ(lut.GetSamples(), nullptr);
        EXPECT_TRUE(lut.Is3D());
        EXPECT_EQ(lut.GetVersion(), 0u);
    }

    CTemporaryFolder folder;
};

} // namespace

TEST_F(CVxLutFileTest, GoodFilesLoadTheirLevelsAndSamplesInFileOrder)
{
    struct SCase {
        const char* name;
        SLutFileLayout layout;
    };
    SLutFileLayout shipped;
    SLutFileLayout oneD;
    oneD.threeD = 0;
    SLutFileLayout largest;
    largest.levels = 65;
    SLutFileLayout single;
    single.levels = 1;
    SLutFileLayout spaced;
    spaced.levelOffset = 64;
    // The samples are still expected byte for byte, so the reader must not depend on this field to
    // find them.
    spaced.sampleOffsetField = 12;
    spaced.trailingBytes = 100;
    const SCase cases[] = {
        { "17-level 3D as shipped", shipped },
        { "1D", oneD },
        { "65 levels", largest },
        { "1 level", single },
        { "levels further on, a wrong sample offset field and trailing bytes", spaced },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.layout.Bytes();
        const CVxLutFile lut(Write(bytes));
        ASSERT_TRUE(lut.IsValid());
        EXPECT_EQ(lut.GetVersion(), 1u);
        EXPECT_EQ(lut.Is3D(), c.layout.threeD != 0);
        ASSERT_EQ(lut.GetLevelCount(), c.layout.levels);
        EXPECT_EQ(lut.GetLevels()[0], 0.0f);
        // With a single level the first entry is also the last, so 0 is expected there instead of
        // 1.
        EXPECT_FLOAT_EQ(lut.GetLevels()[lut.GetLevelCount() - 1], c.layout.levels > 1 ? 1.0f : 0.0f);
        ASSERT_NE(lut.GetSamples(), nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(lut.GetSamples()) % 64, 0u);
        const std::size_t sampleBytes = 3 * c.layout.SampleCount();
        // Counted first and asserted once: the cube of 65 levels has 3 * 65^3 = 823875 sample
        // bytes, and a shifted read would otherwise fail on nearly each of them.
        std::size_t mismatches = 0;
        for (std::size_t byte = 0; byte < sampleBytes; ++byte)
            mismatches += lut.GetSamples()[byte] != SLutFileLayout::SampleByte(byte);
        EXPECT_EQ(mismatches, 0u);
    }
    // 48 bytes of header, 17 levels of 4 bytes and 17^3 samples of 3 bytes: 48 + 68 + 14739 =
    // 14855. The cuts in the next test rely on the same sizes.
    EXPECT_EQ(shipped.Bytes().size(), 14855u);
    // The log is not cleared between the cases, so this one check covers them all.
    EXPECT_EQ(Logged(), "");
}

TEST_F(CVxLutFileTest, RefusedFilesLeaveTheObjectEmptyAndSayWhyWhereTheFormatDoes)
{
    struct SCase {
        const char* name;
        std::string bytes;
        const char* logged; // empty: refused without a word
    };
    SLutFileLayout good;
    const std::string whole = good.Bytes();
    // Starts from a fresh default layout each time, so a case differs from a good file only in
    // what its change sets.
    auto with = [](auto change) {
        SLutFileLayout layout;
        change(layout);
        return layout.Bytes();
    };
    // The cuts follow the layout: 48 + 30 ends inside the eighth level. The 65-level file keeps
    // its header, all 260 bytes of levels and 65 samples, enough for one axis but far from the
    // cube's 65^3, so counting samples per axis would wrongly accept it.
    const SCase cases[] = {
        { "signature without its blank", with([](SLutFileLayout& l) { l.signature = ".ZV-LUT_"; }),
            "Invalid lut file signature!" },
        { "another signature", with([](SLutFileLayout& l) { l.signature = "GIF89a.."; }),
            "Invalid lut file signature!" },
        { "version 2", with([](SLutFileLayout& l) { l.version = 2; }), "" },
        { "version 0", with([](SLutFileLayout& l) { l.version = 0; }), "" },
        { "no levels", with([](SLutFileLayout& l) { l.levels = 0; }), "" },
        { "66 levels", with([](SLutFileLayout& l) { l.levels = 66; }), "" },
        { "a format of its own", with([](SLutFileLayout& l) { l.format = 1; }), "" },
        { "level table past the end", with([](SLutFileLayout& l) { l.levelOffset = 1u << 20; }).substr(0, 48),
            "Failed to read lut level values!" },
        { "level offset no position holds",
            [&] {
                std::string b = whole;
                // Overwrites the eight bytes of the level offset with 2^64 - 1, more than a signed
                // 64-bit position can hold. That is refused silently, while 1 << 20, a valid
                // position past the end, is reported as a failed read of the levels.
                SLutFileLayout::Put64(b, 32, ~std::uint64_t(0));
                return b;
            }(),
            "" },
        { "empty file", "", "" },
        { "cut in the signature", whole.substr(0, 5), "" },
        { "cut in the version", whole.substr(0, 10), "" },
        { "cut in the header", whole.substr(0, 40), "Failed to read lut file header!" },
        { "cut in the levels", whole.substr(0, 48 + 30), "Failed to read lut level values!" },
        { "cut in the samples", whole.substr(0, whole.size() - 1), "Failed to read lut data!" },
        { "65 levels cut in the samples", with([](SLutFileLayout& l) { l.levels = 65; }).substr(0, 48 + 260 + 3 * 65),
            "Failed to read lut data!" },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a message from an earlier case could satisfy the search below, or spoil a
        // case that must stay silent.
        fileRecords().clear();
        const CVxLutFile lut(Write(c.bytes));
        ExpectEmpty(lut);
        // Looks at the first character, so a silent case needs an empty string here, not a null
        // pointer.
        if (*c.logged)
            EXPECT_THAT(Logged(), ::testing::HasSubstr(c.logged));
        else
            EXPECT_EQ(Logged(), "");
    }
}

TEST_F(CVxLutFileTest, AMissingFileIsNamedInTheLog)
{
    const CVxString path = folder.pathOf("absent.zvlut");
    const CVxLutFile lut(path);
    ExpectEmpty(lut);
    EXPECT_THAT(Logged(), ::testing::HasSubstr("Failed to open lut file " + path.toStdString()));
}
