#include "CVxStringRef.h"

#include "VxTestText.h"

#include <gtest/gtest.h>

namespace {

TEST(CVxStringRef, DefaultSliceIsNullAndReadsAZeroUnit)
{
    const CVxStringRef slice;
    EXPECT_TRUE(slice.isNull());
    EXPECT_TRUE(slice.isEmpty());
    EXPECT_EQ(slice.string(), nullptr);
    EXPECT_EQ(slice.position(), 0);
    EXPECT_EQ(slice.size(), 0);
    ASSERT_NE(slice.unicode(), nullptr);
    EXPECT_EQ(*slice.unicode(), CVxChar());
}

TEST(CVxStringRef, NullOnlyWithoutAStringOrOverANullString)
{
    const CVxString null;
    const CVxString empty(0, Vx::NoInit);
    const CVxString text = makeString(u"abc");
    EXPECT_TRUE(CVxStringRef(&null, 0, 0).isNull());
    EXPECT_FALSE(CVxStringRef(&empty, 0, 0).isNull());
    EXPECT_TRUE(CVxStringRef(&empty, 0, 0).isEmpty());
    EXPECT_FALSE(CVxStringRef(&text, 1, 0).isNull());
    EXPECT_FALSE(CVxStringRef(&text, 1, 2).isEmpty());
}

TEST(CVxStringRef, UnicodePointsIntoTheString)
{
    const CVxString text = makeString(u"abc");
    const CVxStringRef slice(&text, 1, 2);
    EXPECT_EQ(slice.unicode(), text.unicode() + 1);
    EXPECT_EQ(slice.string(), &text);
}

TEST(CVxStringRef, ToStringSharesOnlyAWholeNonEmptyString)
{
    CVxString text = makeString(u"abc");
    CVxString null;
    CVxString emptyOwn(0, Vx::NoInit);
    struct Case {
        const char* name;
        CVxStringRef slice;
        BlockKind kind;
        std::u16string result;
        bool shares;
    };
    const Case cases[] = {
        { "no string", CVxStringRef(), BlockKind::StaticNull, u"", false },
        { "whole", CVxStringRef(&text, 0, 3), BlockKind::Heap, u"abc", true },
        { "middle", CVxStringRef(&text, 1, 1), BlockKind::Heap, u"b", false },
        { "prefix", CVxStringRef(&text, 0, 2), BlockKind::Heap, u"ab", false },
        { "empty part", CVxStringRef(&text, 2, 0), BlockKind::StaticEmpty, u"", false },
        { "whole empty block", CVxStringRef(&emptyOwn, 0, 0), BlockKind::StaticEmpty, u"", false },
        { "over a null string", CVxStringRef(&null, 0, 0), BlockKind::StaticEmpty, u"", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxString result = c.slice.toString();
        EXPECT_EQ(blockKind(result), c.kind);
        EXPECT_EQ(textOf(result), c.result);
        EXPECT_EQ(result.isSharedWith(text), c.shares);
    }
}

} // namespace
