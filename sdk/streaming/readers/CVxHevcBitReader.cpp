#include "CVxHevcBitReader_p.h"

CVxHevcBitReader::CVxHevcBitReader(const std::uint8_t* data, std::size_t size)
    : m_data(data)
    , m_size(size)
{
}

int CVxHevcBitReader::readBit()
{
    const std::uint64_t position = m_position++;
    if (position >= m_size * 8)
        return 0;
    return (m_data[position / 8] >> (7 - position % 8)) & 1;
}

std::uint32_t CVxHevcBitReader::readBits(int n)
{
    std::uint32_t value = 0;
    for (int i = 0; i < n; ++i)
        value = (value << 1) | static_cast<std::uint32_t>(readBit());
    return value;
}

std::uint32_t CVxHevcBitReader::readUe()
{
    int leadingZeros = 0;
    while (readBit() == 0) {
        if (++leadingZeros > 31) {
            m_invalid = true;
            return 0;
        }
    }
    const std::uint64_t value = (std::uint64_t { 1 } << leadingZeros) - 1 + readBits(leadingZeros);
    if (value > UINT32_MAX) {
        m_invalid = true;
        return 0;
    }
    return static_cast<std::uint32_t>(value);
}

std::int32_t CVxHevcBitReader::readSe()
{
    const std::uint32_t code = readUe();
    const auto magnitude = static_cast<std::int32_t>((code + 1) / 2);
    return (code & 1) ? magnitude : -magnitude;
}

void CVxHevcBitReader::skipBits(std::uint64_t n)
{
    m_position += n;
}

std::uint64_t CVxHevcBitReader::bitsLeft() const
{
    const std::uint64_t total = std::uint64_t { m_size } * 8;
    return m_position >= total ? 0 : total - m_position;
}
