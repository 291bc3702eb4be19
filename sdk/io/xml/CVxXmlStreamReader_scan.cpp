#include "CVxXmlStreamReader_p.h"
#include "VxXmlTokens_p.h"

namespace {

bool isNameStop(unsigned short unit)
{
    switch (unit) {
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '!':
    case '"':
    case '#':
    case '%':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '/':
    case ';':
    case '<':
    case '=':
    case '>':
    case '?':
    case '[':
    case ']':
    case '^':
    case '|':
        return true;
    default:
        return false;
    }
}

bool isNmtokenChar(unsigned short unit)
{
    return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z') || (unit >= '0' && unit <= '9') || unit == '.'
        || unit == '-' || unit == '_' || unit == ':';
}

bool isPlainNameUnit(unsigned short unit)
{
    return unit != ':' && !isNameStop(unit);
}

bool isSpaceUnit(unsigned short unit)
{
    return unit == ' ' || unit == '\t' || unit == '\n';
}

} // namespace

bool CVxXmlStreamReaderPrivate::isNameStart(int item) const
{
    return VxXmlTokenOf(item) == EVxXmlToken::Letter;
}

int CVxXmlStreamReaderPrivate::scanSpace()
{
    const int start = textBuffer.size();
    for (;;) {
        appendPlainRun<isSpaceUnit>();
        // What ends the run is mostly in plain sight: left where it is, not taken and given back.
        const int next = plainUnit();
        if (next != kXmlEndOfInput && !isSpaceUnit(static_cast<unsigned short>(next)))
            return textBuffer.size() - start;
        const int item = get();
        if (item != ' ' && item != '\t' && item != '\n') {
            if (item != kXmlEndOfInput)
                unget(item);
            return textBuffer.size() - start;
        }
        textBuffer.append(CVxChar(static_cast<unsigned short>(item)));
    }
}

int CVxXmlStreamReaderPrivate::scanName(bool qualified, int* prefixLength)
{
    const int start = textBuffer.size();
    *prefixLength = 0;
    for (;;) {
        appendPlainRun<isPlainNameUnit>();
        const int next = plainUnit();
        if (next != kXmlEndOfInput && isNameStop(static_cast<unsigned short>(next)))
            break;
        const int item = get();
        if (item == kXmlEndOfInput) {
            // The name may go on in input still to come: read it again whole.
            ungetText(start);
            *prefixLength = 0;
            return 0;
        }
        const unsigned short unit = static_cast<unsigned short>(item & 0xFFFF);
        const bool secondColon = unit == ':' && (!qualified || *prefixLength != 0);
        if (isNameStop(unit) || secondColon) {
            unget(item);
            break;
        }
        if (unit == ':')
            *prefixLength = textBuffer.size() - start + 1;
        textBuffer.append(CVxChar(unit));
    }
    int count = textBuffer.size() - start;
    if (*prefixLength != 0 && *prefixLength == count) {
        unget(':');
        textBuffer.chop(1);
        --count;
        *prefixLength = 0;
    }
    return count;
}

int CVxXmlStreamReaderPrivate::scanNmtoken()
{
    const int start = textBuffer.size();
    for (;;) {
        const int item = get();
        if (item == kXmlEndOfInput) {
            ungetText(start);
            return 0;
        }
        if (!isNmtokenChar(static_cast<unsigned short>(item))) {
            unget(item);
            return textBuffer.size() - start;
        }
        textBuffer.append(CVxChar(static_cast<unsigned short>(item)));
    }
}

bool CVxXmlStreamReaderPrivate::scanString(const char* string, bool requireSpace)
{
    const int start = textBuffer.size();
    for (const char* c = string; *c; ++c) {
        const int item = get();
        if (item != *c) {
            if (item != kXmlEndOfInput)
                unget(item);
            ungetText(start);
            return false;
        }
        textBuffer.append(CVxChar(*c));
    }
    if (requireSpace && (scanSpace() == 0 || peek() == kXmlEndOfInput)) {
        ungetText(start);
        return false;
    }
    return true;
}

CVxXmlStreamReaderPrivate::EUntil CVxXmlStreamReaderPrivate::scanUntil(const char* terminator, int bodyStart)
{
    const CVxLatin1String end(terminator);
    for (;;) {
        const int item = get();
        if (item == kXmlEndOfInput)
            return EUntil::NeedMore;
        const int unit = item & 0xFFFF;
        const bool control = unit < 0x20 && unit != '\t' && unit != '\n';
        if ((item & kXmlLetterItem) || control || unit == 0xFFFE || unit == 0xFFFF) {
            raiseNotWellFormed("Invalid XML character.");
            return EUntil::Failed;
        }
        textBuffer.append(CVxChar(static_cast<unsigned short>(unit)));
        if (textBuffer.size() - bodyStart >= end.size() && textBuffer.endsWith(end))
            return EUntil::Done;
    }
}
