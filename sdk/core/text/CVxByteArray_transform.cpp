// Slicing, white space, case and hexadecimal forms of CVxByteArray.
#include "CVxByteArray.h"

#include <array>
#include <cstring>

namespace {

// The trimming helpers know only ASCII white space (number parsing accepts more).
bool isTrimSpace(char ch)
{
    return (ch >= 9 && ch <= 13) || ch == ' ';
}

// Latin-1 lower case: A-Z and the accented capitals 0xC0-0xDE, except the multiplication sign 0xD7.
constexpr std::array<unsigned char, 256> makeLowerTable()
{
    std::array<unsigned char, 256> table {};
    for (unsigned i = 0; i < 256; ++i) {
        const bool upper = (i >= 'A' && i <= 'Z') || (i >= 0xC0 && i <= 0xDE && i != 0xD7);
        table[i] = static_cast<unsigned char>(upper ? i + 0x20 : i);
    }
    return table;
}

constexpr std::array<unsigned char, 256> kLowerTable = makeLowerTable();

char lowered(char ch)
{
    return char(kLowerTable[static_cast<unsigned char>(ch)]);
}

} // namespace

CVxByteArray CVxByteArray::left(int len) const
{
    if (len >= d->size)
        return *this;
    return CVxByteArray(constData(), len > 0 ? len : 0);
}

CVxByteArray CVxByteArray::mid(int pos, int len) const
{
    switch (SVxArrayData::mid(d->size, &pos, &len)) {
    case Vx::MidNull:
        return CVxByteArray();
    case Vx::MidEmpty:
        return CVxByteArray(constData(), 0);
    case Vx::MidWhole:
        return *this;
    case Vx::MidPart:
        break;
    }
    return CVxByteArray(constData() + pos, len);
}

CVxByteArray CVxByteArray::leftJustified(int width, char fill, bool truncate) const
{
    if (width > d->size) {
        CVxByteArray result(width, Vx::NoInit);
        char* bytes = result.writableBytes();
        std::memcpy(bytes, constData(), size_t(d->size));
        std::memset(bytes + d->size, fill, size_t(width - d->size));
        return result;
    }
    if (truncate)
        return left(width);
    return *this;
}

CVxByteArray CVxByteArray::trimmed() const&
{
    const char* begin = constData();
    const char* end = begin + d->size;
    while (begin < end && isTrimSpace(*begin))
        ++begin;
    while (end > begin && isTrimSpace(end[-1]))
        --end;
    if (begin == constData() && end == constData() + d->size)
        return *this;
    return CVxByteArray(begin, int(end - begin));
}

CVxByteArray CVxByteArray::trimmed() &&
{
    if (d->isShared() || d->isRaw())
        return static_cast<const CVxByteArray&>(*this).trimmed();
    char* const first = writableBytes();
    const char* begin = first;
    const char* end = first + d->size;
    while (begin < end && isTrimSpace(*begin))
        ++begin;
    while (end > begin && isTrimSpace(end[-1]))
        --end;
    if (begin != first)
        std::memmove(first, begin, size_t(end - begin));
    resize(int(end - begin));
    return std::move(*this);
}

CVxByteArray CVxByteArray::simplified() const
{
    if (isEmpty())
        return *this;
    CVxByteArray result(d->size, Vx::NoInit);
    const char* src = constData();
    const char* const end = src + d->size;
    char* const first = result.writableBytes();
    char* dst = first;
    bool onlySpaces = true;
    for (;;) {
        while (src != end && isTrimSpace(*src))
            ++src;
        while (src != end && !isTrimSpace(*src))
            *dst++ = *src++;
        if (src == end)
            break;
        onlySpaces = onlySpaces && *src == ' ';
        *dst++ = ' ';
    }
    if (dst != first && dst[-1] == ' ')
        --dst;
    const int length = int(dst - first);
    if (length == d->size && onlySpaces)
        return *this;
    result.resize(length);
    return result;
}

CVxByteArray CVxByteArray::toLower() const
{
    const char* const bytes = constData();
    int i = 0;
    while (i < d->size && lowered(bytes[i]) == bytes[i])
        ++i;
    if (i == d->size)
        return *this;
    CVxByteArray result(*this);
    char* out = result.data();
    for (; i < d->size; ++i)
        out[i] = lowered(out[i]);
    return result;
}

CVxByteArray CVxByteArray::toHex() const
{
    if (isEmpty())
        return CVxByteArray();
    static constexpr char kDigits[] = "0123456789abcdef";
    CVxByteArray hex(checkedSize(std::int64_t(d->size) * 2), Vx::NoInit);
    char* out = hex.writableBytes();
    const auto* in = reinterpret_cast<const unsigned char*>(constData());
    for (int i = 0; i < d->size; ++i) {
        *out++ = kDigits[in[i] >> 4];
        *out++ = kDigits[in[i] & 0xF];
    }
    return hex;
}
