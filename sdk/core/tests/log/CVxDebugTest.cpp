#include "CVxDebug.h"

#include "CVxByteArray.h"
#include "CVxMessageLogger.h"
#include "CVxStringRef.h"

#include "LoggerTest.h"
#include "VxScopedThreadLocale.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs each test in a UTF-8 locale, so that the emitted bytes show the decoded text.
class CVxDebugTest : public LoggerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_utf8.isValid());
        LoggerTest::SetUp();
    }

private:
    VxScopedThreadLocale m_utf8 { "C.UTF-8" };
};

TEST_F(CVxDebugTest, ItemsAreAppendedWithoutSeparators)
{
    EXPECT_EQ(debugOutputOf([] { CVxMessageLogger().error() << "a" << 1 << 'b'; }), "a1b\n");
}

TEST_F(CVxDebugTest, EveryOperandType)
{
    const CVxString text = makeString(u"x\x263ay");
    struct Case {
        std::function<void(CVxDebug&)> append;
        const char* expected;
    };
    const Case cases[] = {
        { [](CVxDebug& d) { d << "caf\xc3\xa9"; }, "caf\xc3\xa9" },
        { [](CVxDebug& d) {
             d << "\xef\xbb\xbf"
                  "bom \xff";
         },
            "bom \xef\xbf\xbd" },
        { [](CVxDebug& d) { d << static_cast<const char*>(nullptr); }, "" },
        { [&](CVxDebug& d) { d << text; }, "x\xe2\x98\xbay" },
        { [&](CVxDebug& d) { d << CVxStringRef(&text, 1, 2); }, "\xe2\x98\xbay" },
        { [](CVxDebug& d) { d << CVxByteArray("n\xc3\xa4h\0rest", 9); }, "n\xc3\xa4h" },
        { [](CVxDebug& d) { d << CVxByteArray(); }, "" },
        { [](CVxDebug& d) { d << '\xe9'; }, "\xc3\xa9" },
        { [](CVxDebug& d) { d << INT_MIN; }, "-2147483648" },
        { [](CVxDebug& d) { d << UINT_MAX; }, "4294967295" },
        { [](CVxDebug& d) { d << -7L; }, "-7" },
        { [](CVxDebug& d) { d << LLONG_MIN; }, "-9223372036854775808" },
        { [](CVxDebug& d) { d << ULLONG_MAX; }, "18446744073709551615" },
        { [](CVxDebug& d) { d << 0.1f; }, "0.1" },
        { [](CVxDebug& d) { d << 1.0 / 3; }, "0.333333" },
        { [](CVxDebug& d) { d << 1e100; }, "1e+100" },
    };
    for (const Case& c : cases) {
        const std::string out = debugOutputOf([&] {
            CVxDebug record = CVxMessageLogger().error();
            c.append(record);
        });
        EXPECT_EQ(out, std::string(c.expected) + "\n");
    }
}

TEST_F(CVxDebugTest, RecordIsEmittedOnceWhenTheLastCopyGoes)
{
    auto first = std::make_unique<CVxDebug>(CVxMessageLogger().warning());
    auto second = std::make_unique<CVxDebug>(*first);
    CVxDebug third;
    third = *second;
    EXPECT_EQ(debugOutputOf([&] {
        *first << "a";
        *second << 1;
        third << 'b';
        first.reset();
        second.reset();
    }),
        "");
    CVxDebug moved(std::move(third));
    EXPECT_TRUE(third.isNull());
    EXPECT_EQ(debugOutputOf([&] { moved = CVxDebug(); }), "a1b\n");
    EXPECT_EQ(debugOutputOf([&] { moved = CVxDebug(); }), "");
}

TEST_F(CVxDebugTest, LevelDecidesAtCreationWhetherTheHandleIsNull)
{
    struct Case {
        unsigned level;
        bool info, warning, error;
    };
    const Case cases[] = {
        { 0, false, false, false },
        { 1, false, false, true },
        { 2, false, true, true },
        { 3, true, true, true },
        { 4, true, true, true },
    };
    for (const Case& c : cases) {
        VxSetLogLevel(c.level);
        EXPECT_EQ(!CVxMessageLogger().info().isNull(), c.info) << c.level;
        EXPECT_EQ(!CVxMessageLogger().warning().isNull(), c.warning) << c.level;
        EXPECT_EQ(!CVxMessageLogger().error().isNull(), c.error) << c.level;
    }
    VxSetLogLevel(0);
    EXPECT_EQ(debugOutputOf([] { CVxMessageLogger().error() << "nothing" << 1; }), "");
}

TEST_F(CVxDebugTest, LevelIsAppliedAgainAtEmission)
{
    std::string out = debugOutputOf([] {
        CVxDebug info = CVxMessageLogger().info() << "dropped";
        CVxDebug error = CVxMessageLogger().error() << "kept";
        VxSetLogLevel(2);
    });
    EXPECT_EQ(out, "kept\n");
}

TEST_F(CVxDebugTest, LocationAndFileFollowTheCallSite)
{
    EXPECT_EQ(debugOutputOf([] { CVxMessageLogger("a.cpp", 7, "f").warning() << "boom"; }), "a.cpp(7), f: boom\n");
    EXPECT_TRUE(fileRecords().empty());

    debugOutputOf([] { CVxMessageLogger(true).error() << "to the file"; });
    EXPECT_EQ(fileRecords(), std::vector<std::string> { "to the file" });
}

TEST_F(CVxDebugTest, LongRecordsAreNotCut)
{
    const std::string longText(3000, 'z');
    EXPECT_EQ(debugOutputOf([&] { CVxMessageLogger().error() << longText.c_str() << "!"; }), longText + "!\n");
}

} // namespace
