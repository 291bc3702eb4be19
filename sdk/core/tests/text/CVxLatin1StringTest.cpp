#include "CVxLatin1String.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CVxLatin1String, FieldsAreSizeThenData)
{
    static const char text[] = "abc";
    const CVxLatin1String view(text, 2);
    int size;
    const char* data;
    std::memcpy(&size, reinterpret_cast<const char*>(&view), sizeof size);
    std::memcpy(&data, reinterpret_cast<const char*>(&view) + 8, sizeof data);
    EXPECT_EQ(size, 2);
    EXPECT_EQ(data, text);
}

TEST(CVxLatin1String, TerminatedTextTakesItsLength)
{
    constexpr CVxLatin1String view("abc");
    static_assert(view.size() == 3);
    EXPECT_STREQ(view.latin1(), "abc");
    EXPECT_FALSE(view.isNull());

    const CVxLatin1String empty("");
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
}

TEST(CVxLatin1String, GivenSizeIsNeverRescanned)
{
    const char bytes[] = { 'a', '\0', 'b' }; // no terminator after the last byte
    const CVxLatin1String view(bytes, 3);
    EXPECT_EQ(view.size(), 3);
    EXPECT_EQ(view.data(), bytes);
}

TEST(CVxLatin1String, NullViewHasSizeZero)
{
    const CVxLatin1String cases[] = { CVxLatin1String(), CVxLatin1String(nullptr), CVxLatin1String(nullptr, 5) };
    for (const CVxLatin1String& view : cases) {
        EXPECT_TRUE(view.isNull());
        EXPECT_TRUE(view.isEmpty());
        EXPECT_EQ(view.size(), 0);
    }
    EXPECT_EQ(CVxLatin1String("abc", -2).size(), 0); // a negative size never reaches a reader
}

} // namespace
