#include "CQelShaderStreamReader.h"

#include "CVxIODevice.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kChunkSize = 1024 * 1024;

template <typename T> T fromLittleEndian(const unsigned char* bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;)
        value = (value << 8) | bytes[i];
    return T(value);
}

} // namespace

CQelShaderStreamReader::CQelShaderStreamReader(CVxIODevice* device)
    : m_device(device)
{
}

bool CQelShaderStreamReader::ReadExactly(char* data, std::int64_t size)
{
    // Once past the end the device has nothing more: keep the reads from reaching it.
    if (m_status == Ok && m_device->read(data, size) == size)
        return true;
    m_status = ReadPastEnd;
    return false;
}

std::int16_t CQelShaderStreamReader::ReadInt16()
{
    unsigned char bytes[2];
    if (!ReadExactly(reinterpret_cast<char*>(bytes), sizeof bytes))
        return 0;
    return fromLittleEndian<std::int16_t>(bytes);
}

std::int32_t CQelShaderStreamReader::ReadInt32()
{
    unsigned char bytes[4];
    if (!ReadExactly(reinterpret_cast<char*>(bytes), sizeof bytes))
        return 0;
    return fromLittleEndian<std::int32_t>(bytes);
}

bool CQelShaderStreamReader::ReadFlag()
{
    char byte = 0;
    return ReadExactly(&byte, 1) && byte != 0;
}

CVxByteArray CQelShaderStreamReader::ReadBytes()
{
    const std::uint32_t length = std::uint32_t(ReadInt32());
    CVxByteArray bytes;
    // A length beyond what an array holds cannot be present in the payload either.
    if (length > std::uint32_t(0x7FFFFFFF) - kChunkSize) {
        m_status = ReadPastEnd;
        return bytes;
    }
    std::uint32_t done = 0;
    while (done < length) {
        const std::uint32_t chunk = std::min(kChunkSize, length - done);
        bytes.resize(int(done + chunk));
        if (!ReadExactly(bytes.data() + done, chunk))
            return CVxByteArray();
        done += chunk;
    }
    return bytes;
}
