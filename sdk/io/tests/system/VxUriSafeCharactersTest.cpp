#include "VxUriSafeCharacters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VxUriSafeCharacters, HoldsExactlyTheTwentyKeptPunctuationMarks)
{
    initUriSafeCharacters();
    initUriSafeCharacters();
    const std::bitset<256>& safe = VxUriSafeCharacters();
    const std::string kept = ";,/?:@&=+$-_.!~*'()#";
    EXPECT_EQ(safe.count(), 20u);
    for (const char c : kept)
        EXPECT_TRUE(safe.test(static_cast<unsigned char>(c))) << c;
    for (const char c : std::string(" %\"[]<>{}|\\^`aZ09\x7f"))
        EXPECT_FALSE(safe.test(static_cast<unsigned char>(c))) << c;
    EXPECT_FALSE(safe.test(0));
    EXPECT_FALSE(safe.test(0xFF));
}

} // namespace
