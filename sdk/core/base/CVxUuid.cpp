#include "CVxUuid.h"

#include "CVxString.h"

#include <cstring>

namespace {

constexpr int kUnbracedLength = 36;
constexpr int kTextLength = 38;

int hexDigitValue(unsigned short unit)
{
    if (unit >= '0' && unit <= '9')
        return unit - '0';
    if (unit >= 'a' && unit <= 'f')
        return unit - 'a' + 10;
    if (unit >= 'A' && unit <= 'F')
        return unit - 'A' + 10;
    return -1;
}

// Reads the fields in order from units that hold at least the 36 characters of the unbraced form.
class UuidTextReader {
public:
    explicit UuidTextReader(const CVxChar* units)
        : m_next(units)
    {
    }

    template <typename Field> bool readHex(Field& field)
    {
        unsigned long long value = 0;
        for (std::size_t i = 0; i < 2 * sizeof(Field); ++i) {
            const int digit = hexDigitValue((m_next++)->unicode());
            if (digit < 0)
                return false;
            value = value << 4 | unsigned(digit);
        }
        field = Field(value);
        return true;
    }
    bool readDash() { return (m_next++)->unicode() == '-'; }

private:
    const CVxChar* m_next;
};

bool parse(const CVxString& text, CVxUuid& uuid)
{
    const bool braced = text.size() > 0 && text.at(0) == CVxChar('{');
    if (text.size() < kUnbracedLength + (braced ? 1 : 0))
        return false;
    UuidTextReader reader(text.unicode() + (braced ? 1 : 0));
    if (!reader.readHex(uuid.data1) || !reader.readDash() || !reader.readHex(uuid.data2) || !reader.readDash()
        || !reader.readHex(uuid.data3) || !reader.readDash() || !reader.readHex(uuid.data4[0])
        || !reader.readHex(uuid.data4[1]) || !reader.readDash())
        return false;
    for (int i = 2; i < 8; ++i) {
        if (!reader.readHex(uuid.data4[i]))
            return false;
    }
    return true;
}

// Writes the digits of one field, most significant first.
template <typename Field> CVxChar* writeHex(CVxChar* out, Field field)
{
    static const char digits[] = "0123456789abcdef";
    for (int shift = 8 * int(sizeof(Field)) - 4; shift >= 0; shift -= 4)
        *out++ = CVxChar(digits[(field >> shift) & 0xf]);
    return out;
}

std::uint32_t bigEndianWord(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

} // namespace

CVxUuid::CVxUuid(const CVxString& text)
{
    if (!parse(text, *this))
        *this = CVxUuid();
}

CVxString CVxUuid::toString() const
{
    CVxChar units[kTextLength];
    CVxChar* out = units;
    *out++ = CVxChar('{');
    out = writeHex(out, data1);
    *out++ = CVxChar('-');
    out = writeHex(out, data2);
    *out++ = CVxChar('-');
    out = writeHex(out, data3);
    *out++ = CVxChar('-');
    out = writeHex(out, data4[0]);
    out = writeHex(out, data4[1]);
    *out++ = CVxChar('-');
    for (int i = 2; i < 8; ++i)
        out = writeHex(out, data4[i]);
    *out = CVxChar('}');
    return CVxString(units, kTextLength);
}

bool CVxUuid::isNull() const
{
    return *this == CVxUuid();
}

unsigned CVxUuid::hash(unsigned seed) const
{
    return data1 ^ data2 ^ (std::uint32_t(data3) << 16) ^ bigEndianWord(data4) ^ bigEndianWord(data4 + 4) ^ seed;
}

bool CVxUuid::operator==(const CVxUuid& other) const
{
    return data1 == other.data1 && data2 == other.data2 && data3 == other.data3
        && std::memcmp(data4, other.data4, sizeof data4) == 0;
}
