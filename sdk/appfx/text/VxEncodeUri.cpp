#include "VxEncodeUri.h"

#include "VxUriSafeCharacters.h"

namespace {

bool isAsciiAlphanumeric(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

CVxByteArray VxEncodeUri(const CVxString& text)
{
    const CVxByteArray utf8 = text.toUtf8();
    CVxByteArray encoded;
    if (utf8.isEmpty())
        return encoded;
    static const char kHexDigits[] = "0123456789ABCDEF";
    const std::bitset<256>& safe = VxUriSafeCharacters();
    for (int i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (isAsciiAlphanumeric(byte) || safe.test(byte)) {
            encoded.append(static_cast<char>(byte));
            continue;
        }
        encoded.append('%');
        encoded.append(kHexDigits[byte >> 4]);
        encoded.append(kHexDigits[byte & 0xF]);
    }
    return encoded;
}
