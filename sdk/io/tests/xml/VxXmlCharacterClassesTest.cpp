#include "VxXmlCharacterClasses.h"

#include <gtest/gtest.h>

namespace {

struct SNameCase {
    const char16_t* text;
    bool expected;
};

CVxString fromUtf16(const char16_t* text)
{
    return CVxString::fromUtf16(text);
}

TEST(VxXmlCharacterClassesTest, EncName)
{
    const SNameCase cases[] = {
        { u"UTF-8", true },
        { u"iso_8859-1.x", true },
        { u"a", true },
        { u"", false },
        { u"8bit", false },
        { u"-utf", false },
        { u"utf 8", false },
        { u"utf:8", false },
        { u"\u00e9t\u00e9", false },
    };
    for (const SNameCase& c : cases)
        EXPECT_EQ(VxXmlIsEncName(fromUtf16(c.text)), c.expected) << CVxString(fromUtf16(c.text)).toStdString();
}

TEST(VxXmlCharacterClassesTest, AsciiHoldsOnlyLettersAndDigitsOfTheClasses)
{
    for (unsigned short ch = 0; ch < 0x80; ++ch) {
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        const bool nameChar = letter || (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '_' || ch == ':';
        EXPECT_EQ(VxXmlIsLetter(ch), letter) << ch;
        EXPECT_EQ(VxXmlIsNameChar(ch), nameChar) << ch;
    }
}

TEST(VxXmlCharacterClassesTest, NCName)
{
    const SNameCase cases[] = {
        { u"a", true },
        { u"_x.y-z9", true },
        { u"\u00c0\u0300\u00b7", true }, // BaseChar, CombiningChar, Extender
        { u"\u4e00\u3007\u3021", true }, // the three Ideographic ranges
        { u"a\u0e50", true }, // a Thai digit
        { u"", false },
        { u"a:b", false },
        { u":a", false },
        { u"1a", false },
        { u".a", false },
        { u"-a", false },
        { u"\u0300a", false }, // a CombiningChar cannot start a name
        { u"\u00b7a", false }, // nor an Extender
        { u"a$", false },
        { u"a b", false },
        { u"\u00d7", false }, // the gap in Latin-1 between the letter ranges
        { u"a\u00f7", false },
        { u"\u3040", false }, // between the Hiragana ranges
        { u"\uac00\ud7a3", true }, // the first and last Hangul syllables
        { u"\ud7a4", false },
    };
    for (const SNameCase& c : cases) {
        const CVxString text = fromUtf16(c.text);
        EXPECT_EQ(VxXmlIsNCName(CVxStringRef(&text, 0, text.size())), c.expected) << text.toStdString();
    }
}

TEST(VxXmlCharacterClassesTest, NCNameLooksOnlyAtTheSlice)
{
    const CVxString text = "1ab:c";
    EXPECT_TRUE(VxXmlIsNCName(CVxStringRef(&text, 1, 2)));
    EXPECT_FALSE(VxXmlIsNCName(CVxStringRef(&text, 1, 3)));
}

TEST(VxXmlCharacterClassesTest, PublicId)
{
    const SNameCase cases[] = {
        { u"", true },
        { u"-//W3C//DTD XHTML 1.0 Strict//EN", true },
        { u"a\r\nb", true },
        { u"-'()+,./:=?;!*#@$_%", true },
        { u"a\tb", false },
        { u"\"", false },
        { u"<", false },
        { u"&", false },
        { u"a\u00e9", false },
        { u"[]", false },
    };
    for (const SNameCase& c : cases)
        EXPECT_EQ(VxXmlIsPublicId(fromUtf16(c.text)), c.expected) << CVxString(fromUtf16(c.text)).toStdString();
}

} // namespace
