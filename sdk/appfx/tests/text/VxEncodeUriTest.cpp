#include "VxEncodeUri.h"
#include "VxGetUiLanguage.h"

#include <gtest/gtest.h>

namespace {

TEST(VxEncodeUri, EscapesWhatEncodeUriEscapes)
{
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        { "", "" },
        { "https://host/a/b.mp4?a=1&b=2#x", "https://host/a/b.mp4?a=1&b=2#x" },
        { "a b%c", "a%20b%25c" },
        { "caf\xc3\xa9", "caf%C3%A9" },
        { "[x]\"<>{}|\\^`", "%5Bx%5D%22%3C%3E%7B%7D%7C%5C%5E%60" },
        { ";,/?:@&=+$-_.!~*'()#", ";,/?:@&=+$-_.!~*'()#" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VxEncodeUri(CVxString::fromUtf8(c.text)), CVxByteArray(c.encoded));
    }
}

TEST(VxGetUiLanguage, IsOneOfTheTwoCodes)
{
    const CVxString language = VxGetUiLanguage();
    EXPECT_TRUE(language == CVxString("zh_CN") || language == CVxString("en_US"));
    EXPECT_EQ(VxGetUiLanguage(), language);
}

} // namespace
