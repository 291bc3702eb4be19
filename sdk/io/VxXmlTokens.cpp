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

} // namespace

EVxXmlToken VxXmlTokenOf(int item)
{
    if (item == kXmlEndOfInput)
        return EVxXmlToken::EndOfInput;
    if (item & kXmlLetterItem)
        return EVxXmlToken::Letter;
    static const char punctuation[] = "<>&#'\"[]()|=%/:;,-+*.?!";
    if (item == 0xFFFE || item == 0xFFFF)
        return EVxXmlToken::Error;
    if (item == ' ' || item == '\t' || item == '\n' || item == '\r')
        return EVxXmlToken::Space;
    for (int i = 0; punctuation[i]; ++i) {
        if (item == punctuation[i])
            return static_cast<EVxXmlToken>(int(EVxXmlToken::LeftAngle) + i);
    }
    if (item >= '0' && item <= '9')
        return EVxXmlToken::Digit;
    return item < 0x20 ? EVxXmlToken::NoToken : EVxXmlToken::Letter;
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
