#include "VxJsonText_p.h"

namespace VxJson {

bool storesAsLatin1(const CVxString& text)
{
    if (text.size() > kMaxLatin1Length)
        return false;
    for (const CVxChar ch : text) {
        if (ch.unicode() > 0xFF)
            return false;
    }
    return true;
}

void writeStoredString(char* at, const CVxString& text, bool latin1)
{
    const int length = text.size();
    const std::uint32_t storage = stringStorage(length, latin1);
    std::memset(at, 0, storage);
    if (!latin1) {
        store32(at, std::uint32_t(length));
        std::memcpy(at + 4, text.unicode(), 2 * std::size_t(length));
        return;
    }
    store16(at, std::uint16_t(length));
    const CVxChar* units = text.unicode();
    for (int i = 0; i < length; ++i)
        at[2 + i] = char(units[i].unicode());
}

CVxString readStoredString(const SUnits& units)
{
    if (units.latin1)
        return CVxString::fromLatin1(units.data, units.length);
    CVxString text(units.length, Vx::NoInit);
    std::memcpy(text.data(), units.data, 2 * std::size_t(units.length));
    return text;
}

} // namespace VxJson
