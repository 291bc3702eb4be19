#include "VxMatrixRecord.h"

#include "CVxFloatMatrix.h"

#include <cstring>

namespace {

constexpr std::size_t kRecordHeaderSize = 12;
constexpr std::int32_t kFloatElementType = 5;

std::int32_t readLittleEndian32(const unsigned char* bytes)
{
    const std::uint32_t value = std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8)
        | (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
    std::int32_t result;
    std::memcpy(&result, &value, sizeof(result));
    return result;
}

// Bytes per value of the element types a record may name: 8- and 16-bit integers, 32-bit integers
// and floats, doubles. 0 for a type the reader cannot step over.
std::uint64_t elementSize(std::int32_t type)
{
    static constexpr std::uint64_t kSizes[] = { 1, 1, 2, 2, 4, 4, 8 };
    return type >= 0 && type < 7 ? kSizes[type] : 0;
}

} // namespace

EVxMatrixRecordResult VxReadMatrixRecord(
    const unsigned char* bytes, std::size_t size, std::size_t& offset, CVxFloatMatrix& matrix)
{
    if (offset > size || size - offset < kRecordHeaderSize)
        return EVxMatrixRecordResult::Malformed;
    const std::int32_t rows = readLittleEndian32(bytes + offset);
    const std::int32_t cols = readLittleEndian32(bytes + offset + 4);
    const std::int32_t type = readLittleEndian32(bytes + offset + 8);
    offset += kRecordHeaderSize;
    if (rows == 0 || cols == 0)
        return EVxMatrixRecordResult::Skipped;
    const std::uint64_t valueSize = elementSize(type);
    if (rows < 0 || cols < 0 || valueSize == 0)
        return EVxMatrixRecordResult::Malformed;
    // Both factors are below 2^31, so their product fits in 64 bits; dividing the bytes left keeps
    // the element size out of the product.
    const std::uint64_t count = std::uint64_t(rows) * std::uint64_t(cols);
    if (count > (size - offset) / valueSize)
        return EVxMatrixRecordResult::Malformed;
    const std::uint64_t payload = count * valueSize;
    if (type != kFloatElementType) {
        offset += std::size_t(payload);
        return EVxMatrixRecordResult::Skipped;
    }
    matrix.create(rows, cols, 1);
    if (matrix.isEmpty())
        return EVxMatrixRecordResult::Malformed;
    for (std::int64_t i = 0; i < std::int64_t(rows) * cols; ++i) {
        const std::int32_t raw = readLittleEndian32(bytes + offset + std::size_t(i) * 4);
        std::memcpy(matrix.ptr() + i, &raw, sizeof(float));
    }
    offset += std::size_t(payload);
    return EVxMatrixRecordResult::Stored;
}
