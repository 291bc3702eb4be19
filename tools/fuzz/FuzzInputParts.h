#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

// The fuzzer's bytes read as a run of parts, for targets whose input is several files: each part
// is a two-byte little-endian length and that many bytes, cut short at the input's end.
class CFuzzInputParts {
public:
    CFuzzInputParts(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool atEnd() const { return m_size == 0; }
    // Empty at the end.
    std::string nextPart()
    {
        if (m_size < 2) {
            m_size = 0;
            return std::string();
        }
        const std::size_t length = std::min<std::size_t>(m_data[0] | std::size_t(m_data[1]) << 8, m_size - 2);
        std::string part(reinterpret_cast<const char*>(m_data + 2), length);
        m_data += 2 + length;
        m_size -= 2 + length;
        return part;
    }
    // A single byte, not a part; 0 at the end.
    std::uint8_t nextByte()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};
