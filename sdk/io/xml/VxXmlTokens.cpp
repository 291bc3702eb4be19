#include "VxXmlTokens_p.h"

namespace {

const char* displayText(EVxXmlToken token)
{
    static const char* const texts[] = { "end of file", "", " ", "<", ">", "&", "#", "'", "\"", "[", "]", "(", ")", "|",
        "=", "%", "/", ":", ";", ",", "-", "+", "*", ".", "?", "!", "[a-zA-Z]", "[0-9]", "[CDATA[", "DOCTYPE",
        "ELEMENT", "ATTLIST", "ENTITY", "NOTATION", "SYSTEM", "PUBLIC", "NDATA", "REQUIRED", "IMPLIED", "FIXED",
        "EMPTY", "ANY", "PCDATA", "", "", "", "", "CDATA", "ID", "IDREF", "IDREFS", "ENTITIES", "NMTOKEN", "NMTOKENS",
        "<?xml", "version" };
    const int index = static_cast<int>(token);
    return index >= 0 && index < int(sizeof texts / sizeof *texts) ? texts[index] : "";
}

struct SAsciiTokens {
    EVxXmlToken of[128];
};

// Every ASCII unit is classified once, so that reading a token is one lookup.
constexpr SAsciiTokens classifyAscii()
{
    SAsciiTokens tokens {};
    for (int unit = 0; unit < 128; ++unit)
        tokens.of[unit] = unit < 0x20 ? EVxXmlToken::NoToken : EVxXmlToken::Letter;
    for (int digit = '0'; digit <= '9'; ++digit)
        tokens.of[digit] = EVxXmlToken::Digit;
    // The punctuation tokens are numbered in this order from LeftAngle on.
    const char punctuation[] = "<>&#'\"[]()|=%/:;,-+*.?!";
    for (int i = 0; punctuation[i]; ++i)
        tokens.of[int(punctuation[i])] = static_cast<EVxXmlToken>(int(EVxXmlToken::LeftAngle) + i);
    for (const char space : { ' ', '\t', '\n', '\r' })
        tokens.of[int(space)] = EVxXmlToken::Space;
    return tokens;
}

constexpr SAsciiTokens kAsciiTokens = classifyAscii();

} // namespace

EVxXmlToken VxXmlTokenOf(int item)
{
    if (item == kXmlEndOfInput)
        return EVxXmlToken::EndOfInput;
    if (item & kXmlLetterItem)
        return EVxXmlToken::Letter;
    if (item < 128)
        return kAsciiTokens.of[item];
    return item == 0xFFFE || item == 0xFFFF ? EVxXmlToken::Error : EVxXmlToken::Letter;
}

CVxString VxXmlSyntaxErrorMessage(std::initializer_list<EVxXmlToken> expected, EVxXmlToken got)
{
    const CVxString gotText = CVxString("'") + displayText(got) + "'.";
    const int count = int(expected.size());
    if (got == EVxXmlToken::Error || count == 0 || count > 3)
        return CVxString("Unexpected ") + gotText;
    CVxString message = "Expected ";
    int index = 0;
    for (EVxXmlToken token : expected) {
        if (index > 0)
            message += count == 2 ? " or " : (index == count - 1 ? ", or " : ", ");
        message += CVxString("'") + displayText(token) + "'";
        ++index;
    }
    return message + ", but got " + gotText;
}
