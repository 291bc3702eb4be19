/*
 * Lays out shader values by advancing one running offset, which every write aligns and moves
 * through Place. Scalars and vectors go in directly, while arrays and matrices share WriteStrided,
 * which gives each element or column a 16-byte slot. Without caller memory the buffer grows by
 * reallocation, so a pointer taken from Data() may go stale at the next write.
 */
#include "CQelStd140Writer.h"

#include "CVxTransform.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint32_t kGrowthGranularity = 256;
constexpr std::uint32_t kSlot = 16;

} // namespace

// Null memory selects the growing mode; capacity stays 0 over caller memory.
CQelStd140Writer::CQelStd140Writer(void* memory, std::uint32_t startOffset)
    : m_data(static_cast<unsigned char*>(memory))
    , m_growable(memory == nullptr)
    , m_baseOffset(startOffset)
    , m_offset(startOffset)
{
}

CQelStd140Writer::~CQelStd140Writer()
{
    // Caller memory is never freed here.
    if (m_growable)
        std::free(m_data);
}

unsigned char* CQelStd140Writer::Place(std::uint32_t alignment, std::uint32_t advance)
{
    // Works only for powers of two: offset 20 with alignment 16 gives 35 & ~15 = 32.
    const std::uint32_t aligned = (m_offset + alignment - 1) & ~(alignment - 1);
    m_offset = aligned + advance;
    // Alignment uses the block offset but memory starts at the base: with base 48, aligned offset
    // 64 lands at byte 16.
    const std::uint32_t start = aligned - m_baseOffset;
    if (!m_growable)
        return m_data + start;
    const std::uint64_t needed = std::uint64_t(start) + advance;
    if (needed > m_capacity) {
        // Grows in steps of 256, so 260 needed bytes give a capacity of 512. The 64-bit arithmetic
        // lets the limit check below see sizes past 32 bits.
        const std::uint64_t grown = (needed + kGrowthGranularity - 1) / kGrowthGranularity * kGrowthGranularity;
        void* memory = grown <= 0xFFFFFFFFu ? std::realloc(m_data, std::size_t(grown)) : nullptr;
        if (!memory) {
            // What was written is lost either way; freeing it keeps the failure from leaking too.
            std::free(m_data);
            m_data = nullptr;
            m_capacity = 0;
            return nullptr;
        }
        m_data = static_cast<unsigned char*>(memory);
        m_capacity = std::uint32_t(grown);
    }
    return m_data + start;
}

void CQelStd140Writer::WriteStrided(const void* values, std::uint32_t components, std::uint32_t count)
{
    // Reserves whole slots, including the last one's padding: three vec3 elements start at 0, 16
    // and 32, copy 12 bytes each, and the next value starts at 48 or later.
    unsigned char* target = Place(kSlot, kSlot * count);
    if (!target)
        return;
    const auto* source = static_cast<const unsigned char*>(values);
    for (std::uint32_t i = 0; i < count; ++i)
        std::memcpy(target + i * kSlot, source + i * components * 4, components * 4);
}

void CQelStd140Writer::WriteFloat(float value)
{
    if (unsigned char* target = Place(4, 4))
        std::memcpy(target, &value, 4);
}

void CQelStd140Writer::WriteInt(std::int32_t value)
{
    if (unsigned char* target = Place(4, 4))
        std::memcpy(target, &value, 4);
}

void CQelStd140Writer::WriteVec2(const float* values)
{
    // After a float at offset 0 the pair goes to 8, leaving bytes 4 to 7 unwritten.
    if (unsigned char* target = Place(8, 8))
        std::memcpy(target, values, 8);
}

void CQelStd140Writer::WriteVec3(const float* values)
{
    // Advances by 12 rather than 16, so a float written next fills bytes 12 to 15 of the same
    // slot.
    if (unsigned char* target = Place(kSlot, 12))
        std::memcpy(target, values, 12);
}

void CQelStd140Writer::WriteIVec3(const std::int32_t* values)
{
    if (unsigned char* target = Place(kSlot, 12))
        std::memcpy(target, values, 12);
}

void CQelStd140Writer::WriteVec4(const float* values)
{
    if (unsigned char* target = Place(kSlot, kSlot))
        std::memcpy(target, values, kSlot);
}

void CQelStd140Writer::WriteFloatArray(const float* values, std::uint32_t count)
{
    WriteStrided(values, 1, count);
}

void CQelStd140Writer::WriteIntArray(const std::int32_t* values, std::uint32_t count)
{
    WriteStrided(values, 1, count);
}

void CQelStd140Writer::WriteVec2Array(const float* values, std::uint32_t count)
{
    WriteStrided(values, 2, count);
}

void CQelStd140Writer::WriteVec3Array(const float* values, std::uint32_t count)
{
    WriteStrided(values, 3, count);
}

void CQelStd140Writer::WriteVec4Array(const float* values, std::uint32_t count)
{
    WriteStrided(values, 4, count);
}

void CQelStd140Writer::WriteMat2(const float* values)
{
    // Two columns of two floats, each in its own slot: 32 bytes in all.
    WriteStrided(values, 2, 2);
}

void CQelStd140Writer::WriteMat3(const float* values)
{
    WriteStrided(values, 3, 3);
}

void CQelStd140Writer::WriteTransform3x3(const CVxTransform& t)
{
    // The order is column by column, so dx and dy open the third column, at byte 32 of the matrix.
    const float columns[] = { t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.dx(), t.dy(), t.m33() };
    WriteStrided(columns, 3, 3);
}

void CQelStd140Writer::WriteMat4(const float* values)
{
    WriteStrided(values, 4, 4);
}
