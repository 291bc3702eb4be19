// Inflation of size-prefixed zlib payloads into a CVxByteArray.
#include "CVxByteArray.h"

#include "CVxMessageLogger.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace {

// Room for a block of the largest array together with its terminator.
constexpr std::uint64_t kLengthLimit = 0x7FFFFFE7;

CVxByteArray corrupted()
{
    CVxMessageLogger().warning("VxUncompress: Input data is corrupted");
    return CVxByteArray();
}

std::uint32_t announcedSize(const unsigned char* data)
{
    return (std::uint32_t(data[0]) << 24) | (std::uint32_t(data[1]) << 16) | (std::uint32_t(data[2]) << 8)
        | std::uint32_t(data[3]);
}

} // namespace

CVxByteArray VxUncompress(const unsigned char* data, int nbytes)
{
    if (!data) {
        CVxMessageLogger().warning("VxUncompress: Data is null");
        return CVxByteArray();
    }
    if (nbytes <= 4) {
        if (nbytes == 4 && announcedSize(data) == 0)
            return CVxByteArray();
        return corrupted();
    }
    const std::uint32_t expected = announcedSize(data);
    std::uint64_t len = std::max<std::uint64_t>(expected, 1);
    if (len >= kLengthLimit)
        return corrupted();
    SVxArrayData* block = SVxArrayData::allocate(1, 8, len + 1, 0);
    if (!block)
        return corrupted();
    block->size = int(expected);

    for (;;) {
        auto* bytes = static_cast<Bytef*>(block->elements());
        uLongf produced = uLongf(len);
        const int result = uncompress(bytes, &produced, data + 4, uLong(nbytes - 4));
        if (result == Z_OK) {
            block->size = int(produced);
            bytes[produced] = 0;
            return CVxByteArray(SVxByteArrayDataPtr { block });
        }
        if (result == Z_BUF_ERROR) {
            // The header announced less than the stream holds: try again with twice the room.
            len *= 2;
            SVxArrayData* grown
                = len < kLengthLimit ? SVxArrayData::reallocateUnaligned(block, 1, len + 1, 0) : nullptr;
            if (grown) {
                block = grown;
                continue;
            }
            SVxArrayData::deallocate(block, 1, 8);
            return corrupted();
        }
        SVxArrayData::deallocate(block, 1, 8);
        if (result == Z_MEM_ERROR)
            CVxMessageLogger().warning("VxUncompress: Z_MEM_ERROR: Not enough memory");
        else
            CVxMessageLogger().warning("VxUncompress: Z_DATA_ERROR: Input data is corrupted");
        return CVxByteArray();
    }
}
